#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "printing/printpages.h"

namespace delvora {

class SeatModel;

// One seat as the chart shows it.
struct ChartSeat {
    QPointF position; // in seat widths, the front of the room at the top
    QString label;
    QString name; // empty for 空位
    QString organisation;
};

// The seats of the plan with the names and organisations the list gives them now.
QList<ChartSeat> chartSeats(const SeatModel &seats);

// 打印座位图: the room plan on paper, each seat a box with its label, the name (larger) and
// the organisation, the front of the room as a bar at the top of every sheet. By default the
// plan is fitted to one sheet; when its smallest text would come out below `minTextPt` points,
// the plan is drawn at that size instead and spread over several sheets, read row by row, that
// overlap by one seat width (so every seat is whole on at least one), the overlap shaded and
// its edges marked for trimming and gluing, each sheet naming its row and column. A sheet on
// which no seat stands is left out.
class SeatingChart : public PrintPages {
public:
    SeatingChart(QList<ChartSeat> seats, qreal marginMm, qreal minTextPt);

    int pageCount(const QSizeF &paperMm) const override;
    void paintPage(QPainter &painter, const QSizeF &paperMm, int page) const override;

    // How the plan lies on sheets of a size.
    struct Tiling {
        qreal seatMm = 0; // one seat width on paper
        int across = 1;
        int down = 1;
        qreal overlapMm = 0; // shared by neighbouring sheets
        QRectF area;         // where the plan is drawn on each sheet
        // The sheets printed, row by row (row × across + column): those a seat is on; the
        // empty spaces of a room spread out take no paper.
        QList<int> sheets;
    };
    Tiling tiling(const QSizeF &paperMm) const;

    // The size in points of the smallest text (label, organisation) at a seat width.
    static qreal smallTextPt(qreal seatMm);

private:
    // A seat's box on paper when the plan's corner is at `origin`.
    QRectF seatBox(const ChartSeat &seat, QPointF origin, qreal seatMm) const;
    void paintSeat(QPainter &painter, const ChartSeat &seat, const QRectF &box) const;
    void paintOverlaps(QPainter &painter, const Tiling &tiling, int column, int row) const;

    QList<ChartSeat> m_seats;
    QRectF m_bounds; // of the plan, in seat widths
    qreal m_margin;
    qreal m_minText;
};

} // namespace delvora
