#pragma once

#include <QByteArray>

class QIODevice;

namespace delvora {

class DrawnText;

// Writes `pdf` to `out` with every font's character map (ToUnicode) naming, for each glyph,
// the character `drawn` drew with it, so that the PDF's text reads as the pages show it. The
// rest of the file is copied as it is. False, with `out` to be thrown away, when `pdf` cannot
// be read or `out` cannot be written.
bool mendPdfText(const QByteArray &pdf, const DrawnText &drawn, QIODevice &out);

} // namespace delvora
