/*
 * Draws the seats at their plan positions, not in a list flow. fit() derives the pixels per seat
 * width (m_scale) and where the plan's origin lands (m_origin) from the seats' positions and the
 * viewport size. seatRect, planPoint, indexAt, selection and painting all rest on those two
 * values, so fit runs again on resize, row insertion, reset and position changes. Keyboard
 * movement is chosen by geometry. Mouse press, move and release run a drag of the view's own,
 * which emits seatMoved in edit mode and seatDropped otherwise. Entry drags from other widgets end
 * in entryDropped. The view only emits these signals and writes nothing to the model itself.
 */
#include "gui/seatview.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "roomplan/seatmodel.h"

namespace delvora {

namespace {

constexpr double kMargin = 0.3; // around the plan, in seat widths
constexpr double kGap = 0.08;   // between neighbouring seats
constexpr int kFrontBand = 18;  // pixels at the top naming the front of the room

} // namespace

// Scrollbars stay off because the plan is always scaled to fit. DropOnly lets outside drags in,
// while dragging seats within the view is handled by the mouse events below.
SeatView::SeatView(QWidget *parent) : QListView(parent) {
    setSelectionMode(ExtendedSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragDropMode(DropOnly);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setMouseTracking(false);
    setMinimumSize(200, 150);
}

QPointF SeatView::seatPoint(int seat) const {
    // A seat's position is its top-left corner in seat widths; every seat is one unit square.
    return model()->index(seat, 0).data(SeatModel::PositionRole).toPointF();
}

// Example: seats at (0,0) and (3,1) give right 4 and bottom 2, so w is 4.6 and h is 2.6. In a
// 460×278 viewport the area is 460×260, the scale is min(100, 100) = 100, and the origin is (30,
// 48). The margin only shrinks the scale; the plan's own extent is what gets centred.
void SeatView::fit() {
    const int n = model() ? model()->rowCount() : 0;
    if (n == 0) {
        m_bounds = {};
        m_scale = 1;
        return;
    }
    double right = 0;
    double bottom = 0;
    for (int i = 0; i < n; ++i) {
        const QPointF p = seatPoint(i);
        right = std::max(right, p.x() + 1);
        bottom = std::max(bottom, p.y() + 1);
    }
    m_bounds = QRectF(0, 0, right, bottom);
    const QRect area = viewport()->rect().adjusted(0, kFrontBand, 0, 0);
    const double w = right + 2 * kMargin;
    const double h = bottom + 2 * kMargin;
    // The floor of 1 keeps the scale positive on a tiny viewport, because planPoint divides by it.
    m_scale = std::max(1.0, std::min(area.width() / w, area.height() / h));
    m_origin = QPointF(area.left() + (area.width() - right * m_scale) / 2,
                       area.top() + (area.height() - bottom * m_scale) / 2);
}

// This is the inverse of the mapping seatRect uses.
QPointF SeatView::planPoint(QPoint point) const {
    return (QPointF(point) - m_origin) / m_scale;
}

QRect SeatView::seatRect(int seat) const {
    const QPointF p = seatPoint(seat);
    // Half the gap is taken off each side: at scale 100 that is 4 px, leaving a 92 px tile.
    const double gap = kGap * m_scale / 2;
    return QRectF(m_origin.x() + p.x() * m_scale + gap, m_origin.y() + p.y() * m_scale + gap,
                  m_scale - 2 * gap, m_scale - 2 * gap)
        .toAlignedRect();
}

QRect SeatView::visualRect(const QModelIndex &index) const {
    if (!index.isValid() || !model() || index.row() >= model()->rowCount())
        return {};
    return seatRect(index.row());
}

QModelIndex SeatView::indexAt(const QPoint &point) const {
    if (!model())
        return {};
    // This assumes the model is a SeatModel; the hit test runs in plan coordinates.
    const int seat = static_cast<const SeatModel *>(model())->seatAt(planPoint(point));
    return seat < 0 ? QModelIndex() : model()->index(seat, 0);
}

// Home and End go to the first and last row, Next and Previous step one row within bounds, and any
// other action keeps the current seat.
QModelIndex SeatView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int n = model() ? model()->rowCount() : 0;
    if (n == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, 0);
    QPointF direction;
    switch (action) {
    case MoveLeft:
        direction = {-1, 0};
        break;
    case MoveRight:
        direction = {1, 0};
        break;
    case MoveUp:
        direction = {0, -1};
        break;
    case MoveDown:
        direction = {0, 1};
        break;
    case MoveHome:
        return model()->index(0, 0);
    case MoveEnd:
        return model()->index(n - 1, 0);
    case MoveNext:
        return model()->index(std::min(current.row() + 1, n - 1), 0);
    case MovePrevious:
        return model()->index(std::max(current.row() - 1, 0), 0);
    default:
        return current;
    }
    // The nearest seat ahead, a seat straight ahead before one off to the side.
    const QPointF from = seatPoint(current.row());
    int best = -1;
    double bestScore = 0;
    for (int i = 0; i < n; ++i) {
        const QPointF d = seatPoint(i) - from;
        // `ahead` is the distance along the arrow's direction and `aside` the distance across it.
        // Seats less than half a seat ahead, or outside a cone of twice `ahead` plus 0.5 to each
        // side, are skipped. Going right from (0,0), a seat at (2,0) scores 2 and one at (1,1)
        // scores 1 + 3 = 4, so (2,0) wins.
        const double ahead = d.x() * direction.x() + d.y() * direction.y();
        const double aside = std::abs(d.x() * direction.y() - d.y() * direction.x());
        if (ahead < 0.5 || aside > 2 * ahead + 0.5)
            continue;
        const double score = ahead + 3 * aside;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    // With no seat in the cone the cursor stays where it is.
    return best < 0 ? current : model()->index(best, 0);
}

// A rubber band selects every seat whose tile touches it, in one select call.
void SeatView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) {
    QItemSelection selection;
    const QRect normal = rect.normalized();
    for (int i = 0; model() && i < model()->rowCount(); ++i)
        if (seatRect(i).intersects(normal)) {
            const QModelIndex index = model()->index(i, 0);
            selection.select(index, index);
        }
    selectionModel()->select(selection, command);
}

QRegion SeatView::visualRegionForSelection(const QItemSelection &selection) const {
    QRegion region;
    for (const QModelIndex &index : selection.indexes())
        region += visualRect(index);
    return region;
}

// This skips QListView's own layout. Zero-range scrollbars match the offsets of 0, so nothing
// scrolls.
void SeatView::updateGeometries() {
    QAbstractItemView::updateGeometries();
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
}

void SeatView::resizeEvent(QResizeEvent *event) {
    QListView::resizeEvent(event);
    fit();
}

void SeatView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QList<int> &roles) {
    // An empty role list means any data may have changed, positions included, so the plan is
    // refitted.
    if (roles.isEmpty() || roles.contains(SeatModel::PositionRole))
        fit();
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    // Names, states and thumbnails all show on the tiles, so the whole viewport is repainted.
    viewport()->update();
}

