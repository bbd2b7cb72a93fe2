#pragma once

#include <QColor>
#include <QString>

class QModelIndex;
class QPainter;
class QRect;
class QWidget;

namespace delvora {

// How a seat shows its plate's state (a PlateState as int, -1 when the plate was not found):
// the frame's colour (from a palette people with red-green colour blindness tell apart), its
// line and a symbol.
struct SeatStateLook {
    QColor colour;
    Qt::PenStyle line = Qt::SolidLine;
    QString symbol;
};
SeatStateLook seatStateLook(int state);

// Draws the seat model's seat `index` into `r` with the colours and font of `view`: the frame in
// its state's look, the label and ID, the thumbnail, the name, the organisation and the state's
// text; a seat too small for text (`scale` pixels a seat width) shows the symbol alone.
void paintSeatTile(QPainter &painter, const QWidget &view, const QModelIndex &index, const QRect &r,
                   double scale, bool selected, bool current);

} // namespace delvora
