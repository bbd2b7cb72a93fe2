// 文件 → 更新名单… in the real main window: the preview of each revision, the list, the seats
// and the plates that read 待更新 after the merge and after one 撤销, and a file that cannot be
// read.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "gui/mainwindow.h"
#include "gui/mergedialog.h"
#include "gui/onlineplates.h"
#include "gui/platepanel.h"
#include "layout/picturekey.h"
#include "net/plateboard.h"
#include "support/sampleplan.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;
using namespace Qt::StringLiterals;

namespace {

// The list as "ID|单位名称|名字|职位" lines.
QStringList lines(const NameList &list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) {
        const NameRecord &r = list.at(i);
        // Fields are joined in the order of writeRevision's CSV header, so a merged list can be
        // compared string for string with kCurrent or a revision's rows.
        out << QStringList{r.id, r.organisation, r.name, r.title}.join(u'|');
    }
    return out;
}

// What the preview lists: each group's heading, its items indented below it.
QStringList treeTexts(QTreeWidget *tree) {
    QStringList out;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = tree->topLevelItem(g);
        out << group->text(0);
        for (int c = 0; c < group->childCount(); ++c)
            out << u"  "_s + group->child(c)->text(0);
    }
    return out;
}

// The list that init loads and every revision starts from. Rows 0 to 3 carry IDs 100 to 103, so
// seats 104 and 105 of the sample plan stay empty.
const QStringList kCurrent{u"100|外交部|张三|司长"_s, u"101|商务部|李娜|司长"_s,
                           u"102|财政部|王伟|处长"_s, u"103|教育部|赵敏|参赞"_s};

} // namespace

class TestMergeWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mergeAndUndo_data();
    void mergeAndUndo();
    void unreadableFileChangesNothing();

private:
    // The board that init fills with five answering plates and that outOfDate reads plate states
    // from.
    PlateBoard &board() { return m_window->plates().online().board(); }
    // Each seat's ID with the name of the entry on it.
    QStringList seating() const;
    // The IDs of the plates on the board that read 待更新.
    QStringList outOfDate();
    QString writeRevision(const QStringList &rows);

    // Owned here so that cleanup can destroy the window before dropping the fixture; m_window
    // points into it and is reset with it.
    std::unique_ptr<WindowFixture> m_fixture;
    MainWindow *m_window = nullptr;
};

void TestMergeWindow::init() {
    m_fixture = std::make_unique<WindowFixture>();
    m_window = &m_fixture->build();
    QList<NameRecord> entries;
    for (const QString &line : kCurrent) {
        const QStringList f = line.split(u'|');
        // The first field is a running number: entries.size()+1 is taken before the append, so 张三
        // gets 1 and 赵敏 gets 4. The four pipe-separated fields follow in order.
        entries.append({int(entries.size() + 1), f[0], f[1], f[2], f[3]});
    }
    m_window->names().append(entries);
    m_window->seats().setPlan(samplePlan()); // seats 100-105
    // Plates 100-103 show their entries' pictures; plate 104 stands on a seat no entry takes
    // and shows the bare background.
    for (int i = 0; i < 5; ++i) {
        // Plate i gets the address ending in 10+i and ID 100+i. For example, i = 4 gives plate 104
        // on the seat no entry takes.
        const QString address = u"127.0.0.%1"_s.arg(10 + i);
        const QString id = QString::number(100 + i);
        board().answer(address, id);
        // Each plate is recorded as delivered with the picture key its seat would need now, so at
        // the start every plate is current. For i = 4 there is no entry, so the key is built from
        // empty texts.
        m_window->plateRecord().delivered(
            id, address,
            pictureKey(m_window->design().look(),
                       i < entries.size() ? entries[i].texts() : PlateTexts{}));
    }
    // Polled, because plate states may only settle after events run. Each test starts from a board
    // with no 待更新 plate.
    QTRY_COMPARE(outOfDate(), QStringList());
}

void TestMergeWindow::cleanup() {
    // The check lets cleanup run even when init never got as far as creating the fixture.
    if (m_fixture)
        m_fixture->destroy();
    m_fixture.reset();
}