void SeatView::rowsInserted(const QModelIndex &parent, int start, int end) {
    QListView::rowsInserted(parent, start, end);
    fit();
}

void SeatView::reset() {
    QListView::reset();
    fit();
}

void SeatView::paintEvent(QPaintEvent *event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().base());
    // The front of the room.
    const QRect band(0, 0, viewport()->width(), kFrontBand - 4);
    painter.fillRect(band, palette().button());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(band, Qt::AlignCenter, tr("▲ 前方（讲台、屏幕）"));
    if (!model())
        return;
    // If there are seats but no bounds have been computed, the fit happens here before any tile is
    // placed.
    if (model()->rowCount() > 0 && m_bounds.isEmpty())
        fit();
    const QModelIndex current = currentIndex();
    for (int i = 0; i < model()->rowCount(); ++i) {
        const QRect r = seatRect(i);
        if (!r.intersects(event->rect()))
            continue;
        const QModelIndex index = model()->index(i, 0);
        paintSeatTile(painter, *this, index, r, m_scale,
                      selectionModel() && selectionModel()->isSelected(index),
                      current.row() == i && hasFocus());
    }
    // During a drag, an outline the size of the pressed seat follows the mouse.
    if (m_dragging && m_pressed >= 0) {
        QRect ghost = seatRect(m_pressed);
        ghost.moveCenter(m_dragPoint);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ghost);
    }
}

