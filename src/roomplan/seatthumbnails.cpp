#include "roomplan/seatthumbnails.h"

#include "layout/picturerun.h"
#include "layout/platedesign.h"
#include "namelist/namelist.h"
#include "roomplan/seatmodel.h"

namespace delvora {

SeatThumbnails::SeatThumbnails(NameList &list, const PlateDesign &design, SeatModel &seats,
                               QObject *parent)
    : QObject(parent), m_list(list), m_design(design), m_seats(seats) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(30);
    connect(&m_timer, &QTimer::timeout, this, &SeatThumbnails::start);
    connect(&design, &PlateDesign::changed, this, &SeatThumbnails::restart);
    // The seat model hears of every change of the list's texts and IDs and of the plan's seats.
    connect(&seats, &SeatModel::seatingChanged, this, &SeatThumbnails::schedule);
    schedule();
}

SeatThumbnails::~SeatThumbnails() = default;

QSize SeatThumbnails::size() const {
    const QSize plate = m_design.plateSize();
    return {kWidth, std::max(1, kWidth * plate.height() / std::max(1, plate.width()))};
}

QImage SeatThumbnails::scaledPicture(const QImage &picture, QSize size) {
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

void SeatThumbnails::schedule() {
    m_timer.start();
}

void SeatThumbnails::restart() {
    m_run.reset();
    schedule();
}

void SeatThumbnails::start() {
    if (m_run) {
        // The run under way finishes first; what it does not cover follows.
        m_timer.start();
        return;
    }
    m_running.clear();
    m_runningKeys.clear();
    const PictureLook look = m_design.look();
    m_seats.setThumbnailLook(look);
    // Only the entries on a seat are shown with a thumbnail: a long list without a plan costs
    // nothing.
    QSet<QByteArray> wanted;
    for (int seat = 0; seat < m_seats.seatCount(); ++seat) {
        const int entry = m_seats.entryOfSeat(seat);
        if (entry < 0)
            continue;
        const QByteArray key = m_seats.pictureKeyOf(entry);
        if (!m_seats.hasThumbnail(key) && !wanted.contains(key)) {
            wanted.insert(key);
            m_running.append(m_list.at(entry).texts());
            m_runningKeys.append(key);
        }
    }
    if (m_running.isEmpty()) {
        emit done();
        return;
    }
    m_runSize = size();
    m_run = std::make_unique<PictureRun>(look, m_running);
    const QSize thumb = m_runSize;
    // Scaled on the worker; the bytes are the thumbnail's pixels.
    m_run->setEncoder([thumb](const QImage &picture) {
        const QImage t = scaledPicture(picture, thumb);
        return QByteArray(reinterpret_cast<const char *>(t.constBits()), t.sizeInBytes());
    });
    // A picture of a run dropped meanwhile is not taken.
    const PictureRun *run = m_run.get();
    connect(m_run.get(), &PictureRun::ready, this, [this, run](int index) {
        if (m_run.get() == run)
            takeReady(index);
    });
    m_run->start();
}

void SeatThumbnails::takeReady(int index) {
    const QByteArray bytes = m_run->take(index);
    const QByteArray key = m_runningKeys.at(index);
    QImage thumb;
    if (bytes.size() == qsizetype(m_runSize.width()) * m_runSize.height() * 4)
        thumb = QImage(reinterpret_cast<const uchar *>(bytes.constData()), m_runSize.width(),
                       m_runSize.height(), m_runSize.width() * 4, QImage::Format_RGB32)
                    .copy();
    m_seats.setThumbnail(key, thumb);
    if (index == m_running.size() - 1) {
        m_run.release()->deleteLater();
        if (!m_timer.isActive())
            emit done();
    }
}

} // namespace delvora
