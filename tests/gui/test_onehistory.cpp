// The window works on one history: the list, the layout, the background, the plate size and the
// room plan are undone and redone by the same 撤销/重做 in the main window and in the 座位图,
// the layout files follow every step, and a meeting's * follows the history.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include "gui/application.h"
#include "gui/mainwindow.h"
#include "gui/meetingfile.h"
#include "gui/roomplanwindow.h"
#include "layout/layoutfiles.h"
#include "support/sampleentries.h"
#include "support/sampleplan.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;
using namespace Qt::StringLiterals;

namespace {

// What the layout files say, as the window would read them at its next start.
std::pair<PlateLayout, QSize> files() {
    QSize size;
    PlateLayout layout = readLayout(size);
    return {layout, size};
}

void expectFilesShow(MainWindow &window) {
    const auto [layout, size] = files();
    QVERIFY(layout == window.design().layout());
    QCOMPARE(size, window.design().plateSize());
}

QAction *action(QWidget *window, const char *name) {
    return window->findChild<QAction *>(QString::fromLatin1(name));
}

} // namespace

class TestOneHistory : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::prepareApplication(); }
    void init();
    void cleanup();
    void layoutStepsAndListStepsShareOneHistory();
    void backgroundAndPlateSizeComeBackToThePixel();
    void planWindowUndoesTheSameHistory();
    void meetingStarFollowsTheHistory();

private:
    QString at(const QString &name) const { return QDir(m_dir->path()).filePath(name); }

    std::unique_ptr<WindowFixture> m_fixture;
    TempWorkDir *m_dir = nullptr;
    ScriptedPrompt *m_prompt = nullptr;
    MainWindow *m_window = nullptr;
};

void TestOneHistory::init() {
    m_fixture = std::make_unique<WindowFixture>();
    MainWindow &window = m_fixture->build();
    window.names().replaceEntries(sampleEntries(3));
    window.names().markSaved();
    m_dir = &m_fixture->dir;
    m_prompt = &m_fixture->prompt;
    m_window = &window;
}

void TestOneHistory::cleanup() {
    m_fixture.reset();
}

void TestOneHistory::layoutStepsAndListStepsShareOneHistory() {
    MainWindow &window = *m_window;
    QAction *undo = action(&window, "actionUndo");
    QAction *redo = action(&window, "actionRedo");
    const PlateLayout original = window.design().layout();
    const QByteArray fontsBefore = m_dir->read(u"fontSetting.dat"_s);

    QVERIFY(window.names().editCell(0, NameList::NameColumn, u"王副局长"_s));
    window.face().rowCombo->setCurrentIndex(1);
    QFont chosen(u"黑体"_s);
    chosen.setPixelSize(90);
    m_prompt->fonts.enqueue(FontPick{chosen, QColor(0, 0, 255)});
    window.face().fontButton->click();
    const PlateLayout changed = window.design().layout();
    QVERIFY(!(changed == original));
    QVERIFY(m_dir->read(u"fontSetting.dat"_s) != fontsBefore);
    QCOMPARE(undo->text(), u"撤销 修改字体"_s);

    // Ctrl+Z takes back the font first, then the name; the files follow each step.
    undo->trigger();
    QVERIFY(window.design().layout() == original);
    // The font file holds the row's font again (as its record is written from a font).
    expectFilesShow(window);
    QCOMPARE(window.names().at(0).name, u"王副局长"_s);
    QCOMPARE(undo->text(), u"撤销 名字"_s);
    undo->trigger();
    QCOMPARE(window.names().at(0).name, u"名字0"_s);
    QVERIFY(!undo->isEnabled());

    redo->trigger();
    redo->trigger();
    QVERIFY(window.design().layout() == changed);
    expectFilesShow(window);
    // The controls show the row as the step left it, and the list's own state is its own.
    QCOMPARE(window.face().rowCombo->currentIndex(), 1);
    QVERIFY(window.names().isModified());
}

