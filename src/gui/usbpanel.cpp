/*
 * Runs the main window's USB commands on the drive picked in the drive box. Each command first
 * gets the drive root from selectedDriveRoot and stops when it gives none. The panel is parented
 * to the window and keeps references to the jobs and the workbook reader, which must outlive it.
 */
#include "gui/usbpanel.h"

#include <QComboBox>

#include "gui/drivebox.h"
#include "gui/idrangedialog.h"
#include "gui/jobs.h"
#include "gui/prompt.h"
#include "namelist/namelisttexts.h"
#include "usb/addressfiles.h"
#include "usb/drivelist.h"
#include "usb/idlistfile.h"
#include "usb/usbtexts.h"

namespace delvora {

// With the window as its QObject parent, the panel is deleted with the window.
UsbPanel::UsbPanel(QComboBox *driveBox, Jobs &jobs, WorkbookReader &reader, QWidget *window)
    : QObject(window), m_driveBox(driveBox), m_jobs(jobs), m_reader(reader), m_window(window) {}

void UsbPanel::fillDrives() {
    fillDriveList(m_driveBox);
    followDrives(m_driveBox);
}

void UsbPanel::usbUpdate() {
    // The drive is not read here: Jobs gets a callable that asks for the selected root.
    m_jobs.usbUpdate([this] { return selectedDriveRoot(m_driveBox, m_window); });
}

void UsbPanel::makeIdFile() {
    const std::optional<QString> root = selectedDriveRoot(m_driveBox, m_window);
    if (!root)
        return;
    IdRangeDialog dialog(m_window);
    // A cancelled range dialog writes nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // ID.txt goes to the drive root with the dialog's start and end; an empty error text means it
    // was written.
    const QString error =
        writeIdListFile(drivePath(*root, QStringLiteral("ID.txt")), dialog.m_start, dialog.m_end);
    if (!error.isEmpty()) {
        // A write failure is shown in the stop box with writeIdListFile's own text.
        Prompt::stop(m_window, error);
        return;
    }
    Prompt::plain(m_window, usbtexts::idFileDone());
}

void UsbPanel::makeIpFiles() {
    const std::optional<QString> root = selectedDriveRoot(m_driveBox, m_window);
    if (!root)
        return;
    const QString path = Prompt::instance().openFileName(m_window, texts::workbookFilter());
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    const AddressFilesOutcome outcome = writeAddressFiles(m_reader, path, *root);
    // Only NotOpened shows the reason text from the outcome; every other status shows a fixed
    // text.
    switch (outcome.status) {
    case AddressFilesOutcome::NotOpened:
        Prompt::plain(m_window, outcome.reason);
        break;
    case AddressFilesOutcome::OldFilesNotDeleted:
        Prompt::plain(m_window, usbtexts::oldFilesNotDeleted());
        break;
    case AddressFilesOutcome::FolderNotCreated:
        Prompt::plain(m_window, usbtexts::folderNotCreated());
        break;
    case AddressFilesOutcome::FormatError:
        Prompt::plain(m_window, usbtexts::ipFilesFormatError());
        break;
    case AddressFilesOutcome::SomeNotWritten:
        Prompt::plain(m_window, usbtexts::ipFilesFailed());
        break;
    case AddressFilesOutcome::Done:
        Prompt::plain(m_window, usbtexts::ipFilesDone());
        break;
    }
}

} // namespace delvora
