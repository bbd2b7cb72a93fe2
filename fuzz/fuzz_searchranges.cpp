// Arbitrary text as the search ranges of Settings.ini or the network dialog. Whatever it is,
// reading it ends quickly and either names a fault or gives ranges that keep their promises:
// at most 4,096 addresses, each once and in order, every one of them inside the ranges, and
// the addresses just outside each interval outside them.
#include "fuzzsupport.h"

#include "net/searchranges.h"

using namespace delvora;
using delvora::fuzz::fail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const SearchRangesParse parse = parseSearchRanges(text);
    if (!parse.ok()) {
        if (!parse.ranges.isEmpty())
            fail("refused text with ranges");
        if (parse.fault == SearchRangesFault::BadEntry && parse.entry.isEmpty())
            fail("bad entry not named");
        return 0;
    }
    const SearchRanges &ranges = parse.ranges;
    if (ranges.count() > kMaxSearchAddresses)
        fail("too many addresses", text);
    const QList<quint32> addresses = ranges.addresses();
    if (addresses.size() != ranges.count())
        fail("count differs from the addresses", text);
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        if (i > 0 && addresses[i] <= addresses[i - 1])
            fail("addresses out of order or twice", text);
        if (!ranges.contains(addresses[i]) || !ranges.contains(ipv4Text(addresses[i])))
            fail("an address outside its ranges", text);
        if (parseIpv4(ipv4Text(addresses[i])) != addresses[i])
            fail("address text does not read back", text);
    }
    for (const SearchRanges::Interval &interval : ranges.intervals()) {
        if (interval.first > 0 && ranges.contains(interval.first - 1))
            fail("intervals not merged", text);
        if (interval.last < ~quint32(0) && ranges.contains(interval.last + 1))
            fail("intervals not merged", text);
    }
    return 0;
}
