/*
 * Drives the real main window through meeting files: a design and list saved and reopened in
 * another folder, the title's unsaved mark, the save question on close, Esc, open and new, a
 * meeting of a newer format, the recent meetings menu, dropped files and the command line. Each
 * test runs a WindowFixture whose scripted prompt has its queues (fileNames, saveNames, answers,
 * threeWay, colors, fonts) filled before the action that opens a dialog, and whose texts() and
 * shown record what was asked. start() replaces the fixture and copies a fixture meeting into its
 * folder as 会议.delvora, and openMeeting() feeds a path to the open action. What reached disk is
 * read back with readMeeting, readLayout and RecentMeetings::read.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "gui/application.h"
#include "gui/mainwindow.h"
#include "gui/meetingfile.h"
#include "layout/jpegencoder.h"
#include "layout/layoutfiles.h"
#include "layout/logfont.h"
#include "layout/profile.h"
#include "meeting/meetingjson.h"
#include "meeting/meetingreader.h"
#include "meeting/meetingtexts.h"
#include "meeting/meetingwriter.h"
#include "meeting/recentmeetings.h"
#include "namelist/namelist.h"
#include "namelist/namelisttexts.h"
#include "support/meetingzip.h"
#include "support/scriptedprompt.h"
#include "support/tempworkdir.h"
#include "support/windowfixture.h"

using namespace delvora;
using namespace delvora::test;
using namespace Qt::StringLiterals;

namespace {

using Answer = Prompt::Answer;

// DELVORA_MEETING_FIXTURES must be a string literal, since it is joined to "/" by literal
// concatenation inside QStringLiteral.
QString meetingFixture(const QString &name) {
    return QStringLiteral(DELVORA_MEETING_FIXTURES "/") + name;
}

// Four entries with IDs 1, 2, 7 and 12 under the header ID,单位名称,名字,职位, with CRLF line ends and
// UTF-8 bytes; later checks rely on the count of 4 and on row 3 being 刘洋.
void writeList(const TempWorkDir &dir, const QString &name) {
    dir.write(
        name,
        u"ID,单位名称,名字,职位\r\n1,国家发展和改革委员会,张伟,副主任\r\n2,教育部,李娜,司长\r\n"
        u"7,科学技术部,王芳,处长\r\n12,财政部,刘洋,秘书长\r\n"_s.toUtf8());
}

// A photo-like background larger than the plate, so that scaling matters.
QString writePhoto(const TempWorkDir &dir) {
    // The pattern changes from pixel to pixel, so a wrong scale or crop to the 800x480 plate would
    // change the exported pictures.
    QImage image(1100, 650, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x / 3 + y) % 256, (x * y) % 200, (2 * y) % 256));
    // The name is fixed, so a second call in the same folder overwrites the first photo.
    dir.write(u"背景.jpg"_s, encodePlateJpeg(image, 88));
    return dir.file(u"背景.jpg"_s);
}

// Every file of the USB export, by name.
QMap<QString, QByteArray> usbExport(MainWindow &window, const TempWorkDir &dir) {
    // The export goes to a drive folder inside the test folder, typed into the drive combo instead
    // of a real drive.
    QDir(dir.path()).mkpath(u"drive"_s);
    window.face().driveCombo->setEditText(dir.file(u"drive"_s));
    window.face().usbUpdate->click();
    // The button's return to enabled is taken as the end of the export, waited on for up to 30 s;
    // the lambda is needed because the QTRY macro returns void on failure, which this
    // QMap-returning function cannot do, so a timeout fails the test but the function still goes
    // on.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(window.face().usbUpdate->isEnabled(), 30000); }();
    QMap<QString, QByteArray> files;
    const QDir pictures(dir.file(u"drive/PICTURE"_s));
    for (const QString &name : pictures.entryList(QDir::Files)) {
        QFile f(pictures.filePath(name));
        // A file that cannot be opened is left out of the map, which then shows up as a size or
        // content mismatch.
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    return files;
}

QAction *recentAction(MainWindow &window, int index) {
    QMenu *menu = window.face().menuRecentMeetings;
    // Emitting aboutToShow makes the menu build its actions as when the user opens it, so removed
    // files and new order are seen without showing the menu.
    emit menu->aboutToShow();
    const QList<QAction *> actions = menu->actions();
    // An index past the last action gives nullptr, which the callers check with QVERIFY or use
    // directly.
    return index < actions.size() ? actions[index] : nullptr;
}

} // namespace

// Meetings in the real main window: the 文件 menu, the title, the questions, recent meetings,
// dropped files and the command line.
class TestMeetingWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::prepareApplication(); }
    void roundTripInTheWindow();
    void titleMarksUnsavedChanges();
    void questions_data();
    void questions();
    void listQuestionWithoutMeeting_data();
    void listQuestionWithoutMeeting();
    void badMeetingChangesNothing();
    void recentMeetings();
    void droppedFiles();
    void commandLine_data();
    void commandLine();
    void commandLineProgram();

private:
    // A window in its own working folder with the meeting `name` copied there from a fixture.
    void start(const QString &fixtureName = u"smallest.delvora"_s);
    // Copies a fixture meeting into the current fixture's folder under name and returns the full
    // path; needs m_fixture to be set.
    QString copyFixture(const QString &fixtureName, const QString &name);
    // Opens path through the 打开会议 action and its file dialog, failing unless the dialog took the
    // path.
    void openMeeting(const QString &path);
    void editName(int row, const QString &name) {
        QVERIFY(m_window->names().editCell(row, NameList::NameColumn, name));
    }

    // Replaced by start() and commandLineProgram(); the fixture owns the window, its folder and
    // its scripted prompt.
    std::unique_ptr<WindowFixture> m_fixture;
    // Set back to nullptr before the fixture is reset so that it never points into a destroyed
    // window.
    MainWindow *m_window = nullptr; // the fixture's
    // Full path of the 会议.delvora copy made by start().
    QString m_meeting;
};

// Calling make_unique straight into the pointer would build the new fixture before the old one is
// destroyed, so the reset comes first.
void TestMeetingWindow::start(const QString &fixtureName) {
    // The old folder goes first: it returns to the folder it was made in.
    m_window = nullptr;
    m_fixture.reset();
    m_fixture = std::make_unique<WindowFixture>();
    m_window = &m_fixture->build();
    m_meeting = copyFixture(fixtureName, u"会议.delvora"_s);
}

// QFile::copy does not overwrite, so an earlier copy is removed first; owner read and write are
// set so the window can save over the copy whatever permissions the fixture file had.
QString TestMeetingWindow::copyFixture(const QString &fixtureName, const QString &name) {
    const QString path = m_fixture->dir.file(name);
    QFile::remove(path);
    QFile::copy(meetingFixture(fixtureName), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

void TestMeetingWindow::openMeeting(const QString &path) {
    // The queued path answers the open dialog; the empty queue afterwards shows the action asked
    // for a file.
    m_fixture->prompt.fileNames.enqueue(path);
    m_window->face().actionOpenMeeting->trigger();
    QVERIFY(m_fixture->prompt.fileNames.isEmpty());
}

// A first window builds a design and a list, saves the meeting and exports to USB; a second window
// in another folder, with conflicting layout files and an imported list, opens that meeting and
// must give the same entries, layout, background and byte-identical export.
void TestMeetingWindow::roundTripInTheWindow() {
    auto first = std::make_unique<WindowFixture>();
    const QString list = first->dir.file(u"名单.csv"_s);
    writeList(first->dir, u"名单.csv"_s);
    const QString photo = writePhoto(first->dir);
    const QString meetingPath = first->dir.file(u"上午全体会议.delvora"_s);
    QList<NameRecord> entries;
    PlateLayout layout;
    QImage background;
    QMap<QString, QByteArray> pictures;
    {
        MainWindow &window = first->build();
        ScriptedPrompt &prompt = first->prompt;
        auto &f = window.face();
        // The design: the small plate, a picture background, a row's font and colour, its
        // alignment and an indent, and 自动缩小.
        f.actionRes800->trigger();
        // The picture background's file dialog takes the photo from the queue.
        prompt.fileNames.enqueue(photo);
        f.pictureBackground->click();
        QVERIFY(window.design().hasPicture());
        // Row 1 gets the font and its colour; the combo then goes back to row 0 for alignment,
        // indent and 自动缩小, which the checks at rows[0] and rows[1] below match.
        f.rowCombo->setCurrentIndex(1);
        QFont chosen(u"Noto Sans CJK SC"_s);
        chosen.setPixelSize(70);
        chosen.setBold(true);
        prompt.fonts.enqueue(FontPick{chosen, QColor(20, 220, 40)});
        f.fontButton->click();
        f.rowCombo->setCurrentIndex(0);
        f.alignH->setCurrentIndex(0);
        f.indentLeft->setText(u"25"_s);
        f.autoFit->setChecked(true);
        // The list: imported, then edited.
        prompt.fileNames.enqueue(list);
        f.openTable->click();
        QCOMPARE(window.names().count(), 4);
        // Both edits make the saved list differ from the CSV, so the reopened entries can only
        // come from the meeting: 李娜 becomes 李娜娜 and ID 12 becomes 13.
        QVERIFY(window.names().editCell(1, NameList::NameColumn, u"李娜娜"_s));
        QVERIFY(window.names().editCell(3, NameList::IdColumn, u"13"_s));

        // Answers the save dialog with meetingPath.
        prompt.saveNames.enqueue({meetingPath, 0});
        f.actionSaveMeeting->trigger();
        // No question or message is shown while saving.
        QCOMPARE(prompt.texts(), QStringList());
        QCOMPARE(window.windowTitle(), u"上午全体会议 - Delvora"_s);
        entries = window.names().entries();
        layout = window.design().layout();
        QVERIFY(layout.rows[0].autoFit);
        QCOMPARE(layout.rows[0].indentLeft, 25);
        QCOMPARE(layout.rows[1].color, QColor(20, 220, 40));
        background = window.design().canvas().background();
        prompt.answers.enqueue(true); // should any text not fit, the export goes on
        pictures = usbExport(window, first->dir);
        // One picture for each of the four entries.
        QCOMPARE(pictures.size(), 4);
        // Destroyed inside the block, so the window reference goes out of scope with it.
        first->destroy();
    }

    // Another folder, another window: the layout files there say something else.
    auto second = std::make_unique<WindowFixture>();
    // The second folder's layout files hold other colours, so matching the saved layout proves the
    // meeting's layout wins over them.
    second->dir.write(u"Settings.ini"_s,
                      "[Row1]\r\ncolor_r=9\r\n[BackColor]\r\nbackColor_g=99\r\n");
    writeList(second->dir, u"other.csv"_s);
    MainWindow &window = second->build();
    ScriptedPrompt &prompt = second->prompt;
    prompt.fileNames.enqueue(second->dir.file(u"other.csv"_s));
    window.face().openTable->click();
    // The CSV import is on the undo stack, so the check after opening shows the open cleared it.
    QVERIFY(window.names().undoStack()->canUndo());
    prompt.fileNames.enqueue(meetingPath);
    window.face().actionOpenMeeting->trigger();
    QCOMPARE(prompt.texts(), QStringList());
    QCOMPARE(window.windowTitle(), u"上午全体会议 - Delvora"_s);
    QCOMPARE(window.names().entries(), entries);
    // The list keeps the CSV path from the first folder, not other.csv.
    QCOMPARE(window.names().filePath(), list);
    QVERIFY(!window.names().undoStack()->canUndo()); // opening is not an edit
    QVERIFY(window.design().layout() == layout);
    QCOMPARE(window.design().plateSize(), QSize(800, 480));
    QVERIFY(window.design().hasPicture());
    QCOMPARE(window.design().canvas().background(), background);
    QVERIFY(window.face().actionRes800->isChecked());
    QVERIFY(window.face().autoFit->isChecked()); // row 0's style shows
    prompt.answers.enqueue(true);
    QCOMPARE(usbExport(window, second->dir), pictures);

    // The layout files hold the meeting's layout, as an older installation reads them.
    QSize size;
    // Reads the layout files of the current folder, the second fixture's, giving the plate size
    // through size.
    const PlateLayout files = readLayout(size);
    QCOMPARE(size, QSize(800, 480));
    QVERIFY(files == layout);
}

void TestMeetingWindow::titleMarksUnsavedChanges() {
    start();
    // Keys reach the window's shortcuts only while it is the active window.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QCOMPARE(m_window->windowTitle(), u"Delvora"_s);
    openMeeting(m_meeting);
    QCOMPARE(m_window->windowTitle(), u"会议 - Delvora"_s);
    // Ctrl+S now saves the meeting, no longer the list.
    QCOMPARE(m_window->face().actionSaveMeeting->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // While a meeting is open the list's save action has no shortcut, so Ctrl+S cannot reach both.
    QVERIFY(m_window->findChild<QAction *>(u"actionSaveList"_s)->shortcut().isEmpty());

    // The list: an edit, its undo and redo.
    m_window->names().addEntry(-1);
    QCOMPARE(m_window->windowTitle(), u"会议* - Delvora"_s);
    m_window->names().undoStack()->undo();
    QCOMPARE(m_window->windowTitle(), u"会议 - Delvora"_s);
    m_window->names().undoStack()->redo();
    QCOMPARE(m_window->windowTitle(), u"会议* - Delvora"_s);

    // Ctrl+S saves the meeting where it is, without a dialog.
    QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_window->windowTitle(), u"会议 - Delvora"_s);
    QVERIFY(m_fixture->prompt.saveNames.isEmpty() && m_fixture->prompt.shown.isEmpty());
    // Saved with one entry after the single addEntry.
    QCOMPARE(readMeeting(m_meeting).document->entries.size(), 1);

    // Undone past the save and edited anew: the saved state cannot come back by undoing.
    m_window->names().undoStack()->undo();
    QCOMPARE(m_window->windowTitle(), u"会议* - Delvora"_s);
    m_window->names().addEntry(-1);
    // After undoing past the save and adding again, QUndoStack drops the saved point, so the title
    // stays starred even though the list again has one added entry.
    m_window->names().undoStack()->undo();
    m_window->names().addEntry(-1);
    QCOMPARE(m_window->windowTitle(), u"会议* - Delvora"_s);
    m_window->face().actionSaveMeeting->trigger();
    QCOMPARE(m_window->windowTitle(), u"会议 - Delvora"_s);

    // The layout and the background count as changes; changed back, they do not.
    m_window->face().alignV->setCurrentIndex(0);
    QCOMPARE(m_window->windowTitle(), u"会议* - Delvora"_s);
    // Going back to index 1 clears the mark, so changes are judged against the saved values, not
    // by counting edits.
    m_window->face().alignV->setCurrentIndex(1);
    QCOMPARE(m_window->windowTitle(), u"会议 - Delvora"_s);
    m_fixture->prompt.colors.enqueue(QColor(1, 2, 3));
    m_window->face().solidBackground->click();
    QCOMPARE(m_window->windowTitle(), u"会议* - Delvora"_s);
    // Choosing red clears the mark, so red must be the background colour saved in the meeting.
    m_fixture->prompt.colors.enqueue(QColor(255, 0, 0));
    m_window->face().solidBackground->click();
    QCOMPARE(m_window->windowTitle(), u"会议 - Delvora"_s);
    m_fixture->prompt.fileNames.enqueue(writePhoto(m_fixture->dir));
    m_window->face().pictureBackground->click();
    QCOMPARE(m_window->windowTitle(), u"会议* - Delvora"_s);

    // 会议另存为 names the new file.
    m_fixture->prompt.saveNames.enqueue({m_fixture->dir.file(u"下午"_s), 0});
    m_window->face().actionSaveMeetingAs->trigger();
    QCOMPARE(m_window->windowTitle(), u"下午 - Delvora"_s);
    QVERIFY(readMeeting(m_fixture->dir.file(u"下午.delvora"_s)).document->hasPicture());

    // 新建会议: an empty list, the layout kept, a meeting without a file yet.
    const PlateLayout kept = m_window->design().layout();
    // 新建会议 keeps the layout and the picture but drops the list and the file path.
    m_window->face().actionNewMeeting->trigger();
    QCOMPARE(m_window->windowTitle(), u"新会议 - Delvora"_s);
    QCOMPARE(m_window->names().count(), 0);
    QVERIFY(m_window->design().layout() == kept);
    QVERIFY(m_window->design().hasPicture());
    m_window->names().addEntry(-1);
    QCOMPARE(m_window->windowTitle(), u"新会议* - Delvora"_s);
    m_fixture->prompt.saveNames.enqueue({m_fixture->dir.file(u"晚宴.delvora"_s), 0});
    QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier);
    // A meeting without a file asks for a name on Ctrl+S, suggesting 新会议.delvora in the current
    // folder.
    QCOMPARE(m_fixture->prompt.lastSuggested, QDir::current().filePath(u"新会议.delvora"_s));
    QCOMPARE(m_window->windowTitle(), u"晚宴 - Delvora"_s);
}

void TestMeetingWindow::questions_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<Answer>("answer");
    // Four triggers with three answers each make twelve rows.
    for (const char *trigger : {"close", "escape", "open", "new"}) {
        QTest::addRow("%s, yes", trigger) << QString::fromLatin1(trigger) << Answer::Yes;
        QTest::addRow("%s, no", trigger) << QString::fromLatin1(trigger) << Answer::No;
        QTest::addRow("%s, cancel", trigger) << QString::fromLatin1(trigger) << Answer::Cancel;
    }
}

void TestMeetingWindow::questions() {
    QFETCH(QString, trigger);
    QFETCH(Answer, answer);
    // handwritten.delvora has four entries with 张伟 first, which the checks on the saved file rely
    // on.
    start(u"handwritten.delvora"_s);
    const QString other = copyFixture(u"smallest.delvora"_s, u"其他.delvora"_s);
    // Esc is a key of the active window.
    QVERIFY(m_fixture->showActive());
    openMeeting(m_meeting);
    const auto act = [&] {
        if (trigger == u"close") {
            m_window->close();
        } else if (trigger == u"escape") {
            QTest::keyClick(m_window, Qt::Key_Escape);
        } else if (trigger == u"open") {
            m_fixture->prompt.fileNames.enqueue(other);
            m_window->face().actionOpenMeeting->trigger();
        } else {
            m_window->face().actionNewMeeting->trigger();
        }
    };

    // Nothing unsaved, nothing asked.
    if (trigger == u"open" || trigger == u"new") {
        // open and new are tried once with nothing unsaved, then the meeting is reopened so that
        // the edit below applies to it.
        act();
        QCOMPARE(m_fixture->prompt.shown.size(), 0);
        openMeeting(m_meeting);
    }
    editName(0, u"赵六"_s);
    // The answer to the save question is queued before the action that asks it.
    m_fixture->prompt.threeWay.enqueue(answer);
    act();
    QCOMPARE(m_fixture->prompt.texts(), QStringList{u"会议已修改，是否保存？"_s});
    const bool goesOn = answer != Answer::Cancel;
    QCOMPARE(readMeeting(m_meeting).document->entries.at(0).name,
             answer == Answer::Yes ? u"赵六"_s : u"张伟"_s);
    if (trigger == u"open") {
        // On Cancel the open dialog is never shown, so the queued path of 其他 stays in the queue.
        QCOMPARE(m_fixture->prompt.fileNames.isEmpty(), goesOn);
        QCOMPARE(m_window->names().count(), goesOn ? 0 : 4);
        QCOMPARE(m_window->windowTitle(), goesOn ? u"其他 - Delvora"_s : u"会议* - Delvora"_s);
    } else if (trigger == u"new") {
        QCOMPARE(m_window->names().count(), goesOn ? 0 : 4);
        QCOMPARE(m_window->windowTitle(), goesOn ? u"新会议 - Delvora"_s : u"会议* - Delvora"_s);
    } else {
        // After close or Esc the window stays visible only on Cancel, and it keeps the edit in
        // every case because nothing reloads it.
        QCOMPARE(m_window->isVisible(), !goesOn);
        QCOMPARE(m_window->names().at(0).name, u"赵六"_s);
    }
}

void TestMeetingWindow::listQuestionWithoutMeeting_data() {
    QTest::addColumn<QString>("trigger");
    QTest::newRow("open") << u"open"_s;
    QTest::newRow("new") << u"new"_s;
}

// With only an edited list and no meeting open, the list's own question is asked instead of the
// meeting's; on Cancel the list, its starred title and the lack of a meeting all stay.
void TestMeetingWindow::listQuestionWithoutMeeting() {
    QFETCH(QString, trigger);
    start();
    writeList(m_fixture->dir, u"名单.csv"_s);
    m_fixture->prompt.fileNames.enqueue(m_fixture->dir.file(u"名单.csv"_s));
    m_window->face().openTable->click();
    editName(0, u"赵六"_s);
    m_fixture->prompt.threeWay.enqueue(Answer::Cancel);
    if (trigger == u"open") {
        m_fixture->prompt.fileNames.enqueue(m_meeting);
        m_window->face().actionOpenMeeting->trigger();
    } else {
        m_window->face().actionNewMeeting->trigger();
    }
    // Today's question about the list, and 取消 keeps it.
    QCOMPARE(m_fixture->prompt.texts(), QStringList{texts::unsavedChanges()});
    QCOMPARE(m_window->names().count(), 4);
    QVERIFY(!m_window->meeting().isOpen());
    QCOMPARE(m_window->windowTitle(), u"名单.csv* - Delvora"_s);
}

// A meeting of a newer format fails to open after the save question is answered No, and changes
// neither the window, the layout files nor the recent list.
void TestMeetingWindow::badMeetingChangesNothing() {
    start(u"handwritten.delvora"_s);
    openMeeting(m_meeting);
    editName(0, u"赵六"_s);
    const QList<NameRecord> entries = m_window->names().entries();
    const PlateLayout layout = m_window->design().layout();
    const QImage background = m_window->design().canvas().background();
    const QByteArray ini = m_fixture->dir.read(u"Settings.ini"_s);
    const QByteArray fonts = m_fixture->dir.read(u"fontSetting.dat"_s);

    QJsonObject newer = meetingToJson(MeetingDocument());
    // One past the current format number, which the reader must refuse.
    newer[u"format"_s] = MeetingDocument::kFormat + 1;
    // A zip holding the mimetype entry and meeting.json, as a meeting file is laid out.
    m_fixture->dir.write(u"新版.delvora"_s,
                         zipOf({{"mimetype", kMeetingMimeType, true},
                                {"meeting.json", QJsonDocument(newer).toJson()}}));
    const QString path = m_fixture->dir.file(u"新版.delvora"_s);
    m_fixture->prompt.threeWay.enqueue(Answer::No);
    m_window->openFile(path);
    // The save question comes before the failure, so the file is read only after the current
    // meeting is settled.
    QCOMPARE(m_fixture->prompt.texts(),
             (QStringList{u"会议已修改，是否保存？"_s,
                          texts::meetingOpenFailed(path, texts::newerMeetingFormat())}));
    QCOMPARE(m_fixture->prompt.shown.last().icon, Prompt::Icon::Warning);
    QCOMPARE(m_window->names().entries(), entries);
    QVERIFY(m_window->design().layout() == layout);
    QCOMPARE(m_window->design().canvas().background(), background);
    QCOMPARE(m_window->windowTitle(), u"会议* - Delvora"_s);
    QCOMPARE(m_fixture->dir.read(u"Settings.ini"_s), ini);
    QCOMPARE(m_fixture->dir.read(u"fontSetting.dat"_s), fonts);
    // The failed path is not added to the recent meetings.
    QCOMPARE(RecentMeetings::read(u"./Settings.ini"_s), QStringList{m_meeting});
}

void TestMeetingWindow::recentMeetings() {
    start();
    // With no meeting opened yet the recent menu is disabled.
    QVERIFY(!m_window->face().menuRecentMeetings->menuAction()->isEnabled());
    const QString a = copyFixture(u"smallest.delvora"_s, u"甲.delvora"_s);
    const QString b = copyFixture(u"smallest.delvora"_s, u"乙.delvora"_s);
    const QString c = copyFixture(u"smallest.delvora"_s, u"丙.delvora"_s);
    for (const QString &path : {a, b, c, a})
        openMeeting(path);
    // Most recent first, and reopening 甲 moves it to the front without a second copy.
    QCOMPARE(RecentMeetings::read(u"./Settings.ini"_s), (QStringList{a, c, b}));
    QVERIFY(m_window->face().menuRecentMeetings->menuAction()->isEnabled());

    QFile::remove(b);
    QAction *gone = recentAction(*m_window, 2);
    QVERIFY(gone);
    // Actions are numbered from 1 with a mnemonic, so index 2 shows &3.
    QCOMPARE(gone->text(), u"&3 乙.delvora"_s);
    // A missing file stays in the menu but disabled, with a tooltip saying it is gone.
    QVERIFY(!gone->isEnabled());
    QCOMPARE(gone->toolTip(), texts::recentMeetingMissing(b));
    // Index 1 is 丙, whose tooltip is its path with native separators.
    QAction *third = recentAction(*m_window, 1);
    QVERIFY(third->isEnabled());
    QCOMPARE(third->toolTip(), QDir::toNativeSeparators(c));
    third->trigger();
    QCOMPARE(m_window->windowTitle(), u"丙 - Delvora"_s);
    QTRY_COMPARE(recentAction(*m_window, 0)->text(), u"&1 丙.delvora"_s);
}

// Files dropped on the window open by content: a meeting under a .zip name opens as a meeting, and
// a CSV dropped afterwards is imported into it without any question.
void TestMeetingWindow::droppedFiles() {
    start(u"handwritten.delvora"_s);
    writeList(m_fixture->dir, u"名单.csv"_s);
    // As a drag does: it enters the window, then drops there.
    const auto drop = [&](const QString &path) {
        const QPoint at(m_window->width() / 2, m_window->height() / 2);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Cleared before sending so that isAccepted shows the window's own decision; a drop
        // follows only an accepted enter.
        enter.setAccepted(false);
        QApplication::sendEvent(m_window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window, &event);
    };
    // Decided by the content, not the name.
    const QString renamed = copyFixture(u"handwritten.delvora"_s, u"会议.zip"_s);
    drop(renamed);
    QTRY_COMPARE(m_window->windowTitle(), u"会议 - Delvora"_s);
    QCOMPARE(m_window->names().count(), 4);
    drop(m_fixture->dir.file(u"名单.csv"_s));
    QTRY_COMPARE(m_window->names().filePath(), m_fixture->dir.file(u"名单.csv"_s));
    QCOMPARE(m_window->names().at(3).name, u"刘洋"_s);
    // The import is a change of the open meeting.
    QCOMPARE(m_window->windowTitle(), u"会议* - Delvora"_s);
    QCOMPARE(m_fixture->prompt.shown.size(), 0);
}

void TestMeetingWindow::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    // Relative file arguments are expected resolved against the current folder.
    const QString here = QDir::currentPath();
    QTest::newRow("none") << QStringList{u"delvora"_s} << QString();
    QTest::newRow("absolute") << QStringList{u"delvora"_s, u"/a/会议.delvora"_s}
                              << u"/a/会议.delvora"_s;
    QTest::newRow("relative") << QStringList{u"delvora"_s, u"会议.delvora"_s}
                              << QDir(here).filePath(u"会议.delvora"_s);
    // An option before the file is skipped and the file after it taken.
    QTest::newRow("after an option")
        << QStringList{u"delvora"_s, u"-x"_s, u"名单.xls"_s} << QDir(here).filePath(u"名单.xls"_s);
}

void TestMeetingWindow::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    // With no file argument an empty string is expected.
    QCOMPARE(Application::fileArgument(arguments), file);
}

// Starts the built program with each file in the fixture's folder and checks it keeps running; the
// meeting must show up in that folder's recent list within 20 s, the list only gets 1.5 s.
void TestMeetingWindow::commandLineProgram() {
    // The program itself, started with a meeting and with a list in a folder of its own: it
    // opens the meeting (and keeps it among the recent ones) or imports the list.
    // The old folder goes first: it returns to the folder it was made in.
    m_window = nullptr;
    m_fixture.reset();
    m_fixture = std::make_unique<WindowFixture>();
    // copyFixture needs m_fixture, set just above, though no window is built yet.
    copyFixture(u"handwritten.delvora"_s, u"会议.delvora"_s);
    writeList(m_fixture->dir, u"名单.csv"_s);
    for (const QString &file : {u"会议.delvora"_s, u"名单.csv"_s}) {
        QProcess program;
        program.setWorkingDirectory(m_fixture->dir.path());
        // The child's output goes to the test's own output.
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(DELVORA_PROGRAM), {file});
        QVERIFY(program.waitForStarted());
        if (file.endsWith(u".delvora"))
            QTRY_COMPARE_WITH_TIMEOUT(RecentMeetings::read(m_fixture->dir.file(u"Settings.ini"_s)),
                                      QStringList{m_fixture->dir.file(file)}, 20000);
        else
            QTest::qWait(1500);
        // Still running means the program did not exit on the argument.
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished();
    }
    // The list goes into the same window the same way: by openFile.
    m_window = &m_fixture->build();
    m_window->openFile(m_fixture->dir.file(u"名单.csv"_s));
    QCOMPARE(m_window->names().count(), 4);
    // Opening a list imports it without opening a meeting; the .delvora file then opens one
    // through the same openFile.
    QVERIFY(!m_window->meeting().isOpen());
    m_window->openFile(m_fixture->dir.file(u"会议.delvora"_s));
    QVERIFY(m_window->meeting().isOpen());
}

QTEST_MAIN(TestMeetingWindow)
#include "test_meetingwindow.moc"
