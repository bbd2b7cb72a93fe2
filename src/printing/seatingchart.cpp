#include "printing/seatingchart.h"

#include <QPainter>
#include <cmath>
#include <set>

#include "printing/papertext.h"
#include "printing/printtexts.h"
#include "roomplan/roomplantexts.h"
#include "roomplan/seatmodel.h"

namespace delvora {

namespace {
// Sizes on the sheet in millimetres.
constexpr qreal kFront = 9;      // the bar naming the front of the room, and a gap under it
constexpr qreal kFooter = 6;     // the sheet's place among the others at the foot
constexpr qreal kMaxSeat = 40;   // a small plan is not blown up beyond this
constexpr qreal kMarkLength = 4; // the trimming marks reach this far into the margin
// Shares of a seat width.
constexpr qreal kGap = 0.1;        // between neighbouring seats
constexpr qreal kSmallLine = 0.13; // a line of the label or the organisation
constexpr qreal kNameLine = 0.24;  // the name's line
constexpr qreal kLetters = 0.8;    // letters' share of a line, as drawPaperLine draws them
constexpr qreal kMmPerPt = 25.4 / 72;

const QColor kGrey(110, 110, 110);

int tilesFor(qreal length, qreal room, qreal overlap) {
    if (length <= room)
        return 1;
    return int(std::ceil((length - overlap) / (room - overlap) - 1e-9));
}
} // namespace

QList<ChartSeat> chartSeats(const SeatModel &seats) {
    QList<ChartSeat> out;
    out.reserve(seats.seatCount());
    for (int i = 0; i < seats.seatCount(); ++i) {
        const QModelIndex index = seats.index(i);
        out.append({index.data(SeatModel::PositionRole).toPointF(),
                    index.data(SeatModel::LabelRole).toString(),
                    index.data(SeatModel::NameRole).toString(),
                    index.data(SeatModel::OrganisationRole).toString()});
    }
    return out;
}

SeatingChart::SeatingChart(QList<ChartSeat> seats, qreal marginMm, qreal minTextPt)
    : m_seats(std::move(seats)), m_margin(std::max<qreal>(0, marginMm)),
      m_minText(std::max<qreal>(0, minTextPt)) {
    for (const ChartSeat &seat : std::as_const(m_seats))
        m_bounds |= QRectF(seat.position, QSizeF(1, 1));
}

qreal SeatingChart::smallTextPt(qreal seatMm) {
    return seatMm * (1 - kGap) * kSmallLine * kLetters / kMmPerPt;
}

SeatingChart::Tiling SeatingChart::tiling(const QSizeF &paperMm) const {
    Tiling t;
    t.sheets = {0};
    const qreal width = std::max<qreal>(1, paperMm.width() - 2 * m_margin);
    const qreal height = std::max<qreal>(1, paperMm.height() - 2 * m_margin - kFront - kFooter);
    t.area = QRectF(m_margin, m_margin + kFront, width, height);
    if (m_bounds.isEmpty())
        return t;
    const qreal fit = std::min({width / m_bounds.width(), height / m_bounds.height(), kMaxSeat});
    t.seatMm = fit;
    if (m_minText <= 0 || smallTextPt(fit) >= m_minText)
        return t;
    // Large enough for the text asked for, but never wider than half a sheet, so that sheets
    // still move on by half of theirs.
    const qreal wanted = m_minText / smallTextPt(1);
    t.seatMm = std::max(fit, std::min({wanted, width / 2, height / 2}));
    t.overlapMm = t.seatMm;
    t.across = tilesFor(m_bounds.width() * t.seatMm, width, t.overlapMm);
    t.down = tilesFor(m_bounds.height() * t.seatMm, height, t.overlapMm);
    // The sheets each seat's box reaches (at most two across and two down); a sheet shows the
    // plan from (column, row) × step on.
    const QPointF step(width - t.overlapMm, height - t.overlapMm);
    const auto reach = [](qreal from, qreal to, qreal room, qreal step, int count) {
        const int first = std::max(0, int(std::floor((from - room) / step)) + 1);
        const int last = std::min(count - 1, int(std::ceil(to / step)) - 1);
        return std::pair{first, last};
    };
    std::set<int> sheets;
    for (const ChartSeat &seat : m_seats) {
        const QRectF box = seatBox(seat, QPointF(), t.seatMm);
        const auto [left, right] = reach(box.left(), box.right(), width, step.x(), t.across);
        const auto [top, bottom] = reach(box.top(), box.bottom(), height, step.y(), t.down);
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column)
                sheets.insert(row * t.across + column);
    }
    t.sheets = QList<int>(sheets.begin(), sheets.end());
    return t;
}

QRectF SeatingChart::seatBox(const ChartSeat &seat, QPointF origin, qreal seatMm) const {
    const qreal inset = seatMm * kGap / 2;
    return QRectF(origin + (seat.position - m_bounds.topLeft()) * seatMm + QPointF(inset, inset),
                  QSizeF(seatMm - 2 * inset, seatMm - 2 * inset));
}

int SeatingChart::pageCount(const QSizeF &paperMm) const {
    if (m_seats.isEmpty())
        return 0;
    return int(tiling(paperMm).sheets.size());
}

