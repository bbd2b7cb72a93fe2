/*
 * Shows and edits the room plan: a SeatView over the SeatModel, a list of unseated entries that
 * can be dragged onto seats, a legend of seat states, and tools for new plans, seating by rank,
 * network updates and seat editing. Placing someone edits the name list (a seat ID or a swap), and
 * the model's signals refresh the view. seatsSelected and entriesSelected mirror each selection
 * into the other, and m_syncing keeps them from echoing. The unseated list refills through a
 * zero-interval single-shot timer, and only while the window is visible. Geometry is saved on
 * hide.
 */
#include "gui/roomplanwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/entrydrag.h"
#include "gui/newplandialog.h"
#include "gui/prompt.h"
#include "gui/seatview.h"
#include "layout/layoutfiles.h"
#include "layout/profile.h"
#include "namelist/namelist.h"
#include "net/platestate.h"
#include "roomplan/roomplantexts.h"
#include "roomplan/seatbyrank.h"
#include "roomplan/seatmodel.h"

namespace delvora {

namespace {

QString iniPath() {
    return QString::fromUtf16(kSettingsIni);
}

// One line of the legend: the frame as a seat draws it, the symbol and the state.
QWidget *legendLine(QWidget *parent, int state, const QString &text) {
    // The swatch repeats a seat's frame, using the colour and line style from seatStateLook at pen
    // width 3, with the state's symbol centred. The symbol also names the icon for screen readers.
    const SeatStateLook look = seatStateLook(state);
    QPixmap swatch(28, 18);
    swatch.fill(Qt::white);
    QPainter p(&swatch);
    p.setPen(QPen(look.colour, 3, look.line));
    p.drawRect(1, 1, 25, 15);
    p.drawText(swatch.rect(), Qt::AlignCenter, look.symbol);
    p.end();
    auto *line = new QWidget(parent);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(line);
    icon->setPixmap(swatch);
    icon->setAccessibleName(look.symbol);
    auto *label = new QLabel(look.symbol + QLatin1Char(' ') + text, line);
    layout->addWidget(icon);
    layout->addWidget(label, 1);
    return line;
}

} // namespace

// Drags from this list carry only SeatView's entry MIME type.
QStringList UnseatedList::mimeTypes() const {
    return {QString::fromLatin1(SeatView::kEntryMime)};
}

// Only the first dragged item counts. A row that maps to no entry (entryAt below 0) gives no drag
// data, so nothing is dragged.
QMimeData *UnseatedList::mimeData(const QList<QListWidgetItem *> &items) const {
    if (items.isEmpty())
        return nullptr;
    const int entry = entryAt(row(items.first()));
    return entry >= 0 ? entryMimeData(entry) : nullptr;
}

// `positions` must match `labels` row for row; fillUnseated passes the same positions it built the
// labels from.
void UnseatedList::setEntries(const QStringList &labels, QList<int> positions) {
    clear();
    m_positions = std::move(positions);
    addItems(labels);
}

RoomPlanWindow::RoomPlanWindow(NameList &list, SeatModel &seats, QWidget *parent)
    : QWidget(parent, Qt::Window), m_list(list), m_seats(seats) {
    setObjectName(QStringLiteral("roomPlanWindow"));
    setWindowTitle(tr("座位图"));
    setAccessibleName(tr("座位图"));
    build();

    // Dropping one seat on another moves whoever sits on the source seat; dragging an empty seat
    // does nothing.
    connect(m_view, &SeatView::seatDropped, this, [this](int from, int to) {
        const int entry = m_seats.entryOfSeat(from);
        if (entry >= 0)
            placeEntry(entry, to);
    });
    connect(m_view, &SeatView::entryDropped, this, &RoomPlanWindow::placeEntry);
    connect(m_view, &SeatView::seatMoved, this, &RoomPlanWindow::moveSeat);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RoomPlanWindow::seatsSelected);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &RoomPlanWindow::showCurrentSeat);
    // List selection drives seat selection here, and the reverse direction runs through
    // seatsSelected.
    connect(m_list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RoomPlanWindow::entriesSelected);
    // Once per burst of changes.
    m_fillTimer.setSingleShot(true);
    // A zero interval fires once pending events are handled. Each seatingChanged restarts the
    // timer, so several changes in one go refill the list only once.
    m_fillTimer.setInterval(0);
    connect(&m_fillTimer, &QTimer::timeout, this, [this] {
        fillUnseated();
        // The chosen entries may sit elsewhere now; while seats are edited, the seat chosen
        // for editing stays.
        if (!m_editMode->isChecked())
            entriesSelected();
    });
    // qOverload<> picks the argument-free QTimer::start().
    connect(&m_seats, &SeatModel::seatingChanged, &m_fillTimer, qOverload<>(&QTimer::start));
    // A model reset clears the view's selection, so it is rebuilt from the name list's selection.
    connect(&m_seats, &SeatModel::modelReset, this, &RoomPlanWindow::entriesSelected);
    fillUnseated();

    // Geometry is stored base64-encoded in the RoomPlan section. Missing or unrestorable data
    // falls back to 900 by 600.
    const QByteArray geometry = QByteArray::fromBase64(
        Profile::readString(iniPath(), QStringLiteral("RoomPlan"), QStringLiteral("geometry"))
            .toLatin1());
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        resize(900, 600);
}

