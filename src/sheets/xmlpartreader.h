#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/ziparchive.h"

struct XML_ParserStruct;

namespace delvora {

// Streams the XML of one archive part token by token, never holding the whole part: the part
// is inflated and parsed (by libexpat) a block at a time, and the tokens of one block are
// handed out before the next block is read. Refuses document type and entity declarations (so
// no entity is ever expanded) and very deep nesting; every failure raises WorkbookError naming
// the part, after the tokens before the fault were handed out.
//
// Names are local names, whatever their namespace (an undeclared prefix is a fault). Names,
// attribute values and text come as UTF-8 bytes, valid until the next call of next(); names
// are meant to be compared with ASCII names (`name() == "row"_L1`).
class XmlPartReader {
public:
    static constexpr int kMaxDepth = 256;

    XmlPartReader(const ZipArchive &archive, const QString &part);
    ~XmlPartReader();
    XmlPartReader(const XmlPartReader &) = delete;
    XmlPartReader &operator=(const XmlPartReader &) = delete;

    // The next start element, end element or text; false at the end of the document.
    bool next();
    // Nesting depth of the current element (1 for the root); at an end element, the depth of
    // its parent.
    int depth() const { return m_token->depth; }
    const QString &part() const { return m_part; }

    bool isStart() const { return m_token->type == Start; }
    bool isEnd() const { return m_token->type == End; }
    bool isText() const { return m_token->type == Text; }
    // The local name of the current element.
    QLatin1StringView name() const {
        return QLatin1StringView(m_arena.data() + m_token->offset, m_token->size);
    }
    // The current text, UTF-8; character data may come in several tokens in a row.
    QByteArrayView text() const { return bytes(m_token->offset, m_token->size); }
    // An attribute of the current start element by its local name, whatever its namespace,
    // UTF-8 with references resolved; empty when absent.
    QByteArrayView attributeBytes(QLatin1StringView localName) const;
    // The same as a string.
    QString attribute(QLatin1StringView localName) const {
        return QString::fromUtf8(attributeBytes(localName));
    }
    // Raises WorkbookError: the part is damaged.
    [[noreturn]] void fail() const;

private:
    enum Type { Start, End, Text };
    // Offsets and sizes into m_arena, which holds one block's tokens: a part is at most
    // ZipArchive::kMaxPartSize bytes, so 32 bits hold them.
    struct Token {
        Type type;
        qint32 depth;
        quint32 offset; // of the name or the text
        quint32 size;
        quint32 firstAttribute; // start elements: into m_attributes
        quint32 attributes;
    };
    struct Attribute {
        quint32 name;
        quint32 nameSize;
        quint32 value;
        quint32 valueSize;
    };
    static_assert(ZipArchive::kMaxPartSize < (1ull << 32));

    QByteArrayView bytes(quint32 offset, quint32 size) const {
        return QByteArrayView(m_arena.data() + offset, size);
    }
    // Parses the next block of the part; false when the part is done.
    bool parseBlock();
    void stop(const QString &reason);
    // Copies bytes into the arena; the offset where they went.
    quint32 store(std::string_view text) {
        if (text.size() > m_arena.size() - m_arenaSize) [[unlikely]]
            m_arena.resize(std::max(m_arena.size() * 2, m_arenaSize + text.size()));
        const quint32 offset = quint32(m_arenaSize);
        char *to = m_arena.data() + m_arenaSize;
        // Most are names and single characters of a few bytes: not worth a call of memcpy.
        if (text.size() <= 16) {
            for (char c : text)
                *to++ = c;
        } else {
            std::memcpy(to, text.data(), text.size());
        }
        m_arenaSize += text.size();
        return offset;
    }
    // Appends to a vector of the block's tokens or attributes whose memory is kept from block
    // to block, so that it grows only while the first blocks come.
    template <typename T> static T &append(std::vector<T> &to, size_t &count) {
        if (count == to.size()) [[unlikely]]
            to.resize(std::max<size_t>(to.size() * 2, 256));
        return to[count++];
    }

    static void onStart(void *self, const char *name, const char **attributes);
    static void onEnd(void *self, const char *name);
    static void onText(void *self, const char *text, int size);
    static void onDoctype(void *self, const char *, const char *, const char *, int);
    static void onEntity(void *self, const char *, int, const char *, int, const char *,
                         const char *, const char *, const char *);

    QString m_part;
    std::unique_ptr<ZipPartDevice> m_device;
    XML_ParserStruct *m_parser = nullptr;
    // Names, attributes and text of the block's tokens, its first m_arenaSize bytes in use.
    std::string m_arena;
    size_t m_arenaSize = 0;
    std::vector<Token> m_tokens; // the first m_tokenCount are the block's
    size_t m_tokenCount = 0;
    std::vector<Attribute> m_attributes; // the first m_attributeCount are the block's
    size_t m_attributeCount = 0;
    size_t m_next = 0;                 // the token after the current one
    Token m_none{Text, 0, 0, 0, 0, 0}; // before the first token and after the last
    const Token *m_token = &m_none;
    int m_depth = 0;
    bool m_done = false; // the whole part was parsed
    QString m_fault;     // raised once the tokens before it are handed out
};

// Appends the current text to a cell's UTF-8 text.
inline void appendText(std::string &to, const XmlPartReader &reader) {
    const QByteArrayView text = reader.text();
    to.append(text.data(), size_t(text.size()));
}

inline QString utf8Text(const std::string &text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace delvora
