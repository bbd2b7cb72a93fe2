#pragma once

#include <QObject>

#include "gui/namelistfile.h"
#include "namelist/namelistimport.h"
#include "namelist/namerecord.h"

class QAction;
class QTreeView;
class QWidget;

namespace delvora {

class NameList;

// Editing the name list in its view: cells edited in place, the context menu and the keys of
// 添加, 删除, 交换座位, 上移, 下移, 撤销, 重做, 保存名单 and 另存为. It tells the window which
// entry the preview is to show: the current one, whenever it changes or is edited.
class NameListEditor : public QObject {
    Q_OBJECT
public:
    NameListEditor(QTreeView *view, NameList &list, QWidget *window);

    NameListFile &file() { return m_file; }
    // 保存名单, so that a meeting can take its key while one is open.
    QAction *saveListAction() const { return m_saveList; }

    // 打开表格: after unsaved changes were offered for saving, the operator picks a list file and
    // its rows replace the list; the preview then shows the first entry. The file is read on a
    // thread of its own while the window goes on working (a read taking longer than
    // kBusyAfterMs shows a busy indication naming the file); the call returns once the rows are
    // in the list. Nothing happens while another list is being read.
    void openTable();
    // The same with the file already chosen (dropped on the window); a beep while another list
    // is being read.
    void importFile(const QString &path);
    // 更新名单…: the operator picks a revised list file, read as 打开表格 reads it (a file that
    // cannot be read says so as 打开表格 does and changes nothing); the preview then shows what
    // it changes and the accepted groups become one step of the history.
    void mergeTable();
    // Whether a list file is being read.
    bool isReading() const { return m_reading; }

    static constexpr int kBusyAfterMs = 500;

    void addEntry();
    void removeEntries();
    void swapSeats();
    void moveEntries(int delta);
    // Asks for the current entry to be shown again (after commands that drew other entries).
    void showCurrent();

signals:
    void showEntry(const delvora::NameRecord &entry);
    // A list file began or ended being read.
    void readingChanged(bool reading);

private:
    QAction *addAction(const char *name, const QString &text, const QKeySequence &key,
                       Qt::ShortcutContext context);
    void updateActions();

    void import(const QString &path);
    // Reads the list file on a worker thread, turning the event loop meanwhile.
    ListFileRows readOffThread(const QString &path);

    QTreeView *m_view;
    NameList &m_list;
    QWidget *m_window;
    NameListFile m_file;
    QAction *m_swap = nullptr;
    QAction *m_remove = nullptr;
    QAction *m_absent = nullptr;  // 缺席
    QAction *m_present = nullptr; // 取消缺席
    QAction *m_up = nullptr;
    QAction *m_down = nullptr;
    QAction *m_saveList = nullptr;
    bool m_reading = false;
};

} // namespace delvora
