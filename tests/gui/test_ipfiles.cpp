/*
 * Tests the command that turns a workbook of addresses into one text file per plate inside an IP
 * folder on the fake stick. init gives every test function a fresh fixture, stick and window, and
 * cleanup destroys the window before dropping the drives and then the fixture. run() clears the
 * recorded prompts, queues the workbook path as the file dialog's answer and clicks the command,
 * then checks the filter that was offered and that the reader closed the workbook. tree() takes a
 * snapshot of the IP folder, so each outcome, including leftover folders, can be compared as a
 * whole across formats, damaged or heading-only sheets, a bad group, and failures to write or to
 * create the folder.
 */
#include <QPushButton>
#include <QtTest>

#include "gui/application.h"
#include "gui/mainwindow.h"
#include "namelist/namelisttexts.h"
#include "support/fakedrives.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// Path of a named workbook inside the directory given by the DELVORA_USB_BOOKS macro.
QString book(const char *name) {
    return QStringLiteral(DELVORA_USB_BOOKS "/") + QString::fromLatin1(name);
}

// The files below a folder with their contents, paths relative to it ("sub/" for folders).
QMap<QString, QByteArray> tree(const QString &root) {
    QMap<QString, QByteArray> out;
    // Hidden is included so that dot files in the folder count as well. Subdirectories walks every
    // level, and a root that does not exist yields an empty map, which the tests read as nothing
    // written.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            // A folder is keyed with a trailing slash and an empty value, so an emptied folder
            // still shows up and cannot be confused with a file of the same name.
            out[rel + u'/'] = {};
        } else {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            out[rel] = f.readAll();
        }
    }
    return out;
}

} // namespace

class TestIpFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::prepareApplication(); }
    void init();
    void cleanup();
    void writesOneFilePerPlate();
    void everyFormatWritesTheSameFiles_data();
    void everyFormatWritesTheSameFiles();
    void damagedSheetWritesNothing();
    void emptiesTheFolderFirst();
    void headingOnly();
    void unreadableWorkbookLeavesFolder();
    void noSheet1();
    void groupOutOfRangeStopsTheRun();
    void unwritableFileIsReported();
    void folderCannotBeCreated();
    void cancelledDialog();

private:
    void run(const QString &workbook);
    QString ip(const QString &rel = {}) const {
        return m_fixture->dir.file(QStringLiteral("IP/") + rel);
    }

    // Held by pointer so that init can make a fresh fixture for each test function and cleanup can
    // tear the parts down in a fixed order.
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<FakeDrives> m_drives;
    MainWindow *m_window = nullptr; // the fixture's
};

void TestIpFiles::init() {
    m_fixture = std::make_unique<WindowFixture>(WindowFixture::AddressOnly);
    m_drives =
        std::make_unique<FakeDrives>(QList<DriveInfo>{FakeDrives::stick(m_fixture->dir.path())});
    m_window = &m_fixture->build();
}

// The window goes first while the fake drives still exist, then the drive list, then the fixture
// and its folder.
void TestIpFiles::cleanup() {
    if (m_fixture)
        m_fixture->destroy();
    m_drives.reset();
    m_fixture.reset();
}

void TestIpFiles::run(const QString &workbook) {
    m_fixture->prompt.clear();
    // The queued name answers the next open-file dialog. With nothing queued the dialog counts as
    // cancelled, which cancelledDialog relies on.
    m_fixture->prompt.fileNames.enqueue(workbook);
    m_window->face().makeIpFiles->click();
    QCOMPARE(m_fixture->prompt.lastFilter, texts::workbookFilter());
    // Every path closes the workbook again.
    QVERIFY(!m_window->reader().isOpen());
}

void TestIpFiles::writesOneFilePerPlate() {
    run(book("addresses.xls"));
    QCOMPARE(m_fixture->prompt.texts(), QStringList{QStringLiteral("生成IP文件完成！")});
    QCOMPARE(tree(ip()), (QMap<QString, QByteArray>{
                             // The later of the two rows for plate 12 wins.
                             {QStringLiteral("12.txt"), "010000000005255000000000010000000001"},
                             {QStringLiteral("7.txt"), QByteArray(36, '0')},
                             {QStringLiteral("0.txt"), "192168000001001002003004010000000001"}}));
}

void TestIpFiles::everyFormatWritesTheSameFiles_data() {
    QTest::addColumn<QString>("workbook");
    QTest::newRow("xlsx") << book("addresses.xlsx");
    QTest::newRow("ods") << book("addresses.ods");
    QTest::newRow("csv") << book("addresses.csv");
}

void TestIpFiles::everyFormatWritesTheSameFiles() {
    QFETCH(QString, workbook);
    // The .xls output serves as the reference. The second run replaces the folder's contents, so
    // an equal tree means the same file names and the same bytes.
    run(book("addresses.xls"));
    const QMap<QString, QByteArray> fromXls = tree(ip());
    // Requiring three files rules out two empty trees comparing equal.
    QCOMPARE(fromXls.size(), 3);
    run(workbook);
    QCOMPARE(m_fixture->prompt.texts(), QStringList{QStringLiteral("生成IP文件完成！")});
    QCOMPARE(tree(ip()), fromXls);
}

