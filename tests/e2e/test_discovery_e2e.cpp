/*
 * End-to-end tests that drive the real main window against simulated plates on loopback and check
 * the online list that plate discovery fills. Each test gets a fresh window fixture with an empty
 * working folder and a fake adapter list holding only the loopback adapter, both made in init and
 * torn down in cleanup. A test writes settings.dat in the archived form the program reads, starts
 * the simulator, builds the window, presses the detect button and compares the listed rows. The
 * restart test builds twice from one fixture, destroying the first window so the second start
 * reads only what the dialog saved.
 */
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include "gui/ipaddressedit.h"
#include "gui/mainwindow.h"
#include "gui/networkdialog.h"
#include "gui/onlineplates.h"
#include "gui/platepanel.h"
#include "netcfg/archive.h"
#include "support/fakeadapters.h"
#include "support/listcells.h"
#include "support/platesim.h"
#include "support/whenmodal.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// Two archived strings, MAC then IP, in that order; the dialog test compares the saved file
// against this exact form, so it must match what the program writes.
QByteArray settingsFile(const QString &mac, const QString &ip) {
    Archive ar;
    ar.writeString(mac);
    ar.writeString(ip);
    return ar.data();
}

// The rows of the online list as "ID IP", sorted: answers arrive in no fixed order.
QStringList rows(QTreeView *list) {
    QStringList out = listPairs(list);
    out.sort();
    return out;
}

// Plays plates with these IDs on 127.0.0.2, 127.0.0.3, ...
void addPlates(PlateSim &sim, const QList<int> &ids) {
    for (int i = 0; i < ids.size(); ++i)
        sim.addPlate(ids[i], QStringLiteral("127.0.0.%1").arg(i + 2));
}

} // namespace

// The main window finds simulated plates on loopback.
class TestDiscoveryE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void detectsPlates();
    void sameIdLaterRowWins();
    void fixedAddressSetInDialogSurvivesRestart();

private:
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<FakeAdapters> m_adapters;
};

void TestDiscoveryE2e::init() {
    m_fixture = std::make_unique<WindowFixture>(WindowFixture::Nothing);
    m_fixture->dir.installResource(QStringLiteral("red.jpg"));
    // Only loopback: nothing here may send beyond 127.0.0.0/8.
    m_adapters = std::make_unique<FakeAdapters>(QList<AdapterEntry>{
        {QStringLiteral("lo"), QStringLiteral("00-00-00-00-00-00"), QStringLiteral("127.0.0.1")}});
}

// The window goes first, while the fake adapter list still exists; the fixture and its folder go
// last.
void TestDiscoveryE2e::cleanup() {
    m_fixture->destroy();
    m_adapters.reset();
    m_fixture.reset();
}

void TestDiscoveryE2e::detectsPlates() {
    m_fixture->dir.write(QStringLiteral("settings.dat"),
                         settingsFile(QString(), QStringLiteral("127.0.0.1")));
    PlateSim sim;
    addPlates(sim, {5, 7, 12});
    QVERIFY2(sim.start(), qPrintable(sim.errors()));

    MainWindow &window = m_fixture->build();
    QVERIFY(m_fixture->prompt.shown.isEmpty());
    auto *list = window.findChild<QTreeView *>(QStringLiteral("onlineList"));
    auto *detect = window.findChild<QPushButton *>(QStringLiteral("detectPlates"));
    QVERIFY(list && detect);
    // Sorted as text, so "12 …" comes before "5 …".
    const QStringList expected = {QStringLiteral("12 127.0.0.4"), QStringLiteral("5 127.0.0.2"),
                                  QStringLiteral("7 127.0.0.3")};
    // The second press must clear the list again and repeat the sweep; the expected count of hello
    // lines grows with the press number.
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(detect, Qt::LeftButton);
        QCOMPARE(listRows(list), 0); // cleared; answers come later
        QTRY_COMPARE(rows(list), expected);
        QVERIFY(
            sim.waitForLine(QStringLiteral("hello plate=127.0.0.4 id=12 from=127.0.0.1"), press));
    }
    QCOMPARE(window.plates().online().findPlateIp(QStringLiteral("7")),
             QStringLiteral("127.0.0.3"));
    // An ID that answered no search gives an empty address.
    QCOMPARE(window.plates().online().findPlateIp(QStringLiteral("8")), QString());
    QVERIFY(m_fixture->prompt.shown.isEmpty());
}

