// delvora-cli send of 200 entries to 200 simulated plates that each connect 300 ms after their
// request, next to the window's update of all entries of the same list with the same layout
// (16 at once, the default): goal within 10 % of it, the command line adding no cost. The
// command line's figure is its whole process: start, reading the list and the layout, finding
// the plates, the update and the end; the window's is the update alone, from the button to the
// last picture stored. Three rounds of each, alternating; "quick" runs one.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "layout/layoutfiles.h"
#include "layout/logfont.h"
#include "layout/platedesign.h"
#include "namelist/namelistwriter.h"
#include "net/editorlauncher.h"
#include "net/networkoptions.h"
#include "net/networkupdate.h"
#include "net/pictureserver.h"
#include "net/platesocket.h"
#include "simroom.h"

using namespace delvora;
using namespace delvora::bench;

namespace {

constexpr int kPlates = 200;
const QString kDelayed = QStringLiteral(",connect-delay=300");

// The window's update of all entries: its design from the working folder's files, its socket
// and picture server, the plates on the board. Milliseconds; negative when pictures went missing.
double windowUpdate(const QList<NameRecord> &entries) {
    Room room;
    if (!room.start(entries, kDelayed, QDir::current().filePath(QStringLiteral("plates"))))
        return -1;
    PlateDesign design;
    design.loadFromFiles(QStringLiteral("./red.jpg"));
    PlateSocket socket;
    socket.create();
    PictureServer server;
    if (!server.startPictureServer(kPictureServerPort).isEmpty())
        return -1;
    NetworkUpdate update(server, socket);
    update.setParallel(NetworkOptions::parallel(QString::fromUtf16(kSettingsIni)));
    bool done = false;
    QObject::connect(&update, &NetworkUpdate::runningChanged,
                     [&done](bool running) { done = !running; });
    QElapsedTimer t;
    t.start();
    update.updateAll(design.look(), entries, room.online);
    waitFor([&] { return done && room.stored() >= int(entries.size()); });
    const double ms = double(t.nsecsElapsed()) / 1e6;
    return room.stored() == entries.size() ? ms : -ms;
}

// delvora-cli send of the same list, as a script runs it.
double cliSend(const QList<NameRecord> &entries) {
    Room room;
    if (!room.start(entries, kDelayed, QDir::current().filePath(QStringLiteral("plates"))))
        return -1;
    QProcess cli;
    bool finished = false;
    QObject::connect(&cli, &QProcess::finished, [&finished] { finished = true; });
    QElapsedTimer t;
    t.start();
    cli.start(QStringLiteral(DELVORA_CLI),
              {QStringLiteral("send"), QStringLiteral("names.csv"), QStringLiteral("--local"),
               QStringLiteral("127.0.0.1")});
    waitFor([&] { return finished && room.stored() >= int(entries.size()); });
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (cli.exitCode() != 0 || room.stored() != entries.size()) {
        std::printf("  (delvora-cli exit %d, %d of %d pictures stored: %s)\n", cli.exitCode(),
                    room.stored(), int(entries.size()), cli.readAllStandardError().constData());
        return -ms;
    }
    return ms;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 && QByteArray(argv[1]) == "quick" ? 1 : 3;
    installFontSubstitutes();
    NoEditor editor;
    EditorLauncher::setInstance(&editor);

    QTemporaryDir work;
    QDir::setCurrent(work.path());
    for (const char *name : {"red.jpg", "fontSetting.dat", "Settings.ini"})
        QFile::copy(QStringLiteral(DELVORA_SOURCE_DIR "/res/") + QLatin1String(name),
                    QLatin1String(name));
    const QList<NameRecord> entries = Entries(kPlates);
    QFile list(QStringLiteral("names.csv"));
    if (!list.open(QIODevice::WriteOnly) || list.write(NameListWriter::csv(entries)) < 0)
        return 1;
    list.close();

    std::printf("%d entries to %d plates connecting 300 ms after their request, %d at once\n",
                kPlates, kPlates, NetworkOptions::parallel(QString::fromUtf16(kSettingsIni)));
    double bestWindow = 1e300, bestCli = 1e300;
    for (int round = 1; round <= rounds; ++round) {
        const double window = windowUpdate(entries);
        const double cli = cliSend(entries);
        std::printf("round %d: window update %.0f ms, delvora-cli send %.0f ms, ratio %.3f\n",
                    round, window, cli, cli / window);
        if (window > 0)
            bestWindow = std::min(bestWindow, window);
        if (cli > 0)
            bestCli = std::min(bestCli, cli);
    }
    std::printf(
        "best: window update %.0f ms, delvora-cli send %.0f ms, ratio %.3f (goal <= 1.10)\n",
        bestWindow, bestCli, bestCli / bestWindow);
    return 0;
}
