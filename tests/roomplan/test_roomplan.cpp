// Making a plan from blocks, the seating orders, and 排座 as one step of the list's undo stack.
#include <QTest>

#include "namelist/namelist.h"
#include "roomplan/roomplan.h"
#include "roomplan/seatbyrank.h"
#include "roomplan/seatmodel.h"
#include "roomplan/seatorder.h"

using namespace delvora;

Q_DECLARE_METATYPE(SeatOrder)
Q_DECLARE_METATYPE(QList<BlockShape>)

namespace {

// A list of `count` people with IDs that no seat carries.
QList<NameRecord> people(int count) {
    QList<NameRecord> out;
    for (int i = 0; i < count; ++i)
        out.append({i + 1, QString::number(5000 + i), QStringLiteral("单位%1").arg(i + 1),
                    QStringLiteral("人%1").arg(i + 1), QString()});
    return out;
}

const Seat *seatWithId(const RoomPlan &plan, const QString &id) {
    for (const Seat &s : plan.seats)
        if (s.id == id)
            return &s;
    return nullptr;
}

// The label of the seat whose ID each entry carries, in list order ("" for none).
QStringList seating(const NameList &list, const RoomPlan &plan) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) {
        const Seat *s = seatWithId(plan, list.at(i).id);
        out.append(s ? s->label : QString());
    }
    return out;
}

// The worked plan: a 主席台 of 5 and a 课桌式 of 2 rows of 4.
RoomPlan workedExample() {
    return makePlan({{BlockKind::Dais, 1, 5, 0}, {BlockKind::Classroom, 2, 4, 0}}, 1,
                    Numbering::ReadingOrder)
        .plan;
}

QStringList split(const char *labels) {
    return QString::fromUtf8(labels).split(u',');
}

} // namespace

class TestRoomPlan : public QObject {
    Q_OBJECT
private slots:
    void rowOrders_data();
    void rowOrders();
    void workedPlan_data();
    void workedPlan();
    void seatByRankIsOneUndoStep();
    void absentAndAddedPeopleShift();
    void seatingAroundAbsentAndFixed();
    void madePlans_data();
    void madePlans();
    void numbering();
    void refusedPlans();
    void clashes();
};

void TestRoomPlan::rowOrders_data() {
    QTest::addColumn<SeatOrder>("order");
    QTest::addColumn<int>("seats");
    QTest::addColumn<int>("rowOfBlock");
    QTest::addColumn<QList<int>>("seatOfRank"); // seats counted from 1
    using O = SeatOrder;
    QTest::newRow("centre left first, 5") << O::CentreLeftFirst << 5 << 0 << QList{3, 2, 4, 1, 5};
    QTest::newRow("centre left first, 6")
        << O::CentreLeftFirst << 6 << 0 << QList{3, 4, 2, 5, 1, 6};
    QTest::newRow("centre left first, 1") << O::CentreLeftFirst << 1 << 0 << QList{1};
    QTest::newRow("centre left first, 2") << O::CentreLeftFirst << 2 << 0 << QList{1, 2};
    QTest::newRow("centre right first, 5") << O::CentreRightFirst << 5 << 0 << QList{3, 4, 2, 5, 1};
    QTest::newRow("centre right first, 6")
        << O::CentreRightFirst << 6 << 0 << QList{4, 3, 5, 2, 6, 1};
    QTest::newRow("centre right first, 2") << O::CentreRightFirst << 2 << 0 << QList{2, 1};
    QTest::newRow("centre, second row unchanged")
        << O::CentreLeftFirst << 5 << 1 << QList{3, 2, 4, 1, 5};
    QTest::newRow("left to right, 5") << O::LeftToRight << 5 << 0 << QList{1, 2, 3, 4, 5};
    QTest::newRow("left to right, 6, second row")
        << O::LeftToRight << 6 << 1 << QList{1, 2, 3, 4, 5, 6};
    QTest::newRow("snake, 5, first row") << O::Snake << 5 << 0 << QList{1, 2, 3, 4, 5};
    QTest::newRow("snake, 5, second row") << O::Snake << 5 << 1 << QList{5, 4, 3, 2, 1};
    QTest::newRow("snake, 6, second row") << O::Snake << 6 << 1 << QList{6, 5, 4, 3, 2, 1};
    QTest::newRow("snake, 6, third row") << O::Snake << 6 << 2 << QList{1, 2, 3, 4, 5, 6};
}

