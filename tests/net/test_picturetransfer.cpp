/*
 * Runs PictureTransfer::sendPicture over a real loopback connection, which init builds fresh for
 * each test and cleanup takes down. Each test reads the outcome from the first argument of
 * `finished`. A full send must arrive byte for byte, report progress in steps of at most
 * kBlockSize, and leave the connection open. A plate that aborts must end in ShortCount, and one
 * that stops reading must end in Stalled, both with the connection closed.
 */
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "net/picturetransfer.h"

using namespace delvora;

// Streaming one picture over a connection: the bytes, the progress and the results.
class TestPictureTransfer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sendsThePictureBlockByBlock_data();
    void sendsThePictureBlockByBlock();
    void plateClosingEarlyIsShortCount();
    void plateThatStopsReadingIsStalled();

private:
    QTcpServer m_listener;
    std::unique_ptr<QTcpSocket> m_plate; // the plate's end
    QTcpSocket *m_connection = nullptr;  // the program's end
};

void TestPictureTransfer::init() {
    // Listening without a port takes any free one, so the tests need no fixed port.
    QVERIFY(m_listener.listen(QHostAddress::LocalHost));
    m_plate = std::make_unique<QTcpSocket>();
    m_plate->connectToHost(QHostAddress::LocalHost, m_listener.serverPort());
    // nextPendingConnection returns nothing until the server has seen the connection, so this wait
    // must come first.
    QVERIFY(m_listener.waitForNewConnection(5000));
    m_connection = m_listener.nextPendingConnection();
    QVERIFY(m_plate->waitForConnected(5000));
}

void TestPictureTransfer::cleanup() {
    m_plate.reset();
    // The connection is deleted here, and the pointer cleared, so that no test's socket lives on
    // into the next init.
    delete m_connection;
    m_connection = nullptr;
    m_listener.close();
}

namespace {
// A picture's worth of bytes that no pattern in the transfer could fake.
QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // Seeding with the size makes each row's bytes repeatable from run to run, while different
    // sizes get different bytes.
    QRandomGenerator random(size);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}
} // namespace

void TestPictureTransfer::sendsThePictureBlockByBlock_data() {
    QTest::addColumn<int>("size");
    // For size 0 no bytes move, but steps.last() is still read below, so the transfer must report
    // progress at least once even for an empty picture.
    QTest::newRow("empty") << 0;
    QTest::newRow("one block") << 10000;
    QTest::newRow("blocks and a part") << 95001;
    QTest::newRow("large") << 2500000;
}

void TestPictureTransfer::sendsThePictureBlockByBlock() {
    QFETCH(int, size);
    const QByteArray bytes = randomBytes(size);
    PictureTransfer transfer;
    QList<qint64> steps;
    // Starting at -1 makes a transfer that never reports its total fail the check on `total`.
    qint64 total = -1;
    connect(&transfer, &PictureTransfer::progressed, this, [&](qint64 sent, qint64 size) {
        steps << sent;
        total = size;
    });
    QSignalSpy finished(&transfer, &PictureTransfer::finished);

    QByteArray received;
    // The plate reads as bytes arrive, so its receive buffer never fills and holds up the send.
    connect(m_plate.get(), &QTcpSocket::readyRead, this, [&] { received += m_plate->readAll(); });
    transfer.sendPicture(m_connection, bytes);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(finished[0][0].toInt(), int(PictureTransfer::Sent));
    // Sent means handed over in full: the plate gets every byte, and the connection is kept.
    QCOMPARE(m_connection->bytesToWrite(), qint64(0));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), bytes.size(), 20000);
    QVERIFY(received == bytes);
    QCOMPARE(m_connection->state(), QAbstractSocket::ConnectedState);

    QCOMPARE(total, qint64(size));
    QCOMPARE(steps.last(), qint64(size));
    // previous starts at 0, so the first step is bounded too.
    qint64 previous = 0;
    for (qint64 value : steps) {
        QVERIFY2(value - previous <= PictureTransfer::kBlockSize,
                 qPrintable(QStringLiteral("%1 after %2").arg(value).arg(previous)));
        previous = value;
    }
    // This is integer division, so for 95001 bytes the step count must be at least 95001 /
    // kBlockSize rounded down. For size 0 the check always passes.
    QVERIFY(steps.size() >= size / PictureTransfer::kBlockSize);
}

void TestPictureTransfer::plateClosingEarlyIsShortCount() {
    const QByteArray bytes = randomBytes(4 * 1024 * 1024);
    PictureTransfer transfer;
    QSignalSpy finished(&transfer, &PictureTransfer::finished);
    // The plate aborts as soon as any data arrives, and the 4 MiB picture makes sure bytes are
    // still left to send at that point.
    connect(m_plate.get(), &QTcpSocket::readyRead, this, [&] { m_plate->abort(); });
    transfer.sendPicture(m_connection, bytes);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
    QCOMPARE(finished[0][0].toInt(), int(PictureTransfer::ShortCount));
    QCOMPARE(m_connection->state(), QAbstractSocket::UnconnectedState);
}

void TestPictureTransfer::plateThatStopsReadingIsStalled() {
    // More than the system buffers of both ends hold, and the plate takes no more than 1 KiB.
    m_plate->setReadBufferSize(1024);
    const QByteArray bytes = randomBytes(32 * 1024 * 1024);
    PictureTransfer transfer;
    transfer.setStallTimeout(300);
    QSignalSpy finished(&transfer, &PictureTransfer::finished);
    transfer.sendPicture(m_connection, bytes);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QCOMPARE(finished[0][0].toInt(), int(PictureTransfer::Stalled));
    QCOMPARE(m_connection->state(), QAbstractSocket::UnconnectedState);
}

QTEST_MAIN(TestPictureTransfer)
#include "test_picturetransfer.moc"
