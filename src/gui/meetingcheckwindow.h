#pragma once

#include <QTimer>
#include <QWidget>

#include "roomplan/meetingcheck.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace delvora {

class NameList;
class PlateStates;
class SeatModel;

// 会前检查: a window of its own listing what is not ready, in groups whose headings count their
// items, following every change of the list, the plan and the board. A double-click on an item
// asks to go to its entry or its seat. With nothing listed it says "✔ 一切就绪" in green.
class MeetingCheckWindow : public QWidget {
    Q_OBJECT
public:
    MeetingCheckWindow(NameList &list, SeatModel &seats, const PlateStates &board,
                       QWidget *parent = nullptr);

    QTreeWidget *tree() const { return m_tree; }
    QLabel *readyLabel() const { return m_ready; }
    const MeetingCheck &check() const { return m_check; }

    // Shows the window, raised, with the check as things stand now.
    void showCheck();
    // Checks again now.
    void refresh();

signals:
    void entryChosen(int position);
    void seatChosen(int seat);

private:
    void schedule();
    void choose(QTreeWidgetItem *item);

    NameList &m_list;
    SeatModel &m_seats;
    const PlateStates &m_board;
    QTreeWidget *m_tree = nullptr;
    QLabel *m_ready = nullptr;
    QPushButton *m_refresh = nullptr;
    MeetingCheck m_check;
    QTimer m_timer;
};

} // namespace delvora
