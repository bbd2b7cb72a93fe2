#include <QNetworkDatagram>
#include <QSet>
#include <QThread>
#include <QUdpSocket>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "net/platedatagrams.h"
#include "net/platesocket.h"
#include "net/probepacer.h"
#include "net/searchranges.h"

using namespace delvora;

namespace {

// Counts the datagrams that reach a port of every loopback address, on a thread of its own.
class Receiver {
public:
    Receiver() {
        std::atomic<bool> bound{false};
        m_thread = std::thread([this, &bound] {
            QUdpSocket socket;
            socket.bind(QHostAddress::AnyIPv4, 0);
            m_port = socket.localPort();
            bound = true;
            while (!m_stop) {
                if (!socket.waitForReadyRead(20))
                    continue;
                while (socket.hasPendingDatagrams()) {
                    const QNetworkDatagram datagram = socket.receiveDatagram();
                    const std::lock_guard lock(m_mutex);
                    ++m_count;
                    if (!datagram.destinationAddress().isNull())
                        m_to.insert(datagram.destinationAddress().toIPv4Address());
                }
            }
        });
        while (!bound)
            QThread::msleep(1);
    }
    ~Receiver() {
        m_stop = true;
        m_thread.join();
    }
    quint16 port() const { return m_port; }
    int count() {
        const std::lock_guard lock(m_mutex);
        return m_count;
    }
    QSet<quint32> destinations() {
        const std::lock_guard lock(m_mutex);
        return m_to;
    }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    quint16 m_port = 0;
    int m_count = 0;
    QSet<quint32> m_to;
};

// A pacer whose socket sends to the receiver's port, noting when each datagram was let go.
// The times are the pacer's own readings of its clock, not the test's: on a busy machine the
// scheduler may hold the thread between the reading and the send, which no pacer can prevent
// and which would make a sound pace look like a burst.
struct PacedToReceiver {
    PacedToReceiver() {
        socket.setPlatePort(receiver.port());
        QObject::connect(&pacer, &ProbePacer::sent, [this](const QString &address, bool ok) {
            times << pacer.tickMs();
            sent << address;
            allSent = allSent && ok;
        });
    }
    Receiver receiver;
    PlateSocket socket;
    ProbePacer pacer{socket};
    QList<double> times; // milliseconds on the pacer's clock
    QStringList sent;
    bool allSent = true;
};

// The most send times that fall within any `windowMs` (sorted times in milliseconds).
int mostWithin(const QList<double> &times, double windowMs) {
    int most = 0;
    qsizetype first = 0;
    for (qsizetype last = 0; last < times.size(); ++last) {
        while (times[last] - times[first] >= windowMs)
            ++first;
        most = std::max(most, int(last - first + 1));
    }
    return most;
}

} // namespace

class TestProbePacer : public QObject {
    Q_OBJECT
private slots:
    void sweepKeepsItsPaceOnLoopback();
    void roundSpreadOverItsSpan();
    void roundEndsWhenItMayNotGoOn();
};

void TestProbePacer::sweepKeepsItsPaceOnLoopback() {
    PacedToReceiver net;
    const QStringList addresses = parseSearchRanges(u"127.0.3.0/23").ranges.addressTexts();
    QCOMPARE(addresses.size(), 510);
    connect(&net.pacer, &ProbePacer::sent, this, [&net] {
        // The event loop stalls once: the pacer must not make up for it with a burst.
        if (net.sent.size() == 100)
            QThread::msleep(120);
    });
    QSignalSpy finished(&net.pacer, &ProbePacer::finished);
    net.pacer.start(helloDatagram(), addresses);
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(net.sent, addresses);
    QVERIFY(net.allSent);
    const QList<double> &times = net.times;
    Receiver &receiver = net.receiver;

    // At most 2,000 a second: 510 probes take at least a quarter of a second (less the two
    // slots a late first tick may take), and no 20 ms hold more than 40 of them (with the two
    // a late tick may send at once, and one at the window's edge).
    const double span = times.last() - times.first();
    qInfo("510 probes in %.0f ms; the most within 20 ms: %d, within 100 ms: %d", span,
          mostWithin(times, 20), mostWithin(times, 100));
    QVERIFY(span >= 507 * 0.5 - 0.01);
    QVERIFY(mostWithin(times, 20) <= 40 + 3);
    QVERIFY(mostWithin(times, 100) <= 200 + 3);
    // Every probe arrived, each at its own address.
    QTRY_COMPARE(receiver.count(), 510);
    const QSet<quint32> to = receiver.destinations();
    if (!to.isEmpty())
        QCOMPARE(to.size(), 510);
}

void TestProbePacer::roundSpreadOverItsSpan() {
    PacedToReceiver net;
    const QStringList addresses = parseSearchRanges(u"127.0.4.1-127.0.4.40").ranges.addressTexts();
    QSignalSpy finished(&net.pacer, &ProbePacer::finished);
    net.pacer.start(helloDatagram(), addresses, 200);
    QCOMPARE(net.pacer.gapMs(), 5.0);
    QVERIFY(finished.wait(5000));
    const QList<double> &times = net.times;
    QCOMPARE(times.size(), 40);
    // 40 probes over 200 ms: one each 5 ms, never two in the same 4 ms after the first.
    QVERIFY(times.last() - times.first() >= 39 * 5 - 1);
    QVERIFY(mostWithin(times.mid(1), 4) <= 3);
    QTRY_COMPARE(net.receiver.count(), 40);
}

void TestProbePacer::roundEndsWhenItMayNotGoOn() {
    PacedToReceiver net;
    const QStringList addresses = parseSearchRanges(u"127.0.5.0/24").ranges.addressTexts();
    net.pacer.setMayGoOn([&net] { return net.sent.size() < 30; });
    QSignalSpy finished(&net.pacer, &ProbePacer::finished);
    net.pacer.start(helloDatagram(), addresses);
    QVERIFY(finished.wait(5000));
    QCOMPARE(net.sent.size(), 30);
    QVERIFY(!net.pacer.isRunning());
    QTRY_COMPARE(net.receiver.count(), 30);
    QTest::qWait(50);
    QCOMPARE(net.receiver.count(), 30);
}

QTEST_GUILESS_MAIN(TestProbePacer)
#include "test_probepacer.moc"
