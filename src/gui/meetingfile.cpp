/*
 * Ties the window's meeting commands to the meeting and its file. Each command first passes
 * through maybeSave, which asks the list's question until a meeting is open and the meeting's own
 * afterwards; it then clears, loads or writes the meeting. setOpen is where m_open becomes true,
 * switching the title, the question and Ctrl+S over from the list file, and nothing shown sets it
 * back. markSaved and updateTitle keep the title and its * in step with the meeting's saved state.
 * Each successful load or write adds the absolute path to the recent meetings in the settings
 * profile and rebuilds the recent menu.
 */
#include "gui/meetingfile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUndoStack>
#include <QWidget>

#include "gui/namelistfile.h"
#include "gui/prompt.h"
#include "layout/layoutfiles.h"
#include "layout/platedesign.h"
#include "meeting/meeting.h"
#include "meeting/meetingreader.h"
#include "meeting/meetingtexts.h"
#include "meeting/meetingwriter.h"
#include "meeting/recentmeetings.h"

namespace delvora {

namespace {

// The settings file that RecentMeetings reads and writes, built from kSettingsIni as UTF-16 text.
QString profile() {
    return QString::fromUtf16(kSettingsIni);
}

} // namespace

MeetingFile::MeetingFile(Meeting &meeting, NameListFile &listFile, const MeetingControls &controls,
                         QWidget *window)
    : QObject(window), m_meeting(meeting), m_listFile(listFile), m_controls(controls),
      m_window(window), m_baseTitle(window->windowTitle()) {
    connect(m_controls.newMeeting, &QAction::triggered, this, &MeetingFile::newMeeting);
    connect(m_controls.open, &QAction::triggered, this, &MeetingFile::open);
    connect(m_controls.save, &QAction::triggered, this, &MeetingFile::save);
    connect(m_controls.saveAs, &QAction::triggered, this, &MeetingFile::saveAs);
    // Files may have gone since the menu was last shown.
    connect(m_controls.recent, &QMenu::aboutToShow, this, &MeetingFile::fillRecent);
    // fillRecent puts each file's path, or the note that it is missing, in the action's tooltip; a
    // menu shows tooltips only when told to.
    m_controls.recent->setToolTipsVisible(true);

    // Undo and redo past the saved step change the clean state without touching the file, so the *
    // follows the history.
    connect(&meeting.history(), &QUndoStack::cleanChanged, this, &MeetingFile::updateTitle);
    // A submenu left disabled never emits aboutToShow, so this first fill is what enables the menu
    // when recent paths exist.
    fillRecent();
}

bool MeetingFile::isModified() const {
    // Before any meeting is open the meeting's own modified state is ignored; the list file tracks
    // changes then.
    return m_open && m_meeting.isModified();
}

void MeetingFile::newMeeting() {
    if (!maybeSave())
        return;
    // An empty path makes the window hold a meeting with no file yet, so the next save goes
    // through saveAs.
    setOpen({});
    m_meeting.clear();
    markSaved();
    emit replaced();
}

void MeetingFile::open() {
    if (!maybeSave())
        return;
    const QString path = Prompt::instance().openFileName(m_window, texts::meetingFilter());
    if (!path.isEmpty())
        load(path);
}

bool MeetingFile::openPath(const QString &path) {
    // maybeSave comes first: if the question is refused, false is returned and the file is never
    // read.
    return maybeSave() && load(path);
}

bool MeetingFile::load(const QString &path) {
    const MeetingReadResult read = readMeeting(path);
    if (!read.ok()) {
        Prompt::warning(m_window, read.error);
        return false;
    }
    // Stored absolute, so the title, later saves and the recent list do not depend on the current
    // directory.
    setOpen(QFileInfo(path).absoluteFilePath());
    // Not an edit: the meeting is replaced and its history begins anew.
    m_meeting.load(*read.document);
    // The layout files follow, as after any layout change.
    writeLayout(read.document->layout, m_meeting.design().plateSize());
    // Marked saved after the load and the layout write, so neither counts as an unsaved change.
    markSaved();
    RecentMeetings::add(profile(), m_path);
    fillRecent();
    emit replaced();
    return true;
}

bool MeetingFile::save() {
    // A meeting made by 新建会议 has an empty path and goes to saveAs, as does any save while no
    // meeting is open.
    return m_open && !m_path.isEmpty() ? writeTo(m_path) : saveAs();
}

bool MeetingFile::saveAs() {
    // The suggestion is placed in the current directory; an absolute m_path comes back unchanged
    // from QDir::filePath.
    const QString name =
        m_path.isEmpty() ? texts::untitledMeeting() + QStringLiteral(".delvora") : m_path;
    int filterIndex = 0;
    QString path = Prompt::instance().saveFileName(m_window, texts::meetingFilter(),
                                                   QDir::current().filePath(name), &filterIndex);
    if (path.isEmpty())
        return false;
    // Case is ignored: 'plan' becomes 'plan.delvora', while 'plan.DELVORA' stays as it is.
    if (!path.endsWith(QStringLiteral(".delvora"), Qt::CaseInsensitive))
        path += QStringLiteral(".delvora");
    return writeTo(path);
}

bool MeetingFile::writeTo(const QString &path) {
    const QString error = writeMeeting(path, m_meeting.document());
    if (!error.isEmpty()) {
        Prompt::stop(m_window, error);
        return false;
    }
    // The window takes the new path only after a successful write; a failed 另存为 keeps the old one.
    setOpen(QFileInfo(path).absoluteFilePath());
    markSaved();
    RecentMeetings::add(profile(), m_path);
    fillRecent();
    return true;
}

bool MeetingFile::maybeSave() {
    if (!m_open)
        return m_listFile.maybeSave();
    if (!isModified())
        return true;
    return Prompt::offerToSave(m_window, texts::unsavedMeeting(), [this] { return save(); });
}

void MeetingFile::setOpen(const QString &path) {
    m_path = path;
    // The switch is made once; later calls only change the path.
    if (!m_open) {
        m_open = true;
        // The meeting takes over the title, the question and Ctrl+S from the list.
        m_listFile.setHeldByMeeting(true);
        m_meeting.list().setImportCleansHistory(false);
        // The key leaves 保存名单 before 保存会议 gets it, so Ctrl+S never belongs to two actions at once.
        m_controls.saveList->setShortcut({});
        m_controls.save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    }
}

void MeetingFile::markSaved() {
    m_meeting.markSaved();
    updateTitle();
}

void MeetingFile::updateTitle() {
    // Until a meeting is open the title belongs to NameListFile.
    if (!m_open)
        return;
    const QString name =
        m_path.isEmpty() ? texts::untitledMeeting() : QFileInfo(m_path).completeBaseName();
    const QString mark = isModified() ? QStringLiteral("*") : QString();
    m_window->setWindowTitle(name + mark + QStringLiteral(" - ") + m_baseTitle);
}

void MeetingFile::fillRecent() {
    QMenu *menu = m_controls.recent;
    // One of these actions may be the one whose command is running.
    for (QAction *old : menu->actions()) {
        menu->removeAction(old);
        old->deleteLater();
    }
    const QStringList paths = RecentMeetings::read(profile());
    for (int i = 0; i < paths.size(); ++i) {
        const QString &path = paths[i];
        QAction *action =
            menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setObjectName(QStringLiteral("actionRecentMeeting%1").arg(i + 1));
        const bool exists = QFileInfo(path).isFile();
        action->setEnabled(exists);
        action->setToolTip(exists ? QDir::toNativeSeparators(path)
                                  : texts::recentMeetingMissing(path));
        // Each action captures its own path by value and goes through openPath, so unsaved changes
        // are offered first.
        connect(action, &QAction::triggered, this, [this, path] { openPath(path); });
    }
    // With no recent paths the submenu itself is disabled.
    menu->menuAction()->setEnabled(!paths.isEmpty());
}

} // namespace delvora
