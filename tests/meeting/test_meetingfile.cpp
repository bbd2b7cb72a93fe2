/*
 * Tests the meeting file: a zip container with a stored "mimetype" part first, then "meeting.json"
 * and, when the design has a picture, "background.jpg". The helpers in the anonymous namespace
 * build entries, plate designs, room plans and hand-made containers. The slots write such
 * documents with writeMeeting and reopen them with readMeeting, or feed readMeeting broken bytes
 * and compare the exact error text. Further slots check content sniffing, the recent-meetings list
 * in Settings.ini and the layout files. Each slot that touches files works in its own TempWorkDir,
 * and each "_data" slot supplies the rows its same-named slot runs once per row.
 */
#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

#include "layout/jpegencoder.h"
#include "layout/layoutfiles.h"
#include "layout/logfont.h"
#include "layout/platedesign.h"
#include "layout/renderer.h"
#include "meeting/meetingdocument.h"
#include "meeting/meetingjson.h"
#include "meeting/meetingreader.h"
#include "meeting/meetingtexts.h"
#include "meeting/meetingwriter.h"
#include "meeting/recentmeetings.h"
#include "namelist/namelistwriter.h"
#include "roomplan/roomplan.h"
#include "sheets/spreadsheettexts.h"
#include "sheets/ziparchive.h"
#include "support/meetingzip.h"
#include "support/tempworkdir.h"

using namespace delvora;
using namespace delvora::test;
using namespace Qt::StringLiterals;

// Registers MeetingDocument with Qt's meta-type system so that a QVariant can hold it.
Q_DECLARE_METATYPE(delvora::MeetingDocument)

namespace {

QString fixture(const QString &name) {
    // DELVORA_MEETING_FIXTURES is a string literal joined at compile time, so
    // fixture("smallest.delvora") gives that folder followed by "/smallest.delvora".
    return QStringLiteral(DELVORA_MEETING_FIXTURES "/") + name;
}

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    // A file that cannot be opened yields an empty array, so a comparison against a missing file
    // compares against empty bytes instead of failing here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A photo-like picture: every pixel different, so that a scaling or decoding difference shows.
QByteArray photoJpeg(int w, int h) {
    // RGB32 has no alpha channel, so the JPEG encoder gets exactly these colours.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 3) % 256, (x ^ y) % 256));
    // Quality 90 differs from the 97 that pictures() uses for plates, so the stored background and
    // the rendered plates are separate encodings.
    return encodePlateJpeg(image, 90);
}

QList<NameRecord> someEntries() {
    // Four entries that stress storage: long Chinese texts, an entry with an empty ID and empty
    // other fields whose name holds quotes, a backslash and an emoji, an ID of "-1", and a line
    // break inside the last field. The second field is the ID text;
    // absentAndFixedKeptInTheNewerFormat reads "12345" from entry 1.
    return {{1, QStringLiteral("1"), QStringLiteral("国家发展和改革委员会"), QStringLiteral("张伟"),
             QStringLiteral("副主任")},
            {2, QStringLiteral("12345"), QStringLiteral("教育部"), QStringLiteral("李娜"),
             QStringLiteral("司长")},
            {3, QString(), QString(), QStringLiteral("空位 \"引号\" \\ 🙂"), QString()},
            {4, QStringLiteral("-1"), QStringLiteral("Ministry of Foreign Affairs"),
             QStringLiteral("John Smith"), QStringLiteral("Guest\nof honour")}};
}

// A design as the window makes it: every kind of font field, odd alignments, negative indents,
// 自动缩小, and the background asked for.
void design(PlateDesign &d, const QString &background, int plateWidth) {
    // Starts from the layout loaded next to res/red.jpg; only plateWidth 800 changes the plate
    // size, so the 1024 rows keep the loaded size, which the round trip then compares.
    d.loadFromFiles(sourcePath(QStringLiteral("res/red.jpg")));
    if (plateWidth == 800)
        d.setPlateSize(800, 480, false);
    PlateLayout layout = d.layout();
    LogFont bold = defaultLogFont();
    // A negative LogFont height is a pixel height: containerAsDocumented finds this -44 written as
    // pixelSize 44 and weight 700.
    bold.height = -44;
    bold.weight = 700;
    bold.italic = 1;
    layout.rows[0].font = logFontToQFont(bold);
    // Alignment 0 together with a negative left indent checks that out-of-plate offsets survive
    // the file.
    layout.rows[0].alignH = 0;
    layout.rows[0].indentLeft = -20;
    layout.rows[0].indentTop = 35;
    layout.rows[0].autoFit = true;
    LogFont wide;
    wide.setFaceName(QStringLiteral("DejaVu Sans"));
    wide.height = -90;
    wide.width = 70; // a font file's record with a width: glyphs of another width
    wide.underline = 1;
    layout.rows[1].font = logFontToQFont(wide);
    // The 10/200/30 colour only needs to differ from any default so that the comparisons would
    // catch it being lost.
    layout.rows[1].color = QColor(10, 200, 30);
    layout.rows[2].font = recordedFont(QFont(QStringLiteral("Noto Sans CJK SC"), 30));
    // Strike-out on a recorded font checks that a flag beyond the record's fields is kept.
    layout.rows[2].font.setStrikeOut(true);
    layout.rows[2].alignV = 7; // as a hand-edited Settings.ini may hold
    layout.rows[2].indentBottom = 12;
    d.setLayout(layout);
    // Three backgrounds: "picture" passes the JPEG bytes along with the image, "png picture"
    // passes an image without file bytes, and anything else sets a solid colour.
    if (background == u"picture") {
        // At 1200x700 the picture is larger than either plate size, so it has to be scaled to fit.
        const QByteArray jpeg = photoJpeg(1200, 700);
        d.setBackgroundPicture(readPicture(jpeg), jpeg);
    } else if (background == u"png picture") {
        // The PNG path has no JPEG bytes, which makes takeDesign encode the picture itself;
        // containerAsDocumented checks the result.
        QImage image(300, 200, QImage::Format_ARGB32);
        image.fill(QColor(30, 60, 90));
        d.setBackgroundPicture(image);
    } else {
        d.setBackColor(QColor(0, 40, 120));
    }
}

// The JPEG the USB export writes for each entry.
QList<QByteArray> pictures(const PlateDesign &d, const QList<NameRecord> &entries) {
    // One JPEG per entry, in entry order, so two lists compare equal only if every plate renders
    // identically.
    QList<QByteArray> out;
    for (const NameRecord &entry : entries)
        out << encodePlateJpeg(renderPlate(d.layout(), d.canvas().background(), entry.texts()), 97);
    return out;
}

MeetingDocument smallMeeting() {
    // The Chinese list path checks that listFile is stored as text without any change to its
    // characters.
    MeetingDocument meeting;
    meeting.entries = someEntries();
    meeting.listFile = QStringLiteral("/tmp/名单.xls");
    return meeting;
}

// A meeting with a plan of a 主席台 and two rows, one seat moved by hand off the grid.
MeetingDocument plannedMeeting() {
    // Builds on smallMeeting, so the entries and listFile match the other tests and only the plan
    // differs.
    MeetingDocument meeting = smallMeeting();
    // A dais block and a classroom block, numbered in a snake pattern; together they give the nine
    // seats that roomPlanSavedAndReopened expects.
    meeting.roomPlan = makePlan({{BlockKind::Dais, 1, 3, 0}, {BlockKind::Classroom, 2, 3, 1}}, 11,
                                Numbering::Snake)
                           .plan;
    // Seat 3 starts at x 0, so after this shift the reopened value must be exactly 0.25, a
    // position off the grid.
    meeting.roomPlan.seats[3].x += 0.25;
    meeting.roomPlan.seats[3].label = QStringLiteral("贵宾席");
    return meeting;
}

QByteArray meetingFileOf(const QJsonObject &json, const QByteArray &background = {}) {
    // The third field marks the part as stored uncompressed, as the format requires for
    // "mimetype"; the tests for a compressed or out-of-order mimetype depend on this order and
    // flag.
    QList<ZipPart> parts{{"mimetype", kMeetingMimeType, true},
                         {"meeting.json", QJsonDocument(json).toJson()}};
    // A null array leaves the part out, but an empty, non-null one would still add an empty
    // background.jpg.
    if (!background.isNull())
        parts << ZipPart{"background.jpg", background, true};
    return zipOf(parts);
}

QString jsonPart() {
    // The part name used in the expected error texts, so that each expected reason names
    // meeting.json the way the reader does.
    return QStringLiteral("meeting.json");
}

} // namespace

