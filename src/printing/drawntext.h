#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QString>

class QPagedPaintDevice;

namespace delvora {

class PrintPages;

// Which characters a document drew with which glyph of which face. A PDF names each glyph by
// one character, and where a CJK face draws an ideograph and a radical (长 and ⻓, 人 and ⼈) or
// a tab and a space with one glyph, the writer picks the lowest code point; what was drawn
// says which one it really was.
class DrawnText {
public:
    // Records the texts of `page` of `pages` as they are painted on `device` (the same size,
    // resolution and transform, so that every line breaks and elides alike).
    void record(const PrintPages &pages, const QPagedPaintDevice &device, int page);

    // The character drawn with the glyph that `named` maps to in the face of PostScript name
    // `face`; `named` when nothing drawn in that face has that glyph. Where two characters of
    // one glyph were drawn, the one that is no radical, compatibility ideograph or control
    // character wins: a PDF names a glyph once.
    char32_t drawnFor(const QByteArray &face, char32_t named) const;

    bool isEmpty() const { return m_faces.isEmpty(); }

private:
    struct Face {
        QRawFont font;
        QHash<quint32, char32_t> byGlyph;
    };
    void addRun(const QFont &font, const QString &text);

    QHash<QByteArray, Face> m_faces;
    QSet<std::pair<QFont, QString>> m_seen;
};

// A face's PostScript name as its name table gives it (as a PDF writer names the face), or
// empty.
QByteArray postScriptName(const QRawFont &font);

} // namespace delvora
