// discover and send: the plates found as 检测在线桌牌 finds them, and the pictures sent as
// 网络更新 of every entry sends them.
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <algorithm>

#include "cli/cliarguments.h"
#include "cli/clicommands.h"
#include "cli/clioutput.h"
#include "cli/clisession.h"
#include "cli/clitexts.h"
#include "layout/layoutfiles.h"
#include "layout/picturekey.h"
#include "net/nettexts.h"
#include "net/networkoptions.h"
#include "net/networkupdate.h"
#include "net/platerecord.h"
#include "net/updatetexts.h"

namespace delvora {

namespace {

// A result as --json names it, and as people read it.
struct ResultText {
    const char *key;
    QString (*message)();
};

// Maps each outcome to its fixed --json key and to a message function. The message function is
// called at output time, so the text follows the installed language.
ResultText resultText(NetworkUpdate::EntryResult result) {
    switch (result) {
    case NetworkUpdate::EntryResult::Delivered:
        return {"ok", clitexts::resultOk};
    case NetworkUpdate::EntryResult::NotOnline:
        return {"not-online", clitexts::resultNotOnline};
    case NetworkUpdate::EntryResult::NoConnection:
        return {"no-connection", clitexts::resultNoConnection};
    case NetworkUpdate::EntryResult::Stalled:
        return {"stalled", clitexts::resultStalled};
    case NetworkUpdate::EntryResult::Failed:
        // Failed falls through to the shared return below, as any value outside the listed cases
        // would.
        break;
    }
    return {"failed", clitexts::resultFailed};
}

// The entries --changed sends: of several entries with one plate ID only the last, whose
// picture its plate keeps after a full send, and of those only the ones whose plate is not on
// the board or does not show the entry's picture as far as the record knows. A plate that did
// not answer stays in the run and is reported as a full send reports it.
QList<NameRecord> changedEntries(const QList<NameRecord> &entries, const PlateBoard &board,
                                 const PictureKeyer &keyer) {
    // insert overwrites, so each ID ends with its last index. For IDs [5, 7, 5] this gives {5: 2,
    // 7: 1}, and entry 0 is dropped below.
    QHash<QString, qsizetype> lastOfId;
    for (qsizetype i = 0; i < entries.size(); ++i)
        lastOfId.insert(entries[i].id, i);
    const QHash<QString, int> rows = board.rowsById();
    QList<NameRecord> send;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const NameRecord &entry = entries[i];
        if (lastOfId.value(entry.id) != i)
            continue;
        // -1 means the ID did not answer in the sweep. Such an entry is always kept, so the update
        // decides and reports its result.
        const int row = rows.value(entry.id, -1);
        // The key is derived from the entry's texts with the list's look. The board, reading the
        // record, decides whether that plate already shows that picture.
        if (row < 0 || board.needsPicture(row, keyer.key(entry.texts())))
            send << entry;
    }
    return send;
}

} // namespace

// The order matters: --wait, then the local address, then the targets, and only then the socket.
// Every failure before openSocket leaves sweep.network empty. On success the caller reads
// sweep.network without a further check.
std::optional<int> prepareSweep(const CliArguments &args, CliOutput &out, Sweep &sweep,
                                const NetworkParameters &params) {
    QString error;
    if (args.has(QStringLiteral("wait"))) {
        const std::optional<int> seconds = numberValue(
            QStringLiteral("--wait"), args.value(QStringLiteral("wait")), 0, 600, error);
        if (!seconds)
            return out.fail(ExitBadInput, error);
        // --wait is taken in seconds (0 to 600) and kept in milliseconds. For example, --wait 5
        // gives waitMs 5000. Without --wait the struct default is kept.
        sweep.waitMs = *seconds * 1000;
    }
    // localAddress overwrites code with its own value (2 for a bad --local, 3 for no configured
    // address). The initial value only matters if it returns without setting it.
    int code = ExitNoNetwork;
    const std::optional<QString> local = CliNetwork::localAddress(args, error, code);
    if (!local)
        return out.fail(code, error);
    const QString range = args.value(QStringLiteral("range"));
    const std::optional<QStringList> targets = sweepTargets(range, *local);
    if (!targets)
        return out.fail(ExitBadInput, clitexts::badNumber(QStringLiteral("--range"), range));
    sweep.targets = *targets;
    // CliNetwork is built in place in the optional, which holds a socket and a server that are
    // never moved afterwards.
    sweep.network.emplace(params);
    if (!sweep.network->openSocket())
        return out.fail(ExitNoNetwork, clitexts::platePortNotBound(params.platePort));
    return std::nullopt;
}

