#include <QPdfWriter>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>

#include "namelist/namelist.h"
#include "pdftools.h"
#include "printing/checksheet.h"
#include "printing/pdfexport.h"
#include "printing/printoptions.h"
#include "printing/seatingchart.h"
#include "printing/tablecards.h"
#include "roomplan/seatmodel.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// Characters a CJK face draws with the same glyph as a radical (长 and ⻓, 人 and ⼈); a PDF
// writer that names each glyph by its lowest code point names the radical.
const QString kShared = QStringLiteral("长人民大方一日月水火目行见门马鱼言金食页龙车贝风飞鸟黄");

// Each shared character in a name, an organisation and a title; and the list that showed it.
QList<NameRecord> people() {
    QList<NameRecord> list = {{1, QStringLiteral("1"), QStringLiteral("市人民政府"),
                               QStringLiteral("张市长"), QStringLiteral("市人大常委会")}};
    for (const QChar c : kShared)
        list.append({int(list.size()) + 1, QString::number(list.size() + 1),
                     QStringLiteral("市%1局").arg(c), QStringLiteral("王%1明").arg(c),
                     QStringLiteral("副%1官").arg(c)});
    return list;
}

// The text as a reader other than ours takes it from the PDF (from page `first` to `last`, all
// when 0), without blanks and line breaks.
QString pdfText(const QString &pdf, int first = 0, int last = 0) {
    QStringList arguments;
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
                  << QString::number(last);
    arguments << pdf << QStringLiteral("-");
    return popplerOutput(QStringLiteral("pdftotext"), arguments)
        .remove(QRegularExpression(QStringLiteral("\\s")));
}

// The radicals (Kangxi and the supplement) in `text`.
QString radicalsIn(const QString &text) {
    QString found;
    for (const QChar c : text)
        if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
            found += c;
    return found;
}

// The characters of `text` but its blanks, in code point order.
QString sorted(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    std::sort(text.begin(), text.end());
    return text;
}

QList<PlateTexts> cardTexts(const QList<NameRecord> &records) {
    QList<PlateTexts> texts;
    for (const NameRecord &r : records)
        texts.append(r.texts());
    return texts;
}

enum class Document { TableCards, CheckSheet, SeatingChart };

// The document of `records` as the window makes it: the plates' look, the list's marks, the
// seats of a plan with one seat per entry.
std::shared_ptr<PrintPages> documentOf(Document document, const QList<NameRecord> &records,
                                       const ShippedDesign &shipped) {
    const qreal margin = PrintOptions().margin;
    if (document == Document::TableCards)
        return std::make_shared<TableCards>(shipped.look(), cardTexts(records), margin);
    NameList names;
    names.append(records);
    if (document == Document::CheckSheet)
        return std::make_shared<CheckSheet>(shipped.look(), checkEntries(names), margin);
    SeatModel seats(names);
    seats.setPlan(makePlan({{BlockKind::Classroom, 4, int(records.size() + 3) / 4, 0}}, 1,
                           Numbering::ReadingOrder)
                      .plan);
    return std::make_shared<SeatingChart>(chartSeats(seats), margin, 0.0);
}

} // namespace

class TestPdfText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!havePoppler())
            QSKIP("poppler-utils (pdfinfo, pdftotext, pdftoppm) is not installed");
    }
    void textReadsAsDrawn_data();
    void textReadsAsDrawn();
    void aDrawnRadicalReadsAsTheRadical();
    void printedToAFile();
    void aFileThatIsNoPdfIsRefused();
};

void TestPdfText::textReadsAsDrawn_data() {
    QTest::addColumn<int>("document");
    QTest::addColumn<bool>("titles"); // the seating chart shows no titles
    QTest::newRow("table cards") << int(Document::TableCards) << true;
    QTest::newRow("check sheet") << int(Document::CheckSheet) << true;
    QTest::newRow("seating chart") << int(Document::SeatingChart) << false;
}