QStringList TestMergeWindow::seating() const {
    QStringList out;
    const SeatModel &seats = m_window->seats();
    for (int s = 0; s < seats.seatCount(); ++s) {
        const int e = seats.entryOfSeat(s);
        // An entryOfSeat below 0 means no entry sits there; otherwise it is an index into the
        // list. After init, seat 104 reads "104 空位" and seat 100 reads "100 张三".
        out << seats.plan().seats[s].id + u' ' + (e < 0 ? u"空位"_s : m_window->names().at(e).name);
    }
    return out;
}

QStringList TestMergeWindow::outOfDate() {
    QStringList out;
    for (int row = 0; row < board().rowCount(); ++row)
        if (board().state(row) == PlateState::OutOfDate)
            out << board().plateId(row);
    return out;
}

QString TestMergeWindow::writeRevision(const QStringList &rows) {
    // Same header as an imported list. Every call overwrites the one file 修订.csv, so the returned
    // path is always the latest revision.
    QString text = u"ID,单位名称,名字,职位\n"_s;
    for (const QString &row : rows)
        text += QString(row).replace(u'|', u',') + u'\n';
    m_fixture->dir.write(u"修订.csv"_s, text.toUtf8());
    return m_fixture->dir.file(u"修订.csv"_s);
}

void TestMergeWindow::mergeAndUndo_data() {
    QTest::addColumn<QStringList>("revision");
    QTest::addColumn<bool>("useNewIds");
    QTest::addColumn<QStringList>("preview");
    QTest::addColumn<QStringList>("merged");
    QTest::addColumn<QStringList>("seating");
    QTest::addColumn<QStringList>("stale");

    // The four group headings, each with its count in full-width brackets. A case swaps in the
    // heading of the group it changes and puts that group's items right after it.
    const QStringList none{u"新增（0）"_s, u"删除（0）"_s, u"修改（0）"_s, u"顺序变化（0）"_s};
    const QStringList seated{u"100 张三"_s, u"101 李娜"_s, u"102 王伟"_s,
                             u"103 赵敏"_s, u"104 空位"_s, u"105 空位"_s};
    QStringList promoted = kCurrent;
    promoted[1] = u"101|商务部|李娜|副司长"_s;
    // Only 职位 differs, so 李娜 keeps seat 101. Only plate 101's picture no longer matches, so only
    // it reads 待更新.
    QTest::newRow("title changed")
        << promoted << false
        << QStringList{none[0], none[1], u"修改（1）"_s, u"  李娜 职位：司长 → 副司长"_s, none[3]}
        << promoted << seated << QStringList{u"101"_s};
    const QStringList added = QStringList(kCurrent) + QStringList{u"104|外交部|刘洋|参赞"_s};
    // The entry with ID 104 takes the empty seat 104. That plate showed the bare background, so
    // now it is the stale one.
    QTest::newRow("one added") << added << false
                               << QStringList{u"新增（1）"_s, u"  刘洋 · 外交部 · 参赞 · ID 104"_s,
                                              none[1], none[2], none[3]}
                               << added << QStringList{u"100 张三"_s, u"101 李娜"_s, u"102 王伟"_s,
                                                       u"103 赵敏"_s, u"104 刘洋"_s, u"105 空位"_s}
                               << QStringList{u"104"_s};
    const QStringList removed{kCurrent[0], kCurrent[1], kCurrent[3]};
    // Removing 王伟 empties seat 102. No plate is expected to read 待更新 afterwards.
    QTest::newRow("one removed") << removed << false
                                 << QStringList{none[0], u"删除（1）"_s,
                                                u"  王伟 · 财政部 · 处长 · ID 102"_s, none[2],
                                                none[3]}
                                 << removed
                                 << QStringList{u"100 张三"_s, u"101 李娜"_s, u"102 空位"_s,
                                                u"103 赵敏"_s, u"104 空位"_s, u"105 空位"_s}
                                 << QStringList();
    // A new order keeps every seat and every picture.
    const QStringList reordered{kCurrent[3], kCurrent[0], kCurrent[1], kCurrent[2]};
    QTest::newRow("rows reordered")
        << reordered << false
        << QStringList{none[0], none[1], none[2], u"顺序变化（1）"_s, u"  赵敏 序号：4 → 1"_s}
        << reordered << seated << QStringList();
    QStringList substitute = kCurrent;
    substitute[2] = u"102|财政部|陈静|处长"_s;
    // The same ID with another name is a deletion plus an addition, not a change. The new entry
    // still lands on seat 102, whose plate goes stale.
    QTest::newRow("substitute at the same ID")
        << substitute << false << QStringList{u"新增（1）"_s, u"  陈静 · 财政部 · 处长 · ID 102"_s,
                                              u"删除（1）"_s, u"  王伟 · 财政部 · 处长 · ID 102"_s,
                                              none[2],        none[3]}
        << substitute << QStringList{u"100 张三"_s, u"101 李娜"_s, u"102 陈静"_s,
                                     u"103 赵敏"_s, u"104 空位"_s, u"105 空位"_s}
        << QStringList{u"102"_s};
    // The one 王伟 cannot be told from two: he is deleted and both are added, the first on his
    // seat, which then shows what it showed.
    const QStringList twoWang = QStringList(kCurrent) + QStringList{u"104|财政部|王伟|科长"_s};
    QTest::newRow("two rows with one name")
        << twoWang << false << QStringList{u"新增（2）"_s,
                                           u"  王伟 · 财政部 · 处长 · ID 102"_s,
                                           u"  王伟 · 财政部 · 科长 · ID 104"_s,
                                           u"删除（1）"_s,
                                           u"  王伟 · 财政部 · 处长 · ID 102"_s,
                                           none[2],
                                           none[3]}
        << twoWang << QStringList{u"100 张三"_s, u"101 李娜"_s, u"102 王伟"_s,
                                  u"103 赵敏"_s, u"104 王伟"_s, u"105 空位"_s}
        << QStringList{u"104"_s};
    // The revision's ID taken: 李娜 moves to seat 105, her plate is no longer listed.
    QStringList moved = kCurrent;
    moved[1] = u"105|商务部|李娜|司长"_s;
    // The only case that ticks useNewIds. 李娜's ID becomes 105, so seat 101 empties and seat 105
    // takes her.
    QTest::newRow("new ID used") << moved << true
                                 << QStringList{none[0], none[1], u"修改（1）"_s,
                                                u"  李娜 ID：101 → 105"_s, none[3]}
                                 << moved
                                 << QStringList{u"100 张三"_s, u"101 空位"_s, u"102 王伟"_s,
                                                u"103 赵敏"_s, u"104 空位"_s, u"105 李娜"_s}
                                 << QStringList();
    // Deletes all four entries and clears every seat. It is also the only case where mergeAndUndo
    // expects the empty-list warning and the extra confirmation.
    QTest::newRow("empty revision")
        << QStringList() << false
        << QStringList{none[0],
                       u"删除（4）"_s,
                       u"  张三 · 外交部 · 司长 · ID 100"_s,
                       u"  李娜 · 商务部 · 司长 · ID 101"_s,
                       u"  王伟 · 财政部 · 处长 · ID 102"_s,
                       u"  赵敏 · 教育部 · 参赞 · ID 103"_s,
                       none[2],
                       none[3]}
        << QStringList() << QStringList{u"100 空位"_s, u"101 空位"_s, u"102 空位"_s,
                                        u"103 空位"_s, u"104 空位"_s, u"105 空位"_s}
        << QStringList();
}

