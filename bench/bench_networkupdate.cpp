// The update of all entries to rooms of simulated plates on loopback:
//  - 50 plates that connect at once, served 16 at a time, next to rendering and encoding the
//    same pictures alone on the picture pool: what the network adds (goal: at most 1.2 times
//    the bare work);
//  - 200 plates that each connect 300 ms after their request, served 16 at a time and one at a
//    time (goal: within 5 s at 16). One at a time takes a minute; unless the argument "full" is
//    given it is run with 40 plates and the time scaled to 200.
// With the argument "venue" instead: 1,000 plates over 127.0.0.0/22 that each connect 300 ms
// after their request, at the default parallel and at 64 (goals: 22 s and 6 s), and the peak
// resident memory of the process (goal: 300 MB).
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

#include "benchplate.h"
#include "layout/logfont.h"
#include "layout/platecanvas.h"
#include "layout/platedesign.h"
#include "layout/platelayout.h"
#include "net/editorlauncher.h"
#include "net/networkupdate.h"
#include "net/pictureserver.h"
#include "net/platedatagrams.h"
#include "net/platesocket.h"
#include "simroom.h"
#include "support/drawpictures.h"

using namespace delvora;
using namespace delvora::bench;

namespace {

struct Bench {
    PictureServer &server;
    PlateSocket &socket;
    PlateDesign &design;

    // Wall time of the update of all entries in ms, until every plate stored its picture;
    // negative when pictures went missing or the error list is not empty.
    double update(const QList<NameRecord> &entries, const QString &options, int parallel) {
        Room room;
        if (!room.start(entries, options, QDir::current().filePath(QStringLiteral("plates"))))
            return -1;
        NetworkUpdate update(server, socket);
        update.setParallel(parallel);
        bool done = false;
        QObject::connect(&update, &NetworkUpdate::runningChanged,
                         [&done](bool running) { done = !running; });
        QElapsedTimer t;
        t.start();
        update.updateAll(design.look(), entries, room.online);
        const int count = int(entries.size());
        waitFor([&] { return done && room.stored() >= count; });
        const double ms = double(t.nsecsElapsed()) / 1e6;
        QFile file(QStringLiteral("dispError.txt"));
        file.open(QIODevice::ReadOnly);
        if (room.stored() != count || !file.readAll().isEmpty()) {
            std::printf("  (%d of %d pictures stored, dispError.txt %s)\n", room.stored(), count,
                        file.size() ? "not empty" : "empty");
            return -ms;
        }
        return ms;
    }
};

// The most memory the process held so far, in MB; -1 where unknown.
double peakResidentMb() {
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024; // kilobytes on Linux
#else
    return -1;
#endif
}

int venue(Bench &bench) {
    const QString delayed = QStringLiteral(",connect-delay=300");
    const QList<NameRecord> entries = Entries(1000);
    std::printf("peak resident memory before: %.0f MB\n", peakResidentMb());
    for (const int parallel : {NetworkUpdate::kDefaultParallel, NetworkUpdate::kMaxParallel}) {
        const double ms = bench.update(entries, delayed, parallel);
        std::printf("1000 plates over 127.0.0.0/22, 300 ms connect delay, %d at once: %.1f s "
                    "(goal <= %d s); peak resident memory so far %.0f MB (goal <= 300 MB)\n",
                    parallel, ms / 1000, parallel == NetworkUpdate::kMaxParallel ? 6 : 22,
                    peakResidentMb());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool full = argc > 1 && QByteArray(argv[1]) == "full";
    installFontSubstitutes();
    NoEditor editor;
    EditorLauncher::setInstance(&editor);

    QTemporaryDir work;
    QDir::setCurrent(work.path());
    PlateCanvas canvas;
    PlateLayout layout;
    SetUpBenchPlate(canvas, layout);
    PlateDesign design;
    design.setLayout(layout);
    design.setBackgroundPicture(canvas.background());
    PlateSocket socket;
    socket.create();
    PictureServer server;
    if (!server.startPictureServer(kPictureServerPort).isEmpty())
        return 1;
    Bench bench{server, socket, design};
    std::printf("pictures %dx%d at quality 100, %d simulator processes, %d cores\n",
                canvas.size().width(), canvas.size().height(), kSimProcesses,
                QThread::idealThreadCount());
    if (argc > 1 && QByteArray(argv[1]) == "venue")
        return venue(bench);

    // 50 plates that connect at once.
    const QList<NameRecord> fifty = Entries(50);
    QList<PlateTexts> texts;
    for (const NameRecord &entry : fifty)
        texts.append(entry.texts());
    double bestRender = 1e300, bestUpdate = 1e300;
    for (int round = 1; round <= 3; ++round) {
        QElapsedTimer t;
        t.start();
        test::drawPictures({layout, canvas.background()}, texts);
        const double render = double(t.nsecsElapsed()) / 1e6;
        const double network = bench.update(fifty, QString(), NetworkUpdate::kDefaultParallel);
        std::printf("50 plates, round %d: render+encode %.0f ms, update of all at 16 %.0f ms, "
                    "ratio %.2f\n",
                    round, render, network, network / render);
        bestRender = std::min(bestRender, render);
        if (network > 0)
            bestUpdate = std::min(bestUpdate, network);
    }
    std::printf("50 plates best: render+encode %.0f ms, update %.0f ms, ratio %.2f (goal <= 1.2)\n",
                bestRender, bestUpdate, bestUpdate / bestRender);

    // 200 plates that connect 300 ms after their request.
    const QString delayed = QStringLiteral(",connect-delay=300");
    const double at16 = bench.update(Entries(200), delayed, 16);
    std::printf("200 plates with 300 ms connect delay, 16 at once: %.1f s (goal <= 5 s)\n",
                at16 / 1000);
    const int oneCount = full ? 200 : 40;
    const double at1 = bench.update(Entries(oneCount), delayed, 1) * 200 / oneCount;
    std::printf("200 plates with 300 ms connect delay, one at a time: %.1f s%s\n", at1 / 1000,
                full ? "" : " (40 plates measured, scaled to 200)");
    std::printf("ratio one at a time / 16 at once: %.1f\n", at1 / at16);
    return 0;
}