class TestMeetingFile : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this once before the first test slot.
    void initTestCase() { installFontSubstitutes(); }
    void roundTripGivesTheSamePictures_data();
    void roundTripGivesTheSamePictures();
    void containerAsDocumented();
    void handWrittenMeetingsOpen();
    void roomPlanSavedAndReopened();
    void absentAndFixedKeptInTheNewerFormat();
    void badInputs_data();
    void badInputs();
    void pathsThatAreNoMeeting();
    void failedSavesKeepTheOldFile();
    void recognisedByContent();
    void recentMeetings();
    void layoutFilesFollowTheMeeting();
};

void TestMeetingFile::roundTripGivesTheSamePictures_data() {
    // Each row gives the background kind for design() and the plate width that selects 800x480 or
    // the loaded size.
    QTest::addColumn<QString>("background");
    QTest::addColumn<int>("plateWidth");
    QTest::newRow("solid, 1024") << QStringLiteral("solid") << 1024;
    QTest::newRow("picture, 1024") << QStringLiteral("picture") << 1024;
    QTest::newRow("picture, 800") << QStringLiteral("picture") << 800;
}

void TestMeetingFile::roundTripGivesTheSamePictures() {
    // The whole chain is checked: design, meeting document, file on disk, document read back,
    // design rebuilt from it, and finally the rendered plates.
    QFETCH(QString, background);
    QFETCH(int, plateWidth);
    TempWorkDir dir;
    PlateDesign before;
    design(before, background, plateWidth);
    MeetingDocument meeting = smallMeeting();
    // Copies the design's layout, plate size and background into the meeting so it can be written.
    meeting.takeDesign(before);

    const QString path = dir.file(QStringLiteral("会议.delvora"));
    // writeMeeting returns an empty string on success and an error text otherwise.
    QCOMPARE(writeMeeting(path, meeting), QString());
    const MeetingReadResult read = readMeeting(path);
    // On failure the error text is printed, so a failing row shows the reader's reason.
    QVERIFY2(read.ok(), qPrintable(read.error));
    const MeetingDocument &back = *read.document;
    QCOMPARE(back.entries, meeting.entries);
    QCOMPARE(back.listFile, meeting.listFile);
    QVERIFY(back.layout == before.layout());
    QCOMPARE(back.plateSize, before.plateSize());
    // Only the "picture" rows carry a picture; the solid rows must come back without one.
    QCOMPARE(back.hasPicture(), background == u"picture");
    if (back.hasPicture()) // the file the operator chose, as it was
        QCOMPARE(back.backgroundJpeg, before.pictureFile());

    PlateDesign after;
    // The second design starts from the same defaults as the first, so any field giveDesign fails
    // to set would show up as a difference.
    after.loadFromFiles(sourcePath(QStringLiteral("res/red.jpg")));
    back.giveDesign(after);
    QVERIFY(after.layout() == before.layout());
    QCOMPARE(after.hasPicture(), before.hasPicture());
    QCOMPARE(after.canvas().background(), before.canvas().background());
    // Comparing encoded plates byte for byte catches any drift in font, colour, indent or
    // background that the field comparisons might miss.
    QCOMPARE(pictures(after, back.entries), pictures(before, meeting.entries));
}

