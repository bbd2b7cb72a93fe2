#pragma once

#include <QMainWindow>
#include <QString>

#include "gui/layouteditor.h"
#include "gui/mainwindowface.h"
#include "gui/namelisteditor.h"
#include "layout/platedesign.h"
#include "layout/platepreview.h"
#include "meeting/meeting.h"
#include "namelist/namelist.h"
#include "namelist/overflowmarks.h"
#include "namelist/workbookreader.h"
#include "net/expectedpictures.h"
#include "net/networkparameters.h"
#include "net/networkupdate.h"
#include "net/pictureserver.h"
#include "net/platerecord.h"
#include "net/platesocket.h"
#include "netcfg/localaddress.h"
#include "netcfg/networkchoice.h"
#include "roomplan/seatmodel.h"
#include "roomplan/seatthumbnails.h"

namespace delvora {
class Jobs;
class LifterPanel;
class MeetingCheckWindow;
class MeetingFile;
class PlatePanel;
class RoomPlanWindow;
class StatusCounts;
class UsbPanel;
} // namespace delvora

namespace delvora {

// The main window. It owns every component for the life of the program and routes each
// control and menu command to the component that does the work.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    // With other ports and time limits than the plates' own (tests run side by side with them).
    explicit MainWindow(const NetworkParameters &params, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Renders the current layout anew and shows it in the preview.
    void refreshPreview();
    // Shows this entry in the preview.
    void showEntry(const NameRecord &entry);

    MainWindowFace &face() { return m_face; }
    Meeting &document() { return m_document; }
    PlateDesign &design() { return m_design; }
    const PlatePreview &preview() const { return m_preview; }
    LayoutEditor &editor() { return *m_editor; }
    NameList &names() { return m_names; }
    PlateSocket &udpSocket() { return m_udpSocket; }
    PlatePanel &plates() { return *m_plates; }
    NameListEditor &listEditor() { return *m_listEditor; }
    OverflowMarks &overflowMarks() { return m_marks; }
    WorkbookReader &reader() { return m_reader; }
    MeetingFile &meeting() { return *m_meeting; }
    SeatModel &seats() { return m_seats; }
    RoomPlanWindow &roomPlan() { return *m_roomPlan; }
    MeetingCheckWindow &meetingCheck() { return *m_check; }
    SeatThumbnails &thumbnails() { return m_thumbnails; }
    PlateRecord &plateRecord() { return m_record; }
    NetworkUpdate &networkUpdate() { return m_update; }
    ExpectedPictures &expectedPictures() { return m_expected; }
    Jobs &jobs() { return *m_jobs; }

    // A file dropped on the window or named on the command line: a meeting is opened, any
    // other file imported as a name list.
    void openFile(const QString &path);

public slots:
    void showAbout();
    void detectPlates();

protected:
    // Esc and closing the window: unsaved changes of the meeting (or, without one, of the name
    // list) are offered for saving; the window closes only when they were saved or dropped.
    void closeEvent(QCloseEvent *event) override;
    // Enter that no control takes presses the default button, 打开表格.
    void keyPressEvent(QKeyEvent *event) override;
    // A file dropped on the window: a meeting opens, a name list is imported as 打开表格 would.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
#ifdef _WIN32
    // The About entry of the system menu.
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
#endif

private:
    void setUpComponents();
    void connectCommands();
    void addAboutToSystemMenu();

    // The meeting: the name list, the design, the room plan and the one history of them all.
    Meeting m_document;
    PlateDesign &m_design = m_document.design(); // the layout and the pictures plates are drawn on
    PlatePreview m_preview;                      // the chosen entry drawn with the design
    // The plate port, the picture port and the time limits.
    NetworkParameters m_params;
    PlateSocket m_udpSocket;
    NetworkSettings m_network; // settings.dat and the local address it gives
    WorkbookReader m_reader;
    NameList &m_names = m_document.list();

    MainWindowFace m_face;
    LayoutEditor *m_editor = nullptr;       // row choice, style, background, resolution, dragging
    NameListEditor *m_listEditor = nullptr; // edits, undo, saving of the name list
    MeetingFile *m_meeting = nullptr;       // the 文件 menu: the meeting as one file
    Jobs *m_jobs = nullptr;                 // 网络更新 and U盘更新, one at a time
    UsbPanel *m_usb = nullptr;              // pictures, ID list and address files on a USB drive
    LifterPanel *m_lifter = nullptr;        // the port and the three lifter buttons
    PictureServer m_pictureServer;          // where plates fetch their pictures
    NetworkUpdate m_update{m_pictureServer, m_udpSocket};
    PlateRecord m_record;                           // what each plate shows: plates.json
    ExpectedPictures m_expected{m_names, m_design}; // what each plate is to show
    PlatePanel *m_plates = nullptr;           // the online list and the commands on its plates
    OverflowMarks m_marks{m_names, m_design}; // texts that do not fit, in the list
    SeatModel &m_seats = m_document.seats();  // the room plan's seats
    SeatThumbnails m_thumbnails{m_names, m_design, m_seats}; // their pictures, on the pool
    RoomPlanWindow *m_roomPlan = nullptr;                    // 座位图
    MeetingCheckWindow *m_check = nullptr;                   // 会前检查
    StatusCounts *m_counts = nullptr; // the list and the plates by state, in the status bar
};

} // namespace delvora
