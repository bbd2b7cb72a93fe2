#include "net/platepicture.h"

#include <QFile>

namespace delvora {

bool writePlatePicture(const QByteArray &jpeg, const QString &path) {
    // A scratch file, rewritten for every plate: no temporary copy and no sync to disk. It is
    // overwritten in place and then cut, since some file systems flush a file that was
    // emptied and written again as it is closed.
    QFile file(path);
    return !jpeg.isEmpty() && file.open(QIODevice::ReadWrite) && file.write(jpeg) == jpeg.size() &&
           file.flush() && file.resize(jpeg.size());
}

} // namespace delvora
