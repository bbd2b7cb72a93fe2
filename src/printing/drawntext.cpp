/*
 * Records which characters the pages draw in each font face, and which character each glyph was
 * drawn for. record() paints a page onto a TextDevice whose engine only reports text runs.
 * addRun() lays out each new run again to learn the raw fonts and glyphs the painter chose, naming
 * faces by their PostScript name. finish() then maps every BMP character of each face to the
 * preferred character of its glyph, for drawnFor() to look up. Runs recorded after finish() are
 * not in its map, because finish() drops the glyph tables.
 */
#include "printing/drawntext.h"

#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QtEndian>

#include "printing/printpages.h"

namespace delvora {

namespace {

// A paint engine that keeps the texts and their fonts and draws nothing.
class TextEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating any operation, so text items reach
    // drawTextItem.
    explicit TextEngine(std::function<void(const QFont &, const QString &)> onText)
        : QPaintEngine(QPaintEngine::AllFeatures), m_onText(std::move(onText)) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    // Only each item's font and string are passed on; its position is dropped.
    void drawTextItem(const QPointF &, const QTextItem &item) override {
        m_onText(item.font(), item.text());
    }
    // Nothing else is kept; pictures are not even converted.
    void drawRects(const QRect *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    std::function<void(const QFont &, const QString &)> m_onText;
};

// A device measured as the one the pages are painted on, painted by a TextEngine.
class TextDevice : public QPaintDevice {
public:
    // The measures are held by reference, so the DeviceMeasures passed in must outlive the device.
    TextDevice(const DeviceMeasures &measures,
               std::function<void(const QFont &, const QString &)> onText)
        : m_measures(measures), m_engine(std::move(onText)) {}
    ~TextDevice() override = default;
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // Reporting the real page's size and resolution makes the painter lay out text, and choose
    // fonts, as it does on the page.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_measures.width;
        case PdmHeight:
            return m_measures.height;
        case PdmWidthMM:
            return m_measures.widthMm;
        case PdmHeightMM:
            return m_measures.heightMm;
        case PdmNumColors:
            return m_measures.colors;
        case PdmDepth:
            return m_measures.depth;
        case PdmDpiX:
            return m_measures.dpiX;
        case PdmDpiY:
            return m_measures.dpiY;
        case PdmPhysicalDpiX:
            return m_measures.physicalDpiX;
        case PdmPhysicalDpiY:
            return m_measures.physicalDpiY;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const DeviceMeasures &m_measures;
    mutable TextEngine m_engine;
};

// When several characters share one glyph, control characters and the listed code ranges rank
// below all other characters.
bool isStandIn(char32_t c) {
    return c < 0x20 || (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x2F800 && c <= 0x2FA1F);
}

// Returns 0 when the font has no single glyph for c; glyph 0 is the missing glyph, and callers
// skip it.
quint32 glyphOf(const QRawFont &font, char32_t c) {
    const QString text = QString::fromUcs4(&c, 1);
    quint32 glyph = 0;
    int count = 1;
    if (!font.glyphIndexesForChars(text.constData(), int(text.size()), &glyph, &count) ||
        count != 1)
        return 0;
    return glyph;
}

} // namespace

QByteArray postScriptName(const QRawFont &font) {
    // The name table: a header of three 16-bit numbers, then records of six, the strings after.
    const QByteArray table = font.fontTable("name");
    const auto u16 = [&](qsizetype at) {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(
                                            reinterpret_cast<const uchar *>(table.constData() + at))
                                      : quint16(0);
    };
    // A short or missing table reads as zeros, which gives no records and an empty name.
    const int count = u16(2);
    const qsizetype strings = u16(4);
    QByteArray mac;
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        const quint16 platform = u16(record);
        const qsizetype length = u16(record + 8);
        const qsizetype offset = strings + u16(record + 10);
        if (u16(record + 6) != 6 || offset + length > table.size())
            continue;
        const QByteArray bytes = table.mid(offset, length);
        // Platforms 0 and 3 store UTF-16 big-endian, and such a name is returned at once. The
        // first platform 1 byte string is kept only as a fallback for the end.
        if (platform == 0 || platform == 3) {
            QString name;
            for (qsizetype at = 0; at + 1 < bytes.size(); at += 2)
                name += QChar(qFromBigEndian<quint16>(
                    reinterpret_cast<const uchar *>(bytes.constData() + at)));
            return name.toLatin1();
        }
        if (platform == 1 && mac.isEmpty())
            mac = bytes;
    }
    return mac;
}

