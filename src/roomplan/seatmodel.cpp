/*
 * Exposes a room plan's seats as a Qt list model, one row per seat, joining each seat to the list
 * entry carrying its plate ID, to the board state for that ID and to a cached thumbnail. An
 * ID-to-position map is rebuilt from the name list's signals, and per-seat shared-ID flags are
 * recomputed whenever IDs change. Each edit copies the old plan, changes m_plan, emits the model's
 * signals, then pushes an EditPlan onto the name list's undo stack, so plan and list edits share
 * one history. planChanged follows every edit; seatingChanged follows only changes to seats, IDs
 * or entries.
 */
#include "roomplan/seatmodel.h"

#include <QPointF>
#include <cmath>

#include "namelist/namelist.h"
#include "namelist/plateid.h"
#include "roomplan/editplan.h"
#include "roomplan/roomplantexts.h"

namespace delvora {

SeatModel::SeatModel(NameList &list, QObject *parent) : QAbstractListModel(parent), m_list(list) {
    // A zero-interval single shot fires once control returns to the event loop, so a burst of
    // setThumbnail calls yields one dataChanged.
    m_thumbnailsChanged.setSingleShot(true);
    m_thumbnailsChanged.setInterval(0);
    connect(&m_thumbnailsChanged, &QTimer::timeout, this, [this] {
        if (seatCount() > 0)
            emit dataChanged(index(0), index(seatCount() - 1), {ThumbnailRole});
    });
    // Qt treats an empty role list as every role changed, hence the refresh in that case too.
    connect(&list, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                // Marks and warnings change no text.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) ||
                    roles.contains(Qt::EditRole))
                    refreshEntries();
            });
    // These shift the list positions m_entryOfId stores, so each rebuilds it.
    connect(&list, &QAbstractItemModel::rowsInserted, this, &SeatModel::refreshEntries);
    connect(&list, &QAbstractItemModel::rowsRemoved, this, &SeatModel::refreshEntries);
    connect(&list, &QAbstractItemModel::rowsMoved, this, &SeatModel::refreshEntries);
    connect(&list, &QAbstractItemModel::modelReset, this, &SeatModel::refreshEntries);
    refreshEntries();
}

void SeatModel::setBoard(const PlateStates *board) {
    m_boardWatch = std::make_unique<QObject>();
    const auto refresh = [this, board] {
        // Without a board the map is empty, so every seat reads 未找到 and StateRole gives -1.
        m_boardStates = board ? board->statesById() : QHash<QString, PlateStates::StateShown>();
        refreshAll();
    };
    if (board)
        board->watchStates(m_boardWatch.get(), refresh);
    refresh();
}

void SeatModel::setPlan(RoomPlan plan) {
    // Records no undo step; replacePlan adds one around this.
    beginResetModel();
    m_plan = std::move(plan);
    m_shared = sharedIds(m_plan);
    endResetModel();
    emit planChanged();
    emit seatingChanged();
}

void SeatModel::replacePlan(RoomPlan plan) {
    RoomPlan before = m_plan;
    setPlan(std::move(plan));
    recordEdit(std::move(before), texts::newPlanStep());
}

void SeatModel::recordEdit(RoomPlan before, const QString &text) {
    m_list.undoStack()->push(new EditPlan(*this, std::move(before), text));
}

int SeatModel::entryOfSeat(int seat) const {
    if (seat < 0 || seat >= seatCount())
        return -1;
    // Absent entries are in the map too; -1 when no entry carries the seat's ID.
    return m_entryOfId.value(m_plan.seats[seat].id, -1);
}

int SeatModel::seatOfEntry(int position) const {
    if (position < 0 || position >= m_list.count())
        return -1;
    const QString &id = m_list.at(position).id;
    // Scans in plan order, so when seats share the entry's ID the first one is returned.
    for (int i = 0; i < seatCount(); ++i)
        if (m_plan.seats[i].id == id)
            return i;
    return -1;
}

QList<int> SeatModel::unseatedEntries() const {
    QSet<QString> seated;
    for (const Seat &s : m_plan.seats)
        seated.insert(s.id);
    QList<int> out;
    for (int i = 0; i < m_list.count(); ++i)
        if (!m_list.at(i).absent && !seated.contains(m_list.at(i).id))
            out.append(i);
    return out;
}

int SeatModel::seatAt(QPointF point) const {
    for (int i = 0; i < seatCount(); ++i) {
        const Seat &s = m_plan.seats[i];
        // Each seat covers [x, x+1) × [y, y+1); where seats overlap, the earlier in plan order is
        // returned.
        if (point.x() >= s.x && point.x() < s.x + 1 && point.y() >= s.y && point.y() < s.y + 1)
            return i;
    }
    return -1;
}

bool SeatModel::fits(const Seat &seat, int except) const {
    // except names the seat being moved, so its old place is not a clash, or is -1 for a new seat.
    if (seat.x < 0 || seat.y < 0 || seat.x > RoomPlan::kMaxCoordinate ||
        seat.y > RoomPlan::kMaxCoordinate)
        return false;
    for (int i = 0; i < seatCount(); ++i)
        if (i != except && seatsOverlap(seat, m_plan.seats[i]))
            return false;
    return true;
}

