/*
 * Turns the bytes of a CSV file into text and reads that text as a sheet. decode picks the
 * encoding from a byte order mark, else strict UTF-8, else GBK, and refuses files that mix UTF-8
 * lines with others. readSheet1 guesses the separator from the first line and then scans the text
 * once. It hands each field of the first four columns to the sink and returns the extent of the
 * non-blank records.
 */
#include "sheets/csvsheetsource.h"

#include <QStringDecoder>

#include "common/gbk.h"
#include "sheets/spreadsheettexts.h"
#include "sheets/workbookerror.h"

namespace delvora {

namespace {

std::optional<QString> strictDecode(QStringDecoder::Encoding encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Whether some lines are UTF-8 with characters of three bytes or more (Chinese among them)
// while others are no UTF-8 at all. Shorter sequences are left out: a pair of GBK bytes is often
// a valid two-byte UTF-8 character by chance.
bool mixesUtf8(QByteArrayView bytes) {
    bool utf8 = false;
    bool other = false;
    for (QByteArrayView rest = bytes; !rest.isEmpty();) {
        qsizetype end = rest.indexOf('\n');
        end = end < 0 ? rest.size() : end + 1;
        const QByteArrayView line = rest.first(end);
        rest = rest.sliced(end);
        // Lines of plain ASCII read the same in either encoding and decide nothing.
        if (std::all_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x80; }))
            continue;
        const std::optional<QString> text = strictDecode(QStringDecoder::Utf8, line);
        if (!text)
            other = true;
        else if (std::any_of(text->begin(), text->end(),
                             [](QChar c) { return c.unicode() >= 0x800; }))
            utf8 = true;
    }
    return utf8 && other;
}

QChar separatorOf(QStringView text) {
    // Only the first line is counted. With no line break, indexOf gives -1, `first` is empty and
    // the result is a comma. Ties favour the comma: two commas and two semicolons keep ','.
    const QStringView first = text.first(std::max<qsizetype>(text.indexOf(u'\n'), 0));
    const qsizetype commas = first.count(u',');
    const qsizetype semicolons = first.count(u';');
    const qsizetype tabs = first.count(u'\t');
    if (semicolons > commas && semicolons >= tabs)
        return u';';
    if (tabs > commas && tabs > semicolons)
        return u'\t';
    return u',';
}

} // namespace

QString CsvSheetSource::decode(const QByteArray &bytes) {
    std::optional<QString> text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = strictDecode(QStringDecoder::Utf8, QByteArrayView(bytes).sliced(3));
    else if (bytes.startsWith("\xFF\xFE"))
        text = strictDecode(QStringDecoder::Utf16LE, QByteArrayView(bytes).sliced(2));
    else if (bytes.startsWith("\xFE\xFF"))
        text = strictDecode(QStringDecoder::Utf16BE, QByteArrayView(bytes).sliced(2));
    else if (!(text = strictDecode(QStringDecoder::Utf8, bytes))) {
        if (mixesUtf8(bytes))
            throw WorkbookError(texts::csvMixedEncoding());
        text = fromGbk(bytes);
        // A replacement character in the GBK result counts as a failed decode.
        if (text->contains(QChar::ReplacementCharacter))
            text.reset();
    }
    if (!text)
        throw WorkbookError(texts::csvBadEncoding());
    return std::move(*text);
}

CsvSheetSource::CsvSheetSource(const QByteArray &bytes) : m_text(decode(bytes)) {}

SheetRange CsvSheetSource::readSheet1(CellSink &sink) {
    const QStringView text = m_text;
    const QChar separator = separatorOf(text);
    SheetRange range;
    int row = 0;
    int column = 0;
    int line = 1;
    int quoteLine = 0;
    qsizetype recordStart = 0;
    bool blank = true; // nothing on this record yet
    QString field;

    const auto endField = [&] {
        // Fields past column D are not handed on but are still counted, so range.columns can
        // exceed 4.
        if (column < 4) {
            CellValue value = CellValue::ofText(std::move(field));
            sink.cell(row, column, value);
        }
        field.clear();
        ++column;
    };
    const auto endRecord = [&] {
        // A record with no character at all leaves range untouched, yet row still advances, so
        // later rows keep their record numbers.
        if (!blank) {
            endField();
            range.rows = row + 1;
            range.columns = std::max(range.columns, column);
        }
        ++row;
        column = 0;
        blank = true;
    };

    // Plain characters join the field a run at a time: `run` is where the characters not yet
    // in it start.
    qsizetype run = 0;
    const auto takeRun = [&](qsizetype end) {
        if (end > run)
            field.append(text.sliced(run, end - run));
    };
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar::Null)
            throw WorkbookError(texts::csvNul(line));
        // Measured from the record's start, so a quoted field spanning lines counts toward the
        // limit.
        if (i - recordStart > kMaxLine)
            throw WorkbookError(texts::csvLongLine(line));
        if (quoted) {
            if (c == u'"') {
                takeRun(i);
                // A doubled quote becomes one literal quote, so "a""b" yields a"b. Any other quote
                // closes the field, and characters after it join the field as plain text.
                if (i + 1 < text.size() && text[i + 1] == u'"')
                    ++i, field += u'"';
                else
                    quoted = false;
                run = i + 1;
            } else if (c == u'\n') {
                ++line;
            }
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            takeRun(i);
            // CR LF counts as one break, and a lone CR also ends a record.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            ++line;
            endRecord();
            recordStart = run = i + 1;
            continue;
        }
        blank = false;
        if (c == separator) {
            takeRun(i);
            endField();
            run = i + 1;
        } else if (c == u'"' && run == i && field.isEmpty()) {
            quoted = true;
            quoteLine = line;
            run = i + 1;
        }
    }
    if (quoted)
        throw WorkbookError(texts::csvOpenQuote(quoteLine));
    // The last record needs no line break; a trailing break leaves a blank record that endRecord
    // ignores.
    takeRun(text.size());
    endRecord();
    return range;
}

} // namespace delvora
