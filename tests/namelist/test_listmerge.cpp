/*
 * Tests compareLists, mergetexts::itemTexts and mergedEntries on name lists written as short text
 * lines, and mergeIntoList on a NameList with its undo stack. entries turns lines of the form
 * ID|单位名称|名字|职位 into numbered records, and lines turns a result back, so each case reads as plain
 * text on both sides. Each case runs compareLists on two lists and passes the same two lists, with
 * that comparison, to itemTexts and mergedEntries or mergeIntoList. The cases check the four
 * preview groups (added, removed, changed and moved) and the merged list that each MergeChoice
 * yields.
 */
#include <QtTest>

#include "namelist/listmerge.h"
#include "namelist/namelist.h"

using namespace delvora;
using namespace Qt::StringLiterals;

namespace {

// Entries written "ID|单位名称|名字|职位"; an absent entry's ID as "缺席4" (its kept ID).
QList<NameRecord> entries(const QStringList &lines) {
    QList<NameRecord> out;
    for (const QString &line : lines) {
        const QStringList f = line.split(u'|');
        // seq is the record's 1-based position in the input, and every line needs at least four
        // |-separated fields, since f[3] is read.
        NameRecord r{int(out.size() + 1), f[0], f[1], f[2], f[3]};
        // The prefix 缺席 is two characters long, so 缺席4 gives an absent record with kept ID 4 and
        // an empty ID.
        if (r.id.startsWith(u"缺席"_s)) {
            r.absent = true;
            r.keptId = r.id.mid(2);
            r.id.clear();
        }
        out << r;
    }
    return out;
}

QStringList lines(const QList<NameRecord> &list) {
    QStringList out;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const NameRecord &r = list[i];
        // A sequence number that differs from the 1-based position adds a line such as "序号 3 at
        // 1", so wrong numbering fails the comparison instead of passing unseen.
        if (r.seq != i + 1)
            out << u"序号 %1 at %2"_s.arg(r.seq).arg(i + 1);
        // An absent record is written back as 缺席 plus its kept ID, the same form entries reads, so
        // kCurrent round-trips unchanged.
        out << QStringList{r.absent ? u"缺席"_s + r.keptId : r.id, r.organisation, r.name, r.title}
                   .join(u'|');
    }
    return out;
}

// Three present entries plus 赵敏, absent with kept ID 4; most cases compare a revision against this
// list.
const QStringList kCurrent{u"1|外交部|张三|司长"_s, u"2|商务部|李娜|司长"_s,
                           u"3|财政部|王伟|处长"_s, u"缺席4|教育部|赵敏|参赞"_s};

} // namespace

// 更新名单 without a window: which rows are one person, the groups the preview shows, the list
// each choice makes, and the one step that brings the list back.
class TestListMerge : public QObject {
    Q_OBJECT
private slots:
    void groups_data();
    void groups();
    void choices_data();
    void choices();
    void oneStepBringsTheListBack();
};

