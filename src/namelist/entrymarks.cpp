/*
 * Turns an entry's marks into the data a view asks for, role by role: a red decoration and a text
 * for texts that overflow its picture, a text for its absence, and an icon and the warning for its
 * plate ID. Roles a mark does not show get a null QVariant. The accessible text puts the entry's
 * 序号 or ID in front of the mark.
 */
#include "namelist/entrymarks.h"

#include <QColor>

#include "namelist/namelisttexts.h"

namespace delvora {

QVariant overflowMarkData(const NameRecord &entry, quint8 rows, int role) {
    // A zero mask means no row overflows, so no role shows a mark.
    if (rows == 0)
        return {};
    switch (role) {
    case Qt::DecorationRole:
        return QColor(Qt::red);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return texts::overflowMark(rows);
    case Qt::AccessibleTextRole:
        return QString::number(entry.seq) + u' ' + texts::overflowMark(rows);
    default:
        return {};
    }
}

QVariant absentMarkData(const NameRecord &entry, int role) {
    switch (role) {
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return texts::absentMark();
    case Qt::AccessibleTextRole:
        return QString::number(entry.seq) + u' ' + texts::absentMark();
    default:
        return {};
    }
}

QVariant idWarningData(const NameRecord &entry, const QString &warning, const QIcon &icon,
                       int role) {
    if (warning.isEmpty())
        return {};
    switch (role) {
    case Qt::DecorationRole:
        return icon;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return warning;
    case Qt::AccessibleTextRole:
        // The value stays readable in front of the reason.
        return entry.id.isEmpty() ? warning : entry.id + u' ' + warning;
    default:
        return {};
    }
}

} // namespace delvora
