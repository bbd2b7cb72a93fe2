/*
 * Parses a PDF with qpdf, reads each font's ToUnicode character map, replaces one-character texts
 * with the character DrawnText says was drawn for that face, and writes the document back.
 * CMapTokens splits a map's text into hex strings, brackets and words. readCharacterMap turns
 * bfchar and bfrange blocks into a code-to-text map, mended applies the drawn characters, and
 * cmapText writes the map out again as plain bfchar blocks. When no map changes, the input bytes
 * are copied as they are.
 */
#include "printing/pdftextmend.h"

#include <QIODevice>
#include <QList>
#include <QString>
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>
#include <string_view>

#include "printing/drawntext.h"

namespace delvora {

namespace {

// qpdf's output into a Qt device.
class QPDF_DLL_CLASS DevicePipeline : public Pipeline {
public:
    explicit DevicePipeline(QIODevice &device) : Pipeline("device", nullptr), m_device(device) {}
    void write(unsigned char const *data, size_t length) override {
        // A short write throws; mendPdfText catches the exception and returns false.
        if (m_device.write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
            throw std::runtime_error("the PDF cannot be written");
    }
    void finish() override {}

private:
    QIODevice &m_device;
};

// A character map: each code (its bytes) and the text it stands for.
struct CharacterMap {
    // The number of bytes per code; it stays 0 until the first code is read, and every later code
    // of the map must have the same size.
    int codeBytes = 0;
    std::map<quint32, QString> texts;
};

// The tokens of a CMap that matter here: hex strings, brackets and words; strings, names and
// comments pass as words or not at all.
class CMapTokens {
public:
    explicit CMapTokens(const std::string &text) : m_text(text) {}
    enum Kind { End, Hex, Open, Close, Word };
    // Returns the kind of the next token and leaves its text in token(): the digits of a hex
    // string without whitespace, or the characters of a word.
    Kind next() {
        m_token.clear();
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++m_at;
            } else if (c == '%') {
                while (m_at < m_text.size() && m_text[m_at] != '\n' && m_text[m_at] != '\r')
                    ++m_at;
            } else if (c == '(') {
                // A literal string is skipped whole: nested brackets are counted, and a backslash
                // steps over the next character. It yields no token.
                for (int depth = 0; m_at < m_text.size();) {
                    const char s = m_text[m_at++];
                    if (s == '\\')
                        ++m_at;
                    else if (s == '(')
                        ++depth;
                    else if (s == ')' && --depth == 0)
                        break;
                }
            } else if (c == '[' || c == ']') {
                ++m_at;
                return c == '[' ? Open : Close;
            } else if (c == '<' && m_text.compare(m_at, 2, "<<") != 0) {
                const size_t end = m_text.find('>', m_at);
                if (end == std::string::npos)
                    throw std::runtime_error("an unterminated hex string");
                for (size_t i = m_at + 1; i < end; ++i)
                    if (!std::isspace(static_cast<unsigned char>(m_text[i])))
                        m_token += m_text[i];
                m_at = end + 1;
                return Hex;
            } else {
                const size_t start = m_at++;
                // '<<' and '>>' are two-character words. Any other word stops at whitespace or a
                // delimiter, so "/CMapName /Adobe-Identity-UCS" comes out as two words.
                if (c == '<' || c == '>')
                    ++m_at; // "<<" or ">>"
                else
                    while (m_at < m_text.size() &&
                           !std::isspace(static_cast<unsigned char>(m_text[m_at])) &&
                           std::string_view("[]<>()%/").find(m_text[m_at]) ==
                               std::string_view::npos)
                        ++m_at;
                m_token = m_text.substr(start, m_at - start);
                return Word;
            }
        }
        return End;
    }
    const std::string &token() const { return m_token; }

private:
    const std::string &m_text;
    size_t m_at = 0;
    std::string m_token;
};

quint32 codeOf(const std::string &hex, int &bytes) {
    // Up to four bytes fit a quint32: "0012" gives bytes 2 and value 0x12, while empty or odd
    // digit counts are rejected.
    if (hex.empty() || hex.size() > 8 || hex.size() % 2 != 0)
        throw std::runtime_error("a code of an unexpected size");
    bytes = int(hex.size() / 2);
    return quint32(std::stoul(hex, nullptr, 16));
}

QString textOf(const std::string &hex) {
    // Each four digits make one UTF-16 unit, so "00410042" reads as "AB", and a surrogate pair
    // stays as two units.
    if (hex.size() % 4 != 0)
        throw std::runtime_error("text that is no UTF-16");
    QString text;
    for (size_t at = 0; at < hex.size(); at += 4)
        text += QChar(char16_t(std::stoul(hex.substr(at, 4), nullptr, 16)));
    return text;
}

CharacterMap readCharacterMap(const std::string &text) {
    CharacterMap map;
    CMapTokens tokens(text);
    const auto hex = [&] {
        if (tokens.next() != CMapTokens::Hex)
            throw std::runtime_error("a hex string expected");
        return tokens.token();
    };
    const auto code = [&](const std::string &h) {
        int bytes = 0;
        const quint32 value = codeOf(h, bytes);
        // A map whose codes differ in size is rejected, because cmapText writes one code space for
        // all of them.
        if (map.codeBytes != 0 && bytes != map.codeBytes)
            throw std::runtime_error("codes of several sizes");
        map.codeBytes = bytes;
        return value;
    };
    // Only the two mapping blocks are read; everything else, codespace ranges included, passes as
    // tokens that are ignored.
    for (auto kind = tokens.next(); kind != CMapTokens::End; kind = tokens.next()) {
        if (kind != CMapTokens::Word)
            continue;
        if (tokens.token() == "beginbfchar") {
            for (kind = tokens.next(); kind == CMapTokens::Hex; kind = tokens.next()) {
                const quint32 from = code(tokens.token());
                map.texts[from] = textOf(hex());
            }
            if (kind != CMapTokens::Word || tokens.token() != "endbfchar")
                throw std::runtime_error("an unterminated bfchar");
        } else if (tokens.token() == "beginbfrange") {
            for (kind = tokens.next(); kind == CMapTokens::Hex; kind = tokens.next()) {
                const quint32 low = code(tokens.token());
                const quint32 high = code(hex());
                // The span is capped at 0x10000 codes, so one range cannot fill the map without
                // bound.
                if (high < low || high - low > 0xFFFF)
                    throw std::runtime_error("a range of an unexpected size");
                // An array gives each code, from low upwards, its own text in order.
                if (tokens.next() == CMapTokens::Open) {
                    quint32 at = low;
                    while (tokens.next() == CMapTokens::Hex)
                        map.texts[at++] = textOf(tokens.token());
                } else if (!tokens.token().empty()) {
                    // One text for the first code; the next codes count up its last unit.
                    QString text = textOf(tokens.token());
                    if (text.isEmpty())
                        throw std::runtime_error("an empty text");
                    // For <0010> <0012> <0041>, the codes 0x10, 0x11 and 0x12 get "A", "B" and
                    // "C".
                    for (quint32 at = low; at <= high; ++at) {
                        map.texts[at] = text;
                        text.back() = QChar(char16_t(text.back().unicode() + 1));
                    }
                } else {
                    throw std::runtime_error("a range without its text");
                }
            }
            if (kind != CMapTokens::Word || tokens.token() != "endbfrange")
                throw std::runtime_error("an unterminated bfrange");
        }
    }
    return map;
}

std::string hexOf(quint32 value, int digits) {
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0').toStdString();
}

std::string cmapText(const CharacterMap &map) {
    // A two-byte map gives four digits and the code space <0000> <FFFF>.
    const int digits = 2 * map.codeBytes;
    std::string text = "/CIDInit /ProcSet findresource begin\n"
                       "12 dict begin\n"
                       "begincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n"
                       "/CMapType 2 def\n"
                       "1 begincodespacerange\n<" +
                       hexOf(0, digits) + "> <" + hexOf((1ull << (8 * map.codeBytes)) - 1, digits) +
                       ">\nendcodespacerange\n";
    // At most 100 entries in one block.
    for (auto it = map.texts.cbegin(); it != map.texts.cend();) {
        // 250 entries come out as blocks of 100, 100 and 50; the inner loop advances `it`.
        const auto size = std::min<size_t>(100, size_t(std::distance(it, map.texts.cend())));
        text += std::to_string(size) + " beginbfchar\n";
        for (size_t i = 0; i < size; ++i, ++it) {
            text += '<' + hexOf(it->first, digits) + "> <";
            // Each UTF-16 unit becomes four hex digits, the form textOf reads back.
            for (QChar unit : it->second)
                text += hexOf(unit.unicode(), 4);
            text += ">\n";
        }
        text += "endbfchar\n";
    }
    text += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return text;
}

// The face a font dictionary names, without a subset's tag ("ABCDEF+").
QByteArray faceOf(QPDFObjectHandle font) {
    QPDFObjectHandle base = font.getKey("/BaseFont");
    if (!base.isName())
        return {};
    QByteArray name = QByteArray::fromStdString(base.getName()).mid(1);
    // "/ABCDEF+Face" becomes "Face"; only six capitals followed by a plus count as a subset tag,
    // so any other name is kept whole.
    if (name.size() > 7 && name[6] == '+' &&
        std::all_of(name.cbegin(), name.cbegin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
        name.remove(0, 7);
    return name;
}

// `map` with each one-character text replaced by the character drawn with its glyph; nullopt
// when nothing changes.
std::optional<CharacterMap> mended(CharacterMap map, const QByteArray &face,
                                   const DrawnText &drawn) {
    bool changed = false;
    for (auto &[code, text] : map.texts) {
        // Only texts of exactly one character are looked up; texts of several characters and empty
        // texts are left as they are.
        const QList<uint> chars = text.toUcs4();
        if (chars.size() != 1)
            continue;
        const char32_t shown = drawn.drawnFor(face, char32_t(chars.front()));
        // A text naming ⻓ becomes 长 when 长 was drawn with that glyph in that face; where drawnFor
        // returns the same character, nothing changes.
        if (shown != chars.front()) {
            text = QString::fromUcs4(&shown, 1);
            changed = true;
        }
    }
    return changed ? std::optional(std::move(map)) : std::nullopt;
}

} // namespace

bool mendPdfText(const QByteArray &pdf, const DrawnText &drawn, QIODevice &out) {
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("pdf", pdf.constData(), size_t(pdf.size()));
        // A ToUnicode stream shared by several fonts is read and mended once, with the face of the
        // first font that names it.
        QList<QPDFObjGen> done;
        bool changed = false;
        for (QPDFObjectHandle object : document.getAllObjects()) {
            if (!object.isDictionaryOfType("/Font"))
                continue;
            QPDFObjectHandle toUnicode = object.getKey("/ToUnicode");
            if (!toUnicode.isStream() || done.contains(toUnicode.getObjGen()))
                continue;
            done.append(toUnicode.getObjGen());
            const std::shared_ptr<Buffer> data = toUnicode.getStreamData();
            const std::string text(reinterpret_cast<const char *>(data->getBuffer()),
                                   data->getSize());
            // readCharacterMap throws on a map it cannot follow, which fails the whole mending
            // rather than writing a half-mended file.
            if (const auto map = mended(readCharacterMap(text), faceOf(object), drawn)) {
                // The new map is stored without a filter, in place of whatever encoding the stream
                // had.
                toUnicode.replaceStreamData(cmapText(*map), QPDFObjectHandle::newNull(),
                                            QPDFObjectHandle::newNull());
                changed = true;
            }
        }
        if (!changed)
            return !document.anyWarnings() && out.write(pdf) == pdf.size();
        DevicePipeline pipeline(out);
        QPDFWriter writer(document);
        writer.setOutputPipeline(&pipeline);
        // Streams are copied without decoding, so everything but the replaced maps keeps its
        // encoding.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
        // A file qpdf had to repair on the way is no file to hand out.
        return !document.anyWarnings();
    } catch (const std::exception &) {
        // Errors from qpdf's parsing and writing, and those thrown here, all end as false; `out`
        // may then hold part of a file.
        return false;
    }
}

} // namespace delvora