void TestRoomPlan::rowOrders() {
    QFETCH(SeatOrder, order);
    QFETCH(int, seats);
    QFETCH(int, rowOfBlock);
    QFETCH(QList<int>, seatOfRank);
    QList<int> got = rowOrder(seats, order, rowOfBlock);
    for (int &p : got)
        ++p;
    QCOMPARE(got, seatOfRank);
}

void TestRoomPlan::workedPlan_data() {
    QTest::addColumn<SeatOrder>("order");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QStringList>("labels"); // the seat of each rank
    QTest::newRow("centre left first, twelve")
        << SeatOrder::CentreLeftFirst << 12
        << split("主席台 3,主席台 2,主席台 4,主席台 1,主席台 5,1排2座,1排3座,1排1座,1排4座,"
                 "2排2座,2排3座,2排1座");
    QTest::newRow("centre right first, thirteen")
        << SeatOrder::CentreRightFirst << 13
        << split("主席台 3,主席台 4,主席台 2,主席台 5,主席台 1,1排3座,1排2座,1排4座,1排1座,"
                 "2排3座,2排2座,2排4座,2排1座");
    QTest::newRow("left to right, fifteen: two unseated")
        << SeatOrder::LeftToRight << 15
        << split("主席台 1,主席台 2,主席台 3,主席台 4,主席台 5,1排1座,1排2座,1排3座,1排4座,"
                 "2排1座,2排2座,2排3座,2排4座,,");
    QTest::newRow("snake, every block starts left")
        << SeatOrder::Snake << 13
        << split("主席台 1,主席台 2,主席台 3,主席台 4,主席台 5,1排1座,1排2座,1排3座,1排4座,"
                 "2排4座,2排3座,2排2座,2排1座");
}

void TestRoomPlan::workedPlan() {
    QFETCH(SeatOrder, order);
    QFETCH(int, entries);
    QFETCH(QStringList, labels);
    const RoomPlan plan = workedExample();
    NameList list;
    list.append(people(entries));
    QVERIFY(seatByRank(list, plan, order));
    QCOMPARE(seating(list, plan), labels);
    // Ranks beyond the seats keep the IDs they had.
    for (int i = int(plan.seats.size()); i < entries; ++i)
        QCOMPARE(list.at(i).id, QString::number(5000 + i));
}

void TestRoomPlan::seatByRankIsOneUndoStep() {
    const RoomPlan plan = workedExample();
    NameList list;
    const QList<NameRecord> before = people(10);
    list.append(before);
    QVERIFY(seatByRank(list, plan, SeatOrder::CentreLeftFirst));
    QCOMPARE(list.undoStack()->count(), 1);
    const QList<NameRecord> after = list.entries();
    // Nothing but the IDs changed.
    for (int i = 0; i < list.count(); ++i) {
        NameRecord expected = before[i];
        expected.id = after[i].id;
        QCOMPARE(after[i], expected);
    }
    QCOMPARE(after[0].id, seatWithId(plan, after[0].id)->id);
    // Seating again in the same order changes nothing and adds no step.
    QVERIFY(!seatByRank(list, plan, SeatOrder::CentreLeftFirst));
    list.undoStack()->undo();
    QCOMPARE(list.entries(), before);
    list.undoStack()->redo();
    QCOMPARE(list.entries(), after);
}

void TestRoomPlan::absentAndAddedPeopleShift() {
    const RoomPlan plan = workedExample();
    NameList list;
    list.append(people(12));
    QVERIFY(seatByRank(list, plan, SeatOrder::CentreLeftFirst));
    const QStringList seated = seating(list, plan);
    const QList<NameRecord> first = list.entries();

    // 人3 is absent: everyone behind moves up one seat, 人4 to where 人3 sat.
    QVERIFY(list.removeEntries({2}));
    QVERIFY(seatByRank(list, plan, SeatOrder::CentreLeftFirst));
    QStringList expected = seated.mid(0, 11);
    QCOMPARE(seating(list, plan), expected);
    QCOMPARE(list.at(2).name, QStringLiteral("人4"));
    QCOMPARE(seating(list, plan)[2], seated[2]);
    QCOMPARE(seating(list, plan)[10], seated[10]); // 人12 in what was 人11's seat

    // Undo of 排座, then of the deletion: the old seating is back.
    list.undoStack()->undo();
    list.undoStack()->undo();
    QCOMPARE(list.entries(), first);

    // Someone added in front: everyone moves back one seat, 人12 to the last free one.
    list.addEntry(-1);
    list.editCell(0, NameList::NameColumn, QStringLiteral("新人"));
    QVERIFY(seatByRank(list, plan, SeatOrder::CentreLeftFirst));
    const QStringList now = seating(list, plan);
    QCOMPARE(now[0], seated[0]);
    for (int k = 1; k < 12; ++k) {
        QCOMPARE(list.at(k).name, QStringLiteral("人%1").arg(k));
        QCOMPARE(now[k], seated[k]); // 人k sat in seated[k - 1]
    }
    QCOMPARE(now[12], QStringLiteral("2排4座"));
}

