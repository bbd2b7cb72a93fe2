/*
 * Lays a revised name list beside the current one and merges the two. compareLists matches the
 * current entries to the revision's rows and sorts what differs into the added, removed, changed
 * and moved groups. mergedEntries applies the groups a MergeChoice accepts and builds a new list
 * with fresh 序号. mergeIntoList puts that list into the NameList as one step of its history, and
 * the mergetexts functions render the groups for the preview. A ListComparison holds positions
 * into both lists, so it must be made from the same current list and revision that mergedEntries
 * later gets.
 */
#include "namelist/listmerge.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <vector>

#include "namelist/namelist.h"
#include "namelist/namelisttexts.h"
#include "namelist/replacelist.h"

namespace delvora {

namespace {

// This is the key of one person: the trimmed name and organisation joined by U+001F. Name "AB"
// with organisation "C" stays apart from name "A" with organisation "BC", as long as neither text
// contains that character.
QString person(const NameRecord &r) {
    return r.name.trimmed() + QChar(0x1f) + r.organisation.trimmed();
}

// The plate ID the entry has, held or kept aside while it is absent.
QString plateIdOf(const NameRecord &r) {
    return r.absent ? r.keptId : r.id;
}

// The positions of `sequence` that make its longest ascending run (not necessarily
// neighbours), by patience sorting.
std::vector<bool> inLongestRun(const QList<int> &sequence) {
    const size_t n = size_t(sequence.size());
    QList<int> tails; // index into sequence of the smallest tail of each run length
    std::vector<int> previous(n, -1);
    for (int i = 0; i < int(n); ++i) {
        // This finds the first run length whose tail is not smaller than sequence[i]. The element
        // extends the run one shorter, or starts a new run when the length is 0. Equal values
        // never extend a run, so runs are strictly ascending. Example: [2,0,1,3] ends with tails
        // pointing at indices 1,2,3 and previous[3]=2, previous[2]=1.
        const auto at = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                                         [&](int t, int v) { return sequence[t] < v; });
        const qsizetype length = at - tails.begin();
        if (length > 0)
            previous[size_t(i)] = tails[length - 1];
        if (at == tails.end())
            tails.append(i);
        else
            *at = i;
    }
    std::vector<bool> in(n, false);
    // This walks back from the tail of the longest run through previous. In the example above it
    // marks indices 3, 2 and 1, leaving index 0 (value 2) outside the run. An empty sequence marks
    // nothing.
    for (int i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous[size_t(i)])
        in[size_t(i)] = true;
    return in;
}

} // namespace

ListComparison compareLists(const QList<NameRecord> &current, const QList<NameRecord> &revision) {
    ListComparison out;

    // These count each pair and each name on both sides. A key whose count is exactly 1 on both
    // sides is unambiguous. entryOfPair and entryOfName keep the last current position for each
    // key, and that is the only position whenever the count is 1.
    QHash<QString, int> pairsCurrent, pairsRevision, namesCurrent, namesRevision;
    QHash<QString, int> entryOfPair, entryOfName;
    for (int i = 0; i < current.size(); ++i) {
        const QString pair = person(current[i]);
        const QString name = current[i].name.trimmed();
        ++pairsCurrent[pair];
        ++namesCurrent[name];
        entryOfPair.insert(pair, i);
        entryOfName.insert(name, i);
    }
    for (const NameRecord &r : revision) {
        ++pairsRevision[person(r)];
        ++namesRevision[r.name.trimmed()];
    }

    QList<int> matchOfRow(revision.size(), -1);
    QList<bool> entryMatched(current.size(), false);
    for (int j = 0; j < revision.size(); ++j) {
        const QString pair = person(revision[j]);
        // Pass one matches a pair that is unique on both sides. Empty names can match here too, as
        // long as the whole pair is unique.
        if (pairsCurrent.value(pair) == 1 && pairsRevision.value(pair) == 1) {
            matchOfRow[j] = entryOfPair.value(pair);
            entryMatched[matchOfRow[j]] = true;
        }
    }
    // Pass two handles the rows still unmatched. It matches on the name alone when the name is not
    // empty and unique on both sides, and only if pass one has not already given that entry to
    // another row. Example: 李娜 of 外交部 in the current list and 李娜 of 商务部 in the revision match
    // here, and the organisation shows up as a change.
    for (int j = 0; j < revision.size(); ++j) {
        const QString name = revision[j].name.trimmed();
        if (matchOfRow[j] >= 0 || name.isEmpty() || namesCurrent.value(name) != 1 ||
            namesRevision.value(name) != 1)
            continue;
        const int i = entryOfName.value(name);
        if (entryMatched[i])
            continue;
        matchOfRow[j] = i;
        entryMatched[i] = true;
    }

    QList<int> order; // the matched entries' current positions in revision order
    for (int j = 0; j < revision.size(); ++j) {
        const int i = matchOfRow[j];
        if (i < 0) {
            out.added << j;
            continue;
        }
        out.matched.append({i, j});
        order << i;
        const NameRecord &before = current[i];
        const NameRecord &after = revision[j];
        ListComparison::Change change{i, j, {}};
        using Field = ListComparison::Field;
        if (before.organisation != after.organisation)
            change.fields.append({Field::Organisation, before.organisation, after.organisation});
        if (before.name != after.name)
            change.fields.append({Field::Name, before.name, after.name});
        if (before.title != after.title)
            change.fields.append({Field::Title, before.title, after.title});
        // An empty revision ID counts as no difference. An absent entry is compared by its kept
        // ID, so being marked absent is not itself a change.
        if (!after.id.isEmpty() && after.id != plateIdOf(before))
            change.fields.append({Field::Id, plateIdOf(before), after.id});
        if (!change.fields.isEmpty())
            out.changed.append(change);
    }
    // Entries that no row matched are removed, in ascending order.
    for (int i = 0; i < current.size(); ++i)
        if (!entryMatched[i])
            out.removed << i;
    // order holds current positions in revision order. Matched entries that fall outside its
    // longest ascending run are the moved ones. kept is indexed like matched, because both lists
    // were appended in the same loop.
    const std::vector<bool> kept = inLongestRun(order);
    for (qsizetype k = 0; k < out.matched.size(); ++k)
        if (!kept[size_t(k)])
            out.moved.append(out.matched[k]);
    return out;
}

