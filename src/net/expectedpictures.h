#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include "layout/picturepool.h"

namespace delvora {

class NameList;
class PlateDesign;

// The picture each plate is to show now: for every plate ID of the name list, the key
// (pictureKey()) of the picture an update of every entry leaves on it, that of the last entry
// with the ID, drawn with the design as it is; an absent entry has no plate. A plate of a seat
// that no entry present carries is to show the background without text. Worked out on the
// picture pool soon after each change of the list, the seats or the design; nothing is drawn
// for it.
class ExpectedPictures : public QObject {
    Q_OBJECT
public:
    ExpectedPictures(const NameList &list, const PlateDesign &design, QObject *parent = nullptr);
    ~ExpectedPictures() override;

    // The key for this plate ID; empty when no entry carries it (or before the first keys are
    // worked out).
    QByteArray keyOf(const QString &id) const { return m_keys.value(id); }
    // The plate IDs of the room plan's seats; an ID no entry carries is a blank plate.
    void setSeatIds(const QStringList &ids);
    // Whether the plate is a seat's that no entry present carries (its key is that of a blank
    // picture).
    bool isBlank(const QString &id) const { return m_blankIds.contains(id); }
    // Whether the keys follow every change made so far.
    bool isCurrent() const { return !m_timer.isActive() && !m_running; }

signals:
    // The keys of these plate IDs changed.
    void changed(const QStringList &ids);
    // The keys follow every change made so far.
    void current();

private:
    void schedule();
    void start();
    void take(quint64 generation, QHash<QString, QByteArray> keys, QSet<QString> blankIds);

    const NameList &m_list;
    const PlateDesign &m_design;
    QHash<QString, QByteArray> m_keys;
    QStringList m_seatIds;
    QSet<QString> m_blankIds;
    QTimer m_timer;
    quint64 m_generation = 0; // changes so far
    bool m_running = false;
    PoolTasks m_tasks; // last: waited for before the rest goes
};

} // namespace delvora
