#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUndoCommand>

#include "roomplan/seatorder.h"

namespace delvora {

class NameList;

// The plate IDs 排座 gives the entries of a list of `count` entries: rank i (the entry at
// position i) gets the ID of the i-th seat in `order`; entries beyond the seats keep `current`.
QStringList rankedIds(const RoomPlan &plan, SeatOrder order, const QStringList &current);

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
