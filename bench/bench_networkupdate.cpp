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
// With the argument "changes": the main window with 1,000 plates that show their pictures after
// 网络更新; one name is edited: how soon the board says that plate is 待更新 (goal: 100 ms), and
// 发送更改 from the click to the last byte at the plate (goal: 0.5 s), beside 网络更新 of all.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QPushButton>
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
#include "gui/application.h"
#include "gui/mainwindow.h"
#include "gui/onlineplates.h"
#include "gui/platepanel.h"
#include "gui/prompt.h"
#include "layout/logfont.h"
#include "layout/platecanvas.h"
#include "layout/platedesign.h"
#include "layout/platelayout.h"
#include "net/editorlauncher.h"
#include "net/networkupdate.h"
#include "net/pictureserver.h"
#include "net/plateboard.h"
#include "net/platedatagrams.h"
#include "net/platereply.h"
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

// 发送更改 after one edit, in the main window over 1,000 plates that show their pictures.
int changes() {
    Application::prepareApplication();
    RecordingPrompt prompt;
    Prompt::setInstance(&prompt);
    // The window's own address, as settings.dat keeps a fixed one: two archive strings in their
    // wide form, an empty adapter name and the address.
    {
        const QString ip = QStringLiteral("127.0.0.1");
        QByteArray bytes("\xFF\xFE\xFF\x00", 4);
        bytes += QByteArray("\xFF\xFE\xFF", 3) + char(ip.size());
        for (QChar c : ip)
            bytes += QByteArray(1, char(c.unicode())) + '\0';
        QFile file(QStringLiteral("settings.dat"));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }
    const QList<NameRecord> entries = Entries(1000);
    Room room;
    if (!room.start(entries, QString(), QDir::current().filePath(QStringLiteral("plates"))))
        return 1;
    MainWindow window;
    window.names().append(entries);
    PlateBoard &board = window.plates().online().board();
    // The plates as the sweep finds them.
    for (const NameRecord &entry : entries) {
        PlateReply reply;
        reply.plateId = entry.id.toInt();
        reply.sender = QHostAddress(room.online.value(entry.id));
        window.plates().takeReply(reply);
    }
    waitFor([&] { return board.rowCount() == int(entries.size()); });

    const auto countIn = [&board](PlateState state) {
        int n = 0;
        for (int row = 0; row < board.rowCount(); ++row)
            n += board.state(row) == state ? 1 : 0;
        return n;
    };
    QElapsedTimer t;
    t.start();
    window.face().networkUpdate->click();
    waitFor([&] { return room.stored() >= 1000 && window.face().networkUpdate->isEnabled(); });
    const double full = double(t.nsecsElapsed()) / 1e6;
    waitFor([&] { return countIn(PlateState::Updated) == 1000; });
    std::printf("网络更新 of 1000 plates (16 at once): %.1f s; %d plates read 已更新\n",
                full / 1000, countIn(PlateState::Updated));

    const int row = board.rowOfId(QStringLiteral("500"));
    t.restart();
    window.names().editCell(499, NameList::NameColumn, QStringLiteral("代表五百"));
    waitFor([&] { return board.state(row) == PlateState::OutOfDate; });
    const double shown = double(t.nsecsElapsed()) / 1e6;
    std::printf("one name edited: the board reads 待更新 for its plate after %.1f ms (goal <= 100 "
                "ms); %d plates read 待更新\n",
                shown, countIn(PlateState::OutOfDate));

    t.restart();
    window.face().sendChanges->click();
    waitFor([&] { return room.stored() >= 1001; });
    const double changed = double(t.nsecsElapsed()) / 1e6;
    waitFor([&] { return window.face().sendChanges->isEnabled(); });
    std::printf("发送更改 from the click to the last byte at the plate: %.0f ms (goal <= 500 ms); "
                "pictures sent %d; ratio 网络更新 of all / 发送更改: %.0f\n",
                changed, room.stored() - 1000, full / changed);
    Prompt::setInstance(nullptr);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool full = argc > 1 && QByteArray(argv[1]) == "full";
    installFontSubstitutes();
    NoEditor editor;
    EditorLauncher::setInstance(&editor);

    QTemporaryDir work;
    QDir::setCurrent(work.path());
    if (argc > 1 && QByteArray(argv[1]) == "changes")
        return changes();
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