void SeatingChart::paintPage(QPainter &painter, const QSizeF &paperMm, int page) const {
    const Tiling t = tiling(paperMm);
    const int pages = int(t.sheets.size());
    if (page < 0 || page >= pages || m_seats.isEmpty())
        return;
    const int column = t.sheets[page] % t.across;
    const int row = t.sheets[page] / t.across;

    // The front of the room: a bar across the top of every sheet.
    const QRectF bar(t.area.left(), m_margin, t.area.width(), kFront - 2);
    painter.fillRect(bar, QColor(70, 70, 70));
    drawPaperLine(painter, bar.adjusted(0, 1, 0, -1), texts::frontOfRoom(), Qt::white,
                  Qt::AlignHCenter, true);

    paintOverlaps(painter, t, column, row);

    // Where the plan's corner lies on this sheet: centred when one sheet is wide enough, else
    // moved on by a sheet less the overlap for each column and row.
    const qreal planWidth = m_bounds.width() * t.seatMm;
    const QPointF step(t.area.width() - t.overlapMm, t.area.height() - t.overlapMm);
    const QPointF origin(t.across == 1 ? t.area.center().x() - planWidth / 2
                                       : t.area.left() - column * step.x(),
                         t.area.top() - row * step.y());
    painter.save();
    painter.setClipRect(t.area, Qt::IntersectClip);
    for (const ChartSeat &seat : m_seats) {
        const QRectF box = seatBox(seat, origin, t.seatMm);
        if (box.intersects(t.area))
            paintSeat(painter, seat, box);
    }
    painter.restore();

    if (pages > 1) {
        const QRectF foot(t.area.left(), paperMm.height() - m_margin - kFooter + 1.5,
                          t.area.width(), kFooter - 2);
        drawPaperLine(painter, foot, texts::chartTile(page + 1, pages, row + 1, column + 1), kGrey,
                      Qt::AlignRight);
    }
}

void SeatingChart::paintOverlaps(QPainter &painter, const Tiling &t, int column, int row) const {
    const QRectF a = t.area;
    const qreal o = t.overlapMm;
    // Each strip a neighbouring sheet shows as well, and the line where that sheet's plan ends.
    QList<QRectF> strips;
    QList<QLineF> edges;
    if (column > 0) {
        strips << QRectF(a.left(), a.top(), o, a.height());
        edges << QLineF(a.left() + o, a.top(), a.left() + o, a.bottom());
    }
    if (column + 1 < t.across) {
        strips << QRectF(a.right() - o, a.top(), o, a.height());
        edges << QLineF(a.right() - o, a.top(), a.right() - o, a.bottom());
    }
    if (row > 0) {
        strips << QRectF(a.left(), a.top(), a.width(), o);
        edges << QLineF(a.left(), a.top() + o, a.right(), a.top() + o);
    }
    if (row + 1 < t.down) {
        strips << QRectF(a.left(), a.bottom() - o, a.width(), o);
        edges << QLineF(a.left(), a.bottom() - o, a.right(), a.bottom() - o);
    }
    painter.save();
    for (const QRectF &strip : strips)
        painter.fillRect(strip, QColor(236, 236, 236));
    painter.setPen(QPen(kGrey, 0.25, Qt::DashLine));
    for (const QLineF &edge : edges)
        painter.drawLine(edge);
    // Solid ticks continue each line into the margin, where no seat covers them.
    painter.setPen(QPen(Qt::black, 0.3));
    for (const QLineF &edge : edges) {
        const QPointF along = (edge.p2() - edge.p1()) / edge.length();
        painter.drawLine(edge.p1(), edge.p1() - along * kMarkLength);
        painter.drawLine(edge.p2(), edge.p2() + along * kMarkLength);
    }
    painter.restore();
}

void SeatingChart::paintSeat(QPainter &painter, const ChartSeat &seat, const QRectF &box) const {
    const qreal b = box.width();
    painter.save();
    painter.setPen(QPen(Qt::black, std::clamp(b / 150, 0.1, 0.3)));
    painter.setBrush(Qt::NoBrush); // the shade of an overlap shows through
    painter.drawRect(box);
    painter.restore();

    const qreal pad = b * 0.05;
    const qreal width = b - 2 * pad;
    const qreal small = b * kSmallLine;
    drawPaperLine(painter, QRectF(box.left() + pad, box.top() + pad, width, small), seat.label,
                  kGrey, Qt::AlignHCenter);
    const bool empty = seat.name.isEmpty();
    // A long name is made smaller to fit, down to the size of the other texts, before it is cut.
    const QString shown = empty ? texts::emptySeat() : seat.name;
    const qreal full = b * kNameLine;
    const qreal wide = paperTextWidth(shown, full, !empty);
    // (A hair narrower than the line, so rounding of the font's size does not cut it after all.)
    const qreal line = wide > width ? std::max(small, full * width * 0.97 / wide) : full;
    const QRectF name(box.left() + pad, box.top() + b * 0.3 + (full - line) / 2, width, line);
    drawPaperLine(painter, name, shown, empty ? kGrey : QColor(Qt::black), Qt::AlignHCenter,
                  !empty);
    // The organisation on up to two lines under the name.
    QRectF organisation(name.left(), box.top() + b * (0.3 + kNameLine + 0.04), width, small);
    for (const QString &text : paperLines(seat.organisation, small, width, 2)) {
        drawPaperLine(painter, organisation, text, Qt::black, Qt::AlignHCenter);
        organisation.translate(0, small);
    }
}

} // namespace delvora