void TestMeetingFile::containerAsDocumented() {
    PlateDesign d;
    // A picture background, so that all three parts are present.
    design(d, QStringLiteral("picture"), 1024);
    MeetingDocument meeting = smallMeeting();
    meeting.takeDesign(d);
    QString reason;
    const QByteArray bytes = meetingBytes(meeting, reason);
    QCOMPARE(reason, QString());
    // The parts in file order, each with its stored flag: mimetype and the JPEG are stored, while
    // meeting.json is compressed.
    const QList<std::pair<QString, bool>> expected{{QStringLiteral("mimetype"), true},
                                                   {QStringLiteral("meeting.json"), false},
                                                   {QStringLiteral("background.jpg"), true}};
    QCOMPARE(zipParts(bytes), expected);
    QVERIFY(looksLikeMeeting(bytes));
    const QJsonObject json = meetingToJson(meeting);
    // Format 1 is expected because this meeting has no absent entries and no fixed seats.
    QCOMPARE(json.value(QStringLiteral("format")).toInt(), 1);
    // A normal font carries no stretch; the font with a width does.
    const QJsonArray rows = json[QStringLiteral("layout")][QStringLiteral("rows")].toArray();
    // Row 0 uses a plain font, so its JSON has no "stretch" member; row 1 came from a LogFont with
    // width 70, so its JSON carries one.
    QVERIFY(!rows[0][QStringLiteral("font")].toObject().contains(QStringLiteral("stretch")));
    QVERIFY(rows[1][QStringLiteral("font")].toObject().contains(QStringLiteral("stretch")));
    QCOMPARE(rows[0][QStringLiteral("font")][QStringLiteral("pixelSize")].toInt(), 44);
    QCOMPARE(rows[0][QStringLiteral("font")][QStringLiteral("weight")].toInt(), 700);

    // A picture that is no JPEG is embedded as the plate-size picture, as a JPEG.
    PlateDesign png;
    design(png, QStringLiteral("png picture"), 800);
    meeting.takeDesign(png);
    // FF D8 FF is the start of every JPEG stream, so the 300x200 PNG image was re-encoded.
    QVERIFY(meeting.backgroundJpeg.startsWith("\xFF\xD8\xFF"));
    // The embedded picture is the plate size, 800x480, not the 300x200 source.
    QCOMPARE(readPicture(meeting.backgroundJpeg).size(), QSize(800, 480));
}

void TestMeetingFile::handWrittenMeetingsOpen() {
    // A fixture written by hand, not by writeMeeting, so it checks what the reader accepts beyond
    // what the writer produces.
    const MeetingReadResult read = readMeeting(fixture(QStringLiteral("handwritten.delvora")));
    QVERIFY2(read.ok(), qPrintable(read.error));
    const MeetingDocument &m = *read.document;
    QCOMPARE(m.plateSize, QSize(800, 480));
    QCOMPARE(m.layout.backColor, QColor(0, 32, 96));
    QVERIFY(m.hasPicture());
    // The fixture's background is the bytes of res/red.jpg, which must come back unchanged.
    QCOMPARE(m.backgroundJpeg, fileBytes(sourcePath(QStringLiteral("res/red.jpg"))));
    QCOMPARE(m.listFile, QStringLiteral("D:/会议/上午全体会议.xls"));

    const RowStyle &r0 = m.layout.rows[0];
    QCOMPARE(r0.font.family(), QStringLiteral("宋体"));
    QCOMPARE(r0.font.pixelSize(), 40);
    QCOMPARE(r0.font.weight(), QFont::Bold);
    QVERIFY(r0.font.italic());
    QCOMPARE(r0.color, QColor(255, 255, 0));
    // Comparing tuples checks the five style fields together, with both tuples shown if any of
    // them differs.
    QCOMPARE(std::make_tuple(r0.alignH, r0.alignV, r0.indentLeft, r0.indentTop, r0.autoFit),
             std::make_tuple(0, 0, 30, -12, true));
    // Left-out font fields take the record's defaults: the same font as from such a record.
    LogFont plain;
    plain.setFaceName(QStringLiteral("黑体"));
    plain.height = -96;
    plain.weight = 400;
    // Row 1 in the fixture lists only some font fields; the rest must take the same defaults as a
    // LogFont that sets just face, height and weight.
    QCOMPARE(m.layout.rows[1].font, logFontToQFont(plain));
    QVERIFY(m.layout.rows[2].font.underline());
    QCOMPARE(std::make_tuple(m.layout.rows[2].alignH, m.layout.rows[2].indentRight,
                             m.layout.rows[2].indentBottom),
             std::make_tuple(2, 25, 40));

    // These are the texts the fixture holds; they differ from someEntries, for example ID "2"
    // instead of "12345" and "外宾" as the third field.
    const QList<NameRecord> expected{{1, QStringLiteral("1"),
                                      QStringLiteral("国家发展和改革委员会"),
                                      QStringLiteral("张伟"), QStringLiteral("副主任")},
                                     {2, QStringLiteral("2"), QStringLiteral("教育部"),
                                      QStringLiteral("李娜"), QStringLiteral("司长")},
                                     {3, QString(), QString(), QStringLiteral("空位"), QString()},
                                     {4, QStringLiteral("-1"), QStringLiteral("外宾"),
                                      QStringLiteral("John Smith"), QStringLiteral("Guest")}};
    QCOMPARE(m.entries, expected);

    // The smallest fixture that opens: no entries, no picture and no list file must all be
    // allowed.
    const MeetingReadResult smallest = readMeeting(fixture(QStringLiteral("smallest.delvora")));
    QVERIFY2(smallest.ok(), qPrintable(smallest.error));
    QVERIFY(smallest.document->entries.isEmpty());
    QVERIFY(!smallest.document->hasPicture());
    QCOMPARE(smallest.document->listFile, QString());
}

