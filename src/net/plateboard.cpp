/*
 * Table model of the plates that have answered on the network, with one row per address holding
 * its ID, IP, name and state. answer() adds rows or updates their ID, and setState() records
 * delivery states. Both keep m_rowOfAddress and the sorted row lists in m_rowsOfId in step with
 * m_rows. What a row shows is built by shownOf(), which combines the raw state with the name list,
 * the expected pictures and the plate record. refreshRow() compares that result with the cached
 * one and signals only the columns that changed. When rows share an ID, the one that answered last
 * stands for that ID.
 */
#include "net/plateboard.h"

#include <QBrush>
#include <QTime>
#include <algorithm>

#include "namelist/namelist.h"
#include "net/expectedpictures.h"
#include "net/nettexts.h"
#include "net/platerecord.h"

namespace delvora {

namespace {
// percent is used only for Updating and time only for Updated; the final return is reached only
// for a value outside the enum.
QString stateText(PlateState state, int percent, const QString &time) {
    switch (state) {
    case PlateState::Online:
        return nettexts::stateOnline();
    case PlateState::Offline:
        return nettexts::stateOffline();
    case PlateState::Updating:
        return nettexts::stateUpdating(percent);
    case PlateState::Updated:
        return nettexts::stateUpdated(time);
    case PlateState::NotConnected:
        return nettexts::stateNotConnected();
    case PlateState::TransferFailed:
        return nettexts::stateTransferFailed();
    case PlateState::NotListed:
        return nettexts::stateNotListed();
    case PlateState::OutOfDate:
        return nettexts::stateOutOfDate();
    }
    return {};
}

// Each state gets its own mark colour. TransferFailed's colour also marks duplicate IDs, and
// Offline's colour greys whole rows.
QColor stateColour(PlateState state) {
    switch (state) {
    case PlateState::Online:
        return QColor(0x2e, 0xa0, 0x43);
    case PlateState::Offline:
        return QColor(0x9e, 0x9e, 0x9e);
    case PlateState::Updating:
        return QColor(0x1e, 0x6f, 0xd9);
    case PlateState::Updated:
        return QColor(0x1b, 0x5e, 0x20);
    case PlateState::NotConnected:
        return QColor(0xef, 0x8a, 0x00);
    case PlateState::TransferFailed:
        return QColor(0xd3, 0x2f, 0x2f);
    case PlateState::NotListed:
        return QColor(0xf9, 0xd2, 0x3c);
    case PlateState::OutOfDate:
        return QColor(0xcc, 0x79, 0xa7);
    }
    return {};
}
} // namespace

PlateBoard::PlateBoard(QObject *parent) : QAbstractTableModel(parent) {}

int PlateBoard::rowCount(const QModelIndex &parent) const {
    // The model is a flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PlateBoard::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PlateBoard::data(const QModelIndex &index, int role) const {
    // Only valid top-level indexes of this model get data.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case IdColumn:
            return row.shown.id;
        case IpColumn:
            return row.address;
        case NameColumn:
            return row.shown.name;
        case StateColumn:
            return row.shown.state;
        }
        break;
    case Qt::ToolTipRole:
        // The full text adds the addresses of the other rows that share the ID.
        if (column == IdColumn || column == StateColumn)
            return row.shown.full;
        break;
    case Qt::AccessibleTextRole:
        if (column == StateColumn)
            return row.shown.full;
        break;
    case Qt::AccessibleDescriptionRole:
        // The ID cell's mark says the same as the 状态 cell.
        if (column == IdColumn)
            return row.shown.full;
        break;
    case Qt::DecorationRole:
        if (column == IdColumn)
            return row.shown.mark;
        break;
    case Qt::ForegroundRole:
        // The grey text applies to every column, which is why refreshRow() redraws the whole row
        // when greyed changes.
        if (row.shown.greyed)
            return QBrush(stateColour(PlateState::Offline));
        break;
    default:
        break;
    }
    return {};
}

QVariant PlateBoard::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case IdColumn:
        return QStringLiteral("ID");
    case IpColumn:
        return QStringLiteral("IP");
    case NameColumn:
        return nettexts::columnName();
    case StateColumn:
        return nettexts::columnState();
    }
    return {};
}

