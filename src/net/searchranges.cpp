/*
 * Reads IPv4 text into 32-bit numbers and range text into a SearchRanges. Each comma-separated
 * entry becomes one closed interval, and the constructor sorts, merges and counts the intervals.
 * parseSearchRanges refuses the whole text on the first bad entry or when the merged total exceeds
 * the limit. addresses() and addressTexts() expand the intervals in ascending order for probing,
 * leaving out the local address.
 */
#include "net/searchranges.h"

#include <algorithm>

namespace delvora {

namespace {

// Only ASCII digits are read, and the digit limit applies before the value check: for a part of an
// address "0255" fails on length, while "007" reads as 7.
std::optional<int> parseNumber(QStringView text, int maxDigits, int maxValue) {
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value > maxValue)
        return std::nullopt;
    return value;
}

std::optional<SearchRanges::Interval> parseEntry(QStringView entry) {
    if (const qsizetype slash = entry.indexOf(QLatin1Char('/')); slash >= 0) {
        const auto base = parseIpv4(entry.left(slash).trimmed());
        const auto bits = parseNumber(entry.mid(slash + 1).trimmed(), 2, 32);
        if (!base || !bits)
            return std::nullopt;
        const quint32 mask = *bits == 0 ? 0 : ~quint32(0) << (32 - *bits);
        const quint32 network = *base & mask;
        const quint32 broadcast = network | ~mask;
        // For /32 the network equals the broadcast, and for /31 they are adjacent, so the +1/-1
        // below would reverse the interval.
        if (*bits >= 31)
            return SearchRanges::Interval{network, broadcast};
        return SearchRanges::Interval{network + 1, broadcast - 1};
    }
    // The slash is looked for first, so an entry holding both a slash and a dash is read as a
    // block and fails there.
    if (const qsizetype dash = entry.indexOf(QLatin1Char('-')); dash >= 0) {
        const auto first = parseIpv4(entry.left(dash).trimmed());
        const auto last = parseIpv4(entry.mid(dash + 1).trimmed());
        if (!first || !last || *first > *last)
            return std::nullopt;
        return SearchRanges::Interval{*first, *last};
    }
    const auto single = parseIpv4(entry);
    if (!single)
        return std::nullopt;
    return SearchRanges::Interval{*single, *single};
}

} // namespace

std::optional<quint32> parseIpv4(QStringView text) {
    quint32 address = 0;
    int parts = 0;
    qsizetype start = 0;
    while (parts < 4) {
        qsizetype end = text.indexOf(QLatin1Char('.'), start);
        if (end < 0)
            end = text.size();
        const auto part = parseNumber(text.mid(start, end - start), 3, 255);
        if (!part)
            return std::nullopt;
        address = address << 8 | quint32(*part);
        ++parts;
        start = end + 1;
        if (end == text.size())
            break;
    }
    // start <= size means fewer than four parts were read, or a dot followed the fourth part
    // ("1.2.3.4."). An empty part such as "1..2.3" already failed in parseNumber.
    if (parts != 4 || start <= text.size())
        return std::nullopt;
    return address;
}

QString ipv4Text(quint32 address) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

SearchRanges::SearchRanges(QList<Interval> intervals) {
    std::sort(intervals.begin(), intervals.end(),
              [](const Interval &a, const Interval &b) { return a.first < b.first; });
    for (const Interval &next : intervals) {
        // Adjacent intervals join too; the last address cannot be followed by another.
        if (!m_intervals.isEmpty() && m_intervals.back().last != ~quint32(0) &&
            next.first <= m_intervals.back().last + 1) {
            m_intervals.back().last = std::max(m_intervals.back().last, next.last);
        } else if (!m_intervals.isEmpty() && m_intervals.back().last == ~quint32(0)) {
            break;
        } else {
            m_intervals << next;
        }
    }
    for (const Interval &interval : std::as_const(m_intervals))
        m_count += qint64(interval.last) - qint64(interval.first) + 1;
}

SearchRanges SearchRanges::localSubnet(const QString &netPrefix) {
    const auto base = parseIpv4(QString(netPrefix + QLatin1Char('0')));
    if (!base)
        return {};
    return SearchRanges({{*base + 1, *base + 254}});
}

bool SearchRanges::contains(quint32 address) const {
    // upper_bound finds the first interval that starts above the address; because the intervals
    // are sorted and disjoint, only the one before it can hold the address.
    const auto it = std::upper_bound(
        m_intervals.cbegin(), m_intervals.cend(), address,
        [](quint32 value, const Interval &interval) { return value < interval.first; });
    return it != m_intervals.cbegin() && address <= std::prev(it)->last;
}

bool SearchRanges::contains(const QString &address) const {
    const auto value = parseIpv4(address);
    return value && contains(*value);
}

QList<quint32> SearchRanges::addresses(const QString &ownAddress) const {
    const auto own = parseIpv4(ownAddress);
    QList<quint32> out;
    out.reserve(m_count);
    for (const Interval &interval : m_intervals) {
        // The loop ends on equality because a "<= last" test would never end for an interval
        // reaching 255.255.255.255.
        for (quint32 a = interval.first;; ++a) {
            if (!own || a != *own)
                out << a;
            if (a == interval.last)
                break;
        }
    }
    return out;
}

QStringList SearchRanges::addressTexts(const QString &ownAddress) const {
    QStringList out;
    const QList<quint32> numbers = addresses(ownAddress);
    out.reserve(numbers.size());
    for (const quint32 a : numbers)
        out << ipv4Text(a);
    return out;
}

SearchRangesParse parseSearchRanges(QStringView text) {
    SearchRangesParse result;
    if (text.size() > kMaxSearchRangesText) {
        result.fault = SearchRangesFault::TooLong;
        return result;
    }
    QList<SearchRanges::Interval> intervals;
    for (const QStringView raw : text.tokenize(QLatin1Char(','))) {
        const QStringView entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        const auto interval = parseEntry(entry);
        if (!interval) {
            result.fault = SearchRangesFault::BadEntry;
            result.entry = entry.toString();
            return result;
        }
        intervals << *interval;
    }
    SearchRanges ranges(std::move(intervals));
    // The limit is checked after merging, so overlapping entries are counted once.
    if (ranges.count() > kMaxSearchAddresses) {
        result.fault = SearchRangesFault::TooManyAddresses;
        result.count = ranges.count();
        return result;
    }
    result.ranges = std::move(ranges);
    return result;
}

} // namespace delvora
