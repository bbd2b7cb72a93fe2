/*
 * Drives libexpat over one archive part in fixed-size blocks and turns its callbacks into a flat
 * list of tokens that next() steps through. next() first hands out every token parsed from the
 * current block. Only when they are used up does it reset the arena, token and attribute counts
 * and read and parse the next block, so every view handed out lives until that reset. The handlers
 * copy names, attribute values and text into the arena and record only offsets and sizes. They
 * stop the parser on a declaration or too deep nesting, and the kept fault is raised by next()
 * after the earlier tokens.
 */
#include "sheets/xmlpartreader.h"

#include <expat.h>

#include <cstring>
#include <string_view>

#include "sheets/spreadsheettexts.h"
#include "sheets/workbookerror.h"

namespace delvora {

namespace {

// Bytes of the part parsed at a time: the tokens of one block are held until handed out.
constexpr int kBlock = 64 * 1024;
// The name after its prefix, if any ("table:table-cell"), found in the one pass that measures
// the name: every element and attribute comes through here.
std::string_view localName(const char *name) {
    // Only the first colon splits, because local stays at name until one is seen: "a:b:c" gives
    // "b:c", and a name without a colon comes back whole; p ends on the terminator, which gives
    // the length.
    const char *local = name;
    const char *p = name;
    for (; *p; ++p)
        if (*p == ':' && local == name)
            local = p + 1;
    return std::string_view(local, size_t(p - local));
}

// Namespace declarations are no attributes of the element.
bool declaresNamespace(const char *name) {
    // Testing the first byte spares the strncmp call for most names; when strncmp matches, the
    // name has at least five bytes, so name[5] tells "xmlns" and "xmlns:t" from a name such as
    // "xmlnsx", which stays an attribute.
    return name[0] == 'x' && std::strncmp(name, "xmlns", 5) == 0 &&
           (name[5] == 0 || name[5] == ':');
}

// The user data set in the constructor is this reader, so every static handler gets it back
// through this cast.
XmlPartReader *reader(void *self) {
    return static_cast<XmlPartReader *>(self);
}

} // namespace

// The device is opened before the parser exists, so a missing or refused part throws from
// ZipArchive::open with no parser made; if parser creation fails, the device is freed with the
// partly built object.
XmlPartReader::XmlPartReader(const ZipArchive &archive, const QString &part)
    : m_part(part), m_device(archive.open(part)) {
    m_parser = XML_ParserCreate(nullptr);
    if (!m_parser)
        throw std::bad_alloc();
    // Every handler finds the reader through this user data; the doctype and entity handlers exist
    // only to stop the parse, and parameter entities are never read.
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &XmlPartReader::onStart, &XmlPartReader::onEnd);
    XML_SetCharacterDataHandler(m_parser, &XmlPartReader::onText);
    XML_SetStartDoctypeDeclHandler(m_parser, &XmlPartReader::onDoctype);
    XML_SetEntityDeclHandler(m_parser, &XmlPartReader::onEntity);
    XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlPartReader::~XmlPartReader() {
    XML_ParserFree(m_parser);
}

bool XmlPartReader::next() {
    // A loop because one block may yield no token, for example inside one long tag or on the final
    // call: parsing goes on until a token exists, the part ends or a fault is kept.
    while (m_next >= m_tokenCount) {
        // The fault is raised only after the tokens parsed before it were handed out, and again on
        // every later call.
        if (!m_fault.isEmpty())
            throw WorkbookError(m_fault);
        // Between blocks and after the end the current token is m_none, so the accessors never
        // read a slot of a reset block.
        m_token = &m_none;
        if (m_done)
            return false;
        // Views handed out for the previous block are invalid from here, as its arena bytes and
        // slots are reused.
        m_tokenCount = 0;
        m_attributeCount = 0;
        m_arenaSize = 0;
        m_next = 0;
        // parseBlock gives false both at the end and on a fault; m_done stops further reads, and
        // the loop then hands out this block's tokens before it throws or returns false.
        if (!parseBlock())
            m_done = true;
    }
    m_token = &m_tokens[m_next++];
    return true;
}

bool XmlPartReader::parseBlock() {
    // Expat's own buffer receives the read bytes, so nothing is copied between the device and the
    // parser.
    void *buffer = XML_GetBuffer(m_parser, kBlock);
    if (!buffer)
        throw std::bad_alloc();
    const qint64 n = m_device->read(static_cast<char *>(buffer), kBlock);
    // The device answers both the end and a failure with a negative count; only a failure leaves a
    // reason, which becomes the fault without any parsing.
    if (n < 0 && !m_device->reasonText().isEmpty()) {
        m_fault = m_device->reasonText();
        return false;
    }
    // A count of zero or less ends the part: expat gets an empty final call, so an unclosed
    // document is still reported.
    const bool last = n <= 0;
    // A handler that stopped the parser has already set m_fault, so expat's abort error does not
    // replace that reason.
    if (XML_ParseBuffer(m_parser, last ? 0 : int(n), last) != XML_STATUS_OK && m_fault.isEmpty()) {
        const XML_Error code = XML_GetErrorCode(m_parser);
        // Expat counts columns from 0; the message counts them from 1.
        const QString detail = QStringLiteral("%1 (%2:%3)")
                                   .arg(QString::fromUtf8(XML_ErrorString(code)))
                                   .arg(XML_GetCurrentLineNumber(m_parser))
                                   .arg(XML_GetCurrentColumnNumber(m_parser) + 1);
        m_fault = texts::xmlMalformed(m_part, detail);
    }
    return !last && m_fault.isEmpty();
}

// Called from a handler only.
void XmlPartReader::stop(const QString &reason) {
    // The first reason wins over any later stop; XML_FALSE makes the stop final, so the parse
    // cannot be resumed.
    if (m_fault.isEmpty())
        m_fault = reason;
    XML_StopParser(m_parser, XML_FALSE);
}

void XmlPartReader::onStart(void *self, const char *name, const char **attributes) {
    XmlPartReader &r = *reader(self);
    // Expat may still deliver callbacks for the rest of the buffer after a stop; they are dropped
    // so that no token follows the fault.
    if (!r.m_fault.isEmpty())
        return;
    // The depth grows before the check: with kMaxDepth 256 the root is 1, depth 256 passes and
    // depth 257 stops the part.
    if (++r.m_depth > kMaxDepth) {
        r.stop(texts::xmlTooDeep(r.m_part));
        return;
    }
    const std::string_view local = localName(name);
    // The element name is stored before its attributes, so its bytes come first in the arena.
    const quint32 nameOffset = r.store(local);
    // The element's attributes take consecutive slots of m_attributes, count of them from this
    // index, which attributeBytes relies on.
    const quint32 firstAttribute = quint32(r.m_attributeCount);
    quint32 count = 0;
    // Expat passes attributes as a null-terminated array of name and value pairs, with references
    // in the values already resolved.
    for (const char **a = attributes; a[0]; a += 2) {
        if (declaresNamespace(a[0]))
            continue;
        const std::string_view attributeName = localName(a[0]);
        const std::string_view value(a[1]);
        const quint32 attributeOffset = r.store(attributeName);
        append(r.m_attributes, r.m_attributeCount) = {
            attributeOffset, quint32(attributeName.size()), r.store(value), quint32(value.size())};
        ++count;
    }
    append(r.m_tokens, r.m_tokenCount) = {
        Start, r.m_depth, nameOffset, quint32(local.size()), firstAttribute, count};
}

void XmlPartReader::onEnd(void *self, const char *name) {
    XmlPartReader &r = *reader(self);
    if (!r.m_fault.isEmpty())
        return;
    // Decremented before the token is built, so an end token carries the parent's depth: closing
    // the root gives 0.
    const std::string_view local = localName(name);
    append(r.m_tokens,
           r.m_tokenCount) = {End, --r.m_depth, r.store(local), quint32(local.size()), 0, 0};
}

void XmlPartReader::onText(void *self, const char *text, int size) {
    XmlPartReader &r = *reader(self);
    if (!r.m_fault.isEmpty())
        return;
    // Expat hands character data in pieces (each line, each reference); they join into one
    // token while nothing else came between.
    if (r.m_tokenCount && r.m_tokens[r.m_tokenCount - 1].type == Text) {
        // The new bytes land right after the previous text's in the arena, because only token
        // handlers store there and the last token is this text; growing its size joins them.
        r.store({text, size_t(size)});
        r.m_tokens[r.m_tokenCount - 1].size += quint32(size);
        return;
    }
    // A text token carries the depth of the element that holds it.
    append(r.m_tokens, r.m_tokenCount) = {Text,          r.m_depth, r.store({text, size_t(size)}),
                                          quint32(size), 0,         0};
}

// Any document type declaration stops the part, whether or not it declares entities.
void XmlPartReader::onDoctype(void *self, const char *, const char *, const char *, int) {
    XmlPartReader &r = *reader(self);
    r.stop(texts::xmlDeclarations(r.m_part));
}

void XmlPartReader::onEntity(void *self, const char *, int, const char *, int, const char *,
                             const char *, const char *, const char *) {
    XmlPartReader &r = *reader(self);
    // An entity declaration stops the part with the same reason.
    r.stop(texts::xmlDeclarations(r.m_part));
}

QByteArrayView XmlPartReader::attributeBytes(QLatin1StringView localName) const {
    // Only start elements have attributes; on an end, on text or on m_none the answer is empty.
    if (m_token->type != Start)
        return {};
    const Attribute *a = m_attributes.data() + m_token->firstAttribute;
    for (const Attribute *end = a + m_token->attributes; a != end; ++a) {
        // Lengths are compared first; arena names have no terminator, so the byte loop stops at
        // the length.
        if (qsizetype(a->nameSize) != localName.size())
            continue;
        // Names are short ("r", "value-type"): compared in line.
        const char *name = m_arena.data() + a->name;
        qsizetype i = 0;
        while (i < localName.size() && name[i] == localName.data()[i])
            ++i;
        // If two attributes share a local name, such as p:a and q:a, the first one wins.
        if (i == localName.size())
            return bytes(a->value, a->valueSize);
    }
    return {};
}

// Always throws, so a caller can use it where a value would otherwise be returned.
void XmlPartReader::fail() const {
    throw WorkbookError(texts::damagedPart(m_part));
}

} // namespace delvora
