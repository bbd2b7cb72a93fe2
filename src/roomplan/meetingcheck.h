#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "common/platestates.h"
#include "namelist/namerecord.h"
#include "roomplan/roomplan.h"

namespace delvora {

class NameList;

// 会前检查: what is not ready before the doors open, in groups shown in this order.
enum class CheckGroup {
    Unseated,     // a present entry whose plate ID no seat carries (only with a plan)
    EmptySeats,   // a seat whose plate ID no present entry carries
    PlatesAbsent, // a seat with an entry whose plate is 离线 or not on the board (未找到)
    OutOfDate,    // a listed plate that reads 待更新, also after a failed delivery
    SharedIds,    // an entry whose ID another present entry carries, a seat likewise
    Overflowing,  // an entry whose texts do not fit the plate
    AbsentSeated, // an absent entry that still holds a seat (see checkMeeting)
};
inline constexpr int kCheckGroupCount = 7;

// One thing found, naming the entry (list position, 序号, 名字, ID) or the seat (index, label,
// ID) it is about; `detail` says more where there is more (the plate's state, the 序号 of the
// other entries with the ID, the rows that overflow).
struct CheckItem {
    CheckGroup group = CheckGroup::Unseated;
    int entry = -1; // list position, -1 for an item about a seat
    int seat = -1;  // seat index, -1 for an item about an entry
    int seq = 0;
    QString name = {};
    QString id = {};
    QString label = {}; // the seat's
    QString detail = {};

    // The line a person reads: "序号 3 · 张三 · ID 12" or "座位 1排2座 · ID 5", then the detail.
    QString text() const;
    bool operator==(const CheckItem &) const = default;
};

// What the check found, grouped in CheckGroup order and within a group in list or seat order.
struct MeetingCheck {
    QList<CheckItem> items;

    bool allReady() const { return items.isEmpty(); }
    QList<CheckItem> group(CheckGroup group) const;
    int count(CheckGroup group) const;
};

// What the check looks at: the list with each entry's overflow bits (NameList::overflowRows),
// the plan, and the board's states by plate ID (empty when no plate was found).
struct CheckInput {
    QList<NameRecord> entries;
    QList<quint8> overflow; // one per entry; missing counts as fitting
    RoomPlan plan;
    QHash<QString, PlateStates::StateShown> states;
};

// The check. An absent entry counts as still seated when it holds a plate ID (`id` is not
// empty: a seat or plate may still be given its picture), or when a seat carries its kept ID
// and no present entry sits on that seat (the seat stands empty, kept for the absent person, and
// its plate may still show them). Absent entries are left out of every other group but
// 文字超出.
MeetingCheck checkMeeting(const CheckInput &input);
// The same for a list, a plan and the board as they are now (no board: nothing found).
MeetingCheck checkMeeting(const NameList &list, const RoomPlan &plan, const PlateStates *board);

// A group's heading without its count ("没有座位的名单"), and its key in the command line's JSON.
QString checkGroupTitle(CheckGroup group);
QString checkGroupKey(CheckGroup group);
// The heading with the count: "没有座位的名单 (2)".
QString checkGroupHeading(CheckGroup group, int count);
// What is shown when nothing is listed: "✔ 一切就绪"; else "3 项需要处理".
QString allReadyText();
QString notReadyText(int count);

} // namespace delvora
