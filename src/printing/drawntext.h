#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPageLayout>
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
// The measures of a paged device that decide how text is laid out on it, copied so that
// another thread may lay out pages as they come out on the device.
struct DeviceMeasures {
    QPageLayout layout;
    int width = 0, height = 0, widthMm = 0, heightMm = 0;
    int dpiX = 0, dpiY = 0, physicalDpiX = 0, physicalDpiY = 0;
    int depth = 0, colors = 0;
    static DeviceMeasures of(const QPagedPaintDevice &device);
};

class DrawnText {
public:
    explicit DrawnText(DeviceMeasures device) : m_device(std::move(device)) {}

    // Records the texts of `page` of `pages` as they are painted on the device (the same size,
    // resolution and transform, so that every line breaks and elides alike).
    void record(const PrintPages &pages, int page);
    // Settles, after the last page, which character each code point that names a drawn glyph
    // stands for; on the thread that recorded, which holds the faces.
    void finish();

    // The character drawn with the glyph that `named` maps to in the face of PostScript name
    // `face`; `named` when nothing drawn in that face has that glyph. Where two characters of
    // one glyph were drawn, the one that is no radical, compatibility ideograph or control
    // character wins: a PDF names a glyph once.
    char32_t drawnFor(const QByteArray &face, char32_t named) const;

private:
    struct Face {
        QRawFont font;
        QHash<quint32, char32_t> byGlyph;
    };
    void addRun(const QFont &font, const QString &text);

    DeviceMeasures m_device;
    QHash<QByteArray, Face> m_faces;
    // The texts already looked at, by the index of their font in m_fonts: a document uses a
    // handful of fonts, and hashing a font is slow.
    QList<QFont> m_fonts;
    QSet<std::pair<qsizetype, QString>> m_seen;
    // What finish settled: by face, each code point of the plane that names a drawn glyph and
    // the character drawn with it, where the two differ.
    QHash<QByteArray, QHash<char32_t, char32_t>> m_drawn;
};

// A face's PostScript name as its name table gives it (as a PDF writer names the face), or
// empty.
QByteArray postScriptName(const QRawFont &font);

} // namespace delvora
