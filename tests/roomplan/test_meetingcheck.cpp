// 会前检查 on the list, the plan and a stand-in board: each problem found once, where it is.
#include <QTest>

#include "namelist/namelist.h"
#include "net/platestate.h"
#include "roomplan/meetingcheck.h"

using namespace delvora;
using namespace Qt::StringLiterals;
using States = QHash<QString, PlateStates::StateShown>;

namespace {

// The board's states by plate ID, set by hand.
class StandInBoard : public PlateStates {
public:
    // Returned as is by statesById; tests change it between checks.
    QHash<QString, StateShown> states;
    QHash<QString, StateShown> statesById() const override { return states; }
    // Never calls back, so a test reruns checkMeeting after changing states.
    void watchStates(QObject *, std::function<void()>) const override {}
};

// The StateShown fields are the state as an int, its shown text, and the out-of-date flag.
PlateStates::StateShown shown(PlateState state, const QString &text, bool outOfDate = false) {
    return {int(state), text, outOfDate};
}

// Only seq, id and name are set; every other field keeps its default.
NameRecord person(int seq, const QString &id, const QString &name) {
    NameRecord r;
    r.seq = seq;
    r.id = id;
    r.name = name;
    return r;
}

// Marked absent with the name 缺; keptId is the ID held for the entry, and id is its current ID,
// empty unless given.
NameRecord absentPerson(int seq, const QString &keptId, const QString &id = {}) {
    NameRecord r = person(seq, id, u"缺"_s);
    r.absent = true;
    r.keptId = keptId;
    return r;
}

// Seat i sits at x = i with label "S" plus its ID, so the seat with ID 2 is labelled S2.
RoomPlan seatsWithIds(const QStringList &ids) {
    RoomPlan plan;
    for (int i = 0; i < ids.size(); ++i) {
        Seat s;
        s.x = i;
        s.label = QStringLiteral("S%1").arg(ids[i]);
        s.id = ids[i];
        plan.seats << s;
    }
    return plan;
}

// Each item as "group:e<position>" or "group:s<seat>", in the check's order.
QStringList found(const MeetingCheck &check) {
    // An item with a seat index (>= 0) is keyed by that 0-based seat; otherwise by its 0-based
    // entry index.
    QStringList out;
    for (const CheckItem &item : check.items)
        out << checkGroupKey(item.group) + (item.seat >= 0
                                                ? QStringLiteral(":s%1").arg(item.seat)
                                                : QStringLiteral(":e%1").arg(item.entry));
    return out;
}

} // namespace

class TestMeetingCheck : public QObject {
    Q_OBJECT
private slots:
    void oneOfEach();
    void cases_data();
    void cases();
};

// A plan with exactly one of each problem gives exactly those items, each naming its entry or
// seat, and the headings count them.
void TestMeetingCheck::oneOfEach() {
    // Traced: entry 3 (ID 7) has no seat, so unseated e3; seat 3 (ID 4) has no present entry, so
    // empty s3; seat 1 (ID 2) is offline, so missing s1; ID 3 is out of date, so entry 2; entries
    // 0 and 4 share ID 1; absent entry 5 keeps ID 4.
    NameList list;
    list.append({person(1, u"1"_s, u"甲"_s), person(2, u"2"_s, u"乙"_s), person(3, u"3"_s, u"丙"_s),
                 person(4, u"7"_s, u"戊"_s), person(5, u"1"_s, u"己"_s), absentPerson(6, u"4"_s)});
    list.setOverflowRows({0, 0, 0, 0, 0b100, 0});
    const RoomPlan plan = seatsWithIds({u"1"_s, u"2"_s, u"3"_s, u"4"_s});
    StandInBoard board;
    board.states = {{u"1"_s, shown(PlateState::Online, u"在线"_s)},
                    {u"2"_s, shown(PlateState::Offline, u"离线"_s)},
                    {u"3"_s, shown(PlateState::OutOfDate, u"待更新"_s, true)},
                    {u"7"_s, shown(PlateState::Online, u"在线"_s)}};

    const MeetingCheck check = checkMeeting(list, plan, &board);
    // Items come grouped in this order of groups and, within a group, by position.
    QCOMPARE(found(check), QStringList({u"unseated:e3"_s, u"emptySeats:s3"_s, u"platesMissing:s1"_s,
                                        u"outOfDate:e2"_s, u"sharedIds:e0"_s, u"sharedIds:e4"_s,
                                        u"overflowing:e4"_s, u"absentSeated:e5"_s}));
    QVERIFY(!check.allReady());
    QCOMPARE(check.count(CheckGroup::SharedIds), 2);
    QCOMPARE(checkGroupHeading(CheckGroup::SharedIds, 2), QStringLiteral("重复的ID (2)"));
    const CheckItem offline = check.group(CheckGroup::PlatesAbsent).first();
    // The text joins seat label, ID, name and the board's shown state.
    QCOMPARE(offline.text(), QStringLiteral("座位 S2 · ID 2 — 乙 · 离线"));
    const CheckItem unseated = check.group(CheckGroup::Unseated).first();
    QCOMPARE(unseated.text(), QStringLiteral("序号 4 · 戊 · ID 7"));
    QCOMPARE(check.group(CheckGroup::Overflowing).first().detail, QStringLiteral("第3行超出"));

    // Put right, nothing is listed.
    list.setCell(3, NameList::IdColumn, QStringLiteral("4"));
    list.setCell(4, NameList::IdColumn, QStringLiteral("5"));
    list.setOverflowRows({});
    list.replaceEntries([&] {
        QList<NameRecord> entries = list.entries();
        entries[5].keptId.clear();
        return entries;
    }());
    board.states[u"2"_s] = shown(PlateState::Updated, u"已更新"_s);
    board.states[u"3"_s] = shown(PlateState::Updated, u"已更新"_s);
    board.states[u"4"_s] = shown(PlateState::Online, u"在线"_s);
    const RoomPlan fixed = seatsWithIds({u"1"_s, u"2"_s, u"3"_s, u"4"_s});
    QCOMPARE(found(checkMeeting(list, fixed, &board)), QStringList({u"unseated:e4"_s}));
    // A fifth seat with ID 5 seats entry 4, leaving exactly one item.
    QVERIFY(checkMeeting(list, seatsWithIds({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}), &board)
                .items.size() == 1); // the plate of 5 is not on the board
    board.states[u"5"_s] = shown(PlateState::Online, u"在线"_s);
    QVERIFY(checkMeeting(list, seatsWithIds({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}), &board)
                .allReady());
}

