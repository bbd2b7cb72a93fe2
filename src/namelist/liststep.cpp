/*
 * Wraps a list step so the list knows which revision the history has made. The revision is drawn
 * from the list's counter at construction, and the list's revision at that moment is kept too.
 * Redo applies the step and sets its own revision; undo reverts it and sets the kept one.
 */
#include "namelist/liststep.h"

#include "namelist/namelist.h"

namespace delvora {

ListStep::ListStep(NameList &list, QUndoCommand *step)
    : m_list(list), m_step(step), m_revision(list.m_nextRevision++), m_below(list.m_revision) {
    setText(step->text());
}

void ListStep::redo() {
    m_step->redo();
    m_list.setRevision(m_revision);
}

void ListStep::undo() {
    m_step->undo();
    m_list.setRevision(m_below);
}

int ListStep::id() const {
    return m_step->id();
}

bool ListStep::mergeWith(const QUndoCommand *other) {
    const auto *next = static_cast<const ListStep *>(other);
    if (!m_step->mergeWith(next->m_step.get()))
        return false;
    // The merged step made another list than this one alone did.
    m_revision = next->m_revision;
    setText(m_step->text());
    return true;
}

} // namespace delvora
