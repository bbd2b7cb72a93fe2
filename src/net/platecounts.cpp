/*
 * Sums up the plate board for the status bar. countPlates() tallies each row's PlateBoard::state()
 * into a PlateCounts, and plateCountsText() turns those tallies into one joined summary line.
 */
#include "net/platecounts.h"

#include <QStringList>

#include "net/nettexts.h"
#include "net/plateboard.h"

namespace delvora {

PlateCounts countPlates(int entries, const PlateBoard &board) {
    PlateCounts counts;
    counts.entries = entries;
    for (int row = 0; row < board.rowCount(); ++row) {
        const PlateState state = board.state(row);
        ++counts.byState[size_t(state)];
        // Every state but Offline counts as online, NotListed and failed deliveries included.
        if (state != PlateState::Offline)
            ++counts.online;
    }
    return counts;
}

QString plateCountsText(const PlateCounts &counts) {
    QStringList parts{nettexts::countEntries(counts.entries)};
    if (counts.online > 0)
        parts << nettexts::countOnline(counts.online);
    // The online plates' own states, in the order a picture goes through them.
    for (PlateState state : {PlateState::Updating, PlateState::Updated, PlateState::OutOfDate,
                             PlateState::NotConnected, PlateState::TransferFailed,
                             PlateState::NotListed, PlateState::Offline}) {
        // Online itself is not in this loop, so plates in that plain state appear only in the
        // online total.
        if (counts.of(state) > 0)
            parts << nettexts::countInState(state, counts.of(state));
    }
    return parts.join(nettexts::countSeparator());
}

} // namespace delvora
