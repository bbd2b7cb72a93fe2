#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QTimer>
#include <memory>

#include "layout/platetexts.h"

namespace delvora {

class NameList;
class PictureRun;
class PlateDesign;
class SeatModel;

// The seats' thumbnails: the plate picture of each entry on a seat (entries without a seat get
// none), made by the one picture pipeline on the
// pool and scaled there, handed to the seat model. A list edit draws only the pictures whose
// texts are new; a change of the design draws them all again.
class SeatThumbnails : public QObject {
    Q_OBJECT
public:
    SeatThumbnails(NameList &list, const PlateDesign &design, SeatModel &seats,
                   QObject *parent = nullptr);
    ~SeatThumbnails() override;

    // The width of a thumbnail; the height follows the plate's proportions.
    static constexpr int kWidth = 160;
    QSize size() const;

    // Whether every entry's thumbnail is made.
    bool isDone() const { return !m_run && !m_timer.isActive(); }

    // The thumbnail of a picture as the pipeline makes it: the plate picture scaled.
    static QImage scaledPicture(const QImage &picture, QSize size);

signals:
    // Every entry's thumbnail is made.
    void done();

private:
    void schedule();
    void restart();
    void start();
    void takeReady(int index);

    NameList &m_list;
    const PlateDesign &m_design;
    SeatModel &m_seats;
    QTimer m_timer;
    std::unique_ptr<PictureRun> m_run;
    QList<PlateTexts> m_running;
    QList<QByteArray> m_runningKeys; // the picture key of each
    QSize m_runSize;
};

} // namespace delvora