void TestMeetingCheck::cases_data() {
    QTest::addColumn<QList<NameRecord>>("entries");
    QTest::addColumn<QStringList>("seatIds");
    QTest::addColumn<States>("states");
    QTest::addColumn<QStringList>("expected");

    // Only IDs 1 and 2 have board states in this set.
    const States online = {{u"1"_s, shown(PlateState::Online, u"在线"_s)},
                           {u"2"_s, shown(PlateState::Online, u"在线"_s)}};
    // With no seats at all, entry 2 (ID 9) is not reported, and no other item appears.
    QTest::newRow("no plan: nobody lacks a seat")
        << QList<NameRecord>{person(1, u"1"_s, u"甲"_s), person(2, u"9"_s, u"乙"_s)}
        << QStringList() << online << QStringList();
    QTest::newRow("seated plate not on the board")
        << QList<NameRecord>{person(1, u"1"_s, u"甲"_s), person(2, u"3"_s, u"乙"_s)}
        << QStringList{u"1"_s, u"3"_s} << online << QStringList{u"platesMissing:s1"_s};
    // The out-of-date flag, not the state itself, brings the outOfDate item: here NotConnected
    // with the flag set is reported, while TransferFailed without it in the next row is not.
    QTest::newRow("failed delivery while out of date")
        << QList<NameRecord>{person(1, u"1"_s, u"甲"_s)} << QStringList{u"1"_s}
        << States{{u"1"_s, shown(PlateState::NotConnected, u"连接失败 待更新"_s, true)}}
        << QStringList{u"outOfDate:e0"_s};
    QTest::newRow("failed delivery, plate up to date")
        << QList<NameRecord>{person(1, u"1"_s, u"甲"_s)} << QStringList{u"1"_s}
        << States{{u"1"_s, shown(PlateState::TransferFailed, u"传输失败"_s)}} << QStringList();
    // Two entries share ID 1, so the item names entry 1, the later one, besides both sharedIds
    // items.
    QTest::newRow("out of date: the last entry of the ID is named")
        << QList<NameRecord>{person(1, u"1"_s, u"甲"_s), person(2, u"1"_s, u"乙"_s)}
        << QStringList{u"1"_s} << States{{u"1"_s, shown(PlateState::OutOfDate, u"待更新"_s, true)}}
        << QStringList{u"outOfDate:e1"_s, u"sharedIds:e0"_s, u"sharedIds:e1"_s};
    // Duplicate IDs on seats are reported by seat index, and no seat is reported empty.
    QTest::newRow("two seats with one ID")
        << QList<NameRecord>{person(1, u"1"_s, u"甲"_s)} << QStringList{u"1"_s, u"1"_s} << online
        << QStringList{u"sharedIds:s0"_s, u"sharedIds:s1"_s};
    // An empty keptId with current ID 2 gives both an empty seat 1 and absentSeated for entry 1.
    QTest::newRow("absent entry still holding an ID")
        << QList<NameRecord>{person(1, u"1"_s, u"甲"_s), absentPerson(2, u""_s, u"2"_s)}
        << QStringList{u"1"_s, u"2"_s} << online
        << QStringList{u"emptySeats:s1"_s, u"absentSeated:e1"_s};
    QTest::newRow("absent entry whose seat went to another")
        << QList<NameRecord>{person(1, u"1"_s, u"甲"_s), absentPerson(2, u"1"_s)}
        << QStringList{u"1"_s} << online << QStringList();
    QTest::newRow("absent entry whose kept ID no seat carries")
        << QList<NameRecord>{person(1, u"1"_s, u"甲"_s), absentPerson(2, u"8"_s)}
        << QStringList{u"1"_s} << online << QStringList();
    QTest::newRow("absent entries neither lack a seat nor share IDs")
        << QList<NameRecord>{person(1, u"1"_s, u"甲"_s), absentPerson(2, u"5"_s),
                             absentPerson(3, u"5"_s)}
        << QStringList{u"1"_s} << online << QStringList();
}

void TestMeetingCheck::cases() {
    QFETCH(QList<NameRecord>, entries);
    QFETCH(QStringList, seatIds);
    QFETCH(States, states);
    QFETCH(QStringList, expected);
    // Builds CheckInput directly, with the states as a plain hash and no board.
    CheckInput input;
    input.entries = entries;
    input.plan = seatsWithIds(seatIds);
    input.states = states;
    QCOMPARE(found(checkMeeting(input)), expected);
}

QTEST_GUILESS_MAIN(TestMeetingCheck)
#include "test_meetingcheck.moc"
