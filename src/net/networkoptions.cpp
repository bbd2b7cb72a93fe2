/*
 * Reads and writes the [Network] keys of a profile file through Profile. Every read is trimmed and
 * falls back to a default when the value is missing or is not a number.
 */
#include "net/networkoptions.h"

#include "layout/profile.h"
#include "net/networkupdate.h"

namespace delvora::NetworkOptions {

namespace {
QString section() {
    return QStringLiteral("Network");
}

// The value as a whole number, or `def` when it is missing or no number.
int readNumber(const QString &path, const QString &key, int def) {
    bool ok = false;
    // toInt on the trimmed text clears ok for empty or non-numeric text; for example, "abc" gives
    // def.
    const int value = Profile::readString(path, section(), key).trimmed().toInt(&ok);
    return ok ? value : def;
}
} // namespace

int parallel(const QString &path) {
    // Held to 1..kMaxParallel, so 0 or a negative number becomes 1.
    return qBound(1, readNumber(path, QStringLiteral("parallel"), NetworkUpdate::kDefaultParallel),
                  NetworkUpdate::kMaxParallel);
}

bool presence(const QString &path) {
    // Any number other than 0 turns the check on. A missing or unreadable value reads as 1.
    return readNumber(path, QStringLiteral("presence"), 1) != 0;
}

bool setPresence(const QString &path, bool on) {
    return Profile::writeStrings(
        path, section(),
        {{QStringLiteral("presence"), on ? QStringLiteral("1") : QStringLiteral("0")}});
}

QString rangesText(const QString &path) {
    return Profile::readString(path, section(), QStringLiteral("ranges")).trimmed();
}

bool setRangesText(const QString &path, const QString &text) {
    // An unchanged text writes nothing and counts as success.
    if (rangesText(path) == text.trimmed())
        return true;
    return Profile::writeStrings(path, section(), {{QStringLiteral("ranges"), text.trimmed()}});
}

SearchRanges searchRanges(const QString &path, const QString &netPrefix) {
    const SearchRangesParse parse = parseSearchRanges(rangesText(path));
    // Both a refused text and one that parses to no ranges fall back to the /24 of netPrefix.
    if (!parse.ok() || parse.ranges.isEmpty())
        return SearchRanges::localSubnet(netPrefix);
    return parse.ranges;
}

} // namespace delvora::NetworkOptions
