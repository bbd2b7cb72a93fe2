#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace delvora {

class NameList;
class NetworkUpdate;
class OverflowMarks;
class PictureExport;
class PlateBoard;
class PlateDesign;
class SeatModel;
struct NameRecord;

// The controls the two picture jobs share.
struct JobControls {
    QPushButton *networkUpdate = nullptr;
    QPushButton *sendChanges = nullptr;
    QPushButton *usbUpdate = nullptr;
    QProgressBar *progress = nullptr;
    QLabel *progressText = nullptr;
};

// The two jobs that draw every plate's picture, 网络更新 and U盘更新: one at a time, since they
// share the progress bar (while one runs, the other's button is disabled), and before either
// makes every entry's picture the operator is asked about entries whose texts do not fit.
class Jobs : public QObject {
    Q_OBJECT
public:
    Jobs(const JobControls &controls, NameList &names, OverflowMarks &marks,
         const PlateDesign &design, NetworkUpdate &update, const PlateBoard &board,
         QWidget *window);

    // Above this many plates 发送更改 asks before it sends.
    static constexpr int kAskAbovePlates = 50;

    // 网络更新: the selected entry's plate, or every entry's plate, as the board lists them.
    void networkUpdate();
    // 网络更新 of these entries (list positions, ascending) and of the plates of these empty
    // seats (the background without text), as the seats of the room plan choose them. With
    // neither, every entry's plate and every empty seat's; one entry alone as networkUpdate().
    void networkUpdateOf(const QList<int> &entries, const QStringList &blankIds = {});
    // 发送更改: of these entries (list positions) and these empty seats' plates, or with neither
    // of every entry and every empty seat, the pictures the plates do not show, as 网络更新 of
    // them would send them. A plate not on the board, offline or being sent a picture is left
    // out; so is an entry whose ID a later entry carries.
    void sendChanges(const QList<int> &entries, const QStringList &blankIds = {});
    // The room plan whose empty seats' plates are blanked when every plate is sent.
    void setSeats(const SeatModel *seats) { m_seats = seats; }
    // U盘更新: every entry's picture into the drive that `chooseDrive` gives (asked after the
    // question; nothing when it gives nothing).
    void usbUpdate(const std::function<std::optional<QString>()> &chooseDrive);

    PictureExport &pictureExport() { return *m_export; }

private:
    // "有N个名单的文字超出显示区域，是否继续？" when entries are marked; true to go on.
    bool confirmSending();
    // The entries at `positions` that are present, then a blank entry for each ID of `blankIds`.
    QList<NameRecord> platesToSend(const QList<int> &positions, const QStringList &blankIds) const;
    // Starts an update of these entries' plates.
    void send(const QList<NameRecord> &entries);
    void showExportProgress(int index, int count);
    void exportFinished(int failed);

    JobControls m_controls;
    NameList &m_names;
    OverflowMarks &m_marks;
    const PlateDesign &m_design;
    NetworkUpdate &m_update;
    const PlateBoard &m_board;
    const SeatModel *m_seats = nullptr;
    PictureExport *m_export;
    QWidget *m_window;
};

} // namespace delvora
