/*
 * Exercises PlateBoard as a table model with no view. Each board gets a QAbstractItemModelTester
 * in init, which checks the model's rules on every change. The tests feed the board answers (an
 * address and an ID) and setState calls, with a NameList to look names up where one is set. They
 * check the texts and roles of the four columns, that each change emits dataChanged only for the
 * cells whose content changed, that rows are inserted only for new addresses, that clear resets
 * the model, and that countPlates and plateCountsText sum the board up per state.
 */
#include <QAbstractItemModelTester>
#include <QBrush>
#include <QColor>
#include <QtTest>

#include "namelist/namelist.h"
#include "net/plateboard.h"
#include "net/platecounts.h"
#include "net/platestate.h"

using namespace delvora;
using namespace Qt::StringLiterals;

// The board's rows without a window: what each cell shows and which cells a change reports.
class TestPlateBoard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cellsOfARow();
    void changesReportJustTheirCells();
    void newSweepResets();
    void countsByState_data();
    void countsByState();

private:
    // The cells reported changed while `change` runs, as "row:column" texts.
    template <typename Change> QStringList changedCells(Change change);

    std::unique_ptr<PlateBoard> m_board;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestPlateBoard::init() {
    m_board = std::make_unique<PlateBoard>();
    // In QtTest mode, every broken model rule the tester finds fails the running test.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_board.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestPlateBoard::cleanup() {
    // The tester is dropped before the board, in reverse order of creation, so it never outlives
    // the model it watches.
    m_tester.reset();
    m_board.reset();
}

// Each dataChanged range is expanded into its cells. For example, a range from (1,0) to (1,3)
// gives 1:0 1:1 1:2 1:3. Sorting makes the result independent of the order and grouping of the
// signals, and disconnecting keeps later changes in the test out of the list.
template <typename Change> QStringList TestPlateBoard::changedCells(Change change) {
    QStringList cells;
    const auto connection =
        connect(m_board.get(), &QAbstractItemModel::dataChanged, this,
                [&cells](const QModelIndex &from, const QModelIndex &to) {
                    for (int row = from.row(); row <= to.row(); ++row)
                        for (int column = from.column(); column <= to.column(); ++column)
                            cells << QString::number(row) + u':' + QString::number(column);
                });
    change();
    disconnect(connection);
    cells.sort();
    return cells;
}

void TestPlateBoard::cellsOfARow() {
    NameList names;
    names.append(
        {NameRecord{1, QStringLiteral("5"), QString(), QStringLiteral("李娜"), QString()}});
    m_board->setNameList(&names);
    m_board->answer(QStringLiteral("127.0.0.2"), QStringLiteral("5"));
    const auto cell = [this](int column, int role) {
        return m_board->data(m_board->index(0, column), role);
    };
    QCOMPARE(m_board->columnCount(), 4);
    QStringList headings;
    for (int column = 0; column < 4; ++column)
        headings << m_board->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headings, (QStringList{QStringLiteral("ID"), QStringLiteral("IP"),
                                    QStringLiteral("名字"), QStringLiteral("状态")}));
    QStringList texts;
    for (int column = 0; column < 4; ++column)
        texts << cell(column, Qt::DisplayRole).toString();
    QCOMPARE(texts, (QStringList{QStringLiteral("5"), QStringLiteral("127.0.0.2"),
                                 QStringLiteral("李娜"), QStringLiteral("在线")}));
    // The state text is also given as the accessible text and as the tooltip of column 0.
    QCOMPARE(cell(3, Qt::AccessibleTextRole).toString(), QStringLiteral("在线"));
    QCOMPARE(cell(0, Qt::ToolTipRole).toString(), QStringLiteral("在线"));
    // Only column 0 carries the state's colour mark, and an online row has no foreground, so it is
    // not greyed.
    const QColor online = cell(0, Qt::DecorationRole).value<QColor>();
    QVERIFY(online.isValid());
    QVERIFY(!cell(1, Qt::DecorationRole).isValid());
    QVERIFY(!cell(0, Qt::ForegroundRole).isValid());

    // Offline: another mark, and the whole row greyed.
    m_board->setState(QStringLiteral("127.0.0.2"), PlateState::Offline, 0);
    QCOMPARE(cell(3, Qt::DisplayRole).toString(), QStringLiteral("离线"));
    QVERIFY(cell(0, Qt::DecorationRole).value<QColor>() != online);
    for (int column = 0; column < 4; ++column)
        QVERIFY(cell(column, Qt::ForegroundRole).value<QBrush>().color().isValid());
    // An answer brings it back; a delivery's result stays.
    m_board->answer(QStringLiteral("127.0.0.2"), QStringLiteral("5"));
    QCOMPARE(cell(3, Qt::DisplayRole).toString(), QStringLiteral("在线"));
    // The name column, checked here, is no longer greyed once the plate answers again.
    QVERIFY(!cell(2, Qt::ForegroundRole).isValid());
    m_board->setState(QStringLiteral("127.0.0.2"), PlateState::TransferFailed, 40);
    m_board->answer(QStringLiteral("127.0.0.2"), QStringLiteral("5"));
    QCOMPARE(cell(3, Qt::DisplayRole).toString(), QStringLiteral("传输失败"));
    // A state for an address not on the board changes nothing.
    m_board->setState(QStringLiteral("127.0.0.9"), PlateState::Updated, 100);
    // No row is added for the unknown address.
    QCOMPARE(m_board->rowCount(), 1);
}

