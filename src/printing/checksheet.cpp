/*
 * Lays out a printable check sheet of plate pictures in a grid. grid() works out the cells across
 * and down from the paper size, the margin and the plate's aspect ratio. pageCount() and
 * paintPage() both build on grid(), and paintCell() draws one plate face with its number and ID.
 * Entries with overflow rows or an ID warning get red marks. All lengths are in millimetres.
 */
#include "printing/checksheet.h"

#include <QPainter>

#include "namelist/namelist.h"
#include "namelist/namelisttexts.h"
#include "printing/papertext.h"

namespace delvora {

namespace {
// Sizes on the sheet in millimetres.
constexpr qreal kPictureWidth = 60; // a picture is at least this wide
constexpr qreal kGap = 4;           // between pictures
constexpr qreal kCaption = 13;      // the lines under a picture
constexpr qreal kLine = 4;          // one caption line
constexpr qreal kFooter = 6;        // the page number at the foot
} // namespace

// Each entry carries its row's overflow count and warning, so the sheet needs no list afterwards.
QList<CheckEntry> checkEntries(const NameList &names) {
    QList<CheckEntry> entries;
    entries.reserve(names.count());
    for (int i = 0; i < names.count(); ++i)
        entries.append({names.at(i), names.overflowRows(i), names.warning(i)});
    return entries;
}

CheckSheet::CheckSheet(PrintLook look, QList<CheckEntry> entries, qreal marginMm)
    : m_look(std::move(look)), m_entries(std::move(entries)),
      m_margin(std::max<qreal>(0, marginMm)) {}

QSize CheckSheet::grid(const QSizeF &paperMm) const {
    const qreal width = paperMm.width() - 2 * m_margin;
    const qreal height = paperMm.height() - 2 * m_margin - kFooter;
    // Adding one gap allows for n cells having n-1 gaps. Example: 210 mm paper with 10 mm margins
    // leaves 190 mm; (190+4)/(60+4) = 3.03, so 3 across, each (194/3)-4 ≈ 60.7 mm wide.
    const int across = std::max(1, int((width + kGap) / (kPictureWidth + kGap)));
    const qreal cellWidth = (width + kGap) / across - kGap;
    const qreal pictureHeight = cellWidth * m_look.plate.height() / m_look.plate.width();
    // There is at least one row even when a picture is taller than the page, so perPage never
    // reaches zero.
    const int down = std::max(1, int((height + kGap) / (pictureHeight + kCaption + kGap)));
    return {across, down};
}

int CheckSheet::pageCount(const QSizeF &paperMm) const {
    const QSize g = grid(paperMm);
    const int perPage = g.width() * g.height();
    // The count rounds up: 13 entries at 9 per page give 2 pages, and no entries give 0.
    return int((m_entries.size() + perPage - 1) / perPage);
}

void CheckSheet::paintPage(QPainter &painter, const QSizeF &paperMm, int page) const {
    const QSize g = grid(paperMm);
    const int perPage = g.width() * g.height();
    const qreal width = paperMm.width() - 2 * m_margin;
    const qreal height = paperMm.height() - 2 * m_margin - kFooter;
    const qreal cellWidth = (width + kGap) / g.width() - kGap;
    // The whole usable height is shared among the rows, so cells stretch to the footer instead of
    // keeping the picture-plus-caption height.
    const qreal cellHeight = (height + kGap) / g.height() - kGap;
    for (int i = 0; i < perPage; ++i) {
        const int index = page * perPage + i;
        if (index >= m_entries.size())
            break;
        const QRectF cell(m_margin + (i % g.width()) * (cellWidth + kGap),
                          m_margin + (i / g.width()) * (cellHeight + kGap), cellWidth, cellHeight);
        paintCell(painter, m_entries.at(index), cell);
    }
    const QRectF footer(m_margin, paperMm.height() - m_margin - kLine, width, kLine);
    // The footer's letters as high as in a caption line.
    drawPaperLine(painter, footer.adjusted(0, 0.25, 0, -0.25),
                  QStringLiteral("%1 / %2").arg(page + 1).arg(pageCount(paperMm)), Qt::darkGray,
                  Qt::AlignRight);
}

void CheckSheet::paintCell(QPainter &painter, const CheckEntry &entry, const QRectF &cell) const {
    const qreal pictureHeight = cell.width() * m_look.plate.height() / m_look.plate.width();
    const QRectF picture(cell.topLeft(), QSizeF(cell.width(), pictureHeight));
    drawPlateFace(painter, m_look, entry.record.texts(), picture);

    const bool marked = entry.overflowRows != 0 || !entry.idWarning.isEmpty();
    const QColor red(200, 0, 0);
    QRectF line(cell.left(), picture.bottom() + 1, cell.width(), kLine);
    painter.save();
    if (marked) {
        // The list's red mark beside the 序号, and a red frame round the picture.
        painter.setPen(QPen(red, 0.5));
        painter.drawRect(picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(red);
        painter.drawEllipse(QRectF(line.left(), line.center().y() - 1.2, 2.4, 2.4));
    }
    painter.restore();
    // A marked cell moves its caption 3.5 mm right to clear the 2.4 mm dot.
    drawPaperLine(painter, line.adjusted(marked ? 3.5 : 0, 0, 0, 0),
                  QStringLiteral("%1 %2   %3 %4")
                      .arg(texts::headingSeq(), QString::number(entry.record.seq),
                           texts::headingId(), entry.record.id),
                  Qt::black, Qt::AlignLeft, true);
    // Each extra line moves down by kLine. With both marks there are three lines, 12 mm, which fit
    // the 13 mm caption band starting 1 mm below the picture.
    if (entry.overflowRows != 0) {
        line.translate(0, kLine);
        drawPaperLine(painter, line, texts::overflowMark(entry.overflowRows), red);
    }
    if (!entry.idWarning.isEmpty()) {
        line.translate(0, kLine);
        drawPaperLine(painter, line, entry.idWarning, red);
    }
}

} // namespace delvora
