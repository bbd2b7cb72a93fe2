/*
 * Edits the name list in the real main window with simulated keys and mouse clicks, and checks the
 * list, the undo stack, the preview, the ID warnings, the saved files and the window title after
 * each step. init() builds a fresh window for every test, copies duplicates.xls into the fixture's
 * directory and imports it through the open-table button, so each test starts from the kImported
 * rows; cleanup() destroys the window. Dialogs are answered by queuing values on the fixture's
 * prompt before the action that asks: file names, save names with a type index, yes/no answers and
 * three-way answers. The prompt's record of shown texts is checked afterwards. listLines gives
 * each row as "position|ID|organisation|name|title".
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include "gui/mainwindow.h"
#include "layout/logfont.h"
#include "layout/renderer.h"
#include "support/listlines.h"
#include "support/sheetfixtures.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;
using namespace Qt::StringLiterals;

namespace {

using Answer = Prompt::Answer;

// Typed text, Chinese too (QTest::keyClicks takes Latin-1 only).
void typeText(QWidget *widget, const QString &text) {
    // Each character is sent as a press and a release with Qt::Key_unknown and the character as
    // the event text, so a widget that reads the text accepts characters outside Latin-1.
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), {});
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), {});
    }
}

// The imported rows: positions 1 to 3, with 甲 and 乙 sharing ID 5, which the duplicate warnings and
// the absence test rely on.
const QStringList kImported{u"1|5|甲单位|甲|一"_s, u"2|5|乙单位|乙|二"_s, u"3|6|丙单位|丙|三"_s};

} // namespace

// Editing the name list in the real main window, driven by keyboard and mouse.
class TestListEditing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutes(); }
    void init();
    void cleanup();

    void editEachColumnAndUndo();
    void addRemoveSwapMoveAndUndo();
    void contextMenuNamesTheShortcuts();
    void absentByKeyAndBack();
    void previewShowsTheCurrentEntry();
    void warningMarksFollowEdits();
    void saveNamesTheFileInTheTitle();
    void failedSaveReportsAndStaysUnsaved();
    void savedFileImportsToTheSameList_data();
    void savedFileImportsToTheSameList();
    void unsavedChangesQuestion_data();
    void unsavedChangesQuestion();
    void focusComesBackAfterAQuestion_data();
    void focusComesBackAfterAQuestion();

private:
    void importFile(const QString &path);
    QPoint cell(int row, int column) const;
    void click(int row, int column, Qt::KeyboardModifiers modifiers = {});
    // Types into the open cell editor and commits it with Enter.
    void typeIntoEditor(const QString &text);
    void key(int key, Qt::KeyboardModifiers modifiers = {});
    bool previewShows(int row);

    // Held by pointer so each test gets a new fixture in init() and loses it in cleanup();
    // m_window and m_view belong to it and are stale after cleanup().
    std::unique_ptr<WindowFixture> m_fixture;
    MainWindow *m_window = nullptr; // the fixture's
    QTreeView *m_view = nullptr;
    QString m_book;
};

void TestListEditing::init() {
    m_fixture = std::make_unique<WindowFixture>();
    m_window = &m_fixture->build();
    m_view = m_window->face().nameList;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // A copy beside which saving is allowed.
    m_book = m_fixture->dir.file(u"duplicates.xls"_s);
    QVERIFY(QFile::copy(sheetFixture(u"duplicates.xls"_s), m_book));
    importFile(m_book);
    QCOMPARE(listLines(m_window->names()), kImported);
}

void TestListEditing::cleanup() {
    // The null check makes cleanup harmless when no fixture exists.
    if (m_fixture)
        m_fixture->destroy();
    m_fixture.reset();
}

void TestListEditing::importFile(const QString &path) {
    // The path is queued before the click because the click asks the prompt for a file name and
    // takes the next queued one.
    m_fixture->prompt.fileNames.enqueue(path);
    m_window->face().openTable->click();
}

QPoint TestListEditing::cell(int row, int column) const {
    // The centre of the cell's visual rectangle in viewport coordinates, the point the mouse
    // events are sent to.
    return m_view->visualRect(m_window->names().index(row, column)).center();
}

void TestListEditing::click(int row, int column, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, modifiers, cell(row, column));
}

void TestListEditing::typeIntoEditor(const QString &text) {
    // The cell editor must have focus once editing has started; QVERIFY returns early if it does
    // not.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // Selecting all and deleting it clears the old text, so the typed text replaces the cell
    // instead of being added to it.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    typeText(editor, text);
    // The view commits the edit from its event loop and then lets the editor go.
    QPointer<QLineEdit> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // QTRY_VERIFY runs the event loop until the QPointer is null, that is until the editor is
    // deleted, so the edit is committed when this returns.
    QTRY_VERIFY(!open);
}

void TestListEditing::key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(m_view, Qt::Key(key), modifiers);
}

bool TestListEditing::previewShows(int row) {
    const NameRecord &e = m_window->names().at(row);
    const PlateLayout &layout = m_window->design().layout();
    // Compares the shown picture with a fresh render of the same layout, background and entry
    // texts, so a preview that was not redrawn fails.
    return m_window->preview().picture() ==
           renderPlate(layout, m_window->design().canvas().background(), e.texts());
}

void TestListEditing::editEachColumnAndUndo() {
    NameList &list = m_window->names();
    // ID by F2, 单位名称 by double-click, 名字 by typing over the cell, 职位 by F2 again.
    click(0, NameList::IdColumn);
    key(Qt::Key_F2);
    // " 12号" is stored as ID 12: the leading space and the trailing 号 are dropped, as the expected
    // "1|12|…" line shows.
    typeIntoEditor(u" 12号"_s);
    click(1, NameList::OrganisationColumn);
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {},
                       cell(1, NameList::OrganisationColumn));
    typeIntoEditor(u"财政部"_s);
    click(2, NameList::NameColumn);
    // A typed character on the current cell opens an editor holding that character, so only Return
    // is needed to commit it.
    typeText(m_view, u"赵"_s);
    QPointer<QWidget> editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit *>(editor));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!editor);
    click(2, NameList::TitleColumn);
    key(Qt::Key_F2);
    typeIntoEditor(u"司长"_s);
    // 序号 stays the position.
    click(0, NameList::SeqColumn);
    key(Qt::Key_F2);
    QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));

    const QStringList edited{u"1|12|甲单位|甲|一"_s, u"2|5|财政部|乙|二"_s,
                             u"3|6|丙单位|赵|司长"_s};
    QCOMPARE(listLines(list), edited);
    QVERIFY(m_window->windowTitle().startsWith(u"duplicates.xls*"_s));
    // One undo per committed edit: four undos restore the import and the title without the
    // asterisk, and four redos replay them.
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(listLines(list), kImported);
    QCOMPARE(m_window->windowTitle(), u"duplicates.xls - Delvora"_s);
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(listLines(list), edited);
}

void TestListEditing::addRemoveSwapMoveAndUndo() {
    NameList &list = m_window->names();
    // 添加 after the current entry, its ID being edited at once.
    click(0, NameList::NameColumn);
    // Insert adds an empty row after row 0 and opens its ID editor; the positions of the rows
    // after it move up by one.
    key(Qt::Key_Insert);
    typeIntoEditor(u"9"_s);
    QCOMPARE(listLines(list), (QStringList{u"1|5|甲单位|甲|一"_s, u"2|9|||"_s,
                                           u"3|5|乙单位|乙|二"_s, u"4|6|丙单位|丙|三"_s}));

    // 交换座位 of two entries chosen with Ctrl+click.
    click(0, NameList::NameColumn);
    click(3, NameList::NameColumn, Qt::ControlModifier);
    // Only the IDs change places: rows 0 and 3 swap IDs 5 and 6 but keep their names, since 甲 is
    // still at row 0 for the moves below.
    key(Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(list.at(0).id, u"6"_s);
    QCOMPARE(list.at(3).id, u"5"_s);

    // 下移 and 上移 of the chosen entry.
    click(0, NameList::NameColumn);
    key(Qt::Key_Down, Qt::ControlModifier);
    key(Qt::Key_Down, Qt::ControlModifier);
    // 甲 goes from row 0 to row 2 with two moves down, then back to row 1; the deletion below then
    // removes the new row and 甲.
    QCOMPARE(list.at(2).name, u"甲"_s);
    key(Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(list.at(1).name, u"甲"_s);

    // 删除 asks with the count; No keeps them.
    click(0, NameList::NameColumn);
    click(1, NameList::NameColumn, Qt::ShiftModifier);
    // The first Delete takes false and keeps the rows; the second takes true and removes both, and
    // the same question is asked each time.
    m_fixture->prompt.answers << false << true;
    key(Qt::Key_Delete);
    QCOMPARE(list.count(), 4);
    key(Qt::Key_Delete);
    QCOMPARE(m_fixture->prompt.texts(),
             (QStringList{u"确定删除选中的2条名单吗？"_s, u"确定删除选中的2条名单吗？"_s}));
    QCOMPARE(listLines(list), (QStringList{u"1|5|乙单位|乙|二"_s, u"2|5|丙单位|丙|三"_s}));

    // Every step back leads to the imported list: add, ID, swap, three moves, remove.
    const QStringList edited = listLines(list);
    // The import is the first command on the stack, which is why seven undos end at the clean
    // imported state.
    QCOMPARE(list.undoStack()->count(), 1 + 7);
    for (int i = 0; i < 7; ++i)
        key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(listLines(list), kImported);
    QVERIFY(list.undoStack()->isClean());
    // One more step undoes the import itself.
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list.count(), 0);
    // Undoing the import leaves an empty, modified list whose title names no file.
    QVERIFY(m_window->windowTitle().endsWith(u"Delvora*"_s));
    while (list.undoStack()->canRedo())
        key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(listLines(list), edited);
}

void TestListEditing::contextMenuNamesTheShortcuts() {
    QCOMPARE(m_view->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList menu;
    for (QAction *a : m_view->actions())
        if (!a->isSeparator())
            menu << a->text().section(u' ', 0, 0) + u'=' + a->shortcut().toString();
    QCOMPARE(menu, (QStringList{u"添加=Ins"_s, u"删除=Del"_s, u"交换座位=Ctrl+W"_s,
                                u"缺席=Ctrl+D"_s, u"取消缺席=Ctrl+Shift+D"_s, u"上移=Ctrl+Up"_s,
                                u"下移=Ctrl+Down"_s, u"撤销=Ctrl+Z"_s, u"重做=Ctrl+Y"_s,
                                u"保存名单=Ctrl+S"_s, u"另存为=Ctrl+Shift+S"_s}));
    // 交换座位 needs exactly two entries.
    auto *swap = m_view->actions().at(2);
    QVERIFY(!swap->isEnabled());
    click(0, NameList::NameColumn);
    // Rows 0 and 2 are chosen, so triggering the action gives 甲 the ID 6 from 丙.
    click(2, NameList::NameColumn, Qt::ControlModifier);
    QVERIFY(swap->isEnabled());
    swap->trigger();
    QCOMPARE(m_window->names().at(0).id, u"6"_s);
}

void TestListEditing::absentByKeyAndBack() {
    NameList &list = m_window->names();
    // 乙 is absent: the row stays, greyed and marked, without its plate.
    click(1, NameList::NameColumn);
    // Ctrl+D marks row 1 absent and clears its ID, which shows as the empty second field.
    key(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(listLines(list),
             (QStringList{u"1|5|甲单位|甲|一"_s, u"2||乙单位|乙|二"_s, u"3|6|丙单位|丙|三"_s}));
    QCOMPARE(list.undoStack()->undoText(), u"缺席"_s);
    const QModelIndex seq = list.index(1, NameList::SeqColumn);
    QCOMPARE(seq.data(Qt::AccessibleTextRole).toString(), u"2 缺席"_s);
    QCOMPARE(seq.data(Qt::ToolTipRole).toString(), u"缺席"_s);
    QCOMPARE(list.index(1, NameList::NameColumn).data(Qt::ForegroundRole).value<QColor>(),
             QColor(Qt::gray));
    // An absent row gets no warning although its ID is empty.
    QCOMPARE(list.warning(1), QString());

    // 取消缺席: plate 5 is 甲's too, so 乙 stays without one until 排座.
    key(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(list.undoStack()->undoText(), u"取消缺席"_s);
    QVERIFY(!list.at(1).absent);
    QCOMPARE(list.at(1).id, QString());
    // Two undos reverse both the clearing of the mark and the mark itself, which brings back ID 5.
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(listLines(list), kImported);
    QVERIFY(!list.at(1).absent);
}

void TestListEditing::previewShowsTheCurrentEntry() {
    // The import shows the first entry.
    QVERIFY(previewShows(0));
    click(2, NameList::NameColumn);
    QVERIFY(previewShows(2));
    QCOMPARE(m_window->preview().texts().name, u"丙"_s);
    // Up moves the current row from 2 to 1, and the preview follows the current row without a
    // click.
    key(Qt::Key_Up);
    QVERIFY(previewShows(1));
    // An edit of the shown entry redraws it, and so does its undo.
    key(Qt::Key_F2);
    typeIntoEditor(u"钱七"_s);
    QCOMPARE(m_window->preview().texts().name, u"钱七"_s);
    QVERIFY(previewShows(1));
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_window->preview().texts().name, u"乙"_s);
    QVERIFY(previewShows(1));
}

void TestListEditing::warningMarksFollowEdits() {
    NameList &list = m_window->names();
    // The warning text is read from the tooltip of the row's ID cell.
    const auto tip = [&](int row) {
        return list.index(row, NameList::IdColumn).data(Qt::ToolTipRole).toString();
    };
    // Rows 0 and 1 both hold ID 5 after the import, so each warning names the other row, counting
    // rows from 1.
    QCOMPARE(tip(0), u"与第2行ID重复"_s);
    QCOMPARE(tip(1), u"与第1行ID重复"_s);
    QCOMPARE(tip(2), QString());
    QVERIFY(!list.index(0, NameList::IdColumn).data(Qt::DecorationRole).value<QIcon>().isNull());
    click(1, NameList::IdColumn);
    key(Qt::Key_F2);
    // 12000 is above 9999; moving row 1 off 5 also clears row 0's duplicate warning.
    typeIntoEditor(u"12000"_s);
    QCOMPARE(tip(0), QString());
    QCOMPARE(tip(1), u"ID超出范围 0-9999"_s);
    key(Qt::Key_F2);
    // An empty ID gets its own warning; a valid, unique 7 clears both the text and the icon.
    typeIntoEditor(QString());
    QCOMPARE(tip(1), u"ID为空"_s);
    key(Qt::Key_F2);
    typeIntoEditor(u"7"_s);
    QCOMPARE(tip(1), QString());
    QVERIFY(list.index(1, NameList::IdColumn).data(Qt::DecorationRole).isNull());
}

void TestListEditing::saveNamesTheFileInTheTitle() {
    QCOMPARE(m_window->windowTitle(), u"duplicates.xls - Delvora"_s);
    click(0, NameList::NameColumn);
    key(Qt::Key_F2);
    typeIntoEditor(u"孙"_s);
    QCOMPARE(m_window->windowTitle(), u"duplicates.xls* - Delvora"_s);

    // A list read from .xls is offered as .xlsx beside it.
    m_fixture->prompt.saveNames.enqueue({m_fixture->dir.file(u"duplicates.xlsx"_s), 0});
    key(Qt::Key_S, Qt::ControlModifier);
    // The .xls name is offered with the .xlsx suffix in the same directory.
    QCOMPARE(m_fixture->prompt.lastSuggested, m_fixture->dir.file(u"duplicates.xlsx"_s));
    QCOMPARE(m_fixture->prompt.lastFilter,
             u"Excel 工作簿(*.xlsx)|*.xlsx|CSV UTF-8(逗号分隔)(*.csv)|*.csv||"_s);
    QVERIFY(QFileInfo::exists(m_fixture->dir.file(u"duplicates.xlsx"_s)));
    QCOMPARE(m_window->windowTitle(), u"duplicates.xlsx - Delvora"_s);

    // Then Ctrl+S writes to it without asking.
    key(Qt::Key_F2);
    typeIntoEditor(u"周"_s);
    // The file is removed first, so its existence afterwards proves that Ctrl+S wrote it again;
    // the empty queue proves no name was asked for.
    QFile::remove(m_fixture->dir.file(u"duplicates.xlsx"_s));
    key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFileInfo::exists(m_fixture->dir.file(u"duplicates.xlsx"_s)));
    QVERIFY(m_fixture->prompt.saveNames.isEmpty());
    QCOMPARE(m_window->windowTitle(), u"duplicates.xlsx - Delvora"_s);

    // 另存为 with the CSV type: the name gets its suffix and the file is CSV.
    m_fixture->prompt.saveNames.enqueue({m_fixture->dir.file(u"座次"_s), 1});
    // 座次 is given without a suffix and type 1, and the file written is 座次.csv.
    key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(m_fixture->dir.read(u"座次.csv"_s).startsWith("\xEF\xBB\xBFID,"));
    QVERIFY(m_fixture->dir.read(u"座次.csv"_s).contains("5,甲单位,周,一"));
    QCOMPARE(m_window->windowTitle(), u"座次.csv - Delvora"_s);
    QCOMPARE(m_fixture->prompt.shown.size(), 0);
}

void TestListEditing::failedSaveReportsAndStaysUnsaved() {
    click(0, NameList::NameColumn);
    key(Qt::Key_F2);
    typeIntoEditor(u"孙"_s);
    // A directory named taken.xlsx, not empty, sits where the file would go, so writing the file
    // fails and the directory is left as it was.
    QVERIFY(QDir(m_fixture->dir.path()).mkpath(u"taken.xlsx/inside"_s));
    m_fixture->prompt.saveNames.enqueue({m_fixture->dir.file(u"taken.xlsx"_s), 0});
    key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_fixture->prompt.shown.size(), 1);
    QVERIFY(m_fixture->prompt.shown[0].text.startsWith(u"保存名单失败："_s));
    // The message must carry a reason after the prefix, not the prefix alone.
    QVERIFY(m_fixture->prompt.shown[0].text.size() > u"保存名单失败："_s.size());
    QCOMPARE(m_fixture->prompt.shown[0].icon, Prompt::Icon::Stop);
    QVERIFY(QFileInfo(m_fixture->dir.file(u"taken.xlsx/inside"_s)).isDir());
    QCOMPARE(m_window->windowTitle(), u"duplicates.xls* - Delvora"_s);
}

void TestListEditing::savedFileImportsToTheSameList_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("xlsx") << u"座次.xlsx"_s << 0;
    QTest::newRow("csv") << u"座次.csv"_s << 1;
}

void TestListEditing::savedFileImportsToTheSameList() {
    QFETCH(QString, name);
    QFETCH(int, type);
    click(2, NameList::NameColumn);
    key(Qt::Key_Insert);
    // The new row 3 gets ID 10000, above the range, and an organisation with a comma and quotes,
    // so both file types must carry such values through a save and a re-import.
    typeIntoEditor(u"10000"_s);
    // setCurrentIndex moves to other cells of the new row without mouse clicks.
    m_view->setCurrentIndex(m_window->names().index(3, NameList::OrganisationColumn));
    key(Qt::Key_F2);
    typeIntoEditor(u"北京, \"海淀\""_s);
    m_view->setCurrentIndex(m_window->names().index(3, NameList::TitleColumn));
    key(Qt::Key_F2);
    typeIntoEditor(u"两行"_s);
    const QStringList saved = listLines(m_window->names());
    QCOMPARE(saved.last(), u"4|10000|北京, \"海淀\"||两行"_s);

    m_fixture->prompt.saveNames.enqueue({m_fixture->dir.file(name), type});
    key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_fixture->prompt.shown.size(), 0);
    importFile(m_fixture->dir.file(name));
    QCOMPARE(m_fixture->prompt.shown.size(), 0);
    QCOMPARE(listLines(m_window->names()), saved);
    QCOMPARE(m_window->windowTitle(), name + u" - Delvora"_s);
}

void TestListEditing::unsavedChangesQuestion_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    // Each trigger gets three rows: Yes saves and goes on, No goes on without saving, Cancel stops
    // and saves nothing.
    for (const QString &trigger : {u"close"_s, u"import"_s, u"escape"_s}) {
        QTest::addRow("%s yes", qPrintable(trigger)) << trigger << Answer::Yes << true << true;
        QTest::addRow("%s no", qPrintable(trigger)) << trigger << Answer::No << true << false;
        QTest::addRow("%s cancel", qPrintable(trigger))
            << trigger << Answer::Cancel << false << false;
    }
}

void TestListEditing::unsavedChangesQuestion() {
    QFETCH(QString, trigger);
    QFETCH(Answer, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    const auto act = [&] {
        if (trigger == u"close")
            m_window->close();
        else if (trigger == u"import")
            importFile(sheetFixture(u"chinese_sheets.xls"_s));
        else
            QTest::keyClick(m_window, Qt::Key_Escape);
    };

    // Without changes nothing is asked.
    if (trigger == u"import") {
        // Re-importing the unchanged book asks nothing, so the question counted below comes only
        // from the edit.
        importFile(m_book);
        QCOMPARE(m_fixture->prompt.shown.size(), 0);
    }
    click(0, NameList::NameColumn);
    key(Qt::Key_F2);
    typeIntoEditor(u"孙"_s);
    const QString target = m_fixture->dir.file(u"saved.xlsx"_s);
    // Both queues are filled before act(); the save name is used only after a Yes, which is when
    // the target file must exist.
    m_fixture->prompt.threeWay.enqueue(answer);
    m_fixture->prompt.saveNames.enqueue({target, 0});
    act();
    QCOMPARE(m_fixture->prompt.texts(), QStringList{u"名单已修改，是否保存？"_s});
    QCOMPARE(QFileInfo::exists(target), saved);
    if (trigger == u"import") {
        // A completed import of chinese_sheets.xls leaves two rows starting with 王小明; a cancelled
        // one keeps the three edited rows.
        QCOMPARE(m_window->names().count(), goesOn ? 2 : 3);
        QCOMPARE(m_window->names().at(0).name, goesOn ? u"王小明"_s : u"孙"_s);
    } else {
        // For close and Escape, going on means the window is hidden; the edited list is unchanged
        // either way.
        QCOMPARE(m_window->isVisible(), !goesOn);
        QCOMPARE(m_window->names().at(0).name, u"孙"_s);
    }
}

void TestListEditing::focusComesBackAfterAQuestion_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("删除") << u"remove"_s;
    QTest::newRow("打开表格 over unsaved changes") << u"open"_s;
}

void TestListEditing::focusComesBackAfterAQuestion() {
    // A real box takes the keyboard focus and may leave the window without one when it closes:
    // the keys work again at once, 撤销 among them, without a click on the list first.
    QFETCH(QString, command);
    // With takesFocus the fixture's prompt takes the keyboard focus as a real box does, so the
    // window's handling of focus is tested.
    m_fixture->prompt.takesFocus = true;
    QWidget *asker = nullptr;
    if (command == u"remove") {
        click(1, NameList::NameColumn);
        QTRY_VERIFY(m_view->hasFocus());
        m_fixture->prompt.answers.enqueue(true);
        key(Qt::Key_Delete);
        QCOMPARE(m_fixture->prompt.texts(), QStringList{u"确定删除选中的1条名单吗？"_s});
        QCOMPARE(m_window->names().count(), 2);
        asker = m_view;
    } else {
        click(0, NameList::NameColumn);
        key(Qt::Key_F2);
        typeIntoEditor(u"孙"_s);
        m_fixture->prompt.threeWay.enqueue(Answer::No);
        asker = m_window->face().openTable;
        QTest::mouseClick(asker, Qt::LeftButton); // its file dialog is cancelled
        QCOMPARE(m_fixture->prompt.texts(), QStringList{u"名单已修改，是否保存？"_s});
    }
    // Focus must be back on the widget that asked; Ctrl+Z sent there then undoes the deletion or
    // the edit and restores the imported rows.
    QCOMPARE(QApplication::focusWidget(), asker);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(listLines(m_window->names()), kImported);
}

QTEST_MAIN(TestListEditing)
#include "test_listediting.moc"
