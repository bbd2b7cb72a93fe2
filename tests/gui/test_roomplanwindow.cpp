// The 座位图 window in the real main window: selection both ways, drags by mouse, 排座, the
// seats read through the accessibility interface, the keyboard, the edit mode and 新建座位图.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTreeView>
#include <QtTest>

#include "gui/entrydrag.h"
#include "gui/mainwindow.h"
#include "gui/newplandialog.h"
#include "gui/onlineplates.h"
#include "gui/platepanel.h"
#include "gui/roomplanwindow.h"
#include "gui/seatview.h"
#include "layout/logfont.h"
#include "layout/picturekey.h"
#include "layout/profile.h"
#include "layout/renderer.h"
#include "net/plateboard.h"
#include "roomplan/roomplantexts.h"
#include "roomplan/seatorder.h"
#include "support/fakeeditor.h"
#include "support/sampleentries.h"
#include "support/sampleplan.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;
using namespace Qt::StringLiterals;

namespace {

QString accessibleName(QAccessibleInterface *iface) {
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

class TestRoomPlanWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutes(); }
    void init();
    void cleanup();

    void selectionBothWaysAndPreview();
    void dragSwapAndDragToEmpty();
    void dropFromUnseated();
    void dragFromNameList();
    void seatByRankInTheWindow();
    void accessibleSeatsAndKeyboard();
    void editModeMovesSeats();
    void newPlanDialog();
    void networkUpdateOfSelectedSeats();
    void absentAndFixedFromThePlan();
    void remembersItsPlace();

private:
    QStringList ids() const;
    void drag(int from, int to);
    void dropOnSeat(const QMimeData *data, int seat);
    void clickSeat(int seat, Qt::KeyboardModifiers modifiers = {});
    bool previewShows(int entry) const;
    PlateBoard &board() { return m_window->plates().online().board(); }

    std::unique_ptr<WindowFixture> m_fixture;
    MainWindow *m_window = nullptr; // the fixture's
    FakeEditor m_editor;
    RoomPlanWindow *m_win = nullptr;
    SeatView *m_view = nullptr;
};

void TestRoomPlanWindow::init() {
    m_fixture = std::make_unique<WindowFixture>();
    m_window = &m_fixture->build();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->names().append(sampleEntries(5)); // IDs 100-104: seat 105 is 空位
    m_window->seats().setPlan(samplePlan());
    m_window->face().roomPlan->click();
    m_win = &m_window->roomPlan();
    QVERIFY(QTest::qWaitForWindowExposed(m_win));
    m_view = m_win->view();
    QCOMPARE(m_view->model()->rowCount(), 6);
}

void TestRoomPlanWindow::cleanup() {
    if (m_fixture)
        m_fixture->destroy();
    m_fixture.reset();
}

QStringList TestRoomPlanWindow::ids() const {
    QStringList out;
    for (int i = 0; i < m_window->names().count(); ++i)
        out << m_window->names().at(i).id;
    return out;
}

void TestRoomPlanWindow::drag(int from, int to) {
    QWidget *viewport = m_view->viewport();
    const QPoint a = m_view->seatRect(from).center();
    const QPoint b = m_view->seatRect(to).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, a);
    QTest::mouseMove(viewport, (a + b) / 2);
    QTest::mouseMove(viewport, b);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, b);
}

