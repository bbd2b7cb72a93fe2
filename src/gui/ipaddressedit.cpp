/*
 * Builds an address entry from four three-digit line edits in a framed row, with the frame acting
 * as one focusable widget through its focus proxy. Each field's edits pass through
 * clampAndAdvance, which caps the value and moves to the next field after a third digit. The frame
 * filters the fields' key presses to move between them on dot, space, Backspace and arrow keys.
 * The accessors read the fields' texts on each call; no address is stored apart from them.
 */
#include "gui/ipaddressedit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace delvora {

IpAddressEdit::IpAddressEdit(QWidget *parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(0);
    // One validator is shared by all four fields: digits only, up to three, so no field holds a
    // sign or a dot.
    auto *digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            auto *dot = new QLabel(QStringLiteral("."), this);
            dot->setBackgroundRole(QPalette::Base);
            row->addWidget(dot);
        }
        auto *f = new QLineEdit(this);
        f->setObjectName(QStringLiteral("octet%1").arg(i + 1));
        f->setAccessibleName(tr("第%1段").arg(i + 1));
        f->setFrame(false);
        f->setAlignment(Qt::AlignCenter);
        f->setMaxLength(3);
        f->setValidator(digits);
        f->installEventFilter(this);
        // One tab stop for the whole address; the other fields are reached by typing.
        f->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        connect(f, &QLineEdit::textEdited, this, [this, i] { clampAndAdvance(i); });
        row->addWidget(f, 1);
        m_fields[i] = f;
    }
    // Focus given to the frame lands in the first field.
    setFocusProxy(m_fields[0]);
}

int IpAddressEdit::octet(int index) const {
    return m_fields[index]->text().toInt(); // blank reads as 0
}

quint32 IpAddressEdit::address() const {
    quint32 a = 0;
    for (int i = 0; i < 4; ++i)
        a = (a << 8) | quint32(octet(i));
    return a;
}

void IpAddressEdit::setAddress(quint32 address) {
    for (int i = 0; i < 4; ++i)
        m_fields[i]->setText(QString::number((address >> (24 - 8 * i)) & 0xFF));
}

QString IpAddressEdit::text() const {
    return QStringLiteral("%1.%2.%3.%4").arg(octet(0)).arg(octet(1)).arg(octet(2)).arg(octet(3));
}

void IpAddressEdit::setText(const QString &text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Missing parts read as 0 with ok false, so "10.0" leaves the last two fields blank;
        // negatives are blank too, and values above 255 are cut to 255.
        const int value = i < parts.size() ? parts[i].trimmed().toInt(&ok) : 0;
        m_fields[i]->setText(ok && value >= 0 ? QString::number(qMin(value, 255)) : QString());
    }
}

void IpAddressEdit::clear() {
    for (QLineEdit *f : m_fields)
        f->clear();
}

bool IpAddressEdit::isBlank() const {
    for (QLineEdit *f : m_fields) {
        if (!f->text().isEmpty())
            return false;
    }
    return true;
}

void IpAddressEdit::clampAndAdvance(int index) {
    QLineEdit *f = m_fields[index];
    if (f->text().toInt() > 255)
        f->setText(QStringLiteral("255"));
    // Advances only when the cursor sits after a third digit, so editing the middle of a full
    // field stays in it.
    if (f->text().size() == 3 && f->cursorPosition() == 3 && index < 3)
        focusField(index + 1, false);
    emit addressEdited();
}

void IpAddressEdit::focusField(int index, bool atEnd) {
    QLineEdit *f = m_fields[index];
    f->setFocus(Qt::OtherFocusReason);
    if (atEnd)
        f->setCursorPosition(f->text().size());
    else
        f->selectAll();
}

bool IpAddressEdit::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    // The position of the watched object among the fields; 4 means it is none of them.
    const int index = int(std::find(m_fields.begin(), m_fields.end(), watched) - m_fields.begin());
    if (index >= 4)
        return QFrame::eventFilter(watched, event);
    QLineEdit *f = m_fields[index];
    const auto *key = static_cast<QKeyEvent *>(event);
    // A selection counts as neither start nor end, so Backspace on selected text deletes it
    // instead of moving.
    const bool atStart = f->cursorPosition() == 0 && !f->hasSelectedText();
    const bool atEnd = f->cursorPosition() == f->text().size() && !f->hasSelectedText();
    switch (key->key()) {
    case Qt::Key_Period:
    case Qt::Key_Space:
        // A field not typed into yet (blank, or wholly selected as a third digit leaves it)
        // takes the dot as the end of the field before it, so "255.0.0.0" typed over an
        // address does not skip a field.
        if (index < 3 && !f->text().isEmpty() && f->selectedText() != f->text())
            focusField(index + 1, false);
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Left:
        if (atStart && index > 0) {
            focusField(index - 1, true);
            return true;
        }
        break;
    case Qt::Key_Right:
        if (atEnd && index < 3) {
            focusField(index + 1, false);
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace delvora
