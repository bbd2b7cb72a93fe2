#include <QRegularExpression>
#include <QtTest>

#include "namelist/namelist.h"
#include "pdftools.h"
#include "printing/pdfexport.h"
#include "printing/printoptions.h"
#include "printing/printtexts.h"
#include "printing/seatingchart.h"
#include "roomplan/roomplantexts.h"
#include "roomplan/seatmodel.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// A dais of 5 and a classroom block of 3 rows of 8 with an aisle: 29 seats, IDs 1 to 29.
RoomPlan daisAndClassroom() {
    return makePlan({{BlockKind::Dais, 1, 5, 0}, {BlockKind::Classroom, 3, 8, 4}}, 1,
                    Numbering::ReadingOrder)
        .plan;
}

// An entry for every seat but the last two, which stay empty.
QList<NameRecord> people(const RoomPlan &plan) {
    const QStringList surnames = {QStringLiteral("张"), QStringLiteral("王"), QStringLiteral("李"),
                                  QStringLiteral("赵"), QStringLiteral("欧阳")};
    QList<NameRecord> list;
    for (int i = 0; i + 2 < plan.seats.size(); ++i)
        list.append({i + 1, plan.seats[i].id, QStringLiteral("第%1研究所").arg(i + 1),
                     surnames[i % surnames.size()] + QStringLiteral("代表%1").arg(i + 1),
                     QStringLiteral("所长")});
    return list;
}

// The plan with its people, as the window holds them, and the plates' fonts.
struct Room {
    ShippedDesign shipped;
    const RoomPlan plan = daisAndClassroom();
    NameList names;
    SeatModel seats{names};

    Room() {
        names.append(people(plan));
        seats.setPlan(plan);
    }
};

QString withoutSpaces(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Every page's text with its blanks and line breaks taken out.
QStringList pageTexts(const QString &pdf) {
    QStringList pages;
    for (int page = 1; page <= pdfInfo(pdf).pages; ++page)
        pages << withoutSpaces(pdfPageText(pdf, page));
    return pages;
}

} // namespace

class TestSeatingChart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!havePoppler())
            QSKIP("poppler-utils (pdfinfo, pdftotext, pdftoppm) is not installed");
    }
    void everySeatOnOnePage();
    void tiledForALargerText_data();
    void tiledForALargerText();
    void emptySheetsLeftOut();
    void noSeatsNoPages();
};

void TestSeatingChart::everySeatOnOnePage() {
    Room room;
    const QList<NameRecord> before = room.names.entries();

    const QString pdf = room.shipped.dir().file(QStringLiteral("chart.pdf"));
    const SeatingChart chart(chartSeats(room.seats), PrintOptions::kDefaultMargin, 0);
    QCOMPARE(writePdf(chart, PrintOptions().pageLayout(), pdf), PdfOutcome::Written);
    QCOMPARE(pdfInfo(pdf).pages, 1);

    const QString text = pageTexts(pdf).value(0);
    for (const Seat &seat : room.plan.seats)
        QVERIFY2(text.contains(withoutSpaces(seat.label)), qPrintable(seat.label));
    for (const NameRecord &r : before) {
        QVERIFY2(text.contains(r.name), qPrintable(r.name));
        QVERIFY2(text.contains(r.organisation), qPrintable(r.organisation));
    }
    QCOMPARE(text.count(texts::emptySeat()), 2);
    QVERIFY(text.contains(withoutSpaces(texts::frontOfRoom()).remove(u'▲')));
    QVERIFY(!text.contains(u'页')); // one sheet names no place among others

    // The front of the room is above every seat, and the dais above the classroom block.
    const QList<PdfWord> words = pdfWords(pdf);
    const auto top = [&](const QString &word) {
        for (const PdfWord &w : words)
            if (w.text.contains(word))
                return w.box.top();
        return -1.0;
    };
    const qreal front = top(QStringLiteral("前方"));
    QVERIFY(front >= 0);
    for (const NameRecord &r : before)
        QVERIFY2(top(r.name) > front, qPrintable(r.name));
    QVERIFY(top(QStringLiteral("代表5")) < top(QStringLiteral("代表6")));

    // Printing changed neither the list nor the plan.
    QCOMPARE(room.names.entries(), before);
    QCOMPARE(room.seats.plan(), room.plan);
}