static QStringList ids(const NameList &list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.at(i).id;
    return out;
}

void TestRoomPlan::seatingAroundAbsentAndFixed() {
    NameList list;
    SeatModel seats(list);
    seats.setPlan(workedExample());
    // The worked plan numbers in reading order: 主席台 1-5, 1排 6-9, 2排 10-13, each row left
    // to right. 居中·先左后右 then offers the IDs 3 2 4 1 5 | 7 8 6 9 | 11 12 10 13.
    QCOMPARE(seats.seatIds(), split("1,2,3,4,5,6,7,8,9,10,11,12,13"));
    list.append(people(12));
    const QStringList start = ids(list);
    QUndoStack &history = *list.undoStack();

    // Rank 2 is absent: it gives up 5001 and takes no seat; the eleven others flow on.
    QVERIFY(list.setAbsent({1}, true));
    QCOMPARE(history.undoText(), QStringLiteral("缺席"));
    QCOMPARE(list.at(1).keptId, QStringLiteral("5001"));
    const QStringList marked = ids(list);
    QVERIFY(seatByRank(list, seats.plan(), SeatOrder::CentreLeftFirst));
    QCOMPARE(ids(list), split("3,,2,4,1,5,7,8,6,9,11,12"));
    QCOMPARE(seats.unseatedEntries(), QList<int>{}); // the absent entry waits for no seat

    // 主席台 seat 5 is fixed with rank 12 on it: it is left out of the order, rank 12 stays.
    history.undo();
    QCOMPARE(ids(list), marked);
    QVERIFY(list.editCell(11, NameList::IdColumn, QStringLiteral("5")));
    const QStringList onFixed = ids(list);
    QVERIFY(seats.setFixed({4}, true));
    QCOMPARE(history.undoText(), QStringLiteral("固定座位"));
    QVERIFY(seatByRank(list, seats.plan(), SeatOrder::CentreLeftFirst));
    QCOMPARE(ids(list), split("3,,2,4,1,7,8,6,9,11,12,5"));

    // Each step undone in turn.
    history.undo();
    QCOMPARE(ids(list), onFixed);
    history.undo();
    QVERIFY(!seats.plan().seats[4].fixed);
    history.undo();
    QCOMPARE(ids(list), marked);
    history.undo();
    QCOMPARE(ids(list), start);
    QVERIFY(!list.at(1).absent);
    QCOMPARE(list.entries(), people(12));
}

void TestRoomPlan::madePlans_data() {
    QTest::addColumn<QList<BlockShape>>("blocks");
    QTest::addColumn<int>("seats");
    QTest::addColumn<QString>("firstLabel");
    QTest::newRow("dais") << QList<BlockShape>{{BlockKind::Dais, 1, 7, 0}} << 7
                          << QStringLiteral("主席台 1");
    QTest::newRow("classroom with aisle")
        << QList<BlockShape>{{BlockKind::Classroom, 3, 6, 3}} << 18 << QStringLiteral("1排1座");
    QTest::newRow("U") << QList<BlockShape>{{BlockKind::UShape, 4, 5, 0}} << 13
                       << QStringLiteral("U形 1");
    QTest::newRow("hollow") << QList<BlockShape>{{BlockKind::Hollow, 3, 6, 0}} << 18
                            << QStringLiteral("回字形 1");
    QTest::newRow("round tables") << QList<BlockShape>{{BlockKind::RoundTables, 6, 10, 0}} << 60
                                  << QStringLiteral("A桌 1");
    QTest::newRow("round tables of two")
        << QList<BlockShape>{{BlockKind::RoundTables, 2, 2, 0}} << 4 << QStringLiteral("A桌 1");
    QTest::newRow("all five") << QList<BlockShape>{{BlockKind::Dais, 1, 9, 0},
                                                   {BlockKind::Classroom, 10, 20, 10},
                                                   {BlockKind::UShape, 3, 4, 0},
                                                   {BlockKind::Hollow, 2, 3, 0},
                                                   {BlockKind::RoundTables, 30, 12, 0}}
                              << 9 + 200 + 10 + 10 + 360 << QStringLiteral("主席台 1");
}

