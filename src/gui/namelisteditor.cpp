/*
 * Wires the name list's view to its editing commands. The constructor makes each action with its
 * key and adds it to the view, where it also becomes a context-menu item, and updateActions keeps
 * their enabled state in step with the selection. openTable, importFile and mergeTable share
 * readOffThread, which reads a workbook on a worker thread while a nested event loop keeps the
 * window responsive; m_reading keeps a second read from starting meanwhile. Commands that may open
 * a box hold a FocusReturn for their whole run. showCurrent sends the current entry to the preview
 * whenever the current row changes or its data from OrganisationColumn on is edited.
 */
#include "gui/namelisteditor.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include "gui/mergedialog.h"
#include "gui/prompt.h"
#include "namelist/namelist.h"
#include "namelist/namelistimport.h"
#include "namelist/namelisttexts.h"
#include "namelist/workbookreader.h"

namespace delvora {

namespace {

// A box or dialog that a command opens may leave the window without a focus widget when it
// closes, and the list's keys (撤销 among them) would do nothing until the operator clicks: the
// focus goes back to where it was when the command began, or to the list.
class FocusReturn {
public:
    // Only a focus widget inside this window is remembered; focus elsewhere leaves m_focus null,
    // so the list takes the focus afterwards.
    FocusReturn(QWidget *window, QWidget *list) : m_window(window), m_list(list) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() == window)
            m_focus = focus;
    }
    ~FocusReturn() {
        // The remembered widget is used only if it still exists, is visible and is enabled;
        // otherwise the list gets the focus.
        QWidget *target = m_focus && m_focus->isVisible() && m_focus->isEnabled() ? m_focus.data()
                                                                                  : m_list.data();
        // Nothing is focused when the window has been hidden or both widgets are gone.
        if (target && m_window->isVisible())
            target->setFocus(Qt::OtherFocusReason);
    }
    // Not copyable: a copy would restore the focus a second time when it is destroyed.
    FocusReturn(const FocusReturn &) = delete;
    FocusReturn &operator=(const FocusReturn &) = delete;

private:
    QWidget *m_window;
    // QPointer turns null if the widget is deleted while a command runs.
    QPointer<QWidget> m_list;
    QPointer<QWidget> m_focus;
};

} // namespace

