#include "net/picturetransfer.h"

#include <QTcpSocket>
#include <algorithm>

#include "net/networkparameters.h"

namespace delvora {

PictureTransfer::PictureTransfer(QObject *parent) : QObject(parent) {
    m_stallTimer.setSingleShot(true);
    m_stallTimer.setTimerType(Qt::PreciseTimer);
    m_stallTimer.setInterval(NetworkParameters{}.stallTimeoutMs);
    connect(&m_stallTimer, &QTimer::timeout, this, [this] { finish(Stalled); });
}

PictureTransfer::~PictureTransfer() = default;

void PictureTransfer::sendPicture(QTcpSocket *socket, const QByteArray &jpeg) {
    cancel();
    m_jpeg = jpeg;
    m_socket = socket;
    // What the system holds for a plate is what the plate may never read: keep it to the
    // classic Windows default, so that a plate that stops reading stalls the transfer instead
    // of letting a large picture pass as sent.
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kSendBuffer);
    m_written = 0;
    m_total = 0;
    emit progressed(0, m_jpeg.size());
    connect(socket, &QTcpSocket::bytesWritten, this, &PictureTransfer::onBytesWritten);
    connect(socket, &QTcpSocket::errorOccurred, this, [this] { finish(ShortCount); });
    connect(socket, &QTcpSocket::disconnected, this, [this] { finish(ShortCount); });
    m_stallTimer.start();
    if (socket->state() != QAbstractSocket::ConnectedState) {
        finish(ShortCount);
        return;
    }
    writeBlocks();
}

void PictureTransfer::writeBlocks() {
    // One block at a time: the next is written once the system has taken the last one.
    const qint64 size = m_jpeg.size();
    while (m_socket && m_written < size && m_socket->bytesToWrite() == 0) {
        const qint64 block = std::min(kBlockSize, size - m_written);
        if (m_socket->write(m_jpeg.constData() + m_written, block) != block) {
            finish(ShortCount);
            return;
        }
        m_written += block;
    }
    if (m_socket && m_written == size && m_socket->bytesToWrite() == 0)
        finish(m_total == size ? Sent : ShortCount);
}

void PictureTransfer::onBytesWritten(qint64 bytes) {
    m_total += bytes;
    emit progressed(m_total, m_jpeg.size());
    m_stallTimer.start();
    writeBlocks();
}

void PictureTransfer::cancel() {
    m_stallTimer.stop();
    if (m_socket)
        m_socket->disconnect(this);
    m_socket = nullptr;
    m_jpeg.clear();
}

void PictureTransfer::finish(int result) {
    if (!m_socket)
        return;
    QTcpSocket *socket = m_socket;
    cancel();
    if (result != Sent)
        socket->abort();
    emit finished(result);
}

} // namespace delvora
