/*
 * Checks the interface language stored under the Window section of Settings.ini. It covers how
 * readLanguage reads that key, how choosing from the menu rewrites only that key without changing
 * the running window, and how a real start with the key set runs in English. cleanup reinstalls
 * Chinese after every slot, so each slot starts from Chinese. startsInTheStoredLanguage goes
 * through Application::run, so its checks read values captured inside the event loop once run has
 * returned.
 */
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include "gui/application.h"
#include "gui/mainwindow.h"
#include "gui/platepanel.h"
#include "gui/roomplanwindow.h"
#include "gui/uilanguage.h"
#include "layout/layoutfiles.h"
#include "net/platereply.h"
#include "support/listcells.h"
#include "support/tempworkdir.h"
#include "support/whenmodal.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;

// 设置 → 语言 / Language: the choice is one key in "Settings.ini", read at the next start.
class TestLanguageChoice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::prepareApplication(); }
    void cleanup() { installLanguage(QStringLiteral("zh")); }
    void readsTheStoredLanguage_data();
    void readsTheStoredLanguage();
    void choosingWritesOnlyTheKey();
    void startsInTheStoredLanguage();
};

// A missing file, a missing key or an unknown value falls back to zh. Section and key names match
// regardless of case, spaces around "=" are accepted, and "EN" reads as en.
void TestLanguageChoice::readsTheStoredLanguage_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("language");
    QTest::newRow("no file") << QByteArray() << QStringLiteral("zh");
    QTest::newRow("no key") << QByteArray("[Resolution]\r\nH=800\r\n") << QStringLiteral("zh");
    QTest::newRow("en") << QByteArray("[window]\r\nLanguage = EN\r\n") << QStringLiteral("en");
    QTest::newRow("zh") << QByteArray("[Window]\r\nlanguage=zh\r\n") << QStringLiteral("zh");
    QTest::newRow("unknown") << QByteArray("[Window]\r\nlanguage=fr\r\n") << QStringLiteral("zh");
}

void TestLanguageChoice::readsTheStoredLanguage() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, language);
    TempWorkDir dir;
    // The "no file" row carries a null array, so no Settings.ini is written for it.
    if (!ini.isNull())
        dir.write(QStringLiteral("Settings.ini"), ini);
    QCOMPARE(readLanguage(), language);
}

void TestLanguageChoice::choosingWritesOnlyTheKey() {
    WindowFixture fixture;
    // This Settings.ini has no language key, so the stored choice is Chinese; its existing bytes
    // must survive unchanged.
    const QByteArray ini = "[Resolution]\r\nH=800\r\nV=480\r\n[Row1]\r\nalign_h=2\r\n";
    fixture.dir.write(QStringLiteral("Settings.ini"), ini);
    // The font settings are read before the window is built, to show they are untouched once the
    // program ends.
    const QByteArray fonts = fixture.dir.read(QStringLiteral("fontSetting.dat"));
    {
        MainWindow &window = fixture.build();
        QVERIFY(window.face().actionLanguageZh->isChecked());
        window.names().append({NameRecord{1, QStringLiteral("7"), QStringLiteral("外交部"),
                                          QStringLiteral("张三"), QStringLiteral("部长")}});
        PlateReply reply;
        reply.plateId = 7;
        reply.sender = QHostAddress(QStringLiteral("127.0.0.2"));
        window.plates().takeReply(reply);
        const QImage preview = window.preview().picture();

        // Chinese again, as stored: nothing is written.
        window.face().actionLanguageZh->trigger();
        QCOMPARE(fixture.dir.read(QStringLiteral("Settings.ini")), ini);
        QVERIFY(fixture.prompt.shown.isEmpty());

        // The [Window] section is appended after the existing bytes, with the same CRLF line ends.
        window.face().actionLanguageEn->trigger();
        QCOMPARE(fixture.dir.read(QStringLiteral("Settings.ini")),
                 ini + "[Window]\r\nlanguage=en\r\n");
        QVERIFY(window.face().actionLanguageEn->isChecked());
        // Said in the running and in the chosen language.
        QCOMPARE(fixture.prompt.texts(),
                 QStringList{QStringLiteral("界面语言将在下次启动时切换。\nThe interface "
                                            "language changes at the next start.")});

        // Back to the running language: the key changes, nothing is said.
        window.face().actionLanguageZh->trigger();
        // The key is changed in place rather than added again, and only the one earlier message
        // has been shown.
        QCOMPARE(fixture.dir.read(QStringLiteral("Settings.ini")),
                 ini + "[Window]\r\nlanguage=zh\r\n");
        QCOMPARE(fixture.prompt.shown.size(), 1);

        // The window keeps its list, its plates and its layout.
        QCOMPARE(window.names().count(), 1);
        QCOMPARE(listRows(window.face().onlineList), 1);
        QCOMPARE(listText(window.face().onlineList, 0, 1), QStringLiteral("127.0.0.2"));
        QCOMPARE(window.preview().picture(), preview);
        // The interface is still Chinese, because the choice only takes effect at the next start.
        QCOMPARE(window.face().openTable->text(), QStringLiteral("打开表格"));
        fixture.destroy(); // the program ends
    }
    // Ending the program leaves the bytes of fontSetting.dat as they were.
    QCOMPARE(fixture.dir.read(QStringLiteral("fontSetting.dat")), fonts);
}

void TestLanguageChoice::startsInTheStoredLanguage() {
    // The real start-up: the translator is installed before the window is built; the program
    // runs until its window closes, though the room plan is still open.
    WindowFixture fixture(WindowFixture::AddressOnly);
    fixture.dir.installResource(QStringLiteral("red.jpg"));
    fixture.dir.write(QStringLiteral("Settings.ini"), "[Window]\r\nlanguage=en\r\n");
    QString title, button;
    bool englishChecked = false;
    bool roomPlanOpen = false;
    // Runs once the main window is shown, inside run() below. It records what the window shows,
    // opens the room plan and closes the main window while the room plan is still visible.
    whenShown<MainWindow>([&](MainWindow *window) {
        button = window->face().openTable->text();
        englishChecked = window->face().actionLanguageEn->isChecked();
        title = window->face().menuBar->findChild<QMenu *>(QStringLiteral("menuSettings"))->title();
        window->face().roomPlan->click();
        roomPlanOpen = window->roomPlan().isVisible();
        window->close();
    });
    // Should the program not end, the test does, and says so.
    bool ended = true;
    // A 60-second watchdog. quit() would also make run() return 0, so ended is what tells a
    // timeout apart from a normal end.
    QTimer::singleShot(60000, qApp, [&] {
        ended = false;
        QCoreApplication::quit();
    });
    // The values captured in the lambda are checked only after the event loop has ended.
    QCOMPARE(Application().run(), 0);
    QVERIFY(ended);
    QVERIFY(roomPlanOpen);
    QCOMPARE(button, QStringLiteral("Open list…"));
    // The & marks the menu's shortcut letter.
    QCOMPARE(title, QStringLiteral("&Settings"));
    QVERIFY(englishChecked);
    QCOMPARE(currentLanguage(), QStringLiteral("en"));
}

QTEST_MAIN(TestLanguageChoice)
#include "test_languagechoice.moc"
