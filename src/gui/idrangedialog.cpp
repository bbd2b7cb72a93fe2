/*
 * Two line edits hold a start and an end ID; load fills them from m_start and m_end, and they are
 * written back only when OK validates both. accept checks the start first and stops at the first
 * failing box, so a bad start leaves m_end unchanged.
 */
#include "gui/idrangedialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/integertext.h"
#include "gui/prompt.h"

namespace delvora {

IdRangeDialog::IdRangeDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("IdRangeDialog"));
    setWindowTitle(tr("请输入ID范围"));
    m_startEdit = new QLineEdit(this);
    m_startEdit->setObjectName(QStringLiteral("idStart"));
    m_startEdit->setAccessibleName(tr("起始ID"));
    m_endEdit = new QLineEdit(this);
    m_endEdit->setObjectName(QStringLiteral("idEnd"));
    m_endEdit->setAccessibleName(tr("结束ID"));
    auto *ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("idOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &IdRangeDialog::accept);

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_startEdit);
    boxes->addWidget(new QLabel(QStringLiteral("-"), this));
    boxes->addWidget(m_endEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(ok, 0, Qt::AlignRight);
    load();
}

void IdRangeDialog::load() {
    m_startEdit->setText(QString::number(m_start));
    m_endEdit->setText(QString::number(m_end));
}

bool IdRangeDialog::exchange(QLineEdit *edit, int &field) {
    // At most 63 characters are parsed; text that is no integer gets a plain message, a number
    // outside 1..999 a warning.
    const std::optional<int> value = parseDialogInt(edit->text().left(63));
    QString problem;
    bool warn = false;
    if (!value) {
        problem = notAnIntegerText();
    } else if (*value < 1 || *value > 999) {
        problem = tr("请输入一个 %1 至 %2 之间的整数。").arg(1).arg(999);
        warn = true;
    }
    if (problem.isEmpty()) {
        // Stored only when valid, so a rejected box keeps the field's last accepted value.
        field = *value;
        return true;
    }
    if (warn)
        Prompt::warning(this, problem);
    else
        Prompt::plain(this, problem);
    // Focus and selection go to the rejected box so the operator can type over it; the dialog
    // stays open.
    edit->setFocus();
    edit->selectAll();
    return false;
}

void IdRangeDialog::accept() {
    if (exchange(m_startEdit, m_start) && exchange(m_endEdit, m_end))
        QDialog::accept();
}

} // namespace delvora