void TestPlateBoard::changesReportJustTheirCells() {
    NameList names;
    names.append(
        {NameRecord{1, QStringLiteral("5"), QString(), QStringLiteral("李娜"), QString()},
         NameRecord{2, QStringLiteral("6"), QString(), QStringLiteral("王芳"), QString()}});
    m_board->setNameList(&names);
    // Each new address inserts one row, and the first two answers change no existing cell.
    QSignalSpy inserted(m_board.get(), &QAbstractItemModel::rowsInserted);
    QCOMPARE(changedCells([&] {
                 m_board->answer(QStringLiteral("127.0.0.2"), QStringLiteral("5"));
                 m_board->answer(QStringLiteral("127.0.0.3"), QStringLiteral("6"));
             }),
             QStringList());
    QCOMPARE(inserted.size(), 2);

    const QString a = QStringLiteral("127.0.0.2");
    const QString b = QStringLiteral("127.0.0.3");
    struct Step {
        const char *what;
        std::function<void()> change;
        const char *cells; // "row:column" of each changed cell
    };
    // The steps run in order, each from the state the previous ones left. Setting the same
    // progress twice reports nothing. Moving the plate at a to ID 6 reports row 0's ID, name and
    // state cells, and row 1's ID and state cells. Greying reports all four cells of row 0.
    // Editing the name of list record 1, which holds ID 6, reports the name cell of both rows now
    // under ID 6.
    const std::vector<Step> steps = {
        {"same answer again", [&] { m_board->answer(a, QStringLiteral("5")); }, ""},
        {"progress", [&] { m_board->setState(b, PlateState::Updating, 37); }, "1:0 1:3"},
        {"more progress: the new text in both cells",
         [&] { m_board->setState(b, PlateState::Updating, 38); }, "1:0 1:3"},
        {"same progress", [&] { m_board->setState(b, PlateState::Updating, 38); }, ""},
        // Both plates now carry ID 6: each names the other.
        {"ID changes to another row's", [&] { m_board->answer(a, QStringLiteral("6")); },
         "0:0 0:2 0:3 1:0 1:3"},
        {"offline greys the row", [&] { m_board->setState(a, PlateState::Offline, 0); },
         "0:0 0:1 0:2 0:3"},
        {"name edited in the list",
         [&] { names.setCell(1, NameList::NameColumn, QStringLiteral("赵敏")); }, "0:2 1:2"},
    };
    // The step's description becomes the failure message, so the failing step is named.
    for (const Step &step : steps)
        QVERIFY2(changedCells(step.change).join(u' ') == QLatin1String(step.cells), step.what);
    // No step adds a row, not even the ID change.
    QCOMPARE(inserted.size(), 2);
}

