/*
 * Checks that the picture the program makes of a plate comes out byte-identical for each picture
 * case, whether it is sent to every plate, sent to one selected plate or written to the USB drive.
 * initTestCase reads recorded SHA-256 digests from a tab-separated file. It skips the whole run
 * when the recorded drawing fingerprint differs from this machine's. It then builds the loopback
 * place, a fake drive and two simulated plates, and waits until both plates are listed. Each data
 * row sets the window's resolution, layout, colour and optional background, sends the picture all
 * three ways and compares digests. cleanupTestCase destroys the place's window before resetting
 * the simulator, drive and place.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include "gui/application.h"
#include "gui/mainwindow.h"
#include "layout/jpegencoder.h"
#include "layout/logfont.h"
#include "support/fakedrives.h"
#include "support/listcells.h"
#include "support/loopbackplace.h"
#include "support/picturecases.h"
#include "support/platesim.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// Two hex digests for one case, stored in m_expected under the case name; network pictures and
// drive files are checked against different values.
struct Digests {
    QByteArray network; // quality 100
    QByteArray drive;   // quality 97
};

// Pixel output depends on three things, which this joins with spaces into one line: the Qt runtime
// version, the family each case row's font actually resolves to on this machine (comma-joined),
// and which JPEG encoder is in use.
QString fingerprint() {
    QStringList families;
    for (const CaseRow &row : pictureCaseRows())
        families << QFontInfo(QFont(QString::fromUtf16(row.family))).family();
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromLatin1(qVersion()), families.join(u','),
             hasFastJpegEncoder() ? QStringLiteral("turbojpeg") : QStringLiteral("qt"));
}

// Hex text, so the result compares directly as bytes against the digest columns read from the
// file.
QByteArray digest(const QByteArray &bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Builds the layout from the rows shared by all cases; only autoFit comes from the case itself. It
// reads the first kRows rows, and rows.at(i) requires that many to exist.
PlateLayout caseLayout(const PictureCase &c) {
    PlateLayout layout;
    layout.backColor = pictureCaseBackColor();
    const QList<CaseRow> rows = pictureCaseRows();
    for (int i = 0; i < PlateLayout::kRows; ++i) {
        const CaseRow &d = rows.at(i);
        LogFont record;
        record.setFaceName(QString::fromUtf16(d.family));
        record.height = -d.pixels;
        record.weight = d.weight;
        record.italic = d.italic ? 1 : 0;
        RowStyle &row = layout.rows[size_t(i)];
        row.font = logFontToQFont(record);
        row.color = d.color;
        row.alignH = d.alignH;
        row.alignV = d.alignV;
        row.indentLeft = d.indentLeft;
        row.indentTop = d.indentTop;
        row.indentRight = d.indentRight;
        row.indentBottom = d.indentBottom;
        row.autoFit = c.autoFit;
    }
    return layout;
}

} // namespace

// Every way a plate picture leaves the program (one plate, every plate, the USB drive) gives
// the bytes the program has always made of the same plate, for a table of plates.
class TestPicturePipelineE2e : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameBytesAsEver_data();
    void sameBytesAsEver();
    void cleanupTestCase();

private:
    QMap<QString, Digests> m_expected;
    std::unique_ptr<LoopbackPlace> m_place;
    std::unique_ptr<PlateSim> m_sim;
    std::unique_ptr<FakeDrives> m_drive;
    MainWindow *m_window = nullptr; // the place's
};

void TestPicturePipelineE2e::initTestCase() {
    Application::prepareApplication();
    QFile file(sourcePath(QStringLiteral("tests/support/picturedigests.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString recorded;
    // Lines starting with '#' and lines with fewer than two tab-separated fields are ignored. A
    // "fingerprint" line records the environment. Any other line with exactly three fields is
    // name, network digest, drive digest. A repeated name overwrites the earlier entry, which then
    // fails the count check.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (line.startsWith('#') || parts.size() < 2)
            continue;
        if (parts[0] == "fingerprint")
            recorded = QString::fromUtf8(parts[1]);
        else if (parts.size() == 3)
            m_expected.insert(QString::fromUtf8(parts[0]), {parts[1], parts[2]});
    }
    // Each case needs a recorded digest; this is checked before the fingerprint, so an incomplete
    // file fails even on a machine that would skip.
    QCOMPARE(m_expected.size(), pictureCases().size());
    // QSKIP in initTestCase skips every data row of the test, since none of the digests could
    // match here.
    if (recorded != fingerprint())
        QSKIP(
            qPrintable(QStringLiteral("the digests were taken with %1, this machine draws with %2")
                           .arg(recorded, fingerprint())));

    m_place = std::make_unique<LoopbackPlace>();
    // This directory is the fake stick's root; the drive export is expected under
    // drive/PICTURE/<id>.jpg.
    QDir(m_place->dir.path()).mkpath(QStringLiteral("drive"));
    m_drive = std::make_unique<FakeDrives>(
        QList<DriveInfo>{FakeDrives::stick(m_place->dir.file(QStringLiteral("drive")))});
    m_sim = std::make_unique<PlateSim>(m_place->dir.path());
    // IDs 1 and 2 match the two entries each case appends to the name list.
    m_sim->addPlate(1, QStringLiteral("127.0.0.2")).addPlate(2, QStringLiteral("127.0.0.3"));
    QVERIFY(m_sim->start());
    m_window = &m_place->build();
    m_window->findChild<QPushButton *>(QStringLiteral("detectPlates"))->click();
    auto *online = m_window->findChild<QTreeView *>(QStringLiteral("onlineList"));
    // Detection is asynchronous; up to 5 s is allowed for both plates to appear.
    QTRY_COMPARE_WITH_TIMEOUT(listRows(online), 2, 5000);
}

// The window goes first, so it is torn down before the simulator and drive it talks to.
void TestPicturePipelineE2e::cleanupTestCase() {
    m_place->destroy();
    m_sim.reset();
    m_drive.reset();
    m_place.reset();
}

// Each row carries only the case's index and is named after the case; the test fetches the case
// itself by index.
void TestPicturePipelineE2e::sameBytesAsEver_data() {
    QTest::addColumn<int>("index");
    const QList<PictureCase> cases = pictureCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(qPrintable(cases[i].name)) << i;
}

void TestPicturePipelineE2e::sameBytesAsEver() {
    QFETCH(int, index);
    const PictureCase c = pictureCases().at(index);
    const Digests expected = m_expected.value(c.name);
    MainWindow &window = *m_window;
    auto &face = window.face();
    (c.width == 800 ? face.actionRes800 : face.actionRes1024)->trigger();
    window.design().setLayout(caseLayout(c));
    window.design().setBackColor(pictureCaseBackColor());
    if (c.pictureBackground)
        window.design().setBackgroundPicture(pictureCaseBackground());
    // Taken before any export, so the final comparison shows that sending left the preview
    // untouched.
    const QImage preview = window.preview().picture();

    NameList &names = window.names();
    // The list is rebuilt for each case: entries 1 and 2 go to the two simulated plates.
    names.clear();
    names.append({{1, QStringLiteral("1"), c.organisation, c.person, c.title},
                  {2, QStringLiteral("2"), c.organisation, c.person, c.title}});
    m_place->prompt.clear();
    m_place->prompt.answers.clear();
    m_place->prompt.answers.enqueue(true); // long texts are marked: send them all the same
    m_place->prompt.answers.enqueue(true);

    // Every plate.
    const int before = m_sim->linesStartingWith(QStringLiteral("picture plate=")).size();
    face.networkUpdate->click();
    // Two new picture lines mean both plates were served. The button being enabled again marks the
    // update as finished before the stored pictures are read.
    QVERIFY(m_sim->waitForLine(QStringLiteral("picture plate="), before + 2, 20000));
    QTRY_VERIFY_WITH_TIMEOUT(face.networkUpdate->isEnabled(), 20000);
    QCOMPARE(digest(m_sim->picture(1)), expected.network);
    QCOMPARE(digest(m_sim->picture(2)), expected.network);

    // One selected plate.
    QFile::remove(m_sim->pictureDir() + QStringLiteral("/1.jpg"));
    names.selectionModel()->select(names.index(0, 0), QItemSelectionModel::Select);
    face.networkUpdate->click();
    // Only plate 1 is sent this time, so one more line than before: before + 3.
    QVERIFY(m_sim->waitForLine(QStringLiteral("picture plate="), before + 3, 20000));
    QTRY_VERIFY_WITH_TIMEOUT(face.networkUpdate->isEnabled(), 20000);
    QCOMPARE(digest(m_sim->picture(1)), expected.network);
    // Clearing the selection keeps it from carrying into the drive export and the next case.
    names.selectionModel()->clearSelection();

    // The USB drive.
    face.usbUpdate->click();
    QTRY_VERIFY_WITH_TIMEOUT(face.usbUpdate->isEnabled(), 20000);
    // Each entry's file on the drive must match the drive digest.
    for (const char *id : {"1", "2"}) {
        QFile picture(
            m_place->dir.file(QStringLiteral("drive/PICTURE/%1.jpg").arg(QLatin1String(id))));
        QVERIFY(picture.open(QIODevice::ReadOnly));
        QCOMPARE(digest(picture.readAll()), expected.drive);
    }
    // None of it touched the preview.
    QCOMPARE(window.preview().picture(), preview);
}

QTEST_MAIN(TestPicturePipelineE2e)
#include "test_picturepipeline_e2e.moc"
