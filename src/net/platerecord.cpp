/*
 * Keeps the shared record of what each plate shows. readPlateRecord() and writePlateRecord()
 * convert between the JSON file and a ShownPictures hash, and PlateRecord holds that hash in
 * m_shown. Each change is applied to m_shown at once and also kept in m_unwritten as a function.
 * flush() replays those functions, under a lock file, onto a fresh read of the file and saves the
 * result. reload() runs on load() or after the watched folder changes; it rereads the file and
 * replays the unwritten changes over it, so pending edits survive what other programs wrote.
 */
#include "net/platerecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <algorithm>

#include "namelist/plateid.h"

namespace delvora {

namespace {

// This is the only format number accepted; a missing, non-numeric or different value makes the
// whole file read as an empty record.
constexpr int kFormat = 1;
// A record of ten thousand plates takes about 1.5 MB; anything far larger is not one.
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
// Keys are written as 64 hex digits.
constexpr int kKeyBytes = 32;

// The text must equal QHostAddress's own rendering of it, so one address can never be a hash key
// under two spellings.
bool isAddress(const QString &text) {
    QHostAddress address;
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol &&
           address.toString() == text;
}

// A plate ID as plates answer with it: a number 0-9999 without leading zeros.
bool isPlateId(const QString &text) {
    // For example "0" and "9999" pass, while "07" and "10000" fail.
    if (text.isEmpty() || text.size() > 4 || (text.size() > 1 && text.startsWith(u'0')))
        return false;
    // ASCII digits alone: other scripts' digits are digits too, but no plate answers with them.
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; }) &&
           text.toInt() <= kMaxPlateId;
}

std::optional<QByteArray> keyOf(const QJsonValue &value) {
    const QString text = value.toString();
    // Only lowercase hex is accepted, which is what writePlateRecord() writes with toHex(), so a
    // key read back writes out as the same text.
    if (text.size() != 2 * kKeyBytes || !std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
        }))
        return std::nullopt;
    return QByteArray::fromHex(text.toLatin1());
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    // An unopenable or oversized file yields a null array.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return {};
    // At most one byte past the limit is read, so a file that grew after the size check still
    // reaches readPlateRecord() over the limit and is rejected there.
    return file.read(kMaxFileBytes + 1);
}

} // namespace

ShownPictures readPlateRecord(const QByteArray &json) {
    ShownPictures out;
    if (json.size() > kMaxFileBytes)
        return out;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonObject root = document.object();
    const QJsonValue format = root.value(QStringLiteral("format"));
    if (!format.isDouble() || format.toDouble() != kFormat)
        return out;
    QSet<QString> contradicted;
    const QJsonArray plates = root.value(QStringLiteral("plates")).toArray();
    for (const QJsonValue &value : plates) {
        const QJsonObject plate = value.toObject();
        const QString address = plate.value(QStringLiteral("address")).toString();
        const QString id = plate.value(QStringLiteral("id")).toString();
        const std::optional<QByteArray> key = keyOf(plate.value(QStringLiteral("picture")));
        const QDateTime when = QDateTime::fromString(
            plate.value(QStringLiteral("delivered")).toString(), Qt::ISODateWithMs);
        // A time whose UTC date falls outside years 1-9999 (one at an end of that range in a far
        // zone) has no ISO form to be written back in.
        const int year = when.toUTC().date().year();
        if (!isAddress(address) || !isPlateId(id) || !key || !when.isValid() || year < 1 ||
            year > 9999)
            continue;
        // Two records of one address say nothing certain about it.
        if (out.contains(address) || contradicted.contains(address)) {
            // The first entry is removed, and contradicted keeps any later entry of that address
            // out too. With three entries for one address, none is kept.
            out.remove(address);
            contradicted.insert(address);
            continue;
        }
        out.insert(address, {id, *key, when.toUTC()});
    }
    return out;
}

QByteArray writePlateRecord(const ShownPictures &record) {
    QStringList addresses = record.keys();
    // In address order, so that the file reads well and compares well.
    std::sort(addresses.begin(), addresses.end(), [](const QString &a, const QString &b) {
        return QHostAddress(a).toIPv4Address() < QHostAddress(b).toIPv4Address();
    });
    QJsonArray plates;
    for (const QString &address : std::as_const(addresses)) {
        const ShownPicture &shown = record.value(address);
        plates.append(QJsonObject{
            {QStringLiteral("address"), address},
            {QStringLiteral("id"), shown.id},
            {QStringLiteral("picture"), QString::fromLatin1(shown.key.toHex())},
            {QStringLiteral("delivered"), shown.delivered.toUTC().toString(Qt::ISODateWithMs)}});
    }
    return QJsonDocument(
               QJsonObject{{QStringLiteral("format"), kFormat}, {QStringLiteral("plates"), plates}})
        .toJson(QJsonDocument::Indented);
}

PlateRecord::PlateRecord(const QString &path, QObject *parent)
    : QObject(parent), m_path(QFileInfo(path).absoluteFilePath()) {
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(200);
    connect(&m_writeTimer, &QTimer::timeout, this, [this] {
        if (!flush())
            m_writeTimer.start(1000);
    });
}