// Lays out a tool row above the seat view and a side column holding the legend and the unseated
// list, then wires every control to its slot.
void RoomPlanWindow::build() {
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    outer->addLayout(tools);
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(text);
        tools->addWidget(b);
        return b;
    };
    connect(button("newPlan", tr("新建座位图…")), &QPushButton::clicked, this,
            &RoomPlanWindow::newPlan);
    m_order = new QComboBox(this);
    m_order->setObjectName(QStringLiteral("seatOrder"));
    m_order->setAccessibleName(tr("排座顺序"));
    // In the order of SeatOrder.
    m_order->addItems({tr("居中·先左后右"), tr("居中·先右后左"), tr("从左到右"), tr("蛇形")});
    tools->addWidget(m_order);
    m_seatByRank = button("seatByRank", tr("排座"));
    connect(m_seatByRank, &QPushButton::clicked, this, &RoomPlanWindow::seatByRank);
    // Both network buttons pass the selected name-list rows plus the IDs of the selected seats
    // that nobody sits in, since no row stands for those seats.
    QPushButton *update = button("planNetworkUpdate", tr("网络更新"));
    update->setToolTip(tr("所选座位的桌牌；未选座位时全部桌牌"));
    connect(update, &QPushButton::clicked, this,
            [this] { emit networkUpdateRequested(m_list.selectedRows(), selectedEmptySeats()); });
    QPushButton *changes = button("planSendChanges", tr("发送更改"));
    changes->setToolTip(tr("所选座位中待更新的桌牌；未选座位时全部待更新的桌牌"));
    connect(changes, &QPushButton::clicked, this,
            [this] { emit sendChangesRequested(m_list.selectedRows(), selectedEmptySeats()); });
    connect(button("planMeetingCheck", tr("会前检查")), &QPushButton::clicked, this,
            &RoomPlanWindow::meetingCheckRequested);
    tools->addSpacing(16);
    m_editMode = new QCheckBox(tr("编辑座位"), this);
    m_editMode->setObjectName(QStringLiteral("editSeats"));
    m_editMode->setAccessibleName(tr("编辑座位"));
    m_editMode->setAccessibleDescription(tr("拖动或按Ctrl+方向键移动座位"));
    tools->addWidget(m_editMode);
    m_add = button("addSeat", tr("添加座位"));
    m_remove = button("removeSeat", tr("删除座位"));
    connect(m_add, &QPushButton::clicked, this, &RoomPlanWindow::addSeat);
    connect(m_remove, &QPushButton::clicked, this, &RoomPlanWindow::removeSeat);
    // Each field gets a caption whose buddy is that field, so the caption's mnemonic moves focus
    // to it.
    auto edit = [&](const char *name, const QString &label, int width) {
        auto *caption = new QLabel(label, this);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAccessibleName(label);
        e->setMaximumWidth(width);
        caption->setBuddy(e);
        tools->addWidget(caption);
        tools->addWidget(e);
        return e;
    };
    m_label = edit("seatLabel", tr("座位名称"), 110);
    m_id = edit("seatId", tr("座位ID"), 60);
    // Changes apply on editingFinished (Return or focus loss), not on every keystroke.
    connect(m_label, &QLineEdit::editingFinished, this, &RoomPlanWindow::applyLabel);
    connect(m_id, &QLineEdit::editingFinished, this, &RoomPlanWindow::applyId);
    tools->addStretch();
    // The seat tools are enabled only in edit mode. The view is switched too, and moveSeat checks
    // its edit mode before moving anything.
    auto setEditing = [this](bool on) {
        m_view->setEditMode(on);
        for (QWidget *w : {static_cast<QWidget *>(m_add), static_cast<QWidget *>(m_remove),
                           static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_id)})
            w->setEnabled(on);
    };
    connect(m_editMode, &QCheckBox::toggled, this, setEditing);

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    m_view = new SeatView(this);
    m_view->setObjectName(QStringLiteral("seatView"));
    m_view->setAccessibleName(tr("座位"));
    m_view->setModel(&m_seats);
    body->addWidget(m_view, 1);
    // setEditing reads m_view, so it is first called here, after the view exists; the toggled
    // connection above cannot fire before this point.
    setEditing(false);

    auto *side = new QVBoxLayout;
    body->addLayout(side);
    auto *legendTitle = new QLabel(tr("图例"), this);
    legendTitle->setObjectName(QStringLiteral("legendTitle"));
    side->addWidget(legendTitle);
    // -1 is not a PlateState; seatStateLook is asked for its look for the 未找到 line.
    const std::pair<int, QString> states[] = {
        {int(PlateState::Online), tr("在线")},
        {int(PlateState::Updated), tr("已更新")},
        {int(PlateState::OutOfDate), tr("待更新")},
        {int(PlateState::Updating), tr("更新中")},
        {int(PlateState::TransferFailed), tr("传输失败/未连接")},
        {int(PlateState::Offline), tr("离线")},
        {int(PlateState::NotListed), tr("不在名单中")},
        {-1, tr("未找到")},
    };
    for (const auto &[state, text] : states)
        side->addWidget(legendLine(this, state, text));
    m_unseatedTitle = new QLabel(this);
    m_unseatedTitle->setObjectName(QStringLiteral("unseatedTitle"));
    side->addSpacing(8);
    side->addWidget(m_unseatedTitle);
    m_unseated = new UnseatedList(this);
    m_unseated->setObjectName(QStringLiteral("unseated"));
    m_unseated->setAccessibleName(tr("未安排座位"));
    // Drag only: entries leave this list for seats and are never dropped onto it.
    m_unseated->setDragEnabled(true);
    m_unseated->setDragDropMode(QAbstractItemView::DragOnly);
    m_unseated->setMaximumWidth(220);
    m_unseatedTitle->setBuddy(m_unseated);
    side->addWidget(m_unseated, 1);

    // The selected seats' context menu: 缺席 of whoever sits there, and 固定座位.
    auto seatAction = [&](const char *name, const QString &text, auto slot) {
        auto *a = new QAction(text, m_view);
        a->setObjectName(QString::fromLatin1(name));
        // Ctrl+D and the other actions fire only while focus is inside the seat view.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, slot);
        m_view->addAction(a);
        return a;
    };
    seatAction("planAbsent", tr("缺席"), [this] {
        markAbsent(true);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    seatAction("planPresent", tr("取消缺席"), [this] { markAbsent(false); });
    seatAction("fixSeats", tr("固定座位"), [this] { fixSeats(true); });
    seatAction("unfixSeats", tr("取消固定"), [this] { fixSeats(false); });
    // ActionsContextMenu turns the actions added to the view into its right-click menu.
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The list's undo and redo work here too.
    QAction *undo = m_list.undoStack()->createUndoAction(this, tr("撤销"));
    // These actions follow the name list's undo stack, so seat placements and absences made here,
    // which go through the list, undo alongside other list edits.
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_list.undoStack()->createRedoAction(this, tr("重做"));
    redo->setShortcut(QKeySequence::Redo);
    addAction(undo);
    addAction(redo);
}

void RoomPlanWindow::showPlan() {
    show();
    raise();
    activateWindow();
}

// Geometry is saved on every hide, and closing the window also hides it.
void RoomPlanWindow::hideEvent(QHideEvent *event) {
    Profile::writeStrings(
        iniPath(), QStringLiteral("RoomPlan"),
        {{QStringLiteral("geometry"), QString::fromLatin1(saveGeometry().toBase64())}});
    QWidget::hideEvent(event);
}

// The dialog runs through Prompt, so runs without an operator cancel it instead of blocking. Only
// a fault-free plan replaces the current one; each fault gets its own warning.
void RoomPlanWindow::newPlan() {
    NewPlanDialog dialog(this);
    if (Prompt::instance().runDialog(&dialog) != QDialog::Accepted)
        return;
    const MadePlan made = makePlan(dialog.blocks(), dialog.firstId(), dialog.numbering());
    switch (made.fault) {
    case PlanFault::None:
        m_seats.replacePlan(made.plan);
        return;
    case PlanFault::Empty:
        Prompt::warning(this, texts::noSeats());
        return;
    case PlanFault::TooManySeats:
        Prompt::warning(this, texts::tooManySeats(RoomPlan::kMaxSeats));
        return;
    case PlanFault::IdsBeyondRange:
        Prompt::warning(this, texts::idsBeyondRange());
        return;
    }
}

void RoomPlanWindow::seatByRank() {
    // The combo index is cast straight to SeatOrder, so the combo's items must stay in that enum's
    // order.
    delvora::seatByRank(m_list, m_seats.plan(), SeatOrder(m_order->currentIndex()));
}

// Out-of-range input is ignored, as is dropping an entry on the seat it already holds. If the
// target seat is taken, the two entries swap seats. If it is empty, the entry's ID cell is set to
// the seat's ID. For example, entry 3 dropped on empty seat 7 with ID "12" gets ID "12".
void RoomPlanWindow::placeEntry(int entry, int seat) {
    if (entry < 0 || entry >= m_list.count() || seat < 0 || seat >= m_seats.seatCount())
        return;
    const int sitting = m_seats.entryOfSeat(seat);
    if (sitting == entry)
        return;
    if (sitting >= 0)
        m_list.swapSeats(entry, sitting);
    else
        m_list.editCell(entry, NameList::IdColumn, m_seats.plan().seats[seat].id);
}

QList<int> RoomPlanWindow::selectedSeats() const {
    QList<int> seats;
    for (const QModelIndex &index : m_view->selectionModel()->selectedIndexes())
        seats << index.row();
    // Sorted so callers get seats in plan order, whatever order they were clicked in.
    std::sort(seats.begin(), seats.end());
    return seats;
}

QStringList RoomPlanWindow::selectedEmptySeats() const {
    const QList<int> seats = selectedSeats();
    return m_seats.emptySeatIds(&seats);
}

// Marking absent takes whoever sits on each selected seat. Clearing absence matches the seat IDs
// against keptId of the entries marked absent, because entryOfSeat is not used to find them. A
// beep follows when setAbsent returns false.
void RoomPlanWindow::markAbsent(bool absent) {
    QList<int> entries;
    const QList<int> seats = selectedSeats();
    if (absent) {
        for (int seat : seats)
            if (const int entry = m_seats.entryOfSeat(seat); entry >= 0)
                entries << entry;
    } else {
        // The absent people whose seat this was.
        QSet<QString> ids;
        for (int seat : seats)
            ids.insert(m_seats.plan().seats[seat].id);
        for (int i = 0; i < m_list.count(); ++i)
            if (m_list.at(i).absent && ids.contains(m_list.at(i).keptId))
                entries << i;
    }
    if (!m_list.setAbsent(entries, absent))
        QApplication::beep();
}

void RoomPlanWindow::fixSeats(bool fixed) {
    if (!m_seats.setFixed(selectedSeats(), fixed))
        QApplication::beep();
}

// A move outside edit mode, or one the model refuses, only beeps.
void RoomPlanWindow::moveSeat(int seat, QPointF to) {
    if (!m_view->editMode() || !m_seats.moveSeat(seat, to))
        QApplication::beep();
}

void RoomPlanWindow::fillUnseated() {
    // While the window is hidden (as it is from the start, with no plan every entry is
    // unseated) the list is filled when it shows, not on every edit of a long name list.
    m_unseatedStale = !isVisible();
    if (m_unseatedStale)
        return;
    const QList<int> entries = m_seats.unseatedEntries();
    QStringList labels;
    labels.reserve(entries.size());
    for (int position : entries) {
        const NameRecord &e = m_list.at(position);
        // Produces labels such as "5  Name  (ID 12)". Passing name and ID to one arg() call fills
        // %2 and %3 in a single pass, so a '%' inside a name is not substituted again.
        labels << QStringLiteral("%1  %2  (ID %3)").arg(e.seq).arg(e.name, e.id);
    }
    m_unseated->setEntries(labels, entries);
    m_unseatedTitle->setText(tr("未安排座位（%1）").arg(entries.size()));
}

// Catches up when edits came while the window was hidden. isVisible() is already true during
// showEvent, so fillUnseated does not mark the list stale again.
void RoomPlanWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_unseatedStale)
        fillUnseated();
}

