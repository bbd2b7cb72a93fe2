/*
 * Checks the main window's fixed face: controls found by object name with their accessible names,
 * the texts of labels, groups and menus, the geometry of the panels, key handling, the about box,
 * the preview painting, the kept presence setting, resizing and the online list's columns. Every
 * test except aboutBox builds the window with a WindowFixture in AddressOnly mode and reaches
 * widgets through findChild or face(). EventCounter is an event filter that counts one event type
 * without stopping any event.
 */
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include "gui/aboutdialog.h"
#include "gui/application.h"
#include "gui/mainwindow.h"
#include "gui/platepanel.h"
#include "layout/renderer.h"
#include "net/plateboard.h"
#include "support/designedit.h"
#include "support/listcells.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;

namespace {

// Counts the events of one type that reach a widget.
class EventCounter : public QObject {
public:
    // The count is held by reference, so the counted int must outlive this filter; the filter is
    // installed here and stays until this object is destroyed.
    EventCounter(QObject *watched, QEvent::Type type, int &count) : m_type(type), m_count(count) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == m_type)
            ++m_count;
        // Returning false passes every event on to the watched object, so counting changes
        // nothing.
        return false;
    }

private:
    QEvent::Type m_type;
    int &m_count;
};

} // namespace

class TestMainWindowFace : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::prepareApplication(); }
    void everyControlIsFound_data();
    void everyControlIsFound();
    void labelsAndGroups();
    void panelsDoNotOverlapThePreview();
    void menu();
    void enterOpensTheWorkbookDialog_data();
    void enterOpensTheWorkbookDialog();
    void escapeCloses();
    void aboutBox();
    void paintingDoesNotRender();
    void presenceItemIsKept();
    void windowGrowsWithItsLists();
    void onlineListShowsTheBoard();
};

void TestMainWindowFace::everyControlIsFound_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessible");
    // Object name and expected accessible name; a push button's visible text must match the
    // accessible name too.
    const std::pair<const char *, const char16_t *> controls[] = {
        {"openTable", u"打开表格"},
        {"nameList", u"名单"},
        {"networkUpdate", u"网络更新"},
        {"pictureBackground", u"图片背景"},
        {"preview", u"预览"},
        {"detectPlates", u"检测在线桌牌"},
        {"onlineList", u"在线桌牌"},
        {"usbUpdate", u"U盘更新"},
        {"solidBackground", u"单色背景"},
        {"driveCombo", u"U盘"},
        {"fontButton", u"设置"},
        {"alignH", u"水平对齐"},
        {"alignV", u"垂直对齐"},
        {"indentLeft", u"左"},
        {"indentRight", u"右"},
        {"indentTop", u"上"},
        {"indentBottom", u"下"},
        {"rowCombo", u"选择行序"},
        {"progress", u"进度"},
        {"makeIdFile", u"生成ID"},
        {"changeId", u"修改ID"},
        {"newId", u"ID"},
        {"lifterUp", u"上升"},
        {"lifterStop", u"停止"},
        {"lifterDown", u"下降"},
        {"comPort", u"串口"},
        {"changeIp", u"修改IP"},
        {"makeIpFiles", u"生成IP"},
        {"roomPlan", u"座位图"}};
    for (const auto &[name, accessible] : controls)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf16(accessible);
}

void TestMainWindowFace::everyControlIsFound() {
    QFETCH(QString, name);
    QFETCH(QString, accessible);
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    auto *w = window.findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->accessibleName(), accessible);
    if (auto *b = qobject_cast<QPushButton *>(w))
        QCOMPARE(b->text(), accessible);
}

