/*
 * Checks NameList as a read-only Qt table model: its five headed columns and cell texts, the
 * left-aligned sequence cell that cannot be edited, firstSelected returning the lowest selected
 * row or -1, and clear emptying both the entries and the selection. The plateId test is
 * data-driven: each row pairs a cell text with the ID text plateIdText must make of it.
 */
#include <QtTest>

#include "namelist/namelist.h"
#include "namelist/plateid.h"
#include "support/sampleentries.h"

using namespace delvora;
using namespace delvora::test;
using namespace Qt::StringLiterals;

class TestNameList : public QObject {
    Q_OBJECT
private slots:
    void columnsAndTexts();
    void firstSelectedIsLowestPosition();
    void clearAndAppend();
    void plateId_data();
    void plateId();
};

void TestNameList::columnsAndTexts() {
    NameList list;
    // The second entry repeats ID 12 and leaves organisation and title as null strings; the row
    // must still read back five cells, with empty texts where nothing was given.
    list.append({{1, u"12"_s, u"北京大学"_s, u"张三"_s, u"教授"_s},
                 {2, u"12"_s, QString(), u"李四"_s, QString()}});
    QCOMPARE(list.columnCount(), 5);
    QCOMPARE(list.rowCount(), 2);
    QStringList headings;
    for (int c = 0; c < list.columnCount(); ++c)
        headings << list.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings, (QStringList{u"序号"_s, u"ID"_s, u"单位名称"_s, u"名字"_s, u"职位"_s}));
    QStringList row;
    for (int c = 0; c < list.columnCount(); ++c)
        row << list.data(list.index(0, c)).toString();
    QCOMPARE(row, (QStringList{u"1"_s, u"12"_s, u"北京大学"_s, u"张三"_s, u"教授"_s}));
    // The same plate ID twice gives two lines.
    QCOMPARE(list.data(list.index(1, NameList::IdColumn)).toString(), u"12"_s);
    QCOMPARE(list.data(list.index(1, NameList::TitleColumn)).toString(), QString());
    // Only the horizontal bits are compared, so a vertical alignment also set on the 序号 cell does
    // not affect the check.
    QCOMPARE(list.data(list.index(1, NameList::SeqColumn), Qt::TextAlignmentRole)
                     .value<Qt::Alignment>() &
                 Qt::AlignHorizontal_Mask,
             Qt::AlignLeft);
    QCOMPARE(list.at(1).name, u"李四"_s);
    QVERIFY(!(list.flags(list.index(0, 0)) & Qt::ItemIsEditable));
}

void TestNameList::firstSelectedIsLowestPosition() {
    NameList list;
    list.append(sampleEntries(6));
    QCOMPARE(list.firstSelected(), -1);
    auto *sel = list.selectionModel();
    const auto rows = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    // Rows are selected out of order, 4 before 2, so the result shows firstSelected takes the
    // lowest row rather than the first one selected.
    sel->select(list.index(4, 0), rows);
    sel->select(list.index(2, 0), rows);
    QCOMPARE(list.firstSelected(), 2);
    // The cell range covers rows 1 to 3 across all five columns and overlaps the earlier row 2
    // selection; the lowest row, 1, wins.
    sel->select(QItemSelection(list.index(1, 0), list.index(3, 4)), QItemSelectionModel::Select);
    QCOMPARE(list.firstSelected(), 1);
    sel->clearSelection();
    QCOMPARE(list.firstSelected(), -1);
}

void TestNameList::clearAndAppend() {
    NameList list;
    list.append(sampleEntries(3));
    list.selectionModel()->select(list.index(1, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Row 1 is selected when the list is cleared, so the -1 below shows the selection is dropped
    // together with the entries.
    list.clear();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.firstSelected(), -1);
    // Appending an empty list is accepted and adds nothing.
    list.append({});
    QCOMPARE(list.count(), 0);
    list.append(sampleEntries(2));
    // Numbering starts again at 1 and does not continue from the cleared rows.
    QCOMPARE(list.at(0).seq, 1);
    QCOMPARE(list.entries().size(), 2);
}

// A cell's text as the plate ID it names.
void TestNameList::plateId_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("id");
    QTest::newRow("whole number") << u"12"_s << u"12"_s;
    QTest::newRow("decimal point") << u"12.0"_s << u"12"_s;
    QTest::newRow("leading blanks and zeros") << u" 0012"_s << u"12"_s;
    // Tab and U+3000 both count as leading whitespace to skip.
    QTest::newRow("tab and ideographic space") << u"\t\u300042"_s << u"42"_s;
    QTest::newRow("letter first") << u"A7"_s << u"0"_s;
    QTest::newRow("empty") << QString() << u"0"_s;
    QTest::newRow("negative") << u"-5"_s << u"-5"_s;
    QTest::newRow("plus sign") << u"+8"_s << u"8"_s;
    QTest::newRow("negative zeros") << u"-0007"_s << u"-7"_s;
    QTest::newRow("sign alone") << u"-"_s << u"0"_s;
    QTest::newRow("digits then text") << u"12abc"_s << u"12"_s;
    // The sign must be followed directly by a digit; a blank after it gives 0 rather than 5.
    QTest::newRow("blank between sign and digits") << u"- 5"_s << u"0"_s;
    // Exponent notation is not parsed: reading stops at the E, so 1E+20 gives 1.
    QTest::newRow("exponent form") << u"1E+20"_s << u"1"_s;
    // Values past the int range clamp to its limits instead of wrapping around.
    QTest::newRow("beyond 32 bits") << u"99999999999"_s << u"2147483647"_s;
    QTest::newRow("below 32 bits") << u"-99999999999"_s << u"-2147483648"_s;
    // Only ASCII 0 to 9 count as digits; full-width forms give 0 like any other leading non-digit.
    QTest::newRow("full-width digits are not digits") << u"１２"_s << u"0"_s;
}

void TestNameList::plateId() {
    QFETCH(QString, cell);
    QFETCH(QString, id);
    QCOMPARE(plateIdText(cell), id);
}

QTEST_MAIN(TestNameList)
#include "test_namelist.moc"
