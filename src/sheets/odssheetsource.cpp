/*
 * Recognises OpenDocument spreadsheets and reads the table named Sheet1 from content.xml.
 * readSheet1 streams the XML until that table starts; TableScan then walks its rows and cells,
 * expanding row and column repeats and passing columns A to D to the sink. cell() turns a cell's
 * typed attributes or paragraph text into a CellValue.
 */
#include "sheets/odssheetsource.h"

#include "sheets/celltext.h"
#include "sheets/spreadsheettexts.h"
#include "sheets/workbookerror.h"
#include "sheets/xmlpartreader.h"

using namespace Qt::Literals::StringLiterals;

namespace delvora {

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kWantedColumns = 4;
const QString kContent = QStringLiteral("content.xml");

// A time value ("PT12H30M05S") as a fraction of a day.
std::optional<double> timeSerial(QStringView text) {
    if (!text.startsWith(u"PT"))
        return std::nullopt;
    double seconds = 0;
    double number = 0;
    qsizetype start = 2;
    // Each unit letter ends a number: "PT12H30M05S" gives 12·3600 + 30·60 + 5 = 45005 seconds,
    // about 0.521 of a day. A nonzero number before any other letter drives the total below zero.
    // Trailing digits without a letter leave start short of the end. Both cases return nullopt.
    for (qsizetype i = 2; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() || c == u'.')
            continue;
        bool ok = false;
        number = text.sliced(start, i - start).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        seconds += number * (c == u'H' ? 3600 : c == u'M' ? 60 : c == u'S' ? 1 : -1e300);
        start = i + 1;
    }
    if (start != text.size() || seconds < 0)
        return std::nullopt;
    return seconds / 86400;
}

int repeatOf(const XmlPartReader &reader, QLatin1StringView attribute) {
    const QByteArrayView text = reader.attributeBytes(attribute);
    // A missing attribute means once; a non-number or a count below 1 fails the part.
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1)
        reader.fail();
    return n;
}

class TableScan {
public:
    TableScan(XmlPartReader &reader, CellSink &sink) : m_reader(reader), m_sink(sink) {}

    // Reads the table whose start element is current.
    void table();
    SheetRange range() const { return m_range; }

private:
    void row();
    // The cell's value and whether it holds anything.
    CellValue cell(bool &content);

    XmlPartReader &m_reader;
    CellSink &m_sink;
    SheetRange m_range;
    int m_row = 0;
    std::string m_text; // the current cell's text, UTF-8; kept to reuse its memory
};

void TableScan::table() {
    const int depth = m_reader.depth();
    // Stops once the reader's depth drops below that of the table's start element.
    while (m_reader.next() && m_reader.depth() >= depth) {
        if (m_reader.isStart() && m_reader.name() == "table-row"_L1)
            row();
    }
}

void TableScan::row() {
    const int repeat = repeatOf(m_reader, "number-rows-repeated"_L1);
    const int depth = m_reader.depth();
    // The cells of columns A to D, then the row is handed on as often as it repeats.
    CellValue cells[kWantedColumns];
    int column = 0;
    int used = 0; // columns up to the last that holds something
    while (m_reader.next() && m_reader.depth() >= depth) {
        // Only cell elements one level below the row are taken.
        if (!m_reader.isStart() || m_reader.depth() != depth + 1 ||
            (m_reader.name() != "table-cell"_L1 && m_reader.name() != "covered-table-cell"_L1))
            continue;
        const int columns = repeatOf(m_reader, "number-columns-repeated"_L1);
        bool content = false;
        CellValue value = cell(content);
        const int end = std::min(column + columns, kWantedColumns);
        for (int c = column; c < end; ++c)
            cells[c] = c + 1 < end ? value : std::move(value);
        // Capped at 1 << 20 so large repeat counts cannot overflow the int.
        column = int(std::min<qint64>(qint64(column) + columns, 1 << 20));
        // Marks the end of the last cell with content, so trailing empty cells do not widen the
        // row: an empty cell repeated 1000 times after B leaves used at 2.
        if (content)
            used = column;
    }
    if (used == 0) {
        // Empty rows only advance m_row, capped just past kMaxRows, so long empty repeats neither
        // overflow nor trip the limit. Only a row with content beyond the limit throws, for
        // example content repeated 10 times from row 1048570.
        m_row = int(std::min<qint64>(qint64(m_row) + repeat, kMaxRows + 1));
        return;
    }
    if (qint64(m_row) + repeat > kMaxRows)
        throw WorkbookError(texts::tooManyRows());
    for (int r = 0; r < repeat; ++r, ++m_row) {
        for (int c = 0; c < std::min(used, kWantedColumns); ++c) {
            // The last time a row is handed on, its values move to the sink.
            CellValue value = r + 1 < repeat ? cells[c] : std::move(cells[c]);
            m_sink.cell(m_row, c, value);
        }
    }
    // The range grows only with rows that hold content, so trailing empty rows do not count.
    m_range.rows = m_row;
    m_range.columns = std::max(m_range.columns, used);
}

