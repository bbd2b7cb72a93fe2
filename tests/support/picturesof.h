#pragma once

#include <QList>
#include <QSignalSpy>
#include <QTest>

#include "layout/picturerun.h"

namespace delvora::test {

// Every picture of these texts in this look as the pipeline makes them, in list order.
inline QList<QByteArray> picturesOf(const PictureLook &look, const QList<PlateTexts> &texts,
                                    int quality = 100) {
    QList<QByteArray> out;
    if (texts.isEmpty())
        return out;
    PictureRun run(look, texts);
    run.setQuality(quality);
    QObject::connect(&run, &PictureRun::ready, &run,
                     [&](int index) { out.append(run.take(index)); });
    QSignalSpy finished(&run, &PictureRun::finished);
    run.start();
    if (!finished.wait(60000))
        qWarning("picturesOf: the run did not finish");
    return out;
}

} // namespace delvora::test
