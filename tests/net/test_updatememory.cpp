#include <QtTest>

#include "layout/picturerun.h"
#include "layout/platedesign.h"
#include "net/networkupdate.h"
#include "net/pictureserver.h"
#include "net/platesocket.h"
#include "support/fakeeditor.h"
#include "support/tempworkdir.h"

using namespace delvora;
using namespace delvora::test;

// The update of all entries holds a bounded number of finished pictures, however long the list
// and however slow the plates: the pictures wait for a free delivery, not the other way round.
class TestUpdateMemory : public QObject {
    Q_OBJECT
private slots:
    void thousandEntriesToSlowPlates();
};

void TestUpdateMemory::thousandEntriesToSlowPlates() {
    TempWorkDir dir;
    FakeEditor editor;
    PictureServer server;
    QVERIFY(server.startPictureServer(0).isEmpty());
    // Plates on the board that never fetch their picture: each delivery waits its whole
    // connection time. Nothing listens on this port of 127.0.6.0/22.
    PlateSocket socket;
    socket.setPlatePort(9);
    NetworkUpdate update(server, socket);
    const int parallel = 16;
    update.setParallel(parallel);
    update.setTimeLimits(100, 1000);

    QList<NameRecord> entries;
    PlateAddresses plates;
    for (int i = 0; i < 1000; ++i) {
        const QString id = QString::number(i + 1);
        entries << NameRecord{i + 1, id, QStringLiteral("单位"), QStringLiteral("代表%1").arg(i),
                              QString()};
        plates.insert(id, QStringLiteral("127.0.%1.%2").arg(6 + i / 250).arg(1 + i % 250));
    }
    PlateDesign design;
    QImage background(1024, 600, QImage::Format_RGB32);
    background.fill(Qt::darkBlue);
    design.setBackgroundPicture(background);
    QCOMPARE(update.updateAll(design.look(), entries, plates), NetworkUpdate::Start::Started);
    auto *run = update.findChild<PictureRun *>();
    QVERIFY(run);
    // The finished pictures not yet taken by a delivery, counted each time one is finished.
    int most = 0;
    int readyCount = 0;
    connect(run, &PictureRun::ready, this, [&] {
        ++readyCount;
        int waiting = 0;
        for (int i = 0; i < run->count(); ++i)
            waiting += run->isReady(i) ? 1 : 0;
        most = std::max(most, waiting);
    });
    QTRY_VERIFY_WITH_TIMEOUT(!update.isRunning(), 120000);
    QCOMPARE(editor.opened.size(), 1);
    // Every plate missed its connection: none was sent a picture it did not fetch.
    QVERIFY(editor.opened[0].bytes.startsWith(
        ErrorListFile::line(QStringLiteral("1"), ErrorListFile::Reason::ConnectTimeout)));
    QCOMPARE(editor.opened[0].bytes.count('\n'), 1000);
    qInfo("%d pictures finished, at most %d waiting at once", readyCount, most);
    // The pictures did wait for the slow plates, but never more than twice the deliveries
    // (and two): memory follows `parallel`, not the list.
    QVERIFY(most >= parallel);
    QVERIFY(most <= 2 * parallel + 2);
}

QTEST_MAIN(TestUpdateMemory)
#include "test_updatememory.moc"