DeviceMeasures DeviceMeasures::of(const QPagedPaintDevice &device) {
    return {device.pageLayout(),  device.width(),        device.height(),
            device.widthMM(),     device.heightMM(),     device.logicalDpiX(),
            device.logicalDpiY(), device.physicalDpiX(), device.physicalDpiY(),
            device.depth(),       device.colorCount()};
}

void DrawnText::record(const PrintPages &pages, int page) {
    TextDevice recorder(m_device,
                        [this](const QFont &font, const QString &text) { addRun(font, text); });
    QPainter painter(&recorder);
    paintPageOn(pages, painter, m_device.layout, m_device.width, page);
}

void DrawnText::addRun(const QFont &font, const QString &text) {
    if (text.isEmpty())
        return;
    // Fonts are numbered by first appearance, so each (font, text) pair is laid out only once
    // however many pages repeat it.
    qsizetype index = m_fonts.indexOf(font);
    if (index < 0) {
        index = m_fonts.size();
        m_fonts.append(font);
    }
    if (m_seen.contains({index, text}))
        return;
    m_seen.insert({index, text});
    // The faces a layout of the run picks, fallbacks included, as the painter picked them.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<uint> chars = text.toUcs4();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QSet<quint32> used(glyphs.cbegin(), glyphs.cend());
        const QByteArray name = postScriptName(raw);
        if (name.isEmpty())
            continue;
        Face &face = m_faces[name];
        if (!face.font.isValid())
            face.font = raw;
        // Each character of the run is mapped to its glyph in this face. Characters the face
        // lacks, or whose glyph this run did not use, are skipped.
        for (const char32_t c : chars) {
            const quint32 glyph = glyphOf(raw, c);
            if (glyph == 0 || !used.contains(glyph))
                continue;
            auto it = face.byGlyph.find(glyph);
            if (it == face.byGlyph.end())
                face.byGlyph.insert(glyph, c);
            else if (std::pair(isStandIn(c), c) < std::pair(isStandIn(*it), *it))
                *it = c;
        }
    }
}

void DrawnText::finish() {
    // Every character of the plane is looked up once in each face: a writer may name a glyph by
    // any character that maps to it.
    QString plane(0x10000, Qt::Uninitialized);
    // Surrogates become 0, so the string holds 65536 single code units and glyph i answers for
    // character i.
    for (int c = 0; c < 0x10000; ++c)
        plane[c] = QChar::isSurrogate(char32_t(c)) ? QChar(0) : QChar(char16_t(c));
    QList<quint32> glyphs(0x10000);
    for (auto face = m_faces.cbegin(); face != m_faces.cend(); ++face) {
        int count = int(glyphs.size());
        // A face that does not return exactly one glyph per code unit is skipped entirely.
        if (!face->font.glyphIndexesForChars(plane.constData(), int(plane.size()), glyphs.data(),
                                             &count) ||
            count != plane.size())
            continue;
        QHash<char32_t, char32_t> &drawn = m_drawn[face.key()];
        // Character 0 is skipped. A character is stored only when it differs from the one kept for
        // its glyph, so drawnFor returns the character itself in every other case.
        for (int c = 1; c < 0x10000; ++c) {
            const auto it = glyphs[c] == 0 ? face->byGlyph.cend() : face->byGlyph.find(glyphs[c]);
            if (it != face->byGlyph.cend() && *it != char32_t(c))
                drawn.insert(char32_t(c), *it);
        }
    }
    // The raw fonts and glyph tables are released once the maps are built.
    m_faces.clear();
}

char32_t DrawnText::drawnFor(const QByteArray &face, char32_t named) const {
    // An unknown face or character returns named unchanged.
    return m_drawn.value(face).value(named, named);
}

} // namespace delvora
