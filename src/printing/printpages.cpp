/*
 * Prints a document page by page on a paged device. printPages asks the document how many pages
 * fit the device's paper, opens a new sheet before every page after the first, and paints each
 * page through paintPageOn. After each page it reports progress; any failure, or a false return
 * from the progress callback, ends the painter and returns false.
 */
#include "printing/printpages.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace delvora {

QSizeF paperMm(const QPageLayout &layout) {
    return layout.fullRect(QPageLayout::Millimeter).size();
}

void paintPageOn(const PrintPages &pages, QPainter &painter, const QPageLayout &layout,
                 int deviceWidth, int page) {
    // The painter's origin is where the device's margins begin; the pages are laid out on the
    // whole sheet.
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    // Device units per millimetre of the painted area; a paint rect 200 mm wide on a device 4800
    // units wide gives 24.
    const qreal scale = deviceWidth / paint.width();
    painter.save();
    painter.scale(scale, scale);
    // Shifting by the margin's corner puts the origin at the sheet's corner; with 5 mm margins,
    // the document's point (5, 5) lands at the device's origin.
    painter.translate(-paint.topLeft());
    pages.paintPage(painter, paperMm(layout), page);
    painter.restore();
}

bool printPages(const PrintPages &pages, QPagedPaintDevice &device, const PageProgress &progress) {
    const QSizeF paper = paperMm(device.pageLayout());
    const int count = pages.pageCount(paper);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = 0; page < count; ++page) {
        // The first sheet is already open once begin has succeeded.
        if (page > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPageOn(pages, painter, device.pageLayout(), device.width(), page);
        if (progress && !progress(page + 1, count)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

} // namespace delvora
