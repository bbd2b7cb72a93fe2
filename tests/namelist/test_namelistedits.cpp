/*
 * Exercises NameList's edits through its undo stack with a QAbstractItemModelTester attached, so
 * every model signal is checked against the state the model then reports. init builds a fresh list
 * of four people with IDs 1 to 4 before each test, and cleanup destroys the tester before the
 * list. The tests cover cell edits under the plate-ID rule, moving, swapping, removing and adding
 * entries, a whole-list replacement recorded as one step together with its file path, the per-row
 * ID warnings and how they follow edits, IdMap lookups, and marking entries absent. Each effective
 * edit is one undo step, and undoing it restores the entries exactly.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "namelist/idmap.h"
#include "namelist/namelist.h"
#include "support/listlines.h"

using namespace delvora;
using namespace Qt::StringLiterals;

namespace {

// Builds one NameRecord per ID with seq i + 1; the i-th of the characters 甲乙丙丁戊 is the name, and
// the organisation and title append 单位 and 长 to it, so index 2 gives 丙, 丙单位 and 丙长. From a sixth
// ID on, mid returns an empty name.
QList<NameRecord> people(const QStringList &ids) {
    QList<NameRecord> out;
    for (int i = 0; i < ids.size(); ++i) {
        const QString who = u"甲乙丙丁戊"_s.mid(i, 1);
        out.append({i + 1, ids[i], who + u"单位"_s, who, who + u"长"_s});
    }
    return out;
}

// The ID cell's tooltip carries the warning; a row without one converts to an empty string, so the
// result always has one text per row.
QStringList warnings(const NameList &list) {
    QStringList out;
    for (int r = 0; r < list.count(); ++r)
        out << list.index(r, NameList::IdColumn).data(Qt::ToolTipRole).toString();
    return out;
}

} // namespace

// The edits of the name list without a window: each change with its model signals, one undo
// step each, and the ID warnings that follow them.
class TestNameListEdits : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void editsUndoBackToTheImport();
    void editAppliesThePlateIdRule_data();
    void editAppliesThePlateIdRule();
    void moveKeepsSelectionAndStopsAtTheEnds();
    void removeAndSwapCarryWholeEntries();
    void runsOfEntriesMove_data();
    void runsOfEntriesMove();
    void replaceIsOneStepWithItsFile();
    void unsavedListDiesWithoutSignals();
    void warnings_data();
    void warnings();
    void warningsFollowEdits();
    void idMapKeepsTextsApart();
    void absentGivesUpItsIdAndTakesItBack();

private:
    // Recreated by init for each test; the tester observes m_list and must not outlive it.
    std::unique_ptr<NameList> m_list;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestNameListEdits::init() {
    m_list = std::make_unique<NameList>();
    // Checks every signal the model emits against what it then reports.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_list.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Tests rely on this start: 甲 to 丁 with IDs 1 to 4, and an undo stack that is still empty
    // after the append.
    m_list->append(people({u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
}

// The tester holds a pointer to the list, so it is destroyed first; unsavedListDiesWithoutSignals
// also calls this to destroy the list in the middle of a test.
void TestNameListEdits::cleanup() {
    m_tester.reset();
    m_list.reset();
}

void TestNameListEdits::editsUndoBackToTheImport() {
    NameList &list = *m_list;
    const QStringList imported = listLines(list);
    QUndoStack *stack = list.undoStack();

    // Six edits, one undo step each: a name set through setData, a title through editCell, an
    // empty entry inserted at row 2, the IDs of rows 0 and 3 exchanged so 王五 holds 3 and 丙 holds
    // 1, 丙 lifted from row 3 to row 2, and 王五 and 丁 removed from both ends.
    QVERIFY(list.setData(list.index(0, NameList::NameColumn), u"王五"_s));
    QVERIFY(list.editCell(1, NameList::TitleColumn, u"主任"_s));
    QCOMPARE(list.addEntry(1), 2);
    QVERIFY(list.swapSeats(0, 3));
    QVERIFY(list.moveEntries({3}, -1));
    QVERIFY(list.removeEntries({0, 4}));
    QCOMPARE(listLines(list),
             (QStringList{u"1|2|乙单位|乙|主任"_s, u"2|1|丙单位|丙|丙长"_s, u"3||||"_s}));
    QCOMPARE(stack->count(), 6);
    // 序号 is the position, in the entries too (the USB export and the update read them).
    for (int r = 0; r < list.count(); ++r)
        QCOMPARE(list.at(r).seq, r + 1);

    const QStringList edited = listLines(list);
    while (stack->canUndo())
        stack->undo();
    QCOMPARE(listLines(list), imported);
    // Back at the bottom of the stack it reports clean again, matching the state right after the
    // import.
    QVERIFY(stack->isClean());
    while (stack->canRedo())
        stack->redo();
    QCOMPARE(listLines(list), edited);
}

void TestNameListEdits::editAppliesThePlateIdRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("step");
    QTest::newRow("number") << u"15"_s << u"15"_s << true;
    QTest::newRow("padded") << u" 007 "_s << u"7"_s << true;
    QTest::newRow("trailing text") << u"12号"_s << u"12"_s << true;
    QTest::newRow("no digits") << u"abc"_s << u"0"_s << true;
    // A blank-only text clears the ID to an empty string instead of giving the plate rule's 0; 01
    // becomes 1, equal to the current ID, so editCell returns false and pushes nothing.
    QTest::newRow("cleared stays empty") << u"  "_s << QString() << true;
    QTest::newRow("same value is no step") << u"01"_s << u"1"_s << false;
}

void TestNameListEdits::editAppliesThePlateIdRule() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, step);
    QCOMPARE(m_list->editCell(0, NameList::IdColumn, typed), step);
    QCOMPARE(m_list->at(0).id, kept);
    QCOMPARE(m_list->undoStack()->count(), step ? 1 : 0);
    // 序号 is never edited.
    QVERIFY(!(m_list->flags(m_list->index(0, NameList::SeqColumn)) & Qt::ItemIsEditable));
    QVERIFY(m_list->flags(m_list->index(0, NameList::IdColumn)) & Qt::ItemIsEditable);
}

void TestNameListEdits::moveKeepsSelectionAndStopsAtTheEnds() {
    NameList &list = *m_list;
    for (int r : {0, 2})
        list.selectionModel()->select(list.index(r, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // With rows 0 and 2 selected, the move up is refused as a whole and nothing shifts; the move
    // down swaps each row with its lower neighbour, giving two rowsMoved signals because the rows
    // are not adjacent.
    QSignalSpy moved(&list, &QAbstractItemModel::rowsMoved);
    QVERIFY(!list.moveEntries(list.selectedRows(), -1)); // the first is already on top
    QVERIFY(list.moveEntries(list.selectedRows(), 1));
    QCOMPARE(moved.count(), 2);
    QCOMPARE(listLines(list), (QStringList{u"1|2|乙单位|乙|乙长"_s, u"2|1|甲单位|甲|甲长"_s,
                                           u"3|4|丁单位|丁|丁长"_s, u"4|3|丙单位|丙|丙长"_s}));
    // The selection moved with the entries.
    QCOMPARE(list.selectedRows(), (QList<int>{1, 3}));
    QVERIFY(!list.moveEntries(list.selectedRows(), 1)); // the last is already at the bottom
    // A single undo puts back both the order and the selection.
    list.undoStack()->undo();
    QCOMPARE(list.selectedRows(), (QList<int>{0, 2}));
    QCOMPARE(list.at(0).name, u"甲"_s);
}

void TestNameListEdits::removeAndSwapCarryWholeEntries() {
    NameList &list = *m_list;
    // Swapping a row with itself is refused and pushes no step.
    QVERIFY(!list.swapSeats(1, 1));
    QVERIFY(list.swapSeats(1, 2));
    // The people keep their places and texts; only the plates change.
    QCOMPARE(list.at(1).name, u"乙"_s);
    QCOMPARE(list.at(1).id, u"3"_s);
    QCOMPARE(list.at(2).id, u"2"_s);

    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QVERIFY(list.removeEntries({0, 1, 3}));
    QCOMPARE(removed.count(), 2); // one signal per run of neighbours
    QCOMPARE(listLines(list), QStringList{u"1|2|丙单位|丙|丙长"_s});
    // Only the removal is undone, so 乙 keeps ID 3 from the swap made before it.
    list.undoStack()->undo();
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.at(3).name, u"丁"_s);
    QCOMPARE(list.at(1).id, u"3"_s);
}

void TestNameListEdits::runsOfEntriesMove_data() {
    // Each row moves the given positions by delta and gives the IDs read top to bottom. For
    // example, {0, 1} down lets 3 rise above the block, giving 3124. The doubled 3 in {1, 3, 3}
    // moves once, since moving it twice would give 2413. {0, 2} up is refused because row 0 is
    // already on top, and 7 is ignored because it lies outside the list.
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("order"); // the IDs afterwards
    QTest::newRow("block down") << QList<int>{0, 1} << 1 << u"3124"_s;
    QTest::newRow("block up") << QList<int>{2, 3} << -1 << u"1342"_s;
    QTest::newRow("two runs down") << QList<int>{2, 0} << 1 << u"2143"_s;
    QTest::newRow("two runs up") << QList<int>{1, 3, 3} << -1 << u"2143"_s;
    QTest::newRow("top stays") << QList<int>{0, 2} << -1 << u"1234"_s;
    QTest::newRow("outside the list") << QList<int>{7} << 1 << u"1234"_s;
}

void TestNameListEdits::runsOfEntriesMove() {
    QFETCH(QList<int>, positions);
    QFETCH(int, delta);
    QFETCH(QString, order);
    const auto ids = [this] {
        QString out;
        for (const NameRecord &e : m_list->entries())
            out += e.id;
        return out;
    };
    // The return value is not checked; for the rows that change nothing, the undo below must still
    // find the order 1234.
    m_list->moveEntries(positions, delta);
    QCOMPARE(ids(), order);
    m_list->undoStack()->undo();
    QCOMPARE(ids(), u"1234"_s);
}

void TestNameListEdits::replaceIsOneStepWithItsFile() {
    NameList &list = *m_list;
    list.setFilePath(u"/x/a.xlsx"_s);
    list.undoStack()->setClean();
    const QList<NameRecord> before = list.entries();
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    list.replaceEntries(people({u"9"_s}));
    list.setFilePath(u"/x/b.xls"_s);
    // replaceEntries resets the model without pushing a step, and recordReplace then pushes one
    // step holding the old entries and path. Undo therefore restores both and lands on the clean
    // index set before the replace.
    list.recordReplace(before, u"/x/a.xlsx"_s);
    QCOMPARE(reset.count(), 1); // recording does not reset again
    QCOMPARE(list.undoStack()->count(), 1);
    list.undoStack()->undo();
    QCOMPARE(list.entries(), before);
    QCOMPARE(list.filePath(), u"/x/a.xlsx"_s);
    QVERIFY(list.undoStack()->isClean());
    list.undoStack()->redo();
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.filePath(), u"/x/b.xls"_s);
}

void TestNameListEdits::unsavedListDiesWithoutSignals() {
    // A window's title follows the undo stack; as a list with unsaved edits is deleted, its
    // stack must not call back into the half-deleted list.
    NameList &list = *m_list;
    list.replaceEntries(people({u"9"_s}));
    list.setFilePath(u"/x/b.xls"_s);
    // Even with an empty previous list the step is undoable, so the stack is not clean when the
    // list is destroyed.
    list.recordReplace({}, u"/x/a.xlsx"_s);
    QVERIFY(!list.undoStack()->isClean());
    int calls = 0;
    const auto listen = [&] { ++calls; };
    connect(list.undoStack(), &QUndoStack::cleanChanged, this, listen);
    connect(list.undoStack(), &QUndoStack::indexChanged, this, listen);
    // Destroys the tester and the list together with its stack; any cleanChanged or indexChanged
    // reaching the listener would raise the count.
    cleanup();
    QCOMPARE(calls, 0);
}

void TestNameListEdits::warnings_data() {
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("fine") << QStringList{u"0"_s, u"9999"_s} << QStringList{QString(), QString()};
    QTest::newRow("empty") << QStringList{u""_s, u"1"_s} << QStringList{u"ID为空"_s, QString()};
    QTest::newRow("out of range") << QStringList{u"10000"_s, u"-1"_s}
                                  << QStringList{u"ID超出范围 0-9999"_s, u"ID超出范围 0-9999"_s};
    // Row numbers in the texts are 1-based: in 5, 6, 5, 5 the first holder points at the next one,
    // row 3, while rows 3 and 4 both point back to row 1.
    QTest::newRow("duplicates point at each other")
        << QStringList{u"5"_s, u"6"_s, u"5"_s, u"5"_s}
        << QStringList{u"与第3行ID重复"_s, QString(), u"与第1行ID重复"_s, u"与第1行ID重复"_s};
    QTest::newRow("two empty are not duplicates")
        << QStringList{u""_s, u""_s} << QStringList{u"ID为空"_s, u"ID为空"_s};
    // An ID is a text: the same number written otherwise is another ID.
    QTest::newRow("the same number written otherwise")
        << QStringList{u"5"_s, u"05"_s, u"5"_s, u"05"_s, u"+5"_s}
        << QStringList{u"与第3行ID重复"_s, u"与第4行ID重复"_s, u"与第1行ID重复"_s,
                       u"与第2行ID重复"_s, QString()};
    // Text that is not a number is out of range as well, and the range warning takes the place of
    // the duplicate warning for both abc rows.
    QTest::newRow("the same text out of range")
        << QStringList{u"abc"_s, u"abc"_s, u"12345"_s}
        << QStringList{u"ID超出范围 0-9999"_s, u"ID超出范围 0-9999"_s, u"ID超出范围 0-9999"_s};
}

void TestNameListEdits::warnings() {
    QFETCH(QStringList, ids);
    QFETCH(QStringList, expected);
    // The list is built locally from the row's IDs; the tester created in init watches only
    // m_list.
    NameList list;
    list.append(people(ids));
    QCOMPARE(::warnings(list), expected);
    for (int r = 0; r < list.count(); ++r) {
        const QModelIndex id = list.index(r, NameList::IdColumn);
        QCOMPARE(list.warning(r), expected[r]);
        // The same warning text is served through the tooltip, warning() and the accessible
        // description.
        QCOMPARE(id.data(Qt::AccessibleDescriptionRole).toString(), expected[r]);
        // The accessible text still carries the value in front of the reason.
        if (!expected[r].isEmpty())
            QVERIFY(id.data(Qt::AccessibleTextRole).toString().startsWith(ids[r]));
        // The 序号 cell stays free of marks.
        QVERIFY(!list.index(r, NameList::SeqColumn).data(Qt::ToolTipRole).isValid());
    }
}

void TestNameListEdits::warningsFollowEdits() {
    NameList &list = *m_list;
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    // Row 3 takes ID 1 and so duplicates row 0, whose own ID text is unchanged but whose warning
    // now differs.
    list.editCell(3, NameList::IdColumn, u"1"_s);
    QCOMPARE(::warnings(list),
             (QStringList{u"与第4行ID重复"_s, QString(), QString(), u"与第1行ID重复"_s}));
    // The other holder's mark changes with a signal of its own.
    bool firstRowSignalled = false;
    for (const QList<QVariant> &args : changed)
        firstRowSignalled |= args[0].toModelIndex() == list.index(0, NameList::IdColumn);
    QVERIFY(firstRowSignalled);

    // Moving row 3 up to row 2 makes the pointer read 第3行; removing row 0 ends the duplicate;
    // addEntry(-1) puts an empty-ID entry at the top. The two undos then drop that entry and bring
    // row 0 back.
    list.moveEntries({3}, -1);
    QCOMPARE(::warnings(list),
             (QStringList{u"与第3行ID重复"_s, QString(), u"与第1行ID重复"_s, QString()}));
    list.removeEntries({0});
    QCOMPARE(::warnings(list), (QStringList{QString(), QString(), QString()}));
    list.addEntry(-1);
    QCOMPARE(::warnings(list).first(), u"ID为空"_s);
    list.undoStack()->undo();
    list.undoStack()->undo();
    QCOMPARE(::warnings(list),
             (QStringList{u"与第3行ID重复"_s, QString(), u"与第1行ID重复"_s, QString()}));
}

// The map the marks, the board and the room plan find entries by ID with: numbers are kept by
// number, but every ID is a text of its own.
void TestNameListEdits::idMapKeepsTextsApart() {
    IdMap<int> map;
    const QStringList ids{u"5"_s,   u"05"_s, u"5"_s,     u"0"_s,    u"9999"_s, u"+5"_s,
                          u"abc"_s, u""_s,   u"10000"_s, u"0005"_s, u"05"_s,   u"0"_s};
    // insertFirst keeps the first position for each ID, so the repeated 5, 05 and 0 at indexes 2,
    // 10 and 11 leave 0, 1 and 3 in place.
    for (int i = 0; i < ids.size(); ++i)
        map.insertFirst(ids[i], i);
    const QList<std::pair<QString, int>> expected{
        {u"5"_s, 0}, {u"05"_s, 1},    {u"0"_s, 3},    {u"9999"_s, 4}, {u"+5"_s, 5},   {u"abc"_s, 6},
        {u""_s, 7},  {u"10000"_s, 8}, {u"0005"_s, 9}, {u"6"_s, -1},   {u"005"_s, -1}, {u"x"_s, -1}};
    // 005 misses although 5, 05 and 0005 are present, because keys are matched as texts; 6 and x
    // were never inserted.
    for (const auto &[id, position] : expected) {
        QCOMPARE(map.value(id, -1), position);
        QCOMPARE(map.contains(id), position >= 0);
    }
    // operator[] inserts the missing key 6; the += adds 10 to the 1 stored for 05, giving 11,
    // while 5 keeps its own 0.
    map[u"6"_s] = 42;
    map[u"05"_s] += 10;
    QCOMPARE(map.value(u"6"_s), 42);
    QCOMPARE(map.value(u"05"_s), 11);
    QCOMPARE(map.value(u"5"_s), 0);
    map.clear();
    QVERIFY(!map.contains(u"5"_s) && !map.contains(u"abc"_s));
    QCOMPARE(map.value(u"5"_s, -1), -1);
}

void TestNameListEdits::absentGivesUpItsIdAndTakesItBack() {
    NameList &list = *m_list;
    // Rows 1 and 3 become absent in one step named 缺席: each moves its ID into keptId and leaves id
    // empty, while its texts stay as they were.
    QVERIFY(list.setAbsent({1, 3}, true));
    QCOMPARE(list.undoStack()->count(), 1);
    QCOMPARE(list.undoStack()->undoText(), u"缺席"_s);
    QCOMPARE(list.at(1).id, QString());
    QCOMPARE(list.at(1).keptId, u"2"_s);
    QVERIFY(list.at(1).absent);
    QCOMPARE(list.at(1).name, u"乙"_s);
    QVERIFY(!list.setAbsent({1, 3}, true)); // already absent: no step
    // The row is greyed and says why; its empty ID is no fault.
    QCOMPARE(list.index(1, NameList::NameColumn).data(Qt::ForegroundRole).value<QColor>(),
             QColor(Qt::gray));
    QCOMPARE(list.index(1, NameList::SeqColumn).data(Qt::AccessibleTextRole).toString(),
             u"2 缺席"_s);
    // Absent rows with empty IDs raise no empty-ID warning.
    QCOMPARE(::warnings(list), (QStringList{{}, {}, {}, {}}));
    QVERIFY(!list.index(0, NameList::NameColumn).data(Qt::ForegroundRole).isValid());

    // 丙 takes plate 2 meanwhile: 乙 comes back without an ID, 丁 with its own.
    QVERIFY(list.editCell(2, NameList::IdColumn, u"2"_s));
    // Clearing absence on all four rows, two of which are not absent, is still one step. 乙 gets no
    // ID back because 2 is now taken, 丁 regains 4, and keptId is emptied on every row.
    QVERIFY(list.setAbsent({0, 1, 2, 3}, false));
    QCOMPARE(list.undoStack()->undoText(), u"取消缺席"_s);
    QCOMPARE(list.at(1).id, QString());
    QCOMPARE(list.at(3).id, u"4"_s);
    for (int i = 0; i < list.count(); ++i) {
        QVERIFY(!list.at(i).absent);
        QVERIFY(list.at(i).keptId.isEmpty());
    }
    QCOMPARE(::warnings(list)[1], u"ID为空"_s);

    // Each step undone brings back the entries as they were.
    list.undoStack()->undo();
    QVERIFY(list.at(1).absent && list.at(3).absent);
    QCOMPARE(list.at(3).keptId, u"4"_s);
    list.undoStack()->undo();
    list.undoStack()->undo();
    QCOMPARE(list.entries(), people({u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
}

QTEST_MAIN(TestNameListEdits)
#include "test_namelistedits.moc"