void TestMergeWindow::mergeAndUndo() {
    QFETCH(QStringList, revision);
    QFETCH(bool, useNewIds);
    // Taken before the merge so that the single undo at the end can be checked to restore the
    // list, the seating and the history length exactly.
    const QList<NameRecord> before = m_window->names().entries();
    const QStringList seatedBefore = seating();
    const int steps = m_window->document().history().count();

    QStringList preview;
    bool warned = false;
    // The fixture's prompt hands out queued answers in order: this path to the file dialog, then
    // the action below to the dialog it opens.
    m_fixture->prompt.fileNames.enqueue(writeRevision(revision));
    // Captures by reference because it runs inside trigger() further down, before preview and
    // warned are checked.
    m_fixture->prompt.dialogActions.enqueue([&](QDialog *d) {
        auto *dialog = qobject_cast<MergeDialog *>(d);
        QVERIFY(dialog);
        preview = treeTexts(dialog->groups());
        // A screen reader reads every heading and item as shown.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QStringList read;
        QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(dialog->groups());
        // Gathers the accessible Name of each child of the tree. If no interface is found, the
        // loop does nothing and the check below fails on the first text.
        for (int i = 0; tree && i < tree->childCount(); ++i)
            if (QAccessibleInterface *child = tree->child(i))
                read << child->text(QAccessible::Name);
        for (const QString &text : preview)
            QVERIFY2(read.contains(text.trimmed()), qPrintable(text));
        warned = dialog->findChild<QWidget *>(u"mergeEmptyWarning"_s) != nullptr;
        // Sets the box for this row before clicking the OK button, whose click leads to the merge.
        dialog->useNewIds()->setChecked(useNewIds);
        dialog->findChild<QPushButton *>(u"mergeOk"_s)->click();
    });
    if (revision.isEmpty())
        m_fixture->prompt.answers.enqueue(true); // 确定 asks once more
    // Runs the whole flow inside this call: file prompt, dialog action and, for the empty
    // revision, the queued confirmation.
    m_window->face().actionMergeList->trigger();

    QTEST(preview, "preview");
    QCOMPARE(warned, revision.isEmpty());
    // Only the empty revision produces a prompt text: the question that names all 4 entries to be
    // deleted.
    QCOMPARE(m_fixture->prompt.texts(),
             revision.isEmpty()
                 ? QStringList{u"新名单没有条目。确定删除当前名单的全部4个条目吗？"_s}
                 : QStringList());
    QTEST(lines(m_window->names()), "merged");
    QTEST(seating(), "seating");
    QFETCH(QStringList, stale);
    // Polled, since plates are rechecked after the merge rather than within it.
    QTRY_COMPARE(outOfDate(), stale);
    // The whole merge is exactly one history step, with the undo text 更新名单.
    QCOMPARE(m_window->document().history().count(), steps + 1);
    QCOMPARE(m_window->document().history().undoText(), u"更新名单"_s);

    // One undo reverses everything the merge did: entries, seats and every plate back to current.
    m_window->document().history().undo();
    QCOMPARE(m_window->names().entries(), before);
    QCOMPARE(seating(), seatedBefore);
    QTRY_COMPARE(outOfDate(), QStringList());
}

