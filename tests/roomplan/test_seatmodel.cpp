// The seats as items: names, states from the board, accessible text, unseated entries, hand
// edits of the plan; and the thumbnails from the picture pipeline.
#include <QSignalSpy>
#include <QTest>

#include "layout/platedesign.h"
#include "layout/renderer.h"
#include "namelist/namelist.h"
#include "net/plateboard.h"
#include "roomplan/roomplan.h"
#include "roomplan/seatmodel.h"
#include "roomplan/seatthumbnails.h"
#include "support/sampleentries.h"
#include "support/sampleplan.h"
#include "support/tempworkdir.h"

using namespace delvora;
using namespace delvora::test;
using namespace Qt::StringLiterals;

class TestSeatModel : public QObject {
    Q_OBJECT
private slots:
    void seatsShowEntriesAndStates();
    void handEdits();
    void thumbnailsAreThePicturesScaled();
};

// Five sample entries carry IDs 100 to 104. Moving the fifth to 777 leaves seat 4 (ID 104) empty
// and entry 4 with no seat. The sample plan has six seats, and seat 5 carries ID 105, which no
// entry has.
void TestSeatModel::seatsShowEntriesAndStates() {
    NameList list;
    QList<NameRecord> entries = sampleEntries(5); // IDs 100-104
    entries[0].name = u"王建国"_s;
    entries[0].organisation = u"市人民政府办公室"_s;
    entries[4].id = u"777"_s;
    list.append(entries);
    PlateBoard board;
    board.setNameList(&list);
    SeatModel seats(list);
    seats.setBoard(&board);
    seats.setPlan(samplePlan());
    QCOMPARE(seats.rowCount(), 6);
    // Accessible text joins label, ID, name, organisation and state with full-width commas, and it
    // ends in 未找到 while the board has no state for the seat.
    auto text = [&](int seat) { return seats.index(seat).data(Qt::AccessibleTextRole).toString(); };

    QCOMPARE(text(0), u"主席台 1，ID 100，王建国，市人民政府办公室，未找到"_s);
    QCOMPARE(seats.index(4).data().toString(), u"空位"_s); // ID 104 is on no entry
    QCOMPARE(seats.unseatedEntries(), QList<int>{4});

    // The board's states, live.
    QSignalSpy changed(&seats, &QAbstractItemModel::dataChanged);
    // The answers for 100 and 101 put seats 0 and 1 online, and the answer for 105 reaches seat 5,
    // whose ID is on no entry, so it reads NotListed.
    board.answer(u"127.0.0.10"_s, u"100"_s);
    board.answer(u"127.0.0.11"_s, u"101"_s);
    board.answer(u"127.0.0.12"_s, u"105"_s);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(seats.index(0).data(SeatModel::StateRole).toInt(), int(PlateState::Online));
    QCOMPARE(text(0), u"主席台 1，ID 100，王建国，市人民政府办公室，在线"_s);
    // The Updated text goes on after the state word, so only its start is compared.
    board.setState(u"127.0.0.10"_s, PlateState::Updated, 100);
    QCOMPARE(seats.index(0).data(SeatModel::StateRole).toInt(), int(PlateState::Updated));
    QVERIFY(text(0).startsWith(u"主席台 1，ID 100，王建国，市人民政府办公室，已更新 "_s));
    board.setState(u"127.0.0.11"_s, PlateState::TransferFailed, 0);
    QCOMPARE(seats.index(1).data(SeatModel::StateTextRole).toString(), u"传输失败"_s);
    // A plate whose ID no entry carries.
    QCOMPARE(seats.index(5).data(SeatModel::StateRole).toInt(), int(PlateState::NotListed));
    QCOMPARE(seats.index(2).data(SeatModel::StateRole).toInt(), -1);

    // Another board takes the first one's place, and the first one's changes reach no seat.
    PlateBoard other;
    other.setNameList(&list);
    // Once the board is swapped, states come only from the new one, so the old board's changes
    // leave seat 0 at -1. After setBoard(nullptr), seats 0 and 1 have no state at all.
    seats.setBoard(&other);
    QCOMPARE(text(0), u"主席台 1，ID 100，王建国，市人民政府办公室，未找到"_s);
    board.setState(u"127.0.0.10"_s, PlateState::Offline, 0);
    QCOMPARE(seats.index(0).data(SeatModel::StateRole).toInt(), -1);
    other.answer(u"127.0.0.20"_s, u"100"_s);
    QCOMPARE(seats.index(0).data(SeatModel::StateRole).toInt(), int(PlateState::Online));
    seats.setBoard(nullptr);
    QCOMPARE(seats.index(0).data(SeatModel::StateRole).toInt(), -1);
    other.answer(u"127.0.0.21"_s, u"101"_s);
    QCOMPARE(seats.index(1).data(SeatModel::StateTextRole).toString(), u"未找到"_s);

    // The list's edits reach the seats.
    list.editCell(4, NameList::IdColumn, u"104"_s);
    // Typing 104 back on entry 4 gives seat 4 its entry again and leaves no entry unseated.
    QCOMPARE(seats.index(4).data().toString(), u"名字4"_s);
    QVERIFY(seats.unseatedEntries().isEmpty());
    // swapSeats exchanges the seats of entries 0 and 1, so seat 0 shows entry 1's name and the two
    // lookups cross.
    list.swapSeats(0, 1);
    QCOMPARE(seats.index(0).data().toString(), u"名字1"_s);
    QCOMPARE(seats.entryOfSeat(1), 0);
    QCOMPARE(seats.seatOfEntry(0), 1);
}