void TestRoomPlanWindow::dropOnSeat(const QMimeData *data, int seat) {
    // As a drag arrives: enter, move, drop.
    const QPoint at = m_view->seatRect(seat).center();
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(m_view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(m_view->viewport(), &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(m_view->viewport(), &drop);
    QVERIFY(drop.isAccepted());
}

void TestRoomPlanWindow::clickSeat(int seat, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, modifiers,
                      m_view->seatRect(seat).center());
}

bool TestRoomPlanWindow::previewShows(int entry) const {
    return m_window->preview().picture() == renderPlate(m_window->design().layout(),
                                                        m_window->design().canvas().background(),
                                                        m_window->names().at(entry).texts());
}

void TestRoomPlanWindow::selectionBothWaysAndPreview() {
    NameList &names = m_window->names();
    clickSeat(2);
    QCOMPARE(names.selectedRows(), QList<int>{2});
    QVERIFY(previewShows(2));
    clickSeat(4, Qt::ControlModifier);
    QCOMPARE(names.selectedRows(), (QList<int>{2, 4}));
    QVERIFY(previewShows(4));
    // The empty seat selects no entry.
    clickSeat(5);
    QCOMPARE(names.selectedRows(), QList<int>{});

    // Entries chosen in the list mark their seats.
    QTest::mouseClick(m_window->face().nameList->viewport(), Qt::LeftButton, {},
                      m_window->face().nameList->visualRect(names.index(1, 0)).center());
    QCOMPARE(names.selectedRows(), QList<int>{1});
    const QModelIndexList seats = m_view->selectionModel()->selectedIndexes();
    QCOMPARE(seats.size(), 1);
    QCOMPARE(seats.first().row(), 1);
    QVERIFY(previewShows(1));
}

void TestRoomPlanWindow::dragSwapAndDragToEmpty() {
    NameList &names = m_window->names();
    board().answer(u"127.0.0.10"_s, u"100"_s);
    board().answer(u"127.0.0.11"_s, u"101"_s);
    const QModelIndex boardName = board().index(0, PlateBoard::NameColumn);
    QCOMPARE(boardName.data().toString(), u"名字0"_s);

    // 名字0 onto 名字1's seat: they change plates, one 交换座位 step.
    drag(0, 1);
    QCOMPARE(ids(), (QStringList{u"101"_s, u"100"_s, u"102"_s, u"103"_s, u"104"_s}));
    QCOMPARE(names.undoStack()->count(), 1);
    QCOMPARE(names.undoStack()->undoText(), u"交换座位"_s);
    QCOMPARE(m_view->model()->index(0, 0).data().toString(), u"名字1"_s);
    QCOMPARE(m_view->model()->index(1, 0).data().toString(), u"名字0"_s);
    QCOMPARE(boardName.data().toString(), u"名字1"_s); // plate 100 now shows 名字1
    QVERIFY(previewShows(0));

    // 名字2 onto the empty seat: takes its plate ID.
    drag(2, 5);
    QCOMPARE(ids(), (QStringList{u"101"_s, u"100"_s, u"105"_s, u"103"_s, u"104"_s}));
    QCOMPARE(m_view->model()->index(2, 0).data().toString(), u"空位"_s);
    QCOMPARE(m_view->model()->index(5, 0).data().toString(), u"名字2"_s);

    // An empty seat dragged is nobody moving; a seat onto itself changes nothing.
    drag(2, 3);
    drag(3, 3);
    QCOMPARE(names.undoStack()->count(), 2);

    names.undoStack()->undo();
    names.undoStack()->undo();
    QCOMPARE(ids(), (QStringList{u"100"_s, u"101"_s, u"102"_s, u"103"_s, u"104"_s}));
    QCOMPARE(boardName.data().toString(), u"名字0"_s);
}

void TestRoomPlanWindow::dropFromUnseated() {
    NameList &names = m_window->names();
    names.editCell(4, NameList::IdColumn, u"900"_s);
    QTRY_COMPARE(m_win->unseated()->count(), 1);
    const QMimeData *data =
        m_win->unseated()->model()->mimeData({m_win->unseated()->model()->index(0, 0)});
    QVERIFY(data);
    // Onto an occupied seat: the same swap as in the list.
    dropOnSeat(data, 0);
    QCOMPARE(ids(), (QStringList{u"900"_s, u"101"_s, u"102"_s, u"103"_s, u"100"_s}));
    QTRY_COMPARE(m_win->unseated()->count(), 1);
    QTRY_VERIFY(m_win->unseated()->item(0)->text().contains(u"名字0"_s));
    delete data;

    // Changes while the window is closed show when it opens again, and drag the right entry.
    m_win->close();
    names.editCell(1, NameList::IdColumn, u"901"_s);
    QTest::qWait(20);
    m_window->face().roomPlan->click();
    QVERIFY(QTest::qWaitForWindowExposed(m_win));
    QCOMPARE(m_win->unseated()->count(), 2);
    QVERIFY(m_win->unseated()->item(1)->text().contains(u"名字1"_s));
    data = m_win->unseated()->model()->mimeData({m_win->unseated()->model()->index(1, 0)});
    QVERIFY(data);
    dropOnSeat(data, 5); // the empty seat 105
    QCOMPARE(names.at(1).id, u"105"_s);
    QTRY_COMPARE(m_win->unseated()->count(), 1);
    delete data;
}

void TestRoomPlanWindow::dragFromNameList() {
    NameList &names = m_window->names();
    QTreeView *list = m_window->face().nameList;
    auto *entryDrag = list->viewport()->findChild<EntryDrag *>();
    QVERIFY(entryDrag);
    // The offscreen platform has no drag and drop: keep what the drag would carry.
    std::unique_ptr<QMimeData> carried;
    entryDrag->setStarter([&](QAbstractItemView *, QMimeData *data) { carried.reset(data); });
    const auto rowPoint = [&](int row) { return list->visualRect(names.index(row, 3)).center(); };

    // Pressing on an unselected entry and moving still selects rows.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowPoint(0));
    QTest::mouseMove(list->viewport(), rowPoint(1));
    QTest::mouseMove(list->viewport(), rowPoint(2));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowPoint(2));
    QVERIFY(!carried);
    QCOMPARE(names.selectedRows(), (QList<int>{0, 1, 2}));

    // A selected entry dragged out of the list onto 名字0's seat: they change plates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(3));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowPoint(3));
    QTest::mouseMove(list->viewport(), rowPoint(3) + QPoint(0, 4));
    QTest::mouseMove(list->viewport(), rowPoint(3) + QPoint(40, 40));
    QVERIFY(carried);
    // A real drag takes the release; here it lands where the drag began.
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowPoint(3));
    QCOMPARE(names.selectedRows(), QList<int>{3});
    dropOnSeat(carried.get(), 0);
    QCOMPARE(ids(), (QStringList{u"103"_s, u"101"_s, u"102"_s, u"100"_s, u"104"_s}));
    QCOMPARE(names.undoStack()->undoText(), u"交换座位"_s);
    QCOMPARE(m_view->model()->index(0, 0).data().toString(), u"名字3"_s);
    // The chosen entry's seat is marked where it sits now.
    const auto chosenSeats = [this] {
        QList<int> rows;
        for (const QModelIndex &i : m_view->selectionModel()->selectedIndexes())
            rows << i.row();
        return rows;
    };
    QTRY_COMPARE(chosenSeats(), QList<int>{0});

    // Onto the empty seat: the entry takes its plate ID; undo brings the old one back.
    dropOnSeat(carried.get(), 5);
    QCOMPARE(names.at(3).id, u"105"_s);
    QCOMPARE(m_view->model()->index(5, 0).data().toString(), u"名字3"_s);
    names.undoStack()->undo();
    names.undoStack()->undo();
    QCOMPARE(ids(), (QStringList{u"100"_s, u"101"_s, u"102"_s, u"103"_s, u"104"_s}));
}