void TestMergeWindow::unreadableFileChangesNothing() {
    const QList<NameRecord> before = m_window->names().entries();
    // A file the reader cannot use. The message it yields is kept, to compare with what 打开表格 says
    // of the same file.
    m_fixture->dir.write(u"坏.xls"_s, QByteArray("\xd0\xcf\x11\xe0 not a workbook"));
    const QString path = m_fixture->dir.file(u"坏.xls"_s);
    m_fixture->prompt.fileNames.enqueue(path);
    m_window->face().actionMergeList->trigger();
    const QStringList said = m_fixture->prompt.texts();
    // Exactly one message, no MergeDialog, an unchanged list and no history step.
    QCOMPARE(said.size(), 1);
    QVERIFY(m_fixture->prompt.dialogs.isEmpty());
    QCOMPARE(m_window->names().entries(), before);
    QCOMPARE(m_window->document().history().count(), 0);

    // 打开表格 says the same of the same file.
    m_fixture->prompt.clear();
    m_fixture->prompt.fileNames.enqueue(path);
    m_window->listEditor().openTable();
    QCOMPARE(m_fixture->prompt.texts(), said);

    // A preview cancelled changes nothing either.
    m_window->names().replaceEntries(before);
    m_fixture->prompt.clear();
    // An empty revision with no dialog action queued. The MergeDialog opens, no confirmation is
    // asked, and the list stays as it was.
    m_fixture->prompt.fileNames.enqueue(writeRevision({}));
    m_window->face().actionMergeList->trigger();
    QCOMPARE(m_fixture->prompt.dialogs, QStringList{u"MergeDialog"_s});
    QCOMPARE(m_fixture->prompt.texts(), QStringList());
    QCOMPARE(m_window->names().entries(), before);
}

QTEST_MAIN(TestMergeWindow)
#include "test_mergewindow.moc"
