#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace delvora {

class Meeting;
class NameListFile;

// The window's controls of the 文件 menu.
struct MeetingControls {
    QAction *newMeeting = nullptr;
    QAction *open = nullptr;
    QAction *save = nullptr;
    QAction *saveAs = nullptr;
    QMenu *recent = nullptr;
    QAction *saveList = nullptr; // 保存名单, which has Ctrl+S while no meeting is open
};

// The meeting the window shows: the name list, the layout and the background as one file.
// While no meeting is open the list is a file of its own as before (its title, its question);
// once one is opened, made or saved, the meeting names the window, marks unsaved changes (any
// step of its history since it was saved) with a *, and asks before they are dropped.
class MeetingFile : public QObject {
    Q_OBJECT
public:
    MeetingFile(Meeting &meeting, NameListFile &listFile, const MeetingControls &controls,
                QWidget *window);

    bool isOpen() const { return m_open; }
    // The meeting's file; empty while none is open or the meeting has none yet.
    QString path() const { return m_path; }
    bool isModified() const;

    // 新建会议: an empty list with the layout kept, after unsaved changes were offered.
    void newMeeting();
    // 打开会议: the operator picks a meeting file.
    void open();
    // Opens this meeting file (recent meetings, a dropped file, the command line), after unsaved
    // changes were offered. A file that cannot be read changes nothing.
    bool openPath(const QString &path);
    // 保存会议: to the meeting's file; a meeting without one (or none open) goes to saveAs.
    bool save();
    // 会议另存为.
    bool saveAs();
    // Before the window's contents are dropped: the meeting's question while a meeting is open,
    // the list's otherwise. True when the caller may go on.
    bool maybeSave();

signals:
    // A meeting was opened or made: the window shows its design and its first entry.
    void replaced();

private:
    bool load(const QString &path);
    bool writeTo(const QString &path);
    void setOpen(const QString &path);
    void markSaved();
    void updateTitle();
    void fillRecent();

    Meeting &m_meeting;
    NameListFile &m_listFile;
    MeetingControls m_controls;
    QWidget *m_window;
    QString m_baseTitle;

    bool m_open = false;
    QString m_path;
};

} // namespace delvora
