/*
 * Drives the print and PDF export actions of a fully built MainWindow through its menu, counting
 * pages of the written files with the pdfinfo and pdftotext tools. Each test gets a fresh
 * WindowFixture with Settings.ini installed, and cleanup destroys it. Save dialogs are answered by
 * queuing names on the fixture's prompt before an action fires, and preview dialogs are answered
 * through whenModal handlers. Exports are awaited through PdfExport's finished signal. The tests
 * also check that printing leaves the name list, the plan and the settings file unchanged, apart
 * from print options changed in the preview.
 */
#include <QDoubleSpinBox>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

#include "gui/application.h"
#include "gui/mainwindow.h"
#include "gui/printcommands.h"
#include "layout/profile.h"
#include "printing/pdfexport.h"
#include "printing/printtexts.h"
#include "roomplan/roomplantexts.h"
#include "support/whenmodal.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;

// Declared here and registered in initTestCase, so QSignalSpy can hold a PdfOutcome argument and
// value<PdfOutcome>() can read it back.
Q_DECLARE_METATYPE(delvora::PdfOutcome)

namespace {

// Three entries with IDs 11, 12 and 13; seatingChartFromTheWindow relies on these IDs falling
// inside its plan's range.
QList<NameRecord> entries() {
    return {{1, QStringLiteral("11"), QStringLiteral("单位甲"), QStringLiteral("张伟"),
             QStringLiteral("主任")},
            {2, QStringLiteral("12"), QStringLiteral("单位乙"), QStringLiteral("李娜"),
             QStringLiteral("处长")},
            {3, QStringLiteral("13"), QStringLiteral("单位丙"), QStringLiteral("王芳"),
             QStringLiteral("科长")}};
}

// Runs pdfinfo and reads the number after "Pages:", the six characters skipped by mid(6). Returns
// -1 when no such line appears, for example when the tool cannot start or cannot read the file.
int pdfPages(const QString &path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished();
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    for (const QString &line : out.split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace

class TestPrintMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        qRegisterMetaType<delvora::PdfOutcome>();
        Application::prepareApplication();
    }
    void init();
    void cleanup();
    void fileMenuBeforeSettings();
    void nothingToPrint();
    void exportsWhatIsChosen();
    void unwritablePath();
    void cancelledFromTheProgressBox();
    void previewAndRememberedMargin();
    void seatingChartFromTheWindow();

private:
    QAction *action(const char *name) {
        return m_window->findChild<QAction *>(QString::fromLatin1(name));
    }
    const PdfExport &pdfExport() { return m_window->findChild<PrintCommands *>()->pdfExport(); }
    // Triggers an export to `path` and waits until it is done.
    PdfOutcome exportTo(const char *actionName, const QString &path);

    std::unique_ptr<WindowFixture> m_fixture;
    MainWindow *m_window = nullptr; // the fixture's
};

void TestPrintMenu::init() {
    m_fixture = std::make_unique<WindowFixture>();
    // Installed before build, so the window is built with this file already present.
    m_fixture->dir.installResource(QStringLiteral("Settings.ini"));
    m_window = &m_fixture->build();
}

void TestPrintMenu::cleanup() {
    if (m_fixture)
        m_fixture->destroy();
    m_fixture.reset();
}

PdfOutcome TestPrintMenu::exportTo(const char *actionName, const QString &path) {
    // The spy exists before the trigger, so a finished signal emitted during the trigger is still
    // caught.
    QSignalSpy finished(&pdfExport(), &PdfExport::finished);
    m_fixture->prompt.saveNames.enqueue({path, 0});
    action(actionName)->trigger();
    // A timeout is reported as Cancelled, so a hang and a real cancel look the same to callers.
    if (!finished.wait(60000))
        return PdfOutcome::Cancelled;
    return finished.at(0).at(0).value<PdfOutcome>();
}

void TestPrintMenu::fileMenuBeforeSettings() {
    // File must be the first menu and Settings the second; further menus may follow.
    const QList<QAction *> menus = m_window->face().menuBar->actions();
    QVERIFY(menus.size() >= 3);
    QCOMPARE(menus[0]->menu()->objectName(), QStringLiteral("menuFile"));
    QCOMPARE(menus[1]->menu()->objectName(), QStringLiteral("menuSettings"));
    auto *print = m_window->findChild<QMenu *>(QStringLiteral("menuPrint"));
    QVERIFY(print);
    QStringList names;
    for (QAction *a : print->actions())
        if (!a->isSeparator())
            names << a->objectName();
    QCOMPARE(names, (QStringList{QStringLiteral("actionPrintCards"),
                                 QStringLiteral("actionPrintCheckSheet"),
                                 QStringLiteral("actionPrintSeatingChart"),
                                 QStringLiteral("actionExportCardsPdf"),
                                 QStringLiteral("actionExportCheckSheetPdf"),
                                 QStringLiteral("actionExportSeatingChartPdf"),
                                 QStringLiteral("actionPlainBackground")}));
}

void TestPrintMenu::nothingToPrint() {
    // With the list empty, each of these reports nothing to print. The prompt is cleared each time
    // so the comparison sees only that action's message.
    for (const char *name : {"actionPrintCards", "actionPrintCheckSheet", "actionExportCardsPdf",
                             "actionExportCheckSheetPdf"}) {
        m_fixture->prompt.clear();
        action(name)->trigger();
        QCOMPARE(m_fixture->prompt.texts(), QStringList{texts::nothingToPrint()});
    }
    // The seating chart needs a plan, whatever the list holds.
    m_window->names().append(entries());
    for (const char *name : {"actionPrintSeatingChart", "actionExportSeatingChartPdf"}) {
        m_fixture->prompt.clear();
        action(name)->trigger();
        QCOMPARE(m_fixture->prompt.texts(), QStringList{texts::noSeatingChart()});
    }
    // None of the refused actions left a PDF in the fixture directory.
    QVERIFY(QDir(m_fixture->dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

void TestPrintMenu::exportsWhatIsChosen() {
    // Raw bytes are kept to prove at the end that exporting wrote nothing back to the settings.
    const QByteArray settings = m_fixture->dir.read(QStringLiteral("Settings.ini"));
    NameList &names = m_window->names();
    names.append(entries());
    // An empty selection is what makes the card export take every entry.
    names.selectionModel()->clearSelection();

    // Nothing selected: a card for every entry.
    const QString all = m_fixture->dir.file(QStringLiteral("all.pdf"));
    QCOMPARE(exportTo("actionExportCardsPdf", all), PdfOutcome::Written);
    QCOMPARE(pdfPages(all), 3);

    // Two selected: their cards only.
    names.selectionModel()->select(names.index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    names.selectionModel()->select(names.index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Given without a suffix, the saved file gains .pdf, which is the name the page check reads.
    const QString chosen = m_fixture->dir.file(QStringLiteral("chosen"));
    QCOMPARE(exportTo("actionExportCardsPdf", chosen), PdfOutcome::Written);
    QCOMPARE(pdfPages(chosen + QStringLiteral(".pdf")), 2);

    // The check sheet shows every entry, whatever is selected.
    const QString check = m_fixture->dir.file(QStringLiteral("check.pdf"));
    QCOMPARE(exportTo("actionExportCheckSheetPdf", check), PdfOutcome::Written);
    QCOMPARE(pdfPages(check), 1);

    // No message was shown for any of the three exports.
    QVERIFY(m_fixture->prompt.shown.isEmpty());
    // Printing changed neither the list nor the layout's file.
    QCOMPARE(names.entries(), entries());
    QCOMPARE(m_fixture->dir.read(QStringLiteral("Settings.ini")), settings);
}

void TestPrintMenu::unwritablePath() {
    m_window->names().append(entries());
    m_fixture->dir.write(QStringLiteral("plain.txt"), "text");
    // A path inside a regular file can never be created, so the export must fail to write.
    const QString path = m_fixture->dir.file(QStringLiteral("plain.txt/cards.pdf"));
    QCOMPARE(exportTo("actionExportCardsPdf", path), PdfOutcome::CannotWrite);
    QCOMPARE(m_fixture->prompt.texts(),
             QStringList{texts::cannotWritePdf(QDir::toNativeSeparators(path))});
    QVERIFY(m_fixture->prompt.texts().constFirst().contains(QDir::toNativeSeparators(path)));
    QCOMPARE(m_fixture->dir.read(QStringLiteral("plain.txt")), QByteArray("text"));
    // The *.pdf* pattern also catches leftover files whose names continue after .pdf.
    QVERIFY(QDir(m_fixture->dir.path()).entryList({QStringLiteral("*.pdf*")}).isEmpty());
}

void TestPrintMenu::cancelledFromTheProgressBox() {
    QList<NameRecord> many;
    // Two thousand entries keep the export running long enough to cancel it at its first progress
    // report.
    for (int i = 0; i < 2000; ++i)
        many.append({i + 1, QString::number(i), QStringLiteral("单位"),
                     QStringLiteral("姓名%1").arg(i), QStringLiteral("职位")});
    m_window->names().append(many);
    bool modal = true;
    // The window stays usable while the pages are drawn; 取消 in the progress box stops them.
    connect(&pdfExport(), &PdfExport::progress, this, [this, &modal](int done) {
        // Only the first progress step acts, so the cancel click happens once.
        if (done != 1)
            return;
        // Records whether any modal widget is active while pages are drawn; the test expects none.
        modal = QApplication::activeModalWidget() != nullptr;
        // The first push button found in the progress box is clicked. If the box is absent,
        // nothing is clicked and the export runs on.
        if (auto *box = m_window->findChild<QProgressDialog *>(QStringLiteral("pdfProgress")))
            box->findChild<QPushButton *>()->click();
    });
    const QString path = m_fixture->dir.file(QStringLiteral("many.pdf"));
    // exportTo also returns Cancelled on a timeout, so the checks that follow are needed as well.
    QCOMPARE(exportTo("actionExportCardsPdf", path), PdfOutcome::Cancelled);
    QVERIFY(!modal);
    QVERIFY(QDir(m_fixture->dir.path()).entryList({QStringLiteral("*.pdf*")}).isEmpty());
    QVERIFY(m_fixture->prompt.shown.isEmpty());
    QTRY_VERIFY(!m_window->findChild<QProgressDialog *>(QStringLiteral("pdfProgress")));
}

void TestPrintMenu::previewAndRememberedMargin() {
    // A relative path, resolved against the current working directory.
    const QString ini = QStringLiteral("./Settings.ini");
    m_window->names().append(entries());
    int pages = -1;
    whenModal<QPrintPreviewDialog>([&pages](QPrintPreviewDialog *dialog) {
        auto *view = dialog->findChild<QPrintPreviewWidget *>();
        // -2 marks a preview opened without its preview widget, distinct from -1, which means no
        // preview opened at all.
        pages = view ? view->pageCount() : -2;
        if (auto *margin = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("printMargin")))
            margin->setValue(15);
        // Rejecting the preview still leaves the margin stored, as the check below expects.
        dialog->reject();
    });
    action("actionPrintCards")->trigger();
    QCOMPARE(pages, 3);
    QCOMPARE(Profile::readString(ini, QStringLiteral("Print"), QStringLiteral("margin")),
             QStringLiteral("15"));
    // Paper and orientation were left as they were: not written.
    QVERIFY(Profile::readString(ini, QStringLiteral("Print"), QStringLiteral("paper")).isNull());

    // 导出PDF… from the preview writes what it showed.
    whenModal<QPrintPreviewDialog>([](QPrintPreviewDialog *dialog) {
        // Triggering this action inside the preview starts the export; the queued save name
        // answers its save dialog.
        dialog->findChild<QAction *>(QStringLiteral("actionPreviewPdf"))->trigger();
    });
    // The spy and save name are set up before the trigger, because the preview handler runs inside
    // the action.
    QSignalSpy finished(&pdfExport(), &PdfExport::finished);
    const QString path = m_fixture->dir.file(QStringLiteral("sheet.pdf"));
    m_fixture->prompt.saveNames.enqueue({path, 0});
    action("actionPrintCheckSheet")->trigger();
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.at(0).at(0).value<PdfOutcome>(), PdfOutcome::Written);
    QCOMPARE(pdfPages(path), 1);
}

void TestPrintMenu::seatingChartFromTheWindow() {
    const QString ini = QStringLiteral("./Settings.ini");
    NameList &names = m_window->names();
    names.append(entries());
    // A dais of 2 and a row of 3: IDs 11 to 15, the last two seats empty.
    const RoomPlan plan = makePlan({{BlockKind::Dais, 1, 2, 0}, {BlockKind::Classroom, 1, 3, 0}},
                                   11, Numbering::ReadingOrder)
                              .plan;
    m_window->seats().setPlan(plan);

    const QString path = m_fixture->dir.file(QStringLiteral("chart.pdf"));
    QCOMPARE(exportTo("actionExportSeatingChartPdf", path), PdfOutcome::Written);
    QCOMPARE(pdfPages(path), 1);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    // Compatibility normalisation and removal of all whitespace let text that is broken across
    // lines, or drawn in compatibility forms, be compared with plain strings.
    const QString chart = QString::fromUtf8(text.readAllStandardOutput())
                              .normalized(QString::NormalizationForm_KC)
                              .remove(QRegularExpression(QStringLiteral("\\s")));
    for (const NameRecord &r : entries())
        QVERIFY2(chart.contains(r.name) && chart.contains(r.organisation), qPrintable(r.name));
    for (const Seat &seat : plan.seats)
        QVERIFY2(chart.contains(QString(seat.label).remove(u' ')), qPrintable(seat.label));
    // Exactly the two unfilled seats show the empty-seat text.
    QCOMPARE(chart.count(texts::emptySeat()), 2);

    // In the preview a larger smallest text spreads the plan over several sheets, and is kept.
    int fitted = -1;
    // Both stay -1 if the handler does not find both the preview widget and the size box.
    int tiled = -1;
    bool plainShown = true;
    whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *dialog) {
        auto *view = dialog->findChild<QPrintPreviewWidget *>();
        auto *size = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("printMinTextSize"));
        plainShown =
            dialog->findChild<QToolBar *>()->actions().contains(action("actionPlainBackground"));
        if (view && size) {
            // Page counts before and after raising the smallest text size to 20 in the same
            // preview.
            fitted = view->pageCount();
            size->setValue(20);
            tiled = view->pageCount();
        }
        dialog->reject();
    });
    action("actionPrintSeatingChart")->trigger();
    QCOMPARE(fitted, 1);
    QVERIFY2(tiled > 1, qPrintable(QString::number(tiled)));
    QVERIFY(!plainShown); // the chart has no plate pictures
    // The size chosen in the rejected preview is stored, while the margin, left untouched, is not
    // written.
    QCOMPARE(Profile::readString(ini, QStringLiteral("Print"), QStringLiteral("minTextSize")),
             QStringLiteral("20"));
    QVERIFY(Profile::readString(ini, QStringLiteral("Print"), QStringLiteral("margin")).isNull());

    // The export follows the size chosen there.
    const QString tiledPath = m_fixture->dir.file(QStringLiteral("tiled.pdf"));
    QCOMPARE(exportTo("actionExportSeatingChartPdf", tiledPath), PdfOutcome::Written);
    // The export tiles the plan over as many pages as the preview did.
    QCOMPARE(pdfPages(tiledPath), tiled);

    QVERIFY(m_fixture->prompt.shown.isEmpty());
    // Printing changed neither the plan nor the list.
    QCOMPARE(m_window->seats().plan(), plan);
    QCOMPARE(names.entries(), entries());
}

QTEST_MAIN(TestPrintMenu)
#include "test_printmenu.moc"
