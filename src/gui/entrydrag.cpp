/*
 * Turns a press-and-move on an already selected row of a list view into a drag of that row's entry
 * number. The viewport event filter records the row on a press. Once the mouse has moved the start
 * distance with the left button held, it starts the drag through the replaceable starter. It
 * forgets the row on release or after the drag starts.
 */
#include "gui/entrydrag.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>

#include "gui/seatview.h"

namespace delvora {

QMimeData *entryMimeData(int entry) {
    auto *data = new QMimeData;
    // The payload is the entry's list position as decimal text; entry 12 becomes the bytes "12".
    data->setData(QString::fromLatin1(SeatView::kEntryMime), QByteArray::number(entry));
    return data;
}

EntryDrag *EntryDrag::attach(QAbstractItemView *view) {
    return new EntryDrag(view);
}

EntryDrag::EntryDrag(QAbstractItemView *view)
    : QObject(view->viewport()), m_view(view), m_viewport(view->viewport()) {
    setObjectName(QStringLiteral("entryDrag"));
    m_starter = [](QAbstractItemView *from, QMimeData *data) {
        auto *drag = new QDrag(from);
        drag->setMimeData(data);
        drag->exec(Qt::MoveAction);
    };
    m_viewport->installEventFilter(this);
}

bool EntryDrag::eventFilter(QObject *watched, QEvent *event) {
    // Compared, not asked: the view sends events to its viewport while it is destroyed.
    if (watched != m_viewport)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressedRow = -1;
        const QModelIndex index = m_view->indexAt(mouse->position().toPoint());
        // Decided before the view changes the selection for this press.
        if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier &&
            index.isValid() && m_view->selectionModel() &&
            m_view->selectionModel()->isSelected(index)) {
            m_pressedRow = index.row();
            m_pressedAt = mouse->position().toPoint();
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_pressedRow < 0 || !(mouse->buttons() & Qt::LeftButton))
            return false;
        // Moves below the start distance are swallowed, so the view does not extend the selection
        // from the pressed row.
        if ((mouse->position().toPoint() - m_pressedAt).manhattanLength() <
            QApplication::startDragDistance())
            return true;
        const int row = m_pressedRow;
        // Cleared before starting, since the drag runs its own event loop and later moves must not
        // start a second drag.
        m_pressedRow = -1;
        m_starter(m_view, entryMimeData(row));
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressedRow = -1;
        return false;
    default:
        return false;
    }
}

} // namespace delvora
