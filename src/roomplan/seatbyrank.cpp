/*
 * Computes the plate IDs 排座 gives each entry and applies them as one undoable step. seatByRank
 * reads the current IDs and asks rankedIds for new ones. Only when they differ does it push a
 * SeatByRank, which swaps the whole ID list between the two snapshots.
 */
#include "roomplan/seatbyrank.h"

#include <QSet>

#include "namelist/namelist.h"
#include "roomplan/roomplantexts.h"

namespace delvora {

QStringList rankedIds(const RoomPlan &plan, SeatOrder order, const QList<NameRecord> &entries) {
    QSet<QString> fixedIds;
    for (const Seat &seat : plan.seats)
        if (seat.fixed && !seat.id.isEmpty())
            fixedIds.insert(seat.id);
    QList<int> free;
    for (int seat : seatOrder(plan, order))
        if (!plan.seats[seat].fixed)
            free << seat;
    QStringList ids;
    ids.reserve(entries.size());
    qsizetype next = 0;
    for (const NameRecord &entry : entries) {
        // The first present entry with a fixed seat's ID is the one on it and stays.
        const bool stays = entry.absent || fixedIds.remove(entry.id);
        // Free seats s3, s1 and entries A (on a fixed seat), B, C, D: A keeps its ID, B takes
        // s3's, C takes s1's, D keeps its own.
        if (stays || next >= free.size())
            ids << entry.id;
        else
            ids << plan.seats[free[next++]].id;
    }
    return ids;
}

SeatByRank::SeatByRank(NameList &list, QStringList before, QStringList after)
    : m_list(list), m_before(std::move(before)), m_after(std::move(after)) {
    setText(texts::seatByRank());
}

void SeatByRank::redo() {
    m_list.setIds(m_after);
}

void SeatByRank::undo() {
    m_list.setIds(m_before);
}

bool seatByRank(NameList &list, const RoomPlan &plan, SeatOrder order) {
    QStringList before;
    for (int i = 0; i < list.count(); ++i)
        before.append(list.at(i).id);
    QStringList after = rankedIds(plan, order, list.entries());
    if (after == before)
        return false;
    list.push(new SeatByRank(list, std::move(before), std::move(after)));
    return true;
}

} // namespace delvora