// Sweeps with no early stop, so it always waits the full waitMs after the last probe. It then
// lists every answering plate in board order and flags any ID that answered from more than one
// row.
int runDiscover(const CliArguments &args, CliOutput &out) {
    QString error;
    const std::optional<NetworkParameters> params = networkParameters(args, error);
    if (!params)
        return out.fail(ExitBadInput, error);
    // The answers keep the window's record of what each plate shows true.
    PlateRecord record;
    // The record is loaded before the sweep so that keepRecord can correct it from the answers. It
    // is written even when the sweep was interrupted.
    record.load();
    Sweep sweep;
    if (const std::optional<int> code = prepareSweep(args, out, sweep, *params))
        return *code;
    CliNetwork &network = *sweep.network;
    network.keepRecord(record);
    const bool complete = network.discover(sweep.targets, sweep.waitMs);
    writeRecord(record);

    const PlateBoard &board = network.board();
    QHash<QString, int> idCount;
    // Counts rows per ID first, so that both rows are flagged. For example, if plates at two
    // addresses both answer with ID 12, each row gets duplicate = true.
    for (int row = 0; row < board.rowCount(); ++row)
        ++idCount[board.plateId(row)];
    QJsonArray plates;
    QStringList lines;
    for (int row = 0; row < board.rowCount(); ++row) {
        const QString id = board.plateId(row);
        const bool shared = idCount.value(id) > 1;
        plates.append(QJsonObject{{QStringLiteral("id"), id},
                                  {QStringLiteral("address"), board.address(row)},
                                  {QStringLiteral("duplicate"), shared}});
        lines << QStringLiteral("%1\t%2%3")
                     .arg(id, board.address(row),
                          shared ? u'\t' + nettexts::duplicateId() : QString());
    }
    QJsonObject document{{QStringLiteral("plates"), plates},
                         {QStringLiteral("interrupted"), !complete}};
    // An interrupted sweep still reports the plates found so far, with ExitSomeFailed and
    // "interrupted": true.
    return out.finish(complete ? ExitDone : ExitSomeFailed, lines,
                      clitexts::platesFound(int(board.rowCount())), document);
}