void TestListMerge::groups_data() {
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<QStringList>("revision");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QStringList>("moved");
    QTest::addColumn<QStringList>("merged"); // every group accepted, IDs kept

    const QString wang = u"王伟 · 财政部 · 处长 · ID 3"_s;
    // The revision's ID 4 for 赵敏 matches her kept ID, so no group is filled and the merge gives
    // back the current list.
    QTest::newRow("same list, absent entry's kept ID")
        << kCurrent
        << QStringList{u"1|外交部|张三|司长"_s, u"2|商务部|李娜|司长"_s, u"3|财政部|王伟|处长"_s,
                       u"4|教育部|赵敏|参赞"_s}
        << QStringList() << QStringList() << QStringList() << QStringList() << kCurrent;
    // 赵敏 with an empty ID still matches, as in the following rows; only the title change is
    // reported.
    QTest::newRow("title changed")
        << kCurrent
        << QStringList{u"1|外交部|张三|司长"_s, u"2|商务部|李娜|副司长"_s, u"3|财政部|王伟|处长"_s,
                       u"|教育部|赵敏|参赞"_s}
        << QStringList() << QStringList() << QStringList{u"李娜 职位：司长 → 副司长"_s}
        << QStringList()
        << QStringList{u"1|外交部|张三|司长"_s, u"2|商务部|李娜|副司长"_s, u"3|财政部|王伟|处长"_s,
                       u"缺席4|教育部|赵敏|参赞"_s};
    QTest::newRow("one added") << kCurrent
                               << QStringList(kCurrent) + QStringList{u"5|外交部|刘洋|参赞"_s}
                               << QStringList{u"刘洋 · 外交部 · 参赞 · ID 5"_s} << QStringList()
                               << QStringList() << QStringList()
                               << QStringList(kCurrent) + QStringList{u"5|外交部|刘洋|参赞"_s};
    QTest::newRow("one removed") << kCurrent
                                 << QStringList{u"1|外交部|张三|司长"_s, u"2|商务部|李娜|司长"_s,
                                                u"缺席4|教育部|赵敏|参赞"_s}
                                 << QStringList() << QStringList{wang} << QStringList()
                                 << QStringList()
                                 << QStringList{u"1|外交部|张三|司长"_s, u"2|商务部|李娜|司长"_s,
                                                u"缺席4|教育部|赵敏|参赞"_s};
    // Moving one entry to the top moves nobody else.
    QTest::newRow("rows reordered")
        << kCurrent
        << QStringList{u"3|财政部|王伟|处长"_s, u"1|外交部|张三|司长"_s, u"2|商务部|李娜|司长"_s,
                       u"|教育部|赵敏|参赞"_s}
        << QStringList() << QStringList() << QStringList() << QStringList{u"王伟 序号：3 → 1"_s}
        << QStringList{u"3|财政部|王伟|处长"_s, u"1|外交部|张三|司长"_s, u"2|商务部|李娜|司长"_s,
                       u"缺席4|教育部|赵敏|参赞"_s};
    // The same ID under another name is not treated as a change: 陈静 is added, 王伟 removed, and 陈静
    // takes ID 3.
    QTest::newRow("substitute at the same ID")
        << kCurrent
        << QStringList{u"1|外交部|张三|司长"_s, u"2|商务部|李娜|司长"_s, u"3|财政部|陈静|处长"_s,
                       u"|教育部|赵敏|参赞"_s}
        << QStringList{u"陈静 · 财政部 · 处长 · ID 3"_s} << QStringList{wang} << QStringList()
        << QStringList()
        << QStringList{u"1|外交部|张三|司长"_s, u"2|商务部|李娜|司长"_s, u"3|财政部|陈静|处长"_s,
                       u"缺席4|教育部|赵敏|参赞"_s};
    // 张三 is matched by name across the organisation change because the name appears once on each
    // side.
    QTest::newRow("organisation changed, name unique")
        << kCurrent
        << QStringList{u"1|商务部|张三|司长"_s, u"2|商务部|李娜|司长"_s, u"3|财政部|王伟|处长"_s,
                       u"|教育部|赵敏|参赞"_s}
        << QStringList() << QStringList() << QStringList{u"张三 单位名称：外交部 → 商务部"_s}
        << QStringList()
        << QStringList{u"1|商务部|张三|司长"_s, u"2|商务部|李娜|司长"_s, u"3|财政部|王伟|处长"_s,
                       u"缺席4|教育部|赵敏|参赞"_s};
    // Both ID changes are listed, but with the default choice the merge keeps the current IDs, so
    // the result equals kCurrent.
    QTest::newRow("another ID is shown, the seat kept")
        << kCurrent
        << QStringList{u"1|外交部|张三|司长"_s, u"7|商务部|李娜|司长"_s, u"3|财政部|王伟|处长"_s,
                       u"9|教育部|赵敏|参赞"_s}
        << QStringList() << QStringList() << QStringList{u"李娜 ID：2 → 7"_s, u"赵敏 ID：4 → 9"_s}
        << QStringList() << kCurrent;
    // Two 王伟 of one organisation cannot be told apart: never guessed, even when the rows
    // stand where they stood.
    const QStringList twoWang{u"1|外交部|张三|司长"_s, u"3|财政部|王伟|处长"_s,
                              u"5|财政部|王伟|科长"_s};
    // Each 王伟 row comes out once as added and once as removed, never matched, although each ID
    // kept its place.
    QTest::newRow("two rows with one name")
        << twoWang
        << QStringList{u"1|外交部|张三|司长"_s, u"3|财政部|王伟|科长"_s, u"5|财政部|王伟|处长"_s}
        << QStringList{u"王伟 · 财政部 · 科长 · ID 3"_s, u"王伟 · 财政部 · 处长 · ID 5"_s}
        << QStringList{wang, u"王伟 · 财政部 · 科长 · ID 5"_s} << QStringList() << QStringList()
        << QStringList{u"1|外交部|张三|司长"_s, u"3|财政部|王伟|科长"_s, u"5|财政部|王伟|处长"_s};
    // One name in two organisations on one side: the name alone matches nothing either.
    QTest::newRow("one name in two organisations")
        << QStringList{u"1|外交部|王伟|司长"_s, u"2|财政部|王伟|处长"_s}
        << QStringList{u"1|外交部|王伟|司长"_s, u"2|商务部|王伟|处长"_s}
        << QStringList{u"王伟 · 商务部 · 处长 · ID 2"_s}
        << QStringList{u"王伟 · 财政部 · 处长 · ID 2"_s} << QStringList() << QStringList()
        << QStringList{u"1|外交部|王伟|司长"_s, u"2|商务部|王伟|处长"_s};
    // An empty revision removes everyone and merges to an empty list.
    QTest::newRow("empty revision")
        << kCurrent << QStringList() << QStringList()
        << QStringList{u"张三 · 外交部 · 司长 · ID 1"_s, u"李娜 · 商务部 · 司长 · ID 2"_s, wang,
                       u"赵敏 · 教育部 · 参赞 · ID 4"_s}
        << QStringList() << QStringList() << QStringList();
}

