// merge: a revised list laid beside a meeting's list as 更新名单… does, and with --apply the
// meeting written back with every group accepted.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "cli/cliarguments.h"
#include "cli/clicommands.h"
#include "cli/clioutput.h"
#include "cli/clitexts.h"
#include "meeting/meetingreader.h"
#include "meeting/meetingwriter.h"
#include "namelist/listmerge.h"
#include "namelist/namelistimport.h"
#include "namelist/workbookreader.h"

namespace delvora {

namespace {

QJsonObject entryObject(const NameRecord &entry, int seq) {
    // For an absent entry the id shown is keptId rather than id. seq comes from the caller,
    // already 1-based.
    return {{QStringLiteral("seq"), seq},
            {QStringLiteral("id"), entry.absent ? entry.keptId : entry.id},
            {QStringLiteral("organisation"), entry.organisation},
            {QStringLiteral("name"), entry.name},
            {QStringLiteral("title"), entry.title},
            {QStringLiteral("absent"), entry.absent}};
}

// Id, and any value outside the four named kinds, falls out of the switch to "id".
QString fieldKey(ListComparison::Field::Kind kind) {
    switch (kind) {
    case ListComparison::Field::Organisation:
        return QStringLiteral("organisation");
    case ListComparison::Field::Name:
        return QStringLiteral("name");
    case ListComparison::Field::Title:
        return QStringLiteral("title");
    case ListComparison::Field::Id:
        break;
    }
    return QStringLiteral("id");
}

// The four groups as --json gives them, each item with the text people read.
QJsonObject groupsDocument(const QList<NameRecord> &current, const QList<NameRecord> &revision,
                           const ListComparison &comparison, const QList<QStringList> &texts) {
    // texts holds the groups in a fixed order: 0 added, 1 removed, 2 changed, 3 moved. Each is
    // read at index k, so itemTexts must give one text per comparison item, in the comparison's
    // order.
    QJsonArray added, removed, changed, moved;
    for (qsizetype k = 0; k < comparison.added.size(); ++k) {
        const int j = comparison.added[k];
        // added holds indexes into revision, and seq is that index plus one: index 4 gives seq 5.
        QJsonObject item = entryObject(revision[j], j + 1);
        item.insert(QStringLiteral("text"), texts[0][k]);
        added.append(item);
    }
    for (qsizetype k = 0; k < comparison.removed.size(); ++k) {
        const int i = comparison.removed[k];
        // removed holds indexes into current, made 1-based the same way.
        QJsonObject item = entryObject(current[i], i + 1);
        item.insert(QStringLiteral("text"), texts[1][k]);
        removed.append(item);
    }
    for (qsizetype k = 0; k < comparison.changed.size(); ++k) {
        const ListComparison::Change &c = comparison.changed[k];
        QJsonArray fields;
        for (const ListComparison::Field &f : c.fields)
            fields.append(QJsonObject{{QStringLiteral("field"), fieldKey(f.kind)},
                                      {QStringLiteral("before"), f.before},
                                      {QStringLiteral("after"), f.after}});
        // A changed item is described by its current entry, with one object per changed field
        // giving before and after.
        QJsonObject item = entryObject(current[c.current], c.current + 1);
        item.insert(QStringLiteral("fields"), fields);
        item.insert(QStringLiteral("text"), texts[2][k]);
        changed.append(item);
    }
    for (qsizetype k = 0; k < comparison.moved.size(); ++k) {
        const ListComparison::Pair &p = comparison.moved[k];
        QJsonObject item = entryObject(current[p.current], p.current + 1);
        // A moved item keeps its current position as seq and gives its position in the revision,
        // 1-based, as to.
        item.insert(QStringLiteral("to"), p.revision + 1);
        item.insert(QStringLiteral("text"), texts[3][k]);
        moved.append(item);
    }
    return {{QStringLiteral("added"), added},
            {QStringLiteral("removed"), removed},
            {QStringLiteral("changed"), changed},
            {QStringLiteral("moved"), moved}};
}

} // namespace

int runMerge(const CliArguments &args, CliOutput &out) {
    // Both paths must be existing files before anything is read; an empty REVISION path fails here
    // too.
    for (const QString &path : {args.file, args.secondFile})
        if (!QFileInfo(path).isFile())
            return out.fail(ExitBadInput, clitexts::fileNotFound(path));
    if (!isMeetingFile(args.file))
        return out.fail(ExitBadInput, clitexts::notAMeeting(args.file));
    MeetingReadResult read = readMeeting(args.file);
    if (!read.ok())
        return out.fail(ExitBadInput, read.error);
    WorkbookReader reader;
    // The revision is read with a fresh WorkbookReader; only an import whose status is Complete is
    // used.
    const ListFileRows rows = readListFile(reader, args.secondFile);
    // A revision read only in part would delete whom it did not reach.
    if (rows.outcome.status != ImportOutcome::Complete)
        return out.fail(ExitBadInput,
                        clitexts::listNotRead(args.secondFile, rows.outcome.reason.simplified()));

    MeetingDocument &meeting = *read.document;
    const QList<NameRecord> &revision = rows.records;
    // The comparison, the texts and the JSON are all built from meeting.entries as read, before
    // any merge replaces them.
    const ListComparison comparison = compareLists(meeting.entries, revision);
    const QList<QStringList> texts = mergetexts::itemTexts(meeting.entries, revision, comparison);
    QStringList lines;
    using mergetexts::Group;
    const Group groups[] = {Group::Added, Group::Removed, Group::Changed, Group::Moved};
    // A heading is written for each of the four groups even when it is empty, with its count, e.g.
    // a heading with 0.
    for (int g = 0; g < 4; ++g) {
        lines << mergetexts::groupHeading(groups[g], int(texts[g].size()));
        for (const QString &text : texts[g])
            lines << QStringLiteral("  ") + text;
    }
    QJsonObject document = groupsDocument(meeting.entries, revision, comparison, texts);
    QString summary =
        clitexts::mergeSummary(int(comparison.added.size()), int(comparison.removed.size()),
                               int(comparison.changed.size()), int(comparison.moved.size()));
    const bool apply = args.has(QStringLiteral("apply"));
    // The file is written only when --apply is given and something differs. --apply with nothing
    // to change leaves the file alone and adds no note.
    if (apply && !comparison.isEmpty()) {
        MergeChoice choice;
        // --use-new-ids is a flag; it only has an effect together with --apply.
        choice.useNewIds = args.has(QStringLiteral("use-new-ids"));
        meeting.entries = mergedEntries(meeting.entries, revision, comparison, choice);
        // A failed write ends the command with ExitBadInput, and the report built so far is not
        // shown.
        if (const QString error = writeMeeting(args.file, meeting); !error.isEmpty())
            return out.fail(ExitBadInput, clitexts::meetingNotWritten(error));
        summary += u'\n' + clitexts::mergeApplied(args.file);
    } else if (!apply) {
        summary += u'\n' + clitexts::mergeNotApplied();
    }
    // applied is true only when the meeting was written back.
    document.insert(QStringLiteral("applied"), apply && !comparison.isEmpty());
    // ExitDone even when differences were found and left unapplied.
    return out.finish(ExitDone, lines, summary, document);
}

} // namespace delvora
