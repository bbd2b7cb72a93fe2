/*
 * Shows the result of checkMeeting over the name list, the seat plan and the plate states as a
 * separate window: bold group headings with counts, check lines under them, and a label coloured
 * by whether everything is ready. Changes to the list model, the seats and the plate states call
 * schedule, which restarts a 50 ms single-shot timer only while the window is visible, so a burst
 * of changes leads to one refresh. showCheck refreshes before showing. Activating a line emits
 * seatChosen or entryChosen with the seat or entry stored on it.
 */
#include "gui/meetingcheckwindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "namelist/namelist.h"
#include "roomplan/seatmodel.h"

namespace delvora {

namespace {

// What an item is about, kept on it for the double-click.
constexpr int kEntryRole = Qt::UserRole + 1;
// Both roles lie above Qt::UserRole and differ from each other, so the entry and seat values on
// one item do not overwrite each other.
constexpr int kSeatRole = Qt::UserRole + 2;

} // namespace

// Qt::Window makes this a top-level window even with a parent. The list, seats and board are held
// by reference and must outlive the window.
MeetingCheckWindow::MeetingCheckWindow(NameList &list, SeatModel &seats, const PlateStates &board,
                                       QWidget *parent)
    : QWidget(parent, Qt::Window), m_list(list), m_seats(seats), m_board(board) {
    setObjectName(QStringLiteral("meetingCheckWindow"));
    setWindowTitle(tr("会前检查"));
    setAccessibleName(tr("会前检查"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_ready = new QLabel(this);
    m_ready->setObjectName(QStringLiteral("checkReady"));
    m_ready->setStyleSheet(QStringLiteral("color: #1a8f2e; font-weight: bold;"));
    top->addWidget(m_ready, 1);
    m_refresh = new QPushButton(tr("刷新"), this);
    m_refresh->setObjectName(QStringLiteral("checkRefresh"));
    m_refresh->setAccessibleName(tr("刷新"));
    top->addWidget(m_refresh);
    layout->addLayout(top);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("checkItems"));
    m_tree->setAccessibleName(tr("检查结果"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setUniformRowHeights(true);
    layout->addWidget(m_tree, 1);
    resize(520, 420);

    connect(m_refresh, &QPushButton::clicked, this, &MeetingCheckWindow::refresh);
    // itemActivated fires on double-click or Enter, depending on the platform.
    connect(m_tree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { choose(item); });

    // Changes come in bursts (an import, a sweep): one check after them.
    m_timer.setSingleShot(true);
    // start() restarts a running timer, so each change within 50 ms postpones the check; it runs
    // once the changes have been quiet for 50 ms.
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &MeetingCheckWindow::refresh);
    connect(&list, &QAbstractItemModel::dataChanged, this, &MeetingCheckWindow::schedule);
    connect(&list, &QAbstractItemModel::rowsInserted, this, &MeetingCheckWindow::schedule);
    connect(&list, &QAbstractItemModel::rowsRemoved, this, &MeetingCheckWindow::schedule);
    connect(&list, &QAbstractItemModel::rowsMoved, this, &MeetingCheckWindow::schedule);
    connect(&list, &QAbstractItemModel::modelReset, this, &MeetingCheckWindow::schedule);
    connect(&seats, &SeatModel::planChanged, this, &MeetingCheckWindow::schedule);
    connect(&seats, &SeatModel::seatingChanged, this, &MeetingCheckWindow::schedule);
    board.watchStates(this, [this] { schedule(); });
    refresh();
}

// schedule ignores changes while the window is hidden, so the results are brought up to date
// before it is shown.
void MeetingCheckWindow::showCheck() {
    refresh();
    show();
    raise();
    activateWindow();
}

void MeetingCheckWindow::schedule() {
    // A hidden window checks when it is shown again.
    if (isVisible())
        m_timer.start();
}

void MeetingCheckWindow::refresh() {
    // Stops a pending timer so a change that already scheduled a check does not run it a second
    // time.
    m_timer.stop();
    m_check = checkMeeting(m_list, m_seats.plan(), &m_board);
    m_tree->clear();
    for (int g = 0; g < kCheckGroupCount; ++g) {
        const auto group = CheckGroup(g);
        const QList<CheckItem> items = m_check.group(group);
        // Groups without items get no heading.
        if (items.isEmpty())
            continue;
        auto *heading = new QTreeWidgetItem(m_tree, {checkGroupHeading(group, int(items.size()))});
        // Headings are enabled but not selectable; choose ignores them because they have no
        // parent.
        heading->setFlags(Qt::ItemIsEnabled);
        QFont bold = heading->font(0);
        bold.setBold(true);
        heading->setFont(0, bold);
        for (const CheckItem &item : items) {
            auto *line = new QTreeWidgetItem(heading, {item.text()});
            line->setData(0, kEntryRole, item.entry);
            line->setData(0, kSeatRole, item.seat);
            line->setToolTip(0, tr("双击转到"));
        }
    }
    m_tree->expandAll();
    // When everything is ready the tree is hidden and only the ready label shows.
    m_tree->setVisible(!m_check.allReady());
    m_ready->setText(m_check.allReady() ? allReadyText() : notReadyText(int(m_check.items.size())));
    m_ready->setStyleSheet(m_check.allReady()
                               ? QStringLiteral("color: #1a8f2e; font-weight: bold;")
                               : QStringLiteral("color: #b00020; font-weight: bold;"));
    m_ready->setAccessibleName(m_ready->text());
}

void MeetingCheckWindow::choose(QTreeWidgetItem *item) {
    if (!item || !item->parent())
        return;
    // The seat takes precedence and a negative value means none: seat 3 with entry 7 emits only
    // seatChosen(3), while seat -1 with entry 7 emits entryChosen(7).
    const int seat = item->data(0, kSeatRole).toInt();
    const int entry = item->data(0, kEntryRole).toInt();
    if (seat >= 0)
        emit seatChosen(seat);
    else if (entry >= 0)
        emit entryChosen(entry);
}

} // namespace delvora