PlateRecord::~PlateRecord() {
    flush();
}

void PlateRecord::load() {
    // Pending changes are discarded, not written. Clearing m_lastRead makes it null, so reload()
    // parses the file even when its bytes match the last ones.
    m_unwritten.clear();
    m_lastRead.clear();
    reload();
}

void PlateRecord::watchFile() {
    if (m_watcher)
        return;
    // The file is replaced by a rename: its folder is what tells of a new one.
    m_watcher = new QFileSystemWatcher(this);
    const QString folder = QFileInfo(m_path).absolutePath();
    m_watcher->addPath(folder);
    auto *soon = new QTimer(this);
    soon->setSingleShot(true);
    // Folder events within 50 ms restart this timer, so a burst of them ends in one reload.
    soon->setInterval(50);
    connect(soon, &QTimer::timeout, this, &PlateRecord::reload);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, soon, qOverload<>(&QTimer::start));
}

void PlateRecord::reload() {
    const QByteArray bytes = readFile(m_path);
    // m_lastRead is null only until the first reload after construction or load().
    if (bytes == m_lastRead && !m_lastRead.isNull())
        return;
    // A missing file is remembered as empty but not null, so the next reload of a still missing
    // file returns early; a null and an empty array compare equal.
    m_lastRead = bytes.isNull() ? QByteArray("") : bytes;
    ShownPictures shown = readPlateRecord(bytes);
    // Changes not yet written are replayed over what was read, so this program's own edits stay
    // visible until flush() writes them.
    for (const Change &c : std::as_const(m_unwritten))
        c(shown);
    if (shown == m_shown)
        return;
    m_shown = std::move(shown);
    emit changed({});
}

std::optional<ShownPicture> PlateRecord::shown(const QString &id, const QString &address) const {
    const auto found = m_shown.constFind(address);
    // A record at the address under another ID does not count.
    if (found == m_shown.cend() || found->id != id)
        return std::nullopt;
    return *found;
}

void PlateRecord::change(const QStringList &addresses, Change c) {
    c(m_shown);
    m_unwritten.append(std::move(c));
    // With a delay of 0 each change is flushed at once. Otherwise the first pending change starts
    // the timer and later ones do not restart it, so the write comes one delay after that first
    // change.
    if (m_writeTimer.interval() == 0)
        flush();
    else if (!m_writeTimer.isActive())
        m_writeTimer.start();
    emit changed(addresses);
}

void PlateRecord::delivered(const QString &id, const QString &address, const QByteArray &key,
                            const QDateTime &when) {
    const ShownPicture shown{id, key, when.toUTC()};
    change({address}, [address, shown](ShownPictures &r) { r.insert(address, shown); });
}

void PlateRecord::answered(const QString &address, const QString &id) {
    const auto found = m_shown.constFind(address);
    // Nothing is queued when there is no record or it agrees. The change checks again because it
    // is also replayed onto the file, where the record may differ.
    if (found == m_shown.cend() || found->id == id)
        return;
    change({address}, [address, id](ShownPictures &r) {
        const auto f = r.constFind(address);
        if (f != r.cend() && f->id != id)
            r.remove(address);
    });
}

void PlateRecord::idChanged(const QString &address, const QString &newId) {
    if (!m_shown.contains(address))
        return;
    change({address}, [address, newId](ShownPictures &r) {
        const auto f = r.find(address);
        if (f != r.end())
            f->id = newId;
    });
}

void PlateRecord::addressChanged(const QString &from, const QString &to) {
    if (from == to)
        return;
    change({from, to}, [from, to](ShownPictures &r) {
        // Whatever was recorded at the new address is not there any more.
        r.remove(to);
        // A record at from moves to to. If from has none, to is still cleared.
        if (r.contains(from))
            r.insert(to, r.take(from));
    });
}

void PlateRecord::forget(const QStringList &addresses) {
    change(addresses, [addresses](ShownPictures &r) {
        for (const QString &address : addresses)
            r.remove(address);
    });
}

bool PlateRecord::flush() {
    // The timer is stopped so a pending timeout does not start a second write right after this
    // one.
    m_writeTimer.stop();
    if (m_unwritten.isEmpty())
        return true;
    QLockFile lock(m_path + QStringLiteral(".lock"));
    // A lock older than 10 s is treated as stale. If the lock cannot be had within 2 s, the
    // changes stay pending.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(2000))
        return false;
    // Onto what the file holds now: another program may have written it since.
    ShownPictures onDisk = readPlateRecord(readFile(m_path));
    for (const Change &c : std::as_const(m_unwritten))
        c(onDisk);
    const QByteArray bytes = writePlateRecord(onDisk);
    QSaveFile file(m_path);
    // QSaveFile renames its temporary file over the record only on commit. A failed write leaves
    // the old file, and the changes stay in m_unwritten.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    m_unwritten.clear();
    // Keeping the written bytes makes the reload set off by this very rename return early.
    m_lastRead = bytes;
    // The file may have held other programs' changes, which reach m_shown here too.
    if (onDisk != m_shown) {
        m_shown = std::move(onDisk);
        emit changed({});
    }
    return true;
}

} // namespace delvora