CellValue TableScan::cell(bool &content) {
    const QLatin1StringView type(m_reader.attributeBytes("value-type"_L1));
    CellValue value;
    std::optional<double> number;
    if (type == "float"_L1 || type == "percentage"_L1 || type == "currency"_L1) {
        bool ok = false;
        number = m_reader.attributeBytes("value"_L1).toDouble(&ok);
        if (!ok)
            m_reader.fail();
        value = CellValue::ofNumber(*number, false);
    } else if (type == "date"_L1 || type == "time"_L1) {
        // A date or time value that does not parse fails the part rather than falling back to
        // text.
        number = type == "date"_L1 ? isoDateSerial(m_reader.attribute("date-value"_L1), false)
                                   : timeSerial(m_reader.attribute("time-value"_L1));
        if (!number)
            m_reader.fail();
        value = CellValue::ofNumber(*number, true);
    } else if (type == "boolean"_L1) {
        // The boolean holds 1 for "true" and 0 for anything else.
        value = {
            CellValue::Type::Boolean,
            double(QLatin1StringView(m_reader.attributeBytes("boolean-value"_L1)) == "true"_L1),
            {},
            nullptr};
    }
    // The type's bytes last only until the next token.
    const bool isString = type.isEmpty() || type == "string"_L1;
    const bool typed = !type.isEmpty();

    // The paragraphs of the cell, joined with a line break; notes left out.
    const int depth = m_reader.depth();
    m_text.clear();
    int paragraphs = 0;
    int inParagraph = 0;
    int inNote = 0;
    while (m_reader.next() && m_reader.depth() >= depth) {
        if (m_reader.isText()) {
            // A number's text is what the file shows for it, not its value.
            if (isString && inParagraph && !inNote)
                appendText(m_text, m_reader);
            continue;
        }
        const QLatin1StringView name = m_reader.name();
        if (m_reader.isStart()) {
            if (name == "annotation"_L1 || name == "note"_L1) {
                ++inNote;
            } else if (inNote) {
            } else if (name == "p"_L1 && m_reader.depth() == depth + 1) {
                if (paragraphs++)
                    m_text += '\n';
                ++inParagraph;
            } else if (inParagraph && name == "s"_L1) {
                const QByteArrayView count = m_reader.attributeBytes("c"_L1);
                // A space run adds c spaces, clamped to 1 through 1024; a missing or unreadable
                // count gives one space.
                m_text.append(size_t(std::clamp(count.isEmpty() ? 1 : count.toInt(), 1, 1024)),
                              ' ');
            } else if (inParagraph && name == "tab"_L1) {
                m_text += '\t';
            } else if (inParagraph && name == "line-break"_L1) {
                m_text += '\n';
            }
        } else if (m_reader.isEnd()) {
            if (name == "annotation"_L1 || name == "note"_L1)
                --inNote;
            else if (name == "p"_L1 && m_reader.depth() == depth && !inNote)
                --inParagraph;
        }
    }
    if (isString) {
        // A string cell counts as content when it has a paragraph or an explicit type, so an empty
        // value-type="string" cell still extends the row.
        content = paragraphs > 0 || typed;
        return content ? CellValue::ofText(utf8Text(m_text)) : CellValue{};
    }
    content = true;
    return value;
}

} // namespace

bool OdsSheetSource::isOds(const QByteArray &file) {
    // The first part is "mimetype", stored, naming the document's type.
    if (file.mid(30, 8) == "mimetype")
        return file.mid(38, 64).startsWith("application/vnd.oasis.opendocument.spreadsheet");
    try {
        const ZipArchive archive(file);
        return archive.contains(kContent) &&
               !archive.contains(QStringLiteral("[Content_Types].xml"));
    } catch (const WorkbookError &) {
        // An archive that cannot be opened is not taken for ODS.
        return false;
    }
}

OdsSheetSource::OdsSheetSource(QByteArray file) : m_archive(std::move(file)) {
    if (!m_archive.contains(kContent))
        throw WorkbookError(texts::missingPart(kContent));
}

SheetRange OdsSheetSource::readSheet1(CellSink &sink) {
    XmlPartReader reader(m_archive, kContent);
    while (reader.next()) {
        // Only the first table named Sheet1, compared case-insensitively, is read; tables after it
        // are never looked at.
        if (reader.isStart() && reader.name() == "table"_L1 &&
            QLatin1StringView(reader.attributeBytes("name"_L1))
                    .compare("Sheet1"_L1, Qt::CaseInsensitive) == 0) {
            TableScan scan(reader, sink);
            scan.table();
            return scan.range();
        }
    }
    throw WorkbookError(texts::noSheet());
}

} // namespace delvora
