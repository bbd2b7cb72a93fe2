/*
 * Keeps the plate design (layout, canvas, and whether the background is a picture, with its file
 * bytes) and emits changed after each change; restore also emits restored. DesignState is a copy
 * of those four fields, compared by value for the undo history. Setting a colour or a plate size
 * drops the picture flag and file, while setting a picture sets both from whether the picture is
 * null.
 */
#include "layout/platedesign.h"

namespace delvora {

bool DesignState::operator==(const DesignState &other) const {
    const QImage &a = canvas.background();
    const QImage &b = other.canvas.background();
    return layout == other.layout && canvas.size() == other.canvas.size() &&
           picture == other.picture && pictureFile == other.pictureFile &&
           (a.cacheKey() == b.cacheKey() || a == b);
}

PlateDesign::PlateDesign(QObject *parent) : QObject(parent) {}

bool PlateDesign::loadFromFiles(const QString &templatePath) {
    QSize size;
    // readLayout fills `size` from the layout file; only its width is used, since setPlateSize
    // picks the plate by width.
    m_layout = readLayout(size);
    m_canvas.setPlateSize(size.width());
    const bool ok = m_canvas.initCanvas(templatePath, m_layout.backColor);
    emit changed();
    return ok;
}

void PlateDesign::setLayout(const PlateLayout &layout) {
    m_layout = layout;
    emit changed();
}

void PlateDesign::setRow(int index, const RowStyle &row) {
    // `index` is not checked and must name one of the rows.
    m_layout.rows[size_t(index)] = row;
    emit changed();
}

void PlateDesign::setBackColor(const QColor &color) {
    m_layout.backColor = color;
    m_picture = false;
    m_pictureFile.clear();
    // Painting replaces any picture, so the flag and file are cleared to match.
    m_canvas.fillBackground(color);
    emit changed();
}

void PlateDesign::setBackgroundPicture(const QImage &picture, const QByteArray &file) {
    m_canvas.setBackgroundPicture(picture);
    m_picture = !picture.isNull();
    // The file bytes are kept only with a picture that is not null.
    m_pictureFile = m_picture ? file : QByteArray();
    emit changed();
}

void PlateDesign::setPlateSize(int width, int height, bool fromTemplate) {
    m_canvas.resize(width, height, fromTemplate, m_layout.backColor);
    m_picture = false;
    m_pictureFile.clear();
    emit changed();
}

void PlateDesign::replace(const PlateLayout &layout, QSize plateSize, const QImage &picture,
                          const QByteArray &pictureFile) {
    m_layout = layout;
    m_canvas.setPlateSize(plateSize.width());
    // A solid background is made as at start-up: the template at the plate's size, painted.
    m_canvas.setResolution(m_canvas.size().width(), m_canvas.size().height(), layout.backColor);
    m_picture = !picture.isNull();
    m_pictureFile = m_picture ? pictureFile : QByteArray();
    if (m_picture)
        m_canvas.setBackgroundPicture(picture);
    emit changed();
}

void PlateDesign::restore(const DesignState &state) {
    m_layout = state.layout;
    m_canvas = state.canvas;
    m_picture = state.picture;
    m_pictureFile = state.pictureFile;
    // changed comes first, so whatever follows changed already sees the state when restored
    // arrives.
    emit changed();
    emit restored();
}

} // namespace delvora