void TestMainWindowFace::onlineListShowsTheBoard() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    QTreeView *online = window.face().onlineList;
    QStringList headings;
    for (int column = 0; column < online->model()->columnCount(); ++column)
        headings << online->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headings, (QStringList{QStringLiteral("ID"), QStringLiteral("IP"),
                                    QStringLiteral("名字"), QStringLiteral("状态")}));
    // A report: flat rows, selected whole and several at a time, in the order they came.
    QVERIFY(!online->rootIsDecorated());
    QCOMPARE(online->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(online->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(!online->isSortingEnabled());
    // The header keeps no section below its smallest size.
    const int least = online->header()->minimumSectionSize();
    // Each width is compared with the larger of the wanted size and the header's minimum: 95 stays
    // 95 unless the minimum is larger.
    QCOMPARE(online->header()->sectionSize(1), qMax(95, least));
    QCOMPARE(online->header()->sectionSize(2), qMax(50, least));
    // The ID cell shows its state mark and a four-digit ID whole.
    auto *board = qobject_cast<PlateBoard *>(online->model());
    QVERIFY(board);
    // The answer from a plate with ID 9999 fills row 0, giving the ID cell a four-digit value to
    // measure against its column.
    board->answer(QStringLiteral("127.0.0.2"), QStringLiteral("9999"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!listCell(online, 0, 0, Qt::DecorationRole).isNull());
    QVERIFY2(listCellNeeds(online, 0, 0) <= online->header()->sectionSize(0),
             qPrintable(QString::number(listCellNeeds(online, 0, 0))));
}

void TestMainWindowFace::labelsAndGroups() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    QStringList labels;
    for (auto *l : window.findChildren<QLabel *>())
        labels << l->text();
    // Label texts are compared exactly, including full-width colons and the padding spaces in the
    // font label.
    for (const char16_t *t : {u"U盘:", u"水平对齐：", u"左：", u"右：", u"上：", u"下：",
                              u"垂直对齐：", u"字      体：", u"选择行序：", u"ID"})
        QVERIFY2(labels.contains(QString::fromUtf16(t)), qPrintable(QString::fromUtf16(t)));
    QStringList groups;
    for (auto *g : window.findChildren<QGroupBox *>())
        groups << g->title();
    // There must be exactly four group boxes, and each title below must be among them.
    QCOMPARE(groups.size(), 4);
    for (const char16_t *t : {u"设置内容格式", u"选择背景", u"缩进", u"升降器控制"})
        QVERIFY(groups.contains(QString::fromUtf16(t)));
    QCOMPARE(window.windowTitle(), QStringLiteral("Delvora"));
    QStringList rows;
    for (int i = 0; i < window.face().rowCombo->count(); ++i)
        rows << window.face().rowCombo->itemText(i);
    QCOMPARE(rows, QStringList({QStringLiteral("第1行"), QStringLiteral("第2行"),
                                QStringLiteral("第3行")}));
}

void TestMainWindowFace::panelsDoNotOverlapThePreview() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    const QRect frame = window.face().previewFrame->geometry();
    // Only direct children of the client area are checked; the preview frame and the preview are
    // skipped, and so are widgets hidden in the window.
    for (QWidget *w : window.face().client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w == window.face().previewFrame || w == window.face().preview ||
            !w->isVisibleTo(&window))
            continue;
        QVERIFY2(!w->geometry().intersects(frame),
                 qPrintable(w->objectName() + QStringLiteral(" overlaps the preview")));
        QVERIFY2(window.face().client->rect().contains(w->geometry()),
                 qPrintable(w->objectName() + QStringLiteral(" is outside the window")));
    }
}

void TestMainWindowFace::menu() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    QStringList top;
    for (QAction *a : window.face().menuBar->actions())
        top << a->text();
    QCOMPARE(top, QStringList({QStringLiteral("文件(&F)"), QStringLiteral("设置(&S)"),
                               QStringLiteral("帮助(&H)")}));
    QStringList meetings;
    // Empty strings in the expected list match separators, whose text is empty.
    for (QAction *a : window.face().menuBar->actions().at(0)->menu()->actions())
        meetings << a->text();
    QCOMPARE(
        meetings,
        QStringList({QStringLiteral("新建会议(&N)"), QStringLiteral("打开会议(&O)…"),
                     QStringLiteral("保存会议(&S)"), QStringLiteral("会议另存为(&A)…"),
                     QStringLiteral("更新名单(&U)…"), QStringLiteral("座位图(&L)…"),
                     QStringLiteral("会前检查(&K)…"), QString(), QStringLiteral("最近的会议(&R)"),
                     QString(), QStringLiteral("打印(&P)")}));
    QMenu *settings = window.face().menuBar->findChild<QMenu *>(QStringLiteral("menuSettings"));
    QStringList items;
    for (QAction *a : settings->actions())
        items << a->text();
    QCOMPARE(items,
             QStringList({QStringLiteral("分辨率(&R)"), QStringLiteral("网络(&N)"),
                          QStringLiteral("恢复出厂设置(&D)"), QStringLiteral("自动检测在线状态"),
                          QStringLiteral("语言 / Language")}));
    QStringList resolutions;
    // The resolution submenu is the first item of the settings menu.
    for (QAction *a : settings->actions().at(0)->menu()->actions())
        resolutions << a->text();
    QCOMPARE(resolutions, QStringList({QStringLiteral("800×480"), QStringLiteral("1024×600")}));
    QCOMPARE(window.face().actionAbout->text(), QStringLiteral("关于 Delvora(&A)"));
}

void TestMainWindowFace::enterOpensTheWorkbookDialog_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("indent edit") << QStringLiteral("indentLeft");
    QTest::newRow("id edit") << QStringLiteral("newId");
    QTest::newRow("name list") << QStringLiteral("nameList");
    QTest::newRow("row combo") << QStringLiteral("rowCombo");
    QTest::newRow("drive combo") << QStringLiteral("driveCombo");
}

