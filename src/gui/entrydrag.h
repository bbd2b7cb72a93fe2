#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QAbstractItemView;
class QMimeData;

namespace delvora {

// The dragged form of one name list entry (its list position), as the seat view takes it.
QMimeData *entryMimeData(int entry);

// Lets the operator drag an entry out of a list view onto a seat. A drag starts from a row
// that was already selected before the press, so pressing on an unselected row and moving
// still selects rows as before. Lives as a child of the view's viewport.
class EntryDrag : public QObject {
    Q_OBJECT
public:
    // Starts the drag of the prepared data from the view; QDrag by default, tests replace it.
    using Starter = std::function<void(QAbstractItemView *view, QMimeData *data)>;

    static EntryDrag *attach(QAbstractItemView *view);
    void setStarter(Starter starter) { m_starter = std::move(starter); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EntryDrag(QAbstractItemView *view);

    QAbstractItemView *m_view;
    QObject *m_viewport;
    Starter m_starter;
    int m_pressedRow = -1;
    QPoint m_pressedAt;
};

} // namespace delvora
