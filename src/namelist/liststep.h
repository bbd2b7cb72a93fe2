#pragma once

#include <QUndoCommand>
#include <memory>

namespace delvora {

class NameList;

// A step of the name list (an edit, an import, 排座) as the history holds it: the step itself,
// wrapped so that the list knows which list the history has made. Each step done names its own
// revision, each step undone the one it was made on; the list compares that with the revision
// it was saved at, whatever other steps (the design's, the plan's) the history holds between.
class ListStep : public QUndoCommand {
public:
    ListStep(NameList &list, QUndoCommand *step);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    NameList &m_list;
    std::unique_ptr<QUndoCommand> m_step;
    quint64 m_revision;
    quint64 m_below;
};

} // namespace delvora
