/*
 * EditPlan keeps the plans from before and after an edit that the model has already applied.
 */
#include "roomplan/editplan.h"

#include "roomplan/seatmodel.h"

namespace delvora {

EditPlan::EditPlan(SeatModel &seats, RoomPlan before, const QString &text)
    : m_seats(seats), m_before(std::move(before)), m_after(seats.plan()) {
    setText(text);
}

void EditPlan::undo() {
    m_seats.setPlan(m_before);
}

void EditPlan::redo() {
    // QUndoStack::push calls redo at once; skipping that first call avoids setting a plan the
    // model already holds.
    if (m_madeAlready) {
        m_madeAlready = false;
        return;
    }
    m_seats.setPlan(m_after);
}

} // namespace delvora
