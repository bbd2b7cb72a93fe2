#pragma once

#include <QByteArray>
#include <QString>

namespace delvora {

// The file a plate's picture is written to before it is sent.
inline QString platePicturePath() {
    return QStringLiteral("./x.jpg");
}

// Replaces the picture file with these bytes. False when they are not all written: the file
// may then hold a part or an older picture, which must not be sent.
bool writePlatePicture(const QByteArray &jpeg, const QString &path = platePicturePath());

} // namespace delvora
