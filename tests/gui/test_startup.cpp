/*
 * Qt Test cases for the main window's startup and close. Each case builds a WindowFixture that
 * starts from an empty folder (Nothing) or from one holding only an address (AddressOnly), then
 * calls build() and checks the result. Prompts and dialogs the window raises are recorded in
 * fixture.prompt, whose queued dialogActions run when a dialog appears. The checks cover default
 * row styles, the resolution actions, preview geometry and picture, the align and indent boxes,
 * the network-settings dialog, and the indents written to Settings.ini when the window is
 * destroyed.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "gui/application.h"
#include "gui/ipaddressedit.h"
#include "gui/mainwindow.h"
#include "layout/layoutfiles.h"
#include "support/designedit.h"
#include "support/fakeadapters.h"
#include "support/jpegcheck.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any slot, so every window below is built in an application that is already
    // prepared.
    void initTestCase() { Application::prepareApplication(); }
    void firstStartWithoutFiles_data();
    void firstStartWithoutFiles();
    void networkDialogAtFirstStart_data();
    void networkDialogAtFirstStart();
    void smallPlateFromSettings();
    void closingWritesIndents();
};

// Both rows expect the same results, so the plain red background and the defaults must appear even
// when red.jpg is not installed.
void TestStartup::firstStartWithoutFiles_data() {
    QTest::addColumn<bool>("withTemplate");
    QTest::newRow("red.jpg present") << true;
    QTest::newRow("red.jpg missing") << false;
}

void TestStartup::firstStartWithoutFiles() {
    QFETCH(bool, withTemplate);
    WindowFixture fixture(WindowFixture::Nothing);
    if (withTemplate)
        fixture.dir.installResource(QStringLiteral("red.jpg"));
    MainWindow &window = fixture.build();
    // Every row of the default layout has to be yellow (255,255,0) in the 宋体 family, with
    // alignment index 1 both horizontally and vertically.
    for (const RowStyle &row : window.design().layout().rows) {
        QCOMPARE(row.color, QColor(255, 255, 0));
        QCOMPARE(row.font.family(), QStringLiteral("宋体"));
        QCOMPARE(row.alignH, 1);
        QCOMPARE(row.alignV, 1);
    }
    QCOMPARE(window.preview().texts(), PlateTexts());
    QVERIFY(window.face().actionRes1024->isChecked());
    QVERIFY(!window.face().actionRes800->isChecked());
    // The 512x300 preview is half the 1024x600 picture; its frame starts 3 px further up and left
    // and is 7 px wider and taller.
    QCOMPARE(window.face().preview->geometry(), QRect(10, 10, 512, 300));
    QCOMPARE(window.face().previewFrame->geometry(), QRect(7, 7, 519, 307));
    // The preview holds the plain red background.
    const QImage &preview = window.preview().picture();
    QCOMPARE(preview.size(), QSize(1024, 600));
    // With tolerance 8, every pixel counts, so the count must equal 1024*600 = 614400.
    QCOMPARE(countNear(preview, preview.rect(), QColor(255, 0, 0), 8), 1024 * 600);
    QCOMPARE(window.face().alignH->currentText(), QStringLiteral("居中"));
    QCOMPARE(window.face().alignV->currentText(), QStringLiteral("居中"));
    QCOMPARE(window.face().indentLeft->text(), QStringLiteral("0"));
    // Only the missing network settings are reported.
    QCOMPARE(fixture.prompt.texts(), QStringList{QStringLiteral("找不到配置文件")});
    // The preview widget shows that picture.
    window.show();
    // grab() is read only after the window is exposed; (256,150) is the centre of the 512x300
    // widget.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage grabbed = window.face().preview->grab().toImage();
    QVERIFY(near(grabbed.pixelColor(256, 150), QColor(255, 0, 0), 8));
}

void TestStartup::networkDialogAtFirstStart_data() {
    QTest::addColumn<QByteArray>("settings"); // null: no "settings.dat"
    QTest::addColumn<bool>("fixAddress");     // choose a fixed address and press OK
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QByteArray>("settingsAfter");
    // An empty adapter MAC text and the fixed address 127.0.0.1.
    QByteArray fixed("\xFF\xFE\xFF\x00\xFF\xFE\xFF\x09", 8);
    // Each character of the address is followed by a zero byte, so the nine characters add 18
    // bytes after the 8-byte head, 26 bytes in all.
    for (char c : QByteArray("127.0.0.1"))
        fixed += QByteArray(1, c) + '\0';
    const QStringList missing{QStringLiteral("找不到配置文件")};
    const QStringList network{QStringLiteral("NetworkDialog")};
    // When the dialog is left without pressing OK, settingsAfter stays null, meaning no
    // settings.dat may exist afterwards.
    QTest::newRow("missing, cancelled")
        << QByteArray() << false << missing << network << QByteArray();
    QTest::newRow("missing, address chosen") << QByteArray() << true << missing << network << fixed;
    // A one-byte file that cannot be read gives the read-failure message and no dialog, and the
    // file is left as it was.
    QTest::newRow("unreadable") << QByteArray("\xFF", 1) << false
                                << QStringList{QStringLiteral("读取配置失败")} << QStringList()
                                << QByteArray("\xFF", 1);
    QTest::newRow("present") << fixed << false << QStringList() << QStringList() << fixed;
}

void TestStartup::networkDialogAtFirstStart() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, fixAddress);
    QFETCH(QStringList, said);
    QFETCH(QStringList, dialogs);
    QFETCH(QByteArray, settingsAfter);
    WindowFixture fixture(WindowFixture::Nothing);
    if (!settings.isNull())
        fixture.dir.write(QStringLiteral("settings.dat"), settings);
    FakeAdapters adapters;
    QStringList saidBeforeDialog;
    // Runs when the fixture's prompt shows the dialog. It snapshots the texts said so far, so the
    // test can check that the warning came first. Without fixAddress it returns without touching
    // the dialog.
    fixture.prompt.dialogActions.enqueue([&](QDialog *dialog) {
        saidBeforeDialog = fixture.prompt.texts();
        if (!fixAddress)
            return;
        // The fixed-address box is checked before the address is typed; OK then has settings.dat
        // written with the bytes of fixed.
        dialog->findChild<QCheckBox *>(QStringLiteral("fixedIp"))->click();
        dialog->findChild<IpAddressEdit *>(QStringLiteral("ipAddress"))
            ->setText(QStringLiteral("127.0.0.1"));
        dialog->findChild<QPushButton *>(QStringLiteral("netSetOk"))->click();
    });
    fixture.build();
    QCOMPARE(fixture.prompt.texts(), said);
    QCOMPARE(fixture.prompt.dialogs, dialogs);
    // The dialog comes after the warning has been closed.
    if (!dialogs.isEmpty())
        QCOMPARE(saidBeforeDialog, said);
    // Whether the file exists has to match whether settingsAfter is null, so cancelling never
    // leaves an empty file behind.
    QCOMPARE(QFile::exists(fixture.dir.file(QStringLiteral("settings.dat"))),
             !settingsAfter.isNull());
    if (!settingsAfter.isNull())
        QCOMPARE(fixture.dir.read(QStringLiteral("settings.dat")), settingsAfter);
}

void TestStartup::smallPlateFromSettings() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    fixture.dir.installResource(QStringLiteral("red.jpg"));
    // Settings.ini uses CRLF lines and sets 800x480 plus row 0's own alignments and indents.
    fixture.dir.write(QStringLiteral("Settings.ini"),
                      "[Resolution]\r\nH=800\r\nV=480\r\n[Row0]\r\nalign_h=0\r\nalign_v=2\r\n"
                      "indent_l=15\r\nindent_b=-4\r\n");
    MainWindow &window = fixture.build();
    QVERIFY(window.face().actionRes800->isChecked());
    QVERIFY(!window.face().actionRes1024->isChecked());
    // 400x240 is half of 800x480, centred in the 512x300 area: 10+(512-400)/2 = 66 and
    // 10+(300-240)/2 = 40.
    QCOMPARE(window.face().preview->geometry(), QRect(66, 40, 400, 240));
    QCOMPARE(window.preview().picture().size(), QSize(800, 480));
    // Row 0's own alignments and indents are shown, each box independently.
    QCOMPARE(window.face().alignH->currentIndex(), 0);
    QCOMPARE(window.face().alignV->currentIndex(), 2);
    QCOMPARE(window.face().indentLeft->text(), QStringLiteral("15"));
    QCOMPARE(window.face().indentBottom->text(), QStringLiteral("-4"));
}

void TestStartup::closingWritesIndents() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    {
        MainWindow &window = fixture.build();
        // Only one field of rows 0 and 2 is changed; row 1 keeps its defaults.
        editRow(window.design(), 0, [&](RowStyle &row) { row.indentTop = -30; });
        editRow(window.design(), 2, [&](RowStyle &row) { row.indentRight = 12; });
        // The file is absent while the window is open, so whatever is read below was written by
        // destroy().
        QVERIFY(!QFile::exists(QStringLiteral("Settings.ini")));
        fixture.destroy(); // the program ends
    }
    for (int row = 0; row < 3; ++row) {
        int l, t, r, b;
        // Expected values: row 0 is {0,-30,0,0}, row 2 is {0,0,12,0}, and row 1 stays all zeros.
        readRowIndents(row, l, t, r, b);
        QCOMPARE(QList<int>({l, t, r, b}), row == 0   ? QList<int>({0, -30, 0, 0})
                                           : row == 2 ? QList<int>({0, 0, 12, 0})
                                                      : QList<int>({0, 0, 0, 0}));
    }
    const QByteArray ini = fixture.dir.read(QStringLiteral("Settings.ini"));
    // All three row sections must be written, including row 1, which was not edited.
    for (const char *section : {"[Row0]", "[Row1]", "[Row2]"})
        QVERIFY(ini.contains(section));
}

// QTEST_MAIN supplies main() and runs the slots in order; the moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