void TestMeetingFile::roomPlanSavedAndReopened() {
    TempWorkDir dir;
    const MeetingDocument meeting = plannedMeeting();
    const QString path = dir.file(QStringLiteral("座位.delvora"));
    // The planned meeting is written and read back like any other, with the plan inside
    // meeting.json.
    QCOMPARE(writeMeeting(path, meeting), QString());
    const MeetingReadResult read = readMeeting(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    const RoomPlan &back = read.document->roomPlan;
    QCOMPARE(back.blocks, meeting.roomPlan.blocks);
    // Nine seats from the dais and classroom blocks; the loop then checks each one, so a mismatch
    // names its index.
    QCOMPARE(back.seats.size(), 9);
    for (qsizetype i = 0; i < back.seats.size(); ++i)
        QCOMPARE(back.seats[i], meeting.roomPlan.seats[i]);
    QCOMPARE(back.seats[3].label, QStringLiteral("贵宾席"));
    QCOMPARE(back.seats[3].x, 0.25);
    QCOMPARE(back.seats[3].id, QStringLiteral("16")); // S-shape: the second line right to left

    // A plan written by hand, IDs as numbers or texts.
    const MeetingReadResult handwritten = readMeeting(fixture(QStringLiteral("smallest.delvora")));
    QVERIFY2(handwritten.ok(), qPrintable(handwritten.error));
    const RoomPlan &plan = handwritten.document->roomPlan;
    // The fixture's single block is a dais named 主席台.
    QCOMPARE(plan.blocks, (QList<SeatBlock>{{BlockKind::Dais, QStringLiteral("主席台")}}));
    QCOMPARE(plan.seats,
             (QList<Seat>{{0, 0, 0, 0, 0, QStringLiteral("主席台 1"), QStringLiteral("1")},
                          {0, 0, 1, 1.5, 0, QStringLiteral("主席台 2"), QStringLiteral("2")}}));
    // And a meeting without one writes none.
    QVERIFY(!meetingToJson(smallMeeting()).contains(QStringLiteral("roomPlan")));
}

void TestMeetingFile::absentAndFixedKeptInTheNewerFormat() {
    TempWorkDir dir;
    MeetingDocument meeting = plannedMeeting();
    // Without marks, the first format: older installations open it.
    QCOMPARE(meetingToJson(meeting).value(QStringLiteral("format")).toInt(), 1);
    NameRecord &away = meeting.entries[1];
    away.absent = true;
    // std::exchange moves the ID "12345" into keptId and leaves id empty; an absent entry must
    // hold no plate ID, as the bad-input rows show.
    away.keptId = std::exchange(away.id, QString());
    // A single absent entry is enough to raise the format to 2.
    QCOMPARE(meetingToJson(meeting).value(QStringLiteral("format")).toInt(), 2);
    meeting.entries[1] = away;
    // Fixing seat 2 adds the second mark that format 2 has to carry.
    meeting.roomPlan.seats[2].fixed = true;
    const QString path = dir.file(QStringLiteral("缺席.delvora"));
    QCOMPARE(writeMeeting(path, meeting), QString());
    const MeetingReadResult read = readMeeting(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.document->entries, meeting.entries);
    // The kept ID survives the round trip as text.
    QCOMPARE(read.document->entries[1].keptId, QStringLiteral("12345"));
    QCOMPARE(read.document->roomPlan.seats, meeting.roomPlan.seats);
    // Only seat 2 is fixed, so the flag must not spread to its neighbours.
    QVERIFY(read.document->roomPlan.seats[2].fixed && !read.document->roomPlan.seats[1].fixed);
    // A fixed seat alone needs the newer format too.
    meeting.entries[1].absent = false;
    // Here the only mark left is the fixed seat, and the format stays 2.
    QCOMPARE(meetingToJson(meeting).value(QStringLiteral("format")).toInt(), 2);
}

void TestMeetingFile::badInputs_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    // Each row below changes one member of this valid JSON, so exactly one rule is broken and the
    // expected reason names that member.
    const QJsonObject good = meetingToJson(smallMeeting());
    // withMember sets the member at a dotted path with indices, such as "entries[0].absent";
    // setting QJsonValue::Undefined removes it, which the "missing" rows rely on.
    const auto with = [&](const QString &path, const QJsonValue &value) {
        return meetingFileOf(withMember(good, path, value));
    };
    // Both helpers build the reason texts with the same part name and member path that the reader
    // reports.
    const auto outOfRange = [](const char *member) {
        return texts::jsonOutOfRange(jsonPart(), QString::fromLatin1(member));
    };
    const auto wrongType = [](const char *member) {
        return texts::jsonWrongType(jsonPart(), QString::fromLatin1(member));
    };
    const QByteArray goodFile = meetingFileOf(good);
    const QByteArray type(kMeetingMimeType);
    const QByteArray json = QJsonDocument(good).toJson();

    // The container.
    QTest::newRow("truncated zip") << goodFile.left(goodFile.size() / 2) << texts::damagedArchive();
    QByteArray damaged = goodFile;
    // 12 is the length of "meeting.json"; the flips start 20 bytes past the first occurrence of
    // the name and XOR 16 bytes with 0x5A, so the container stays readable but that part's content
    // does not.
    const qsizetype data = damaged.indexOf("meeting.json") + 12 + 20;
    for (qsizetype i = data; i < data + 16; ++i)
        damaged[i] = char(damaged[i] ^ 0x5A);
    QTest::newRow("damaged part") << damaged << texts::damagedPart(jsonPart());
    // Valid JSON that is not in a zip is refused as no meeting file, not parsed.
    QTest::newRow("not a zip") << QByteArray("{\"format\": 1}") << texts::notMeetingFile();
    QTest::newRow("no mimetype") << zipOf({{"meeting.json", json}}) << texts::notMeetingFile();
    QTest::newRow("wrong mimetype")
        << zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true},
                  {"meeting.json", json}})
        << texts::notMeetingFile();
    // The mimetype has to be stored uncompressed and come first; a compressed mimetype or one
    // placed second is refused the same way as a missing one.
    QTest::newRow("mimetype compressed")
        << zipOf({{"mimetype", type, false}, {"meeting.json", json}}) << texts::notMeetingFile();
    QTest::newRow("mimetype not first")
        << zipOf({{"meeting.json", json}, {"mimetype", type, true}}) << texts::notMeetingFile();
    QTest::newRow("no meeting.json") << zipOf({{"mimetype", type, true}, {"content.json", json}})
                                     << texts::missingPart(jsonPart());
    // Spaces inflate a thousandfold and more: refused like a zip bomb in a list file.
    QTest::newRow("past the ratio limit")
        << zipOf({{"mimetype", type, true},
                  {"meeting.json", json + QByteArray(4 << 20, ' '), false, true}})
        << texts::partTooLarge(jsonPart());

    // The JSON.
    const QByteArray cut = json.left(json.size() / 2);
    QJsonParseError parse;
    // The expected message uses the offset where Qt's own parser stops, so the row matches
    // wherever that is.
    QJsonDocument::fromJson(cut, &parse);
    QTest::newRow("JSON cut short") << zipOf({{"mimetype", type, true}, {"meeting.json", cut}})
                                    << texts::jsonMalformed(jsonPart(), parse.offset);
    QTest::newRow("JSON array") << zipOf({{"mimetype", type, true}, {"meeting.json", "[1, 2]"}})
                                << texts::jsonNotObject(jsonPart());
    QTest::newRow("no format") << with(QStringLiteral("format"), QJsonValue::Undefined)
                               << texts::jsonMissing(jsonPart(), QStringLiteral("format"));
    QTest::newRow("format as text")
        << with(QStringLiteral("format"), QStringLiteral("1")) << wrongType("format");
    // Any format above kFormat is refused with its own message.
    QTest::newRow("newer format") << with(QStringLiteral("format"), MeetingDocument::kFormat + 1)
                                  << texts::newerMeetingFormat();
    // An absent entry keeps the ID it had, and holds no seat.
    QTest::newRow("absent entry without its kept ID")
        << with(QStringLiteral("entries[0].absent"), true)
        << texts::jsonMissing(jsonPart(), QStringLiteral("entries[0].keptId"));
    // keptId is given but the entry keeps its ID "1", so the ID is reported out of range.
    QTest::newRow("absent entry with a plate ID")
        << meetingFileOf(withMember(withMember(good, QStringLiteral("entries[0].absent"), true),
                                    QStringLiteral("entries[0].keptId"), QStringLiteral("3")))
        << outOfRange("entries[0].id");
    // Newer is newer whatever else the file holds.
    QTest::newRow("newer format, other layout")
        << meetingFileOf({{QStringLiteral("format"), 7}, {QStringLiteral("layout"), 1}})
        << texts::newerMeetingFormat();
    // Format 0 is below the range, while 1.5 is refused as the wrong type because only whole
    // numbers count.
    QTest::newRow("format 0") << with(QStringLiteral("format"), 0) << outOfRange("format");
    QTest::newRow("format 1.5") << with(QStringLiteral("format"), 1.5) << wrongType("format");
    // Colour channels are limited to 0..255, so 300 and -1 are refused.
    QTest::newRow("colour of 300") << with(QStringLiteral("layout.rows[0].color.red"), 300)
                                   << outOfRange("layout.rows[0].color.red");
    QTest::newRow("negative background")
        << with(QStringLiteral("background.color.blue"), -1) << outOfRange("background.color.blue");
    QTest::newRow("pixel size 0") << with(QStringLiteral("layout.rows[1].font.pixelSize"), 0)
                                  << outOfRange("layout.rows[1].font.pixelSize");
    // 1e300 is a valid JSON number far beyond any pixel size; it must be refused, not overflow.
    QTest::newRow("pixel size 1e300")
        << with(QStringLiteral("layout.rows[1].font.pixelSize"), 1e300)
        << outOfRange("layout.rows[1].font.pixelSize");
    QTest::newRow("weight 5000") << with(QStringLiteral("layout.rows[2].font.weight"), 5000)
                                 << outOfRange("layout.rows[2].font.weight");
    // A face name of 32 characters is too long.
    QTest::newRow("family too long")
        << with(QStringLiteral("layout.rows[0].font.family"), QString(32, u'宋'))
        << outOfRange("layout.rows[0].font.family");
    QTest::newRow("family a number") << with(QStringLiteral("layout.rows[0].font.family"), 5)
                                     << wrongType("layout.rows[0].font.family");
    QTest::newRow("no font") << with(QStringLiteral("layout.rows[2].font"), QJsonValue::Undefined)
                             << texts::jsonMissing(jsonPart(),
                                                   QStringLiteral("layout.rows[2].font"));
    // autoFit must be a JSON boolean; 1 is refused.
    QTest::newRow("autoFit as 1") << with(QStringLiteral("layout.rows[0].autoFit"), 1)
                                  << wrongType("layout.rows[0].autoFit");
    QTest::newRow("alignment as text")
        << with(QStringLiteral("layout.rows[0].alignH"), QStringLiteral("1"))
        << wrongType("layout.rows[0].alignH");
    // A layout with two rows is refused as out of range.
    QTest::newRow("two rows")
        << with(QStringLiteral("layout.rows"),
                QJsonArray{good[QStringLiteral("layout")][QStringLiteral("rows")][0],
                           good[QStringLiteral("layout")][QStringLiteral("rows")][1]})
        << outOfRange("layout.rows");
    // A bad width is reported against "plate", not "plate.width".
    QTest::newRow("plate 640x480")
        << with(QStringLiteral("plate.width"), 640) << outOfRange("plate");
    // IDs may be JSON numbers or digit strings; "12a" and "0012" are texts of the right type but
    // are refused as out of range.
    QTest::newRow("ID not a number") << with(QStringLiteral("entries[1].id"), QStringLiteral("12a"))
                                     << outOfRange("entries[1].id");
    QTest::newRow("ID with leading zeros")
        << with(QStringLiteral("entries[0].id"), QStringLiteral("0012"))
        << outOfRange("entries[0].id");
    // 12345678901 is more than 32 bits can hold, while 1.5 and true are of the wrong type.
    QTest::newRow("ID past 32 bits")
        << with(QStringLiteral("entries[0].id"), 12345678901.0) << outOfRange("entries[0].id");
    QTest::newRow("ID 1.5") << with(QStringLiteral("entries[0].id"), 1.5)
                            << wrongType("entries[0].id");
    QTest::newRow("ID true") << with(QStringLiteral("entries[3].id"), true)
                             << wrongType("entries[3].id");
    QTest::newRow("entry without a name")
        << with(QStringLiteral("entries[2].name"), QJsonValue::Undefined)
        << texts::jsonMissing(jsonPart(), QStringLiteral("entries[2].name"));
    // Each entry must be an object; the reason names the element as "entries[0]".
    QTest::newRow("entry a string")
        << with(QStringLiteral("entries"), QJsonArray{QStringLiteral("张伟")})
        << wrongType("entries[0]");
    QTest::newRow("entries an object")
        << with(QStringLiteral("entries"), QJsonObject{}) << wrongType("entries");
    QTest::newRow("list file a number")
        << with(QStringLiteral("listFile"), 3) << wrongType("listFile");
    QTest::newRow("room plan an array")
        << with(QStringLiteral("roomPlan"), QJsonArray{}) << wrongType("roomPlan");

    // The room plan: missing, out-of-range and overlapping values.
    const QJsonObject planned = meetingToJson(plannedMeeting());
    const auto withPlan = [&](const QString &path, const QJsonValue &value) {
        return meetingFileOf(withMember(planned, QStringLiteral("roomPlan.") + path, value));
    };
    const auto missing = [](const char *member) {
        return texts::jsonMissing(jsonPart(), QString::fromLatin1(member));
    };
    QTest::newRow("plan without seats")
        << withPlan(QStringLiteral("seats"), QJsonValue::Undefined) << missing("roomPlan.seats");
    QTest::newRow("plan without blocks")
        << withPlan(QStringLiteral("blocks"), QJsonValue::Undefined) << missing("roomPlan.blocks");
    QTest::newRow("seat without a position")
        << withPlan(QStringLiteral("seats[3].y"), QJsonValue::Undefined)
        << missing("roomPlan.seats[3].y");
    QTest::newRow("seat without an ID")
        << withPlan(QStringLiteral("seats[0].id"), QJsonValue::Undefined)
        << missing("roomPlan.seats[0].id");
    // Seat IDs must lie in 0..9999, so 10000, "-1" and an empty text are refused.
    QTest::newRow("seat ID 10000")
        << withPlan(QStringLiteral("seats[2].id"), 10000) << outOfRange("roomPlan.seats[2].id");
    QTest::newRow("seat ID -1") << withPlan(QStringLiteral("seats[2].id"), QStringLiteral("-1"))
                                << outOfRange("roomPlan.seats[2].id");
    QTest::newRow("seat ID empty")
        << withPlan(QStringLiteral("seats[2].id"), QString()) << outOfRange("roomPlan.seats[2].id");
    // The plan has blocks 0 and 1, so block 2 refers to no block.
    QTest::newRow("seat of no block")
        << withPlan(QStringLiteral("seats[5].block"), 2) << outOfRange("roomPlan.seats[5].block");
    // Negative positions and positions as large as 1e9 are both out of range.
    QTest::newRow("seat left of the plan")
        << withPlan(QStringLiteral("seats[5].x"), -1) << outOfRange("roomPlan.seats[5].x");
    QTest::newRow("seat far away")
        << withPlan(QStringLiteral("seats[5].y"), 1e9) << outOfRange("roomPlan.seats[5].y");
    QTest::newRow("position a text") << withPlan(QStringLiteral("seats[5].x"), QStringLiteral("1"))
                                     << wrongType("roomPlan.seats[5].x");
    QTest::newRow("label a number")
        << withPlan(QStringLiteral("seats[5].label"), 5) << wrongType("roomPlan.seats[5].label");
    QTest::newRow("unknown block kind")
        << withPlan(QStringLiteral("blocks[1].kind"), QStringLiteral("stage"))
        << outOfRange("roomPlan.blocks[1].kind");
    const QJsonArray seats = planned[u"roomPlan"].toObject()[u"seats"].toArray();
    // Seat 7 is moved 0.5 right of seat 6, close enough to count as the same spot; the reason
    // names both seats, lower index first.
    QTest::newRow("two seats on one spot")
        << withPlan(QStringLiteral("seats[7].x"), seats[6].toObject()[u"x"].toDouble() + 0.5)
        << texts::jsonSeatsOverlap(jsonPart(), QStringLiteral("roomPlan.seats[6]"),
                                   QStringLiteral("roomPlan.seats[7]"));
    // Giving seat 2 place 1 puts it on the same place as seat 1.
    QTest::newRow("two seats on one place")
        << withPlan(QStringLiteral("seats[2].place"), 1)
        << texts::jsonSeatsOverlap(jsonPart(), QStringLiteral("roomPlan.seats[1]"),
                                   QStringLiteral("roomPlan.seats[2]"));
    QJsonArray crowd;
    // kMaxSeats + 1 seats, each with its own place and x, and IDs below 10000, so the count is the
    // only rule broken.
    for (int i = 0; i <= RoomPlan::kMaxSeats; ++i)
        crowd.append(QJsonObject{{u"block"_s, 0},
                                 {u"row"_s, 0},
                                 {u"place"_s, i},
                                 {u"x"_s, i},
                                 {u"y"_s, 0},
                                 {u"label"_s, u"x"_s},
                                 {u"id"_s, i % 10000}});
    QTest::newRow("more than 2000 seats")
        << withPlan(QStringLiteral("seats"), crowd) << outOfRange("roomPlan.seats");

    // The background picture.
    const QJsonObject withPicture = withMember(good, QStringLiteral("background.picture"), true);
    QTest::newRow("no background part")
        << meetingFileOf(withPicture) << texts::missingPart(QStringLiteral("background.jpg"));
    QImage png(20, 20, QImage::Format_RGB32);
    png.fill(Qt::blue);
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    // A valid PNG in background.jpg must be refused.
    png.save(&buffer, "PNG");
    QTest::newRow("background a PNG")
        << meetingFileOf(withPicture, pngBytes) << texts::notJpeg(QStringLiteral("background.jpg"));
    QTest::newRow("background a damaged JPEG")
        << meetingFileOf(withPicture, QByteArray("\xFF\xD8\xFF\xE0 nothing more"))
        << texts::notJpeg(QStringLiteral("background.jpg"));
}

