#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace delvora {

class PlateSocket;

// Sends one datagram to each of a list of addresses, spread evenly over time instead of in one
// burst, so that a switch or a wireless access point is never flooded: never more than
// `maxPerSecond` a second (2,000 unless set otherwise), and over `spanMs` when that is slower.
// A stalled event loop does not make up for lost time with a burst. The socket's rules hold
// for every datagram as it leaves (an answer is admitted from the moment of its own probe).
class ProbePacer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxPerSecond = 2000;
    // Asked before each datagram; false ends the round (the program began to await a plate).
    using MayGoOn = std::function<bool()>;

    explicit ProbePacer(PlateSocket &socket, QObject *parent = nullptr);

    void setMaxPerSecond(int perSecond) { m_maxPerSecond = qMax(1, perSecond); }
    void setMayGoOn(MayGoOn mayGoOn) { m_mayGoOn = std::move(mayGoOn); }

    // Starts a round, replacing one still running. The first datagram leaves at once.
    void start(const QByteArray &datagram, const QStringList &addresses, int spanMs = 0);
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    // The time between two datagrams of the running round, in milliseconds.
    double gapMs() const { return m_gapMs; }
    // The round's clock, in milliseconds since its start, as read by the tick that sends the
    // datagrams now leaving: the pace holds on these readings whatever the scheduler does after.
    double tickMs() const { return m_tickMs; }

signals:
    // A datagram left for `address` (false: the socket refused it).
    void sent(const QString &address, bool ok);
    // The round sent its last datagram, or was ended by `mayGoOn`; not after stop().
    void finished();

private:
    void sendDue();

    PlateSocket &m_socket;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QByteArray m_datagram;
    QStringList m_addresses;
    qsizetype m_next = 0;
    double m_gapMs = 0;
    double m_dueMs = 0; // when the next datagram is due, on m_clock
    double m_tickMs = 0;
    int m_maxPerSecond = kMaxPerSecond;
    MayGoOn m_mayGoOn;
};

} // namespace delvora
