/*
 * Runs the delvora-cli executable as a child process in a per-test working folder against
 * simulated plates on loopback addresses. It checks the command's exit codes, stdout, stderr, JSON
 * documents, written files and the plates' record plates.json. Each test gets a fresh
 * LoopbackPlace from init(), holding the resources and a four-entry names.csv, and drops it in
 * cleanup(). The helpers build name lists, run the command with a timeout, and write and read
 * plates.json in a compact "address=ID plus key letter" form. Several tests first get expected
 * bytes from the window or its code (PlateDesign, MeetingDocument, pictureKey) and then demand the
 * same from the command line.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

#ifndef _WIN32
#include <csignal>
#endif

#include "gui/application.h"
#include "gui/mainwindow.h"
#include "layout/overflowcheck.h"
#include "layout/picturekey.h"
#include "layout/platedesign.h"
#include "meeting/meetingdocument.h"
#include "meeting/meetingreader.h"
#include "meeting/meetingwriter.h"
#include "namelist/namelistwriter.h"
#include "net/networkoptions.h"
#include "net/platerecord.h"
#include "support/drawpictures.h"
#include "support/fakedrives.h"
#include "support/listcells.h"
#include "support/loopbackplace.h"
#include "support/platesim.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// One run of the command line; code stays -1 when it timed out or did not exit normally, and no
// expected code matches that.
struct CliResult {
    int code = -1;
    QString out;
    QString err;
    // Stdout that does not parse gives an empty object, so lookups then fail their comparisons
    // instead of throwing.
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

// delvora-cli with these arguments in the current folder.
CliResult runCli(const QStringList &arguments, int timeoutMs = 60000) {
    QProcess cli;
    // DELVORA_CLI is the command's path as the build defines it; the child inherits the test's
    // current folder.
    cli.start(QStringLiteral(DELVORA_CLI), arguments);
    CliResult result;
    if (!cli.waitForFinished(timeoutMs)) {
        // A command that hangs is killed and reaped, and the result keeps code -1 and empty
        // output.
        cli.kill();
        cli.waitForFinished();
        return result;
    }
    // A crash or a signal gives -1, so an abnormal end never passes as exit 0.
    result.code = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    result.out = QString::fromUtf8(cli.readAllStandardOutput());
    result.err = QString::fromUtf8(cli.readAllStandardError());
    return result;
}

// Entry i, counted from 0, gets sequence i+1, ID i+1 as text, a name numbered i+1 and one of three
// organisations in turn, so entry 4 gets the first organisation again.
QList<NameRecord> entries(int count) {
    const QString organisations[] = {QStringLiteral("国家发展和改革委员会"),
                                     QStringLiteral("财政部"), QStringLiteral("教育部")};
    QList<NameRecord> list;
    for (int i = 0; i < count; ++i)
        list << NameRecord{i + 1, QString::number(i + 1), organisations[i % 3],
                           QStringLiteral("代表%1").arg(i + 1), QStringLiteral("副主任")};
    return list;
}

// Empty on any failure, so a missing file fails both the isEmpty checks and the byte comparisons.
QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The results of --json's entries, by plate ID.
QMap<QString, QString> resultsById(const QJsonObject &document) {
    // QMap::insert replaces, so with two entries of one ID only the later result remains.
    QMap<QString, QString> results;
    for (const QJsonValue &entry : document.value(QStringLiteral("entries")).toArray())
        results.insert(entry[QStringLiteral("id")].toString(),
                       entry[QStringLiteral("result")].toString());
    return results;
}

// A plate record written as the window writes it, from "address=ID" and the letter its key
// repeats: {"127.0.0.2=5a"}.
bool seedRecord(const QStringList &plates) {
    ShownPictures record;
    for (const QString &plate : plates) {
        const QStringList parts = plate.split(u'=');
        record.insert(parts[0], {parts[1].chopped(1), QByteArray(32, parts[1].back().toLatin1()),
                                 QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC)});
    }
    // Written as plates.json in the current folder, which the command started by runCli shares.
    QFile file(QStringLiteral("plates.json"));
    const QByteArray bytes = writePlateRecord(record);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The plate record in the working folder in the same form, sorted.
QStringList recordedPlates() {
    const ShownPictures record = readPlateRecord(readFile(QStringLiteral("plates.json")));
    QStringList plates;
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        plates << QStringLiteral("%1=%2%3").arg(it.key(), it->id, QChar::fromLatin1(it->key[0]));
    plates.sort();
    return plates;
}

} // namespace

// delvora-cli against simulated plates on loopback: the same pictures as the window, each
// plate's result, the plate commands, Ctrl+C, and bad input refused before anything happens.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sameBytesAsTheWindow();
    void meetingBringsItsOwnDesign();
    void sendReportsEveryEntry();
    void sendChangedSendsWhatPlatesLack();
    void discoverListsThePlates();
    void checkListsWhatIsNotReady();
    void plateCommands_data();
    void plateCommands();
    void interruptStopsCleanly();
    void mergePreviewsAndApplies();
    void badInput_data();
    void badInput();
    void noNetwork();

private:
    // Made anew in init() and dropped in cleanup(), so no test sees another's folder, files or
    // record.
    std::unique_ptr<LoopbackPlace> m_place;
};

void TestCli::initTestCase() {
    // Done once, before the first test builds a window or runs the command.
    Application::prepareApplication();
}

void TestCli::init() {
    m_place = std::make_unique<LoopbackPlace>();
    m_place->dir.installResource(QStringLiteral("fontSetting.dat"));
    m_place->dir.installResource(QStringLiteral("Settings.ini"));
    // Every test starts with these four entries as names.csv; tests that need other lists write
    // their own files.
    m_place->dir.write(QStringLiteral("names.csv"), NameListWriter::csv(entries(4)));
}

void TestCli::cleanup() {
    m_place.reset();
}

void TestCli::sameBytesAsTheWindow() {
    // The folder drive inside the working folder is offered as the one removable stick, so U盘更新
    // writes its pictures there.
    QDir(m_place->dir.path()).mkpath(QStringLiteral("drive"));
    FakeDrives drive({FakeDrives::stick(m_place->dir.file(QStringLiteral("drive")))});
    PlateSim sim(m_place->dir.path());
    for (int id = 1; id <= 4; ++id)
        sim.addPlate(id, QStringLiteral("127.0.0.%1").arg(id + 1));
    QVERIFY(sim.start());

    // The window: 检测在线桌牌, then 网络更新 of every entry, then U盘更新.
    QMap<int, QByteArray> sent;
    QMap<int, QByteArray> drivePictures;
    {
        MainWindow &window = m_place->build();
        window.findChild<QPushButton *>(QStringLiteral("detectPlates"))->click();
        auto *online = window.findChild<QTreeView *>(QStringLiteral("onlineList"));
        // All four plates must be listed before the entries are added and sent.
        QTRY_COMPARE_WITH_TIMEOUT(listRows(online), 4, 5000);
        window.names().append(entries(4));
        // Texts that do not fit are asked about: send them all the same.
        m_place->prompt.answers.enqueue(true);
        m_place->prompt.answers.enqueue(true);
        window.face().networkUpdate->click();
        // One picture line per plate, four in all, before the window's button is awaited.
        QVERIFY(sim.waitForLine(QStringLiteral("picture plate="), 4, 20000));
        // The button being enabled again marks the end of the window's send.
        QTRY_VERIFY_WITH_TIMEOUT(window.face().networkUpdate->isEnabled(), 20000);
        window.face().usbUpdate->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.face().usbUpdate->isEnabled(), 20000);
        for (int id = 1; id <= 4; ++id) {
            sent[id] = sim.picture(id);
            QVERIFY(!sent[id].isEmpty());
            // Removing the plate's stored picture makes the later comparison depend on what the
            // command line sends, not on the window's leftover.
            QFile::remove(sim.pictureDir() + QStringLiteral("/%1.jpg").arg(id));
            drivePictures[id] =
                readFile(m_place->dir.file(QStringLiteral("drive/PICTURE/%1.jpg").arg(id)));
            QVERIFY(!drivePictures[id].isEmpty());
        }
        // The window ends (it holds the plate port) before the command line runs.
        m_place->destroy();
    }

    // The command line, on the same list and layout.
    const CliResult send = runCli({QStringLiteral("send"), QStringLiteral("names.csv")});
    QCOMPARE(send.code, 0);
    QVERIFY2(send.out.contains(QStringLiteral("4 / 4")), qPrintable(send.out));
    // Eight picture lines in all: four from the window and four from this send.
    QVERIFY(sim.waitForLine(QStringLiteral("picture plate="), 8, 20000));
    for (int id = 1; id <= 4; ++id)
        QVERIFY2(sim.picture(id) == sent[id], qPrintable(QString::number(id)));

    // export writes the same PICTURE folder as U盘更新, compared byte for byte with the stick's
    // files.
    const CliResult exported =
        runCli({QStringLiteral("export"), QStringLiteral("names.csv"), QStringLiteral("--to=out")});
    QCOMPARE(exported.code, 0);
    for (int id = 1; id <= 4; ++id)
        QVERIFY(readFile(m_place->dir.file(QStringLiteral("out/PICTURE/%1.jpg").arg(id))) ==
                drivePictures[id]);

    // render gives the plates' bytes, or the same picture as PNG.
    QCOMPARE(runCli({QStringLiteral("render"), QStringLiteral("names.csv"), QStringLiteral("--to"),
                     QStringLiteral("r")})
                 .code,
             0);
    QCOMPARE(runCli({QStringLiteral("render"), QStringLiteral("names.csv"), QStringLiteral("--to"),
                     QStringLiteral("r"), QStringLiteral("--png")})
                 .code,
             0);
    for (int id = 1; id <= 4; ++id) {
        // render's JPEGs equal the plates' bytes; the PNG is checked to have the same size as that
        // picture.
        QVERIFY(readFile(m_place->dir.file(QStringLiteral("r/%1.jpg").arg(id))) == sent[id]);
        const QImage png(m_place->dir.file(QStringLiteral("r/%1.png").arg(id)));
        QCOMPARE(png.size(), QImage::fromData(sent[id]).size());
    }
}

void TestCli::meetingBringsItsOwnDesign() {
    // A meeting of another plate size and background than the working folder's layout.
    PlateDesign design;
    // The design is read from the working folder's files and then changed, so the meeting's size
    // and background differ from what the folder alone gives.
    design.loadFromFiles(QStringLiteral("./red.jpg"));
    design.setPlateSize(800, 480, true);
    design.setBackColor(QColor(20, 60, 140));
    MeetingDocument meeting;
    meeting.takeDesign(design);
    meeting.entries = entries(2);
    // An empty message means the meeting was written.
    QCOMPARE(writeMeeting(m_place->dir.file(QStringLiteral("room.delvora")), meeting), QString());

    const CliResult rendered = runCli(
        {QStringLiteral("render"), QStringLiteral("room.delvora"), QStringLiteral("--to=m")});
    QCOMPARE(rendered.code, 0);
    // What the window draws once the meeting is open.
    PlateDesign opened;
    opened.loadFromFiles(QStringLiteral("./red.jpg"));
    meeting.giveDesign(opened);
    for (const NameRecord &entry : meeting.entries) {
        const QByteArray bytes =
            readFile(m_place->dir.file(QStringLiteral("m/%1.jpg").arg(entry.id)));
        // Each picture has the meeting's 800 by 480 size and exactly the bytes test::drawPicture
        // gives for the entry's texts.
        QCOMPARE(QImage::fromData(bytes).size(), QSize(800, 480));
        QVERIFY(bytes ==
                test::drawPicture({opened.layout(), opened.canvas().background()}, entry.texts()));
    }
}

void TestCli::sendReportsEveryEntry() {
    // A meeting with a noise background: its pictures are larger than the system buffers hold,
    // so a plate that stops reading or closes early cannot take them whole.
    PlateDesign design;
    design.loadFromFiles(QStringLiteral("./red.jpg"));
    QImage noise(design.plateSize(), QImage::Format_RGB32);
    // A fixed seed keeps the noise, and so the picture sizes, the same on every run; random pixels
    // make the JPEG large.
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate());
    design.setBackgroundPicture(noise);
    MeetingDocument meeting;
    meeting.takeDesign(design);
    meeting.entries = entries(5);
    QCOMPARE(writeMeeting(m_place->dir.file(QStringLiteral("noisy.delvora")), meeting), QString());

    PlateSim sim(m_place->dir.path());
    sim.addPlate(1, QStringLiteral("127.0.0.2"))
        .addPlate(2, QStringLiteral("127.0.0.3"), {QStringLiteral("no-connect")})
        .addPlate(3, QStringLiteral("127.0.0.4"), {QStringLiteral("close-after=5000")})
        .addPlate(4, QStringLiteral("127.0.0.5"), {QStringLiteral("read-limit=5000")});
    QVERIFY(sim.start());
    const QString dispError = m_place->dir.file(QStringLiteral("dispError.txt"));
    // Short connect and stall timeouts keep the failing plates from slowing the test.
    const QStringList send{QStringLiteral("send"), QStringLiteral("noisy.delvora"),
                           QStringLiteral("--connect-timeout=500"),
                           QStringLiteral("--stall-timeout=1000")};

    // Without --error-list the results are on stdout only.
    const CliResult plain = runCli(send + QStringList{QStringLiteral("--json")});
    // Exit code 1 when any entry fails; the JSON repeats the code and says the run was not
    // interrupted.
    QCOMPARE(plain.code, 1);
    const QJsonObject document = plain.json();
    QCOMPARE(document.value(QStringLiteral("exit_code")).toInt(), 1);
    QCOMPARE(document.value(QStringLiteral("interrupted")).toBool(), false);
    const QMap<QString, QString> expected{{QStringLiteral("1"), QStringLiteral("ok")},
                                          {QStringLiteral("2"), QStringLiteral("no-connection")},
                                          {QStringLiteral("3"), QStringLiteral("failed")},
                                          {QStringLiteral("4"), QStringLiteral("stalled")},
                                          {QStringLiteral("5"), QStringLiteral("not-online")}};
    QCOMPARE(resultsById(document), expected);
    const QJsonObject first = document.value(QStringLiteral("entries")).toArray().at(0).toObject();
    QCOMPARE(first.value(QStringLiteral("address")).toString(), QStringLiteral("127.0.0.2"));
    QCOMPARE(first.value(QStringLiteral("message")).toString(), QStringLiteral("已更新"));
    // Without --error-list no dispError.txt is written.
    QVERIFY(!QFile::exists(dispError));

    // --error-list: the window's dispError.txt, in list order; English messages on request.
    const CliResult listed =
        runCli(send + QStringList{QStringLiteral("--error-list"), QStringLiteral("--lang=en")});
    QCOMPARE(listed.code, 1);
    // One of five entries updated, and under --lang=en the Chinese success message is absent from
    // stdout.
    QVERIFY2(listed.out.contains(QStringLiteral("1 / 5 entries updated")), qPrintable(listed.out));
    QVERIFY2(!listed.out.contains(QStringLiteral("已更新")), qPrintable(listed.out));
    // dispError.txt is not affected by --lang: its fixed bytes list the failed IDs 2 to 5 in list
    // order, one line each ending in CRLF, and IDs 3 and 4 share one message.
    QCOMPARE(readFile(dispError),
             QByteArray("ID:2\t\xd7\xc0\xc5\xc6\xc1\xac\xbd\xd3\xb3\xac\xca\xb1\xa3\xa1\r\n"
                        "ID:3\t\xb8\xfc\xd0\xc2\xb9\xfd\xb3\xcc\xb3\xf6\xb4\xed\xa3\xa1\r\n"
                        "ID:4\t\xb8\xfc\xd0\xc2\xb9\xfd\xb3\xcc\xb3\xf6\xb4\xed\xa3\xa1\r\n"
                        "ID:5\t\xd7\xc0\xc5\xc6\xb2\xbb\xd4\xda\xcf\xdf\xa3\xa1\r\n"));

    // --only: the chosen plates alone.
    const CliResult only =
        runCli({QStringLiteral("send"), QStringLiteral("names.csv"), QStringLiteral("--only"),
                QStringLiteral("1"), QStringLiteral("--json")});
    QCOMPARE(only.code, 0);
    QCOMPARE(resultsById(only.json()),
             (QMap<QString, QString>{{QStringLiteral("1"), QStringLiteral("ok")}}));
}

void TestCli::sendChangedSendsWhatPlatesLack() {
    PlateSim sim(m_place->dir.path());
    for (int id = 1; id <= 4; ++id)
        sim.addPlate(id, QStringLiteral("127.0.0.%1").arg(id + 1));
    QVERIFY(sim.start());
    // Counters of the simulation's lines: pictures taken, and requests for a picture.
    const auto pictureLines = [&sim] {
        return sim.linesStartingWith(QStringLiteral("picture plate=")).size();
    };
    const auto requestLines = [&sim] {
        return sim.linesStartingWith(QStringLiteral("picture-request ")).size();
    };

    // A full send records what each plate took: the key of the entry's picture as the window
    // works it out, at the plate's address under its ID.
    QCOMPARE(runCli({QStringLiteral("send"), QStringLiteral("names.csv")}).code, 0);
    QVERIFY(sim.waitForLine(QStringLiteral("picture plate="), 4, 20000));
    PlateDesign design;
    design.loadFromFiles(QStringLiteral("./red.jpg"));
    // One record item per plate, keyed by address, with the entry's ID and the key pictureKey
    // gives for the design read from the working folder.
    const ShownPictures record = readPlateRecord(readFile(QStringLiteral("plates.json")));
    QCOMPARE(record.size(), 4);
    for (const NameRecord &entry : entries(4)) {
        const ShownPicture shown =
            record.value(QStringLiteral("127.0.0.%1").arg(entry.id.toInt() + 1));
        QCOMPARE(shown.id, entry.id);
        QVERIFY(shown.key == pictureKey(design.look(), entry.texts()));
    }

    // Nothing changed: nothing is sent, not even asked for.
    const QStringList changed{QStringLiteral("send"), QStringLiteral("names.csv"),
                              QStringLiteral("--changed"), QStringLiteral("--wait=4")};
    // With the record matching every plate, all four entries are skipped: the JSON has no entries,
    // only the count and the message.
    const CliResult upToDate = runCli(changed + QStringList{QStringLiteral("--json")});
    QCOMPARE(upToDate.code, 0);
    const QJsonObject quiet = upToDate.json();
    QCOMPARE(quiet.value(QStringLiteral("skipped")).toInt(), 4);
    QVERIFY(quiet.value(QStringLiteral("entries")).toArray().isEmpty());
    QCOMPARE(quiet.value(QStringLiteral("message")).toString(),
             QStringLiteral("所有桌牌已是最新。"));
    const CliResult upToDateText = runCli(changed);
    QCOMPARE(upToDateText.code, 0);
    QCOMPARE(upToDateText.out, QStringLiteral("所有桌牌已是最新。\n"));
    // After a short wait any late request would have shown: all four requests come from the full
    // send, none from the two up-to-date runs.
    QTest::qWait(300);
    QCOMPARE(requestLines(), 4);

    // One name changed, plate 1 listed twice with its current entry last, and an entry whose
    // plate does not answer: only plate 3 is sent its picture, the plate without an answer is
    // reported as a full send reports it, the rest is skipped.
    QList<NameRecord> list = entries(4);
    list[2].name = QStringLiteral("新代表");
    NameRecord earlier = list[0];
    earlier.name = QStringLiteral("前一位代表");
    // After the prepend, list[3] is the renamed ID 3 entry.
    list.prepend(earlier);
    list << NameRecord{6, QStringLiteral("5"), QStringLiteral("教育部"), QStringLiteral("代表5"),
                       QStringLiteral("处长")};
    m_place->dir.write(QStringLiteral("names.csv"), NameListWriter::csv(list));
    const CliResult some = runCli(changed + QStringList{QStringLiteral("--json")});
    // Exit code 1 because ID 5 has no plate online.
    QVERIFY2(some.code == 1, qPrintable(some.out + some.err));
    // Two reported and four skipped: the earlier ID 1 entry, ID 1's later entry, which matches the
    // record, and IDs 2 and 4.
    QCOMPARE(resultsById(some.json()),
             (QMap<QString, QString>{{QStringLiteral("3"), QStringLiteral("ok")},
                                     {QStringLiteral("5"), QStringLiteral("not-online")}}));
    QCOMPARE(some.json().value(QStringLiteral("skipped")).toInt(), 4);
    QVERIFY(sim.waitForLine(QStringLiteral("picture plate=127.0.0.4"), 2, 20000));
    QTest::qWait(300);
    // Five of each: four from the full send plus one for plate 3.
    QCOMPARE(pictureLines(), 5);
    QCOMPARE(requestLines(), 5);
    const QByteArray changedPicture = sim.picture(3);
    // The record now holds the key of the renamed entry's picture at plate 3's address.
    QVERIFY(readPlateRecord(readFile(QStringLiteral("plates.json")))
                .value(QStringLiteral("127.0.0.4"))
                .key == pictureKey(design.look(), list[3].texts()));

    // The picture --changed sent is the one a full send gives the plate; after that full send
    // the list is up to date again, and the summary says what was skipped.
    QVERIFY(QFile::remove(sim.pictureDir() + QStringLiteral("/3.jpg")));
    const CliResult full =
        runCli({QStringLiteral("send"), QStringLiteral("names.csv"), QStringLiteral("--wait=4")});
    // Still 1, since ID 5 has no plate.
    QCOMPARE(full.code, 1);
    // Plate 3 (at 127.0.0.4) has taken its third picture. (Plate 1's first entry may be
    // overtaken at the plate by its second, which it then keeps.)
    QVERIFY(sim.waitForLine(QStringLiteral("picture plate=127.0.0.4"), 3, 20000));
    QVERIFY(!changedPicture.isEmpty());
    QVERIFY(sim.picture(3) == changedPicture);
    // After the full send only ID 5 is tried and fails; the other five entries are skipped.
    const CliResult again = runCli(changed);
    QCOMPARE(again.code, 1);
    QVERIFY2(again.out.contains(QStringLiteral("0 / 1 个条目已更新; 跳过 5 个无需更新的条目")),
             qPrintable(again.out));
}

void TestCli::discoverListsThePlates() {
    // A plate answering under another ID than recorded at its address no longer shows what
    // was recorded there; one that does not answer keeps its record.
    QVERIFY(seedRecord({QStringLiteral("127.0.0.2=5a"), QStringLiteral("127.0.0.3=9b"),
                        QStringLiteral("127.0.0.9=3c")}));
    PlateSim sim(m_place->dir.path());
    // Two plates share ID 5, and the plate with ID 9 never answers.
    sim.addPlate(5, QStringLiteral("127.0.0.2"))
        .addPlate(7, QStringLiteral("127.0.0.3"))
        .addPlate(5, QStringLiteral("127.0.0.4"))
        .addPlate(9, QStringLiteral("127.0.0.5"), {QStringLiteral("silent")});
    QVERIFY(sim.start());
    const CliResult found =
        runCli({QStringLiteral("discover"), QStringLiteral("--wait"), QStringLiteral("1")});
    QCOMPARE(found.code, 0);
    // The last line is the summary; the plate lines are sorted since answers come in no fixed
    // order.
    QStringList lines = found.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.takeLast(), QStringLiteral("找到 3 个在线桌牌"));
    lines.sort();
    // Both plates with ID 5 carry the duplicate mark; the silent plate is not listed.
    QCOMPARE(lines,
             (QStringList{QStringLiteral("5\t127.0.0.2\tID重复"),
                          QStringLiteral("5\t127.0.0.4\tID重复"), QStringLiteral("7\t127.0.0.3")}));
    // The sweep is the window's: every other host of 127.0.0.0/24, from the plate port.
    QTRY_COMPARE_WITH_TIMEOUT(sim.linesStartingWith(QStringLiteral("hello ")).size(), 4, 5000);
    QCOMPARE(recordedPlates(),
             (QStringList{QStringLiteral("127.0.0.2=5a"), QStringLiteral("127.0.0.9=3c")}));

    // A range probes only its hosts.
    const CliResult ranged =
        runCli({QStringLiteral("discover"), QStringLiteral("--wait=1"), QStringLiteral("--range"),
                QStringLiteral("127.0.0.3-127.0.0.4"), QStringLiteral("--json")});
    QCOMPARE(ranged.code, 0);
    QCOMPARE(ranged.json().value(QStringLiteral("plates")).toArray().size(), 2);

    // Without --range, the search ranges of the working folder are swept, as in the window.
    QVERIFY(NetworkOptions::setRangesText(m_place->dir.file(QStringLiteral("Settings.ini")),
                                          QStringLiteral("127.0.0.4-127.0.0.5, 127.0.0.9")));
    // The range's two probes have been seen before.
    QTRY_COMPARE_WITH_TIMEOUT(sim.linesStartingWith(QStringLiteral("hello ")).size(), 6, 5000);
    const int helloBefore = 6;
    const CliResult stored = runCli({QStringLiteral("discover"), QStringLiteral("--wait=1")});
    QCOMPARE(stored.code, 0);
    QCOMPARE(stored.out.split(u'\n', Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("5\t127.0.0.4"), QStringLiteral("找到 1 个在线桌牌")}));
    QTRY_COMPARE_WITH_TIMEOUT(sim.linesStartingWith(QStringLiteral("hello ")).size() - helloBefore,
                              2, 5000);
    const QStringList probed = sim.linesStartingWith(QStringLiteral("hello ")).mid(helloBefore);
    QVERIFY2(probed.filter(QStringLiteral("plate=127.0.0.4 ")).size() == 1 &&
                 probed.filter(QStringLiteral("plate=127.0.0.5 ")).size() == 1,
             qPrintable(probed.join(u'\n')));
}

// 会前检查 of a meeting with one of each problem against simulated plates: the JSON lists
// exactly those items by group, the text names them, and the exit code says something is listed.
void TestCli::checkListsWhatIsNotReady() {
    PlateDesign design;
    design.loadFromFiles(QStringLiteral("./red.jpg"));
    MeetingDocument meeting;
    meeting.takeDesign(design);
    QList<NameRecord> list = entries(4);
    // Forty repeats of the name make entry 4's text too long for the plate.
    list[3].name = QStringLiteral("代表").repeated(40); // does not fit
    list << NameRecord{5, QStringLiteral("7"), QStringLiteral("财政部"), QStringLiteral("代表7"),
                       QStringLiteral("处长")}; // no seat has 7
    list << NameRecord{6, QStringLiteral("1"), QStringLiteral("教育部"), QStringLiteral("代表8"),
                       QStringLiteral("处长")}; // shares 1
    // An absent entry with no ID, keeping ID 9, whose seat exists.
    NameRecord absent{7, QString(), QStringLiteral("教育部"), QStringLiteral("缺席者"),
                      QStringLiteral("处长")};
    absent.absent = true;
    absent.keptId = QStringLiteral("9"); // its seat stands empty
    list << absent;
    meeting.entries = list;
    // Seats for IDs 1 to 4 and 9, placed one after another, each labelled with the ID.
    for (const QString &id :
         QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                     QStringLiteral("4"), QStringLiteral("9")}) {
        Seat seat;
        seat.x = meeting.roomPlan.seats.size();
        seat.place = int(meeting.roomPlan.seats.size());
        seat.id = id;
        seat.label = QStringLiteral("座%1").arg(id);
        meeting.roomPlan.seats << seat;
    }
    meeting.roomPlan.blocks << SeatBlock{BlockKind::Classroom, QStringLiteral("课桌式")};
    QCOMPARE(writeMeeting(m_place->dir.file(QStringLiteral("room.delvora")), meeting), QString());
    PlateDesign opened;
    opened.loadFromFiles(QStringLiteral("./red.jpg"));
    meeting.giveDesign(opened);
    const PictureLook look = opened.look();
    // The overflow is confirmed directly, so the overflowing group rests on a real overflow.
    QVERIFY(checkOverflow(look.layout, look.background.width(), look.background.height(),
                          {list[3].texts()})
                .value(0) != 0);

    // Plate 2 does not answer; plate 3 shows an older picture, the others their entries'.
    auto sim = std::make_unique<PlateSim>(m_place->dir.path());
    for (const int id : {1, 3, 4, 7})
        sim->addPlate(id, QStringLiteral("127.0.0.%1").arg(id + 1));
    QVERIFY(sim->start());
    ShownPictures record;
    const QDateTime when(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);
    // ID 1 is recorded under the later entry sharing it (sequence 6), IDs 3, 4 and 7 under their
    // own; then plate 3's key becomes entry 1's picture, so only plate 3 is out of date.
    for (const NameRecord *entry : {&list[5], &list[2], &list[3], &list[4]})
        record.insert(QStringLiteral("127.0.0.%1").arg(entry->id.toInt() + 1),
                      {entry->id, pictureKey(look, entry->texts()), when});
    record[QStringLiteral("127.0.0.4")].key = pictureKey(look, entries(1)[0].texts());
    m_place->dir.write(QStringLiteral("plates.json"), writePlateRecord(record));

    const CliResult result = runCli({QStringLiteral("check"), QStringLiteral("room.delvora"),
                                     QStringLiteral("--wait=1"), QStringLiteral("--json")});
    QVERIFY2(result.code == 1, qPrintable(result.out + result.err));
    QMap<QString, QStringList> found;
    // Each group's items as seat labels where the item names a seat, otherwise as sequence
    // numbers.
    for (const QJsonValue &group : result.json().value(QStringLiteral("groups")).toArray()) {
        QStringList items;
        for (const QJsonValue &item : group[QStringLiteral("items")].toArray())
            items << (item[QStringLiteral("seat")].isString()
                          ? item[QStringLiteral("seat")].toString()
                          : QString::number(item[QStringLiteral("seq")].toInt()));
        QCOMPARE(group[QStringLiteral("count")].toInt(), items.size());
        found.insert(group[QStringLiteral("group")].toString(), items);
    }
    // Sequence 5 (ID 7) has no seat, seat 9 belongs to the absent entry, seat 2's plate is
    // missing, plate 3 is out of date, sequences 1 and 6 share ID 1, entry 4 overflows, and
    // sequence 7 is the absent entry.
    const QMap<QString, QStringList> expected{
        {QStringLiteral("unseated"), {QStringLiteral("5")}},
        {QStringLiteral("emptySeats"), {QStringLiteral("座9")}},
        {QStringLiteral("platesMissing"), {QStringLiteral("座2")}},
        {QStringLiteral("outOfDate"), {QStringLiteral("3")}},
        {QStringLiteral("sharedIds"), {QStringLiteral("1"), QStringLiteral("6")}},
        {QStringLiteral("overflowing"), {QStringLiteral("4")}},
        {QStringLiteral("absentSeated"), {QStringLiteral("7")}}};
    QCOMPARE(found, expected);
    QCOMPARE(result.json().value(QStringLiteral("ready")).toBool(), false);

    // For people: the headings with their counts and each item; the plates' record is kept.
    const CliResult text = runCli(
        {QStringLiteral("check"), QStringLiteral("room.delvora"), QStringLiteral("--wait=1")});
    QCOMPARE(text.code, 1);
    QVERIFY2(text.out.contains(
                 QStringLiteral("离线或未找到的桌牌 (1)\n  座位 座2 · ID 2 — 代表2 · 未找到\n")),
             qPrintable(text.out));
    QVERIFY2(
        text.out.contains(QStringLiteral("待更新的桌牌 (1)\n  序号 3 · 代表3 · ID 3 — 待更新\n")),
        qPrintable(text.out));
    // Eight items in all: one in each of six groups plus two in sharedIds.
    QVERIFY(text.out.endsWith(QStringLiteral("8 项需要处理\n")));

    // Put right, all is ready.
    meeting.entries = entries(4);
    meeting.entries[1].id = QStringLiteral("9");
    meeting.roomPlan.seats.removeAt(1);
    meeting.takeDesign(opened);
    QCOMPARE(writeMeeting(m_place->dir.file(QStringLiteral("room.delvora")), meeting), QString());
    // Every plate's record item now matches its entry's picture.
    record.clear();
    for (const NameRecord &entry : std::as_const(meeting.entries))
        record.insert(QStringLiteral("127.0.0.%1").arg(entry.id.toInt() + 1),
                      {entry.id, pictureKey(look, entry.texts()), when});
    m_place->dir.write(QStringLiteral("plates.json"), writePlateRecord(record));
    // The first simulation ends before the second starts on the same addresses.
    sim.reset();
    sim = std::make_unique<PlateSim>(m_place->dir.path());
    for (const int id : {1, 3, 4, 9})
        sim->addPlate(id, QStringLiteral("127.0.0.%1").arg(id + 1));
    QVERIFY(sim->start());
    const CliResult ready = runCli(
        {QStringLiteral("check"), QStringLiteral("room.delvora"), QStringLiteral("--wait=1")});
    QVERIFY2(ready.code == 0, qPrintable(ready.out + ready.err));
    QCOMPARE(ready.out, QStringLiteral("✔ 一切就绪\n"));
}

void TestCli::plateCommands_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("simLine");
    // The plates' record after the command, which starts from 127.0.0.2=5a 127.0.0.3=6b
    // 127.0.0.4=7c.
    QTest::addColumn<QStringList>("record");
    const QStringList unchanged{QStringLiteral("127.0.0.2=5a"), QStringLiteral("127.0.0.3=6b"),
                                QStringLiteral("127.0.0.4=7c")};
    QTest::newRow("set-id confirmed")
        << QStringList{QStringLiteral("set-id"), QStringLiteral("--address"),
                       QStringLiteral("127.0.0.2"), QStringLiteral("--id"), QStringLiteral("12")}
        << 0 << QStringLiteral("修改ID成功")
        << QStringLiteral("id plate=127.0.0.2 old=5 new=12 answer=12")
        << QStringList{QStringLiteral("127.0.0.2=12a"), QStringLiteral("127.0.0.3=6b"),
                       QStringLiteral("127.0.0.4=7c")};
    // Plate 6 answers 99 instead of 0, so the command fails and the record stays as it was.
    QTest::newRow("set-id answered with another ID")
        << QStringList{QStringLiteral("set-id"), QStringLiteral("--address=127.0.0.3"),
                       QStringLiteral("--id=0")}
        << 1 << QStringLiteral("修改ID失败")
        << QStringLiteral("id plate=127.0.0.3 old=6 new=0 answer=99") << unchanged;
    // The silent plate never answers: a timeout, no simulation line, record unchanged.
    QTest::newRow("set-id unanswered")
        << QStringList{QStringLiteral("set-id"), QStringLiteral("--address=127.0.0.4"),
                       QStringLiteral("--id=9999")}
        << 1 << QStringLiteral("修改ID超时") << QString() << unchanged;
    // The record item moves to the new address with its ID and key.
    QTest::newRow("set-address")
        << QStringList{QStringLiteral("set-address"), QStringLiteral("--address=127.0.0.2"),
                       QStringLiteral("--new=10.0.0.5"), QStringLiteral("--mask=255.0.0.0"),
                       QStringLiteral("--gateway=10.0.0.1")}
        << 0 << QStringLiteral("修改IP指令已发送")
        << QStringLiteral("ip plate=127.0.0.2 id=5 address=10.0.0.5 mask=255.0.0.0 "
                          "gateway=10.0.0.1")
        << QStringList{QStringLiteral("10.0.0.5=5a"), QStringLiteral("127.0.0.3=6b"),
                       QStringLiteral("127.0.0.4=7c")};
    // Resetting two addresses removes both their items; only plate 6's reset line is checked.
    QTest::newRow("reset") << QStringList{QStringLiteral("reset"),
                                          QStringLiteral("--address=127.0.0.2,127.0.0.3")}
                           << 0 << QStringLiteral("发送恢复出厂设置指令完成")
                           << QStringLiteral("reset plate=127.0.0.3 id=6")
                           << QStringList{QStringLiteral("127.0.0.4=7c")};
}

void TestCli::plateCommands() {
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, output);
    QFETCH(QString, simLine);
    QFETCH(QStringList, record);
    // Every row starts from the same record and the same three plates.
    QVERIFY(seedRecord({QStringLiteral("127.0.0.2=5a"), QStringLiteral("127.0.0.3=6b"),
                        QStringLiteral("127.0.0.4=7c")}));
    PlateSim sim(m_place->dir.path());
    sim.addPlate(5, QStringLiteral("127.0.0.2"))
        .addPlate(6, QStringLiteral("127.0.0.3"), {QStringLiteral("id-answer=99")})
        .addPlate(7, QStringLiteral("127.0.0.4"), {QStringLiteral("silent")});
    QVERIFY(sim.start());
    const CliResult result = runCli(arguments);
    QCOMPARE(result.code, code);
    QVERIFY2(result.out.contains(output), qPrintable(result.out + result.err));
    // Rows without an expected simulation line skip the wait.
    if (!simLine.isEmpty())
        QVERIFY2(sim.waitForLine(simLine, 1, 5000), qPrintable(sim.lines().join(u'\n')));
    // The window's record follows what the command did to the plates.
    QCOMPARE(recordedPlates(), record);
}

void TestCli::interruptStopsCleanly() {
#ifdef _WIN32
    QSKIP("Ctrl+C is a console event on Windows");
#else
    PlateSim sim(m_place->dir.path());
    for (int id = 1; id <= 4; ++id)
        sim.addPlate(id, QStringLiteral("127.0.0.%1").arg(id + 1),
                     {QStringLiteral("connect-delay=%1").arg(id == 1 ? 0 : 3000)});
    QVERIFY(sim.start());
    QProcess cli;
    cli.start(QStringLiteral(DELVORA_CLI),
              {QStringLiteral("send"), QStringLiteral("names.csv"), QStringLiteral("--parallel=1"),
               QStringLiteral("--connect-timeout=5000"), QStringLiteral("--json")});
    // Plate 1 has its picture, plate 2 is being waited for.
    QVERIFY(sim.waitForLine(QStringLiteral("picture plate=127.0.0.2"), 1, 20000));
    QVERIFY(sim.waitForLine(QStringLiteral("picture-request plate=127.0.0.3"), 1, 5000));
    ::kill(pid_t(cli.processId()), SIGINT);
    QVERIFY(cli.waitForFinished(5000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    // A normal exit with code 1, not a death by the signal.
    QCOMPARE(cli.exitCode(), 1);
    const QJsonObject document = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    QCOMPARE(document.value(QStringLiteral("interrupted")).toBool(), true);
    // Plates 2, 3 and 4 are unfinished; only plate 1 has a result.
    QCOMPARE(document.value(QStringLiteral("unfinished")).toInt(), 3);
    QCOMPARE(resultsById(document),
             (QMap<QString, QString>{{QStringLiteral("1"), QStringLiteral("ok")}}));
    // What plate 1 took is recorded before the command ends.
    const ShownPictures record = readPlateRecord(readFile(QStringLiteral("plates.json")));
    QCOMPARE(record.keys(), QStringList{QStringLiteral("127.0.0.2")});
    QCOMPARE(record.value(QStringLiteral("127.0.0.2")).id, QStringLiteral("1"));
    // Plate 2 connects after its delay and finds nobody serving it; the others are not asked.
    QTest::qWait(3500);
    QVERIFY(sim.linesStartingWith(QStringLiteral("picture plate=127.0.0.3")).isEmpty());
    QVERIFY(sim.linesStartingWith(QStringLiteral("picture-request plate=127.0.0.4")).isEmpty());
#endif
}

void TestCli::mergePreviewsAndApplies() {
    // A meeting whose fourth entry is absent, and a revision: 代表1 another title, 代表2 gone,
    // 新人 at 代表2's ID, 代表3 and 代表4 the other way round.
    PlateDesign design;
    design.loadFromFiles(QStringLiteral("./red.jpg"));
    design.setPlateSize(800, 480, true);
    MeetingDocument meeting;
    meeting.takeDesign(design);
    meeting.entries = entries(4);
    // The fourth entry is absent: its ID kept aside and then cleared.
    meeting.entries[3].absent = true;
    meeting.entries[3].keptId = meeting.entries[3].id;
    meeting.entries[3].id.clear();
    const QString path = m_place->dir.file(QStringLiteral("room.delvora"));
    QCOMPARE(writeMeeting(path, meeting), QString());
    // The revision lists the first, fourth and third entries in that order, then the newcomer with
    // ID 2 as sequence 4.
    QList<NameRecord> revision = {entries(4)[0], entries(4)[3], entries(4)[2]};
    revision[0].title = QStringLiteral("主任");
    revision << NameRecord{4, QStringLiteral("2"), QStringLiteral("外交部"), QStringLiteral("新人"),
                           QStringLiteral("参赞")};
    m_place->dir.write(QStringLiteral("rev.csv"), NameListWriter::csv(revision));
    // The file's bytes before the previews, to show that a preview writes nothing.
    const QByteArray before = readFile(path);

    const CliResult preview = runCli({QStringLiteral("merge"), QStringLiteral("room.delvora"),
                                      QStringLiteral("rev.csv"), QStringLiteral("--json")});
    QCOMPARE(preview.code, 0);
    const QJsonObject document = preview.json();
    const auto texts = [&](const char *group) {
        QStringList out;
        for (const QJsonValue &item : document.value(QLatin1String(group)).toArray())
            out << item[QStringLiteral("text")].toString();
        return out;
    };
    QCOMPARE(texts("added"), QStringList{QStringLiteral("新人 · 外交部 · 参赞 · ID 2")});
    QCOMPARE(texts("removed"), QStringList{QStringLiteral("代表2 · 财政部 · 副主任 · ID 2")});
    QCOMPARE(texts("changed"), QStringList{QStringLiteral("代表1 职位：副主任 → 主任")});
    // Only the fourth entry changes sequence, 4 to 2; the third entry stays third.
    QCOMPARE(texts("moved"), QStringList{QStringLiteral("代表4 序号：4 → 2")});
    const QJsonObject change = document.value(QStringLiteral("changed")).toArray()[0].toObject();
    QCOMPARE(change.value(QStringLiteral("fields")).toArray()[0].toObject(),
             (QJsonObject{{QStringLiteral("field"), QStringLiteral("title")},
                          {QStringLiteral("before"), QStringLiteral("副主任")},
                          {QStringLiteral("after"), QStringLiteral("主任")}}));
    QCOMPARE(document.value(QStringLiteral("applied")).toBool(), false);
    // For people: each group's heading, then its items.
    const CliResult plain = runCli(
        {QStringLiteral("merge"), QStringLiteral("room.delvora"), QStringLiteral("rev.csv")});
    QCOMPARE(plain.code, 0);
    QVERIFY2(plain.out.startsWith(QStringLiteral("新增（1）\n  新人 · 外交部 · 参赞 · ID 2\n"
                                                 "删除（1）\n")),
             qPrintable(plain.out));
    // Neither preview changed the meeting file.
    QVERIFY(readFile(path) == before);

    const CliResult applied = runCli({QStringLiteral("merge"), QStringLiteral("room.delvora"),
                                      QStringLiteral("rev.csv"), QStringLiteral("--apply")});
    QCOMPARE(applied.code, 0);
    const MeetingReadResult reopened = readMeeting(path);
    QVERIFY2(reopened.ok(), qPrintable(reopened.error));
    QStringList lines;
    // Each entry as sequence|ID|name|title, an absent entry showing its kept ID.
    for (const NameRecord &e : reopened.document->entries)
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(e.seq)
                     .arg(e.absent ? QStringLiteral("缺席") + e.keptId : e.id, e.name, e.title);
    // The revision's order, 代表4 still absent, 新人 on 代表2's seat.
    QCOMPARE(lines,
             (QStringList{QStringLiteral("1|1|代表1|主任"), QStringLiteral("2|缺席4|代表4|副主任"),
                          QStringLiteral("3|3|代表3|副主任"), QStringLiteral("4|2|新人|参赞")}));
    // The meeting keeps its own plate size through the merge.
    QCOMPARE(reopened.document->plateSize, QSize(800, 480));
}

void TestCli::badInput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const QString send = QStringLiteral("send");
    const QString list = QStringLiteral("names.csv");
    // Every row is refused with exit code 2 before anything is sent or written.
    QTest::newRow("no command") << QStringList{} << 2 << QStringLiteral("缺少命令");
    QTest::newRow("unknown command")
        << QStringList{QStringLiteral("fly")} << 2 << QStringLiteral("未知命令：fly");
    QTest::newRow("unknown option") << QStringList{send, list, QStringLiteral("--fast")} << 2
                                    << QStringLiteral("未知选项：--fast");
    QTest::newRow("option of another command")
        << QStringList{QStringLiteral("discover"), QStringLiteral("--png")} << 2
        << QStringLiteral("未知选项：--png");
    QTest::newRow("missing file") << QStringList{send} << 2 << QStringLiteral("缺少名单或会议文件");
    QTest::newRow("file not found")
        << QStringList{send, QStringLiteral("nothing.xls")} << 2 << QStringLiteral("找不到文件");
    QTest::newRow("damaged list") << QStringList{send, QStringLiteral("damaged.xls")} << 2
                                  << QStringLiteral("无法读取名单");
    QTest::newRow("damaged meeting") << QStringList{send, QStringLiteral("damaged.delvora")} << 2
                                     << QStringLiteral("damaged.delvora");
    // --only takes a comma list; one ID out of range refuses the whole run.
    QTest::newRow("ID out of range")
        << QStringList{send, list, QStringLiteral("--only"), QStringLiteral("1,10000")} << 2
        << QStringLiteral("ID不正确：10000");
    QTest::newRow("ID not a number") << QStringList{send, list, QStringLiteral("--only=x")} << 2
                                     << QStringLiteral("ID不正确：x");
    QTest::newRow("ID not in the list") << QStringList{send, list, QStringLiteral("--only=9")} << 2
                                        << QStringLiteral("名单中没有ID为 9 的条目");
    QTest::newRow("parallel out of range")
        << QStringList{send, list, QStringLiteral("--parallel=65")} << 2
        << QStringLiteral("--parallel 的值不正确：65");
    QTest::newRow("option without value") << QStringList{send, list, QStringLiteral("--parallel")}
                                          << 2 << QStringLiteral("选项 --parallel 缺少值");
    QTest::newRow("set-id without ID")
        << QStringList{QStringLiteral("set-id"), QStringLiteral("--address=127.0.0.2")} << 2
        << QStringLiteral("缺少选项 --id");
    QTest::newRow("set-id ID out of range")
        << QStringList{QStringLiteral("set-id"), QStringLiteral("--address=127.0.0.2"),
                       QStringLiteral("--id=-1")}
        << 2 << QStringLiteral("ID不正确：-1");
    // An octet above 255 does not parse.
    QTest::newRow("address that does not parse")
        << QStringList{QStringLiteral("set-id"), QStringLiteral("--address=127.0.0.256"),
                       QStringLiteral("--id=1")}
        << 2 << QStringLiteral("--address 不是IPv4地址：127.0.0.256");
    // Each address of the list is checked, and a host name is refused.
    QTest::newRow("host name as address")
        << QStringList{QStringLiteral("reset"), QStringLiteral("--address=127.0.0.2,localhost")}
        << 2 << QStringLiteral("不是IPv4地址：localhost");
    QTest::newRow("mask that does not parse")
        << QStringList{QStringLiteral("set-address"), QStringLiteral("--address=127.0.0.2"),
                       QStringLiteral("--new=10.0.0.5"), QStringLiteral("--mask=255.0.0"),
                       QStringLiteral("--gateway=10.0.0.1")}
        << 2 << QStringLiteral("--mask 不是IPv4地址");
    QTest::newRow("local address that does not parse")
        << QStringList{QStringLiteral("discover"), QStringLiteral("--local=my-pc")} << 2
        << QStringLiteral("--local 不是IPv4地址");
    // A prefix notation is not an accepted range.
    QTest::newRow("range that does not parse")
        << QStringList{QStringLiteral("discover"), QStringLiteral("--range=127.0.0.0/8")} << 2
        << QStringLiteral("--range");
    // No folder can be made under the file names.csv.
    QTest::newRow("folder that cannot be written")
        << QStringList{QStringLiteral("export"), list, QStringLiteral("--to=names.csv/x")} << 2
        << QStringLiteral("无法写入文件夹");
    // merge needs two files; the missing one is reported even though the meeting given is damaged.
    QTest::newRow("merge without revision")
        << QStringList{QStringLiteral("merge"), QStringLiteral("damaged.delvora")} << 2
        << QStringLiteral("缺少名单或会议文件");
    QTest::newRow("merge into a list")
        << QStringList{QStringLiteral("merge"), list, list} << 2 << QStringLiteral("不是会议文件");
    // The damaged meeting is named although the revision is damaged too.
    QTest::newRow("merge into a damaged meeting")
        << QStringList{QStringLiteral("merge"), QStringLiteral("damaged.delvora"),
                       QStringLiteral("damaged.xls")}
        << 2 << QStringLiteral("damaged.delvora");
    QTest::newRow("render without folder")
        << QStringList{QStringLiteral("render"), list} << 2 << QStringLiteral("缺少选项 --to");
    QTest::newRow("working folder missing")
        << QStringList{QStringLiteral("discover"), QStringLiteral("--dir=nowhere")} << 2
        << QStringLiteral("无法使用文件夹：nowhere");
    QTest::newRow("unknown language")
        << QStringList{QStringLiteral("discover"), QStringLiteral("--lang=fr")} << 2
        << QStringLiteral("--lang");
    // --lang=en changes the messages for refused input as well.
    QTest::newRow("English message")
        << QStringList{QStringLiteral("fly"), QStringLiteral("--lang=en")} << 2
        << QStringLiteral("Unknown command: fly");
}

void TestCli::badInput() {
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    // Files whose contents cannot be read as a list or as a meeting, for the damaged rows.
    m_place->dir.write(QStringLiteral("damaged.xls"), QByteArray("\xd0\xcf\x11\xe0 not really"));
    m_place->dir.write(QStringLiteral("damaged.delvora"),
                       QByteArray("PK\x03\x04\x14\0\0\0\0\0mimetypeapplication/x-delvora-meeting"));
    PlateSim sim(m_place->dir.path());
    sim.addPlate(1, QStringLiteral("127.0.0.2"));
    QVERIFY(sim.start());
    // Listed after every file of the row exists, so any file the command writes shows as a
    // difference.
    const QStringList before = QDir(m_place->dir.path()).entryList(QDir::AllEntries);

    const CliResult result = runCli(arguments);
    QCOMPARE(result.code, code);
    // One line on stderr naming the problem; nothing on stdout.
    QCOMPARE(result.err.count(u'\n'), 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    // Nothing sent, nothing written.
    QTest::qWait(200);
    // After a short wait the simulation has logged only its ready line, so nothing reached a
    // plate.
    QCOMPARE(sim.lines().size(), 1); // "ready"
    QCOMPARE(QDir(m_place->dir.path()).entryList(QDir::AllEntries), before);
}

void TestCli::noNetwork() {
    // Without settings.dat there is no local address, and both discover and send end with code 3.
    QFile::remove(m_place->dir.file(QStringLiteral("settings.dat")));
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("discover")},
          QStringList{QStringLiteral("send"), QStringLiteral("names.csv"),
                      QStringLiteral("--json")}}) {
        const CliResult result = runCli(arguments);
        QCOMPARE(result.code, 3);
        QVERIFY2(result.err.contains(QStringLiteral("未设置本机IP")), qPrintable(result.err));
    }
    // With --json the document names the problem too.
    const CliResult json = runCli({QStringLiteral("discover"), QStringLiteral("--json")});
    // With --json the document carries exit code 3 and an error that mentions --local.
    QCOMPARE(json.json().value(QStringLiteral("exit_code")).toInt(), 3);
    QVERIFY(
        json.json().value(QStringLiteral("error")).toString().contains(QStringLiteral("--local")));
}

QTEST_MAIN(TestCli)
#include "test_cli.moc"
