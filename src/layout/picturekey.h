#pragma once

#include <QByteArray>

#include "layout/picturerun.h"
#include "layout/platetexts.h"

namespace delvora {

// Changes whenever drawing or encoding changes what a plate picture's bytes are for the same
// inputs; every picture key changes with it.
inline constexpr int kPictureVersion = 1;

// The identity of one plate picture: a digest of everything its bytes follow from (the texts as
// drawn, every field of the rows' styles, the background's size and pixels, the JPEG quality and
// the picture version). Equal keys mean equal pictures, so whether a plate already shows a picture
// can be said without drawing it. 32 bytes; toHex() for a text.
QByteArray pictureKey(const PictureLook &look, const PlateTexts &texts, int quality = 100);

// The same keys for many texts in one look: what the look contributes is worked out once.
class PictureKeyer {
public:
    PictureKeyer() = default;
    explicit PictureKeyer(const PictureLook &look, int quality = 100);
    QByteArray key(const PlateTexts &texts) const;

private:
    QByteArray m_fields; // the version, the quality and the rows' styles, as streamed
    QByteArray m_pixels; // the background's digest
};

} // namespace delvora
