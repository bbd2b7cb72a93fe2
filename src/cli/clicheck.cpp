// check: 会前检查 from the command line. The meeting's list and plan, and the plates as a sweep
// finds them, with the plate record telling which show their entries' pictures.
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include "cli/cliarguments.h"
#include "cli/clicommands.h"
#include "cli/clioutput.h"
#include "cli/clisession.h"
#include "layout/overflowcheck.h"
#include "layout/picturekey.h"
#include "layout/platesize.h"
#include "net/nettexts.h"
#include "net/platerecord.h"
#include "roomplan/meetingcheck.h"

namespace delvora {

namespace {

// The board's states by plate ID as the window's board gives them with the list and the
// pictures: 待更新 where the plate answers but does not show the picture of the last entry with
// its ID (the one a full update leaves on it), as far as the record knows.
QHash<QString, PlateStates::StateShown>
boardStates(const PlateBoard &board, const QList<NameRecord> &entries, const PictureLook &look) {
    QHash<QString, QByteArray> keyOfId;
    const PictureKeyer keyer(look);
    for (const NameRecord &entry : entries)
        if (!entry.absent && !entry.id.isEmpty())
            keyOfId.insert(entry.id, keyer.key(entry.texts()));
    QHash<QString, PlateStates::StateShown> states;
    const QHash<QString, int> rows = board.rowsById();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const int row = it.value();
        PlateStates::StateShown shown{
            int(board.state(row)), board.data(board.index(row, PlateBoard::StateColumn)).toString(),
            false};
        const auto key = keyOfId.constFind(it.key());
        if (key != keyOfId.cend() && board.needsPicture(row, *key)) {
            shown = {int(PlateState::OutOfDate), nettexts::stateOutOfDate(), true};
        }
        states.insert(it.key(), shown);
    }
    return states;
}

QJsonObject itemJson(const CheckItem &item) {
    QJsonObject out{{QStringLiteral("id"), item.id},
                    {QStringLiteral("detail"), item.detail},
                    {QStringLiteral("text"), item.text()}};
    if (item.seat >= 0) {
        out.insert(QStringLiteral("seat"), item.label);
    } else {
        out.insert(QStringLiteral("seq"), item.seq);
        out.insert(QStringLiteral("name"), item.name);
    }
    return out;
}

} // namespace

int runCheck(const CliArguments &args, CliOutput &out) {
    QString error;
    const std::optional<NetworkParameters> params = networkParameters(args, error);
    if (!params)
        return out.fail(ExitBadInput, error);
    const std::optional<CliInput> input = readInput(args.file, error);
    if (!input)
        return out.fail(ExitBadInput, error);

    // The sweep's answers keep the record true, as every command that finds plates does.
    PlateRecord record;
    record.load();
    Sweep sweep;
    if (const std::optional<int> code = prepareSweep(args, out, sweep, *params))
        return *code;
    CliNetwork &network = *sweep.network;
    network.keepRecord(record);
    // Found once every plate the list or the plan names has answered, or when the wait runs out.
    QSet<QString> wanted;
    for (const NameRecord &entry : input->allEntries)
        if (!entry.absent && !entry.id.isEmpty())
            wanted.insert(entry.id);
    for (const Seat &seat : input->plan.seats)
        wanted.insert(seat.id);
    const bool complete =
        network.discover(sweep.targets, sweep.waitMs, [&wanted](const PlateBoard &board) {
            const QHash<QString, int> rows = board.rowsById();
            return std::all_of(wanted.cbegin(), wanted.cend(),
                               [&rows](const QString &id) { return rows.contains(id); });
        });
    writeRecord(record);

    CheckInput in;
    in.entries = input->allEntries;
    in.plan = input->plan;
    in.states = boardStates(network.board(), in.entries, input->look);
    // The texts that do not fit, checked as the window's marks check them.
    QList<PlateTexts> texts;
    for (const NameRecord &entry : std::as_const(in.entries))
        texts << entry.texts();
    const QSize canvas =
        input->look.background.isNull() ? kLargePlate : input->look.background.size();
    in.overflow = checkOverflow(input->look.layout, canvas.width(), canvas.height(), texts);
    const MeetingCheck check = checkMeeting(in);

    QJsonArray groups;
    QStringList lines;
    for (int g = 0; g < kCheckGroupCount; ++g) {
        const auto group = CheckGroup(g);
        const QList<CheckItem> items = check.group(group);
        QJsonArray list;
        for (const CheckItem &item : items)
            list.append(itemJson(item));
        groups.append(QJsonObject{{QStringLiteral("group"), checkGroupKey(group)},
                                  {QStringLiteral("title"), checkGroupTitle(group)},
                                  {QStringLiteral("count"), int(items.size())},
                                  {QStringLiteral("items"), list}});
        if (items.isEmpty())
            continue;
        lines << checkGroupHeading(group, int(items.size()));
        for (const CheckItem &item : items)
            lines << QStringLiteral("  ") + item.text();
    }
    const bool ready = check.allReady();
    const QJsonObject document{{QStringLiteral("groups"), groups},
                               {QStringLiteral("ready"), ready},
                               {QStringLiteral("interrupted"), !complete && interrupted()}};
    return out.finish(ready ? ExitDone : ExitSomeFailed, lines,
                      ready ? allReadyText() : notReadyText(int(check.items.size())), document);
}

} // namespace delvora