bool SeatModel::moveSeat(int seat, QPointF to) {
    if (seat < 0 || seat >= seatCount())
        return false;
    // Works on a copy, so a rejected move leaves m_plan untouched and records nothing.
    Seat moved = m_plan.seats[seat];
    moved.x = to.x();
    moved.y = to.y();
    if (!fits(moved, seat))
        return false;
    RoomPlan before = m_plan;
    m_plan.seats[seat] = moved;
    const QModelIndex i = index(seat);
    emit dataChanged(i, i, {PositionRole});
    emit planChanged();
    recordEdit(std::move(before), texts::moveSeatStep());
    return true;
}

bool SeatModel::setSeatId(int seat, const QString &text) {
    if (seat < 0 || seat >= seatCount() || text.trimmed().isEmpty())
        return false;
    const QString id = plateIdText(text);
    const int number = id.toInt();
    // An ID beyond 0..kMaxPlateId or equal to the current one is rejected, so no empty step is
    // recorded.
    if (number < 0 || number > kMaxPlateId || id == m_plan.seats[seat].id)
        return false;
    RoomPlan before = m_plan;
    m_plan.seats[seat].id = id;
    m_shared = sharedIds(m_plan);
    // Every row is refreshed because the new ID can flip other seats' shared flags.
    emit dataChanged(index(0), index(seatCount() - 1));
    emit planChanged();
    emit seatingChanged();
    recordEdit(std::move(before), texts::seatIdStep());
    return true;
}

bool SeatModel::setSeatLabel(int seat, const QString &label) {
    if (seat < 0 || seat >= seatCount() || label == m_plan.seats[seat].label)
        return false;
    RoomPlan before = m_plan;
    m_plan.seats[seat].label = label;
    emit dataChanged(index(seat), index(seat));
    emit planChanged();
    recordEdit(std::move(before), texts::seatLabelStep());
    return true;
}

int SeatModel::addSeat(QPointF at) {
    if (seatCount() >= RoomPlan::kMaxSeats)
        return -1;
    Seat seat;
    seat.x = at.x();
    seat.y = at.y();
    if (!fits(seat, -1))
        return -1;
    RoomPlan before = m_plan;
    // A plan without blocks gets a 课桌式 block so the seat has one to belong to.
    if (m_plan.blocks.isEmpty())
        m_plan.blocks.append({BlockKind::Classroom, texts::classroomName()});
    // A row of its own in the last block, so that it joins the seating after every other seat.
    seat.block = int(m_plan.blocks.size()) - 1;
    int lastRow = -1;
    int highest = -1;
    for (const Seat &s : std::as_const(m_plan.seats)) {
        if (s.block == seat.block)
            lastRow = std::max(lastRow, s.row);
        // Non-numeric IDs read as 0 here. With IDs 1 to 12 the new seat gets 13, an empty plan
        // gives 0, and the result is capped at kMaxPlateId.
        highest = std::max(highest, s.id.toInt());
    }
    seat.row = lastRow + 1;
    seat.id = QString::number(std::min(highest + 1, kMaxPlateId));
    // Numbered from the count before appending: a thirteenth seat in a block named 课桌式 becomes 课桌式
    // 13.
    seat.label = texts::blockSeat(m_plan.blocks.last().name, seatCount() + 1);
    const int row = seatCount();
    beginInsertRows({}, row, row);
    m_plan.seats.append(seat);
    m_shared = sharedIds(m_plan);
    endInsertRows();
    // Whole-range SharedIdRole update, since the new ID may repeat an existing seat's.
    emit dataChanged(index(0), index(seatCount() - 1), {SharedIdRole});
    emit planChanged();
    emit seatingChanged();
    recordEdit(std::move(before), texts::addSeatStep());
    return row;
}

bool SeatModel::removeSeat(int seat) {
    if (seat < 0 || seat >= seatCount())
        return false;
    RoomPlan before = m_plan;
    beginRemoveRows({}, seat, seat);
    m_plan.seats.removeAt(seat);
    m_shared = sharedIds(m_plan);
    endRemoveRows();
    // With no seats left there is no valid range to announce.
    if (seatCount() > 0)
        emit dataChanged(index(0), index(seatCount() - 1), {SharedIdRole});
    emit planChanged();
    emit seatingChanged();
    recordEdit(std::move(before), texts::removeSeatStep());
    return true;
}

bool SeatModel::setFixed(const QList<int> &seats, bool fixed) {
    // Copied before the loop; if nothing changes it is dropped, otherwise one step covers every
    // seat changed.
    RoomPlan before = m_plan;
    QList<int> changed;
    for (int seat : seats) {
        if (seat >= 0 && seat < seatCount() && m_plan.seats[seat].fixed != fixed) {
            m_plan.seats[seat].fixed = fixed;
            changed << seat;
        }
    }
    if (changed.isEmpty())
        return false;
    for (int seat : std::as_const(changed))
        emit dataChanged(index(seat), index(seat));
    emit planChanged();
    recordEdit(std::move(before), fixed ? texts::fixSeatStep() : texts::unfixSeatStep());
    return true;
}

