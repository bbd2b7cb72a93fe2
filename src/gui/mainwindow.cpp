/*
 * Builds the main window and connects its parts: the plate design and preview, layout editor,
 * plate panel, room plan, meeting check, picture jobs, USB and lifter panels, and print menu. The
 * constructor loads the design, creates the parts in order, connects the commands, then fills the
 * controls and starts the network side in setUpComponents. Closing asks the meeting file whether
 * to save, and the destructor writes the row indents. A single dropped local file opens as a
 * meeting or is imported as a list. On Windows, an About item is added to the system menu and
 * handled through native events.
 */
#include "gui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>

#include "gui/aboutdialog.h"
#include "gui/uilanguage.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include "gui/jobs.h"
#include "gui/lifterpanel.h"
#include "gui/meetingcheckwindow.h"
#include "gui/meetingfile.h"
#include "gui/namelistview.h"
#include "gui/networkdialog.h"
#include "gui/platepanel.h"
#include "gui/printcommands.h"
#include "gui/printmenu.h"
#include "gui/prompt.h"
#include "gui/roomplanwindow.h"
#include "gui/statuscounts.h"
#include "gui/updatemessages.h"
#include "gui/usbpanel.h"
#include "layout/layoutfiles.h"
#include "meeting/meetingreader.h"
#include "net/networkoptions.h"

