#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

#include "namelist/namerecord.h"
#include "net/editorlauncher.h"

// Rooms of simulated plates for the benchmarks of the network update. Header only; the
// benchmark defines DELVORA_PLATE_SIM.
namespace delvora::bench {

constexpr int kSimProcesses = 8;

// No text editor opens the error list of a benchmark's update.
class NoEditor : public EditorLauncher {
public:
    void openTextFile(const QString &) override {}
};

// Runs the event loop until `done` holds, five minutes at the most. Sleeps between events:
// processEvents with a time limit would never wait and would spin a core that the picture
// threads need. The tick wakes it to check the limit.
template <typename F> void waitFor(F done) {
    QElapsedTimer t;
    t.start();
    QTimer tick;
    tick.start(100);
    while (!done() && t.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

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

inline QList<NameRecord> Entries(int count) {
    const QString organisations[] = {QStringLiteral("国家发展和改革委员会"),
                                     QStringLiteral("财政部"), QStringLiteral("教育部")};
    QList<NameRecord> entries;
    for (int i = 0; i < count; ++i)
        entries << NameRecord{i + 1, QString::number(i + 1), organisations[i % 3],
                              QStringLiteral("代表%1").arg(i + 1), QStringLiteral("副主任")};
    return entries;
}

} // namespace delvora::bench
