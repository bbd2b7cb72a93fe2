// The update of all entries to rooms of simulated plates on loopback:
//  - 50 plates that connect at once, served 16 at a time, next to rendering and encoding the
//    same pictures alone: what the network adds (goal: at most 1.2 times the bare work);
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
#include "net/platepicture.h"
#include "net/platesocket.h"

using namespace delvora;

namespace {

constexpr int kSimProcesses = 8;

class NoEditor : public EditorLauncher {
public:
    void openTextFile(const QString &) override {}
};

// Counts the pictures the plates stored, from the simulator's log.
struct SimLog {
    explicit SimLog(QProcess &process) : sim(process) {}
    QProcess &sim;
    QByteArray partial;
    int stored = 0;
    void read() {
        partial += sim.readAllStandardOutput();
        qsizetype end;
        while ((end = partial.indexOf('\n')) >= 0) {
            if (partial.startsWith("picture plate="))
                ++stored;
            partial.remove(0, end + 1);
        }
    }
};

// Simulated plates 1..count on 127.0.0.2 and up, spread over several processes: real plates
// work side by side, and one process would make each plate wait for the one before.
struct Room {
    std::vector<std::unique_ptr<QProcess>> sims;
    std::vector<std::unique_ptr<SimLog>> logs;
    QHash<QString, QString> online;

    bool start(const QList<NameRecord> &entries, const QString &options, const QString &dir) {
        for (const NameRecord &e : entries)
            online.insert(e.id,
                          QHostAddress(QHostAddress(QStringLiteral("127.0.0.2")).toIPv4Address() +
                                       quint32(e.id.toInt() - 1))
                              .toString());
        for (int k = 0; k < kSimProcesses; ++k) {
            QStringList arguments{QStringLiteral("--quit-on-eof"), QStringLiteral("--pictures"),
                                  dir};
            for (qsizetype i = k; i < entries.size(); i += kSimProcesses)
                arguments << QStringLiteral("%1@%2%3").arg(entries[i].id,
                                                           online.value(entries[i].id), options);
            auto sim = std::make_unique<QProcess>();
            sim->start(QStringLiteral(DELVORA_PLATE_SIM), arguments);
            while (!sim->canReadLine() && sim->waitForReadyRead(10000)) {
            }
            if (!sim->readLine().startsWith("ready")) {
                std::fprintf(stderr, "simulator did not start: %s\n",
                             sim->readAllStandardError().constData());
                return false;
            }
            auto log = std::make_unique<SimLog>(*sim);
            QObject::connect(sim.get(), &QProcess::readyReadStandardOutput,
                             [raw = log.get()] { raw->read(); });
            sims.push_back(std::move(sim));
            logs.push_back(std::move(log));
        }
        return true;
    }
    int stored() const {
        int n = 0;
        for (const auto &log : logs)
            n += log->stored;
        return n;
    }
    ~Room() {
        for (auto &sim : sims) {
            sim->closeWriteChannel();
            sim->waitForFinished(5000);
        }
    }
};

QList<NameRecord> Entries(int count) {
    const QString organisations[] = {QStringLiteral("国家发展和改革委员会"),
                                     QStringLiteral("财政部"), QStringLiteral("教育部")};
    QList<NameRecord> entries;
    for (int i = 0; i < count; ++i)
        entries << NameRecord{i + 1, QString::number(i + 1), organisations[i % 3],
                              QStringLiteral("代表%1").arg(i + 1), QStringLiteral("副主任")};
    return entries;
}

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
        // Sleeps between events: processEvents with a time limit would never wait and would
        // spin a core that the picture threads need. The tick wakes it to check the limit.
        QTimer tick;
        tick.start(100);
        while ((!done || room.stored() < count) && t.elapsed() < 300000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
    design.setBackgroundPicture(canvas.m_background);
    PlateSocket socket;
    socket.create();
    PictureServer server;
    if (!server.startPictureServer(kPictureServerPort).isEmpty())
        return 1;
    Bench bench{server, socket, design};
    std::printf("pictures %dx%d at quality 100, %d simulator processes, %d cores\n", canvas.m_width,
                canvas.m_height, kSimProcesses, QThread::idealThreadCount());
    if (argc > 1 && QByteArray(argv[1]) == "venue")
        return venue(bench);

    // 50 plates that connect at once.
    const QList<NameRecord> fifty = Entries(50);
    double bestRender = 1e300, bestUpdate = 1e300;
    for (int round = 1; round <= 3; ++round) {
        QElapsedTimer t;
        t.start();
        for (const NameRecord &entry : fifty)
            renderPlatePicture(layout, canvas, entry);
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
