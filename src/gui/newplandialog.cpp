/*
 * Builds the new-seating-plan form as rows of labelled spin boxes, one row for each block kind,
 * plus the first plate ID and the numbering order, and reads the choices back as block shapes.
 * Every spin box is created through addSpin, which registers it in m_spins under its object name.
 * spin finds a box by that name, and blocks and firstId read their values through it, so a name
 * given in the constructor must match the name read in those methods.
 */
#include "gui/newplandialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "namelist/plateid.h"

namespace delvora {

NewPlanDialog::NewPlanDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("newPlanDialog"));
    setWindowTitle(tr("新建座位图"));
    auto *form = new QFormLayout(this);
    // Each row lays its widgets out left to right with a trailing stretch, so the controls stay
    // together at the left of the form.
    auto row = [&](const QString &label, std::initializer_list<QWidget *> widgets) {
        auto *line = new QHBoxLayout;
        for (QWidget *w : widgets)
            line->addWidget(w);
        line->addStretch();
        form->addRow(label, line);
    };
    auto text = [this](const QString &t) { return new QLabel(t, this); };
    // addSpin takes the default value, then the maximum: 5 dais seats by default, up to 2000.
    row(tr("主席台："),
        {addSpin(QStringLiteral("daisSeats"), tr("主席台座位数"), 5, 2000), text(tr("座"))});
    row(tr("课桌式："),
        {addSpin(QStringLiteral("classRows"), tr("课桌式排数"), 4, 2000), text(tr("排 ×")),
         addSpin(QStringLiteral("classSeats"), tr("课桌式每排座位数"), 8, 2000),
         text(tr("座，过道位于第")),
         addSpin(QStringLiteral("classAisle"), tr("过道在第几座之后，0为无过道"), 0, 2000),
         text(tr("座后（0为无过道）"))});
    row(tr("U形："),
        {addSpin(QStringLiteral("uSides"), tr("U形每侧座位数"), 0, 1000), text(tr("座每侧 +")),
         addSpin(QStringLiteral("uBase"), tr("U形底边座位数"), 0, 2000), text(tr("座底边"))});
    row(tr("回字形："),
        {addSpin(QStringLiteral("hollowSides"), tr("回字形左右每边座位数"), 0, 1000),
         text(tr("座左右 +")),
         addSpin(QStringLiteral("hollowEnds"), tr("回字形上下每边座位数"), 0, 1000),
         text(tr("座上下"))});
    row(tr("圆桌："),
        {addSpin(QStringLiteral("tables"), tr("圆桌桌数"), 0, 2000), text(tr("桌 ×")),
         addSpin(QStringLiteral("tableSeats"), tr("每桌座位数"), 10, 2000), text(tr("座"))});
    // The first ID defaults to 1 but can go down to 0, because addSpin sets every minimum to 0.
    row(tr("起始ID："), {addSpin(QStringLiteral("firstId"), tr("起始ID"), 1, kMaxPlateId)});
    m_numbering = new QComboBox(this);
    m_numbering->setObjectName(QStringLiteral("numbering"));
    m_numbering->setAccessibleName(tr("编号顺序"));
    m_numbering->addItems({tr("从左到右逐排编号"), tr("S形编号")});
    form->addRow(tr("编号顺序："), m_numbering);
    // The standard OK and Cancel buttons are given their Chinese texts explicitly.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QSpinBox *NewPlanDialog::addSpin(const QString &name, const QString &accessible, int value,
                                 int maximum) {
    auto *spin = new QSpinBox(this);
    spin->setObjectName(name);
    spin->setAccessibleName(accessible);
    // Every box has a minimum of 0, so any block can be set to nothing and left out of the plan.
    spin->setRange(0, maximum);
    spin->setValue(value);
    m_spins.append(spin);
    return spin;
}

QSpinBox *NewPlanDialog::spin(const QString &name) const {
    // A linear search by object name; a name never passed to addSpin gives nullptr.
    for (QSpinBox *s : m_spins)
        if (s->objectName() == name)
            return s;
    return nullptr;
}

QList<BlockShape> NewPlanDialog::blocks() const {
    auto v = [this](const char *name) { return spin(QString::fromLatin1(name))->value(); };
    QList<BlockShape> out;
    // The dais is always one row of daisSeats seats, and only the classroom block carries an aisle
    // value; the other kinds pass 0.
    const QList<BlockShape> all{
        {BlockKind::Dais, 1, v("daisSeats"), 0},
        {BlockKind::Classroom, v("classRows"), v("classSeats"), v("classAisle")},
        {BlockKind::UShape, v("uSides"), v("uBase"), 0},
        {BlockKind::Hollow, v("hollowSides"), v("hollowEnds"), 0},
        {BlockKind::RoundTables, v("tables"), v("tableSeats"), 0},
    };
    // Shapes with a positive seatCount are returned in this fixed order: dais, classroom, U,
    // hollow, round tables.
    for (const BlockShape &shape : all)
        if (seatCount(shape) > 0)
            out.append(shape);
    return out;
}

int NewPlanDialog::firstId() const {
    return spin(QStringLiteral("firstId"))->value();
}

Numbering NewPlanDialog::numbering() const {
    // Index 1 is snake numbering; any other index, including -1, is reading order.
    return m_numbering->currentIndex() == 1 ? Numbering::Snake : Numbering::ReadingOrder;
}

} // namespace delvora