void TestListMerge::groups() {
    QFETCH(QStringList, current);
    QFETCH(QStringList, revision);
    const QList<NameRecord> before = entries(current);
    const QList<NameRecord> revised = entries(revision);
    const ListComparison comparison = compareLists(before, revised);
    // itemTexts gives the groups in the order added, removed, changed, moved; value() yields an
    // empty list for a missing group, so an empty result still matches the empty columns.
    const QList<QStringList> items = mergetexts::itemTexts(before, revised, comparison);
    QTEST(items.value(0), "added");
    QTEST(items.value(1), "removed");
    QTEST(items.value(2), "changed");
    QTEST(items.value(3), "moved");
    // {} is the default MergeChoice, the one the merged column is written for.
    QTEST(lines(mergedEntries(before, revised, comparison, {})), "merged");
}

void TestListMerge::choices_data() {
    QTest::addColumn<MergeChoice>("choice");
    QTest::addColumn<QStringList>("merged");
    // The revision: 李娜 promoted and first, 赵敏 with another ID, 王伟 replaced by 陈静.
    const QString li = u"2|商务部|李娜|副司长"_s;
    const QString zhang = u"1|外交部|张三|司长"_s;
    const QString zhao = u"缺席4|教育部|赵敏|参赞"_s;
    const QString chen = u"3|财政部|陈静|处长"_s;
    // As the rows use them, the five MergeChoice fields accept added, removed, changed and moved,
    // and the fifth takes new IDs.
    QTest::newRow("everything") << MergeChoice{} << QStringList{li, zhang, zhao, chen};
    // An absent entry holds no seat: its new ID is kept for it.
    QTest::newRow("new IDs") << MergeChoice{true, true, true, true, true}
                             << QStringList{li, zhang, u"缺席8|教育部|赵敏|参赞"_s, chen};
    // 王伟 stays after the entry he followed and keeps his seat: 陈静 gets none.
    QTest::newRow("删除 left") << MergeChoice{true, false, true, true, false}
                               << QStringList{li, u"3|财政部|王伟|处长"_s, zhang, zhao,
                                              u"|财政部|陈静|处长"_s};
    // The current order; 陈静 follows 赵敏 as in the revision.
    QTest::newRow("顺序变化 left")
        << MergeChoice{true, true, true, false, false} << QStringList{zhang, li, zhao, chen};
    // With 新增 declined, 陈静 is left out while 王伟 is still removed, so three entries remain.
    QTest::newRow("新增 left") << MergeChoice{false, true, true, true, false}
                               << QStringList{li, zhang, zhao};
    // With 修改 declined, 李娜 keeps 司长 and 赵敏 keeps ID 4 even though new IDs are ticked, because her
    // ID change sits in the changed group.
    QTest::newRow("修改 left, new IDs ticked")
        << MergeChoice{true, true, false, true, true}
        << QStringList{u"2|商务部|李娜|司长"_s, zhang, zhao, chen};
    // Nothing accepted gives the current list exactly; the ID change is declined along with its
    // group.
    QTest::newRow("nothing accepted") << MergeChoice{false, false, false, false, true} << kCurrent;
}

