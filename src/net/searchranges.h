#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace delvora {

// The most addresses a search may cover, and the longest range text read at all: a longer
// text (a damaged or hostile Settings.ini) is refused before it is looked at.
inline constexpr qint64 kMaxSearchAddresses = 4096;
inline constexpr qsizetype kMaxSearchRangesText = 16 * 1024;

// An IPv4 address as a number, the first dotted part in the top byte.
std::optional<quint32> parseIpv4(QStringView text);
QString ipv4Text(quint32 address);

// The hosts a search probes: sorted, non-overlapping intervals of addresses (first and last
// included). Each entry of the text gives one interval: a block "a.b.c.d/n" its hosts (its
// network and broadcast addresses left out; a /31 or /32 is all host), a range "first-last"
// every address from first to last, a single address itself.
class SearchRanges {
public:
    struct Interval {
        quint32 first = 0;
        quint32 last = 0;
        friend bool operator==(const Interval &, const Interval &) = default;
    };

    SearchRanges() = default;
    // Merges overlapping and adjacent intervals, in any order.
    explicit SearchRanges(QList<Interval> intervals);

    // The hosts 1 to 254 of the /24 "a.b.c." (the text before the last part, as the local
    // prefix is kept); nothing when the prefix does not read.
    static SearchRanges localSubnet(const QString &netPrefix);

    const QList<Interval> &intervals() const { return m_intervals; }
    bool isEmpty() const { return m_intervals.isEmpty(); }
    qint64 count() const { return m_count; }
    bool contains(quint32 address) const;
    bool contains(const QString &address) const;

    // Every address, each once, in ascending order, leaving out ownAddress (text; may be
    // empty or not an address).
    QList<quint32> addresses(const QString &ownAddress = {}) const;
    QStringList addressTexts(const QString &ownAddress = {}) const;

    friend bool operator==(const SearchRanges &, const SearchRanges &) = default;

private:
    QList<Interval> m_intervals;
    qint64 m_count = 0;
};

// Why a range text was refused.
enum class SearchRangesFault {
    None,
    BadEntry,         // `entry` does not read as a block, a range or an address
    TooManyAddresses, // more than kMaxSearchAddresses in all (`count` of them)
    TooLong,          // longer than kMaxSearchRangesText characters
};

struct SearchRangesParse {
    SearchRangesFault fault = SearchRangesFault::None;
    QString entry;    // the entry that does not read (BadEntry), trimmed
    qint64 count = 0; // the addresses covered (TooManyAddresses)
    SearchRanges ranges;
    bool ok() const { return fault == SearchRangesFault::None; }
};

// Reads "10.1.0.0/22, 10.2.5.1-10.2.5.200": entries separated by commas, spaces around them
// ignored, empty entries skipped. A block's address need not be its network address
// ("10.1.0.7/22" is 10.1.0.0/22). An empty text reads as no ranges (the caller's default).
SearchRangesParse parseSearchRanges(QStringView text);

} // namespace delvora
