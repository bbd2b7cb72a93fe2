/*
 * Shared machinery for commands that read a list or meeting and talk to plates. A signal handler
 * only sets a flag, and runUntil spins the Qt event loop while polling it, so commands stop
 * between steps. readInput turns a meeting or a name list into entries and a look.
 * networkParameters and sweepTargets validate options. CliNetwork owns the socket, the picture
 * server and the board: openSocket must succeed before discover, and keepRecord must precede
 * discover for answers to reach the record.
 */
#include "cli/clisession.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <csignal>

#include "cli/cliarguments.h"
#include "cli/clioutput.h"
#include "cli/clitexts.h"
#include "layout/layoutfiles.h"
#include "layout/platedesign.h"
#include "meeting/meeting.h"
#include "meeting/meetingreader.h"
#include "namelist/namelistimport.h"
#include "namelist/workbookreader.h"
#include "net/networkoptions.h"
#include "net/platedatagrams.h"
#include "net/platereply.h"
#include "net/probepacer.h"
#include "net/searchranges.h"
#include "netcfg/localaddress.h"

namespace delvora {

namespace {

// A volatile sig_atomic_t is the object type the C++ standard lets a signal handler write. It is
// never cleared, so after one interrupt every later wait returns at once.
volatile std::sig_atomic_t g_interrupted = 0;

// Declared extern "C" because it is handed to std::signal as a C-linkage handler.
extern "C" void onInterrupt(int) {
    g_interrupted = 1;
}

// How often a wait looks for Ctrl+C and its end.
constexpr int kTickMs = 10;

} // namespace

void installInterruptHandler() {
    // Replacing the default action keeps the process alive, so the running command can close its
    // connections and write its record.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
}

bool interrupted() {
    return g_interrupted != 0;
}

// The condition is checked before the timer starts, so an already-true condition or an earlier
// interrupt returns without entering the loop. After that it is checked every kTickMs. The timeout
// is measured from the call, so 3000 ms ends at the first tick at or after 3000. The result is
// done(), not the reason for stopping.
bool runUntil(const std::function<bool()> &done, int timeoutMs) {
    QEventLoop loop;
    QTimer tick;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || interrupted() || (timeoutMs >= 0 && clock.elapsed() >= timeoutMs))
            loop.quit();
    });
    if (done() || interrupted())
        return done();
    tick.start(kTickMs);
    loop.exec();
    return done();
}

std::optional<CliInput> readInput(const QString &path, QString &error) {
    if (!QFileInfo(path).isFile()) {
        error = clitexts::fileNotFound(path);
        return std::nullopt;
    }
    // The window's design at start-up: the layout files and the canvas template.
    const auto startDesign = [](PlateDesign &design) {
        // The relative path resolves against the current folder, which runCli has already moved to
        // --dir.
        design.loadFromFiles(QStringLiteral("./red.jpg"));
    };
    CliInput input;
    if (isMeetingFile(path)) {
        const MeetingReadResult read = readMeeting(path);
        if (!read.ok()) {
            error = read.error;
            return std::nullopt;
        }
        // Opened as the window opens a meeting, into the same document.
        Meeting meeting;
        startDesign(meeting.design());
        meeting.load(*read.document);
        // An absent entry has no plate: the command line sends and draws the others.
        input.allEntries = meeting.list().entries();
        // allEntries keeps the list as loaded, and entries keeps only those presentEntries
        // returns.
        input.entries = presentEntries(input.allEntries);
        input.look = meeting.design().look();
        input.plan = meeting.seats().plan();
        return input;
    }
    WorkbookReader reader;
    ListFileRows rows = readListFile(reader, path);
    // A list that could be read only in part is damaged: nothing of it is sent.
    if (rows.outcome.status != ImportOutcome::Complete) {
        error = clitexts::listNotRead(path, rows.outcome.reason.simplified());
        return std::nullopt;
    }
    input.entries = std::move(rows.records);
    // A name list has no absent entries, so both lists are the same, and plan keeps its empty
    // default.
    input.allEntries = input.entries;
    PlateDesign design;
    startDesign(design);
    input.look = design.look();
    return input;
}

bool writeRecord(PlateRecord &record) {
    // A failed flush is only reported on standard error; the caller's exit code does not depend on
    // it.
    if (record.flush())
        return true;
    CliOutput::writeError(QStringLiteral("delvora-cli: ") +
                          clitexts::recordNotWritten(record.path()) + u'\n');
    return false;
}

