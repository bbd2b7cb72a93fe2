/*
 * Sends one picture to one plate in stages. start() registers the plate's address with the
 * PictureServer, sends the plate a request datagram with the picture's size and starts the connect
 * timer. When the server hands over the plate's connection, the delivery claims it and gives the
 * picture to a PictureTransfer. Every path that ends a delivery goes through done(), which
 * releases the claimed connection and drops the picture. Only the timeout and the transfer's end
 * emit finished; cancel() ends silently.
 */
#include "net/picturedelivery.h"

#include <QHostAddress>
#include <QTcpSocket>

#include "net/networkparameters.h"
#include "net/pictureserver.h"
#include "net/platedatagrams.h"
#include "net/platesocket.h"

namespace delvora {

PictureDelivery::PictureDelivery(PictureServer &server, PlateSocket &socket, QObject *parent)
    : QObject(parent), m_server(server), m_udp(socket) {
    m_connectTimer.setSingleShot(true);
    // A coarse timer may fire early; the plate is given its full two seconds.
    m_connectTimer.setTimerType(Qt::PreciseTimer);
    m_connectTimer.setInterval(NetworkParameters{}.connectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, &PictureDelivery::onConnectTimeout);
    connect(&m_transfer, &PictureTransfer::finished, this, &PictureDelivery::onTransferFinished);
    connect(&m_transfer, &PictureTransfer::progressed, this, &PictureDelivery::progressed);
}

PictureDelivery::~PictureDelivery() {
    cancel();
}

void PictureDelivery::setTimeLimits(int connectMs, int stallMs) {
    m_connectTimer.setInterval(connectMs);
    m_transfer.setStallTimeout(stallMs);
}

// The server expects the address before the datagram goes out, so a plate that answers at once
// finds its request already waiting.
void PictureDelivery::start(const QString &address, const QByteArray &jpeg) {
    cancel();
    m_jpeg = jpeg;
    m_address = address;
    m_server.prepareRequest(QHostAddress(address),
                            [this](QTcpSocket *socket) { onPlateConnected(socket); });
    m_stage = Stage::Waiting;
    m_udp.sendTo(pictureRequestDatagram(jpeg.size()), address);
    m_connectTimer.start();
}

// Returning on Idle lets the destructor, start() and repeated calls run safely without releasing
// anything twice.
void PictureDelivery::cancel() {
    if (m_stage == Stage::Idle)
        return;
    m_stage = Stage::Idle;
    m_connectTimer.stop();
    m_transfer.cancel();
    m_server.stopWaiting(QHostAddress(m_address));
    done();
}

void PictureDelivery::done() {
    // The QPointer is null if the socket was deleted, so a connection that is already gone is not
    // released.
    if (m_socket)
        m_server.release(m_socket);
    m_socket = nullptr;
    m_jpeg.clear();
}

void PictureDelivery::onPlateConnected(QTcpSocket *socket) {
    // A connection that arrives after the timeout or a cancel is ignored.
    if (m_stage != Stage::Waiting)
        return;
    m_connectTimer.stop();
    m_stage = Stage::Sending;
    m_socket = socket;
    m_server.claim(socket);
    m_transfer.sendPicture(socket, m_jpeg);
}

void PictureDelivery::onConnectTimeout() {
    // A connection that came in time but was not handled yet still wins.
    m_server.acceptWaiting();
    // acceptWaiting() can call onPlateConnected() directly and move the stage to Sending, in which
    // case the transfer now decides the result.
    if (m_stage != Stage::Waiting)
        return;
    // The stage is Idle before finished is emitted, so a slot that calls start() again begins from
    // a clean state.
    m_stage = Stage::Idle;
    m_server.stopWaiting(QHostAddress(m_address));
    done();
    emit finished(TimedOut);
}

void PictureDelivery::onTransferFinished(int result) {
    if (m_stage != Stage::Sending)
        return;
    m_stage = Stage::Idle;
    done();
    // ShortCount, and any result other than Sent or Stalled, is reported as Failed.
    emit finished(result == PictureTransfer::Sent      ? Delivered
                  : result == PictureTransfer::Stalled ? Stalled
                                                       : Failed);
}

} // namespace delvora
