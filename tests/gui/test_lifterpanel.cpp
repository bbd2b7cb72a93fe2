/*
 * Drives the main window's lifter buttons and port box with PtyPeer objects whose paths are
 * offered as ports, then checks the bytes that reach each peer and how its line is opened, set up
 * and closed. FixedPortList registers itself as the SerialPortList instance for as long as it
 * lives, so the window lists only the given names. Window owns one such list together with the
 * window fixture, and it finds the port box by object name. Each test offers peers, picks a name
 * with choose(), presses named buttons, and then inspects the peers and the prompts the fixture
 * recorded.
 */
#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "gui/mainwindow.h"
#include "lifter/serialportlist.h"
#include "ptypeer.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// Each frame is built with its length of five bytes given explicitly, so comparing with received()
// checks exactly those bytes.
const QByteArray kUp("\xFF\xEE\xEE\xEE\xDD", 5);
const QByteArray kStop("\xFF\xEE\xEE\xEE\xCC", 5);
const QByteArray kDown("\xFF\xEE\xEE\xEE\xEE", 5);

// Offers the given ports instead of the PC's own while it lives.
class FixedPortList : public SerialPortList {
public:
    // The registration happens in the constructor, so the list must exist before the window is
    // built and asks for ports; the destructor clears it again.
    explicit FixedPortList(QList<SerialPortName> ports) : m_ports(std::move(ports)) {
        SerialPortList::setInstance(this);
    }
    ~FixedPortList() override { SerialPortList::setInstance(nullptr); }
    QList<SerialPortName> ports() override { return m_ports; }

private:
    QList<SerialPortName> m_ports;
};

// The real main window offering the given ports instead of the PC's own. The ports outlive
// the window.
class Window {
public:
    // build() runs in the constructor body, after both members exist, so the window reads the
    // fixed list and not the PC's ports.
    explicit Window(const QList<SerialPortName> &ports) : m_ports(ports) {
        window = &fixture.build();
        window->show();
        // findChild returns null if no child has this name; choose() dereferences portBox without
        // checking.
        portBox = window->findChild<QComboBox *>(QStringLiteral("comPort"));
    }

