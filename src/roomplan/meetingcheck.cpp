/*
 * Turns the name list, room plan, plate states and per-entry overflow rows into one flat list of
 * CheckItems, each tagged with a CheckGroup. checkMeeting appends the groups in a fixed order, so
 * items of one group stay together in the order of the list or the seats. MeetingCheck::group and
 * count filter that list. The NameList overload gathers the input, and the remaining functions
 * give each group its title, key and heading.
 */
#include "roomplan/meetingcheck.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

#include "namelist/namelist.h"
#include "common/platestate.h"

namespace delvora {

namespace {

// The item points at a list entry; its seat keeps the struct's default.
CheckItem entryItem(CheckGroup group, const QList<NameRecord> &entries, int position,
                    QString detail = {}) {
    const NameRecord &e = entries[position];
    CheckItem item;
    item.group = group;
    item.entry = position;
    item.seq = e.seq;
    item.name = e.name;
    item.id = e.id;
    item.detail = std::move(detail);
    return item;
}

CheckItem seatItem(CheckGroup group, const RoomPlan &plan, int seat, QString detail = {}) {
    CheckItem item;
    item.group = group;
    item.seat = seat;
    item.label = plan.seats[seat].label;
    item.id = plan.seats[seat].id;
    item.detail = std::move(detail);
    return item;
}

// Each set bit n stands for row n + 1; a mask of 0b101 names rows 1 and 3.
QString overflowDetail(quint8 rows) {
    QStringList numbers;
    for (int row = 0; row < 8; ++row)
        if (rows & (1u << row))
            numbers << QString::number(row + 1);
    return QCoreApplication::translate("meetingcheck", "第%1行超出")
        .arg(numbers.join(QStringLiteral("、")));
}

} // namespace

QString CheckItem::text() const {
    const QString idText = id.isEmpty() ? QCoreApplication::translate("meetingcheck", "无ID")
                                        : QStringLiteral("ID %1").arg(id);
    // An item that has an entry but no seat shows its sequence number and name; all other items
    // show the seat label.
    QString out =
        entry >= 0 && seat < 0
            ? QCoreApplication::translate("meetingcheck", "序号 %1 · %2 · %3")
                  .arg(QString::number(seq), name, idText)
            : QCoreApplication::translate("meetingcheck", "座位 %1 · %2").arg(label, idText);
    if (!detail.isEmpty())
        out += QStringLiteral(" — ") + detail;
    return out;
}

QList<CheckItem> MeetingCheck::group(CheckGroup group) const {
    QList<CheckItem> out;
    for (const CheckItem &item : items)
        if (item.group == group)
            out << item;
    return out;
}

int MeetingCheck::count(CheckGroup group) const {
    return int(std::count_if(items.cbegin(), items.cend(),
                             [group](const CheckItem &i) { return i.group == group; }));
}

MeetingCheck checkMeeting(const CheckInput &in) {
    const QList<NameRecord> &entries = in.entries;
    const QList<Seat> &seats = in.plan.seats;
    // The present entries by ID, in list order.
    QHash<QString, QList<int>> entriesOfId;
    for (int i = 0; i < entries.size(); ++i)
        if (!entries[i].absent && !entries[i].id.isEmpty())
            entriesOfId[entries[i].id] << i;
    QSet<QString> seatIds;
    for (const Seat &s : seats)
        seatIds.insert(s.id);

    MeetingCheck check;
    QList<CheckItem> &items = check.items;

    // With no seats in the plan, no entry is reported as unseated; otherwise a present entry
    // counts as unseated when its ID matches no seat's ID.
    if (!seats.isEmpty()) {
        for (int i = 0; i < entries.size(); ++i)
            if (!entries[i].absent && !seatIds.contains(entries[i].id))
                items << entryItem(CheckGroup::Unseated, entries, i);
    }
    // The table has no empty key, so a seat without an ID is always reported here.
    for (int s = 0; s < seats.size(); ++s)
        if (!entriesOfId.contains(seats[s].id))
            items << seatItem(CheckGroup::EmptySeats, in.plan, s);
    for (int s = 0; s < seats.size(); ++s) {
        // Only occupied seats are checked. A missing state is reported as not found, an offline
        // plate with the state's own text, and any other state is skipped; the detail names the
        // first entry with that ID.
        const QList<int> sitting = entriesOfId.value(seats[s].id);
        if (sitting.isEmpty())
            continue;
        const auto shown = in.states.constFind(seats[s].id);
        QString state;
        if (shown == in.states.cend())
            state = QCoreApplication::translate("meetingcheck", "未找到");
        else if (shown->state == int(PlateState::Offline))
            state = shown->text;
        else
            continue;
        items << seatItem(CheckGroup::PlatesAbsent, in.plan, s,
                          entries[sitting.first()].name + QStringLiteral(" · ") + state);
    }
    // The plate shows the last entry with its ID after a full update: that entry is named.
    QList<int> stale;
    // For each present ID whose plate is out of date, the last entry is taken; sorting restores
    // list order, since QHash iteration order is unspecified.
    for (auto it = entriesOfId.cbegin(); it != entriesOfId.cend(); ++it) {
        const auto shown = in.states.constFind(it.key());
        if (shown != in.states.cend() && shown->outOfDate)
            stale << it.value().last();
    }
    std::sort(stale.begin(), stale.end());
    for (const int i : std::as_const(stale))
        items << entryItem(CheckGroup::OutOfDate, entries, i, in.states.value(entries[i].id).text);
    // Every member of a duplicate gets its own item; entries with sequence numbers 3 and 7 sharing
    // one ID give two items, each naming the other.
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].absent || entries[i].id.isEmpty())
            continue;
        const QList<int> same = entriesOfId.value(entries[i].id);
        if (same.size() < 2)
            continue;
        QStringList others;
        for (const int j : same)
            if (j != i)
                others << QString::number(entries[j].seq);
        items << entryItem(CheckGroup::SharedIds, entries, i,
                           QCoreApplication::translate("meetingcheck", "与序号 %1 同ID")
                               .arg(others.join(QStringLiteral("、"))));
    }
    const QList<bool> shared = sharedIds(in.plan);
    for (int s = 0; s < seats.size(); ++s) {
        // QList::value returns false past the list's end, so seats beyond the returned list are
        // treated as unshared.
        if (!shared.value(s))
            continue;
        QStringList others;
        for (int t = 0; t < seats.size(); ++t)
            if (t != s && seats[t].id == seats[s].id)
                others << seats[t].label;
        items << seatItem(CheckGroup::SharedIds, in.plan, s,
                          QCoreApplication::translate("meetingcheck", "与座位 %1 同ID")
                              .arg(others.join(QStringLiteral("、"))));
    }
    // value gives 0 for an index with no overflow entry, and a zero mask adds no item.
    for (int i = 0; i < entries.size(); ++i)
        if (const quint8 rows = in.overflow.value(i))
            items << entryItem(CheckGroup::Overflowing, entries, i, overflowDetail(rows));
    // An absent entry that still has an ID is reported. One without an ID is reported only if its
    // kept ID is free of present entries and a seat with that ID exists, naming the first such
    // seat.
    for (int i = 0; i < entries.size(); ++i) {
        const NameRecord &e = entries[i];
        if (!e.absent)
            continue;
        if (!e.id.isEmpty()) {
            items << entryItem(CheckGroup::AbsentSeated, entries, i,
                               QCoreApplication::translate("meetingcheck", "缺席但仍有ID"));
            continue;
        }
        if (e.keptId.isEmpty() || entriesOfId.contains(e.keptId))
            continue;
        for (int s = 0; s < seats.size(); ++s) {
            if (seats[s].id == e.keptId) {
                items << entryItem(
                    CheckGroup::AbsentSeated, entries, i,
                    QCoreApplication::translate("meetingcheck", "缺席，座位 %1 仍空着留给他")
                        .arg(seats[s].label));
                break;
            }
        }
    }
    return check;
}

