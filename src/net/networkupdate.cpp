/*
 * Sends pictures to plates, either for one entry or for a whole list, through kMaxParallel
 * delivery slots made up front, of which at most m_parallel are used at once. begin maps each
 * entry to its plate address, and each entry with an address to a picture in a PictureRun that
 * draws ahead. pump then starts entries in list order as free slots, idle plates and drawn
 * pictures allow. Each finished delivery comes back through onSlotDelivered, which records the
 * result and queues another pump. finish clears the run and returns to Idle.
 */
#include "net/networkupdate.h"

#include <QTimer>
#include <algorithm>

#include "net/editorlauncher.h"
#include "net/platepicture.h"

namespace delvora {

namespace {
QString errorListPath() {
    return QStringLiteral("dispError.txt");
}
// Entries without a listed plate handled in one go before the event loop gets its turn, so a
// long list of offline plates cannot hold the window.
constexpr int kOfflineBatch = 64;

// The line "dispError.txt" gives an entry that did not reach its plate.
ErrorListFile::Reason errorReason(NetworkUpdate::EntryResult result) {
    // A connect timeout and a missing address each get their own reason. Stalled, Failed and any
    // other result fall to TransferFailed.
    switch (result) {
    case NetworkUpdate::EntryResult::NotOnline:
        return ErrorListFile::Reason::NotOnline;
    case NetworkUpdate::EntryResult::NoConnection:
        return ErrorListFile::Reason::ConnectTimeout;
    default:
        return ErrorListFile::Reason::TransferFailed;
    }
}
} // namespace

NetworkUpdate::NetworkUpdate(PictureServer &server, PlateSocket &socket, QObject *parent)
    : QObject(parent) {
    // Each lambda carries its slot number, so a finished signal can be matched to the entry held
    // in m_slotEntry.
    for (int slot = 0; slot < kMaxParallel; ++slot) {
        auto *delivery = new PictureDelivery(server, socket, this);
        connect(delivery, &PictureDelivery::finished, this,
                [this, slot](PictureDelivery::Outcome outcome) { onSlotDelivered(slot, outcome); });
        connect(delivery, &PictureDelivery::progressed, this,
                [this, delivery](qint64 sent, qint64 size) {
                    // The percentage is sent*100/size; for example, 30000 of 120000 bytes gives
                    // 25. A zero size gives 0 rather than dividing by zero.
                    emit plateStateChanged(delivery->address(), PlateState::Updating,
                                           size > 0 ? int(sent * 100 / size) : 0);
                    // Only a single-entry update forwards byte progress. In Mode::All, progressed
                    // counts finished entries instead.
                    if (m_mode == Mode::One)
                        emit progressed(sent, size);
                });
        m_slots.push_back(delivery);
    }
    // -1 marks a free slot. Any other value is the index of the entry that slot is delivering.
    m_slotEntry.fill(-1, kMaxParallel);
}

void NetworkUpdate::setParallel(int parallel) {
    // For example, 0 becomes 1 and a value above kMaxParallel becomes kMaxParallel.
    m_parallel = qBound(1, parallel, kMaxParallel);
}

void NetworkUpdate::setTimeLimits(int connectMs, int stallMs) {
    for (PictureDelivery *delivery : m_slots)
        delivery->setTimeLimits(connectMs, stallMs);
}

NetworkUpdate::Start NetworkUpdate::updateOne(const PictureLook &look, const NameRecord &entry,
                                              const PlateAddresses &plates) {
    if (isRunning())
        return Start::Busy;
    // An entry whose ID has no plate address is refused before anything starts.
    if (plates.value(entry.id).isEmpty())
        return Start::NotOnline;
    begin(Mode::One, look, {entry}, plates);
    return Start::Started;
}

NetworkUpdate::Start NetworkUpdate::updateAll(const PictureLook &look, QList<NameRecord> entries,
                                              const PlateAddresses &plates) {
    if (isRunning())
        return Start::Busy;
    // When the error list is in use and its file cannot be created, the whole run is refused with
    // NoErrorList.
    if (m_errorListUse != ErrorList::None && !m_errorList.create(errorListPath()))
        return Start::NoErrorList;
    begin(Mode::All, look, std::move(entries), plates);
    return Start::Started;
}

void NetworkUpdate::begin(Mode mode, const PictureLook &look, QList<NameRecord> entries,
                          const PlateAddresses &plates) {
    m_entries = std::move(entries);
    m_keyer = PictureKeyer(look);
    m_addresses.clear();
    m_pictures.clear();
    QList<PlateTexts> texts;
    for (const NameRecord &entry : std::as_const(m_entries)) {
        const QString address = plates.value(entry.id);
        m_addresses << address;
        // Only entries with an address get a picture. For example, entries with an address, none,
        // and an address map to pictures 0, -1 and 1.
        m_pictures << (address.isEmpty() ? -1 : int(texts.size()));
        if (!address.isEmpty())
            texts << entry.texts();
    }
    // kPending marks entries not yet finished; record replaces it with the result.
    m_results.fill(kPending, m_entries.size());
    m_next = 0;
    m_written = 0;
    m_finished = 0;
    // Enough pictures in hand to refill every delivery, but no more: each is held in memory.
    m_run = new PictureRun(look, std::move(texts), this);
    // For example, with parallel 4 up to 10 drawn pictures are held.
    m_run->setAhead(2 * m_parallel + 2);
    connect(m_run, &PictureRun::ready, this, &NetworkUpdate::pump);
    m_run->start();
    setMode(mode);
    if (mode == Mode::All)
        emit progressed(0, m_entries.size());
    // This first pump starts whatever is ready now. Later pumps follow each drawn picture (ready)
    // and each finished delivery.
    pump();
}

void NetworkUpdate::queuePump() {
    // Several deliveries finishing in one turn of the event loop share a single queued pump.
    if (m_pumpQueued)
        return;
    m_pumpQueued = true;
    QTimer::singleShot(0, this, &NetworkUpdate::pump);
}

void NetworkUpdate::pump() {
    m_pumpQueued = false;
    if (!isRunning())
        return;
    int offline = 0;
    // Busy slots are recounted on every pump, since deliveries free their slots between pumps.
    int active = int(std::count_if(m_slotEntry.cbegin(), m_slotEntry.cend(),
                                   [](qsizetype e) { return e >= 0; }));
    while (m_next < m_entries.size() && active < m_parallel) {
        const qsizetype index = m_next;
        const QString &address = m_addresses.at(index);
        if (address.isEmpty()) {
            ++m_next;
            record(index, EntryResult::NotOnline);
            // After kOfflineBatch offline entries the loop yields through a queued pump. The
            // pending pump also keeps the end check below from firing early.
            if (++offline >= kOfflineBatch) {
                queuePump();
                break;
            }
            continue;
        }
        // One picture at a time per plate, in list order.
        const bool plateBusy = std::any_of(m_slots.cbegin(), m_slots.cend(), [&](auto *d) {
            return d->isActive() && d->address() == address;
        });
        // A break, not a skip: later entries wait as well, so each plate receives its pictures in
        // list order.
        if (plateBusy)
            break;
        const int picture = m_pictures.at(index);
        if (!m_run->isReady(picture))
            break; // pump runs again once it is drawn
        ++m_next;
        // m_next moves on even when nothing is started, because startEntry has already recorded or
        // finished that entry. Only a real delivery counts as active.
        if (startEntry(index, address, m_run->take(picture)))
            ++active;
        // startEntry can end a single-entry update when no picture was drawn, after which the
        // lists are cleared.
        if (!isRunning())
            return;
    }
    // A whole-list update ends only when every entry has been taken, no slot is busy and no pump
    // is pending. A single-entry update ends in onSlotDelivered or startEntry instead.
    if (m_mode == Mode::All && !m_pumpQueued && m_next >= m_entries.size() && active == 0) {
        m_errorList.close();
        finish(Outcome::Delivered);
        if (m_errorListUse == ErrorList::WriteAndOpen)
            EditorLauncher::instance().openTextFile(m_errorList.path());
    }
}

bool NetworkUpdate::startEntry(qsizetype index, const QString &address, const QByteArray &jpeg) {
    if (jpeg.isEmpty()) {
        // Nothing could be drawn: the plate keeps the picture it has.
        if (m_mode == Mode::One) {
            finish(Outcome::NoPicture);
        } else {
            record(index, EntryResult::Failed);
            emit plateStateChanged(address, PlateState::TransferFailed, 0);
        }
        return false;
    }
    // The picture file stays the record of the last picture sent; the plate is sent the
    // picture in hand, so a file that cannot be written stops nothing.
    writePlatePicture(jpeg);
    // pump calls this only while fewer than m_parallel slots hold an entry, so find meets a -1.
    const auto free = std::find(m_slotEntry.begin(), m_slotEntry.end(), -1);
    const int slot = int(free - m_slotEntry.begin());
    m_slotEntry[slot] = index;
    emit plateStateChanged(address, PlateState::Updating, 0);
    m_slots[size_t(slot)]->start(address, jpeg);
    return true;
}

void NetworkUpdate::onSlotDelivered(int slot, PictureDelivery::Outcome outcome) {
    // index is -1 when cancel has already freed the slot; such late signals are dropped.
    const qsizetype index = m_slotEntry.at(slot);
    m_slotEntry[slot] = -1;
    if (!isRunning() || index < 0)
        return;
    const QString &address = m_slots[size_t(slot)]->address();
    // Recorded before the board hears of it, so that it shows whether the plate is up to date.
    if (outcome == PictureDelivery::Delivered)
        emit pictureDelivered(m_entries.at(index).id, address,
                              m_keyer.key(m_entries.at(index).texts()));
    reportOutcome(address, outcome);
    if (m_mode == Mode::One) {
        // Stalled and Failed both end a single-entry update as Failed.
        finish(outcome == PictureDelivery::TimedOut    ? Outcome::TimedOut
               : outcome == PictureDelivery::Delivered ? Outcome::Delivered
                                                       : Outcome::Failed);
        return;
    }
    switch (outcome) {
    case PictureDelivery::Delivered:
        record(index, EntryResult::Delivered);
        break;
    case PictureDelivery::TimedOut:
        record(index, EntryResult::NoConnection);
        break;
    case PictureDelivery::Stalled:
        record(index, EntryResult::Stalled);
        break;
    case PictureDelivery::Failed:
        record(index, EntryResult::Failed);
        break;
    }
    // The freed slot may now take the next entry.
    queuePump();
}

void NetworkUpdate::record(qsizetype index, EntryResult result) {
    // m_results is indexed by position in the name list.
    m_results[index] = int(result);
    ++m_finished;
    emit entryFinished(int(index), result);
    emit progressed(m_finished, m_entries.size());
    // The error list keeps the order of the name list, not the order plates finish in.
    while (m_written < m_results.size() && m_results.at(m_written) != kPending) {
        const auto r = EntryResult(m_results.at(m_written));
        if (r != EntryResult::Delivered && m_errorListUse != ErrorList::None)
            m_errorList.append(m_entries.at(m_written).id, errorReason(r));
        ++m_written;
    }
}

void NetworkUpdate::cancel() {
    if (!isRunning())
        return;
    for (size_t slot = 0; slot < m_slots.size(); ++slot) {
        // Only busy slots are cancelled, but every slot is marked free so that later finished
        // signals are ignored.
        if (m_slotEntry.at(int(slot)) >= 0)
            m_slots[slot]->cancel();
        m_slotEntry[int(slot)] = -1;
    }
    m_errorList.close();
    // No oneFinished: the update did not end by itself.
    m_mode = Mode::All;
    finish(Outcome::Delivered);
}

void NetworkUpdate::finish(Outcome outcome) {
    // Read before setMode(Idle) overwrites it.
    const Mode mode = m_mode;
    m_entries.clear();
    m_results.clear();
    // It may be the run's own signal that got here.
    if (m_run)
        m_run->deleteLater();
    m_run = nullptr;
    setMode(Mode::Idle);
    if (mode == Mode::One)
        emit oneFinished(outcome);
}

void NetworkUpdate::reportOutcome(const QString &address, PictureDelivery::Outcome outcome) {
    // A timeout shows as not connected. Stalled and Failed both show as a failed transfer, and a
    // delivered picture shows as updated at 100%.
    const PlateState state = outcome == PictureDelivery::Delivered  ? PlateState::Updated
                             : outcome == PictureDelivery::TimedOut ? PlateState::NotConnected
                                                                    : PlateState::TransferFailed;
    emit plateStateChanged(address, state, 100);
}

void NetworkUpdate::setMode(Mode mode) {
    const bool wasRunning = isRunning();
    m_mode = mode;
    if (wasRunning != isRunning())
        emit runningChanged(isRunning());
}

} // namespace delvora
