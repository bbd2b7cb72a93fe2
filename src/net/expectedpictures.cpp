/*
 * Keeps, for each plate ID, the key of the picture that plate should show, and recomputes the keys
 * off the GUI thread after every relevant change. Row changes, text edits and design changes call
 * schedule. schedule bumps a generation counter and starts a zero-interval single-shot timer
 * unless a run is already busy. start copies the entries, look and seat IDs, works out the keys on
 * the pool, and queues take back to this object's thread. take stores the keys, reports the IDs
 * whose key changed, and runs again when the generation moved during the run, so no change is
 * missed.
 */
#include "net/expectedpictures.h"

#include "layout/picturekey.h"
#include "layout/platedesign.h"
#include "namelist/namelist.h"

namespace delvora {

ExpectedPictures::ExpectedPictures(const NameList &list, const PlateDesign &design, QObject *parent)
    : QObject(parent), m_list(list), m_design(design) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ExpectedPictures::start);
    connect(&list, &QAbstractItemModel::modelReset, this, &ExpectedPictures::schedule);
    connect(&list, &QAbstractItemModel::rowsInserted, this, &ExpectedPictures::schedule);
    connect(&list, &QAbstractItemModel::rowsRemoved, this, &ExpectedPictures::schedule);
    connect(&list, &QAbstractItemModel::rowsMoved, this, &ExpectedPictures::schedule);
    connect(&list, &QAbstractItemModel::layoutChanged, this, &ExpectedPictures::schedule);
    // Marks and warnings change no text.
    connect(&list, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                // A dataChanged that names no roles may touch any role, so it counts as a text
                // change.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) ||
                    roles.contains(Qt::EditRole))
                    schedule();
            });
    connect(&design, &PlateDesign::changed, this, &ExpectedPictures::schedule);
    schedule();
}

ExpectedPictures::~ExpectedPictures() = default;

void ExpectedPictures::schedule() {
    // The counter lets take tell whether its keys are stale. While a run is busy the timer is left
    // idle, and take restarts it.
    ++m_generation;
    if (!m_running)
        m_timer.start();
}

void ExpectedPictures::setSeatIds(const QStringList &ids) {
    if (ids == m_seatIds)
        return;
    m_seatIds = ids;
    schedule();
}

void ExpectedPictures::start() {
    m_running = true;
    const quint64 generation = m_generation;
    QList<NameRecord> entries = m_list.entries();
    PictureLook look = m_design.look();
    // Everything the pool task reads is captured by value, so the list and design may change while
    // it runs.
    m_tasks.start([this, generation, entries = std::move(entries), look = std::move(look),
                   seatIds = m_seatIds] {
        const PictureKeyer keyer(look);
        QHash<QString, QByteArray> keys;
        keys.reserve(entries.size());
        // The last entry with an ID gives the picture its plate keeps.
        for (const NameRecord &entry : entries)
            if (!entry.absent)
                keys.insert(entry.id, keyer.key(entry.texts()));
        // A seat nobody sits on shows the bare background.
        QSet<QString> blankIds;
        // Empty seat IDs are skipped. A seat whose ID an entry present carries keeps that entry's
        // key.
        for (const QString &id : seatIds) {
            if (!id.isEmpty() && !keys.contains(id))
                blankIds.insert(id);
        }
        if (!blankIds.isEmpty()) {
            // All blank seats share one key, worked out once from empty plate texts.
            const QByteArray blank = keyer.key(PlateTexts{});
            for (const QString &id : std::as_const(blankIds))
                keys.insert(id, blank);
        }
        // Queued to this object, so the results reach take on the thread that owns m_keys.
        QMetaObject::invokeMethod(
            this,
            [this, generation, keys = std::move(keys), blankIds = std::move(blankIds)]() mutable {
                take(generation, std::move(keys), std::move(blankIds));
            },
            Qt::QueuedConnection);
    });
}

void ExpectedPictures::take(quint64 generation, QHash<QString, QByteArray> keys,
                            QSet<QString> blankIds) {
    m_running = false;
    m_blankIds = std::move(blankIds);
    QStringList changedIds;
    // A new ID counts as changed, because value() of a missing ID is empty. An old ID that no
    // longer has a key also counts as changed.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        if (m_keys.value(it.key()) != it.value())
            changedIds << it.key();
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it)
        if (!keys.contains(it.key()))
            changedIds << it.key();
    m_keys = std::move(keys);
    // A change arrived while the pool worked, so another run starts. The active timer then keeps
    // current from being emitted below.
    if (generation != m_generation)
        m_timer.start();
    if (!changedIds.isEmpty())
        emit changed(changedIds);
    if (isCurrent())
        emit current();
}

} // namespace delvora
