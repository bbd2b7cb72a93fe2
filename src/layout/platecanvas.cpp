/*
 * Holds the template picture and the background at plate size that plate pictures are drawn on,
 * both as RGB32. initCanvas loads the template; the size setters and resize rebuild the background
 * from the template or from itself. fillBackground then paints over it, so a solid colour replaces
 * any picture. readPicture decodes picture bytes and previewGeometry places the half-size preview.
 */
#include "layout/platecanvas.h"

#include <QBuffer>
#include <QImageReader>

namespace delvora {

QImage PlateCanvas::builtInTemplate() {
    QImage image(kLargePlate, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    return image;
}

namespace {
QImage scaledTo(const QImage &source, int width, int height) {
    // A null picture, or one already at the size, is only converted; any other is stretched,
    // ignoring its aspect, with smooth filtering.
    if (source.isNull() || (source.width() == width && source.height() == height))
        return source.convertToFormat(QImage::Format_RGB32);
    return source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}
} // namespace

void PlateCanvas::setPlateSize(int width) {
    // Only the width decides. A hand-edited size of another kind is taken as the plate it
    // stands for, so that rows are laid out on the picture that is really made.
    const QSize plate = width == kSmallPlate.width() ? kSmallPlate : kLargePlate;
    m_width = plate.width();
    m_height = plate.height();
}

bool PlateCanvas::initCanvas(const QString &templatePath, const QColor &backColor) {
    QImageReader reader(templatePath);
    QImage loaded = reader.read();
    const bool ok = !loaded.isNull();
    if (!ok)
        loaded = builtInTemplate();
    m_template = loaded.convertToFormat(QImage::Format_RGB32);
    // Snaps a width set before, such as one from the layout file, to one of the two plate sizes
    // before scaling.
    setPlateSize(m_width);
    m_background = scaledTo(m_template, m_width, m_height);
    // The fill covers every pixel, so after start-up the background is the colour alone and the
    // template only gives it its size.
    fillBackground(backColor);
    return ok;
}

void PlateCanvas::fillBackground(const QColor &color) {
    if (m_background.isNull())
        return;
    m_background.fill(color);
}

void PlateCanvas::setBackgroundPicture(const QImage &picture) {
    // A null picture leaves the background null, which fillBackground then skips.
    m_background = picture.isNull() ? QImage() : scaledTo(picture, m_width, m_height);
}

void PlateCanvas::setResolution(int width, int height, const QColor &backColor) {
    m_width = width;
    m_height = height;
    // Unlike setPlateSize, the width and height are taken as given.
    m_background = scaledTo(m_template.isNull() ? builtInTemplate() : m_template, width, height);
    fillBackground(backColor);
}

void PlateCanvas::resize(int width, int height, bool fromTemplate, const QColor &backColor) {
    m_width = width;
    m_height = height;
    if (fromTemplate)
        m_background = m_template;
    else
        setBackgroundPicture(m_background);
    // Painting afterwards means a picture background keeps only its size through a resize.
    fillBackground(backColor);
}

QImage readPicture(const QByteArray &bytes, const char *format) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    return reader.read();
}

QRect previewGeometry(int canvasWidth, int canvasHeight) {
    // Example: an 800×480 canvas gives x = 224 × 0.25 + 10 = 66 and y = 120 × 0.25 + 10 = 40, a
    // 400×240 preview; 1024×600 gives 10, 10 and 512×300.
    const int x = int((kLargePlate.width() - canvasWidth) * 0.25 + 10);
    const int y = int((kLargePlate.height() - canvasHeight) * 0.25 + 10);
    return QRect(x, y, canvasWidth / 2, canvasHeight / 2);
}

} // namespace delvora
