#include "gui/jobs.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "gui/prompt.h"
#include "gui/updatemessages.h"
#include "layout/picturekey.h"
#include "layout/platedesign.h"
#include "namelist/namelist.h"
#include "namelist/namelisttexts.h"
#include "namelist/overflowmarks.h"
#include "net/networkupdate.h"
#include "net/plateboard.h"
#include "net/updatetexts.h"
#include "roomplan/seatmodel.h"
#include "usb/pictureexport.h"
#include "usb/usbtexts.h"

namespace delvora {

Jobs::Jobs(const JobControls &controls, NameList &names, OverflowMarks &marks,
           const PlateDesign &design, NetworkUpdate &update, const PlateBoard &board,
           QWidget *window)
    : QObject(window), m_controls(controls), m_names(names), m_marks(marks), m_design(design),
      m_update(update), m_board(board), m_export(new PictureExport(this)), m_window(window) {
    UpdateMessages::follow(m_update, m_controls.progress, m_window);
    connect(&m_update, &NetworkUpdate::runningChanged, this, [this](bool running) {
        m_controls.networkUpdate->setDisabled(running);
        m_controls.sendChanges->setDisabled(running);
        m_controls.usbUpdate->setDisabled(running);
    });
    connect(m_export, &PictureExport::pictureWritten, this, &Jobs::showExportProgress);
    connect(m_export, &PictureExport::finished, this, &Jobs::exportFinished);
}

bool Jobs::confirmSending() {
    // An absent entry's picture is not sent: its marks do not count.
    int marked = 0;
    if (m_marks.markedCount() > 0)
        for (int position = 0; position < m_names.count(); ++position)
            if (m_names.overflowRows(position) != 0 && !m_names.at(position).absent)
                ++marked;
    return marked == 0 || Prompt::ask(m_window, texts::overflowQuestion(marked));
}

void Jobs::networkUpdate() {
    // Sending every entry first asks about texts that do not fit; one chosen entry does not.
    if (m_names.count() > 0 && m_names.firstSelected() < 0 && !confirmSending())
        return;
    UpdateMessages::run(m_update, m_names, m_design.look(), m_board.addressesById(), m_window);
}

QList<NameRecord> Jobs::platesToSend(const QList<int> &positions,
                                     const QStringList &blankIds) const {
    QList<NameRecord> out;
    for (int position : positions)
        if (position >= 0 && position < m_names.count() && !m_names.at(position).absent)
            out << m_names.at(position);
    // A seat nobody sits on gets the background without text.
    for (const QString &id : blankIds) {
        NameRecord blank;
        blank.id = id;
        out << blank;
    }
    return out;
}

void Jobs::send(const QList<NameRecord> &entries) {
    if (m_update.updateAll(m_design.look(), entries, m_board.addressesById()) ==
        NetworkUpdate::Start::NoErrorList)
        Prompt::warning(m_window, updatetexts::cannotOpenFile());
}

void Jobs::networkUpdateOf(const QList<int> &entries, const QStringList &blankIds) {
    const bool all = entries.isEmpty() && blankIds.isEmpty();
    const QStringList blanks = all && m_seats ? m_seats->emptySeatIds() : blankIds;
    if (blanks.isEmpty() && entries.size() <= 1) {
        networkUpdate();
        return;
    }
    if (m_update.isRunning())
        return;
    QList<int> positions = entries;
    if (all) {
        // Every entry, as 网络更新 of the whole list, with the empty seats' plates.
        if (m_names.count() > 0 && !confirmSending())
            return;
        for (int position = 0; position < m_names.count(); ++position)
            positions << position;
    }
    send(platesToSend(positions, blanks));
}

void Jobs::sendChanges(const QList<int> &entries, const QStringList &blankIds) {
    if (m_update.isRunning())
        return;
    const int count = m_names.count();
    const bool all = entries.isEmpty() && blankIds.isEmpty();
    const QStringList blanks = all && m_seats ? m_seats->emptySeatIds() : blankIds;
    if (count == 0 && blanks.isEmpty()) {
        Prompt::plain(m_window, updatetexts::noTexts());
        return;
    }
    QList<int> positions;
    for (int position : entries)
        if (position >= 0 && position < count && !m_names.at(position).absent)
            positions << position;
    if (all)
        for (int position = 0; position < count; ++position)
            if (!m_names.at(position).absent)
                positions << position;
    // Of several entries with one ID the last gives the picture its plate keeps.
    QHash<QString, int> lastOfId;
    for (int position : std::as_const(positions))
        lastOfId.insert(m_names.at(position).id, position);
    // Worked out here from the list and design as they are, so that a change made a moment
    // ago is sent even before the board shows it.
    const PictureKeyer keyer(m_design.look());
    const QHash<QString, int> rows = m_board.rowsById();
    QList<NameRecord> send;
    QList<int> sendPositions;
    for (int position : std::as_const(positions)) {
        const NameRecord &entry = m_names.at(position);
        const int row = rows.value(entry.id, -1);
        if (lastOfId.value(entry.id) != position || row < 0)
            continue;
        if (m_board.needsPicture(row, keyer.key(entry.texts()))) {
            send << entry;
            sendPositions << position;
        }
    }
    // The plates of empty seats that an entry sent here does not take over.
    const QByteArray blankKey = keyer.key(PlateTexts{});
    for (const NameRecord &blank : platesToSend({}, blanks)) {
        const int row = rows.value(blank.id, -1);
        if (!lastOfId.contains(blank.id) && row >= 0 && m_board.needsPicture(row, blankKey))
            send << blank;
    }
    if (send.isEmpty()) {
        Prompt::plain(m_window, updatetexts::allUpToDate());
        return;
    }
    if (send.size() > kAskAbovePlates &&
        !Prompt::ask(m_window, updatetexts::sendCountQuestion(int(send.size()))))
        return;
    // The marks as the list and layout are now.
    if (m_marks.markedCount() > 0) {
        const auto marked = std::count_if(sendPositions.cbegin(), sendPositions.cend(),
                                          [this](int p) { return m_names.overflowRows(p) != 0; });
        if (marked > 0 && !Prompt::ask(m_window, texts::overflowQuestion(int(marked))))
            return;
    }
    this->send(send);
}

void Jobs::usbUpdate(const std::function<std::optional<QString>()> &chooseDrive) {
    m_controls.usbUpdate->setEnabled(false);
    bool started = false;
    if (m_names.count() == 0) {
        Prompt::plain(m_window, usbtexts::noTexts());
    } else if (confirmSending()) {
        if (const std::optional<QString> root = chooseDrive()) {
            m_controls.progress->setRange(0, 100);
            m_controls.progress->setValue(0);
            // The pictures are drawn from the list and layout as they are now; the window may
            // change both meanwhile.
            // An absent entry has no plate to take a picture.
            switch (m_export->start(m_design.look(), presentEntries(m_names.entries()), *root)) {
            case PictureExport::Start::Started:
                started = true;
                m_controls.networkUpdate->setEnabled(false);
                m_controls.sendChanges->setEnabled(false);
                break;
            case PictureExport::Start::FolderNotCreated:
                Prompt::plain(m_window, usbtexts::folderNotCreated());
                break;
            }
        }
    }
    if (!started)
        m_controls.usbUpdate->setEnabled(true);
}

void Jobs::showExportProgress(int index, int count) {
    const int percent = int((index + 1) * 100.0 / count);
    m_controls.progressText->setText(QString::asprintf("%3d %%", percent));
    m_controls.progress->setValue(percent);
    // Every step is shown, even when several pictures arrive between two paints.
    m_controls.progressText->repaint();
    m_controls.progress->repaint();
}

void Jobs::exportFinished(int failed) {
    if (failed > 0)
        Prompt::warning(m_window, usbtexts::picturesNotSaved(failed));
    else
        Prompt::plain(m_window, usbtexts::picturesDone());
    m_controls.usbUpdate->setEnabled(true);
    m_controls.networkUpdate->setEnabled(true);
    m_controls.sendChanges->setEnabled(true);
}

} // namespace delvora