// Each accepted hand edit emits planChanged once and each refused one emits nothing, so the move,
// ID, label, add and remove make the five counted at the end.
void TestSeatModel::handEdits() {
    NameList list;
    list.append(sampleEntries(3));
    SeatModel seats(list);
    seats.setPlan(samplePlan());
    QSignalSpy planChanged(&seats, &SeatModel::planChanged);
    const QPointF first = seats.index(0).data(SeatModel::PositionRole).toPointF();

    // Onto a neighbour is refused, beside it is taken.
    QVERIFY(!seats.moveSeat(0, first + QPointF(0.5, 0)));
    // Half a seat sideways clashes with a neighbour, one seat down is free, and a negative x is
    // refused.
    QVERIFY(seats.moveSeat(0, first + QPointF(0, 1)));
    QCOMPARE(seats.index(0).data(SeatModel::PositionRole).toPointF(), first + QPointF(0, 1));
    QVERIFY(!seats.moveSeat(0, QPointF(-1, 0)));

    // IDs typed by hand follow the ID rule; two seats with one ID are both marked.
    QVERIFY(!seats.setSeatId(1, u"10000"_s));
    // The values 10000, -3 and a blank are refused. ID 105 is already on seat 5, so both seats are
    // marked and the text adds ID重复. Entry 1's ID 101 is now on no seat, so that entry becomes
    // unseated.
    QVERIFY(!seats.setSeatId(1, u"-3"_s));
    QVERIFY(!seats.setSeatId(1, u" "_s));
    QVERIFY(seats.setSeatId(1, u"105"_s));
    QVERIFY(seats.index(1).data(SeatModel::SharedIdRole).toBool());
    QVERIFY(seats.index(5).data(SeatModel::SharedIdRole).toBool());
    QVERIFY(seats.index(1).data(Qt::AccessibleTextRole).toString().contains(u"ID 105 ID重复"_s));
    QVERIFY(!seats.index(0).data(SeatModel::SharedIdRole).toBool());
    QCOMPARE(seats.unseatedEntries(), QList<int>{1}); // ID 101 has no seat now

    QVERIFY(seats.setSeatLabel(2, u"贵宾"_s));
    QCOMPARE(seats.plan().seats[2].label, u"贵宾"_s);

    // The new seat goes at the end, at index 6, here with ID 106. A second seat half a seat away
    // from it is refused with -1.
    const int added = seats.addSeat(QPointF(10, 0));
    QCOMPARE(added, 6);
    QCOMPARE(seats.plan().seats[added].id, u"106"_s);
    QCOMPARE(seats.addSeat(QPointF(10.5, 0.5)), -1); // on the new one
    QVERIFY(!clashingSeats(seats.plan()));
    // Removing seat 1 brings the count back to six and ends the shared ID, so seat 5, now at index
    // 4, is no longer marked.
    QVERIFY(seats.removeSeat(1));
    QCOMPARE(seats.rowCount(), 6);
    QVERIFY(!seats.index(4).data(SeatModel::SharedIdRole).toBool());
    QCOMPARE(planChanged.size(), 5);
}

// Thumbnails are drawn in the background, so QTRY waits for isDone. Each must equal the full plate
// rendered from its entry's texts and put through scaledPicture. Seat 4 holds ID 104, which no
// entry carries, so its image is null.
void TestSeatModel::thumbnailsAreThePicturesScaled() {
    NameList list;
    list.append(sampleEntries(4));
    TempWorkDir dir; // the working folder the design reads its files from
    dir.installResource(u"red.jpg"_s);
    PlateDesign design;
    QVERIFY(design.loadFromFiles(u"./red.jpg"_s));
    SeatModel seats(list);
    seats.setPlan(samplePlan());
    SeatThumbnails thumbnails(list, design, seats);
    QTRY_VERIFY(thumbnails.isDone());
    auto scaled = [&](int entry) {
        const QImage full =
            renderPlate(design.layout(), design.canvas().background(), list.at(entry).texts());
        return SeatThumbnails::scaledPicture(full, thumbnails.size());
    };
    for (int seat = 0; seat < 4; ++seat) {
        const QImage thumb = seats.index(seat).data(SeatModel::ThumbnailRole).value<QImage>();
        QCOMPARE(thumb.size(), thumbnails.size());
        QCOMPARE(thumb, scaled(seat));
    }
    QVERIFY(seats.index(4).data(SeatModel::ThumbnailRole).value<QImage>().isNull()); // 空位

    // An edit of a name: that seat's thumbnail follows.
    const QImage before = seats.index(2).data(SeatModel::ThumbnailRole).value<QImage>();
    list.editCell(2, NameList::NameColumn, u"新名字"_s);
    QTRY_VERIFY(seats.index(2).data(SeatModel::ThumbnailRole).value<QImage>() == scaled(2));
    // This shows the rename changed the picture, so the wait above did not pass on the old image.
    QVERIFY(scaled(2) != before);
    // A change of the design draws them all again.
    PlateLayout layout = design.layout();
    layout.rows[1].color = Qt::green;
    // A design change redraws every thumbnail, and waiting for isDone before seat 3 makes sure its
    // new picture is in place.
    design.setLayout(layout);
    QTRY_VERIFY(seats.index(0).data(SeatModel::ThumbnailRole).value<QImage>() == scaled(0));
    QTRY_VERIFY(thumbnails.isDone());
    QCOMPARE(seats.index(3).data(SeatModel::ThumbnailRole).value<QImage>(), scaled(3));
}

QTEST_MAIN(TestSeatModel)
#include "test_seatmodel.moc"
