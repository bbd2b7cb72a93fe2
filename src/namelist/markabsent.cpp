/*
 * Marks entries absent or present as one undoable step. Redo saves each entry, moves its ID aside
 * or brings the kept one back, and writes the result through setPresence. Undo writes the saved
 * entries back, last first.
 */
#include "namelist/markabsent.h"

#include <QSet>

#include "namelist/namelist.h"
#include "namelist/namelisttexts.h"

namespace delvora {

MarkAbsent::MarkAbsent(NameList &list, QList<int> positions, bool absent)
    : m_list(list), m_positions(std::move(positions)), m_absent(absent) {
    setText(absent ? texts::markAbsentStep() : texts::clearAbsentStep());
}

void MarkAbsent::redo() {
    m_before.clear();
    QSet<QString> held;
    // Only clearing needs the held IDs, because marking an entry absent frees IDs and takes none.
    if (!m_absent)
        for (int i = 0; i < m_list.count(); ++i)
            held.insert(m_list.at(i).id);
    for (int position : std::as_const(m_positions)) {
        NameRecord entry = m_list.at(position);
        m_before << entry;
        if (m_absent) {
            entry.keptId = entry.id;
            entry.id.clear();
        } else {
            // The kept ID comes back unless someone took it meanwhile.
            if (!entry.keptId.isEmpty() && !held.contains(entry.keptId)) {
                entry.id = entry.keptId;
                // Holding the restored ID at once stops a later entry with the same kept ID from
                // taking it too.
                held.insert(entry.id);
            }
            entry.keptId.clear();
        }
        entry.absent = m_absent;
        m_list.setPresence(position, entry.absent, entry.id, entry.keptId);
    }
}

void MarkAbsent::undo() {
    for (qsizetype i = m_positions.size() - 1; i >= 0; --i) {
        const NameRecord &entry = m_before.at(i);
        m_list.setPresence(m_positions.at(i), entry.absent, entry.id, entry.keptId);
    }
}

} // namespace delvora
