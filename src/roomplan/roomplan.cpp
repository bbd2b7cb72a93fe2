/*
 * Builds a room plan from block shapes and checks a finished plan's seats. makePlan first adds up
 * seatCount over the blocks to reject empty, oversized or out-of-range plans. It then lays out
 * each block with blockSeats at its own origin and stacks the blocks top to bottom, centred on the
 * widest. Finally it sorts the seats into lines to hand out consecutive plate IDs. clashingSeats
 * and sharedIds examine a plan, with seatsOverlap as the test that two seats' unit squares meet;
 * coordinates are in seat widths with y growing away from the front.
 */
#include "roomplan/roomplan.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <tuple>

#include "namelist/plateid.h"
#include "roomplan/roomplantexts.h"

namespace delvora {

namespace {

constexpr double kBlockGap = 1.5; // between one block and the next, in seat widths
constexpr int kTablesPerLine = 4;

// The seats of one block with its own origin at the top left.
QList<Seat> blockSeats(const BlockShape &shape, int block) {
    QList<Seat> out;
    auto add = [&](int row, int place, double x, double y, QString label) {
        out.append({block, row, place, x, y, std::move(label), {}});
    };
    switch (shape.kind) {
    case BlockKind::Dais:
        for (int s = 0; s < shape.seats; ++s)
            add(0, s, s, 0, texts::daisSeat(s + 1));
        break;
    case BlockKind::Classroom:
        for (int r = 0; r < shape.rows; ++r)
            for (int s = 0; s < shape.seats; ++s) {
                // aisleAfter counts the seats before the aisle: with aisleAfter 3, seats 0 to 2
                // sit at x 0 to 2 and seat 3 at x 4, leaving one seat width empty.
                const double gap = shape.aisleAfter > 0 && s >= shape.aisleAfter ? 1 : 0;
                add(r, s, s + gap, r, texts::rowSeat(r + 1, s + 1));
            }
        break;
    case BlockKind::UShape: {
        // The back row first (the head of the U), then the left and the right side front to
        // back; labels count around the U from the front left.
        const QString name = texts::uShapeName();
        // The code places the left side at x 0 going back, then the back row at y rows, then the
        // right side at x seats+1 coming forward. With seats 3 and rows 2, labels 1-2 are on the
        // left, 3-5 at the back and 6-7 on the right, seven as seatCount says. Row 0 is the back,
        // 1 the left side, 2 the right.
        int number = 0;
        for (int r = 0; r < shape.rows; ++r)
            add(1, r, 0, r, texts::blockSeat(name, ++number));
        for (int s = 0; s < shape.seats; ++s)
            add(0, s, s + 1, shape.rows, texts::blockSeat(name, ++number));
        for (int r = shape.rows - 1; r >= 0; --r)
            add(2, r, shape.seats + 1, r, texts::blockSeat(name, ++number));
        break;
    }
    case BlockKind::Hollow: {
        // Top, left, right, bottom side; labels clockwise from the top left.
        const QString name = texts::hollowName();
        // The corners at x 0 and x seats+1 stay empty, so the block spans seats+2 by rows+2; rows
        // are 0 top, 1 left, 2 right, 3 bottom.
        int number = 0;
        for (int s = 0; s < shape.seats; ++s)
            add(0, s, s + 1, 0, texts::blockSeat(name, ++number));
        for (int r = 0; r < shape.rows; ++r)
            add(2, r, shape.seats + 1, r + 1, texts::blockSeat(name, ++number));
        for (int s = shape.seats - 1; s >= 0; --s)
            add(3, s, s + 1, shape.rows + 1, texts::blockSeat(name, ++number));
        for (int r = shape.rows - 1; r >= 0; --r)
            add(1, r, 0, r + 1, texts::blockSeat(name, ++number));
        break;
    }
    case BlockKind::RoundTables: {
        // Adjacent seats stand at least 1.5 seat widths apart, so their squares never meet.
        const double radius =
            std::max(1.0, 0.75 / std::sin(std::numbers::pi / std::max(2, shape.seats)));
        const double cell = 2 * radius + 2;
        for (int t = 0; t < shape.rows; ++t) {
            // Each table sits in a square cell of side 2r+2, so one clear seat width separates the
            // outer seats of neighbouring tables.
            const double cx = radius + (t % kTablesPerLine) * cell;
            const double cy = radius + (t / kTablesPerLine) * cell;
            QString table;
            // Names tables A to Z, then AA, AB and on: table 26 prepends A for 26 % 26, then n
            // becomes 0 and prepends another A. The seats that follow start at angle -π/2, the top
            // since y grows downward, and go clockwise on screen.
            for (int n = t;; n = n / 26 - 1) {
                table.prepend(QChar(u'A' + n % 26));
                if (n < 26)
                    break;
            }
            for (int s = 0; s < shape.seats; ++s) {
                const double a = -std::numbers::pi / 2 + 2 * std::numbers::pi * s / shape.seats;
                // Rounded to hundredths so seats meant to share a height compare equal within
                // sameLine's 0.01.
                const double x = std::round((cx + radius * std::cos(a)) * 100) / 100;
                const double y = std::round((cy + radius * std::sin(a)) * 100) / 100;
                add(t, s, x, y, texts::tableSeat(table, s + 1));
            }
        }
        break;
    }
    }
    return out;
}

bool sameLine(double a, double b) {
    return std::abs(a - b) < 0.01;
}

} // namespace

int seatCount(const BlockShape &shape) {
    // Negative counts become zero; the product is taken in 64 bits and capped at kMaxSeats+1, so a
    // huge shape neither overflows int nor slips under the limit makePlan checks.
    const qint64 rows = std::max(0, shape.rows);
    const qint64 seats = std::max(0, shape.seats);
    qint64 n = 0;
    switch (shape.kind) {
    case BlockKind::Dais:
        n = seats;
        break;
    case BlockKind::Classroom:
    case BlockKind::RoundTables:
        n = rows * seats;
        break;
    case BlockKind::UShape:
        n = seats + 2 * rows;
        break;
    case BlockKind::Hollow:
        n = 2 * seats + 2 * rows;
        break;
    }
    return int(std::min<qint64>(n, RoomPlan::kMaxSeats + 1));
}

MadePlan makePlan(const QList<BlockShape> &blocks, int firstId, Numbering numbering) {
    qint64 total = 0;
    for (const BlockShape &shape : blocks)
        total += seatCount(shape);
    if (total == 0)
        return {{}, PlanFault::Empty};
    if (total > RoomPlan::kMaxSeats)
        return {{}, PlanFault::TooManySeats};
    // The last ID handed out is firstId+total-1, computed in 64 bits because total is qint64.
    if (firstId < 0 || firstId + total - 1 > kMaxPlateId)
        return {{}, PlanFault::IdsBeyondRange};

    // Each block below the one before, all centred on the widest.
    QList<QList<Seat>> parts;
    double widest = 0;
    for (int b = 0; b < blocks.size(); ++b) {
        parts.append(blockSeats(blocks[b], b));
        for (const Seat &s : std::as_const(parts.last()))
            widest = std::max(widest, s.x);
    }
    RoomPlan plan;
    double top = 0;
    for (int b = 0; b < blocks.size(); ++b) {
        const BlockKind kind = blocks[b].kind;
        const QString names[] = {texts::daisName(), texts::classroomName(), texts::uShapeName(),
                                 texts::hollowName(), texts::roundTablesName()};
        plan.blocks.append({kind, names[int(kind)]});
        double width = 0;
        double height = 0;
        for (const Seat &s : std::as_const(parts[b])) {
            width = std::max(width, s.x);
            height = std::max(height, s.y);
        }
        // Offset rounded to the nearest half seat: widest 9 and width 5.92 give 1.54, doubled
        // 3.08, rounded 3, halved 1.5.
        const double left = std::round((widest - width) / 2 * 2) / 2;
        for (Seat s : std::as_const(parts[b])) {
            s.x += left;
            s.y += top;
            plan.seats.append(std::move(s));
        }
        // height is the top edge of the lowest seat, so the 1 adds that seat's depth before
        // kBlockGap; a block with no seats keeps its SeatBlock entry but takes no room.
        if (!parts[b].isEmpty())
            top += height + 1 + kBlockGap;
    }

    // Line by line, left to right; in S-shape every second line right to left.
    QList<int> order(plan.seats.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Seat &l = plan.seats[a];
        const Seat &r = plan.seats[b];
        return sameLine(l.y, r.y) ? l.x < r.x : l.y < r.y;
    });
    int line = 0;
    for (qsizetype i = 0; i < order.size();) {
        qsizetype end = i;
        while (end < order.size() && sameLine(plan.seats[order[end]].y, plan.seats[order[i]].y))
            ++end;
        // A 课桌式 block of 2 rows × 3 seats from firstId 1 gets 1,2,3 then 4,5,6 in reading order,
        // and 1,2,3 then 6,5,4 from left to right in S-shape.
        if (numbering == Numbering::Snake && line % 2 == 1)
            std::reverse(order.begin() + i, order.begin() + end);
        i = end;
        ++line;
    }
    for (qsizetype i = 0; i < order.size(); ++i)
        plan.seats[order[i]].id = QString::number(firstId + i);
    return {plan, PlanFault::None};
}