void PlateBoard::setNameList(const NameList *names) {
    // Only the old list's connections to this board are dropped.
    if (m_names)
        m_names->disconnect(this);
    m_names = names;
    if (names) {
        // Imports reset the list; edits change, add or remove rows.
        connect(names, &QAbstractItemModel::modelReset, this, &PlateBoard::refreshNames);
        // Only a text edit can change a name or an ID; marks and warnings change no text, and
        // a list of thousands may report many of them.
        connect(names, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                    // An empty roles list means that every role may have changed.
                    if (roles.isEmpty() || roles.contains(Qt::DisplayRole) ||
                        roles.contains(Qt::EditRole))
                        refreshNames();
                });
        connect(names, &QAbstractItemModel::rowsInserted, this, &PlateBoard::refreshNames);
        connect(names, &QAbstractItemModel::rowsRemoved, this, &PlateBoard::refreshNames);
        connect(names, &QAbstractItemModel::rowsMoved, this, &PlateBoard::refreshNames);
    }
    refreshNames();
}

void PlateBoard::setPictures(const ExpectedPictures *expected, const PlateRecord *record) {
    if (m_expected)
        m_expected->disconnect(this);
    if (m_record)
        m_record->disconnect(this);
    m_expected = expected;
    m_record = record;
    const auto refreshAddresses = [this](const QStringList &addresses) {
        // The record sends an empty list when every row may be affected; addresses that are not on
        // the board are skipped.
        if (addresses.isEmpty())
            return refresh();
        for (const QString &address : addresses)
            if (const int row = rowOf(address); row >= 0)
                refreshRow(row);
    };
    const auto refreshSome = [this](const QStringList &ids) { refreshIds(ids); };
    if (expected)
        connect(expected, &ExpectedPictures::changed, this, refreshSome);
    if (record)
        connect(record, &PlateRecord::changed, this, refreshAddresses);
    refresh();
}

void PlateBoard::refreshNames() {
    // The ID-to-name map is rebuilt from the entries not marked absent, and then every row is
    // redrawn, because names and listing both depend on it.
    m_nameOfId.clear();
    if (m_names) {
        const int count = m_names->count();
        for (int i = 0; i < count; ++i) {
            const NameRecord &entry = m_names->at(i);
            if (!entry.absent)
                m_nameOfId.insertFirst(entry.id, entry.name);
        }
    }
    refresh();
}

void PlateBoard::clear() {
    // Rows and both indexes are cleared inside one reset. m_answers keeps counting, so later
    // answers still rank above earlier ones.
    beginResetModel();
    m_rows.clear();
    m_rowOfAddress.clear();
    m_rowsOfId.clear();
    endResetModel();
}

void PlateBoard::answer(const QString &address, const QString &plateId) {
    int index = rowOf(address);
    // Rows are only ever appended, so the new index is the largest and appending it keeps
    // m_rowsOfId[plateId] sorted.
    if (index < 0) {
        Row row;
        row.address = address;
        row.id = plateId;
        row.answer = ++m_answers;
        index = int(m_rows.size());
        m_rowsOfId[plateId] << index;
        // It comes with its texts; the marks of rows that share its ID follow below.
        row.shown = shownOf(row);
        beginInsertRows({}, index, index);
        m_rows.append(row);
        m_rowOfAddress.insert(address, index);
        endInsertRows();
        // The rows that already had this ID are redrawn to gain their duplicate mark; the new
        // row's own texts are already current.
        if (m_rowsOfId.value(plateId).size() > 1)
            refreshIds({plateId});
        return;
    }
    Row &row = m_rows[index];
    // Each answer raises the counter, so this row becomes the newest one for its ID.
    row.answer = ++m_answers;
    // An answer brings an offline plate back; a delivery's result stays in view.
    if (row.state == PlateState::Offline)
        row.state = PlateState::Online;
    // On an ID change, the row moves between the ID lists in sorted position, and lists left empty
    // are removed. Example: rows 0 and 2 share "A" and row 2 answers as "B": A's list [0,2]
    // becomes [0], row 2 is inserted into B's list, and both IDs are redrawn so row 0 loses its
    // duplicate mark.
    const QString was = std::exchange(row.id, plateId);
    if (was == plateId) {
        refreshRow(index);
        return;
    }
    QList<int> &before = m_rowsOfId[was];
    before.removeOne(index);
    if (before.isEmpty())
        m_rowsOfId.remove(was);
    QList<int> &after = m_rowsOfId[plateId];
    after.insert(std::lower_bound(after.begin(), after.end(), index), index);
    refreshIds({was, plateId});
}

