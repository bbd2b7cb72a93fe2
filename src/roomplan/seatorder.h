#pragma once

#include <QList>

#include "roomplan/roomplan.h"

namespace delvora {

// The orders 排座 seats by.
enum class SeatOrder {
    CentreLeftFirst,  // 居中·先左后右
    CentreRightFirst, // 居中·先右后左
    LeftToRight,      // 从左到右
    Snake,            // 蛇形
};

// The places 0..n-1 of a row of n seats (left to right) in the order ranks take them;
// `rowOfBlock` counts the rows of the block from the front (蛇形 turns on every second one).
QList<int> rowOrder(int n, SeatOrder order, int rowOfBlock);

// The seats of the plan (indices) in the order ranks take them: block by block in block order,
// the rows of a block front to back, each row in `order`.
QList<int> seatOrder(const RoomPlan &plan, SeatOrder order);

} // namespace delvora
