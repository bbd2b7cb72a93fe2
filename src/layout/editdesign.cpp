#include "layout/editdesign.h"

#include <QUndoStack>

namespace delvora {

namespace {
constexpr int kEditDesignId = 0x44455349; // any id other steps do not use
} // namespace

EditDesign::EditDesign(PlateDesign &design, DesignState before, const QString &text, QString run)
    : m_design(design), m_before(std::move(before)), m_after(design.state()),
      m_run(std::move(run)) {
    setText(text);
}

void EditDesign::undo() {
    m_design.restore(m_before);
}

void EditDesign::redo() {
    // Pushing a step does it: the first time, the change is already made.
    if (m_madeAlready) {
        m_madeAlready = false;
        return;
    }
    m_design.restore(m_after);
}

int EditDesign::id() const {
    return m_run.isEmpty() ? -1 : kEditDesignId;
}

bool EditDesign::mergeWith(const QUndoCommand *other) {
    const auto *next = static_cast<const EditDesign *>(other);
    if (next->m_run != m_run || &next->m_design != &m_design)
        return false;
    m_after = next->m_after;
    // A run that ends where it began (typed and deleted again) leaves no step.
    setObsolete(m_after == m_before);
    return true;
}

bool EditDesign::undoes(const PlateDesign &design) const {
    return &design == &m_design && design.state() == m_before;
}

void editDesign(QUndoStack &history, PlateDesign &design, const QString &text,
                const std::function<void()> &change, const QString &run) {
    DesignState before = design.state();
    change();
    if (design.state() == before)
        return;
    const auto *last = history.index() > 0
                           ? dynamic_cast<const EditDesign *>(history.command(history.index() - 1))
                           : nullptr;
    if (last && last->undoes(design)) {
        history.undo();
        return;
    }
    history.push(new EditDesign(design, std::move(before), text, run));
}

} // namespace delvora