void SeatView::keyPressEvent(QKeyEvent *event) {
    const QModelIndex current = currentIndex();
    // Ctrl+arrow in edit mode asks for the current seat to move half a seat. The position itself
    // is not changed here.
    if (m_editMode && current.isValid() && (event->modifiers() & Qt::ControlModifier)) {
        QPointF step;
        switch (event->key()) {
        case Qt::Key_Left:
            step = {-0.5, 0};
            break;
        case Qt::Key_Right:
            step = {0.5, 0};
            break;
        case Qt::Key_Up:
            step = {0, -0.5};
            break;
        case Qt::Key_Down:
            step = {0, 0.5};
            break;
        default:
            break;
        }
        if (!step.isNull()) {
            emit seatMoved(current.row(), seatPoint(current.row()) + step);
            event->accept();
            return;
        }
    }
    QListView::keyPressEvent(event);
}

void SeatView::mousePressEvent(QMouseEvent *event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a left press on a seat arms a drag; -1 means nothing will be dragged.
    m_pressed = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
    m_pressPoint = event->position().toPoint();
    m_dragging = false;
    QListView::mousePressEvent(event);
}

void SeatView::mouseMoveEvent(QMouseEvent *event) {
    if (m_pressed >= 0 && (event->buttons() & Qt::LeftButton)) {
        const QPoint p = event->position().toPoint();
        // Once the Manhattan distance reaches the system drag distance, the drag begins. From then
        // on the base class gets no more move events, so the selection is not extended while
        // dragging.
        if (m_dragging ||
            (p - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            m_dragPoint = p;
            viewport()->update();
            return;
        }
    }
    QListView::mouseMoveEvent(event);
}

void SeatView::mouseReleaseEvent(QMouseEvent *event) {
    if (m_dragging) {
        const int from = m_pressed;
        m_dragging = false;
        m_pressed = -1;
        viewport()->update();
        const QPoint p = event->position().toPoint();
        if (m_editMode) {
            // The seat's top left corner under the mouse's offset, on a grid of half seats.
            const QPointF delta = planPoint(p) - planPoint(m_pressPoint);
            const QPointF to = seatPoint(from) + delta;
            // At scale 100, a seat at (2,1) dragged 130 px right gives 3.3, which snaps to 3.5:
            // round(6.6) is 7, and 7 / 2 is 3.5.
            emit seatMoved(from, QPointF(std::round(to.x() * 2) / 2, std::round(to.y() * 2) / 2));
        } else {
            const QModelIndex target = indexAt(p);
            // Dropping onto the same seat or onto empty floor emits nothing.
            if (target.isValid() && target.row() != from)
                emit seatDropped(from, target.row());
        }
        // Returning without calling the base class keeps the release from acting as a click on the
        // seat under the mouse.
        event->accept();
        return;
    }
    m_pressed = -1;
    QListView::mouseReleaseEvent(event);
}

void SeatView::dragEnterEvent(QDragEnterEvent *event) {
    // Only drags that carry an entry are accepted; the payload is checked later, in dropEvent.
    if (event->mimeData()->hasFormat(QString::fromLatin1(kEntryMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SeatView::dragMoveEvent(QDragMoveEvent *event) {
    // Accepting only over a seat makes the cursor show a refused drop between seats.
    if (event->mimeData()->hasFormat(QString::fromLatin1(kEntryMime)) &&
        indexAt(event->position().toPoint()).isValid())
        event->acceptProposedAction();
    else
        event->ignore();
}

void SeatView::dropEvent(QDropEvent *event) {
    const QModelIndex target = indexAt(event->position().toPoint());
    bool ok = false;
    // The payload must parse as a decimal list position; anything else is refused.
    const int entry = event->mimeData()->data(QString::fromLatin1(kEntryMime)).toInt(&ok);
    if (!target.isValid() || !ok) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit entryDropped(entry, target.row());
}

} // namespace delvora