void TestMeetingFile::badInputs() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TempWorkDir dir;
    const QString path = dir.file(QStringLiteral("坏的.delvora"));
    // The bytes go into a real file so that readMeeting goes through the same path as when a user
    // opens a file.
    dir.write(QStringLiteral("坏的.delvora"), bytes);
    const MeetingReadResult read = readMeeting(path);
    QVERIFY(!read.ok());
    // The full message is compared, built from the path and the row's reason.
    QCOMPARE(read.error, texts::meetingOpenFailed(path, reason));
    // The message names the file with the platform's native separators.
    QVERIFY(read.error.contains(QDir::toNativeSeparators(path)));
}

void TestMeetingFile::pathsThatAreNoMeeting() {
    TempWorkDir dir;
    // A folder with the meeting extension and a path that does not exist each give their own
    // reason.
    QDir(dir.path()).mkdir(QStringLiteral("folder.delvora"));
    const QString folder = dir.file(QStringLiteral("folder.delvora"));
    QCOMPARE(readMeeting(folder).error, texts::meetingOpenFailed(folder, texts::meetingIsFolder()));
    const QString missing = dir.file(QStringLiteral("missing.delvora"));
    QCOMPARE(readMeeting(missing).error,
             texts::meetingOpenFailed(missing, texts::meetingFileMissing()));
}

