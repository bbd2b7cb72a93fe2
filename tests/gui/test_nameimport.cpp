/*
 * Tests the main window's list import, reached by clicking 打开表格, by dropping a file and by
 * openFile. It uses a WindowFixture whose prompt hands out queued file names and records each
 * message shown. After an import the checks read the list view's cells, the preview's three text
 * rows and its picture, which must equal a fresh render of the current layout, background and
 * texts. A failed read must show one message with the expected icon, keep the last good preview
 * and leave the reader closed. A 10000-row file checks that events keep running during a read, and
 * a table of good and bad files checks that no import leaves unsaved changes.
 */
#include <QtTest>

#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "gui/mainwindow.h"
#include "layout/logfont.h"
#include "layout/renderer.h"
#include "namelist/namelisttexts.h"
#include "sheets/spreadsheettexts.h"
#include "support/sheetfixtures.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;
using namespace Qt::StringLiterals;

namespace {

using Icon = Prompt::Icon;

QStringList rowTexts(MainWindow &window) {
    QStringList out;
    const PlateTexts &shown = window.preview().texts();
    for (int i = 0; i < PlateLayout::kRows; ++i)
        out << shown.row(i);
    return out;
}

// What the list view shows, one line per entry, cells joined by "|".
QStringList shownLines(MainWindow &window) {
    const QAbstractItemModel *model = window.face().nameList->model();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

} // namespace

// The import command of button "打开表格" in the real main window.
class TestNameImport : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests, ahead of any rendering.
    void initTestCase() { installFontSubstitutes(); }
    void init();
    void cleanup();

    void importShowsNamesAndFirstEntry();
    void everyFormatImports_data();
    void everyFormatImports();
    void droppedFileImports();
    void headerOnlyEmptiesTexts();
    void secondImportReplacesFirst();
    void cancelKeepsList();
    void readErrorsShowStop_data();
    void readErrorsShowStop();
    void openFailureShowsPlainMessage_data();
    void openFailureShowsPlainMessage();
    void importLeavesNothingUnsaved_data();
    void importLeavesNothingUnsaved();
    void bigListKeepsWindowTurning();

private:
    void importFile(const QString &path);
    bool previewShowsLayout();

    std::unique_ptr<WindowFixture> m_fixture;
    MainWindow *m_window = nullptr; // the fixture's
};

void TestNameImport::init() {
    m_fixture = std::make_unique<WindowFixture>();
    m_window = &m_fixture->build();
}

void TestNameImport::cleanup() {
    if (m_fixture)
        m_fixture->destroy();
    m_fixture.reset();
}

void TestNameImport::importFile(const QString &path) {
    // Queues the path as the file dialog's answer, then clicks 打开表格. An empty QString acts as a
    // cancelled dialog, as cancelKeepsList uses it.
    m_fixture->prompt.fileNames.enqueue(path);
    m_window->face().openTable->click();
}

bool TestNameImport::previewShowsLayout() {
    // True only when the shown picture equals what renderPlate makes now from layout, background
    // and texts, that is, when the preview is not stale.
    return m_window->preview().picture() == renderPlate(m_window->design().layout(),
                                                        m_window->design().canvas().background(),
                                                        m_window->preview().texts());
}

