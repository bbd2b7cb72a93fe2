/*
 * Loads and saves the print settings kept in a profile's Print section through Profile::readString
 * and Profile::writeStrings. read starts from the struct's defaults and replaces each one only
 * with a key that parses and lies in range. write reads the file first and sends only the keys
 * whose values differ. pageLayout and takePaper convert between these options and the QPageLayout
 * a print device uses.
 */
#include "printing/printoptions.h"

#include <QList>
#include <QPair>
#include <optional>

#include "layout/profile.h"

namespace delvora {

namespace {
QString section() {
    return QStringLiteral("Print");
}
QString paperKey() {
    return QStringLiteral("paper");
}
QString orientationKey() {
    return QStringLiteral("orientation");
}
QString marginKey() {
    return QStringLiteral("margin");
}

QString minTextSizeKey() {
    return QStringLiteral("minTextSize");
}

// A number within [0, most] read from the key, if it holds one.
std::optional<qreal> numberOf(const QString &path, const QString &key, qreal most) {
    bool ok = false;
    // Surrounding spaces are dropped before parsing, so " 12 " gives 12; "60" for the margin
    // exceeds kMaxMargin (50) and yields nullopt, so read falls back to 10. A NaN fails both
    // comparisons and is also rejected.
    const qreal value = Profile::readString(path, section(), key).trimmed().toDouble(&ok);
    if (ok && value >= 0 && value <= most)
        return value;
    return std::nullopt;
}

QString orientationText(QPageLayout::Orientation orientation) {
    return orientation == QPageLayout::Portrait ? QStringLiteral("portrait")
                                                : QStringLiteral("landscape");
}

std::optional<QPageSize::PageSizeId> paperOf(const QString &key) {
    // Tries every page size id up to LastPageSize and matches QPageSize::key case-insensitively,
    // so "a4" finds A4; Custom is skipped, so an unknown key leaves read's A4.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto size = QPageSize::PageSizeId(id);
        if (id != int(QPageSize::Custom) &&
            QPageSize::key(size).compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return size;
    }
    return std::nullopt;
}
} // namespace

QPageLayout PrintOptions::pageLayout() const {
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(0, 0, 0, 0));
}

void PrintOptions::takePaper(const QPageLayout &layout) {
    const QPageSize::PageSizeId id = layout.pageSize().id();
    // A custom size has no PageSizeId that can hold it, so the previous paper stays while the
    // orientation is still taken.
    if (id != QPageSize::Custom)
        paper = id;
    orientation = layout.orientation();
}

PrintOptions PrintOptions::read(const QString &path) {
    PrintOptions options;
    if (const auto paper = paperOf(Profile::readString(path, section(), paperKey())))
        options.paper = *paper;
    const QString orientation =
        Profile::readString(path, section(), orientationKey()).trimmed().toLower();
    // Only "portrait", in any case, changes the orientation; "landscape", an empty value or
    // anything else keeps the default Landscape.
    if (orientation == QStringLiteral("portrait"))
        options.orientation = QPageLayout::Portrait;
    options.margin = numberOf(path, marginKey(), kMaxMargin).value_or(kDefaultMargin);
    options.minTextSize = numberOf(path, minTextSizeKey(), kMaxTextSize).value_or(0);
    return options;
}

bool PrintOptions::write(const QString &path) const {
    // Comparing against read rather than the raw keys means a value equal to a default is not
    // written into a file that lacks the key.
    const PrintOptions now = read(path);
    QList<QPair<QString, QString>> changed;
    if (now.paper != paper)
        changed.append({paperKey(), QPageSize::key(paper)});
    if (now.orientation != orientation)
        changed.append({orientationKey(), orientationText(orientation)});
    // Adding 1 to both sides makes qFuzzyCompare usable near zero, where it would otherwise fail
    // even for two equal zeros.
    if (!qFuzzyCompare(1 + now.margin, 1 + margin))
        changed.append({marginKey(), QString::number(margin)});
    if (!qFuzzyCompare(1 + now.minTextSize, 1 + minTextSize))
        changed.append({minTextSizeKey(), QString::number(minTextSize)});
    // When nothing differs, the file is left untouched and the call reports success.
    return changed.isEmpty() || Profile::writeStrings(path, section(), changed);
}

} // namespace delvora
