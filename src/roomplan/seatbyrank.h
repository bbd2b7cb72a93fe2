#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUndoCommand>

#include "namelist/namerecord.h"
#include "roomplan/seatorder.h"

namespace delvora {

class NameList;

// The plate IDs 排座 gives the entries: the entries in list order take the IDs of the seats in
// `order`. An absent entry takes no seat (it keeps its empty ID); a fixed seat keeps the entry
// on it (the first entry with its ID) and is left out of the order; entries beyond the last
// free seat keep their IDs.
QStringList rankedIds(const RoomPlan &plan, SeatOrder order, const QList<NameRecord> &entries);

// 排座: the entries receive the plate IDs of their ranks' seats, in one step. Changes nothing but
// IDs.
class SeatByRank : public QUndoCommand {
public:
    SeatByRank(NameList &list, QStringList before, QStringList after);
    void redo() override;
    void undo() override;

private:
    NameList &m_list;
    QStringList m_before;
    QStringList m_after;
};

// Pushes 排座 of the plan in `order` on the list's undo stack; false when no ID changes.
bool seatByRank(NameList &list, const RoomPlan &plan, SeatOrder order);

} // namespace delvora
