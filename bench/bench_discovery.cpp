// A discovery sweep over loopback against rooms of simulated plates: how long until every
// plate is listed, and whether answers get lost when they all come at once. Then a venue: 1,000
// plates over 127.0.0.0/22, swept at the paced rate (goal: all listed within 3 s).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "benchroom.h"
#include "net/platedatagrams.h"
#include "net/platesweep.h"
#include "net/probepacer.h"
#include "net/searchranges.h"

using namespace delvora;

namespace {

struct Sweep {
    int listed = 0;
    double millisToAll = -1; // -1: not all plates were listed within the wait
};

// Sweeps the local /24 at once, or `ranges` through a pacer when given.
Sweep sweep(PlateSocket &socket, PlateBoard &board, int count, ProbePacer *pacer = nullptr,
            const SearchRanges &ranges = {}) {
    QElapsedTimer t;
    t.start();
    board.clear();
    if (pacer)
        sweepPlates(*pacer, ranges, QStringLiteral("127.0.0.1"));
    else
        sweepPlates(socket, QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0."));
    Sweep s;
    while (t.elapsed() < 6000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (board.rowCount() >= count && s.millisToAll < 0)
            s.millisToAll = double(t.nsecsElapsed()) / 1e6;
        if (s.millisToAll >= 0 && t.elapsed() > s.millisToAll + 200)
            break; // late answers would have arrived by now
    }
    s.listed = board.rowCount();
    return s;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    std::printf("%-8s %-8s %-10s %-14s %s\n", "plates", "round", "listed", "ms to all", "ms/plate");
    for (int count : {3, 50, 150, 253}) {
        bench::BenchRoom room;
        if (!room.start(count))
            return 1;
        PlateSocket &socket = room.socket;
        PlateBoard &board = room.board;
        for (int round = 1; round <= 3; ++round) {
            const Sweep s = sweep(socket, board, count);
            std::printf("%-8d %-8d %-10s %-14.1f %.3f\n", count, round,
                        qPrintable(QStringLiteral("%1/%2").arg(s.listed).arg(count)), s.millisToAll,
                        s.millisToAll / count);
        }
    }
    // A venue of 1,000 plates (127.0.0.2 to 127.0.3.233) over a /22: 1,022 probes at 2,000 a
    // second, the answers taken as they come.
    {
        const int count = 1000;
        bench::BenchRoom room;
        if (!room.start(count))
            return 1;
        ProbePacer pacer(room.socket);
        const SearchRanges venue = parseSearchRanges(u"127.0.0.0/22").ranges;
        for (int round = 1; round <= 3; ++round) {
            const Sweep s = sweep(room.socket, room.board, count, &pacer, venue);
            std::printf("%-8d %-8d %-10s %-14.1f %.3f  (127.0.0.0/22 paced, goal <= 3000 ms)\n",
                        count, round, qPrintable(QStringLiteral("%1/%2").arg(s.listed).arg(count)),
                        s.millisToAll, s.millisToAll / count);
        }
    }
    return 0;
}