NameListEditor::NameListEditor(QTreeView *view, NameList &list, QWidget *window)
    : QObject(window), m_view(view), m_list(list), m_window(window), m_file(list, window) {
    // Editing starts on a double-click, on the platform's edit key, or as soon as a key is typed
    // on a cell.
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    // Every action added to the view becomes an item of its context menu, in the order added.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Keys that act on the list work while it has the focus; undo, redo and save anywhere in
    // the window, except where an edit field keeps them for itself.
    constexpr auto inList = Qt::WidgetWithChildrenShortcut;
    connect(addAction("actionAddEntry", texts::addEntry(), Qt::Key_Insert, inList),
            &QAction::triggered, this, &NameListEditor::addEntry);
    m_remove = addAction("actionRemoveEntries", texts::removeEntries(), Qt::Key_Delete, inList);
    connect(m_remove, &QAction::triggered, this, &NameListEditor::removeEntries);
    m_swap = addAction("actionSwapSeats", texts::swapSeats(), Qt::CTRL | Qt::Key_W, inList);
    connect(m_swap, &QAction::triggered, this, &NameListEditor::swapSeats);
    m_absent = addAction("actionMarkAbsent", texts::markAbsentStep(), Qt::CTRL | Qt::Key_D, inList);
    // Both act on all selected rows at once: true marks them 缺席, false clears it.
    connect(m_absent, &QAction::triggered, this,
            [this] { m_list.setAbsent(m_list.selectedRows(), true); });
    m_present = addAction("actionClearAbsent", texts::clearAbsentStep(),
                          Qt::CTRL | Qt::SHIFT | Qt::Key_D, inList);
    connect(m_present, &QAction::triggered, this,
            [this] { m_list.setAbsent(m_list.selectedRows(), false); });
    m_up = addAction("actionMoveUp", texts::moveUp(), Qt::CTRL | Qt::Key_Up, inList);
    // A delta of -1 moves the selected rows up one place, 1 moves them down.
    connect(m_up, &QAction::triggered, this, [this] { moveEntries(-1); });
    m_down = addAction("actionMoveDown", texts::moveDown(), Qt::CTRL | Qt::Key_Down, inList);
    connect(m_down, &QAction::triggered, this, [this] { moveEntries(1); });

    auto *separator = new QAction(this);
    separator->setSeparator(true);
    view->addAction(separator);
    // Made from the list's own stack, so their enabled state and text follow its history.
    QAction *undo = list.undoStack()->createUndoAction(this, texts::undo());
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction *redo = list.undoStack()->createRedoAction(this, texts::redo());
    redo->setObjectName(QStringLiteral("actionRedo"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // These work anywhere in the window, unlike the list's keys above.
    for (QAction *action : {undo, redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        view->addAction(action);
    }

    auto *separator2 = new QAction(this);
    separator2->setSeparator(true);
    view->addAction(separator2);
    // Ctrl+S starts here; MeetingFile moves it to 保存会议 once a meeting is open.
    m_saveList =
        addAction("actionSaveList", texts::saveList(), Qt::CTRL | Qt::Key_S, Qt::WindowShortcut);
    connect(m_saveList, &QAction::triggered, this, [this] {
        const FocusReturn focus(m_window, m_view);
        m_file.save();
    });
    connect(addAction("actionSaveListAs", texts::saveListAs(), Qt::CTRL | Qt::SHIFT | Qt::Key_S,
                      Qt::WindowShortcut),
            &QAction::triggered, this, [this] {
                const FocusReturn focus(m_window, m_view);
                m_file.saveAs();
            });

    QItemSelectionModel *selection = list.selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            &NameListEditor::updateActions);
    // A reset or a move can shift the selected rows without changing the selection, so up and down
    // are checked again.
    connect(&list, &QAbstractItemModel::modelReset, this, &NameListEditor::updateActions);
    connect(&list, &QAbstractItemModel::rowsMoved, this, &NameListEditor::updateActions);
    connect(selection, &QItemSelectionModel::currentRowChanged, this, &NameListEditor::showCurrent);
    // Only changes that cover the current row and reach OrganisationColumn or beyond resend the
    // entry: with current row 4, an edit of rows 3 to 5 ending in OrganisationColumn resends it,
    // an edit of row 6 does not.
    connect(&list, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                const int row = m_list.selectionModel()->currentIndex().row();
                if (row >= topLeft.row() && row <= bottomRight.row() &&
                    bottomRight.column() >= NameList::OrganisationColumn)
                    showCurrent();
            });
    // Sets the starting enabled states before anything is selected.
    updateActions();
}

QAction *NameListEditor::addAction(const char *name, const QString &text, const QKeySequence &key,
                                   Qt::ShortcutContext context) {
    auto *action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(context);
    m_view->addAction(action);
    return action;
}

void NameListEditor::updateActions() {
    // The first and last selected rows decide whether a move stays in range: a selection starting
    // at row 0 disables 上移, one ending at the last row disables 下移.
    const QList<int> rows = m_list.selectedRows();
    m_remove->setEnabled(!rows.isEmpty());
    // 交换座位 needs exactly two rows.
    m_swap->setEnabled(rows.size() == 2);
    m_absent->setEnabled(!rows.isEmpty());
    m_present->setEnabled(!rows.isEmpty());
    m_up->setEnabled(!rows.isEmpty() && rows.first() > 0);
    m_down->setEnabled(!rows.isEmpty() && rows.last() < m_list.count() - 1);
}

void NameListEditor::openTable() {
    const FocusReturn focus(m_window, m_view);
    // Returns quietly while a read is under way or when the question about unsaved changes is
    // refused.
    if (m_reading || !m_file.maybeSave())
        return;
    const QString path = Prompt::instance().openFileName(m_window, texts::workbookFilter());
    if (!path.isEmpty())
        import(path);
}

void NameListEditor::importFile(const QString &path) {
    const FocusReturn focus(m_window, m_view);
    // Unlike openTable, a drop during a read is answered with a beep.
    if (m_reading)
        QApplication::beep();
    else if (m_file.maybeSave())
        import(path);
}

ListFileRows NameListEditor::readOffThread(const QString &path) {
    // Written on the worker thread and returned only after wait().
    ListFileRows rows;
    // A reader of its own: the window's reader serves other commands meanwhile.
    std::unique_ptr<QThread> worker(QThread::create([&rows, path] {
        WorkbookReader reader;
        rows = readListFile(reader, path);
    }));
    // The nested loop keeps the window painting and handling input until the worker finishes.
    QEventLoop loop;
    // finished is emitted on the worker thread, so quit reaches the loop through the event queue.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // Quick reads show nothing; a longer one names its file in a busy indication.
    std::unique_ptr<QProgressDialog> busy;
    // The timer lives only as long as this call: a read done within kBusyAfterMs never shows the
    // dialog.
    QTimer showBusy;
    showBusy.setSingleShot(true);
    connect(&showBusy, &QTimer::timeout, this, [&] {
        // A range of 0 to 0 makes a busy indicator rather than a percentage; the cancel button is
        // removed.
        busy = std::make_unique<QProgressDialog>(texts::readingList(QFileInfo(path).fileName()),
                                                 QString(), 0, 0, m_window);
        busy->setObjectName(QStringLiteral("readingListProgress"));
        busy->setWindowTitle(m_window->windowTitle());
        busy->setCancelButton(nullptr);
        // Non-modal, so the window stays usable during the read.
        busy->setWindowModality(Qt::NonModal);
        busy->setMinimumDuration(0);
        busy->show();
    });
    showBusy.start(kBusyAfterMs);

    // The flag and the signal are set before the thread starts and cleared only after it has been
    // joined.
    m_reading = true;
    emit readingChanged(true);
    worker->start();
    // A read that is already over skips the nested loop.
    if (!worker->isFinished())
        loop.exec();
    // The loop also ends when the program quits: the read is finished all the same.
    worker->wait();
    m_reading = false;
    emit readingChanged(false);
    return rows;
}

void NameListEditor::import(const QString &path) {
    // The outcome is copied before rows is moved into applyListFile, which gets the rows whatever
    // the status.
    ListFileRows rows = readOffThread(path);
    const ImportOutcome outcome = rows.outcome;
    applyListFile(m_list, path, std::move(rows));
    switch (outcome.status) {
    case ImportOutcome::Complete:
        // An empty list sends a default-constructed NameRecord.
        emit showEntry(m_list.count() > 0 ? m_list.at(0) : NameRecord());
        break;
    case ImportOutcome::NotOpened:
        Prompt::plain(m_window, outcome.reason);
        break;
    case ImportOutcome::Broken:
        // A read error is not the command's to handle: its own text is shown with a stop icon.
        Prompt::stop(m_window, outcome.reason);
        break;
    }
}

void NameListEditor::mergeTable() {
    const FocusReturn focus(m_window, m_view);
    if (m_reading)
        return;
    const QString path = Prompt::instance().openFileName(m_window, texts::workbookFilter());
    if (path.isEmpty())
        return;
    const ListFileRows rows = readOffThread(path);
    switch (rows.outcome.status) {
    case ImportOutcome::Complete:
        // Only a merge that changed the list moves the preview to the first entry.
        if (mergeRevision(m_window, m_list, rows.records))
            emit showEntry(m_list.count() > 0 ? m_list.at(0) : NameRecord());
        break;
    case ImportOutcome::NotOpened:
        Prompt::plain(m_window, rows.outcome.reason);
        break;
    case ImportOutcome::Broken:
        Prompt::stop(m_window, rows.outcome.reason);
        break;
    }
}

void NameListEditor::addEntry() {
    const QModelIndex current = m_list.selectionModel()->currentIndex();
    // addEntry gets the current row, or the last row (-1 in an empty list) when none is current,
    // and returns where the new entry went.
    const int position = m_list.addEntry(current.isValid() ? current.row() : m_list.count() - 1);
    const QModelIndex id = m_list.index(position, NameList::IdColumn);
    m_view->setCurrentIndex(id);
    m_view->setFocus();
    // Editing starts in the new row's ID column, with the view focused so the editor keeps the
    // focus.
    m_view->edit(id);
}

void NameListEditor::removeEntries() {
    const QList<int> rows = m_list.selectedRows();
    const FocusReturn focus(m_window, m_view);
    // The confirmation names the count: three selected rows ask about 3 entries.
    if (rows.isEmpty() || !Prompt::ask(m_window, texts::confirmRemove(int(rows.size()))))
        return;
    m_list.removeEntries(rows);
}

void NameListEditor::swapSeats() {
    const QList<int> rows = m_list.selectedRows();
    // Checked again here as well, since the method is public and can run while the action is
    // disabled.
    if (rows.size() == 2)
        m_list.swapSeats(rows[0], rows[1]);
}

void NameListEditor::moveEntries(int delta) {
    m_list.moveEntries(m_list.selectedRows(), delta);
}

void NameListEditor::showCurrent() {
    const QModelIndex current = m_list.selectionModel()->currentIndex();
    // Without a current row nothing is sent and the preview stays as it was.
    if (current.isValid())
        emit showEntry(m_list.at(current.row()));
}

} // namespace delvora