// Validates options and the list before touching the network. It then sweeps until every wanted ID
// has answered, optionally drops up-to-date entries, and sends the pictures. Finally it reports
// one line per finished entry. The record is written on every path after the sweep except the
// error-list failure.
int runSend(const CliArguments &args, CliOutput &out) {
    QString error;
    const std::optional<NetworkParameters> params = networkParameters(args, error);
    if (!params)
        return out.fail(ExitBadInput, error);
    // The Settings.ini value is the default, and --parallel overrides it within 1 to kMaxParallel.
    int parallel = NetworkOptions::parallel(QString::fromUtf16(kSettingsIni));
    if (args.has(QStringLiteral("parallel"))) {
        const std::optional<int> n =
            numberValue(QStringLiteral("--parallel"), args.value(QStringLiteral("parallel")), 1,
                        NetworkUpdate::kMaxParallel, error);
        if (!n)
            return out.fail(ExitBadInput, error);
        parallel = *n;
    }
    // --only: plate IDs of the list, each checked.
    QSet<QString> only;
    for (const QString &text : args.list(QStringLiteral("only"))) {
        const std::optional<int> id = plateIdValue(text, error);
        if (!id)
            return out.fail(ExitBadInput, error);
        // Each ID is stored as QString::number of the parsed value, so it compares against
        // entry.id in canonical decimal form. For example, "007" becomes "7".
        only.insert(QString::number(*id));
    }
    // --only was given, but its list produced no IDs, so the raw option value is reported as a bad
    // ID.
    if (args.has(QStringLiteral("only")) && only.isEmpty())
        return out.fail(ExitBadInput, clitexts::badId(args.value(QStringLiteral("only"))));

    std::optional<CliInput> input = readInput(args.file, error);
    if (!input)
        return out.fail(ExitBadInput, error);
    QList<NameRecord> entries;
    for (const NameRecord &entry : std::as_const(input->entries))
        if (only.isEmpty() || only.contains(entry.id))
            entries << entry;
    // Every --only ID must name at least one entry of the list, or the command fails before any
    // network work.
    for (const QString &id : std::as_const(only)) {
        const bool listed = std::any_of(entries.cbegin(), entries.cend(),
                                        [&id](const NameRecord &e) { return e.id == id; });
        if (!listed)
            return out.fail(ExitBadInput, clitexts::idNotInList(id));
    }
    if (entries.isEmpty())
        return out.fail(ExitBadInput, updatetexts::noTexts());

    // What the plates show, as the window records it: read for --changed, kept true by the
    // sweep's answers and the deliveries, and written before the command ends, also on Ctrl+C.
    PlateRecord record;
    record.load();
    Sweep sweep;
    if (const std::optional<int> code = prepareSweep(args, out, sweep, *params))
        return *code;
    CliNetwork &network = *sweep.network;
    network.keepRecord(record);
    // The picture server is started only after the socket is bound, and before discovery. The
    // failure text is trimmed of surrounding whitespace.
    const QString serverFailure = network.startServer();
    if (!serverFailure.isEmpty())
        return out.fail(ExitNoNetwork, serverFailure.trimmed());

    // Found once every plate the list names has answered, or when the wait runs out.
    QSet<QString> wanted;
    for (const NameRecord &entry : std::as_const(entries))
        wanted.insert(entry.id);
    // discover returns false only when interrupted. If the wait runs out with wanted IDs still
    // missing, found is still true, and those entries get whatever result the update gives them.
    const bool found = network.discover(sweep.targets, sweep.waitMs, [&](const PlateBoard &board) {
        const QHash<QString, QString> online = board.addressesById();
        return std::all_of(wanted.cbegin(), wanted.cend(),
                           [&](const QString &id) { return online.contains(id); });
    });
    // A snapshot taken once after the sweep. Both the update and the printed addresses use it, so
    // they agree even if later answers arrive.
    const PlateAddresses plates = network.board().addressesById();

    const bool changedOnly = args.has(QStringLiteral("changed"));
    const int selected = int(entries.size());
    if (changedOnly)
        entries = changedEntries(entries, network.board(), PictureKeyer(input->look));
    // Counts every dropped entry, including earlier duplicates of an ID. For example, 10 selected
    // with 7 dropped leaves 3 to send and skipped = 7.
    const int skipped = selected - int(entries.size());
    // The early success needs an uninterrupted sweep. An interrupted one with nothing left goes on
    // to the normal report with "interrupted": true.
    if (changedOnly && entries.isEmpty() && found) {
        writeRecord(record);
        return out.finish(ExitDone, {}, updatetexts::allUpToDate(),
                          QJsonObject{{QStringLiteral("entries"), QJsonArray()},
                                      {QStringLiteral("skipped"), skipped},
                                      {QStringLiteral("interrupted"), false},
                                      {QStringLiteral("unfinished"), 0}});
    }

    NetworkUpdate update(network.server(), network.socket());
    update.setParallel(parallel);
    update.setTimeLimits(params->connectTimeoutMs, params->stallTimeoutMs);
    update.setErrorList(args.has(QStringLiteral("error-list")) ? NetworkUpdate::ErrorList::Write
                                                               : NetworkUpdate::ErrorList::None);
    // The record learns each delivered picture as it happens, so a later Ctrl+C still leaves it
    // accurate for what was delivered.
    QObject::connect(&update, &NetworkUpdate::pictureDelivered,
                     [&record](const QString &id, const QString &address, const QByteArray &key) {
                         record.delivered(id, address, key);
                     });
    // One slot per entry, indexed as entries was handed to updateAll. A slot stays empty until
    // entryFinished reports that index.
    QList<std::optional<NetworkUpdate::EntryResult>> results(entries.size());
    ProgressBar bar;
    QObject::connect(
        &update, &NetworkUpdate::entryFinished,
        [&results](int index, NetworkUpdate::EntryResult result) { results[index] = result; });
    QObject::connect(&update, &NetworkUpdate::progressed,
                     [&bar](qint64 done, qint64 total) { bar.show(done, total); });
    bool stopped = !found;
    if (!stopped) {
        if (update.updateAll(input->look, entries, plates) == NetworkUpdate::Start::NoErrorList)
            return out.fail(ExitBadInput, clitexts::errorListNotWritten());
        // No timeout is given, so the wait ends only when the update stops running or an interrupt
        // is noted. A still-running update therefore means Ctrl+C.
        runUntil([&update] { return !update.isRunning(); });
        if (update.isRunning()) {
            // Ctrl+C: the connections are closed, what was done is reported.
            update.cancel();
            stopped = true;
        }
    }
    // The progress bar is cleared before the record warning or any result is written.
    bar.clear();
    writeRecord(record);

    QJsonArray list;
    QStringList lines;
    int delivered = 0;
    int unfinished = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Entries never finished count as unfinished. After an interrupted sweep this is every
        // entry, because updateAll never ran.
        if (!results[i]) {
            ++unfinished;
            continue;
        }
        const NameRecord &entry = entries[i];
        const ResultText text = resultText(*results[i]);
        // An entry whose ID did not answer has no address. It shows "-" in the text line and an
        // empty string in JSON.
        const QString address = plates.value(entry.id);
        delivered += *results[i] == NetworkUpdate::EntryResult::Delivered ? 1 : 0;
        list.append(QJsonObject{{QStringLiteral("seq"), entry.seq},
                                {QStringLiteral("id"), entry.id},
                                {QStringLiteral("name"), entry.name},
                                {QStringLiteral("address"), address},
                                {QStringLiteral("result"), QLatin1String(text.key)},
                                {QStringLiteral("message"), text.message()}});
        lines << QStringLiteral("%1\tID %2\t%3\t%4")
                     .arg(QString::number(entry.seq), entry.id,
                          address.isEmpty() ? QStringLiteral("-") : address, text.message());
    }
    // Parts are appended in a fixed order: delivered of total, then skipped (only with --changed),
    // then the unfinished count (only when stopped).
    QString summary = clitexts::sendSummary(delivered, int(entries.size()));
    if (changedOnly)
        summary += QStringLiteral("; ") + clitexts::skipped(skipped);
    if (stopped)
        summary += QStringLiteral("; ") + clitexts::interrupted(unfinished);
    QJsonObject document{{QStringLiteral("entries"), list},
                         {QStringLiteral("skipped"), skipped},
                         {QStringLiteral("interrupted"), stopped},
                         {QStringLiteral("unfinished"), unfinished}};
    // Every remaining entry must be delivered. For example, 4 of 5 delivered, or any interruption,
    // gives ExitSomeFailed.
    const bool all = !stopped && delivered == entries.size();
    return out.finish(all ? ExitDone : ExitSomeFailed, lines, summary, document);
}

} // namespace delvora
