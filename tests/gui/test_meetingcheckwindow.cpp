// 会前检查 in the real main window: opened from the menu and the 座位图, following the list, the
// plan and the board, going to an entry or a seat on a double-click, and "✔ 一切就绪" when all is
// put right.
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "gui/mainwindow.h"
#include "gui/meetingcheckwindow.h"
#include "gui/onlineplates.h"
#include "gui/platepanel.h"
#include "gui/roomplanwindow.h"
#include "gui/seatview.h"
#include "layout/logfont.h"
#include "layout/picturekey.h"
#include "layout/renderer.h"
#include "net/plateboard.h"
#include "support/sampleentries.h"
#include "support/sampleplan.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;
using namespace Qt::StringLiterals;

namespace {

// The headings with their items' texts below them, as the tree shows them.
QStringList shownLines(const QTreeWidget &tree) {
    QStringList out;
    for (int g = 0; g < tree.topLevelItemCount(); ++g) {
        const QTreeWidgetItem *heading = tree.topLevelItem(g);
        out << heading->text(0);
        for (int i = 0; i < heading->childCount(); ++i)
            out << u"  "_s + heading->child(i)->text(0);
    }
    return out;
}

// Every text the accessibility interface gives below `iface`.
QStringList accessibleTexts(QAccessibleInterface *iface) {
    QStringList out;
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child)
            continue;
        out << child->text(QAccessible::Name);
        out << accessibleTexts(child);
    }
    return out;
}

} // namespace

class TestMeetingCheckWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutes(); }
    void listsAndGoesThere();
};

void TestMeetingCheckWindow::listsAndGoesThere() {
    WindowFixture fixture;
    MainWindow &window = fixture.build();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    NameList &names = window.names();
    names.append(sampleEntries(6)); // IDs 100-105, one for each seat
    window.seats().setPlan(samplePlan());
    PlateBoard &board = window.plates().online().board();
    for (int i = 0; i < 6; ++i) {
        const QString address = u"127.0.0.%1"_s.arg(10 + i);
        board.answer(address, names.at(i).id);
        window.plateRecord().delivered(names.at(i).id, address,
                                       pictureKey(window.design().look(), names.at(i).texts()));
    }

    window.face().actionMeetingCheck->trigger();
    MeetingCheckWindow &check = window.meetingCheck();
    QVERIFY(QTest::qWaitForWindowExposed(&check));
    QTRY_COMPARE(check.readyLabel()->text(), u"✔ 一切就绪"_s);
    QVERIFY(check.tree()->isHidden());
    QCOMPARE(QAccessible::queryAccessibleInterface(check.readyLabel())->text(QAccessible::Name),
             u"✔ 一切就绪"_s);

    // A plate goes offline, a name is corrected, an entry gets an ID no seat has.
    board.setState(u"127.0.0.11"_s, PlateState::Offline, 0);
    names.editCell(2, NameList::NameColumn, u"王建国"_s);
    names.editCell(5, NameList::IdColumn, u"300"_s);
    // A delivery of the corrected picture fails: the plate still shows the old one.
    board.setState(u"127.0.0.12"_s, PlateState::TransferFailed, 0);
    const QStringList expected = {
        u"没有座位的名单 (1)"_s,     u"  序号 6 · 名字5 · ID 300"_s,
        u"没有名单的座位 (1)"_s,     u"  座位 1排3座 · ID 105"_s,
        u"离线或未找到的桌牌 (1)"_s, u"  座位 主席台 2 · ID 101 — 名字1 · 离线"_s,
        u"待更新的桌牌 (1)"_s,       u"  序号 3 · 王建国 · ID 102 — 传输失败 待更新"_s};
    QTRY_COMPARE(shownLines(*check.tree()), expected);
    QVERIFY(check.tree()->isVisible());
    QCOMPARE(check.readyLabel()->text(), u"4 项需要处理"_s);
    // DELVORA_SCREENSHOT=docs/images/meeting-check.png keeps the window as the README shows it.
    if (const QString shot = qEnvironmentVariable("DELVORA_SCREENSHOT"); !shot.isEmpty())
        QVERIFY(check.grab().save(shot));
    const QStringList readable =
        accessibleTexts(QAccessible::queryAccessibleInterface(check.tree()));
    for (const QString &line : expected)
        QVERIFY2(readable.contains(line.trimmed()), qPrintable(line));

    // A double-click on an entry selects it in the name list; on a seat it shows the 座位图.
    QTreeWidget *tree = check.tree();
    const auto doubleClick = [tree](int group) {
        QTreeWidgetItem *item = tree->topLevelItem(group)->child(0);
        const QPoint at = tree->visualItemRect(item).center();
        // A double-click begins with a click.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(3);
    QCOMPARE(names.selectedRows(), QList<int>{2});
    QCOMPARE(names.selectionModel()->currentIndex().row(), 2);
    QTRY_COMPARE(window.preview().picture(),
                 renderPlate(window.design().layout(), window.design().canvas().background(),
                             names.at(2).texts()));
    doubleClick(2);
    RoomPlanWindow &plan = window.roomPlan();
    QVERIFY(QTest::qWaitForWindowExposed(&plan));
    QCOMPARE(plan.view()->currentIndex().row(), 1);
    QCOMPARE(names.selectedRows(), QList<int>{1});

    // The 座位图's button opens the check too.
    check.hide();
    plan.findChild<QPushButton *>(u"planMeetingCheck"_s)->click();
    QVERIFY(QTest::qWaitForWindowExposed(&check));

    // Put right: the plate answers again, the edits are taken back.
    board.answer(u"127.0.0.11"_s, u"101"_s);
    names.undoStack()->undo();
    names.undoStack()->undo();
    QTRY_COMPARE(check.readyLabel()->text(), u"✔ 一切就绪"_s);
    QVERIFY(check.tree()->isHidden());
    fixture.destroy();
}

QTEST_MAIN(TestMeetingCheckWindow)
#include "test_meetingcheckwindow.moc"
