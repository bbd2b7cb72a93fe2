/*
 * Two ways to sweep for plates, both returning the list of addresses probed. The first sends the
 * hello datagram at once through the socket to every address of the local /24. The second hands
 * the search-range addresses to a pacer, which spreads the sends over time.
 */
#include "net/platesweep.h"

#include "net/platedatagrams.h"
#include "net/platesocket.h"
#include "net/probepacer.h"
#include "net/searchranges.h"

namespace delvora {

std::optional<QStringList> sweepPlates(PlateSocket &socket, const QString &localIp,
                                       const QString &netPrefix) {
    if (!localIp.contains(QLatin1Char('.')))
        return std::nullopt;
    const QByteArray hello = helloDatagram();
    const QStringList addresses = sweepAddresses(netPrefix, localIp);
    for (const QString &address : addresses)
        socket.sendTo(hello, address);
    return addresses;
}

std::optional<QStringList> sweepPlates(ProbePacer &pacer, const SearchRanges &ranges,
                                       const QString &localIp) {
    if (!localIp.contains(QLatin1Char('.')))
        return std::nullopt;
    const QStringList addresses = ranges.addressTexts(localIp);
    // The pacer sends only the first datagram now and the rest on its timer, so the returned list
    // can come back before most of them have left.
    pacer.start(helloDatagram(), addresses);
    return addresses;
}

} // namespace delvora
