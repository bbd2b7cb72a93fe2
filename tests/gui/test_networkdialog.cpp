/*
 * Tests NetworkDialog with FakeAdapters supplying the adapter list and ScriptedPrompt recording
 * each message shown. The dialog's constructor takes a stored MAC, a fixed-IP flag, an IP and
 * optionally a ranges text. The tests check what it selects and shows, how choosing an adapter
 * replaces the MAC and address, and what OK leaves in m_mac, m_ip, m_fixedIp and m_ranges. Other
 * tests drive runNetworkSettings through whenModal to cover a failed save, refused ranges, ranges
 * written to Settings.ini only when changed, and an oversized stored value.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "gui/ipaddressedit.h"
#include "gui/networkdialog.h"
#include "layout/layoutfiles.h"
#include "layout/profile.h"
#include "net/networkoptions.h"
#include "support/fakeadapters.h"
#include "support/scriptedprompt.h"
#include "support/tempworkdir.h"
#include "support/whenmodal.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// Four entries, in combo order: a loopback one, two ('eth0' and 'eth0 again') sharing one MAC with
// different addresses, and wlan0 whose address is 0.0.0.0.
QList<AdapterEntry> adapters() {
    return {
        {QStringLiteral("lo"), QStringLiteral("00-00-00-00-00-00"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("eth0"), QStringLiteral("02-FC-00-00-00-01"), QStringLiteral("127.0.0.20")},
        {QStringLiteral("eth0 again"), QStringLiteral("02-FC-00-00-00-01"),
         QStringLiteral("127.0.0.30")},
        {QStringLiteral("wlan0"), QStringLiteral("02-FC-00-00-00-02"), QStringLiteral("0.0.0.0")}};
}

} // namespace

class TestNetworkDialog : public QObject {
    Q_OBJECT
private slots:
    void firstStartShowsNothingChosen();
    void storedChoiceShown_data();
    void storedChoiceShown();
    void choosingAdapterReplacesTypedAddress();
    void okWithoutFixedAddressKeepsIt();
    void controlsCanBeFound();
    void failedSaveKeepsTheChoice();
    void rangesRefusedNamingTheEntry_data();
    void rangesRefusedNamingTheEntry();
    void rangesKeptInSettingsOnlyWhenChanged();
    void hugeStoredRangesNeitherShownNorUsed();
};

void TestNetworkDialog::firstStartShowsNothingChosen() {
    FakeAdapters fake(adapters());
    // Empty MAC, no fixed IP and an empty IP, as on a first start.
    NetworkDialog dialog(QString(), false, QString());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("网络设置"));
    QCOMPARE(dialog.m_adapterBox->count(), 4);
    QCOMPARE(dialog.m_adapterBox->itemText(2), QStringLiteral("eth0 again"));
    QCOMPARE(dialog.m_adapterBox->currentIndex(), -1);
    QCOMPARE(dialog.m_macEdit->text(), QString());
    QVERIFY(dialog.m_ipEdit->isBlank());
    QVERIFY(!dialog.m_fixedBox->isChecked());
    // OK with nothing chosen still accepts, leaving the stored MAC empty and the fixed IP off.
    dialog.findChild<QPushButton *>(QStringLiteral("netSetOk"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_mac, QString());
    QVERIFY(!dialog.m_fixedIp);
}

void TestNetworkDialog::storedChoiceShown_data() {
    QTest::addColumn<QString>("mac");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("shownIp");
    // The MAC matches indexes 1 and 2; the later one, index 2, is selected and its address shown.
    QTest::newRow("later of two equal MACs")
        << QStringLiteral("02-FC-00-00-00-01") << false << 2 << QStringLiteral("127.0.0.30");
    QTest::newRow("fixed address over the adapter's")
        << QStringLiteral("02-FC-00-00-00-01") << true << 2 << QStringLiteral("10.0.0.5");
    // No adapter has this MAC: nothing is selected and the MAC edit stays empty, yet the fixed
    // address is still shown.
    QTest::newRow("adapter gone, fixed")
        << QStringLiteral("AA-AA-AA-AA-AA-AA") << true << -1 << QStringLiteral("10.0.0.5");
    QTest::newRow("adapter without IPv4")
        << QStringLiteral("02-FC-00-00-00-02") << false << 3 << QStringLiteral("0.0.0.0");
}

void TestNetworkDialog::storedChoiceShown() {
    QFETCH(QString, mac);
    QFETCH(bool, fixed);
    QFETCH(int, selected);
    QFETCH(QString, shownIp);
    FakeAdapters fake(adapters());
    NetworkDialog dialog(mac, fixed, QStringLiteral("10.0.0.5"));
    QCOMPARE(dialog.m_adapterBox->currentIndex(), selected);
    // The MAC edit shows the stored MAC only when an adapter matched it.
    QCOMPARE(dialog.m_macEdit->text(), selected < 0 ? QString() : mac);
    QCOMPARE(dialog.m_ipEdit->text(), shownIp);
    QCOMPARE(dialog.m_fixedBox->isChecked(), fixed);
}

void TestNetworkDialog::choosingAdapterReplacesTypedAddress() {
    FakeAdapters fake(adapters());
    NetworkDialog dialog(QStringLiteral("02-FC-00-00-00-01"), true, QStringLiteral("10.0.0.5"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The operator picks wlan0 with the keyboard while the box is checked.
    dialog.m_adapterBox->setFocus();
    // From index 2, where the stored MAC put the box, one Down moves to wlan0 at index 3. Its MAC
    // and address replace those shown even though the fixed box is checked.
    QTest::keyClick(dialog.m_adapterBox, Qt::Key_Down);
    QCOMPARE(dialog.m_adapterBox->currentIndex(), 3);
    QCOMPARE(dialog.m_macEdit->text(), QStringLiteral("02-FC-00-00-00-02"));
    QCOMPARE(dialog.m_ipEdit->text(), QStringLiteral("0.0.0.0"));
    // The address typed after choosing is what OK stores, since the box is still checked.
    dialog.m_ipEdit->setText(QStringLiteral("127.0.0.1"));
    dialog.findChild<QPushButton *>(QStringLiteral("netSetOk"))->click();
    QVERIFY(dialog.m_fixedIp);
    QCOMPARE(dialog.m_ip, QStringLiteral("127.0.0.1"));
    QCOMPARE(dialog.m_mac, QStringLiteral("02-FC-00-00-00-02"));
}

void TestNetworkDialog::okWithoutFixedAddressKeepsIt() {
    FakeAdapters fake(adapters());
    NetworkDialog dialog(QStringLiteral("02-FC-00-00-00-01"), true, QStringLiteral("10.0.0.5"));
    dialog.m_fixedBox->setChecked(false);
    dialog.m_ipEdit->setText(QStringLiteral("10.9.9.9"));
    dialog.accept();
    QVERIFY(!dialog.m_fixedIp);
    QCOMPARE(dialog.m_ip, QStringLiteral("10.0.0.5"));
    QCOMPARE(dialog.m_mac, QStringLiteral("02-FC-00-00-00-01"));
}

void TestNetworkDialog::controlsCanBeFound() {
    FakeAdapters fake(adapters());
    NetworkDialog dialog(QString(), false, QString());
    const QList<QPair<const char *, QString>> named = {
        {"adapterCombo", QStringLiteral("网卡")},
        {"macEdit", QStringLiteral("MAC")},
        {"ipAddress", QStringLiteral("IP地址")},
        {"searchRanges", QStringLiteral("搜索范围")},
    };
    for (const auto &[name, accessible] : named) {
        auto *w = dialog.findChild<QWidget *>(QString::fromLatin1(name));
        // On failure the message names the object that was not found.
        QVERIFY2(w, name);
        QCOMPARE(w->accessibleName(), accessible);
    }
    QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("fixedIp"))->text(),
             QStringLiteral("使用固定IP"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("netSetCancel"))->text(),
             QStringLiteral("取消"));
}

void TestNetworkDialog::failedSaveKeepsTheChoice() {
    // OK with a folder where "settings.dat" should be: the operator is told, and the choice is
    // in force all the same.
    TempWorkDir dir;
    ScriptedPrompt prompt;
    FakeAdapters fake(adapters());
    // A directory named settings.dat makes writing that file fail.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("settings.dat")));
    NetworkSettings settings;
    // The handler acts on the dialog that runNetworkSettings opens, so it is set up before that
    // call.
    whenModal<NetworkDialog>([](NetworkDialog *dialog) {
        dialog->m_fixedBox->setChecked(true);
        dialog->m_ipEdit->setText(QStringLiteral("127.0.0.9"));
        dialog->accept();
    });
    runNetworkSettings(settings, nullptr);
    QCOMPARE(prompt.texts(), QStringList{QStringLiteral("保存配置失败")});
    QCOMPARE(prompt.shown[0].icon, Prompt::Icon::Warning);
    QCOMPARE(settings.local().ip, QStringLiteral("127.0.0.9"));
    QCOMPARE(settings.local().prefix, QStringLiteral("127.0.0."));
}

void TestNetworkDialog::rangesRefusedNamingTheEntry_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The entry with octet 300 is quoted back in the message.
    QTest::newRow("bad entry")
        << "10.1.0.0/22, 10.2.5.300"
        << "搜索范围“10.2.5.300”无法识别，请输入如 10.1.0.0/22 或 10.2.5.1-10.2.5.200 的范围";
    // A /19 holds 8192 addresses; counted less two, that is 8190, above the 4096 allowed.
    QTest::newRow("too many") << "10.0.0.0/19"
                              << "搜索范围共有8190个地址，最多4096个";
}

void TestNetworkDialog::rangesRefusedNamingTheEntry() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScriptedPrompt prompt;
    FakeAdapters fake(adapters());
    // The fourth argument is the stored ranges text, shown in the ranges edit.
    NetworkDialog dialog(QString(), false, QString(), QStringLiteral("10.9.0.0/24"));
    QCOMPARE(dialog.m_rangesEdit->text(), QStringLiteral("10.9.0.0/24"));
    dialog.m_rangesEdit->setText(typed);
    dialog.findChild<QPushButton *>(QStringLiteral("netSetOk"))->click();
    QCOMPARE(prompt.texts(), QStringList{message});
    QCOMPARE(prompt.shown[0].icon, Prompt::Icon::Warning);
    // The dialog stays open with the old ranges in force.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.m_ranges, QStringLiteral("10.9.0.0/24"));
    // Once valid ranges are typed, OK accepts and stores them without the surrounding spaces.
    dialog.m_rangesEdit->setText(QStringLiteral(" 10.1.0.0/22, 10.2.5.1-10.2.5.200 "));
    dialog.findChild<QPushButton *>(QStringLiteral("netSetOk"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_ranges, QStringLiteral("10.1.0.0/22, 10.2.5.1-10.2.5.200"));
}

void TestNetworkDialog::rangesKeptInSettingsOnlyWhenChanged() {
    TempWorkDir dir;
    ScriptedPrompt prompt;
    FakeAdapters fake(adapters());
    dir.useFixedAddress();
    NetworkSettings settings;
    settings.load();
    // kSettingsIni is a UTF-16 constant, turned into the QString that NetworkOptions and Profile
    // read.
    const QString ini = QString::fromUtf16(kSettingsIni);
    // Unchanged ranges write nothing: no Settings.ini appears.
    whenModal<NetworkDialog>([](NetworkDialog *dialog) { dialog->accept(); });
    runNetworkSettings(settings, nullptr);
    QVERIFY(!QFile::exists(dir.file(QStringLiteral("Settings.ini"))));
    // With no ranges stored, the local /24 of 127.0.0. is searched: 254 addresses.
    QCOMPARE(NetworkOptions::searchRanges(ini, QStringLiteral("127.0.0.")).count(), 254);

    whenModal<NetworkDialog>([](NetworkDialog *dialog) {
        dialog->m_rangesEdit->setText(QStringLiteral("127.0.1.0/24, 127.0.2.0/25"));
        dialog->accept();
    });
    runNetworkSettings(settings, nullptr);
    QCOMPARE(Profile::readString(ini, QStringLiteral("Network"), QStringLiteral("ranges")),
             QStringLiteral("127.0.1.0/24, 127.0.2.0/25"));
    QCOMPARE(NetworkOptions::searchRanges(ini, QStringLiteral("127.0.0.")).count(), 254 + 126);
    // Shown again next time; clearing them brings back the local /24.
    whenModal<NetworkDialog>([](NetworkDialog *dialog) {
        QCOMPARE(dialog->m_rangesEdit->text(), QStringLiteral("127.0.1.0/24, 127.0.2.0/25"));
        dialog->m_rangesEdit->clear();
        dialog->accept();
    });
    runNetworkSettings(settings, nullptr);
    // Clearing the edit removes the stored ranges, so the search falls back to the local subnet.
    QCOMPARE(NetworkOptions::searchRanges(ini, QStringLiteral("127.0.0.")),
             SearchRanges::localSubnet(QStringLiteral("127.0.0.")));
    // None of the three runs showed a message.
    QVERIFY(prompt.shown.isEmpty());
}

void TestNetworkDialog::hugeStoredRangesNeitherShownNorUsed() {
    // A damaged Settings.ini with 10 MB of ranges: the sweep takes the local /24, the dialog
    // shows no ranges and its OK replaces the value.
    TempWorkDir dir;
    ScriptedPrompt prompt;
    FakeAdapters fake(adapters());
    QString huge;
    // Repeats one entry until the text passes 10 MiB.
    while (huge.size() < 10 * 1024 * 1024)
        huge += QStringLiteral("10.0.0.0/8, ");
    // CRLF lines, with parallel=8 after the huge ranges line, so the test also shows that a later
    // key is still read.
    dir.write(QStringLiteral("Settings.ini"),
              "[Network]\r\nranges=" + huge.toLatin1() + "\r\nparallel=8\r\n");
    const QString ini = QString::fromUtf16(kSettingsIni);
    // The oversized value is ignored and the local subnet of 192.168.1. is used.
    QCOMPARE(NetworkOptions::searchRanges(ini, QStringLiteral("192.168.1.")),
             SearchRanges::localSubnet(QStringLiteral("192.168.1.")));
    NetworkSettings settings;
    whenModal<NetworkDialog>([](NetworkDialog *dialog) {
        QCOMPARE(dialog->m_rangesEdit->text(), QString());
        dialog->accept();
    });
    runNetworkSettings(settings, nullptr);
    // OK wrote an empty ranges value in place of the huge one, and parallel kept its 8.
    QCOMPARE(NetworkOptions::rangesText(ini), QString());
    QCOMPARE(NetworkOptions::parallel(ini), 8);
}

QTEST_MAIN(TestNetworkDialog)
#include "test_networkdialog.moc"