void TestListMerge::choices() {
    QFETCH(MergeChoice, choice);
    const QList<NameRecord> before = entries(kCurrent);
    const QList<NameRecord> revised = entries({u"2|商务部|李娜|副司长"_s, u"1|外交部|张三|司长"_s,
                                               u"8|教育部|赵敏|参赞"_s, u"3|财政部|陈静|处长"_s});
    const ListComparison comparison = compareLists(before, revised);
    // The preview groups are checked for the fixed revision before each choice is applied.
    QCOMPARE(mergetexts::itemTexts(before, revised, comparison),
             (QList<QStringList>{{u"陈静 · 财政部 · 处长 · ID 3"_s},
                                 {u"王伟 · 财政部 · 处长 · ID 3"_s},
                                 {u"李娜 职位：司长 → 副司长"_s, u"赵敏 ID：4 → 8"_s},
                                 {u"李娜 序号：2 → 1"_s}}));
    QTEST(lines(mergedEntries(before, revised, comparison, choice)), "merged");
}

void TestListMerge::oneStepBringsTheListBack() {
    NameList list;
    list.append(entries(kCurrent));
    list.setFilePath(u"/tmp/名单.xlsx"_s);
    // markSaved makes this the saved state, so undoing the merge below returns the list to
    // unmodified.
    list.markSaved();
    const QList<NameRecord> before = list.entries();
    const QList<NameRecord> revised =
        entries({u"1|外交部|张三|司长"_s, u"3|财政部|陈静|处长"_s, u"9|教育部|赵敏|参赞"_s});
    const ListComparison comparison = compareLists(before, revised);
    // The same list again is no step.
    QVERIFY(!mergeIntoList(list, before, compareLists(before, before), {}));
    QCOMPARE(list.undoStack()->count(), 0);

    // With every group and new IDs accepted, 李娜 and 王伟 are removed, 陈静 takes ID 3, and absent 赵敏
    // keeps 9 as her kept ID instead of an ID.
    QVERIFY(mergeIntoList(list, revised, comparison, {true, true, true, true, true}));
    // The whole merge is a single undo command with the text 更新名单.
    QCOMPARE(list.undoStack()->count(), 1);
    QCOMPARE(list.undoStack()->undoText(), u"更新名单"_s);
    const QStringList merged{u"1|外交部|张三|司长"_s, u"3|财政部|陈静|处长"_s,
                             u"缺席9|教育部|赵敏|参赞"_s};
    QCOMPARE(lines(list.entries()), merged);
    QVERIFY(list.isModified());
    // The merge does not touch the file path.
    QCOMPARE(list.filePath(), u"/tmp/名单.xlsx"_s);

    list.undoStack()->undo();
    // The full record list must equal the list before the merge, not only its lines.
    QCOMPARE(list.entries(), before); // 李娜 and 王伟 back, 赵敏's kept ID too
    // Undoing back to the saved state clears the modified flag.
    QVERIFY(!list.isModified());
    // Redo applies the same merged list again.
    list.undoStack()->redo();
    QCOMPARE(lines(list.entries()), merged);
}

QTEST_GUILESS_MAIN(TestListMerge)
#include "test_listmerge.moc"