void TestMeetingFile::failedSavesKeepTheOldFile() {
    TempWorkDir dir;
    MeetingDocument meeting = smallMeeting();
    const QString path = dir.file(QStringLiteral("m.delvora"));
    // The first save has to succeed; its bytes are the old file that the failed saves must leave
    // in place.
    QCOMPARE(writeMeeting(path, meeting), QString());
    const QByteArray old = dir.read(QStringLiteral("m.delvora"));

    // A folder where the file should be, and a folder that is gone.
    QDir(dir.path()).mkdir(QStringLiteral("taken.delvora"));
    const QString taken = dir.file(QStringLiteral("taken.delvora"));
    // Saving onto a folder fails with its own reason, and the folder is left in place.
    QCOMPARE(writeMeeting(taken, meeting),
             texts::meetingSaveFailed(taken, texts::saveTargetIsFolder()));
    QVERIFY(QFileInfo(taken).isDir());
    const QString gone = dir.file(QStringLiteral("gone/m.delvora"));
    // A path whose parent folder does not exist fails before anything is written.
    QCOMPARE(writeMeeting(gone, meeting),
             texts::meetingSaveFailed(gone, texts::saveFolderMissing()));

    // A disk that fills up part way: the file size limit stops the write as a full disk would.
    const QByteArray big = photoJpeg(1024, 600);
    meeting.backgroundJpeg = big;
    meeting.backgroundPicture = readPicture(big);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Going past RLIMIT_FSIZE sends SIGXFSZ, whose default action ends the process; ignoring it
    // makes the write fail with an error.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    // The limit is the old file's size plus 1000 bytes, so the write stops part way through.
    limit.rlim_cur = rlim_t(old.size() + 1000);
    setrlimit(RLIMIT_FSIZE, &limit);
    const QString error = writeMeeting(path, meeting);
    // The limit and the handler are restored right after the save, before any check can end the
    // slot early.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    // An empty reason yields the prefix of the message; the error must start with it and add a
    // reason after it.
    QVERIFY(error.startsWith(texts::meetingSaveFailed(path, QString())));
    QVERIFY(error.size() > texts::meetingSaveFailed(path, QString()).size());
    // The old file must be byte for byte what it was, and no temporary file may remain next to it.
    QCOMPARE(dir.read(QStringLiteral("m.delvora")), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("m.delvora")}); // no temporary file left behind
}

