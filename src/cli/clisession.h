#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "layout/picturerun.h"
#include "namelist/namerecord.h"
#include "net/networkparameters.h"
#include "net/pictureserver.h"
#include "net/plateboard.h"
#include "net/platerecord.h"
#include "net/platesocket.h"
#include "roomplan/roomplan.h"

namespace delvora {

struct CliArguments;

// Ctrl+C (and a polite kill) while a command runs: noted, and the command stops at its next
// step instead of the process ending in the middle of a transfer.
void installInterruptHandler();
bool interrupted();

// Runs the event loop until `done` holds, the command is interrupted or `timeoutMs` ran out
// (never when negative). Returns whether `done` holds.
bool runUntil(const std::function<bool()> &done, int timeoutMs = -1);

// What a FILE gives to draw: its entries (of a meeting those present) and the look they are drawn
// with. A name list is drawn with the working folder's layout (Settings.ini, fontSetting.dat,
// red.jpg) as the window draws it; a meeting brings its own layout and background, as opening it in
// the window does.
struct CliInput {
    QList<NameRecord> entries;    // those present: what is sent and drawn
    QList<NameRecord> allEntries; // with the absent ones, as the list holds them
    PictureLook look;
    RoomPlan plan = {}; // a meeting's room plan; empty for a name list
};
// Nothing, with the one-line problem in `error`, when the file is missing or unreadable.
std::optional<CliInput> readInput(const QString &path, QString &error);

// Writes what the command changed in the plate record ("plates.json" of the working folder,
// shared with the window). A record that cannot be written is said on standard error; it does
// not change the command's outcome, the plates got what they got. Returns whether it was written.
bool writeRecord(PlateRecord &record);

// The network settings the command line takes: the plate and picture ports, the time limits.
// Nothing, with the problem in `error`, when a value is not usable.
std::optional<NetworkParameters> networkParameters(const CliArguments &args, QString &error);

// The addresses a sweep probes: the hosts `range` names ("10.1.0.0/22, 10.2.5.1-10.2.5.200",
// at most 4,096); without one, the search ranges of the working folder's Settings.ini as the
// window reads them, else every other host of the local /24 prefix. Nothing when `range` does
// not read.
std::optional<QStringList> sweepTargets(const QString &range, const QString &localIp);

// The datagram socket and the picture server of one command, and the plates found.
class CliNetwork {
public:
    explicit CliNetwork(const NetworkParameters &params);

    // Binds the plate port; false when it cannot be used.
    bool openSocket();
    // Starts the picture server; the failure's message, empty when it listens.
    QString startServer();

    // The local address: --local, else the one settings.dat gives. Nothing, with the problem
    // and its exit code, when there is none.
    static std::optional<QString> localAddress(const CliArguments &args, QString &error, int &code);

    // Probes `targets` at the window's pace and collects the answers on the board until
    // `waitMs` ran out after the last probe or `enough` holds after an answer. False when
    // interrupted.
    bool discover(const QStringList &targets, int waitMs,
                  const std::function<bool(const PlateBoard &)> &enough = {});

    // Keeps `record` true to what the sweep hears: a plate answering at an address under another
    // ID than recorded there no longer shows the recorded picture. The board reads it too.
    void keepRecord(PlateRecord &record);

    PlateSocket &socket() { return m_socket; }
    PictureServer &server() { return m_server; }
    const PlateBoard &board() const { return m_board; }
    const NetworkParameters &params() const { return m_params; }

private:
    NetworkParameters m_params;
    PlateSocket m_socket;
    PictureServer m_server;
    PlateBoard m_board;
    PlateRecord *m_record = nullptr;
};

// The network part every command that finds plates shares: the local address, the socket and
// what to probe (--wait, --range, --local).
struct Sweep {
    std::optional<CliNetwork> network;
    QStringList targets = {};
    int waitMs = 3000;
};
class CliOutput;
// Prepares `sweep`; nothing when it is ready, else the exit code, the problem said.
std::optional<int> prepareSweep(const CliArguments &args, CliOutput &out, Sweep &sweep,
                                const NetworkParameters &params);

} // namespace delvora