namespace delvora {

namespace {
// The one local file that dragged data carries; empty when it carries anything else.
QString droppedFile(const QMimeData *data) {
    // Returns empty for several URLs, for a remote URL and, through the isFile test below, for a
    // directory or a missing path.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls()[0].isLocalFile())
        return {};
    const QString path = data->urls()[0].toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}
} // namespace

// Delegates with default-constructed network parameters.
MainWindow::MainWindow(QWidget *parent) : MainWindow(NetworkParameters{}, parent) {}

MainWindow::MainWindow(const NetworkParameters &params, QWidget *parent)
    : QMainWindow(parent), m_params(params) {
    // The layout is read before any control exists.
    m_design.loadFromFiles(QStringLiteral("./red.jpg"));

    // Without this, drag and drop events would not reach dragEnterEvent and dropEvent.
    setAcceptDrops(true);
    setWindowTitle(QStringLiteral("Delvora"));
    setObjectName(QStringLiteral("MainWindow"));
    setWindowIcon(QIcon(QStringLiteral(":/delvora/delvora.png")));
    m_face.build(this);
    // The preview widget only provides the area; the drawing is done by m_preview.
    m_face.preview->paintPreview = [this](QPainter &painter, const QRect &r) {
        m_preview.paint(painter, r);
    };

    m_editor = new LayoutEditor(m_document, m_preview, m_face.layoutControls(), this);
    // Every design change, whether from a command or from undo and redo, renders the preview
    // again.
    connect(&m_design, &PlateDesign::changed, this, &MainWindow::refreshPreview);

    m_plates = new PlatePanel({m_face.onlineList, m_face.newId, m_face.actionPresence}, m_udpSocket,
                              m_update, m_params, this);
    m_plates->setNameList(&m_names);
    m_record.load();
    m_record.watchFile();
    m_plates->setPictures(&m_expected, &m_record);
    // Each delivered picture is recorded with the plate ID, address and key reported by the
    // update.
    connect(&m_update, &NetworkUpdate::pictureDelivered, &m_record,
            [this](const QString &id, const QString &address, const QByteArray &key) {
                m_record.delivered(id, address, key);
            });
    m_seats.setBoard(&m_plates->board());
    m_roomPlan = new RoomPlanWindow(m_names, m_seats, this);
    m_check = new MeetingCheckWindow(m_names, m_seats, m_plates->board(), this);

    m_jobs = new Jobs({m_face.networkUpdate, m_face.sendChanges, m_face.usbUpdate, m_face.progress,
                       m_face.progressText},
                      m_names, m_marks, m_design, m_update, m_plates->board(), this);
    m_jobs->setSeats(&m_seats);
    // A seat nobody sits on is to show the bare background.
    const auto seatIds = [this] { m_expected.setSeatIds(m_seats.seatIds()); };
    connect(&m_seats, &SeatModel::planChanged, this, seatIds);
    // Called once so that the plan's current seats are set before any planChanged signal arrives.
    seatIds();
    m_usb = new UsbPanel(m_face.driveCombo, *m_jobs, m_reader, this);
    m_lifter = new LifterPanel(m_face.comPort, m_face.lifterUp, m_face.lifterStop,
                               m_face.lifterDown, this);
    addPrintMenu(m_face.menuFile, *new PrintCommands(m_names, m_marks, m_design, m_seats, this));

    // Can run before setUpComponents creates m_listEditor because only lambdas, which run later on
    // a click, refer to it.
    connectCommands();
    setUpComponents();
}

MainWindow::~MainWindow() {
    // Indents changed by dragging are saved only here.
    writeIndents(m_design.layout());
}

void MainWindow::setUpComponents() {
    addAboutToSystemMenu();

    // The two lists in report view; each names and sizes its own columns.
    attachNameList(m_face.nameList, m_names);
    // The list editor is created here, after connectCommands, and its signals are connected just
    // below.
    m_listEditor = new NameListEditor(m_face.nameList, m_names, this);
    connect(m_listEditor, &NameListEditor::showEntry, this, &MainWindow::showEntry);
    // The open-table button is disabled while a list is being read.
    connect(m_listEditor, &NameListEditor::readingChanged, m_face.openTable,
            [this](bool reading) { m_face.openTable->setEnabled(!reading); });
    m_meeting = new MeetingFile(m_document, m_listEditor->file(),
                                {m_face.actionNewMeeting, m_face.actionOpenMeeting,
                                 m_face.actionSaveMeeting, m_face.actionSaveMeetingAs,
                                 m_face.menuRecentMeetings, m_listEditor->saveListAction()},
                                this);
    m_counts = new StatusCounts(m_face.statusCounts, m_names, m_plates->board(), this);
    // A replaced meeting shows its design and its first entry. An empty list shows a default
    // NameRecord.
    connect(m_meeting, &MeetingFile::replaced, this, [this] {
        m_editor->showDesign();
        showEntry(m_names.count() > 0 ? m_names.at(0) : NameRecord());
    });

    // Network settings: the stored adapter or fixed address gives the local address.
    loadNetworkSettings(m_network, this);

    // The preview region and the canvas pictures.
    m_face.previewFrame->setGeometry(7, 7, 519, 307);
    // The plate size, row 0's style and the choices in the editing controls.
    m_editor->showDesign();

    // Drive list: the volumes plate files can go to, the likely USB drive chosen.
    m_usb->fillDrives();

    // Host address, picture server (TCP 8087), datagram socket (UDP 8089).
    m_udpSocket.findHostAddress();
    // The ports come from the parameters given to the constructor.
    UpdateMessages::startServer(m_pictureServer, m_params.picturePort, this);
    // The plate port is set before the socket is created.
    m_udpSocket.setPlatePort(m_params.platePort);
    m_udpSocket.create();
    m_update.setTimeLimits(m_params.connectTimeoutMs, m_params.stallTimeoutMs);
    // The number of parallel sends is read from the settings file.
    m_update.setParallel(NetworkOptions::parallel(QString::fromUtf16(kSettingsIni)));
    m_plates->startPresence();

    // The first render, after showDesign has set the controls.
    refreshPreview();

    // The stored interface language, which may differ from the running one until restarted.
    (readLanguage() == u"en" ? m_face.actionLanguageEn : m_face.actionLanguageZh)->setChecked(true);

    // Serial port list of the lifter.
    m_lifter->fillPorts();
}

void MainWindow::connectCommands() {
    // Esc asks as closing the window does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    connect(m_face.actionAbout, &QAction::triggered, this, &MainWindow::showAbout);
    // The USB buttons go straight to the panel, which uses the jobs for the update itself.
    connect(m_face.usbUpdate, &QPushButton::clicked, m_usb, &UsbPanel::usbUpdate);
    connect(m_face.makeIdFile, &QPushButton::clicked, m_usb, &UsbPanel::makeIdFile);
    connect(m_face.makeIpFiles, &QPushButton::clicked, m_usb, &UsbPanel::makeIpFiles);
    connect(m_face.fontButton, &QPushButton::clicked, m_editor, &LayoutEditor::chooseFont);
    connect(m_face.autoFit, &QCheckBox::toggled, m_editor, &LayoutEditor::setAutoFit);
    connect(m_face.solidBackground, &QPushButton::clicked, m_editor,
            &LayoutEditor::chooseSolidBackground);
    connect(m_face.pictureBackground, &QPushButton::clicked, m_editor,
            &LayoutEditor::choosePictureBackground);
    connect(m_face.actionNetwork, &QAction::triggered, this,
            [this] { runNetworkSettings(m_network, this); });
    connect(m_face.detectPlates, &QPushButton::clicked, this, &MainWindow::detectPlates);
    // A change to the plates runs the same detection as the button.
    connect(m_plates, &PlatePanel::platesChanged, this, &MainWindow::detectPlates);
    connect(m_face.openTable, &QPushButton::clicked, this, [this] { m_listEditor->openTable(); });
    connect(m_face.changeId, &QPushButton::clicked, m_plates, &PlatePanel::changeId);
    connect(m_face.changeIp, &QPushButton::clicked, m_plates, &PlatePanel::changeIp);
    connect(m_face.actionFactoryReset, &QAction::triggered, m_plates, &PlatePanel::factoryReset);
    connect(m_face.actionPresence, &QAction::triggered, m_plates, &PlatePanel::setPresence);
    connect(m_face.actionLanguageZh, &QAction::triggered, this,
            [this] { chooseLanguage(this, QStringLiteral("zh")); });
    connect(m_face.actionLanguageEn, &QAction::triggered, this,
            [this] { chooseLanguage(this, QStringLiteral("en")); });
    connect(m_face.networkUpdate, &QPushButton::clicked, m_jobs, &Jobs::networkUpdate);
    connect(m_roomPlan, &RoomPlanWindow::networkUpdateRequested, m_jobs, &Jobs::networkUpdateOf);
    // The current selection is passed. With none selected, sendChanges covers every entry and
    // every empty seat.
    connect(m_face.sendChanges, &QPushButton::clicked, m_jobs,
            [this] { m_jobs->sendChanges(m_names.selectedRows()); });
    connect(m_roomPlan, &RoomPlanWindow::sendChangesRequested, m_jobs, &Jobs::sendChanges);
    connect(m_face.roomPlan, &QPushButton::clicked, m_roomPlan, &RoomPlanWindow::showPlan);
    connect(m_face.actionRoomPlan, &QAction::triggered, m_roomPlan, &RoomPlanWindow::showPlan);
    connect(m_face.actionMergeList, &QAction::triggered, this,
            [this] { m_listEditor->mergeTable(); });
    connect(m_face.actionMeetingCheck, &QAction::triggered, m_check,
            &MeetingCheckWindow::showCheck);
    connect(m_roomPlan, &RoomPlanWindow::meetingCheckRequested, m_check,
            &MeetingCheckWindow::showCheck);
    connect(m_check, &MeetingCheckWindow::seatChosen, m_roomPlan, &RoomPlanWindow::showSeat);
    // An entry chosen in the check: selected in the name list, which shows it in the preview.
    connect(m_check, &MeetingCheckWindow::entryChosen, this, [this](int position) {
        // Positions outside the list are ignored.
        if (position < 0 || position >= m_names.count())
            return;
        // Selecting the row is enough: the list's selection handling shows the entry in the
        // preview.
        m_names.selectionModel()->setCurrentIndex(m_names.index(position, 0),
                                                  QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
        raise();
        activateWindow();
    });
}

void MainWindow::detectPlates() {
    // Detection uses the local address and prefix taken from the network settings.
    m_plates->detect(m_network.local().ip, m_network.local().prefix);
}

void MainWindow::refreshPreview() {
    // The layout and the canvas background are rendered into m_preview, and update() schedules the
    // widget's repaint.
    m_preview.render(m_design.layout(), m_design.canvas().background());
    m_face.preview->update();
}

void MainWindow::showAbout() {
    AboutDialog about(this);
    about.exec();
}

void MainWindow::showEntry(const NameRecord &entry) {
    // The texts are set first so that the render that follows shows this entry.
    m_preview.setTexts(entry.texts());
    refreshPreview();
}

void MainWindow::closeEvent(QCloseEvent *event) {
    // When maybeSave returns false, the event is ignored and the window stays open; Esc takes this
    // same path through close().
    if (m_meeting->maybeSave())
        event->accept();
    else
        event->ignore();
}

void MainWindow::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is removed so that keypad Enter counts. Enter with Ctrl, for example, goes
    // to the base handler instead.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && m_face.openTable->isEnabled())
        m_face.openTable->click();
    else
        QMainWindow::keyPressEvent(event);
}

void MainWindow::openFile(const QString &path) {
    // While a list is being read, the drop only beeps.
    if (m_listEditor->isReading())
        QApplication::beep(); // a list is being read: it would replace what opens now
    else if (isMeetingFile(path))
        m_meeting->openPath(path);
    else
        m_listEditor->importFile(path);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event) {
    // The event is left unaccepted for anything other than one local file, so such a drop is
    // refused.
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop has returned, so the program the file came from is not held up.
    QMetaObject::invokeMethod(
        this, [this, path] { openFile(path); }, Qt::QueuedConnection);
}

#ifdef _WIN32
namespace {
// The low four bits of a WM_SYSCOMMAND wParam are used by the system, so the ID keeps them zero
// and the test masks them off.
constexpr UINT kAboutCommandId = 0x0010;
}

void MainWindow::addAboutToSystemMenu() {
    // FALSE gets the window's own copy of the system menu; when none is returned, nothing is
    // added.
    HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE);
    if (!menu)
        return;
    const QString text = tr("关于 Delvora(&A)...");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // The item is added after a separator. The text is passed as UTF-16, which AppendMenuW takes
    // as its wide string.
    AppendMenuW(menu, MF_STRING, kAboutCommandId, reinterpret_cast<LPCWSTR>(text.utf16()));
}

bool MainWindow::nativeEvent(const QByteArray &eventType, void *message, qintptr *result) {
    const MSG *msg = static_cast<const MSG *>(message);
    // Only this ID is handled here; every other message goes to the base class.
    if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == kAboutCommandId) {
        showAbout();
        *result = 0;
        return true;
    }
    return QMainWindow::nativeEvent(eventType, message, result);
}
#else
// Only Windows gives a program a system menu of its own; the 帮助 menu serves elsewhere.
void MainWindow::addAboutToSystemMenu() {}
#endif

} // namespace delvora