void TestNameImport::importShowsNamesAndFirstEntry() {
    QTreeView *view = m_window->face().nameList;
    QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(!view->isSortingEnabled());
    // cacheKey changes when a new picture replaces the old one, so comparing keys tells whether
    // the preview was redrawn.
    const qint64 before = m_window->preview().picture().cacheKey();

    importFile(sheetFixture(u"chinese_sheets.xls"_s));
    // The filter offered to the file dialog, split into its entries by qtNameFilters.
    QCOMPARE(qtNameFilters(m_fixture->prompt.lastFilter),
             QStringList({u"名单文件 (*.xls *.xlsx *.xlsm *.ods *.csv *.txt)"_s,
                          u"Eexel 97-2003工作簿(*.xls)"_s}));
    // A good import shows no message at all.
    QCOMPARE(m_fixture->prompt.shown.size(), 0);
    QCOMPARE(shownLines(*m_window),
             (QStringList{u"1|101|国务院办公厅|王小明|秘书长"_s, u"2|102|中国科学院|李华|院士"_s}));
    QCOMPARE(rowTexts(*m_window), (QStringList{u"国务院办公厅"_s, u"王小明"_s, u"秘书长"_s}));
    QVERIFY(m_window->preview().picture().cacheKey() != before);
    QVERIFY(previewShowsLayout());
    QCOMPARE(m_window->names().count(), 2);
    // The reader must be closed again once the import has ended.
    QVERIFY(!m_window->reader().isOpen());
}

void TestNameImport::everyFormatImports_data() {
    QTest::addColumn<QString>("file");
    // The same seven entries in each of the four formats, so every row expects the same result.
    for (const QString &file : {u"same.xls"_s, u"same.xlsx"_s, u"same.ods"_s, u"same.csv"_s})
        QTest::newRow(qPrintable(file)) << file;
}

void TestNameImport::everyFormatImports() {
    QFETCH(QString, file);
    importFile(sheetFixture(file));
    QCOMPARE(m_fixture->prompt.shown.size(), 0);
    QCOMPARE(m_window->names().count(), 7);
    QCOMPARE(shownLines(*m_window).constFirst(), u"1|1|市政府办公厅|张三|主任"_s);
    QCOMPARE(rowTexts(*m_window), (QStringList{u"市政府办公厅"_s, u"张三"_s, u"主任"_s}));
    QVERIFY(previewShowsLayout());
    QVERIFY(!m_window->reader().isOpen());
}

void TestNameImport::droppedFileImports() {
    const QPointF at(m_window->width() / 2.0, m_window->height() / 2.0);
    QMimeData folder;
    folder.setUrls({QUrl::fromLocalFile(m_fixture->dir.path())});
    // A dropped folder must be refused: the enter event has to stay unaccepted.
    QDragEnterEvent refused(at.toPoint(), Qt::CopyAction, &folder, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QCoreApplication::sendEvent(m_window, &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(sheetFixture(u"same.ods"_s))});
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that an accepted state can only come from the window.
    enter.setAccepted(false);
    QCoreApplication::sendEvent(m_window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &drop);
    // Polled, in case the dropped file's import finishes after the drop event returns.
    QTRY_COMPARE(m_window->names().count(), 7);
    QCOMPARE(rowTexts(*m_window), (QStringList{u"市政府办公厅"_s, u"张三"_s, u"主任"_s}));
    QVERIFY(m_fixture->prompt.fileNames.isEmpty()); // no dialog asked
    QCOMPARE(m_fixture->prompt.shown.size(), 0);
}

void TestNameImport::headerOnlyEmptiesTexts() {
    // A first import puts text in the preview, so the header-only file's empty result can be seen
    // to differ.
    importFile(sheetFixture(u"duplicates.xls"_s));
    const QImage withText = m_window->preview().picture();
    importFile(sheetFixture(u"header_only.xls"_s));
    QCOMPARE(m_fixture->prompt.shown.size(), 0);
    QCOMPARE(m_window->names().count(), 0);
    QCOMPARE(rowTexts(*m_window), (QStringList{QString(), QString(), QString()}));
    QVERIFY(m_window->preview().picture() != withText);
    QVERIFY(previewShowsLayout());
}

