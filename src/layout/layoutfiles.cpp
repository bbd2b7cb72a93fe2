/*
 * Reads and writes the plate's layout settings: the colours, alignments, indents, auto-fit,
 * resolution and language are kept as keys in the settings INI through Profile, and each row's
 * font is a fixed-size binary record in the font settings file. Row values sit in sections named
 * Row<n>, and each read passes a default to Profile. writeRowAutoFit and writeLanguage return what
 * writeStrings returns; the other INI writers return true whatever it gives.
 */
#include "layout/layoutfiles.h"

#include <QFile>

#include "layout/platesize.h"
#include "layout/profile.h"

namespace delvora {

namespace {

// The path constant is UTF-16, so it is converted on each call.
QString iniPath() {
    return QString::fromUtf16(kSettingsIni);
}
// Example: row 2 gives the section "Row2".
QString rowSection(int row) {
    return QStringLiteral("Row%1").arg(row);
}
int readKey(const QString &section, const char *key, int def) {
    return Profile::readInt(iniPath(), section, QString::fromLatin1(key), def);
}
// A Latin-1 key name with its value in decimal, the pair form writeStrings takes.
QPair<QString, QString> kv(const char *key, int value) {
    return {QString::fromLatin1(key), QString::number(value)};
}

// Only the low byte of each value counts, as in a Windows colour value.
QColor colorOf(int r, int g, int b) {
    // Example: 0x1FF gives 255 and -1 gives 255, since -1 & 0xFF is 0xFF.
    return QColor(r & 0xFF, g & 0xFF, b & 0xFF);
}

} // namespace

QColor readBackColor() {
    const QString s = QStringLiteral("BackColor");
    // The defaults give pure red (255, 0, 0), the same colour builtInTemplate paints.
    return colorOf(readKey(s, "backColor_r", 255), readKey(s, "backColor_g", 0),
                   readKey(s, "backColor_b", 0));
}

bool writeBackColor(const QColor &c) {
    Profile::writeStrings(
        iniPath(), QStringLiteral("BackColor"),
        {kv("backColor_r", c.red()), kv("backColor_g", c.green()), kv("backColor_b", c.blue())});
    return true;
}

QColor readRowColor(int row) {
    const QString s = rowSection(row);
    // Row text defaults to yellow (255, 255, 0).
    return colorOf(readKey(s, "color_r", 255), readKey(s, "color_g", 255),
                   readKey(s, "color_b", 0));
}

bool writeRowColor(const QColor &c, int row) {
    Profile::writeStrings(
        iniPath(), rowSection(row),
        {kv("color_r", c.red()), kv("color_g", c.green()), kv("color_b", c.blue())});
    return true;
}

bool readRowAlign(int row, int &horizontal, int &vertical) {
    // Both alignments default to 1; the result is always true.
    horizontal = readKey(rowSection(row), "align_h", 1);
    vertical = readKey(rowSection(row), "align_v", 1);
    return true;
}

bool writeRowAlign(int horizontal, int vertical, int row) {
    Profile::writeStrings(iniPath(), rowSection(row),
                          {kv("align_h", horizontal), kv("align_v", vertical)});
    return true;
}

void readRowIndents(int row, int &left, int &top, int &right, int &bottom) {
    const QString s = rowSection(row);
    // A missing indent reads as 0.
    left = readKey(s, "indent_l", 0);
    top = readKey(s, "indent_t", 0);
    right = readKey(s, "indent_r", 0);
    bottom = readKey(s, "indent_b", 0);
}

bool writeRowIndents(int left, int top, int right, int bottom, int row) {
    Profile::writeStrings(
        iniPath(), rowSection(row),
        {kv("indent_l", left), kv("indent_t", top), kv("indent_r", right), kv("indent_b", bottom)});
    return true;
}

bool readRowAutoFit(int row) {
    // Any nonzero value counts as on; writeRowAutoFit stores 1 or 0.
    return readKey(rowSection(row), "autofit", 0) != 0;
}

bool writeRowAutoFit(bool on, int row) {
    return Profile::writeStrings(iniPath(), rowSection(row), {kv("autofit", on ? 1 : 0)});
}

QSize readResolution() {
    // A missing width or height each falls back to the large plate's own.
    return QSize(readKey(QStringLiteral("Resolution"), "H", kLargePlate.width()),
                 readKey(QStringLiteral("Resolution"), "V", kLargePlate.height()));
}

bool writeResolution(int width, int height) {
    Profile::writeStrings(iniPath(), QStringLiteral("Resolution"),
                          {kv("H", width), kv("V", height)});
    return true;
}

QString readLanguage() {
    const QString value =
        Profile::readString(iniPath(), QStringLiteral("Window"), QStringLiteral("language"))
            .trimmed()
            .toLower();
    // Only "en" after trimming and lowering, as " EN " becomes, gives English; anything else, a
    // missing key included, gives "zh".
    return value == u"en" ? QStringLiteral("en") : QStringLiteral("zh");
}

bool writeLanguage(const QString &language) {
    // The value is stored as given; readLanguage maps it to "en" or "zh" on reading.
    return Profile::writeStrings(iniPath(), QStringLiteral("Window"),
                                 {{QStringLiteral("language"), language}});
}

bool readRowFont(int row, LogFont &lf) {
    QFile f(QString::fromUtf16(kFontSettingDat));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Row n's record starts at n × kSize bytes; a row past the file's end fails here or reads
    // short below.
    if (!f.seek(qint64(LogFont::kSize) * row))
        return false;
    const QByteArray data = f.read(LogFont::kSize);
    if (data.size() != LogFont::kSize)
        return false; // a cut-short file: never use a half-filled record
    lf = LogFont::fromBytes(data.constData());
    return true;
}

bool writeRowFont(int row, const LogFont &lf) {
    QFile f(QString::fromUtf16(kFontSettingDat));
    // The font file is never created here; opening it for reading and writing keeps the other
    // rows' records.
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadWrite))
        return false;
    // Seeking past the end and writing fills the gap with zero bytes.
    const qint64 offset = qint64(LogFont::kSize) * row;
    // Example: writing row 3 into a file holding one record first grows it to 3 × kSize, leaving
    // rows 1 and 2 as zero bytes.
    if (f.size() < offset && !f.resize(offset))
        return false;
    if (!f.seek(offset))
        return false;
    const QByteArray data = lf.toBytes();
    // True only when the whole record is written and flushed.
    return f.write(data) == data.size() && f.flush();
}

} // namespace delvora