void TestSeatingChart::tiledForALargerText_data() {
    QTest::addColumn<qreal>("minText");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("tiled");
    const int land = QPageLayout::Landscape, port = QPageLayout::Portrait;
    // The plan fitted to A4 prints its smallest text at about 4 pt.
    QTest::newRow("small enough on one sheet") << 3.0 << land << false;
    QTest::newRow("12 pt, landscape") << 12.0 << land << true;
    QTest::newRow("10 pt, portrait") << 10.0 << port << true;
    QTest::newRow("largest") << PrintOptions::kMaxTextSize << land << true;
}

void TestSeatingChart::tiledForALargerText() {
    QFETCH(qreal, minText);
    QFETCH(int, orientation);
    QFETCH(bool, tiled);
    Room room;

    PrintOptions options;
    options.orientation = QPageLayout::Orientation(orientation);
    const QSizeF paper = paperMm(options.pageLayout());
    const SeatingChart fitted(chartSeats(room.seats), options.margin, 0);
    const SeatingChart chart(chartSeats(room.seats), options.margin, minText);
    const SeatingChart::Tiling tiling = chart.tiling(paper);
    const int pages = chart.pageCount(paper);
    QCOMPARE(pages > 1, tiled);
    QCOMPARE(pages, int(tiling.sheets.size()));
    QVERIFY(pages <= tiling.across * tiling.down);
    if (tiled) {
        QVERIFY(tiling.seatMm > fitted.tiling(paper).seatMm);
        // As large as asked, unless a seat would be wider than half a sheet.
        QVERIFY(
            SeatingChart::smallTextPt(tiling.seatMm) >= minText - 0.01 ||
            qFuzzyCompare(tiling.seatMm, std::min(tiling.area.width(), tiling.area.height()) / 2));
        QVERIFY(tiling.overlapMm >= tiling.seatMm);
    }

    const QString pdf = room.shipped.dir().file(QStringLiteral("tiled.pdf"));
    QCOMPARE(writePdf(chart, options.pageLayout(), pdf), PdfOutcome::Written);
    const QStringList sheets = pageTexts(pdf);
    QCOMPARE(sheets.size(), pages);
    const QString all = sheets.join(QString());
    for (const NameRecord &r : room.names.entries())
        QVERIFY2(all.contains(r.name), qPrintable(r.name));
    for (int page = 0; page < pages; ++page) {
        // Each sheet marks the front and, when there are several, its place among them.
        QVERIFY(sheets[page].contains(QStringLiteral("前方")));
        if (tiled) {
            const int row = tiling.sheets[page] / tiling.across + 1;
            const int column = tiling.sheets[page] % tiling.across + 1;
            QVERIFY2(sheets[page].contains(
                         withoutSpaces(texts::chartTile(page + 1, pages, row, column))),
                     qPrintable(sheets[page]));
        }
    }
}

void TestSeatingChart::emptySheetsLeftOut() {
    Room room;
    // The first seat of the dais far off to the right and below: most sheets between hold
    // nothing.
    QVERIFY(room.seats.moveSeat(0, QPointF(60, 30)));

    const SeatingChart chart(chartSeats(room.seats), 10, 12);
    const QSizeF paper = paperMm(PrintOptions().pageLayout());
    const SeatingChart::Tiling tiling = chart.tiling(paper);
    QVERIFY(tiling.across * tiling.down > 40);
    const int pages = chart.pageCount(paper);
    QVERIFY2(pages > 1 && pages <= 8, qPrintable(QString::number(pages)));
    // The last sheet is the bottom right one, where the lone seat stands.
    QCOMPARE(tiling.sheets.last(), tiling.across * tiling.down - 1);

    const QString pdf = room.shipped.dir().file(QStringLiteral("spread.pdf"));
    QCOMPARE(writePdf(chart, PrintOptions().pageLayout(), pdf), PdfOutcome::Written);
    const QString all = pageTexts(pdf).join(QString());
    for (const NameRecord &r : room.names.entries())
        QVERIFY2(all.contains(r.name), qPrintable(r.name));
    QVERIFY(pageTexts(pdf).last().contains(room.names.at(0).name));
}

void TestSeatingChart::noSeatsNoPages() {
    const SeatingChart chart({}, 10, 12);
    QCOMPARE(chart.pageCount(QSizeF(297, 210)), 0);
}

QTEST_MAIN(TestSeatingChart)
#include "test_seatingchart.moc"