void TestNameImport::secondImportReplacesFirst() {
    importFile(sheetFixture(u"ids.xls"_s));
    QCOMPARE(m_window->names().count(), 11);
    // Selects row 5 of the first list; the second import must drop that selection, so
    // firstSelected gives -1.
    m_window->names().selectionModel()->select(
        m_window->names().index(5, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    importFile(sheetFixture(u"duplicates.xls"_s));
    // Numbered from 1 again; the same ID twice shows twice.
    QCOMPARE(shownLines(*m_window),
             (QStringList{u"1|5|甲单位|甲|一"_s, u"2|5|乙单位|乙|二"_s, u"3|6|丙单位|丙|三"_s}));
    QCOMPARE(m_window->names().firstSelected(), -1);
    QCOMPARE(rowTexts(*m_window), (QStringList{u"甲单位"_s, u"甲"_s, u"一"_s}));
}

void TestNameImport::cancelKeepsList() {
    importFile(sheetFixture(u"duplicates.xls"_s));
    const QStringList lines = shownLines(*m_window);
    const qint64 preview = m_window->preview().picture().cacheKey();
    // An empty path is a cancelled dialog. List, texts and picture key must all stay as they were,
    // and no message is shown.
    importFile(QString());
    QCOMPARE(shownLines(*m_window), lines);
    QCOMPARE(rowTexts(*m_window), (QStringList{u"甲单位"_s, u"甲"_s, u"一"_s}));
    QCOMPARE(m_window->preview().picture().cacheKey(), preview);
    QCOMPARE(m_fixture->prompt.shown.size(), 0);
}

void TestNameImport::readErrorsShowStop_data() {
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("kept");
    // no_sheet1.xls leaves an empty list. three_columns.xls keeps the row read so far, with an
    // empty 职位 cell.
    QTest::newRow("no sheet Sheet1") << u"no_sheet1.xls"_s << texts::noSheet() << QStringList();
    QTest::newRow("three columns")
        << u"three_columns.xls"_s << texts::tooFewColumns() << QStringList{u"1|8|财政局|刘洋|"_s};
}

void TestNameImport::readErrorsShowStop() {
    QFETCH(QString, book);
    QFETCH(QString, error);
    QFETCH(QStringList, kept);
    importFile(sheetFixture(u"duplicates.xls"_s));
    const QStringList texts = rowTexts(*m_window);
    const qint64 preview = m_window->preview().picture().cacheKey();

    importFile(sheetFixture(book));
    QCOMPARE(m_fixture->prompt.shown.size(), 1);
    QCOMPARE(m_fixture->prompt.shown[0].text, error);
    // Read errors carry the Stop icon; the open failures below carry none.
    QCOMPARE(m_fixture->prompt.shown[0].icon, Icon::Stop);
    QCOMPARE(shownLines(*m_window), kept);
    // The layout and the preview stay as the last good import left them.
    QCOMPARE(rowTexts(*m_window), texts);
    QCOMPARE(m_window->preview().picture().cacheKey(), preview);
    QVERIFY(!m_window->reader().isOpen());

    // The reader is ready for the next import.
    importFile(sheetFixture(u"chinese_sheets.xls"_s));
    QCOMPARE(m_window->names().count(), 2);
}

void TestNameImport::openFailureShowsPlainMessage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << u"missing.xls"_s << QByteArray() << texts::openFailed();
    QTest::newRow("not a workbook")
        << u"text.xls"_s << QByteArray("hello") << texts::openError() + texts::notWorkbook();
}

void TestNameImport::openFailureShowsPlainMessage() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    // Null content means nothing is written, so the "missing" row imports a path that does not
    // exist.
    if (!content.isNull())
        m_fixture->dir.write(name, content);
    importFile(sheetFixture(u"duplicates.xls"_s));
    const qint64 preview = m_window->preview().picture().cacheKey();

    importFile(m_fixture->dir.file(name));
    QCOMPARE(m_fixture->prompt.shown.size(), 1);
    QCOMPARE(m_fixture->prompt.shown[0].text, error);
    // Unlike a read error, the message here has no icon.
    QCOMPARE(m_fixture->prompt.shown[0].icon, Icon::None);
    // The list is emptied; layout and preview stay.
    QCOMPARE(m_window->names().count(), 0);
    QCOMPARE(rowTexts(*m_window), (QStringList{u"甲单位"_s, u"甲"_s, u"一"_s}));
    QCOMPARE(m_window->preview().picture().cacheKey(), preview);
}

