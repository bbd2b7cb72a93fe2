#pragma once

#include <QListWidget>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace delvora {

class NameList;
class SeatModel;
class SeatView;

// 未安排座位: the entries whose plate ID no seat has; they can be dragged onto a seat.
class UnseatedList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

    // The rows, each with the list position of its entry, in one insertion: an item at a time
    // was a model signal (and an accessibility event) per entry.
    void setEntries(const QStringList &labels, QList<int> positions);
    // The list position of the entry in `row`, or -1.
    int entryAt(int row) const { return m_positions.value(row, -1); }

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;

private:
    QList<int> m_positions;
};

// The 座位图 window: the plan with names, organisations, thumbnails and plate states, a
// legend, the entries without a seat, 新建座位图, 排座 in a chosen order, the edit mode for the
// seats, and 网络更新 or 发送更改 of the selected seats. A window of its own (it may sit on another
// screen) that keeps its size and place. Clicking seats selects their entries in the name list (the
// preview follows) and selecting entries there marks their seats.
class RoomPlanWindow : public QWidget {
    Q_OBJECT
public:
    RoomPlanWindow(NameList &list, SeatModel &seats, QWidget *parent = nullptr);

    SeatView *view() const { return m_view; }
    UnseatedList *unseated() const { return m_unseated; }
    QComboBox *orderCombo() const { return m_order; }
    QPushButton *seatByRankButton() const { return m_seatByRank; }
    QCheckBox *editModeBox() const { return m_editMode; }

    // Shows the window where it was last, raised.
    void showPlan();

    // 新建座位图: the dialog, then the plan replaces the one there was.
    void newPlan();
    // 排座 in the chosen order.
    void seatByRank();
    // 缺席 of the selected seats' entries, 取消缺席 of the entries whose kept ID a selected seat
    // carries; 固定座位 or 取消固定 of the selected seats. Each one step.
    void markAbsent(bool absent);
    void fixSeats(bool fixed);

    // A person dragged onto a seat: changes seats with whoever sits there, or takes the empty
    // seat's plate ID. Undoable.
    void placeEntry(int entry, int seat);
    // Shows the window with this seat chosen (and its entry in the name list).
    void showSeat(int seat);

signals:
    // 网络更新 of the selected seats' entries (list positions, ascending) and the plates of the
    // selected empty seats (`blankIds`); all when both are empty.
    void networkUpdateRequested(const QList<int> &entries, const QStringList &blankIds);
    // 发送更改 of the same.
    void sendChangesRequested(const QList<int> &entries, const QStringList &blankIds);
    // 会前检查.
    void meetingCheckRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void build();
    void moveSeat(int seat, QPointF to);
    void fillUnseated();
    void seatsSelected();
    void entriesSelected();
    void showCurrentSeat();
    void applyLabel();
    void applyId();
    void addSeat();
    void removeSeat();
    QList<int> selectedSeats() const;
    // The plate IDs of the selected seats nobody sits on.
    QStringList selectedEmptySeats() const;

    NameList &m_list;
    SeatModel &m_seats;
    SeatView *m_view = nullptr;
    UnseatedList *m_unseated = nullptr;
    QComboBox *m_order = nullptr;
    QPushButton *m_seatByRank = nullptr;
    QCheckBox *m_editMode = nullptr;
    QLineEdit *m_label = nullptr;
    QLineEdit *m_id = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QLabel *m_unseatedTitle = nullptr;
    bool m_syncing = false;
    bool m_unseatedStale = false; // the list changed while the window was hidden
    QTimer m_fillTimer;
};

} // namespace delvora
