#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "namelist/namerecord.h"

namespace delvora {

class NameList;

// 更新名单: a revised list laid beside the current one, person by person. An entry of the
// current list and a row of the revision are one person when their 名字 and 单位名称 are the
// same and no other entry or row on either side has that pair; failing that, when their 名字
// (not empty) occurs once in the current list and once in the revision. Nothing else is
// matched, the position never: rows that cannot be told apart (two 王伟 of one organisation)
// are a deletion and an addition. Texts are compared without their outer spaces.
struct ListComparison {
    // One difference of a matched entry: the field and its text before and after.
    struct Field {
        enum Kind { Organisation, Name, Title, Id };
        Kind kind = Organisation;
        QString before = {};
        QString after = {};
        bool operator==(const Field &) const = default;
    };
    struct Change {
        int current = -1;  // position in the current list
        int revision = -1; // row of the revision
        QList<Field> fields = {};
        bool operator==(const Change &) const = default;
    };
    struct Pair {
        int current = -1;
        int revision = -1;
        bool operator==(const Pair &) const = default;
    };

    QList<int> added = {};      // 新增: rows of the revision matching no entry, ascending
    QList<int> removed = {};    // 删除: entries matching no row, ascending
    QList<Change> changed = {}; // 修改: matched entries whose fields differ, in revision order
    QList<Pair> moved = {};   // 顺序变化: matched entries out of their order, in revision order
    QList<Pair> matched = {}; // every matched pair, in revision order

    bool isEmpty() const {
        return added.isEmpty() && removed.isEmpty() && changed.isEmpty() && moved.isEmpty();
    }
};

// The ID a revision's row differs in is its plate ID against the entry's: an absent entry's
// kept one. An empty ID in the revision says nothing and is no difference. An entry is
// "moved" when it leaves the longest run of matched entries that keeps its order: an entry
// added or removed moves nobody.
ListComparison compareLists(const QList<NameRecord> &current, const QList<NameRecord> &revision);

// Which groups the operator accepts. A group left changes nothing of its kind.
struct MergeChoice {
    bool added = true;
    bool removed = true;
    bool changed = true;
    bool moved = true;
    // Matched entries take the revision's ID (with 修改 accepted); else they keep theirs.
    bool useNewIds = false;
};

// The list the merge makes. Matched entries keep their marks (absent, kept ID), and their
// plate ID unless `useNewIds` (an absent entry's new ID goes to its kept ID). Added entries
// take the revision's ID when no entry of the result holds it (once the deletions are done, so
// a substitute takes the seat of the person removed), else none. The order is the revision's
// with 顺序变化 accepted, entries kept from 删除 left following the entry they followed;
// with 顺序变化 left the current order stays, entries added following the row they follow in
// the revision. Either way entries with nothing to follow come first. 序号 counts anew.
QList<NameRecord> mergedEntries(const QList<NameRecord> &current, const QList<NameRecord> &revision,
                                const ListComparison &comparison, const MergeChoice &choice);

// Puts the merge into the list as one step of its history, "更新名单", which brings back the
// list exactly (marks included) when undone. False when the list would stay as it is.
bool mergeIntoList(NameList &list, const QList<NameRecord> &revision,
                   const ListComparison &comparison, const MergeChoice &choice);

// What the preview and the command line show.
namespace mergetexts {
enum class Group { Added, Removed, Changed, Moved };
// "新增", "删除", "修改", "顺序变化"
QString groupName(Group group);
// "新增（2）"
QString groupHeading(Group group, int count);
// "刘洋 · 外交部 · 参赞 · ID 12": the texts there are.
QString entryText(const NameRecord &entry);
// "李娜 职位：司长 → 副司长；ID：5 → 7"
QString changeText(const NameRecord &entry, const QList<ListComparison::Field> &fields);
// "李娜 序号：3 → 5"
QString moveText(const NameRecord &entry, int fromSeq, int toSeq);
QString fieldName(ListComparison::Field::Kind kind);
// Every item of each group as the preview lists them, groups in the order above.
QList<QStringList> itemTexts(const QList<NameRecord> &current, const QList<NameRecord> &revision,
                             const ListComparison &comparison);
// The undo step's name.
QString stepName();
} // namespace mergetexts

} // namespace delvora
