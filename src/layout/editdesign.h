#pragma once

#include <QString>
#include <QUndoCommand>
#include <functional>

#include "layout/platedesign.h"

class QUndoStack;

namespace delvora {

// One change of the plate design as a step of the history: the layout, the background colour or
// picture, the plate size. It keeps the design as it was and as the change left it.
class EditDesign : public QUndoCommand {
public:
    // The design was just changed from `before`; `run` names a run of changes that make one
    // step together (a drag of a row, the digits typed into one indent), empty for none.
    EditDesign(PlateDesign &design, DesignState before, const QString &text, QString run = {});

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;
    // Whether undoing this step would give `design` the state it has now.
    bool undoes(const PlateDesign &design) const;

private:
    PlateDesign &m_design;
    DesignState m_before;
    DesignState m_after;
    QString m_run;
    bool m_madeAlready = true; // the change was made before the step was pushed
};

// Makes `change` of the design one step of `history` named `text`; a change that leaves the
// design as it was makes no step. Steps of the same `run` in a row merge into one. A change that
// puts back what the last step changed is that step undone: a field set back to what it was
// before leaves the history where it was, so a meeting saved before counts as unchanged again.
void editDesign(QUndoStack &history, PlateDesign &design, const QString &text,
                const std::function<void()> &change, const QString &run = {});

} // namespace delvora