void TestMeetingFile::recognisedByContent() {
    QString reason;
    const QByteArray meeting = meetingBytes(smallMeeting(), reason);
    // The whole file, or just its first 128 bytes, is recognised as a meeting; the first 40 bytes
    // are not.
    QVERIFY(looksLikeMeeting(meeting));
    QVERIFY(looksLikeMeeting(meeting.left(128)));
    QVERIFY(!looksLikeMeeting(meeting.left(40)));
    QString error;
    // An xlsx is also a zip and a CSV is plain text; neither may be taken for a meeting.
    QVERIFY(!looksLikeMeeting(NameListWriter::xlsx(smallMeeting().entries, &error)));
    QVERIFY(!looksLikeMeeting(NameListWriter::csv(smallMeeting().entries)));
    // A mimetype that only starts with the meeting type does not count.
    QVERIFY(!looksLikeMeeting(zipOf({{"mimetype", "application/x-delvora-meetingX", true}})));
    // An extra field after the name moves the content; it is still found.
    QVERIFY(looksLikeMeeting(fileBytes(fixture(QStringLiteral("handwritten.delvora")))));
    // isMeetingFile checks a path by its content: the fixture passes, a JPEG does not.
    QVERIFY(isMeetingFile(fixture(QStringLiteral("smallest.delvora"))));
    QVERIFY(!isMeetingFile(sourcePath(QStringLiteral("res/red.jpg"))));
}

