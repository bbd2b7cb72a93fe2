#include "layout/picturekey.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QMutex>

#include "layout/renderer.h"

namespace delvora {

namespace {

// The digest of a background's pixels. A list of a thousand entries asks for the same
// background a thousand times: the digests of the last few pictures are kept by their cache
// key, which Qt changes whenever an image's pixels may have changed.
QByteArray pixelDigest(const QImage &image) {
    static QMutex mutex;
    static QList<std::pair<qint64, QByteArray>> recent;
    const qint64 key = image.cacheKey();
    {
        const QMutexLocker lock(&mutex);
        for (const auto &[k, digest] : std::as_const(recent))
            if (k == key)
                return digest;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QImage pixels = image.format() == QImage::Format_RGB32 || image.isNull()
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32);
    QByteArray size;
    QDataStream(&size, QIODevice::WriteOnly) << qint32(pixels.width()) << qint32(pixels.height());
    hash.addData(size);
    // Row by row: the padding at a line's end is not part of the picture.
    const qsizetype lineBytes = qsizetype(pixels.width()) * 4;
    for (int y = 0; y < pixels.height(); ++y)
        hash.addData(
            QByteArrayView(reinterpret_cast<const char *>(pixels.constScanLine(y)), lineBytes));
    QByteArray digest = hash.result();
    const QMutexLocker lock(&mutex);
    recent.prepend({key, digest});
    if (recent.size() > 8)
        recent.removeLast();
    return digest;
}

void addRow(QDataStream &out, const RowStyle &row) {
    // toString() names every property of a font that drawing follows.
    out << row.font.toString() << row.font.key() << row.color.rgba() << qint32(row.alignH)
        << qint32(row.alignV) << qint32(row.indentLeft) << qint32(row.indentTop)
        << qint32(row.indentRight) << qint32(row.indentBottom) << row.autoFit;
}

} // namespace

PictureKeyer::PictureKeyer(const PictureLook &look, int quality) {
    QDataStream out(&m_fields, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    // The layout's background colour is in the background's pixels already.
    out << qint32(kPictureVersion) << qint32(quality);
    for (const RowStyle &row : look.layout.rows)
        addRow(out, row);
    m_pixels = pixelDigest(look.background);
}

QByteArray PictureKeyer::key(const PlateTexts &texts) const {
    QByteArray fields;
    {
        QDataStream out(&fields, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        // As drawn: a text is cut before it is drawn.
        for (int i = 0; i < PlateLayout::kRows; ++i)
            out << texts.row(i).left(kMaxRowText);
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(m_fields);
    hash.addData(fields);
    hash.addData(m_pixels);
    return hash.result();
}

QByteArray pictureKey(const PictureLook &look, const PlateTexts &texts, int quality) {
    return PictureKeyer(look, quality).key(texts);
}

} // namespace delvora