// Copies the seat selection to the name list: each selected seat with an entry selects that
// entry's whole row, and empty seats add nothing. m_syncing stops the list's selectionChanged from
// running entriesSelected straight back.
void RoomPlanWindow::seatsSelected() {
    if (m_syncing)
        return;
    m_syncing = true;
    QItemSelection entries;
    for (const QModelIndex &index : m_view->selectionModel()->selectedIndexes()) {
        const int entry = m_seats.entryOfSeat(index.row());
        if (entry >= 0)
            entries.select(m_list.index(entry, 0), m_list.index(entry, m_list.columnCount() - 1));
    }
    m_list.selectionModel()->select(entries, QItemSelectionModel::ClearAndSelect);
    // The preview follows the entry of the seat clicked last.
    const int current = m_seats.entryOfSeat(m_view->currentIndex().row());
    // Only when the current seat is also selected, so a Ctrl-click that deselects it leaves the
    // list's current row alone.
    if (current >= 0 && m_view->selectionModel()->isSelected(m_view->currentIndex()))
        m_list.selectionModel()->setCurrentIndex(m_list.index(current, 0),
                                                 QItemSelectionModel::NoUpdate);
    m_syncing = false;
}

// Selects every seat whose entry is a selected list row. An empty seat's -1 from entryOfSeat never
// matches a row.
void RoomPlanWindow::entriesSelected() {
    if (m_syncing)
        return;
    m_syncing = true;
    QItemSelection seats;
    const QList<int> selected = m_list.selectedRows();
    const QSet<int> rows(selected.cbegin(), selected.cend());
    for (int seat = 0; seat < m_seats.seatCount(); ++seat)
        if (rows.contains(m_seats.entryOfSeat(seat)))
            seats.select(m_seats.index(seat), m_seats.index(seat));
    m_view->selectionModel()->select(seats, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

// Brings the window up with that seat current and alone in the selection, scrolled into view.
// Out-of-range seats are ignored.
void RoomPlanWindow::showSeat(int seat) {
    if (seat < 0 || seat >= m_seats.seatCount())
        return;
    showPlan();
    const QModelIndex index = m_seats.index(seat);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(index);
}

// Fills the name and ID fields from the current seat, or clears them when no valid seat is
// current.
void RoomPlanWindow::showCurrentSeat() {
    const int seat = m_view->currentIndex().row();
    const bool valid = seat >= 0 && seat < m_seats.seatCount();
    m_label->setText(valid ? m_seats.plan().seats[seat].label : QString());
    m_id->setText(valid ? m_seats.plan().seats[seat].id : QString());
}

// A blank name is refused. Either way the fields are reloaded from the model, so they show what
// was actually kept.
void RoomPlanWindow::applyLabel() {
    const int seat = m_view->currentIndex().row();
    if (seat >= 0 && !m_label->text().trimmed().isEmpty())
        m_seats.setSeatLabel(seat, m_label->text().trimmed());
    showCurrentSeat();
}

void RoomPlanWindow::applyId() {
    const int seat = m_view->currentIndex().row();
    if (seat < 0)
        return;
    // Only a changed ID is sent; if setSeatId returns false, the out-of-range warning is shown and
    // the field is reset.
    if (m_id->text() != m_seats.plan().seats[seat].id && !m_seats.setSeatId(seat, m_id->text()))
        Prompt::warning(this, texts::idsBeyondRange());
    showCurrentSeat();
}

// For example, seats at x 0, 1.5 and 3 give right = 4, so the new seat goes at (4, 0); with no
// seats it goes at (0, 0). A negative result from addSeat means the plan is full.
void RoomPlanWindow::addSeat() {
    // The first free spot to the right of the plan's top line.
    double right = 0;
    for (const Seat &s : m_seats.plan().seats)
        right = std::max(right, s.x + 1);
    const int seat = m_seats.addSeat(QPointF(right, 0));
    if (seat >= 0)
        m_view->setCurrentIndex(m_seats.index(seat));
    else
        Prompt::warning(this, texts::tooManySeats(RoomPlan::kMaxSeats));
}

// Removes only the current seat, not the whole selection; nothing happens if there is no current
// seat.
void RoomPlanWindow::removeSeat() {
    const int seat = m_view->currentIndex().row();
    if (seat >= 0)
        m_seats.removeSeat(seat);
}

} // namespace delvora