void PlateBoard::setState(const QString &address, PlateState state, int percent) {
    const int index = rowOf(address);
    // An address that is not on the board is ignored.
    if (index < 0)
        return;
    Row &row = m_rows[index];
    row.state = state;
    row.percent = percent;
    // This local time is only shown when the plate record holds no delivery time for the row.
    if (state == PlateState::Updated)
        row.time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    refreshRow(index);
}

int PlateBoard::rowOf(const QString &address) const {
    return m_rowOfAddress.value(address, -1);
}

PlateBoard::Shown PlateBoard::shownOf(const Row &row) const {
    // sameId collects the addresses of the other rows with this ID; a row with the same address is
    // the row itself.
    QStringList sameId;
    for (const int other : m_rowsOfId.value(row.id)) {
        // The row being added is not in m_rows yet.
        if (other < m_rows.size() && m_rows[other].address != row.address)
            sameId << m_rows[other].address;
    }
    const PlateState state = shownState(row);
    Shown shown;
    shown.id = row.id;
    shown.name = m_nameOfId.value(row.id);
    shown.state = stateText(state, row.percent, updatedTime(row));
    // A failed delivery leaves the plate with what it showed before.
    if ((state == PlateState::NotConnected || state == PlateState::TransferFailed) && isStale(row))
        shown.state += QLatin1Char(' ') + nettexts::stateOutOfDate();
    shown.full = shown.state;
    if (!sameId.isEmpty()) {
        shown.state += QLatin1Char(' ') + nettexts::duplicateId();
        shown.full = shown.state + QStringLiteral("：") + sameId.join(QStringLiteral(", "));
    }
    // A duplicate ID overrides the state's colour with TransferFailed's colour.
    shown.mark = sameId.isEmpty() ? stateColour(state) : stateColour(PlateState::TransferFailed);
    shown.greyed = state == PlateState::Offline;
    return shown;
}

void PlateBoard::refresh() {
    for (int i = 0; i < m_rows.size(); ++i)
        refreshRow(i);
}

void PlateBoard::refreshIds(const QStringList &ids) {
    // An ID with no rows redraws nothing.
    for (const QString &id : ids) {
        for (const int row : m_rowsOfId.value(id))
            refreshRow(row);
    }
}

void PlateBoard::refreshRow(int i) {
    Row &row = m_rows[i];
    const Shown shown = shownOf(row);
    if (shown == row.shown)
        return;
    const Shown was = std::exchange(row.shown, shown);
    // A change in greyed redraws the whole row because the foreground covers every column.
    if (was.greyed != shown.greyed) {
        emit dataChanged(index(i, 0), index(i, ColumnCount - 1));
        return;
    }
    // The ID cell shows the ID and the mark, and takes its tooltip and accessible description from
    // full.
    if (was.id != shown.id || was.full != shown.full || was.mark != shown.mark)
        emit dataChanged(index(i, IdColumn), index(i, IdColumn));
    if (was.name != shown.name)
        emit dataChanged(index(i, NameColumn), index(i, NameColumn));
    // The state cell's tooltip and accessible text come from full.
    if (was.state != shown.state || was.full != shown.full)
        emit dataChanged(index(i, StateColumn), index(i, StateColumn));
}

QString PlateBoard::findAddress(const QString &plateId) const {
    const int row = rowOfId(plateId);
    return row < 0 ? QString() : m_rows[row].address;
}

int PlateBoard::rowOfId(const QString &plateId) const {
    // The row with the highest answer count wins; for example, rows 1 (answer 5) and 3 (answer 2)
    // with the same ID give row 1. The result is -1 when no row has the ID.
    int found = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == plateId && (found < 0 || m_rows[i].answer >= m_rows[found].answer))
            found = i;
    }
    return found;
}

PlateState PlateBoard::state(int row) const {
    return shownState(m_rows.at(row));
}