void TestMainWindowFace::enterOpensTheWorkbookDialog() {
    QFETCH(QString, focus);
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The spy counts clicks of the open-table button; Return from each of these focus places must
    // click it exactly once and leave the window open.
    QSignalSpy clicked(window.face().openTable, &QPushButton::clicked);
    QWidget *w = window.findChild<QWidget *>(focus);
    w->setFocus();
    // Focus may end up on a child of the chosen widget, so focus on a descendant also counts.
    QTRY_VERIFY(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(window.isVisible());
}

void TestMainWindowFace::escapeCloses() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    QVERIFY(fixture.showActive());
    // Esc in a cell being edited ends the edit, not the program.
    window.names().append({NameRecord{1, QStringLiteral("1"), QStringLiteral("单位"),
                                      QStringLiteral("名字"), QStringLiteral("职位")}});
    QTreeView *list = window.face().nameList;
    list->setFocus();
    // Opens an editor on row 0's name cell, the entry added just above.
    list->edit(window.names().index(0, NameList::NameColumn));
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    QVERIFY(window.isVisible());
    // Then Esc closes the window as its close button does (the program ends with it).
    int closeEvents = 0;
    // The counter is installed after the cell edit, so only the second Escape can add to the
    // count.
    EventCounter counter(&window, QEvent::Close, closeEvents);
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(closeEvents, 1);
    QVERIFY(!window.isVisible());
    QVERIFY(fixture.prompt.shown.isEmpty()); // nothing unsaved, nothing asked
}

void TestMainWindowFace::aboutBox() {
    AboutDialog about;
    QCOMPARE(about.windowTitle(), QStringLiteral("关于 Delvora"));
    QStringList texts;
    for (auto *l : about.findChildren<QLabel *>())
        texts << l->text();
    QVERIFY(texts.contains(QStringLiteral("Delvora V1.3.2")));
    auto *ok = about.findChild<QPushButton *>(QStringLiteral("aboutOk"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("确定"));
    about.show();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
}

void TestMainWindowFace::paintingDoesNotRender() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    window.showEntry(
        {1, QStringLiteral("1"), QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    const QImage shown = window.preview().picture();
    // cacheKey changes when the image data changes, so an unchanged key after showing, minimizing,
    // restoring and repainting means no new picture was made.
    const qint64 renders = shown.cacheKey();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showMinimized();
    window.showNormal();
    window.face().preview->repaint();
    // Painting shows the kept picture; it draws nothing anew.
    QCOMPARE(window.preview().picture().cacheKey(), renders);
}

void TestMainWindowFace::presenceItemIsKept() {
    // On by default, and nothing is written until the operator changes it.
    WindowFixture fixture(WindowFixture::AddressOnly);
    {
        MainWindow &window = fixture.build();
        QAction *item = window.face().actionPresence;
        QVERIFY(item->isCheckable());
        QVERIFY(item->isChecked());
        QVERIFY(window.plates().presence().isEnabled());
        // The settings file has no presence key before the change; triggering the item writes
        // presence=0 under [Network].
        QVERIFY(!fixture.dir.read(QStringLiteral("Settings.ini")).contains("presence"));
        item->trigger();
        QVERIFY(!window.plates().presence().isEnabled());
        QVERIFY(fixture.dir.read(QStringLiteral("Settings.ini")).contains("[Network]"));
        QVERIFY(fixture.dir.read(QStringLiteral("Settings.ini")).contains("presence=0"));
        fixture.destroy(); // the program ends
    }
    // A second build with the same fixture reads the stored setting, so the item starts unchecked
    // and presence stays off.
    MainWindow &again = fixture.build();
    QVERIFY(!again.face().actionPresence->isChecked());
    QVERIFY(!again.plates().presence().isEnabled());
}

void TestMainWindowFace::windowGrowsWithItsLists() {
    WindowFixture fixture(WindowFixture::AddressOnly);
    MainWindow &window = fixture.build();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *client = window.face().client;
    const QSize smallest = client->size();
    QHash<QWidget *, QRect> before;
    for (QWidget *w : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        before.insert(w, w->geometry());
    const QRect online = window.face().onlineList->geometry();
    const QRect names = window.face().nameList->geometry();

    // Growing by 200×120: the online list gains 100 in width and 120 in height, the name list
    // moves right by 100 and gains 100 in width and 120 in height, and every other direct child
    // keeps its geometry.
    window.resize(window.size() + QSize(200, 120));
    QTRY_COMPARE(client->size(), smallest + QSize(200, 120));
    QCOMPARE(window.face().onlineList->geometry(), online.adjusted(0, 0, 100, 120));
    QCOMPARE(window.face().nameList->geometry(), names.adjusted(100, 0, 200, 120));
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() != window.face().onlineList && it.key() != window.face().nameList)
            QCOMPARE(it.key()->geometry(), it.value());
    }
    // Today's size is the smallest.
    window.resize(100, 100);
    QTRY_COMPARE(client->size(), smallest);
    QCOMPARE(window.face().onlineList->geometry(), online);
}

QTEST_MAIN(TestMainWindowFace)
#include "test_mainwindowface.moc"