void TestRoomPlanWindow::seatByRankInTheWindow() {
    NameList &names = m_window->names();
    m_win->orderCombo()->setCurrentIndex(int(SeatOrder::CentreLeftFirst));
    m_win->seatByRankButton()->click();
    // Ranks 1-3 on the 主席台 (centre, left, right), 4-5 in the row's centre and left.
    QCOMPARE(ids(), (QStringList{u"101"_s, u"100"_s, u"102"_s, u"104"_s, u"103"_s}));
    QCOMPARE(names.undoStack()->undoText(), texts::seatByRank());
    m_win->orderCombo()->setCurrentIndex(int(SeatOrder::CentreRightFirst));
    m_win->seatByRankButton()->click();
    QCOMPARE(ids(), (QStringList{u"101"_s, u"102"_s, u"100"_s, u"104"_s, u"105"_s}));
    // Undo in the plan's window.
    m_win->activateWindow();
    QTest::keyClick(m_view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ids(), (QStringList{u"101"_s, u"100"_s, u"102"_s, u"104"_s, u"103"_s}));
    QTest::keyClick(m_view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ids(), (QStringList{u"100"_s, u"101"_s, u"102"_s, u"103"_s, u"104"_s}));
}

void TestRoomPlanWindow::accessibleSeatsAndKeyboard() {
    NameList &names = m_window->names();
    names.editCell(1, NameList::NameColumn, u"王建国"_s);
    names.editCell(1, NameList::OrganisationColumn, u"市人民政府办公室"_s);
    board().answer(u"127.0.0.11"_s, u"101"_s);
    // The plate took the entry's picture.
    m_window->plateRecord().delivered(u"101"_s, u"127.0.0.11"_s,
                                      pictureKey(m_window->design().look(), names.at(1).texts()));
    board().setState(u"127.0.0.11"_s, PlateState::Updated, 100);

    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(m_view);
    QVERIFY(view);
    QCOMPARE(view->text(QAccessible::Name), u"座位"_s);
    QCOMPARE(view->childCount(), 6);
    QTRY_VERIFY(accessibleName(view->child(1))
                    .startsWith(u"主席台 2，ID 101，王建国，市人民政府办公室，已更新 "_s));
    QCOMPARE(accessibleName(view->child(5)), u"1排3座，ID 105，空位，未找到"_s);
    QCOMPARE(view->child(4)->rect(),
             QRect(m_view->viewport()->mapToGlobal(m_view->seatRect(4).topLeft()),
                   m_view->seatRect(4).size()));

    // The arrows go to the seat beside, above and below.
    m_view->setFocus();
    m_view->setCurrentIndex(m_view->model()->index(0, 0));
    auto current = [&] { return accessibleName(view->focusChild()).section(u'，', 0, 0); };
    QCOMPARE(current(), u"主席台 1"_s);
    QTest::keyClick(m_view, Qt::Key_Right);
    QCOMPARE(current(), u"主席台 2"_s);
    QTest::keyClick(m_view, Qt::Key_Down);
    QCOMPARE(current(), u"1排2座"_s);
    QTest::keyClick(m_view, Qt::Key_Right);
    QCOMPARE(current(), u"1排3座"_s);
    QTest::keyClick(m_view, Qt::Key_Right); // nothing further right
    QCOMPARE(current(), u"1排3座"_s);
    QTest::keyClick(m_view, Qt::Key_Up);
    QCOMPARE(current(), u"主席台 3"_s);
    // Ctrl moves without choosing, Space chooses.
    QTest::keyClick(m_view, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(current(), u"主席台 2"_s);
    QCOMPARE(names.selectedRows(), QList<int>{2});
    QTest::keyClick(m_view, Qt::Key_Space);
    QCOMPARE(names.selectedRows(), (QList<int>{1, 2}));
}

void TestRoomPlanWindow::editModeMovesSeats() {
    const QPointF before(m_window->seats().plan().seats[3].x, m_window->seats().plan().seats[3].y);
    m_view->setFocus();
    m_view->setCurrentIndex(m_view->model()->index(3, 0));
    // Outside the edit mode Ctrl+arrow only moves the focus.
    QTest::keyClick(m_view, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(QPointF(m_window->seats().plan().seats[3].x, m_window->seats().plan().seats[3].y),
             before);
    m_view->setCurrentIndex(m_view->model()->index(3, 0));
    m_win->editModeBox()->setChecked(true);
    QTest::keyClick(m_view, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(QPointF(m_window->seats().plan().seats[3].x, m_window->seats().plan().seats[3].y),
             before + QPointF(0, 0.5));
    // Onto the neighbour is refused.
    QTest::keyClick(m_view, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(m_view, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(QPointF(m_window->seats().plan().seats[3].x, m_window->seats().plan().seats[3].y),
             before);
    // Dragging in edit mode moves the seat, people stay.
    const QStringList people = ids();
    QWidget *viewport = m_view->viewport();
    const QPoint a = m_view->seatRect(3).center();
    const QPoint b = a + QPoint(0, int(m_view->scale() * 2));
    QTest::mousePress(viewport, Qt::LeftButton, {}, a);
    QTest::mouseMove(viewport, (a + b) / 2);
    QTest::mouseMove(viewport, b);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, b);
    QCOMPARE(QPointF(m_window->seats().plan().seats[3].x, m_window->seats().plan().seats[3].y),
             before + QPointF(0, 2));
    QCOMPARE(ids(), people);
}

void TestRoomPlanWindow::newPlanDialog() {
    m_fixture->prompt.dialogActions.enqueue([](QDialog *dialog) {
        auto *d = qobject_cast<NewPlanDialog *>(dialog);
        QVERIFY(d);
        d->spin(u"daisSeats"_s)->setValue(7);
        d->spin(u"classRows"_s)->setValue(2);
        d->spin(u"classSeats"_s)->setValue(10);
        d->spin(u"classAisle"_s)->setValue(5);
        d->spin(u"firstId"_s)->setValue(201);
        dialog->accept();
    });
    m_win->findChild<QPushButton *>(u"newPlan"_s)->click();
    QCOMPARE(m_window->seats().seatCount(), 27);
    QCOMPARE(m_window->seats().plan().seats.first().id, u"201"_s);
    QTRY_COMPARE(m_win->unseated()->count(), 5);

    // Too large a plan is refused with a message; the plan stays.
    m_fixture->prompt.dialogActions.enqueue([](QDialog *dialog) {
        auto *d = qobject_cast<NewPlanDialog *>(dialog);
        d->spin(u"classRows"_s)->setValue(50);
        d->spin(u"classSeats"_s)->setValue(50);
        dialog->accept();
    });
    m_win->findChild<QPushButton *>(u"newPlan"_s)->click();
    QCOMPARE(m_fixture->prompt.texts().last(), texts::tooManySeats(2000));
    QCOMPARE(m_window->seats().seatCount(), 27);
}

void TestRoomPlanWindow::networkUpdateOfSelectedSeats() {
    QSignalSpy requested(m_win, &RoomPlanWindow::networkUpdateRequested);
    clickSeat(1);
    clickSeat(3, Qt::ControlModifier);
    m_win->findChild<QPushButton *>(u"planNetworkUpdate"_s)->click();
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().first().value<QList<int>>(), (QList<int>{1, 3}));
    // Those two go out, and neither plate is online: the error list names just them.
    QTRY_COMPARE(m_editor.opened.size(), 1);
    const QByteArray list = m_editor.opened.first().bytes;
    QCOMPARE(list.count("\r\n"), 2);
    QVERIFY(list.startsWith("ID:101\t"));
    QVERIFY(list.contains("\r\nID:103\t"));

    // An empty seat alone: its plate is sent the blank picture, and it is not online either.
    clickSeat(5);
    m_win->findChild<QPushButton *>(u"planNetworkUpdate"_s)->click();
    QCOMPARE(requested.last().at(1).toStringList(), QStringList{u"105"_s});
    QTRY_COMPARE(m_editor.opened.size(), 2);
    QVERIFY(m_editor.opened.last().bytes.startsWith("ID:105\t"));
}

void TestRoomPlanWindow::absentAndFixedFromThePlan() {
    NameList &names = m_window->names();
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(m_view);
    const auto action = [&](const QString &name) {
        auto *a = m_view->findChild<QAction *>(name);
        return a && m_view->actions().contains(a) ? a : nullptr;
    };
    // 缺席 of whoever sits on 主席台 2, by the key in the plan.
    clickSeat(1);
    m_view->setFocus();
    QTest::keyClick(m_view, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(names.at(1).absent);
    QCOMPARE(names.undoStack()->undoText(), u"缺席"_s);
    QCOMPARE(accessibleName(view->child(1)), u"主席台 2，ID 101，空位，未找到"_s);
    QTRY_COMPARE(m_win->unseated()->count(), 0); // the absent entry waits for no seat
    // 取消缺席 on the empty seat brings back whoever was there.
    clickSeat(1);
    QVERIFY(action(u"planPresent"_s));
    action(u"planPresent"_s)->trigger();
    QCOMPARE(names.at(1).id, u"101"_s);
    QVERIFY(!names.at(1).absent);

    // 固定座位 of 主席台 1: shown on the seat, read out, and 排座 leaves 100 where it is.
    clickSeat(0);
    QVERIFY(action(u"fixSeats"_s));
    action(u"fixSeats"_s)->trigger();
    QVERIFY(m_window->seats().plan().seats[0].fixed);
    QCOMPARE(names.undoStack()->undoText(), u"固定座位"_s);
    QVERIFY(accessibleName(view->child(0)).endsWith(u"，固定座位"_s));
    m_win->orderCombo()->setCurrentIndex(int(SeatOrder::CentreLeftFirst));
    m_win->seatByRankButton()->click();
    QCOMPARE(ids(), (QStringList{u"100"_s, u"101"_s, u"102"_s, u"104"_s, u"103"_s}));
    names.undoStack()->undo();
    clickSeat(0);
    action(u"unfixSeats"_s)->trigger();
    QCOMPARE(names.undoStack()->undoText(), u"取消固定"_s);
    QVERIFY(!m_window->seats().plan().seats[0].fixed);
}

void TestRoomPlanWindow::remembersItsPlace() {
    const QSize size = m_win->minimumSizeHint().expandedTo(QSize(900, 600)) + QSize(37, 23);
    m_win->resize(size);
    m_win->hide();
    QVERIFY(!Profile::readString(u"./Settings.ini"_s, u"RoomPlan"_s, u"geometry"_s).isEmpty());
    RoomPlanWindow again(m_window->names(), m_window->seats());
    QCOMPARE(again.size(), size);
}

QTEST_MAIN(TestRoomPlanWindow)
#include "test_roomplanwindow.moc"
