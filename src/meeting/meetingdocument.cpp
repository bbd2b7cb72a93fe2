/*
 * Copies a PlateDesign into a MeetingDocument and back. On the way in, a picture background is
 * stored both as its decoded image and as JPEG bytes; on the way out, a solid background passes an
 * empty image so that the layout colour is used.
 */
#include "meeting/meetingdocument.h"

#include "layout/jpegencoder.h"
#include "layout/platedesign.h"
#include "sheets/ziparchive.h"

namespace delvora {

void MeetingDocument::takeDesign(const PlateDesign &design) {
    layout = design.layout();
    plateSize = design.plateSize();
    // Both background fields are reset first, so a solid design leaves the document without a
    // picture.
    backgroundJpeg.clear();
    backgroundPicture = QImage();
    if (!design.hasPicture())
        return;
    // The picture at the plate's size scales to itself when the meeting is opened.
    backgroundPicture = design.canvas().background();
    const QByteArray &file = design.pictureFile();
    // The loaded file's bytes are kept only when they start with the tested prefix and fit in one
    // archive part; otherwise the plate-size picture is encoded with encodePlateJpeg at 100.
    if (file.startsWith("\xFF\xD8\xFF") && quint64(file.size()) <= ZipArchive::kMaxPartSize)
        backgroundJpeg = file;
    else
        backgroundJpeg = encodePlateJpeg(backgroundPicture, 100);
}

void MeetingDocument::giveDesign(PlateDesign &design) const {
    // hasPicture() checks the JPEG bytes, so a document with an image but no bytes still gives the
    // design an empty image.
    design.replace(layout, plateSize, hasPicture() ? backgroundPicture : QImage(), backgroundJpeg);
}

} // namespace delvora
