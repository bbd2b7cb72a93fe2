/*
 * Turns a room plan into the order in which ranks fill its seats. seatOrder groups seat indices by
 * block, row and place in ascending key order, then asks rowOrder how to order the places of each
 * row.
 */
#include "roomplan/seatorder.h"

#include <algorithm>
#include <map>

namespace delvora {

QList<int> rowOrder(int n, SeatOrder order, int rowOfBlock) {
    QList<int> out;
    out.reserve(n);
    switch (order) {
    case SeatOrder::CentreLeftFirst:
    case SeatOrder::CentreRightFirst: {
        // The left one of the centre pair (or the centre), then outwards left, right, ...
        int left = (n - 1) / 2;
        int right = left + 1;
        if (n % 2 == 1)
            out.append(left--);
        while (int(out.size()) < n) {
            if (left >= 0)
                out.append(left--);
            if (right < n)
                out.append(right++);
        }
        if (order == SeatOrder::CentreRightFirst)
            for (int &p : out)
                p = n - 1 - p;
        break;
    }
    case SeatOrder::LeftToRight:
    case SeatOrder::Snake:
        for (int p = 0; p < n; ++p)
            out.append(p);
        // Rows 1, 3, … of a block run right to left: row 0 gives 0, 1, 2 and row 1 gives 2, 1, 0.
        if (order == SeatOrder::Snake && rowOfBlock % 2 == 1)
            std::reverse(out.begin(), out.end());
        break;
    }
    return out;
}

QList<int> seatOrder(const RoomPlan &plan, SeatOrder order) {
    // block -> row -> place -> seat
    std::map<int, std::map<int, std::map<int, int>>> blocks;
    for (int i = 0; i < plan.seats.size(); ++i) {
        const Seat &s = plan.seats[i];
        // emplace keeps the first seat at a block, row and place, so a later seat with the same
        // three is left out of the order.
        blocks[s.block][s.row].emplace(s.place, i);
    }
    QList<int> out;
    out.reserve(plan.seats.size());
    for (const auto &[block, rows] : blocks) {
        // Counts the rows present in the block, not their row numbers, so a gap in numbering does
        // not shift the snake.
        int rowOfBlock = 0;
        for (const auto &[row, places] : rows) {
            QList<int> seats;
            for (const auto &[place, seat] : places)
                seats.append(seat);
            for (int p : rowOrder(int(seats.size()), order, rowOfBlock++))
                out.append(seats[p]);
        }
    }
    return out;
}

} // namespace delvora
