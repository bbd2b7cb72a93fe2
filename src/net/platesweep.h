#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace delvora {

class PlateSocket;
class ProbePacer;
class SearchRanges;

// 检测在线桌牌: a probe ("hello") to every other host of the local /24 prefix; the plates that
// answer come as the socket's plate replies. Returns the addresses probed. Without a local
// address (text without a dot) nothing is sent and nothing is returned: the sweep would go to
// 0.0.0.1-254 and silently find nothing.
std::optional<QStringList> sweepPlates(PlateSocket &socket, const QString &localIp,
                                       const QString &netPrefix);

// 检测在线桌牌 over search ranges: a probe to every address of `ranges` but the local one,
// paced by `pacer` (at most its rate a second, evenly spread; the answer window of each
// address opens with its own probe). Returns the addresses in the order they are probed, or
// nothing (and sends nothing) without a local address, as above.
std::optional<QStringList> sweepPlates(ProbePacer &pacer, const SearchRanges &ranges,
                                       const QString &localIp);

} // namespace delvora
