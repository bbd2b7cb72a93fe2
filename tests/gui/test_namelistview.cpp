/*
 * Checks that attachNameList ties a QTreeView to a NameList. The view uses the list's own
 * selection model and gets set column widths. An ID cell with its decoration fits its column,
 * Ctrl-click selection is reported by firstSelected, and a 10,000-entry append reaches the view as
 * a single rowsInserted signal.
 */
#include <QtTest>

#include <QHeaderView>
#include <QTreeView>

#include "gui/namelistview.h"
#include "namelist/namelist.h"
#include "support/listcells.h"
#include "support/sampleentries.h"

using namespace delvora;
using namespace delvora::test;
using namespace Qt::StringLiterals;

class TestNameListView : public QObject {
    Q_OBJECT
private slots:
    void viewShowsTheListWithItsSelection();
    void tenThousandEntriesInOneInsertion();
};

void TestNameListView::viewShowsTheListWithItsSelection() {
    NameList list;
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    attachNameList(&view, list);
    QCOMPARE(view.selectionModel(), list.selectionModel());
    // Column 1 is not checked; for the others the expected width is picked by index, e.g. column 3
    // must be 80.
    for (int c : {0, 2, 3, 4})
        QCOMPARE(view.header()->sectionSize(c), (QList<int>{40, 40, 120, 80, 120}[c]));

    list.append(sampleEntries(5));
    view.resize(500, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // An ID with its warning mark shows whole.
    list.setData(list.index(0, NameList::IdColumn), QStringLiteral("9999"), Qt::EditRole);
    // Rows 0 and 1 now share one ID; the next line expects row 0's ID cell to carry a decoration.
    list.setData(list.index(1, NameList::IdColumn), QStringLiteral("9999"), Qt::EditRole);
    QVERIFY(!listCell(&view, 0, NameList::IdColumn, Qt::DecorationRole).isNull());
    QVERIFY2(listCellNeeds(&view, 0, NameList::IdColumn) <=
                 view.header()->sectionSize(NameList::IdColumn),
             qPrintable(QString::number(listCellNeeds(&view, 0, NameList::IdColumn))));
    // Clicking line 4 and then line 2 with Ctrl selects both; the first selected is line 2.
    const auto click = [&](int row, Qt::KeyboardModifiers mods) {
        // Clicking the centre of the column-2 cell lands inside the row, so the click selects it.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, mods,
                          view.visualRect(list.index(row, 2)).center());
    };
    click(3, Qt::NoModifier);
    click(1, Qt::ControlModifier);
    QCOMPARE(list.firstSelected(), 1);
    // The Ctrl click keeps row 3 selected besides row 1.
    QCOMPARE(view.selectionModel()->selectedRows().size(), 2);
}

void TestNameListView::tenThousandEntriesInOneInsertion() {
    NameList list;
    QTreeView view;
    attachNameList(&view, list);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    list.append(sampleEntries(10000));
    // The whole append arrives as one insertion, not one per entry.
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(view.model()->rowCount(), 10000);
    QCOMPARE(list.data(list.index(9999, NameList::OrganisationColumn)).toString(), u"单位9999"_s);
}

QTEST_MAIN(TestNameListView)
#include "test_namelistview.moc"