QList<NameRecord> mergedEntries(const QList<NameRecord> &current, const QList<NameRecord> &revision,
                                const ListComparison &comparison, const MergeChoice &choice) {
    // Both directions of the matching are rebuilt from comparison.matched. The positions are only
    // valid for the lists the comparison was made from.
    QList<int> matchOfRow(revision.size(), -1);
    QList<int> matchOfEntry(current.size(), -1);
    for (const ListComparison::Pair &p : comparison.matched) {
        matchOfRow[p.revision] = p.current;
        matchOfEntry[p.current] = p.revision;
    }
    // Every changed entry takes the single choice.changed flag. Matched entries without field
    // differences stay false and are copied as they are.
    QList<bool> changed(current.size(), false);
    for (const ListComparison::Change &c : comparison.changed)
        changed[c.current] = choice.changed;

    // The matched entries as they come out, and those the result keeps without a match.
    QList<NameRecord> entries = current;
    for (const ListComparison::Pair &p : comparison.matched) {
        if (!changed[p.current])
            continue;
        NameRecord &e = entries[p.current];
        const NameRecord &r = revision[p.revision];
        e.organisation = r.organisation;
        e.name = r.name;
        e.title = r.title;
        // The new ID replaces the plate ID, or the kept ID of an absent entry. It applies only to
        // entries that are changed with 修改 accepted.
        if (choice.useNewIds && !r.id.isEmpty())
            (e.absent ? e.keptId : e.id) = r.id;
    }
    // With 删除 left unaccepted, removed entries stay in the result.
    QList<bool> entryKept(current.size(), true);
    if (choice.removed)
        for (int i : comparison.removed)
            entryKept[i] = false;
    QList<bool> rowAdded(revision.size(), false);
    if (choice.added)
        for (int j : comparison.added)
            rowAdded[j] = true;

    // Added rows take their ID when nothing kept holds it, the first row asking first.
    QHash<QString, bool> taken;
    // Every kept entry counts toward taken, matched ones after their new IDs, and it counts its
    // held or kept ID. This happens before any added row is looked at.
    for (int i = 0; i < current.size(); ++i)
        if (entryKept[i] && !plateIdOf(entries[i]).isEmpty())
            taken.insert(plateIdOf(entries[i]), true);
    QList<NameRecord> additions(revision.size());
    for (int j = 0; j < revision.size(); ++j) {
        if (!rowAdded[j])
            continue;
        // An added row enters present and without a kept ID. Example: two added rows both have ID
        // 5 and no kept entry holds 5; the first keeps 5 and the second gets no ID.
        NameRecord r = revision[j];
        r.absent = false;
        r.keptId.clear();
        if (taken.contains(r.id))
            r.id.clear();
        else if (!r.id.isEmpty())
            taken.insert(r.id, true);
        additions[j] = r;
    }

    // One side gives the order; the other side's own entries follow the matched entry that
    // they follow on their side, or come first.
    QList<NameRecord> out;
    out.reserve(current.size() + revision.size());
    // Here the revision gives the order. Each kept unmatched entry hangs on the nearest matched
    // entry before it in the current list, or on -1 when there is none. Example: current [A, X,
    // B], with A and B matched and X kept, gives after[A]=[X]; a revision [B, A] then produces B,
    // A, X.
    if (choice.moved) {
        QHash<int, QList<int>> after; // matched entry → entries kept behind it
        int anchor = -1;
        for (int i = 0; i < current.size(); ++i) {
            if (matchOfEntry[i] >= 0)
                anchor = i;
            else if (entryKept[i])
                after[anchor] << i;
        }
        for (int i : after.value(-1))
            out << entries[i];
        for (int j = 0; j < revision.size(); ++j) {
            const int i = matchOfRow[j];
            if (i >= 0) {
                out << entries[i];
                for (int k : after.value(i))
                    out << entries[k];
            } else if (rowAdded[j]) {
                out << additions[j];
            }
        }
    } else {
        // Here the current order stays. Each added row hangs on the nearest matched row before it
        // in the revision, and goes out right after that row's matched entry. Matched entries are
        // never dropped, so the anchor is always written.
        QHash<int, QList<int>> after; // matched row → rows added behind it
        int anchor = -1;
        for (int j = 0; j < revision.size(); ++j) {
            if (matchOfRow[j] >= 0)
                anchor = j;
            else if (rowAdded[j])
                after[anchor] << j;
        }
        for (int j : after.value(-1))
            out << additions[j];
        for (int i = 0; i < current.size(); ++i) {
            if (!entryKept[i])
                continue;
            out << entries[i];
            if (matchOfEntry[i] >= 0)
                for (int k : after.value(matchOfEntry[i]))
                    out << additions[k];
        }
    }
    // 序号 restarts at 1 in the order of the output.
    for (int p = 0; p < out.size(); ++p)
        out[p].seq = p + 1;
    return out;
}

