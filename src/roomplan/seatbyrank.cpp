#include "roomplan/seatbyrank.h"

#include "namelist/namelist.h"
#include "roomplan/roomplantexts.h"

namespace delvora {

QStringList rankedIds(const RoomPlan &plan, SeatOrder order, const QStringList &current) {
    QStringList ids = current;
    const QList<int> seats = seatOrder(plan, order);
    for (qsizetype rank = 0; rank < ids.size() && rank < seats.size(); ++rank)
        ids[rank] = plan.seats[seats[rank]].id;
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
    QStringList after = rankedIds(plan, order, before);
    if (after == before)
        return false;
    list.push(new SeatByRank(list, std::move(before), std::move(after)));
    return true;
}

} // namespace delvora
