#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QObject;

namespace delvora {

// What the plate board shows of the plates it found, by plate ID, for readers that must not
// depend on the network (the seats of the room plan).
class PlateStates {
public:
    struct StateShown {
        int state = -1; // a PlateState as int
        QString text;   // the board's 状态 cell
        // 待更新: the plate answers but does not show the picture its entry gives now, or its
        // last delivery failed while it was so.
        bool outOfDate = false;
    };

    virtual ~PlateStates() = default;

    // Every plate ID on the board with what is shown for it; of several plates with one ID, the
    // one that answered last.
    virtual QHash<QString, StateShown> statesById() const = 0;
    // Calls `changed` after every change that may touch statesById(), for as long as both this
    // and `receiver` live.
    virtual void watchStates(QObject *receiver, std::function<void()> changed) const = 0;
};

} // namespace delvora