    QPushButton *button(const char *name) const {
        return window->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    void press(const char *name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // The operator picks the item with this text from the drop-down list.
    void choose(const QString &text) const {
        // findText gives -1 when no item matches; QVERIFY2 then fails the test and returns from
        // choose() before the index is set.
        const int index = portBox->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        portBox->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for picks made by the user, so
        // it is emitted here to reach what the window connected to a pick.
        emit portBox->activated(index);
    }

private:
    // Declared before fixture, so it is constructed and registered first and destroyed after the
    // window.
    FixedPortList m_ports;

public:
    WindowFixture fixture;
    MainWindow *window = nullptr; // the fixture's
    QComboBox *portBox = nullptr;
};

// Pairs a display name with the peer's device path, the same shape as the literal {name, path}
// entries the tests mix in.
SerialPortName portOf(const QString &name, const PtyPeer &pty) {
    return {name, pty.path()};
}

} // namespace

class TestLifterPanel : public QObject {
    Q_OBJECT
private slots:
    void portListSortedAndNothingOpened();
    void buttonsWriteTheirFrames();
    void nothingWrittenWithoutPort();
    void lineIs2400With8N1();
    void failedOpenIsReportedAndOldPortClosed();
    void switchingPortsKeepsTheLastFrame();
    void closingTheWindowClosesThePort();
};

void TestLifterPanel::portListSortedAndNothingOpened() {
    PtyPeer pty;
    QVERIFY(pty.isValid());
    Window w({{QStringLiteral("COM3"), QStringLiteral("/dev/nonexistent3")},
              portOf(QStringLiteral("ttyUSB0"), pty),
              {QStringLiteral("COM10"), QStringLiteral("/dev/nonexistent10")}});

    QStringList texts;
    QStringList devices;
    for (int i = 0; i < w.portBox->count(); ++i) {
        texts << w.portBox->itemText(i);
        devices << w.portBox->itemData(i).toString();
    }
    // Items are in plain string order, not numeric: "COM10" comes before "COM3" because '1' sorts
    // before '3'.
    QCOMPARE(texts, (QStringList{QStringLiteral("COM10"), QStringLiteral("COM3"),
                                 QStringLiteral("ttyUSB0")}));
    // Each item still opens its own port after sorting.
    QCOMPARE(devices, (QStringList{QStringLiteral("/dev/nonexistent10"),
                                   QStringLiteral("/dev/nonexistent3"), pty.path()}));
    // No item is current and the peer is not held open, so listing the ports opens nothing.
    QCOMPARE(w.portBox->currentIndex(), -1);
    QVERIFY(!pty.heldOpen());
    QVERIFY(w.fixture.prompt.shown.isEmpty());
}

void TestLifterPanel::buttonsWriteTheirFrames() {
    PtyPeer pty;
    QVERIFY(pty.isValid());
    Window w({portOf(QStringLiteral("ttyLifter"), pty)});
    w.choose(QStringLiteral("ttyLifter"));
    QVERIFY(pty.heldOpen());

    // Each button appears twice in a mixed order, so a frame left over from an earlier press or a
    // wrong frame fails the next comparison.
    const QList<std::pair<const char *, QByteArray>> presses = {
        {"lifterUp", kUp},     {"lifterStop", kStop}, {"lifterDown", kDown},
        {"lifterDown", kDown}, {"lifterUp", kUp},     {"lifterStop", kStop}};
    for (const auto &[name, frame] : presses) {
        w.press(name);
        // Exactly one frame per press, nothing more.
        QTRY_COMPARE(pty.received(), frame);
        // Clearing after each match leaves the next comparison only the next press's bytes.
        pty.clear();
    }
    QVERIFY(w.fixture.prompt.shown.isEmpty());
}

void TestLifterPanel::nothingWrittenWithoutPort() {
    PtyPeer pty;
    QVERIFY(pty.isValid());
    Window w({portOf(QStringLiteral("ttyLifter"), pty)});

    for (const char *name : {"lifterUp", "lifterStop", "lifterDown"})
        w.press(name);
    // Pending events run once, so a queued write would have reached the peer before the empty
    // check.
    QCoreApplication::processEvents();
    QCOMPARE(pty.received(), QByteArray());
    QVERIFY(!pty.heldOpen());
    QVERIFY(w.fixture.prompt.shown.isEmpty());
}

void TestLifterPanel::lineIs2400With8N1() {
    PtyPeer pty;
    QVERIFY(pty.isValid());
    // Start from settings that differ in every way that matters.
    termios odd = pty.lineSettings();
    // 9600 baud, seven data bits, odd parity and two stop bits each differ from the expected line,
    // so every check below shows the window changed that setting.
    cfsetispeed(&odd, B9600);
    cfsetospeed(&odd, B9600);
    odd.c_cflag = (odd.c_cflag & ~CSIZE) | CS7 | PARENB | PARODD | CSTOPB;
    pty.setLineSettings(odd);

    Window w({portOf(QStringLiteral("ttyLifter"), pty)});
    w.choose(QStringLiteral("ttyLifter"));
    QVERIFY(pty.heldOpen());

    const termios line = pty.lineSettings();
    QCOMPARE(cfgetospeed(&line), speed_t(B2400));
    QCOMPARE(cfgetispeed(&line), speed_t(B2400));
    QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(line.c_cflag & PARENB, tcflag_t(0));
    QCOMPARE(line.c_cflag & CSTOPB, tcflag_t(0));
    // Raw bytes: no output processing may alter a frame.
    QCOMPARE(line.c_oflag & OPOST, tcflag_t(0));
}

void TestLifterPanel::failedOpenIsReportedAndOldPortClosed() {
    PtyPeer pty;
    QVERIFY(pty.isValid());
    Window w({portOf(QStringLiteral("ttyLifter"), pty),
              {QStringLiteral("ttyGone"), QStringLiteral("/nonexistent/ttyGone")}});
    w.choose(QStringLiteral("ttyLifter"));
    QVERIFY(pty.heldOpen());

    w.choose(QStringLiteral("ttyGone"));
    // The path lies in a directory that does not exist, so opening fails; one message with no icon
    // is recorded, and the earlier port is already closed.
    QCOMPARE(w.fixture.prompt.texts(), QStringList{QStringLiteral("打开串口失败!")});
    QCOMPARE(w.fixture.prompt.shown.first().icon, Prompt::Icon::None);
    QVERIFY(!pty.heldOpen());

    // After the failed choice no port is open, so these presses must write nothing and ask
    // nothing.
    for (const char *name : {"lifterUp", "lifterStop", "lifterDown"})
        w.press(name);
    QCoreApplication::processEvents();
    QCOMPARE(pty.received(), QByteArray());
    // Reported once, by the choice, not again by the presses.
    QCOMPARE(w.fixture.prompt.shown.size(), 1);
}

void TestLifterPanel::switchingPortsKeepsTheLastFrame() {
    PtyPeer first;
    PtyPeer second;
    QVERIFY(first.isValid() && second.isValid());
    Window w({portOf(QStringLiteral("ttyA"), first), portOf(QStringLiteral("ttyB"), second)});

    w.choose(QStringLiteral("ttyA"));
    // Stop goes to ttyA just before the switch; the later check on first shows it was delivered
    // even though ttyA is closed by the switch.
    w.press("lifterStop");
    w.choose(QStringLiteral("ttyB"));
    QVERIFY(!first.heldOpen());
    QVERIFY(second.heldOpen());
    w.press("lifterUp");
    QTRY_COMPARE(second.received(), kUp);
    QTRY_COMPARE(first.received(), kStop);

    // Choosing the same port again reopens it and it keeps working.
    second.clear();
    w.choose(QStringLiteral("ttyB"));
    w.press("lifterDown");
    QTRY_COMPARE(second.received(), kDown);
    QVERIFY(w.fixture.prompt.shown.isEmpty());
}

void TestLifterPanel::closingTheWindowClosesThePort() {
    PtyPeer pty;
    QVERIFY(pty.isValid());
    Window w({portOf(QStringLiteral("ttyLifter"), pty)});
    w.choose(QStringLiteral("ttyLifter"));
    QVERIFY(pty.heldOpen());
    // An open port comes with a lock file at pty.lockFile(); closing must release both.
    QVERIFY(QFile::exists(pty.lockFile()));

    // Esc closes the window; the program then destroys it.
    QVERIFY(w.fixture.showActive());
    QTest::keyClick(w.window, Qt::Key_Escape);
    QVERIFY(!w.window->isVisible());
    w.fixture.destroy();
    QVERIFY(!pty.heldOpen());
    QVERIFY(!QFile::exists(pty.lockFile()));
}

QTEST_MAIN(TestLifterPanel)
#include "test_lifterpanel.moc"