std::optional<NetworkParameters> networkParameters(const CliArguments &args, QString &error) {
    NetworkParameters params;
    const struct {
        const char *name;
        int low, high;
        std::function<void(int)> set;
    } numbers[] = {
        {"udp-port", 1, 65535, [&](int v) { params.platePort = quint16(v); }},
        {"picture-port", 1, 65535, [&](int v) { params.picturePort = quint16(v); }},
        {"connect-timeout", 1, 600000, [&](int v) { params.connectTimeoutMs = v; }},
        {"stall-timeout", 1, 600000, [&](int v) { params.stallTimeoutMs = v; }},
    };
    // Only options that were given override the NetworkParameters defaults. The first out-of-range
    // value stops the parse. For example, --connect-timeout 0 is outside 1 to 600000.
    for (const auto &n : numbers) {
        const QString name = QLatin1String(n.name);
        if (!args.has(name))
            continue;
        const std::optional<int> value =
            numberValue(QStringLiteral("--") + name, args.value(name), n.low, n.high, error);
        if (!value)
            return std::nullopt;
        n.set(*value);
    }
    return params;
}

std::optional<QStringList> sweepTargets(const QString &range, const QString &localIp) {
    // Without --range the window's search: the working folder's ranges, else the local /24.
    if (range.isEmpty())
        return NetworkOptions::searchRanges(QString::fromUtf16(kSettingsIni), netPrefix(localIp))
            .addressTexts(localIp);
    const SearchRangesParse parsed = parseSearchRanges(range);
    // A range that parses but names no range is treated like one that does not parse.
    if (!parsed.ok() || parsed.ranges.isEmpty())
        return std::nullopt;
    return parsed.ranges.addressTexts(localIp);
}

CliNetwork::CliNetwork(const NetworkParameters &params) : m_params(params) {
    // The board is the connection's context object, so the lambda is dropped with it. The lambda
    // also uses m_record and m_board through this.
    QObject::connect(&m_socket, &PlateSocket::plateReply, &m_board,
                     [this](const PlateReply &reply) {
                         const QString address = reply.sender.toString();
                         const QString id = QString::number(reply.plateId);
                         // As the window: the record first, so that the board reads it anew.
                         if (m_record)
                             m_record->answered(address, id);
                         m_board.answer(address, id);
                     });
}

// Only a pointer is kept, so the record must outlive every later answer. runSend and runDiscover
// declare it before the Sweep for that reason.
void CliNetwork::keepRecord(PlateRecord &record) {
    m_record = &record;
    m_board.setPictures(nullptr, &record);
}

bool CliNetwork::openSocket() {
    // As the window: answers from this host are no plates.
    m_socket.findHostAddress();
    m_socket.setPlatePort(m_params.platePort);
    return m_socket.create();
}

QString CliNetwork::startServer() {
    return m_server.startPictureServer(m_params.picturePort);
}

std::optional<QString> CliNetwork::localAddress(const CliArguments &args, QString &error,
                                                int &code) {
    if (args.has(QStringLiteral("local"))) {
        // These literal codes match the exit codes clitexts gives for bad arguments (2) and no
        // usable network (3).
        code = 2;
        return addressValue(QStringLiteral("--local"), args.value(QStringLiteral("local")), error);
    }
    NetworkSettings settings;
    settings.load();
    // Any stored IP without a dot counts as no local address.
    if (!settings.local().ip.contains(u'.')) {
        code = 3;
        error = clitexts::noLocalAddress();
        return std::nullopt;
    }
    return settings.local().ip;
}

// Works in two phases. The first has no timeout and lasts until the pacer has sent every probe,
// enough holds, or an interrupt. The pacer is then stopped and the second phase waits up to waitMs
// more. Once enough has held it stays satisfied, so the second phase returns at once. The return
// value reflects only interruption.
bool CliNetwork::discover(const QStringList &targets, int waitMs,
                          const std::function<bool(const PlateBoard &)> &enough) {
    // Paced as the window's sweep; the wait runs from the last probe.
    ProbePacer pacer(m_socket);
    bool probed = false;
    QObject::connect(&pacer, &ProbePacer::finished, [&probed] { probed = true; });
    pacer.start(helloDatagram(), targets);
    bool satisfied = false;
    const auto enoughFound = [&] {
        // enough is consulted only when it was given and at least one plate is on the board.
        satisfied = satisfied || (enough && m_board.rowCount() > 0 && enough(m_board));
        return satisfied;
    };
    if (!runUntil([&] { return probed || enoughFound(); }))
        return !interrupted();
    pacer.stop();
    runUntil(enoughFound, waitMs);
    return !interrupted();
}

} // namespace delvora
