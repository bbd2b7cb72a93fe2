/*
 * Gives each plate state a frame colour, line style and symbol, and paints one seat tile from the
 * seat model's roles in layers: the background, the state frame, a dotted focus frame, an optional
 * pin, then the text. The frame width, font sizes and pin size all grow with `scale`, the pixels
 * of one seat width. Below 36 pixels the tile stops after the centred symbol. Otherwise the label
 * and ID line sits at the top, and the state text, organisation and name are stacked up from the
 * bottom, so the thumbnail gets whatever height is left between them.
 */
#include "gui/seattile.h"

#include <QCoreApplication>
#include <QModelIndex>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "net/platestate.h"
#include "roomplan/seatmodel.h"

namespace delvora {

// Any value not listed, including -1, falls to the grey dotted "?" look. NotConnected and
// TransferFailed share one look, so only the state text tells them apart.
SeatStateLook seatStateLook(int state) {
    // Okabe-Ito colours; the symbol and the line tell the states apart without them.
    switch (state) {
    case int(PlateState::Online):
        return {QColor(0, 114, 178), Qt::SolidLine, QStringLiteral("●")};
    case int(PlateState::Updated):
        return {QColor(0, 158, 115), Qt::SolidLine, QStringLiteral("✔")};
    case int(PlateState::Updating):
        return {QColor(86, 180, 233), Qt::DashLine, QStringLiteral("↻")};
    case int(PlateState::NotConnected):
    case int(PlateState::TransferFailed):
        return {QColor(213, 94, 0), Qt::SolidLine, QStringLiteral("✖")};
    case int(PlateState::Offline):
        return {QColor(110, 110, 110), Qt::DotLine, QStringLiteral("○")};
    case int(PlateState::NotListed):
        return {QColor(230, 159, 0), Qt::SolidLine, QStringLiteral("!")};
    case int(PlateState::OutOfDate):
        return {QColor(204, 121, 167), Qt::DashDotLine, QStringLiteral("◐")};
    default:
        return {QColor(170, 170, 170), Qt::DotLine, QStringLiteral("?")};
    }
}

void paintSeatTile(QPainter &painter, const QWidget &view, const QModelIndex &index, const QRect &r,
                   double scale, bool selected, bool current) {
    const QPalette &palette = view.palette();
    const int state = index.data(SeatModel::StateRole).toInt();
    const SeatStateLook look = seatStateLook(state);
    // A negative entry means nobody sits on the seat; its name is then drawn in the placeholder
    // colour.
    const bool empty = index.data(SeatModel::EntryRole).toInt() < 0;
    painter.fillRect(r, selected ? palette.color(QPalette::Highlight).lighter(170)
                                 : palette.color(QPalette::Base));
    // One pixel of frame per 30 pixels of seat, kept within 1..4: scale 90 gives 3, scale 20 gives
    // 1, and scale 200 gives 4.
    const int frame = std::clamp(int(scale / 30), 1, 4);
    painter.setPen(QPen(look.colour, frame, look.line));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on the rectangle's edge, so the rectangle is inset by half the pen width to
    // keep the stroke inside `r`. For a frame of 3 this is adjusted(1, 1, -2, -2).
    painter.drawRect(r.adjusted(frame / 2, frame / 2, -(frame + 1) / 2, -(frame + 1) / 2));
    if (current) {
        painter.setPen(QPen(palette.color(QPalette::Text), 1, Qt::DotLine));
        // The focus frame is drawn one pixel inside the state frame, so the two never overlap.
        painter.drawRect(r.adjusted(frame + 1, frame + 1, -frame - 2, -frame - 2));
    }
    if (index.data(SeatModel::FixedRole).toBool()) {
        // 固定座位: a pin in the bottom right corner, beside the short state text, drawn as
        // shapes so that no font need have it.
        const double d = std::max(5.0, scale / 9);
        // At scale 90, d is 10: the pin's head sits 6 px left of and 15 px above the inner corner,
        // and its needle runs 9 px down and to the left.
        const QPointF head(r.right() - frame - 2 - d * 0.6, r.bottom() - frame - 2 - d * 1.5);
        // Saving and restoring keeps the antialiasing, the round-capped pen and the red brush from
        // reaching the text drawn afterwards.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(60, 60, 60), std::max(1.0, d / 5), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(head, head + QPointF(-d * 0.9, d * 0.9));
        painter.setBrush(QColor(200, 30, 30));
        painter.drawEllipse(head, d * 0.45, d * 0.45);
        painter.restore();
    }
    if (scale < 36) {
        // Too small for text: the symbol alone.
        painter.setPen(look.colour);
        painter.drawText(r, Qt::AlignCenter, look.symbol);
        return;
    }
    // Every text row below is placed inside this rectangle, so nothing touches the frame.
    const QRect inner = r.adjusted(frame + 2, frame + 1, -frame - 2, -frame - 1);
    QFont small = view.font();
    // At scale 90 the small font is 10 px and the bold name font is 13 px. The minimums of 8 and 9
    // apply near the 36-pixel threshold.
    small.setPixelSize(std::max(8, int(scale / 9)));
    QFont big = view.font();
    big.setPixelSize(std::max(9, int(scale / 6.5)));
    big.setBold(true);
    const int smallLine = QFontMetrics(small).height();
    const int bigLine = QFontMetrics(big).height();

    painter.setFont(small);
    painter.setPen(palette.color(QPalette::Text));
    QString top = index.data(SeatModel::LabelRole).toString() + QStringLiteral(" · ID ") +
                  index.data(SeatModel::IdRole).toString();
    // A shared ID turns the whole top line orange and appends the translated marker before
    // eliding, so the marker may be cut off on narrow tiles.
    if (index.data(SeatModel::SharedIdRole).toBool()) {
        painter.setPen(QColor(213, 94, 0));
        top += QStringLiteral(" ") + QCoreApplication::translate("delvora::SeatView", "ID重复");
    }
    painter.drawText(QRect(inner.left(), inner.top(), inner.width(), smallLine),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(small).elidedText(top, Qt::ElideRight, inner.width()));

    const QString stateText =
        look.symbol + QLatin1Char(' ') + index.data(SeatModel::StateTextRole).toString();
    // The rows are laid out from the bottom: the state text on the last line, the organisation
    // above it, and the name above that.
    const QRect stateRect(inner.left(), inner.bottom() - smallLine + 1, inner.width(), smallLine);
    painter.setPen(look.colour.darker(130));
    painter.drawText(stateRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(small).elidedText(stateText, Qt::ElideRight, inner.width()));

    const QRect orgRect(inner.left(), stateRect.top() - smallLine, inner.width(), smallLine);
    const QRect nameRect(inner.left(), orgRect.top() - bigLine, inner.width(), bigLine);
    painter.setFont(big);
    painter.setPen(palette.color(empty ? QPalette::PlaceholderText : QPalette::Text));
    painter.drawText(
        nameRect, Qt::AlignCenter,
        QFontMetrics(big).elidedText(index.data().toString(), Qt::ElideRight, inner.width()));
    painter.setFont(small);
    painter.setPen(palette.color(QPalette::Text));
    painter.drawText(
        orgRect, Qt::AlignCenter,
        QFontMetrics(small).elidedText(index.data(SeatModel::OrganisationRole).toString(),
                                       Qt::ElideRight, inner.width()));

    const QImage thumb = index.data(SeatModel::ThumbnailRole).value<QImage>();
    // This is the space between the top line and the name. It can be small or negative on short
    // tiles, which is why the height test below skips the thumbnail.
    const QRect thumbArea(inner.left(), inner.top() + smallLine + 1, inner.width(),
                          nameRect.top() - inner.top() - smallLine - 2);
    if (!thumb.isNull() && thumbArea.height() > 4) {
        // The thumbnail is scaled to fit the area without distortion and centred in it.
        const QSize size = thumb.size().scaled(thumbArea.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(), size);
        target.moveCenter(thumbArea.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, thumb);
    }
}

} // namespace delvora