// With a null board the states stay empty, so every occupied seat lands in PlatesAbsent as not
// found.
MeetingCheck checkMeeting(const NameList &list, const RoomPlan &plan, const PlateStates *board) {
    CheckInput input;
    input.entries = list.entries();
    input.overflow.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        input.overflow << list.overflowRows(i);
    input.plan = plan;
    if (board)
        input.states = board->statesById();
    return checkMeeting(input);
}

QString checkGroupTitle(CheckGroup group) {
    switch (group) {
    case CheckGroup::Unseated:
        return QCoreApplication::translate("meetingcheck", "没有座位的名单");
    case CheckGroup::EmptySeats:
        return QCoreApplication::translate("meetingcheck", "没有名单的座位");
    case CheckGroup::PlatesAbsent:
        return QCoreApplication::translate("meetingcheck", "离线或未找到的桌牌");
    case CheckGroup::OutOfDate:
        return QCoreApplication::translate("meetingcheck", "待更新的桌牌");
    case CheckGroup::SharedIds:
        return QCoreApplication::translate("meetingcheck", "重复的ID");
    case CheckGroup::Overflowing:
        return QCoreApplication::translate("meetingcheck", "文字超出");
    case CheckGroup::AbsentSeated:
        return QCoreApplication::translate("meetingcheck", "缺席仍占座位");
    }
    // Reached only for a value outside the enum's cases.
    return {};
}

QString checkGroupKey(CheckGroup group) {
    // The array is indexed by the enum's value, so its order must follow the enum's order.
    static const char *const keys[kCheckGroupCount] = {"unseated",    "emptySeats", "platesMissing",
                                                       "outOfDate",   "sharedIds",  "overflowing",
                                                       "absentSeated"};
    return QLatin1String(keys[int(group)]);
}

QString checkGroupHeading(CheckGroup group, int count) {
    return QCoreApplication::translate("meetingcheck", "%1 (%2)")
        .arg(checkGroupTitle(group))
        .arg(count);
}

QString allReadyText() {
    return QCoreApplication::translate("meetingcheck", "✔ 一切就绪");
}

QString notReadyText(int count) {
    return QCoreApplication::translate("meetingcheck", "%1 项需要处理").arg(count);
}

} // namespace delvora
