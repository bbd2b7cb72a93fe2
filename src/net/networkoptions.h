#pragma once

#include <QString>

#include "net/searchranges.h"

namespace delvora {

// The network keys of "./Settings.ini": `[Network] parallel=N` (plates served at once by an
// update of all entries), `presence=0|1` (the idle check of the plates on the board) and
// `ranges=` (the search ranges of 检测在线桌牌, as the operator typed them). A missing,
// unreadable or out-of-range value is taken as the default or held to the range; nothing is
// written unless the operator changes a value.
namespace NetworkOptions {

int parallel(const QString &path);
bool presence(const QString &path);
bool setPresence(const QString &path, bool on);

// The search ranges as stored; empty when none are.
QString rangesText(const QString &path);
// Stores the ranges text when it differs from the stored one; true when nothing failed.
bool setRangesText(const QString &path, const QString &text);
// The addresses a sweep searches: the stored ranges, or the /24 of `netPrefix` (text such as
// "192.168.1.") when none are stored or the stored text is refused (too long, too many
// addresses or an entry that does not read: a damaged file never stops the sweep).
SearchRanges searchRanges(const QString &path, const QString &netPrefix);

} // namespace NetworkOptions
} // namespace delvora
