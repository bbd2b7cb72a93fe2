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
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) ||
                    roles.contains(Qt::EditRole))
                    schedule();
            });
    connect(&design, &PlateDesign::changed, this, &ExpectedPictures::schedule);
    schedule();
}

ExpectedPictures::~ExpectedPictures() = default;

void ExpectedPictures::schedule() {
    ++m_generation;
    if (!m_running)
        m_timer.start();
}

void ExpectedPictures::start() {
    m_running = true;
    const quint64 generation = m_generation;
    QList<NameRecord> entries = m_list.entries();
    PictureLook look = m_design.look();
    m_tasks.start([this, generation, entries = std::move(entries), look = std::move(look)] {
        const PictureKeyer keyer(look);
        QHash<QString, QByteArray> keys;
        keys.reserve(entries.size());
        // The last entry with an ID gives the picture its plate keeps.
        for (const NameRecord &entry : entries)
            keys.insert(entry.id, keyer.key(entry.texts()));
        QMetaObject::invokeMethod(
            this,
            [this, generation, keys = std::move(keys)]() mutable {
                take(generation, std::move(keys));
            },
            Qt::QueuedConnection);
    });
}

void ExpectedPictures::take(quint64 generation, QHash<QString, QByteArray> keys) {
    m_running = false;
    QStringList changedIds;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        if (m_keys.value(it.key()) != it.value())
            changedIds << it.key();
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it)
        if (!keys.contains(it.key()))
            changedIds << it.key();
    m_keys = std::move(keys);
    if (generation != m_generation)
        m_timer.start();
    if (!changedIds.isEmpty())
        emit changed(changedIds);
    if (isCurrent())
        emit current();
}

} // namespace delvora
