/*
 * Saves the name list as a file of its own and keeps the window title and the unsaved-changes
 * question for it while no meeting holds the list. save writes straight back only to a path this
 * object has written before; any other list goes through saveAs, so a file that was only read is
 * not overwritten without the save dialog. Once a meeting holds the list, maybeSave always lets
 * the caller go on and updateTitle leaves the title alone.
 */
#include "gui/namelistfile.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "gui/prompt.h"
#include "namelist/namelist.h"
#include "namelist/namelisttexts.h"
#include "namelist/namelistwriter.h"

namespace delvora {

namespace {

// Case is ignored: 'a.XLSX' counts, 'a.xls' does not.
bool isWritable(const QString &path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"xlsx" || suffix == u"csv";
}

} // namespace

NameListFile::NameListFile(NameList &list, QWidget *window)
    : QObject(window), m_list(list), m_window(window), m_baseTitle(window->windowTitle()) {
    connect(&list, &NameList::modifiedChanged, this, &NameListFile::updateTitle);
    connect(&list, &NameList::filePathChanged, this, &NameListFile::updateTitle);
}

bool NameListFile::save() {
    const QString path = m_list.filePath();
    // m_written holds the paths written by this object; a list that was only read has a path that
    // is not among them.
    return m_written.contains(path) ? writeTo(path) : saveAs();
}

bool NameListFile::saveAs() {
    // A list read from an older format is offered as .xlsx beside it.
    const QString current = m_list.filePath();
    QString suggested = QDir::current().filePath(texts::untitledList());
    if (!current.isEmpty()) {
        const QFileInfo info(current);
        // A list read from 'old/list.xls' is offered as 'old/list.xlsx'.
        suggested = isWritable(current)
                        ? current
                        : info.dir().filePath(info.completeBaseName() + QStringLiteral(".xlsx"));
    }
    // Filter index 1 is CSV and 0 is XLSX, both here and when the dialog's choice is read back.
    int filterIndex = NameListWriter::formatOf(suggested) == NameListWriter::Format::Csv ? 1 : 0;
    QString path =
        Prompt::instance().saveFileName(m_window, texts::saveFilter(), suggested, &filterIndex);
    if (path.isEmpty())
        return false;
    // The chosen file type decides the format; the name gets its suffix.
    const QString suffix = filterIndex == 1 ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return writeTo(path);
}

bool NameListFile::writeTo(const QString &path) {
    const QString error =
        NameListWriter::write(path, m_list.entries(), NameListWriter::formatOf(path));
    if (!error.isEmpty()) {
        Prompt::stop(m_window, texts::saveFailed() + error);
        return false;
    }
    // The path is recorded as written, so the next save writes straight back to it.
    m_written.insert(path);
    m_list.setFilePath(path);
    m_list.markSaved();
    // While the list is a file of its own, its saved state is the history's too.
    if (!m_held)
        m_list.undoStack()->setClean();
    updateTitle();
    return true;
}

bool NameListFile::maybeSave() {
    // While a meeting holds the list, MeetingFile asks the question instead.
    if (m_held || !m_list.isModified())
        return true;
    return Prompt::offerToSave(m_window, texts::unsavedChanges(), [this] { return save(); });
}

void NameListFile::setHeldByMeeting(bool held) {
    m_held = held;
    updateTitle();
}

void NameListFile::updateTitle() {
    // While the list is held, the meeting owns the title.
    if (m_held)
        return;
    const QString name = QFileInfo(m_list.filePath()).fileName();
    const bool modified = m_list.isModified();
    const QString mark = modified ? QStringLiteral("*") : QString();
    // Without a file the title is the base title with the *; with one it reads 'list.xlsx* - '
    // plus the base title.
    m_window->setWindowTitle(name.isEmpty() ? m_baseTitle + mark
                                            : name + mark + QStringLiteral(" - ") + m_baseTitle);
}

} // namespace delvora