bool seatsOverlap(const Seat &a, const Seat &b) {
    // Seats are unit squares; seats exactly one width apart only touch, and the 1e-6 margin keeps
    // rounding from turning touching seats into overlapping ones.
    constexpr double kTouch = 1 - 1e-6;
    return std::abs(a.x - b.x) < kTouch && std::abs(a.y - b.y) < kTouch;
}

std::optional<std::pair<int, int>> clashingSeats(const RoomPlan &plan) {
    // By x, so that only neighbours within one seat width are compared.
    QList<int> byX(plan.seats.size());
    std::iota(byX.begin(), byX.end(), 0);
    std::sort(byX.begin(), byX.end(),
              [&](int a, int b) { return plan.seats[a].x < plan.seats[b].x; });
    // Overlap needs |dx| < 1, so the inner loop stops at the first seat one width or more to the
    // right; pairs come back with the lower plan index first.
    for (qsizetype i = 0; i < byX.size(); ++i)
        for (qsizetype j = i + 1; j < byX.size() && plan.seats[byX[j]].x - plan.seats[byX[i]].x < 1;
             ++j)
            if (seatsOverlap(plan.seats[byX[i]], plan.seats[byX[j]]))
                return std::pair{std::min(byX[i], byX[j]), std::max(byX[i], byX[j])};
    // Reached only when no seats overlap; returns the earlier seat and the first later one that
    // repeats its block, row and place.
    std::map<std::tuple<int, int, int>, int> where;
    for (int i = 0; i < plan.seats.size(); ++i) {
        const Seat &s = plan.seats[i];
        const auto [it, fresh] = where.try_emplace({s.block, s.row, s.place}, i);
        if (!fresh)
            return std::pair{it->second, i};
    }
    return {};
}

QList<bool> sharedIds(const RoomPlan &plan) {
    QHash<QString, int> count;
    for (const Seat &s : plan.seats)
        ++count[s.id];
    QList<bool> out;
    out.reserve(plan.seats.size());
    for (const Seat &s : plan.seats)
        out.append(count.value(s.id) > 1);
    return out;
}

} // namespace delvora
