#pragma once

#include <QIcon>
#include <QVariant>

#include "namelist/namerecord.h"

namespace delvora {

// How the marks of an entry read in the name list, for every role a view or a screen reader
// asks for: the mark of texts that overflow the entry's picture (in its 序号 cell, `rows` with
// bit i for row i) and the warning about its plate ID (in its ID cell). Null where there is no
// mark or the role shows none.
QVariant overflowMarkData(const NameRecord &entry, quint8 rows, int role);
// The mark of an absent entry (缺席), in its 序号 cell.
QVariant absentMarkData(const NameRecord &entry, int role);
QVariant idWarningData(const NameRecord &entry, const QString &warning, const QIcon &icon,
                       int role);

} // namespace delvora