void TestNameImport::bigListKeepsWindowTurning() {
    QString text = u"ID,单位名称,名字,职位\n"_s;
    for (int r = 1; r <= 10000; ++r)
        text += u"%1,第%2办公室,代表%1,主任\n"_s.arg(r).arg(r % 50);
    m_fixture->dir.write(u"big.csv"_s, text.toUtf8());

    // While the file is read the window's events go on: a timer ticks, and a file dropped
    // meanwhile (the list's or a meeting) is refused rather than read over the first.
    int ticksWhileReading = 0;
    QTimer ticker;
    // A zero interval fires whenever the event loop is idle, so ticks are counted only if events
    // run while the import works.
    ticker.setInterval(0);
    connect(&ticker, &QTimer::timeout, this, [&] {
        // openTable is disabled during the read; ticks before or after it are ignored.
        if (m_window->face().openTable->isEnabled())
            return;
        // On the first tick within the read, a second file is opened. The checks below expect the
        // 10000 rows, not same.xls's seven.
        if (ticksWhileReading++ == 0)
            m_window->openFile(sheetFixture(u"same.xls"_s));
    });
    ticker.start();
    importFile(m_fixture->dir.file(u"big.csv"_s));
    ticker.stop();

    QVERIFY(ticksWhileReading > 0);
    QVERIFY(m_window->face().openTable->isEnabled());
    QCOMPARE(m_fixture->prompt.shown.size(), 0);
    QCOMPARE(m_window->names().count(), 10000);
    QCOMPARE(shownLines(*m_window).constLast(), u"10000|10000|第0办公室|代表10000|主任"_s);
    QCOMPARE(rowTexts(*m_window), (QStringList{u"第1办公室"_s, u"代表1"_s, u"主任"_s}));
    // One undo step gives the empty list back.
    m_window->names().undoStack()->undo();
    QCOMPARE(m_window->names().count(), 0);
}

void TestNameImport::importLeavesNothingUnsaved_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("good") << u"chinese_sheets.xls"_s;
    QTest::newRow("not a list") << u"text.xls"_s;
    QTest::newRow("cut short") << u"cut.xls"_s;
    QTest::newRow("no sheet Sheet1") << u"no_sheet1.xls"_s;
    QTest::newRow("three columns") << u"three_columns.xls"_s;
}

// An import, whether it works or fails, is no edit of the operator's: afterwards the title has
// no *, and 打开表格 and closing ask nothing.
void TestNameImport::importLeavesNothingUnsaved() {
    QFETCH(QString, file);
    // Both files are made here. cut.xls holds only the first 3000 bytes of duplicates.xls.
    m_fixture->dir.write(u"text.xls"_s, "hello");
    QFile whole(sheetFixture(u"duplicates.xls"_s));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    m_fixture->dir.write(u"cut.xls"_s, whole.readAll().left(3000));
    importFile(sheetFixture(u"duplicates.xls"_s));
    QVERIFY(m_fixture->prompt.shown.isEmpty());

    // Files made in the fixture directory are taken from there; the others come from the sheet
    // fixtures.
    importFile(QFileInfo::exists(m_fixture->dir.file(file)) ? m_fixture->dir.file(file)
                                                            : sheetFixture(file));
    QVERIFY(!m_window->windowTitle().contains(u'*'));
    m_fixture->prompt.clear();
    m_fixture->prompt.fileNames.enqueue(QString()); // the next 打开表格 is cancelled at its dialog
    m_window->face().openTable->click();
    // Shown and then closed, so the window goes through its close path, which must not ask about
    // unsaved changes.
    m_window->show();
    m_window->close();
    QVERIFY(!m_window->isVisible());
    QVERIFY2(!m_fixture->prompt.texts().contains(texts::unsavedChanges()),
             qPrintable(m_fixture->prompt.texts().join(u'|')));
}

QTEST_MAIN(TestNameImport)
#include "test_nameimport.moc"