void TestPlateBoard::newSweepResets() {
    m_board->answer(QStringLiteral("127.0.0.2"), QStringLiteral("5"));
    // Both plates answer under ID 5. After clear, findAddress no longer finds any address for that
    // ID.
    m_board->answer(QStringLiteral("127.0.0.3"), QStringLiteral("5"));
    QSignalSpy reset(m_board.get(), &QAbstractItemModel::modelReset);
    m_board->clear();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(m_board->rowCount(), 0);
    QCOMPARE(m_board->findAddress(QStringLiteral("5")), QString());
    // The addresses of the last sweep are forgotten: they come back as new rows.
    m_board->answer(QStringLiteral("127.0.0.3"), QStringLiteral("7"));
    QCOMPARE(m_board->addresses(), QStringList{QStringLiteral("127.0.0.3")});
    QCOMPARE(m_board->data(m_board->index(0, 3)).toString(), QStringLiteral("在线"));
}

void TestPlateBoard::countsByState_data() {
    // The entries' plate IDs; each plate as "ID state" (the state a delivery or the presence
    // check gave it, or none: it only answered).
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("plates");
    QTest::addColumn<QString>("text");
    // With no plates, only the list count appears. A state's count is left out of the text while
    // it is zero.
    QTest::newRow("nothing yet") << QStringList() << QStringList() << QStringLiteral("名单 0");
    QTest::newRow("list alone") << QStringList{u"1"_s, u"2"_s, u"3"_s} << QStringList()
                                << QStringLiteral("名单 3");
    QTest::newRow("all online") << QStringList{u"1"_s, u"2"_s} << QStringList{u"1"_s, u"2"_s}
                                << QStringLiteral("名单 2 · 在线 2");
    // Updated plates are online too: only the offline ones are not.
    QTest::newRow("updated and offline")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}
        << QStringList{u"1 updated"_s, u"2 updated"_s, u"3"_s, u"4 offline"_s}
        << QStringLiteral("名单 4 · 在线 3 · 已更新 2 · 离线 1");
    // Six plates make six rows. Online 5 is the six less the one offline plate. Of the two plates
    // under ID 9, which has no list entry, only the one with no other state counts as not on the
    // list. The offline one counts as offline.
    QTest::newRow("every state")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}
        << QStringList{u"1 updating"_s, u"2 notconnected"_s, u"3 failed"_s,
                       u"9"_s,          u"9 offline"_s,      u"5"_s}
        << QStringLiteral(
               "名单 5 · 在线 5 · 更新中 1 · 未连接 1 · 传输失败 1 · 不在名单 1 · 离线 1");
    QTest::newRow("only offline") << QStringList{u"1"_s} << QStringList{u"1 offline"_s}
                                  << QStringLiteral("名单 1 · 离线 1");
}

void TestPlateBoard::countsByState() {
    QFETCH(QStringList, entries);
    QFETCH(QStringList, plates);
    QFETCH(QString, text);
    NameList names;
    QList<NameRecord> records;
    for (const QString &id : entries)
        records.append({int(records.size()) + 1, id, QString(), QString(), QString()});
    names.append(records);
    m_board->setNameList(&names);
    const QHash<QString, PlateState> states{{u"offline"_s, PlateState::Offline},
                                            {u"updating"_s, PlateState::Updating},
                                            {u"updated"_s, PlateState::Updated},
                                            {u"notconnected"_s, PlateState::NotConnected},
                                            {u"failed"_s, PlateState::TransferFailed}};
    // Plate i gets address 127.0.0.(i+2), so the first plate is 127.0.0.2. It answers first, and
    // only then is its state set, with progress 100.
    for (int i = 0; i < plates.size(); ++i) {
        const QStringList parts = plates[i].split(u' ');
        const QString address = QStringLiteral("127.0.0.%1").arg(i + 2);
        m_board->answer(address, parts[0]);
        if (parts.size() > 1)
            m_board->setState(address, states.value(parts[1]), 100);
    }
    // The list size passed here supplies the list count that the text opens with.
    const PlateCounts counts = countPlates(names.count(), *m_board);
    QCOMPARE(plateCountsText(counts), text);
    int total = 0;
    for (int n : counts.byState)
        total += n;
    QCOMPARE(total, m_board->rowCount()); // every plate counted once, in its own state
}

QTEST_MAIN(TestPlateBoard)
#include "test_plateboard.moc"
