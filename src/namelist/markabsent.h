#pragma once

#include <QList>
#include <QUndoCommand>

#include "namelist/namerecord.h"

namespace delvora {

class NameList;

// 缺席 or 取消缺席 of some entries, one step. An entry marked absent keeps its row and fields but
// gives up its plate ID, which it keeps aside; cleared, it takes that ID back unless another
// entry holds it by then (it then stays without an ID until 排座 seats it again).
class MarkAbsent : public QUndoCommand {
public:
    // `positions` ascending, each an entry whose mark changes.
    MarkAbsent(NameList &list, QList<int> positions, bool absent);
    void redo() override;
    void undo() override;

private:
    NameList &m_list;
    QList<int> m_positions;
    bool m_absent;
    QList<NameRecord> m_before; // the entries as they were, taken at the first redo
};

} // namespace delvora
