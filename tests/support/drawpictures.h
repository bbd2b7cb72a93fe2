#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QList>

#include "layout/picturerun.h"

namespace delvora::test {

// The pictures of these texts as a PictureRun makes them for the plates and the drive, in list
// order (empty where nothing can be drawn); returns once the run has finished. Header only, so
// that the benchmarks share it.
inline QList<QByteArray> drawPictures(const PictureLook &look, const QList<PlateTexts> &texts,
                                      int quality = 100) {
    QList<QByteArray> pictures;
    PictureRun run(look, texts);
    run.setQuality(quality);
    QEventLoop loop;
    QObject::connect(&run, &PictureRun::ready, &loop,
                     [&](int index) { pictures.append(run.take(index)); });
    QObject::connect(&run, &PictureRun::finished, &loop, &QEventLoop::quit);
    run.start();
    loop.exec();
    return pictures;
}

// One picture alone.
inline QByteArray drawPicture(const PictureLook &look, const PlateTexts &texts) {
    return drawPictures(look, {texts}).value(0);
}

} // namespace delvora::test