QStringList SeatModel::seatIds() const {
    QStringList out;
    out.reserve(m_plan.seats.size());
    for (const Seat &s : m_plan.seats)
        out << s.id;
    return out;
}

QStringList SeatModel::emptySeatIds(const QList<int> *seats) const {
    QStringList out;
    const auto add = [&](int seat) {
        const QString &id = m_plan.seats[seat].id;
        // Each ID once, only for seats with an ID and no entry; seats is a subset or null for all,
        // and out-of-range indices are skipped.
        if (!id.isEmpty() && entryOfSeat(seat) < 0 && !out.contains(id))
            out << id;
    };
    if (seats) {
        for (int seat : *seats)
            if (seat >= 0 && seat < seatCount())
                add(seat);
    } else {
        for (int seat = 0; seat < seatCount(); ++seat)
            add(seat);
    }
    return out;
}

void SeatModel::setThumbnailLook(const PictureLook &look) {
    // An unchanged layout and background keep the thumbnails; otherwise keys and images are all
    // rebuilt.
    if (look.layout == m_look.layout && look.background.cacheKey() == m_look.background.cacheKey())
        return;
    m_look = look;
    m_keyer = PictureKeyer(look);
    m_keyOfEntry.clear();
    clearThumbnails();
}

QByteArray SeatModel::pictureKeyOf(int entry) const {
    if (entry < 0 || entry >= m_list.count())
        return {};
    // Resized lazily to the list; an empty key means not yet computed, and refreshEntries clears
    // the cache whenever entries change.
    if (m_keyOfEntry.size() != m_list.count())
        m_keyOfEntry = QList<QByteArray>(m_list.count());
    QByteArray &key = m_keyOfEntry[entry];
    if (key.isEmpty())
        key = m_keyer.key(m_list.at(entry).texts());
    return key;
}

void SeatModel::setThumbnail(const QByteArray &key, const QImage &thumbnail) {
    // Stored by key, so seats whose entries give the same key share one image.
    m_thumbnails.insert(key, thumbnail);
    // Thumbnails come in bursts: the seats hear of them once the burst is over.
    m_thumbnailsChanged.start();
}

void SeatModel::clearThumbnails() {
    m_thumbnails.clear();
    if (seatCount() > 0)
        emit dataChanged(index(0), index(seatCount() - 1), {ThumbnailRole});
}

void SeatModel::refreshEntries() {
    m_keyOfEntry.clear();
    m_entryOfId.clear();
    for (int i = 0; i < m_list.count(); ++i)
        m_entryOfId.insertFirst(m_list.at(i).id, i);
    refreshAll();
    emit seatingChanged();
}

void SeatModel::refreshAll() {
    if (seatCount() > 0)
        emit dataChanged(index(0), index(seatCount() - 1));
}

QString SeatModel::readout(int seat) const {
    const QModelIndex i = index(seat);
    QString id = m_plan.seats[seat].id;
    // data has already checked the row. A shared ID gets ID重复 appended, an empty seat reads 空位
    // with no organisation, and the state comes from StateTextRole, so 未找到 off the board.
    if (m_shared.value(seat))
        id += u' ' + texts::duplicateId();
    const int entry = entryOfSeat(seat);
    const QString name = entry < 0 ? texts::emptySeat() : m_list.at(entry).name;
    const QString organisation = entry < 0 ? QString() : m_list.at(entry).organisation;
    const QString readout = texts::seatReadout(m_plan.seats[seat].label, id, name, organisation,
                                               data(i, StateTextRole).toString());
    return m_plan.seats[seat].fixed ? texts::fixedSeatReadout(readout) : readout;
}

int SeatModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : seatCount();
}

QVariant SeatModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= seatCount())
        return {};
    const int seat = index.row();
    const Seat &s = m_plan.seats[seat];
    const int entry = entryOfSeat(seat);
    const auto onBoard = m_boardStates.constFind(s.id);
    const bool found = onBoard != m_boardStates.cend();
    switch (role) {
    case Qt::DisplayRole:
        return entry < 0 ? texts::emptySeat() : m_list.at(entry).name;
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return readout(seat);
    case LabelRole:
        return s.label;
    case IdRole:
        return s.id;
    case NameRole:
        return entry < 0 ? QString() : m_list.at(entry).name;
    case OrganisationRole:
        return entry < 0 ? QString() : m_list.at(entry).organisation;
    case EntryRole:
        return entry;
    case StateRole:
        return found ? onBoard->state : -1;
    case StateTextRole:
        return found ? onBoard->text : texts::notFound();
    case SharedIdRole:
        return m_shared.value(seat);
    case PositionRole:
        return QPointF(s.x, s.y);
    case ThumbnailRole:
        // An empty image until setThumbnail has stored one for the entry's key.
        return entry < 0 ? QImage() : m_thumbnails.value(pictureKeyOf(entry));
    case FixedRole:
        return s.fixed;
    default:
        return {};
    }
}

Qt::ItemFlags SeatModel::flags(const QModelIndex &index) const {
    // The root accepts drops too, while every seat can be selected, dragged and dropped on.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

} // namespace delvora