void TestOneHistory::backgroundAndPlateSizeComeBackToThePixel() {
    MainWindow &window = *m_window;
    QAction *undo = action(&window, "actionUndo");
    const QImage original = window.design().look().background;

    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.setPixelColor(10, 10, Qt::white);
    QVERIFY(picture.save(at(u"back.jpg"_s)));
    m_prompt->fileNames.enqueue(at(u"back.jpg"_s));
    window.face().pictureBackground->click();
    QVERIFY(window.design().hasPicture());
    const QImage withPicture = window.design().look().background;

    window.face().actionRes800->trigger();
    QCOMPARE(window.design().plateSize(), QSize(800, 480));
    QCOMPARE(readResolution(), QSize(800, 480));
    QCOMPARE(undo->text(), u"撤销 分辨率"_s);

    undo->trigger();
    QCOMPARE(window.design().plateSize(), QSize(1024, 600));
    QCOMPARE(readResolution(), QSize(1024, 600));
    QVERIFY(window.face().actionRes1024->isChecked());
    QVERIFY(!window.face().actionRes800->isChecked());
    QCOMPARE(window.design().look().background, withPicture);
    QCOMPARE(undo->text(), u"撤销 图片背景"_s);
    undo->trigger();
    QVERIFY(!window.design().hasPicture());
    QCOMPARE(window.design().look().background, original);
}

void TestOneHistory::planWindowUndoesTheSameHistory() {
    MainWindow &window = *m_window;
    window.seats().setPlan(samplePlan());
    QVERIFY(window.seats().addSeat({40, 40}) >= 0);
    QCOMPARE(window.seats().seatCount(), 7);
    QVERIFY(window.names().editCell(1, NameList::TitleColumn, u"主任"_s));

    // The plan window's 撤销 takes back the list's edit, then the seat: one history.
    const QList<QAction *> planActions = window.roomPlan().actions();
    QAction *planUndo = nullptr;
    for (QAction *a : planActions)
        if (a->shortcut() == QKeySequence::Undo)
            planUndo = a;
    QVERIFY(planUndo);
    QCOMPARE(planUndo->text(), u"撤销 职位"_s);
    planUndo->trigger();
    QCOMPARE(window.names().at(1).title, u"职位1"_s);
    QCOMPARE(action(&window, "actionUndo")->text(), u"撤销 添加座位"_s);
    action(&window, "actionUndo")->trigger();
    QCOMPARE(window.seats().plan(), samplePlan());
}

void TestOneHistory::meetingStarFollowsTheHistory() {
    MainWindow &window = *m_window;
    window.meeting().newMeeting();
    QVERIFY(!window.windowTitle().contains(u'*'));
    window.face().autoFit->click();
    QVERIFY(window.windowTitle().contains(u'*'));
    QVERIFY(window.meeting().isModified());
    action(&window, "actionUndo")->trigger();
    QVERIFY(!window.windowTitle().contains(u'*'));
    QVERIFY(!window.meeting().isModified());
    action(&window, "actionRedo")->trigger();
    QVERIFY(window.windowTitle().contains(u'*'));

    // Saved, then undone past the save: modified again; a meeting opened begins a new history.
    m_prompt->saveNames.enqueue({at(u"会议.delvora"_s), 0});
    QVERIFY(window.meeting().saveAs());
    QVERIFY(!window.windowTitle().contains(u'*'));
    action(&window, "actionUndo")->trigger();
    QVERIFY(window.windowTitle().contains(u'*'));
    m_prompt->threeWay.enqueue(Prompt::Answer::No);
    QVERIFY(window.meeting().openPath(at(u"会议.delvora"_s)));
    QVERIFY(!window.windowTitle().contains(u'*'));
    QVERIFY(!action(&window, "actionUndo")->isEnabled());
    QVERIFY(window.design().layout().rows[0].autoFit);
}

QTEST_MAIN(TestOneHistory)
#include "test_onehistory.moc"
