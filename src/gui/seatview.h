#pragma once

#include <QColor>
#include <QListView>
#include <QPointF>

#include "gui/seattile.h"

namespace delvora {

// The room plan drawn to fit the view, the front of the room at the top, one item per seat of
// the seat model: its label, the thumbnail of its entry's picture, name and organisation, and
// the plate's state as a coloured frame with a symbol and the state's text (so states are told
// apart without colour). A QListView, so that seats are items to the keyboard and to screen
// readers: the arrows go to the nearest seat in their direction, Space selects.
//
// Dragging a seat onto another asks for the people to change seats (seatDropped); in edit mode
// it moves the seat instead, as Ctrl+arrow does. Entries dragged in from other views arrive as
// entryDropped.
class SeatView : public QListView {
    Q_OBJECT
public:
    // The MIME type of dragged entries: the list position as decimal text.
    static constexpr char kEntryMime[] = "application/x-delvora-entry";

    explicit SeatView(QWidget *parent = nullptr);

    void setEditMode(bool on) { m_editMode = on; }
    bool editMode() const { return m_editMode; }

    // The pixels of one seat width at the present size.
    double scale() const { return m_scale; }
    // The point of the plan (seat widths) under a point of the viewport.
    QPointF planPoint(QPoint point) const;
    QRect seatRect(int seat) const;

    QRect visualRect(const QModelIndex &index) const override;
    QModelIndex indexAt(const QPoint &point) const override;
    void scrollTo(const QModelIndex &, ScrollHint = EnsureVisible) override {}

signals:
    void seatDropped(int from, int to);
    void entryDropped(int entry, int seat);
    void seatMoved(int seat, QPointF to);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = {}) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void reset() override;

private:
    void fit();
    QPointF seatPoint(int seat) const;

    double m_scale = 1;
    QPointF m_origin; // where the plan's (0, 0) is drawn
    QRectF m_bounds;  // of the plan, in seat widths
    bool m_editMode = false;
    int m_pressed = -1;
    QPoint m_pressPoint;
    bool m_dragging = false;
    QPoint m_dragPoint;
};

} // namespace delvora