void TestPdfText::textReadsAsDrawn() {
    QFETCH(int, document);
    QFETCH(bool, titles);
    ShippedDesign shipped;
    const QList<NameRecord> records = people();
    const QString pdf = shipped.dir().file(QStringLiteral("out.pdf"));
    QCOMPARE(writePdf(*documentOf(Document(document), records, shipped),
                      PrintOptions().pageLayout(), pdf),
             PdfOutcome::Written);
    const QString text = pdfText(pdf);
    QVERIFY(!text.isEmpty());
    QCOMPARE(radicalsIn(text), QString());
    for (const NameRecord &r : records) {
        QVERIFY2(text.contains(r.name), qPrintable(r.name));
        QVERIFY2(text.contains(r.organisation), qPrintable(r.organisation));
        if (titles)
            QVERIFY2(text.contains(r.title), qPrintable(r.title));
    }
    if (Document(document) == Document::TableCards) {
        // Each sheet holds its card's characters twice (one face turned), and nothing else.
        for (int page = 0; page < records.size(); ++page) {
            const PlateTexts card = records[page].texts();
            const QString face = card.organisation + card.name + card.title;
            QCOMPARE(sorted(pdfText(pdf, page + 1, page + 1)), sorted(face + face));
        }
    }
}

void TestPdfText::aDrawnRadicalReadsAsTheRadical() {
    // A radical someone typed on purpose stays that radical: the map follows what was drawn,
    // not a table of look-alikes.
    ShippedDesign shipped;
    const QString pdf = shipped.dir().file(QStringLiteral("radicals.pdf"));
    const QList<PlateTexts> cards = {
        {QStringLiteral("部首⻓⼈"), QStringLiteral("王⺠"), QStringLiteral("⼤")}};
    QCOMPARE(writePdf(TableCards(shipped.look(), cards, 10), PrintOptions().pageLayout(), pdf),
             PdfOutcome::Written);
    QCOMPARE(sorted(pdfText(pdf)), sorted(QStringLiteral("部首⻓⼈王⺠⼤部首⻓⼈王⺠⼤")));
}

void TestPdfText::printedToAFile() {
    // 打印 to a PDF file: the platform's printer writes it, then it is mended in place.
    ShippedDesign shipped;
    const QString pdf = shipped.dir().file(QStringLiteral("printed.pdf"));
    const QList<NameRecord> records = people().mid(0, 3);
    const auto pages = documentOf(Document::TableCards, records, shipped);
    QPdfWriter printer(pdf);
    printer.setPageLayout(PrintOptions().pageLayout());
    QVERIFY(printPages(*pages, printer));
    const QImage printed = pdfPageImage(pdf, 1, 50);
    QVERIFY(mendPrintedPdf(*pages, printer, pdf));
    const QString text = pdfText(pdf);
    QCOMPARE(radicalsIn(text), QString());
    for (const NameRecord &r : records)
        QCOMPARE(text.count(r.name), 2);
    // Only the text's names changed: the page looks as printed, and the file is sound.
    QVERIFY(!printed.isNull());
    QCOMPARE(pdfPageImage(pdf, 1, 50), printed);
    QCOMPARE(pdfInfo(pdf).pages, 3);
    if (!QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        QVERIFY(!popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).isEmpty());
}

void TestPdfText::aFileThatIsNoPdfIsRefused() {
    // No file is handed out as mended when it could not be.
    ShippedDesign shipped;
    shipped.dir().write(QStringLiteral("broken.pdf"), "%PDF-1.4 and nothing more");
    QVERIFY(!mendPrintedPdf(TableCards(shipped.look(), {}, 10), QPdfWriter(QString()),
                            shipped.dir().file(QStringLiteral("broken.pdf"))));
    QCOMPARE(shipped.dir().read(QStringLiteral("broken.pdf")),
             QByteArray("%PDF-1.4 and nothing more"));
    QVERIFY(!mendPrintedPdf(TableCards(shipped.look(), {}, 10), QPdfWriter(QString()),
                            shipped.dir().file(QStringLiteral("missing.pdf"))));
}

QTEST_MAIN(TestPdfText)
#include "test_pdftext.moc"
