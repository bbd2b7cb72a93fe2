/*
 * Runs the periodic presence probe. Each timer tick calls probe(), which counts the plates that
 * left the previous round unanswered, sets them offline after enough misses, then starts a new
 * paced round over the board's addresses. The pacer's sent signal fills m_awaiting with successful
 * sends only, and onPlateReply empties both sets for the sender. The busy callback is asked at
 * each round's start and, through the pacer, before every datagram.
 */
#include "net/presencecheck.h"

#include "net/networkparameters.h"
#include "net/plateboard.h"
#include "net/platedatagrams.h"
#include "net/platereply.h"
#include "net/platestate.h"

namespace delvora {

PresenceCheck::PresenceCheck(PlateSocket &socket, PlateBoard &board, Busy busy, QObject *parent)
    : QObject(parent), m_board(board), m_busy(std::move(busy)), m_pacer(socket) {
    m_timer.setInterval(NetworkParameters{}.presenceIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &PresenceCheck::probe);
    // An empty Busy function counts as never busy.
    m_pacer.setMayGoOn([this] { return !m_busy || !m_busy(); });
    connect(&m_pacer, &ProbePacer::sent, this, [this](const QString &address, bool ok) {
        if (ok)
            m_awaiting.insert(address);
    });
}

void PresenceCheck::setEnabled(bool on) {
    m_pacer.stop();
    m_awaiting.clear();
    m_missed.clear();
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

void PresenceCheck::onPlateReply(const PlateReply &reply) {
    const QString address = reply.sender.toString();
    m_awaiting.remove(address);
    m_missed.remove(address);
}

void PresenceCheck::probe() {
    if (m_busy && m_busy()) {
        // A round the program sat out counts for nothing.
        m_pacer.stop();
        m_awaiting.clear();
        return;
    }
    const QStringList addresses = m_board.addresses();
    const QSet<QString> listed(addresses.cbegin(), addresses.cend());
    // Plates cleared off the board start afresh when they come back.
    for (auto it = m_missed.begin(); it != m_missed.end();)
        it = listed.contains(it.key()) ? std::next(it) : m_missed.erase(it);
    for (const QString &address : addresses) {
        // Example: a plate unanswered in three rounds in a row reaches 3 here and is set offline;
        // a reply at any time resets its count to nothing.
        if (m_awaiting.contains(address) && ++m_missed[address] >= kMissedForOffline)
            m_board.setState(address, PlateState::Offline, 0);
    }
    m_awaiting.clear();
    // The span is half the interval: at 10000 ms and 50 plates the gap is 100 ms.
    m_pacer.start(helloDatagram(), addresses, m_timer.interval() / 2);
}

} // namespace delvora
