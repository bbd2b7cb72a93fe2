#pragma once

#include <QPageLayout>
#include <QString>

namespace delvora {

// The paper prints are made on, the margin kept round each picture and the smallest text of the
// seating chart, remembered in "./Settings.ini" as `[Print] paper=A4`,
// `orientation=landscape|portrait`, `margin=10` (millimetres) and `minTextSize=8` (points; 0
// fits the chart on one page). Missing or unreadable keys give A4 landscape with 10 mm and a
// chart on one page; keys are written only when the operator changes a value, so a file without
// them stays as it is.
struct PrintOptions {
    static constexpr qreal kDefaultMargin = 10;
    static constexpr qreal kMaxMargin = 50;
    static constexpr qreal kMaxTextSize = 36;

    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    qreal margin = kDefaultMargin;
    qreal minTextSize = 0;

    // The sheet for a device: this paper and orientation; the device keeps no margins, the
    // documents keep their own.
    QPageLayout pageLayout() const;
    // The paper and orientation of a device's layout.
    void takePaper(const QPageLayout &layout);

    static PrintOptions read(const QString &path);
    // Writes the keys whose value differs from what `path` holds now; false when a write failed.
    bool write(const QString &path) const;

    bool operator==(const PrintOptions &) const = default;
};

} // namespace delvora
