#include "net/probepacer.h"

#include <cmath>

#include "net/platesocket.h"

namespace delvora {

namespace {
// Datagrams that may leave together when the event loop comes late: lost time is not made up.
constexpr double kMostLate = 2;
} // namespace

ProbePacer::ProbePacer(PlateSocket &socket, QObject *parent) : QObject(parent), m_socket(socket) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ProbePacer::sendDue);
}

void ProbePacer::start(const QByteArray &datagram, const QStringList &addresses, int spanMs) {
    stop();
    m_datagram = datagram;
    m_addresses = addresses;
    m_next = 0;
    if (m_addresses.isEmpty()) {
        emit finished();
        return;
    }
    const double fastest = 1000.0 / m_maxPerSecond;
    m_gapMs = std::max(fastest, double(std::max(spanMs, 0)) / double(m_addresses.size()));
    m_dueMs = 0;
    m_clock.start();
    // Whole milliseconds; at 2,000 a second two datagrams leave on each tick.
    m_timer.start(std::max(1, int(std::floor(m_gapMs))));
    sendDue();
}

void ProbePacer::stop() {
    m_timer.stop();
    m_addresses.clear();
    m_next = 0;
}

void ProbePacer::sendDue() {
    const double now = double(m_clock.nsecsElapsed()) / 1e6;
    m_tickMs = now;
    m_dueMs = std::max(m_dueMs, now - kMostLate * m_gapMs);
    while (m_next < m_addresses.size() && m_dueMs <= now) {
        if (m_mayGoOn && !m_mayGoOn()) {
            stop();
            emit finished();
            return;
        }
        const QString address = m_addresses[m_next++];
        const bool ok = m_socket.sendTo(m_datagram, address);
        m_dueMs += m_gapMs;
        emit sent(address, ok);
        if (!m_timer.isActive() && m_addresses.isEmpty())
            return; // stopped by a receiver of `sent`
    }
    if (m_next >= m_addresses.size()) {
        stop();
        emit finished();
    }
}

} // namespace delvora
