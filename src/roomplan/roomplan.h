#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace delvora {

// The kinds of seat blocks a room is made of.
enum class BlockKind {
    Dais,        // 主席台: one row facing the room
    Classroom,   // 课桌式: rows of seats, optionally with an aisle
    UShape,      // U形: a row at the back with a side on the left and one on the right
    Hollow,      // 回字形: seats on the four sides of one table
    RoundTables, // 圆桌: tables with seats around each
};

// One seat: where it is drawn (in seat widths, the front of the room at the top), what it is
// called and which plate stands on it. `row` and `place` say where the seat stands in its
// block for seating by rank: rows front to back, places left to right (around a table: clockwise
// from the top).
struct Seat {
    int block = 0;
    int row = 0;
    int place = 0;
    double x = 0;
    double y = 0;
    QString label;
    QString id;
    // 固定座位: 排座 leaves the seat and the entry on it alone.
    bool fixed = false;

    bool operator==(const Seat &) const = default;
};

struct SeatBlock {
    BlockKind kind = BlockKind::Classroom;
    QString name;

    bool operator==(const SeatBlock &) const = default;
};

// The room plan: the blocks in the order they are seated, and the seats.
struct RoomPlan {
    static constexpr int kMaxSeats = 2000;
    static constexpr double kMaxCoordinate = 10000;

    QList<SeatBlock> blocks;
    QList<Seat> seats;

    bool isEmpty() const { return seats.isEmpty(); }
    bool operator==(const RoomPlan &) const = default;
};

// One block of 新建座位图. For 课桌式 `rows` × `seats` with an aisle after seat `aisleAfter`
// (0 for none); for 主席台 `seats`; for U形 `seats` at the back and `rows` on each side; for
// 回字形 `seats` on the top and bottom sides and `rows` on the left and right; for 圆桌 `rows`
// tables of `seats` each.
struct BlockShape {
    BlockKind kind = BlockKind::Classroom;
    int rows = 1;
    int seats = 1;
    int aisleAfter = 0;
};

enum class Numbering { ReadingOrder, Snake };

// Why a plan cannot be made.
enum class PlanFault { None, Empty, TooManySeats, IdsBeyondRange };

struct MadePlan {
    RoomPlan plan;
    PlanFault fault = PlanFault::None;
};

// The seats of the blocks, one block below the other, numbered from `firstId` in reading order
// (line by line, left to right) or S-shape (every second line right to left).
MadePlan makePlan(const QList<BlockShape> &blocks, int firstId, Numbering numbering);

// The seats' count in a block as the shape describes it.
int seatCount(const BlockShape &shape);

// Whether two seats are drawn on top of each other.
bool seatsOverlap(const Seat &a, const Seat &b);

// The first pair of seats that overlap or share block, row and place; none when the plan is
// sound.
std::optional<std::pair<int, int>> clashingSeats(const RoomPlan &plan);

// The seats whose plate ID another seat carries too.
QList<bool> sharedIds(const RoomPlan &plan);

} // namespace delvora
