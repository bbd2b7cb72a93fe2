// Table cards for 500 entries written as PDF: the time and the file size per card, with a solid
// background (vector text keeps it small) and with a picture background; the check sheet beside;
// the seating chart of a plan of 1,990 seats, on one sheet and spread over sheets; and what
// making 1,000 cards' text read as drawn costs.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

#include "benchplate.h"
#include "layout/logfont.h"
#include "printing/checksheet.h"
#include "printing/pdfexport.h"
#include "printing/printoptions.h"
#include "printing/seatingchart.h"
#include "printing/tablecards.h"
#include "roomplan/roomplan.h"

using namespace delvora;

namespace {

constexpr int kEntries = 500;

QList<NameRecord> entries() {
    const QStringList surnames = {QStringLiteral("张"), QStringLiteral("王"), QStringLiteral("李"),
                                  QStringLiteral("赵"), QStringLiteral("陈")};
    QList<NameRecord> list;
    for (int i = 0; i < kEntries; ++i)
        list.append({i + 1, QString::number(i + 1),
                     QStringLiteral("国家发展和改革委员会第%1司").arg(i % 40 + 1),
                     surnames[i % surnames.size()] + QStringLiteral("伟%1").arg(i),
                     QStringLiteral("副主任")});
    return list;
}

// A background that is no single colour: a gradient with a band.
QImage pictureBackground(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(120, 0, 0));
    gradient.setColorAt(1, QColor(20, 20, 120));
    painter.fillRect(picture.rect(), gradient);
    painter.fillRect(0, size.height() - 60, size.width(), 30, QColor(220, 180, 40));
    return picture;
}

void run(const char *what, const PrintPages &pages, const QString &path, int entries,
         double goalSeconds, double goalKbPerCard) {
    QElapsedTimer timer;
    timer.start();
    const PdfOutcome outcome = writePdf(pages, PrintOptions().pageLayout(), path);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double kb = double(QFileInfo(path).size()) / 1024;
    std::printf("%s: %s, %.2f s (goal <= %.0f s, ratio %.2f), %.0f KB, %.1f KB per entry", what,
                outcome == PdfOutcome::Written ? "written" : "FAILED", seconds, goalSeconds,
                seconds / goalSeconds, kb, kb / entries);
    if (goalKbPerCard > 0)
        std::printf(" (goal <= %.0f KB, ratio %.2f)", goalKbPerCard, kb / entries / goalKbPerCard);
    std::printf("\n");
}

// 1,000 table cards whose texts hold characters the CJK face shares with radicals: writePdf,
// whose text reads as drawn, against Qt's writer alone; the difference is what recording the
// drawn text and mending the character maps cost.
void mendingCost(const PrintLook &look, const QString &folder) {
    constexpr int kCards = 1000;
    QList<PlateTexts> texts;
    for (int i = 0; i < kCards; ++i)
        texts.append({QStringLiteral("市人民政府第%1局").arg(i % 40 + 1),
                      QStringLiteral("张市长%1").arg(i), QStringLiteral("市人大常委会主任")});
    const TableCards cards(look, texts, 10);
    QElapsedTimer timer;
    timer.start();
    {
        QPdfWriter writer(QDir(folder).filePath(QStringLiteral("qt.pdf")));
        writer.setPageLayout(PrintOptions().pageLayout());
        printPages(cards, writer);
    }
    const double alone = double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    const PdfOutcome outcome = writePdf(cards, PrintOptions().pageLayout(),
                                        QDir(folder).filePath(QStringLiteral("m.pdf")));
    const double mended = double(timer.nsecsElapsed()) / 1e9;
    std::printf(
        "%d table cards, text as drawn: %s, %.2f s; Qt's writer alone %.2f s (ratio %.2f)\n",
        kCards, outcome == PdfOutcome::Written ? "written" : "FAILED", mended, alone,
        mended / alone);
}

// A plan of nearly the most seats there may be (1,990), each with a name and a long
// organisation.
QList<ChartSeat> fullRoom() {
    const RoomPlan plan =
        makePlan({{BlockKind::Dais, 1, 30, 0}, {BlockKind::Classroom, 49, 40, 20}}, 1,
                 Numbering::ReadingOrder)
            .plan;
    QList<ChartSeat> seats;
    for (const Seat &s : plan.seats)
        seats.append({QPointF(s.x, s.y), s.label, QStringLiteral("王伟%1").arg(s.id),
                      QStringLiteral("国家发展和改革委员会第%1司").arg(s.id.toInt() % 40 + 1)});
    return seats;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutes();
    PlateCanvas canvas;
    PlateLayout layout;
    SetUpBenchPlate(canvas, layout);
    QTemporaryDir dir;

    const QList<NameRecord> list = entries();
    QList<PlateTexts> texts;
    QList<CheckEntry> checks;
    for (const NameRecord &r : list) {
        texts << r.texts();
        checks.append({r, 0, {}});
    }
    const PrintLook solid = PrintLook::of(layout, canvas.background(), false);
    const PrintLook picture = PrintLook::of(layout, pictureBackground(canvas.size()), false);
    std::printf("%d entries, A4 landscape, margin 10 mm\n", kEntries);
    run("table cards, solid background", TableCards(solid, texts, 10),
        dir.filePath(QStringLiteral("solid.pdf")), kEntries, 10, 100);
    run("table cards, picture background", TableCards(picture, texts, 10),
        dir.filePath(QStringLiteral("picture.pdf")), kEntries, 10, 0);
    run("table cards, 不打印背景",
        TableCards(PrintLook::of(layout, canvas.background(), true), texts, 10),
        dir.filePath(QStringLiteral("plain.pdf")), kEntries, 10, 0);
    run("check sheet, solid background", CheckSheet(solid, checks, 10),
        dir.filePath(QStringLiteral("check.pdf")), kEntries, 10, 0);

    mendingCost(solid, dir.path());

    const QList<ChartSeat> room = fullRoom();
    const QSizeF a4 = paperMm(PrintOptions().pageLayout());
    for (const qreal minText : {0.0, 10.0}) {
        const SeatingChart chart(room, 10, minText);
        const QByteArray what =
            QStringLiteral("seating chart of %1 seats, %2 (%3 sheets, smallest text %4 pt)")
                .arg(room.size())
                .arg(minText > 0 ? QStringLiteral("smallest text %1 pt").arg(minText)
                                 : QStringLiteral("fitted"))
                .arg(chart.pageCount(a4))
                .arg(SeatingChart::smallTextPt(chart.tiling(a4).seatMm), 0, 'f', 1)
                .toUtf8();
        run(what.constData(), chart, dir.filePath(QStringLiteral("chart.pdf")), int(room.size()),
            10, 0);
    }
    return 0;
}
