#pragma once

#include "roomplan/roomplan.h"

namespace delvora::test {

// A 主席台 of 3 above one row of 3, plate IDs 100-105 in reading order.
inline RoomPlan samplePlan() {
    return makePlan({{BlockKind::Dais, 1, 3, 0}, {BlockKind::Classroom, 1, 3, 0}}, 100,
                    Numbering::ReadingOrder)
        .plan;
}

} // namespace delvora::test
