#pragma once

#include <QString>
#include <array>

#include "net/platestate.h"

namespace delvora {

class PlateBoard;

// How many entries the name list holds and how many plates the board shows in each state, as
// the status bar sums them up.
struct PlateCounts {
    int entries = 0;
    // Every plate that has not gone offline, whatever became of its picture.
    int online = 0;
    // The plates in each state, indexed by PlateState.
    std::array<int, int(PlateState::OutOfDate) + 1> byState{};

    int of(PlateState state) const { return byState[size_t(state)]; }
    bool operator==(const PlateCounts &) const = default;
};

PlateCounts countPlates(int entries, const PlateBoard &board);

// "名单 12 · 在线 10 · 已更新 8 · 待更新 2 · 离线 2": the list, then the online plates broken down
// by what became of their pictures, then the offline ones; a state without plates is left out.
QString plateCountsText(const PlateCounts &counts);

} // namespace delvora
