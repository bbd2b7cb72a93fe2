#pragma once

#include <QUndoCommand>

#include "roomplan/roomplan.h"

namespace delvora {

class SeatModel;

// One hand edit of the room plan (a new plan, a seat moved, added, removed, renamed or given
// another ID) as a step of the history: the plan as it was and as the edit left it.
class EditPlan : public QUndoCommand {
public:
    // The plan was just changed from `before`.
    EditPlan(SeatModel &seats, RoomPlan before, const QString &text);

    void undo() override;
    void redo() override;

private:
    SeatModel &m_seats;
    RoomPlan m_before;
    RoomPlan m_after;
    bool m_madeAlready = true; // the edit was made before the step was pushed
};

} // namespace delvora
