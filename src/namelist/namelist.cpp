/*
 * A table model over the entries of a name list. Beside each entry it keeps the entry's cached ID
 * warning and overflow mask, and it derives a modified flag by comparing its revision with the
 * saved one. Public edits check their input and push a step, wrapped in ListStep, onto the undo
 * history, which is owned or shared. A second layer of methods changes the entries directly and
 * emits the model signals, renumbering 序号 and refreshing warnings after rows are added, removed or
 * moved. data() combines the entry's texts with its marks, role by role.
 */
#include "namelist/namelist.h"

#include <QColor>
#include <QIcon>
#include <algorithm>
#include <utility>

#include "namelist/addentry.h"
#include "namelist/editentrycell.h"
#include "namelist/entrymarks.h"
#include "namelist/idwarnings.h"
#include "namelist/liststep.h"
#include "namelist/markabsent.h"
#include "namelist/moveentries.h"
#include "namelist/namelisttexts.h"
#include "namelist/plateid.h"
#include "namelist/removeentries.h"
#include "namelist/replacelist.h"
#include "namelist/swapseats.h"

namespace delvora {

namespace {

// Returns the editable text of a column, or null for 序号 and unknown columns. editCell refuses an
// edit on a null.
QString *field(NameRecord &entry, int column) {
    switch (column) {
    case NameList::IdColumn:
        return &entry.id;
    case NameList::OrganisationColumn:
        return &entry.organisation;
    case NameList::NameColumn:
        return &entry.name;
    case NameList::TitleColumn:
        return &entry.title;
    default:
        return nullptr;
    }
}

// The valid positions among `given`, each once, ascending.
QList<int> ascending(QList<int> given, int count) {
    given.removeIf([count](int p) { return p < 0 || p >= count; });
    std::sort(given.begin(), given.end());
    // std::unique needs the sort before it. Example: {3,-1,1,3,9} with count 5 gives {1,3}.
    given.erase(std::unique(given.begin(), given.end()), given.end());
    return given;
}

// Ascending positions as runs of neighbours, first and last.
QList<std::pair<int, int>> runs(const QList<int> &positions) {
    // Example: {1,2,3,7,8} gives (1,3) and (7,8).
    QList<std::pair<int, int>> out;
    for (int p : positions) {
        if (!out.isEmpty() && out.last().second + 1 == p)
            out.last().second = p;
        else
            out.append({p, p});
    }
    return out;
}

} // namespace

// Without a history given, the list owns its undo stack. m_undo points at whichever stack is in
// use.
NameList::NameList(QObject *parent)
    : QAbstractTableModel(parent), m_selection(this), m_ownHistory(new QUndoStack),
      m_undo(m_ownHistory.get()) {}

NameList::NameList(QUndoStack &history, QObject *parent)
    : QAbstractTableModel(parent), m_selection(this), m_undo(&history) {}

NameList::~NameList() {
    // An own undo stack dies after the file path and says "clean" as it deletes its commands:
    // whoever listens would read a list half gone.
    if (m_ownHistory)
        m_ownHistory->blockSignals(true);
}

// Every step goes through ListStep, so each redo and undo tells the list its revision.
void NameList::push(QUndoCommand *step) {
    m_undo->push(new ListStep(*this, step));
}

// modifiedChanged fires only when the flag flips, not on every change of revision.
void NameList::setRevision(quint64 revision) {
    const bool was = isModified();
    m_revision = revision;
    if (was != isModified())
        emit modifiedChanged(isModified());
}

void NameList::markSaved() {
    const bool was = isModified();
    m_savedRevision = m_revision;
    if (was)
        emit modifiedChanged(false);
}

// Returns the smallest top row over the selection ranges, or -1 when nothing is selected.
int NameList::firstSelected() const {
    int first = -1;
    for (const QItemSelectionRange &range : m_selection.selection())
        if (first < 0 || range.top() < first)
            first = range.top();
    return first;
}

QList<int> NameList::selectedRows() const {
    QList<int> rows;
    for (const QItemSelectionRange &range : m_selection.selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows << r;
    // Ranges can overlap or come unordered, so the rows are clipped to count, sorted and
    // deduplicated.
    return ascending(std::move(rows), count());
}

void NameList::clear() {
    replaceEntries({});
}

// Appends directly, without a history step. New warnings start empty and are filled and signalled
// by refreshWarnings.
void NameList::append(QList<NameRecord> records) {
    if (records.isEmpty())
        return;
    beginInsertRows({}, count(), count() + int(records.size()) - 1);
    if (m_entries.isEmpty())
        m_entries = std::move(records);
    else
        m_entries.append(std::move(records));
    m_warnings.resize(m_entries.size());
    endInsertRows();
    refreshWarnings();
}

bool NameList::editCell(int position, int column, const QString &text) {
    if (position < 0 || position >= count() || !field(m_entries[position], column))
        return false;
    // An ID follows the import's rule; a cleared ID stays empty, so that it is marked.
    const QString value = column != IdColumn         ? text
                          : text.trimmed().isEmpty() ? QString()
                                                     : plateIdText(text);
    const QString old = cellText(m_entries[position], column);
    // An unchanged value pushes no step.
    if (value == old)
        return false;
    push(new EditEntryCell(*this, position, column, old, value));
    return true;
}

int NameList::addEntry(int after) {
    // after is clamped, so -1 inserts at the top and anything past the end appends.
    const int position = std::clamp(after + 1, 0, count());
    push(new AddEntry(*this, position));
    return position;
}

bool NameList::removeEntries(const QList<int> &given) {
    const QList<int> positions = ascending(given, count());
    if (positions.isEmpty())
        return false;
    push(new RemoveEntries(*this, positions));
    return true;
}

bool NameList::swapSeats(int first, int second) {
    // Two entries with the same ID text, both empty for example, have nothing to swap.
    if (first == second || first < 0 || second < 0 || first >= count() || second >= count() ||
        m_entries[first].id == m_entries[second].id)
        return false;
    push(new SwapSeats(*this, first, second));
    return true;
}

bool NameList::moveEntries(const QList<int> &given, int delta) {
    const QList<int> positions = ascending(given, count());
    if (positions.isEmpty() || (delta != 1 && delta != -1))
        return false;
    // A block that touches the edge it moves toward refuses the whole move.
    if ((delta < 0 && positions.first() <= 0) || (delta > 0 && positions.last() >= count() - 1))
        return false;
    push(new MoveEntries(*this, positions, delta));
    return true;
}

bool NameList::setAbsent(const QList<int> &given, bool absent) {
    QList<int> positions = ascending(given, count());
    // Entries that already carry the wanted mark are dropped, so that every position MarkAbsent
    // gets changes.
    positions.removeIf([&](int p) { return m_entries[p].absent == absent; });
    if (positions.isEmpty())
        return false;
    push(new MarkAbsent(*this, std::move(positions), absent));
    return true;
}

void NameList::recordReplace(QList<NameRecord> before, const QString &beforePath) {
    // The after state is the entries and the path as they are now, so the caller changes the list
    // before recording.
    push(new ReplaceList(*this, {std::move(before), beforePath}, {m_entries, m_filePath}));
}

void NameList::recordImport(const QList<NameRecord> &before, const QString &beforePath,
                            const QString &path, bool complete) {
    // A step is recorded when the entries changed, or when a complete import changes the path. A
    // changed but incomplete import leaves the list without a path. Either way the list then
    // counts as saved, and the history is also marked clean when m_importCleansHistory is set.
    const bool changed = m_entries != before;
    if (changed || complete) {
        setFilePath(complete ? path : QString());
        if (changed || beforePath != m_filePath)
            recordReplace(before, beforePath);
    }
    markSaved();
    if (m_importCleansHistory)
        m_undo->setClean();
}

void NameList::setFilePath(const QString &path) {
    if (path == m_filePath)
        return;
    m_filePath = path;
    emit filePathChanged();
}

// Precondition: position is valid and column is one that field maps to a text.
void NameList::setCell(int position, int column, const QString &text) {
    *field(m_entries[position], column) = text;
    const QModelIndex cell = index(position, column);
    emit dataChanged(cell, cell);
    // Only the ID column feeds the warnings.
    if (column == IdColumn)
        refreshWarnings();
}

void NameList::setPresence(int position, bool absent, const QString &id, const QString &keptId) {
    NameRecord &entry = m_entries[position];
    entry.absent = absent;
    entry.id = id;
    entry.keptId = keptId;
    // The whole row is signalled, because the absent mark greys every cell and changes the 序号
    // cell.
    emit dataChanged(index(position, 0), index(position, ColumnCount - 1));
    refreshWarnings();
}

// Only the part where entries and ids overlap is written. One dataChanged spans from the first to
// the last changed row, covering any unchanged rows between them.
void NameList::setIds(const QStringList &ids) {
    int first = -1;
    int last = -1;
    for (int i = 0; i < count() && i < ids.size(); ++i) {
        if (m_entries[i].id != ids[i]) {
            m_entries[i].id = ids[i];
            first = first < 0 ? i : first;
            last = i;
        }
    }
    if (first < 0)
        return;
    emit dataChanged(index(first, IdColumn), index(last, IdColumn));
    refreshWarnings();
}

// positions are ascending, not empty, and each is where its record ends up. Example: {1,2,5}
// inserts 1 and 2 as one run, then 5.
void NameList::insertEntries(const QList<int> &positions, const QList<NameRecord> &records) {
    // Each run of neighbours goes in with one signal; earlier runs are already in place.
    qsizetype next = 0;
    for (const auto &[first, last] : runs(positions)) {
        beginInsertRows({}, first, last);
        for (int p = first; p <= last; ++p) {
            m_entries.insert(p, records[next++]);
            m_warnings.insert(p, QString());
        }
        endInsertRows();
    }
    renumberFrom(positions.first());
    refreshWarnings();
}

QList<NameRecord> NameList::takeEntries(const QList<int> &positions) {
    QList<NameRecord> taken;
    const QList<std::pair<int, int>> spans = runs(positions);
    // From the back, so that the runs still ahead keep their positions.
    for (auto it = spans.crbegin(); it != spans.crend(); ++it) {
        const auto [first, last] = *it;
        beginRemoveRows({}, first, last);
        // Prepending keeps taken in ascending order even though the runs are visited from the
        // back.
        taken = m_entries.mid(first, last - first + 1) + taken;
        m_entries.remove(first, last - first + 1);
        m_warnings.remove(first, last - first + 1);
        endRemoveRows();
    }
    renumberFrom(positions.first());
    refreshWarnings();
    return taken;
}

void NameList::moveEntry(int from, int to) {
    // The destination in Qt is the old row before which the moved row lands, hence to+1 when
    // moving down: from 2 to 4 passes 5.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_entries.move(from, to);
    m_warnings.move(from, to);
    endMoveRows();
}

void NameList::shiftEntries(const QList<int> &positions, int delta) {
    // A run of neighbours moves by taking the entry beside it to its other end.
    for (const auto &[first, last] : runs(positions)) {
        if (delta > 0)
            moveEntry(last + 1, first);
        else
            moveEntry(first - 1, last);
    }
    // Renumbering starts at the lowest row touched, which is one above the first position when
    // moving up, and never below 0.
    renumberFrom(std::max(0, positions.first() + std::min(delta, 0)));
    refreshWarnings();
}

// A reset recomputes every warning and drops the overflow masks, which belonged to the old rows.
void NameList::replaceEntries(QList<NameRecord> records) {
    beginResetModel();
    m_entries = std::move(records);
    m_warnings = idWarnings(m_entries);
    m_overflow.clear();
    endResetModel();
}

// Only rows whose 序号 differs are written, and one signal spans from position to the last of them.
void NameList::renumberFrom(int position) {
    int last = -1;
    for (int i = position; i < count(); ++i) {
        if (m_entries[i].seq != i + 1) {
            m_entries[i].seq = i + 1;
            last = i;
        }
    }
    if (last >= 0)
        emit dataChanged(index(position, SeqColumn), index(last, SeqColumn));
}

// One ID can make or clear a duplicate anywhere, so warnings are recomputed for the whole list.
// Only rows whose text changed are signalled, in runs.
void NameList::refreshWarnings() {
    const QStringList now = idWarnings(m_entries);
    QList<int> changed;
    for (int i = 0; i < count(); ++i) {
        // value() reads an empty text for any row beyond the cached list.
        if (now[i] != m_warnings.value(i)) {
            m_warnings[i] = now[i];
            changed << i;
        }
    }
    emitRowRuns(changed, IdColumn,
                {Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleTextRole,
                 Qt::AccessibleDescriptionRole});
}

void NameList::emitRowRuns(const QList<int> &rows, int column, const QList<int> &roles) {
    for (const auto &[first, last] : runs(rows))
        emit dataChanged(index(first, column), index(last, column), roles);
}

QString NameList::cellText(const NameRecord &entry, int column) {
    switch (column) {
    case SeqColumn:
        return QString::number(entry.seq);
    case IdColumn:
        return entry.id;
    case OrganisationColumn:
        return entry.organisation;
    case NameColumn:
        return entry.name;
    case TitleColumn:
        return entry.title;
    default:
        return {};
    }
}

void NameList::setOverflowRows(QList<quint8> rows) {
    // Each row's old mask, taken as 0 beyond the old list, is compared with the new one, and only
    // rows that differ are signalled.
    const QList<quint8> before = std::exchange(m_overflow, std::move(rows));
    QList<int> changed;
    for (int i = 0; i < count(); ++i)
        if ((i < before.size() ? before.at(i) : 0) != overflowRows(i))
            changed << i;
    emitRowRuns(changed, SeqColumn, {Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleTextRole});
}

int NameList::columnWidth(int column) {
    // Widths in column order, with 0 for any column outside them.
    static constexpr int widths[ColumnCount] = {40, 40, 120, 80, 120};
    return column >= 0 && column < ColumnCount ? widths[column] : 0;
}

int NameList::rowCount(const QModelIndex &parent) const {
    // The table is flat, so a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

int NameList::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NameList::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const NameRecord &e = m_entries.at(index.row());
    switch (role) {
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(e, index.column());
    case Qt::ForegroundRole:
        // An absent entry's row is greyed.
        if (e.absent)
            return QColor(Qt::gray);
        return {};
    default:
        break;
    }
    // An absent entry's 序号 cell says so first; its empty ID is no fault.
    if (e.absent && index.column() == SeqColumn)
        return absentMarkData(e, role);
    // The 序号 cell carries the mark of texts that overflow the entry's picture, the ID cell
    // the warning about its plate ID.
    if (index.column() == SeqColumn)
        return overflowMarkData(e, overflowRows(index.row()), role);
    // The warning comes from the cache that refreshWarnings and replaceEntries keep, so it is not
    // recomputed per call.
    if (index.column() == IdColumn)
        return idWarningData(e, m_warnings.at(index.row()), m_warningIcon, role);
    return {};
}

bool NameList::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // The edit goes through editCell and the history. True is returned even when editCell refuses
    // the edit or finds nothing to change.
    editCell(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags NameList::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // 序号 is computed from the position and is never edited.
    if (index.isValid() && index.column() != SeqColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant NameList::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers get no data.
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case SeqColumn:
        return texts::headingSeq();
    case IdColumn:
        return texts::headingId();
    case OrganisationColumn:
        return texts::headingOrganisation();
    case NameColumn:
        return texts::headingName();
    case TitleColumn:
        return texts::headingTitle();
    default:
        return {};
    }
}

} // namespace delvora