bool mergeIntoList(NameList &list, const QList<NameRecord> &revision,
                   const ListComparison &comparison, const MergeChoice &choice) {
    // The entries are copied first. before serves both to detect a merge that changes nothing and
    // as the state an undo brings back.
    const QList<NameRecord> before = list.entries();
    QList<NameRecord> after = mergedEntries(before, revision, comparison, choice);
    // Equal lists leave the list and its history untouched, and the function returns false.
    if (after == before)
        return false;
    list.replaceEntries(after);
    auto *step = new ReplaceList(list, {before, list.filePath()}, {after, list.filePath()});
    step->setText(mergetexts::stepName());
    list.push(step);
    return true;
}

namespace mergetexts {

// Group::Moved falls through the switch to the text after it.
QString groupName(Group group) {
    switch (group) {
    case Group::Added:
        return QCoreApplication::translate("listmerge", "新增");
    case Group::Removed:
        return QCoreApplication::translate("listmerge", "删除");
    case Group::Changed:
        return QCoreApplication::translate("listmerge", "修改");
    case Group::Moved:
        break;
    }
    return QCoreApplication::translate("listmerge", "顺序变化");
}

QString groupHeading(Group group, int count) {
    return QCoreApplication::translate("listmerge", "%1（%2）").arg(groupName(group)).arg(count);
}

QString fieldName(ListComparison::Field::Kind kind) {
    switch (kind) {
    case ListComparison::Field::Organisation:
        return texts::headingOrganisation();
    case ListComparison::Field::Name:
        return texts::headingName();
    case ListComparison::Field::Title:
        return texts::headingTitle();
    case ListComparison::Field::Id:
        break;
    }
    return texts::headingId();
}

// Blank fields are left out and the others trimmed. An absent entry shows its kept ID.
QString entryText(const NameRecord &entry) {
    QStringList parts;
    for (const QString &text : {entry.name, entry.organisation, entry.title})
        if (!text.trimmed().isEmpty())
            parts << text.trimmed();
    const QString id = plateIdOf(entry);
    if (!id.isEmpty())
        parts << QStringLiteral("ID %1").arg(id);
    return parts.join(QStringLiteral(" · "));
}

// The entry's trimmed name comes first, then each field's before and after, joined by the
// translatable separator.
QString changeText(const NameRecord &entry, const QList<ListComparison::Field> &fields) {
    QStringList parts;
    for (const ListComparison::Field &f : fields)
        parts << QCoreApplication::translate("listmerge", "%1：%2 → %3")
                     .arg(fieldName(f.kind), f.before, f.after);
    return entry.name.trimmed() + u' ' +
           parts.join(QCoreApplication::translate("listmerge", "；", "between changed fields"));
}

QString moveText(const NameRecord &entry, int fromSeq, int toSeq) {
    return entry.name.trimmed() + u' ' +
           QCoreApplication::translate("listmerge", "%1：%2 → %3")
               .arg(texts::headingSeq())
               .arg(fromSeq)
               .arg(toSeq);
}

// The groups are indexed in the order of Group: Added, Removed, Changed, Moved.
QList<QStringList> itemTexts(const QList<NameRecord> &current, const QList<NameRecord> &revision,
                             const ListComparison &comparison) {
    QList<QStringList> groups(4);
    for (int j : comparison.added)
        groups[0] << entryText(revision[j]);
    for (int i : comparison.removed)
        groups[1] << entryText(current[i]);
    for (const ListComparison::Change &c : comparison.changed)
        groups[2] << changeText(current[c.current], c.fields);
    for (const ListComparison::Pair &p : comparison.moved)
        groups[3] << moveText(current[p.current], p.current + 1, p.revision + 1);
    return groups;
}

QString stepName() {
    return QCoreApplication::translate("listmerge", "更新名单");
}

} // namespace mergetexts

} // namespace delvora