void TestRoomPlan::madePlans() {
    QFETCH(QList<BlockShape>, blocks);
    QFETCH(int, seats);
    QFETCH(QString, firstLabel);
    const MadePlan made = makePlan(blocks, 100, Numbering::ReadingOrder);
    QCOMPARE(made.fault, PlanFault::None);
    QCOMPARE(made.plan.seats.size(), seats);
    QCOMPARE(made.plan.blocks.size(), blocks.size());
    QCOMPARE(made.plan.seats.first().label, firstLabel);
    // No two seats on one spot or on one place of a block, every ID once and in range.
    QVERIFY(!clashingSeats(made.plan));
    QVERIFY(!sharedIds(made.plan).contains(true));
    QSet<QString> labels;
    for (const Seat &s : made.plan.seats) {
        QVERIFY(s.x >= 0 && s.y >= 0);
        QVERIFY(s.id.toInt() >= 100 && s.id.toInt() < 100 + seats);
        labels.insert(s.label);
    }
    QCOMPARE(labels.size(), seats);
    // Every seat takes a rank.
    QList<int> order = seatOrder(made.plan, SeatOrder::CentreLeftFirst);
    std::sort(order.begin(), order.end());
    QCOMPARE(order.size(), seats);
    QCOMPARE(std::unique(order.begin(), order.end()), order.end());
}

void TestRoomPlan::numbering() {
    // 2 rows of 3 with an aisle after seat 2: reading order and S-shape.
    const QList<BlockShape> blocks{{BlockKind::Classroom, 2, 3, 2}};
    auto ids = [&](Numbering n) {
        QStringList out;
        for (const Seat &s : makePlan(blocks, 7, n).plan.seats)
            out.append(s.label + u'=' + s.id);
        return out;
    };
    QCOMPARE(ids(Numbering::ReadingOrder), split("1排1座=7,1排2座=8,1排3座=9,2排1座=10,2排2座=11,"
                                                 "2排3座=12"));
    QCOMPARE(ids(Numbering::Snake), split("1排1座=7,1排2座=8,1排3座=9,2排1座=12,2排2座=11,"
                                          "2排3座=10"));
    const RoomPlan plan = makePlan(blocks, 7, Numbering::ReadingOrder).plan;
    QCOMPARE(plan.seats[2].x - plan.seats[1].x, 2.0); // the aisle
}

void TestRoomPlan::refusedPlans() {
    QCOMPARE(makePlan({{BlockKind::Classroom, 40, 50, 0}}, 1, Numbering::ReadingOrder).fault,
             PlanFault::None);
    const MadePlan tooLarge = makePlan(
        {{BlockKind::Classroom, 40, 50, 0}, {BlockKind::Dais, 1, 1, 0}}, 1, Numbering::Snake);
    QCOMPARE(tooLarge.fault, PlanFault::TooManySeats);
    QVERIFY(tooLarge.plan.isEmpty());
    QCOMPARE(makePlan({{BlockKind::Classroom, 1000000, 1000000, 0}}, 1, Numbering::Snake).fault,
             PlanFault::TooManySeats);
    QCOMPARE(makePlan({{BlockKind::Dais, 1, 10, 0}}, 9991, Numbering::Snake).fault,
             PlanFault::IdsBeyondRange);
    QCOMPARE(makePlan({{BlockKind::Dais, 1, 10, 0}}, 9990, Numbering::Snake).fault,
             PlanFault::None);
    QCOMPARE(makePlan({{BlockKind::Dais, 1, 0, 0}}, 1, Numbering::Snake).fault, PlanFault::Empty);
}

void TestRoomPlan::clashes() {
    RoomPlan plan = workedExample();
    QVERIFY(!clashingSeats(plan));
    // Less than a seat apart on both axes.
    RoomPlan near = plan;
    near.seats[7].x = near.seats[6].x + 0.5;
    near.seats[7].y = near.seats[6].y + 0.9;
    QCOMPARE(clashingSeats(near), std::make_optional(std::pair{6, 7}));
    // Apart, but on one place of its block.
    RoomPlan samePlace = plan;
    samePlace.seats[1].place = 0;
    QCOMPARE(clashingSeats(samePlace), std::make_optional(std::pair{0, 1}));
    RoomPlan sameId = plan;
    sameId.seats[4].id = sameId.seats[0].id;
    QCOMPARE(sharedIds(sameId), (QList<bool>{true, false, false, false, true} + QList<bool>(8)));
}

QTEST_GUILESS_MAIN(TestRoomPlan)
#include "test_roomplan.moc"