void TestIpFiles::damagedSheetWritesNothing() {
    // The damage lies in the last row: no file is written from a sheet not read completely.
    run(book("damaged_last_row.xlsx"));
    QCOMPARE(m_fixture->prompt.texts(),
             QStringList{QStringLiteral("生成IP文件失败，请检查Excel格式！")});
    QVERIFY(tree(ip()).isEmpty());
}

// Files are removed from the folder and from its subfolders before any writing, but the subfolder
// itself survives as an empty folder.
void TestIpFiles::emptiesTheFolderFirst() {
    QDir(m_fixture->dir.path()).mkpath(QStringLiteral("IP/old"));
    m_fixture->dir.write(QStringLiteral("IP/99.txt"), "old");
    m_fixture->dir.write(QStringLiteral("IP/old/1.txt"), "old");
    run(book("addresses.xls"));
    const auto files = tree(ip());
    QVERIFY(!files.contains(QStringLiteral("99.txt")));
    QVERIFY(!files.contains(QStringLiteral("old/1.txt")));
    QVERIFY(files.contains(QStringLiteral("old/")));
    QVERIFY(files.contains(QStringLiteral("12.txt")));
}

// A sheet with only its heading row still clears the old files, writes none, and reports success.
void TestIpFiles::headingOnly() {
    QDir(m_fixture->dir.path()).mkpath(QStringLiteral("IP"));
    m_fixture->dir.write(QStringLiteral("IP/99.txt"), "old");
    run(book("header_only.xls"));
    QCOMPARE(m_fixture->prompt.texts(), QStringList{QStringLiteral("生成IP文件完成！")});
    QVERIFY(tree(ip()).isEmpty());
}

void TestIpFiles::unreadableWorkbookLeavesFolder() {
    QDir(m_fixture->dir.path()).mkpath(QStringLiteral("IP"));
    m_fixture->dir.write(QStringLiteral("IP/99.txt"), "old");
    // 600 bytes of filler that no workbook reader accepts. The open failure is reported before the
    // folder is touched, so the old file keeps its content.
    m_fixture->dir.write(QStringLiteral("broken.xls"), QByteArray(600, 'x'));
    run(m_fixture->dir.file(QStringLiteral("broken.xls")));
    QCOMPARE(m_fixture->prompt.shown.size(), 1);
    QVERIFY(m_fixture->prompt.shown.first().text.startsWith(QStringLiteral("打开Excel")));
    QCOMPARE(tree(ip()).value(QStringLiteral("99.txt")), QByteArray("old"));
}

void TestIpFiles::noSheet1() {
    // A workbook without the expected first sheet fails with the format message and leaves the
    // folder empty.
    run(book("no_sheet1.xls"));
    QCOMPARE(m_fixture->prompt.texts(),
             QStringList{QStringLiteral("生成IP文件失败，请检查Excel格式！")});
    QVERIFY(tree(ip()).isEmpty());
}

void TestIpFiles::groupOutOfRangeStopsTheRun() {
    run(book("bad_group.xls"));
    QCOMPARE(m_fixture->prompt.texts(),
             QStringList{QStringLiteral("生成IP文件失败，请检查Excel格式！")});
    // The file of the row before stays; nothing is written for the bad row or after it.
    QCOMPARE(tree(ip()), (QMap<QString, QByteArray>{
                             {QStringLiteral("1.txt"), "192168001002255255255000192168001001"}}));
}

void TestIpFiles::unwritableFileIsReported() {
    // A folder in the place of 12.txt survives the clearing and cannot be replaced by a file.
    QDir(m_fixture->dir.path()).mkpath(QStringLiteral("IP/12.txt"));
    run(book("addresses.xls"));
    // The plate whose file cannot be written brings the general failure message, yet the other
    // plates still get their files, such as 7.txt.
    QCOMPARE(m_fixture->prompt.texts(), QStringList{QStringLiteral("生成IP文件失败！")});
    QVERIFY(tree(ip()).contains(QStringLiteral("7.txt")));
}

void TestIpFiles::folderCannotBeCreated() {
    // A plain file called IP blocks the folder from being made, so the run ends with the
    // folder-creation message.
    m_fixture->dir.write(QStringLiteral("IP"), "a file where the folder should be");
    run(book("addresses.xls"));
    QCOMPARE(m_fixture->prompt.texts(), QStringList{QStringLiteral("创建文件夹失败！")});
}

void TestIpFiles::cancelledDialog() {
    m_fixture->prompt.clear();
    m_window->face().makeIpFiles->click(); // no file scripted: cancelled
    QVERIFY(m_fixture->prompt.shown.isEmpty());
    // A cancelled dialog shows no prompt and does not even create the IP folder.
    QVERIFY(!QFileInfo::exists(ip()));
}

QTEST_MAIN(TestIpFiles)
#include "test_ipfiles.moc"
