#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class QFileSystemWatcher;

namespace delvora {

// What one plate shows, as far as this program knows: the plate ID it answered with, the key of
// the last picture it took completely (pictureKey()) and when.
struct ShownPicture {
    QString id;
    QByteArray key; // 32 bytes
    QDateTime delivered;
    bool operator==(const ShownPicture &) const = default;
};

// Every plate's record by its address: one plate answers at an address at a time.
using ShownPictures = QHash<QString, ShownPicture>;

// The record of what every plate shows ("plates.json" in the working folder). A plate that took
// its picture completely is recorded; one whose ID, address or content changed in a way the
// program did has its record moved or dropped; one that answers at its address with another ID
// than recorded is no longer known to show anything.
//
// The file is shared by every window and command line run in the folder: a change is written
// soon after it is made (and at the latest when the record goes), under a lock, onto what the
// file holds then, through a temporary file and a rename; so a crash leaves the last complete
// file, and changes made elsewhere meanwhile are kept. A window that watches the file takes in
// what others wrote.
class PlateRecord : public QObject {
    Q_OBJECT
public:
    explicit PlateRecord(const QString &path = QStringLiteral("plates.json"),
                         QObject *parent = nullptr);
    ~PlateRecord() override;

    // Reads the file anew; a missing or unreadable one is an empty record.
    void load();
    // Takes in what other programs write to the file from now on.
    void watchFile();
    // How soon a change is written; 0 writes each at once.
    void setWriteDelay(int ms) { m_writeTimer.setInterval(ms); }
    QString path() const { return m_path; }

    // What the plate with this ID at this address shows; nothing when not known.
    std::optional<ShownPicture> shown(const QString &id, const QString &address) const;
    const ShownPictures &all() const { return m_shown; }

    // The plate took this picture completely.
    void delivered(const QString &id, const QString &address, const QByteArray &key,
                   const QDateTime &when = QDateTime::currentDateTimeUtc());
    // The plate at `address` answered with `id`: a record there under another ID is not about
    // this plate's content.
    void answered(const QString &address, const QString &id);
    // The plate at `address` took another ID; its picture stays.
    void idChanged(const QString &address, const QString &newId);
    // The plate at `from` was given the address `to`; its picture stays.
    void addressChanged(const QString &from, const QString &to);
    // The plates at these addresses were reset to their factory state and show nothing known.
    void forget(const QStringList &addresses);

    // Writes the changes not yet written; false when the file could not be written (they are
    // tried again with the next change).
    bool flush();

signals:
    // What shown() gives may have changed for the plates at these addresses; for any plate when
    // empty.
    void changed(const QStringList &addresses);

private:
    using Change = std::function<void(ShownPictures &)>;
    // Applies a change here and keeps it to be applied onto the file when written.
    void change(const QStringList &addresses, Change change);
    void reload();

    QString m_path;
    ShownPictures m_shown;
    QList<Change> m_unwritten;
    QTimer m_writeTimer;
    QFileSystemWatcher *m_watcher = nullptr;
    QByteArray m_lastRead; // the file's bytes as last read or written
};

// The record as "plates.json" holds it. What cannot be accounted for is left out: a damaged,
// truncated or foreign file, or one of a newer format, reads as no record; an entry with a
// field out of place is dropped alone.
ShownPictures readPlateRecord(const QByteArray &json);
QByteArray writePlateRecord(const ShownPictures &record);

} // namespace delvora