void TestMeetingFile::recentMeetings() {
    TempWorkDir dir;
    const QString ini = dir.file(QStringLiteral("Settings.ini"));
    // An unrelated section in Settings.ini gives an empty recent list.
    dir.write(QStringLiteral("Settings.ini"), "[Row0]\r\ncolor_r=1\r\n");
    QCOMPARE(RecentMeetings::read(ini), QStringList());
    QStringList expected;
    // Ten paths are added, and each add returns the list newest first, capped at eight; after the
    // tenth, 会议10 down to 会议3 remain.
    for (int i = 1; i <= 10; ++i) {
        const QString path = dir.file(QStringLiteral("会议%1.delvora").arg(i));
        expected.prepend(path);
        QCOMPARE(RecentMeetings::add(ini, path), expected.mid(0, 8));
    }
    QCOMPARE(RecentMeetings::read(ini), expected.mid(0, 8));
    // An older one comes to the front once; other lines stay.
    const QString third = expected[2];
    const QStringList now = RecentMeetings::add(ini, third);
    QCOMPARE(now.first(), third);
    QCOMPARE(now.count(third), 1);
    QCOMPARE(now.size(), 8);
    // The existing [Row0] lines must stay at the start of the file.
    QVERIFY(dir.read(QStringLiteral("Settings.ini")).startsWith("[Row0]\r\ncolor_r=1\r\n"));
    // Opening the newest again changes nothing, so nothing is written.
    const QByteArray written = dir.read(QStringLiteral("Settings.ini"));
    const QDateTime stamp = QFileInfo(ini).lastModified();
    // The 20 ms wait lets a rewrite show up as a new modification time; both the time and the
    // bytes must stay unchanged.
    QTest::qWait(20);
    RecentMeetings::add(ini, third);
    QCOMPARE(QFileInfo(ini).lastModified(), stamp);
    QCOMPARE(dir.read(QStringLiteral("Settings.ini")), written);
}

void TestMeetingFile::layoutFilesFollowTheMeeting() {
    TempWorkDir dir;
    // The defaults need no file at all.
    writeLayout(PlateLayout(), QSize(1024, 600));
    QVERIFY(!QFileInfo::exists(dir.file(QStringLiteral("Settings.ini"))));

    dir.installResource(QStringLiteral("fontSetting.dat"));
    // A [Network] section that has to survive, and an autofit=1 already set for row 1.
    dir.write(QStringLiteral("Settings.ini"), "[Network]\r\nparallel=4\r\n[Row1]\r\nautofit=1\r\n");
    PlateDesign d;
    design(d, QStringLiteral("solid"), 800);
    PlateLayout layout = d.layout();
    layout.rows[1].font = recordedFont(layout.rows[1].font); // a font file's record has no width
    // Row 0 turns autofit on and row 1 turns it off, while row 2 had no value and stays without
    // one, so exactly two autofit lines result.
    layout.rows[0].autoFit = true;
    layout.rows[1].autoFit = false;
    layout.rows[2].autoFit = false;
    writeLayout(layout, QSize(800, 480));
    QSize size;
    // readLayout returns the layout and fills in the plate size, both of which must match what was
    // written.
    QVERIFY(readLayout(size) == layout);
    QCOMPARE(size, QSize(800, 480));
    const QByteArray ini = dir.read(QStringLiteral("Settings.ini"));
    QVERIFY(ini.startsWith("[Network]\r\nparallel=4\r\n"));
    // 自动缩小 is written where it changes: on in row 0, off in row 1; row 2 stays without it.
    QVERIFY(ini.contains("[Row0]\r\n") && ini.contains("autofit=1") && ini.contains("autofit=0"));
    QCOMPARE(ini.count("autofit="), 2);
    const QByteArray fonts = dir.read(QStringLiteral("fontSetting.dat"));
    // fontSetting.dat holds three fixed-size records, one per row, and the first one is row 0's
    // font.
    QCOMPARE(fonts.size(), 3 * LogFont::kSize);
    QCOMPARE(LogFont::fromBytes(fonts.constData()), qFontToLogFont(layout.rows[0].font));
    // Written again, nothing changes.
    writeLayout(layout, QSize(800, 480));
    QCOMPARE(dir.read(QStringLiteral("Settings.ini")), ini);
}

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMeetingFile)
#include "test_meetingfile.moc"