void TestDiscoveryE2e::sameIdLaterRowWins() {
    m_fixture->dir.write(QStringLiteral("settings.dat"),
                         settingsFile(QString(), QStringLiteral("127.0.0.1")));
    PlateSim sim;
    // Two plates share ID 7, one on .2 and one on .3.
    addPlates(sim, {7, 7});
    QVERIFY2(sim.start(), qPrintable(sim.errors()));
    MainWindow &window = m_fixture->build();
    auto *list = window.findChild<QTreeView *>(QStringLiteral("onlineList"));
    window.findChild<QPushButton *>(QStringLiteral("detectPlates"))->click();
    QTRY_COMPARE(listRows(list), 2);
    // Both rows stay listed, but lookup by ID returns the address in the second row.
    QCOMPARE(window.plates().online().findPlateIp(QStringLiteral("7")), listText(list, 1, 1));
    QVERIFY(listText(list, 0, 1) != listText(list, 1, 1));
}

void TestDiscoveryE2e::fixedAddressSetInDialogSurvivesRestart() {
    PlateSim sim;
    addPlates(sim, {21, 22, 23});
    QVERIFY2(sim.start(), qPrintable(sim.errors()));
    {
        // First start: no settings file, so no local address and no sweep.
        MainWindow &window = m_fixture->build();
        // With no settings file the start reports it and leaves no local address.
        QCOMPARE(m_fixture->prompt.texts(), QStringList{QStringLiteral("找不到配置文件")});
        window.findChild<QPushButton *>(QStringLiteral("detectPlates"))->click();
        QCOMPARE(m_fixture->prompt.texts().last(),
                 QStringLiteral("未设置本机IP，请先在“设置→网络”中选择网卡"));
        // The refused sweep sent no hello to any plate.
        QVERIFY(sim.linesStartingWith(QStringLiteral("hello")).isEmpty());

        // Cancel changes nothing.
        whenModal<NetworkDialog>([](NetworkDialog *dialog) { dialog->reject(); });
        window.face().actionNetwork->trigger();
        QVERIFY(!QFile::exists(m_fixture->dir.file(QStringLiteral("settings.dat"))));

        whenModal<NetworkDialog>([](NetworkDialog *dialog) {
            dialog->findChild<QCheckBox *>(QStringLiteral("fixedIp"))->click();
            dialog->findChild<IpAddressEdit *>(QStringLiteral("ipAddress"))
                ->setText(QStringLiteral("127.0.0.1"));
            dialog->findChild<QPushButton *>(QStringLiteral("netSetOk"))->click();
        });
        window.face().actionNetwork->trigger();
        // A fixed address saved with no adapter chosen is stored with an empty MAC.
        QCOMPARE(m_fixture->dir.read(QStringLiteral("settings.dat")),
                 settingsFile(QString(), QStringLiteral("127.0.0.1")));
        m_fixture->destroy();
    }
    // Prompts of the first start are dropped so the next check sees only the restart's.
    m_fixture->prompt.clear();
    MainWindow &restarted = m_fixture->build();
    QVERIFY(m_fixture->prompt.shown.isEmpty());
    auto *list = restarted.findChild<QTreeView *>(QStringLiteral("onlineList"));
    restarted.findChild<QPushButton *>(QStringLiteral("detectPlates"))->click();
    QTRY_COMPARE(rows(list),
                 QStringList({QStringLiteral("21 127.0.0.2"), QStringLiteral("22 127.0.0.3"),
                              QStringLiteral("23 127.0.0.4")}));
}

QTEST_MAIN(TestDiscoveryE2e)
#include "test_discovery_e2e.moc"