PlateState PlateBoard::shownState(const Row &row) const {
    const bool answers = row.state == PlateState::Online || row.state == PlateState::Updated;
    // NotListed applies only to Online rows and only once a name list is set.
    if (row.state == PlateState::Online && m_names && !isListed(row.id))
        return PlateState::NotListed;
    // A plate that answers and is listed shows Updated or OutOfDate by comparing picture keys, but
    // only when both the expected pictures and the record are set. Other states, such as Updating,
    // Offline and failed deliveries, are shown as recorded.
    if (answers && m_expected && m_record && isListed(row.id))
        return isStale(row) ? PlateState::OutOfDate : PlateState::Updated;
    return row.state;
}

bool PlateBoard::isListed(const QString &id) const {
    // An ID counts as listed if it has a name, or if the expected pictures call it blank.
    return m_nameOfId.contains(id) || (m_expected && m_expected->isBlank(id));
}

bool PlateBoard::isStale(const Row &row) const {
    // Without both sources, or for an unlisted ID, there is nothing to compare against, so the row
    // is not stale.
    if (!m_expected || !m_record || !isListed(row.id))
        return false;
    return isStale(row, m_expected->keyOf(row.id));
}

bool PlateBoard::isStale(const Row &row, const QByteArray &key) const {
    if (!m_record)
        return true;
    const std::optional<ShownPicture> shown = m_record->shown(row.id, row.address);
    // The row is stale when there is no key, when the record holds no picture for this ID at this
    // address, or when the record's key differs.
    return key.isEmpty() || !shown || shown->key != key;
}

QString PlateBoard::updatedTime(const Row &row) const {
    // The record's delivery time is preferred, shown in local time; setState()'s stamp is the
    // fallback.
    if (m_record) {
        if (const std::optional<ShownPicture> shown = m_record->shown(row.id, row.address))
            return shown->delivered.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
    }
    return row.time;
}

bool PlateBoard::needsPicture(int row) const {
    const Row &r = m_rows.at(row);
    // Offline and Updating plates never need a picture.
    return r.state != PlateState::Offline && r.state != PlateState::Updating && isStale(r);
}

bool PlateBoard::needsPicture(int row, const QByteArray &key) const {
    const Row &r = m_rows.at(row);
    // This overload compares against the given key and skips the listing check that the first
    // overload makes through isStale(row).
    return r.state != PlateState::Offline && r.state != PlateState::Updating && isStale(r, key);
}

QHash<QString, QString> PlateBoard::addressesById() const {
    // Each ID gets the address of its newest-answering row.
    QHash<QString, QString> out;
    const QHash<QString, int> rows = rowsById();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        out.insert(it.key(), m_rows[it.value()].address);
    return out;
}

QHash<QString, int> PlateBoard::rowsById() const {
    QHash<QString, int> out;
    for (int i = 0; i < m_rows.size(); ++i) {
        const auto seen = out.constFind(m_rows[i].id);
        // The same rule as rowOfId() in one pass: a later row with an equal or higher answer count
        // replaces the earlier one.
        if (seen == out.cend() || m_rows[i].answer >= m_rows[*seen].answer)
            out.insert(m_rows[i].id, i);
    }
    return out;
}

QHash<QString, PlateStates::StateShown> PlateBoard::statesById() const {
    QHash<QString, StateShown> out;
    const QHash<QString, int> rows = rowsById();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const Row &row = m_rows[it.value()];
        const PlateState shown = shownState(row);
        // The out-of-date flag covers OutOfDate itself, and failed deliveries to a stale plate,
        // matching the suffix that shownOf() adds.
        const bool failed =
            shown == PlateState::NotConnected || shown == PlateState::TransferFailed;
        out.insert(it.key(), {int(shown), row.shown.state,
                              shown == PlateState::OutOfDate || (failed && isStale(row))});
    }
    return out;
}

void PlateBoard::watchStates(QObject *receiver, std::function<void()> changed) const {
    // Any row added, removed or redrawn may change an ID's row or what it shows.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, receiver, [changed] { changed(); });
    connect(this, &QAbstractItemModel::dataChanged, receiver, [changed] { changed(); });
    connect(this, &QAbstractItemModel::modelReset, receiver, [changed] { changed(); });
}

QStringList PlateBoard::addresses() const {
    QStringList out;
    out.reserve(m_rows.size());
    // Addresses are listed in row order.
    for (const Row &row : m_rows)
        out << row.address;
    return out;
}

QString PlateBoard::plateId(int row) const {
    return m_rows.at(row).id;
}

QString PlateBoard::address(int row) const {
    return m_rows.at(row).address;
}

} // namespace delvora
