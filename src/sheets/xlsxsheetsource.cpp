#include "sheets/xlsxsheetsource.h"

#include "sheets/celltext.h"
#include "sheets/spreadsheettexts.h"
#include "sheets/workbookerror.h"
#include "sheets/xmlpartreader.h"

#include <cstring>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace delvora {

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
// Only columns A to D are wanted; the cells right of them count for the used range alone.
constexpr int kWantedColumns = 4;

// The types a cell's "t" attribute names; Other for any the reader does not know.
enum class CellType { None, Number, Shared, String, Inline, Boolean, Error, Date, Other };

CellType cellType(QByteArrayView t) {
    static constexpr std::pair<QLatin1StringView, CellType> kTypes[] = {
        {"n"_L1, CellType::Number},   {"s"_L1, CellType::Shared},
        {"str"_L1, CellType::String}, {"inlineStr"_L1, CellType::Inline},
        {"b"_L1, CellType::Boolean},  {"e"_L1, CellType::Error},
        {"d"_L1, CellType::Date}};
    if (t.isEmpty())
        return CellType::None;
    for (const auto &[name, type] : kTypes)
        if (QLatin1StringView(t) == name)
            return type;
    return CellType::Other;
}

template <typename Char>
bool parseReferenceOf(const Char *ref, qsizetype size, int &row, int &column) {
    qsizetype i = 0;
    qint64 c = 0;
    for (; i < size && i < 4 && ref[i] >= 'A' && ref[i] <= 'Z'; ++i)
        c = c * 26 + (ref[i] - 'A' + 1);
    if (i == 0 || c > kMaxColumns)
        return false;
    qint64 r = 0;
    const qsizetype digits = i;
    for (; i < size && i - digits < 8 && ref[i] >= '0' && ref[i] <= '9'; ++i)
        r = r * 10 + (ref[i] - '0');
    if (i != size || i == digits || r < 1 || r > kMaxRows)
        return false;
    row = int(r - 1);
    column = int(c - 1);
    return true;
}

// A cell as its element gives it, until the element ends.
struct RawCell {
    // A reference that reads is at most 12 characters long ("XFD1048576"); kept for messages.
    char reference[12];
    qsizetype referenceSize = 0;
    CellType type = CellType::None;
    qint64 style = 0;
    bool hasValue = false;
    bool hasInline = false;

    QString referenceText() const { return QString::fromLatin1(reference, referenceSize); }
};

class SheetScan {
public:
    SheetScan(const XlsxPackage &package, CellSink &sink) : m_package(package), m_sink(sink) {}

    void row(XmlPartReader &reader);
    void cell(XmlPartReader &reader);
    void dimension(QByteArrayView ref);
    SheetRange range() const { return m_range; }

private:
    CellValue value(const RawCell &raw) const;

    const XlsxPackage &m_package;
    CellSink &m_sink;
    SheetRange m_range;
    int m_row = -1;    // the current row
    int m_column = -1; // the last cell's column in it
    // The current cell's <v> and <is> (its runs joined), UTF-8; kept to reuse their memory.
    std::string m_value;
    std::string m_inline;
};

void SheetScan::dimension(QByteArrayView ref) {
    int row = 0;
    int column = 0;
    const QByteArrayView last = ref.sliced(ref.indexOf(':') + 1);
    if (parseReferenceOf(last.data(), last.size(), row, column))
        m_sink.expectRows(row + 1);
}

void SheetScan::row(XmlPartReader &reader) {
    const QByteArrayView r = reader.attributeBytes("r"_L1);
    if (r.isEmpty()) {
        ++m_row;
    } else {
        bool ok = false;
        const int number = r.toInt(&ok);
        if (!ok || number < 1 || number > kMaxRows)
            throw WorkbookError(texts::badCellReference(QString::fromUtf8(r)));
        m_row = number - 1;
    }
    if (m_row >= kMaxRows)
        throw WorkbookError(texts::tooManyRows());
    m_column = -1;
}

void SheetScan::cell(XmlPartReader &reader) {
    RawCell raw;
    const QByteArrayView reference = reader.attributeBytes("r"_L1);
    int row = std::max(m_row, 0);
    int column = m_column + 1;
    if (!reference.isEmpty()) {
        if (!parseReferenceOf(reference.data(), reference.size(), row, column))
            throw WorkbookError(texts::badCellReference(QString::fromUtf8(reference)));
        raw.referenceSize = reference.size();
        std::memcpy(raw.reference, reference.data(), size_t(reference.size()));
    }
    if (column >= kMaxColumns)
        throw WorkbookError(texts::badCellReference(raw.referenceText()));
    m_row = row;
    m_column = column;
    const bool wanted = column < kWantedColumns;
    if (wanted) {
        raw.type = cellType(reader.attributeBytes("t"_L1));
        raw.style = reader.attributeBytes("s"_L1).toLongLong();
    }

    // <v> holds the value (a formula's cached one); <is> an inline string whose runs join,
    // phonetic runs left out.
    m_value.clear();
    m_inline.clear();
    const int depth = reader.depth();
    int inValue = 0;
    int inInline = 0;
    int inPhonetic = 0;
    while (reader.next() && reader.depth() >= depth) {
        if (!wanted)
            continue;
        if (reader.isText()) {
            if (inValue)
                appendText(m_value, reader);
            else if (inInline && !inPhonetic)
                appendText(m_inline, reader);
            continue;
        }
        const QLatin1StringView name = reader.name();
        if (reader.isStart()) {
            if (name == "v"_L1 && reader.depth() == depth + 1) {
                ++inValue;
                raw.hasValue = true;
            } else if (name == "is"_L1 && reader.depth() == depth + 1) {
                ++inInline;
                raw.hasInline = true;
            } else if (name == "rPh"_L1) {
                ++inPhonetic;
            }
        } else if (reader.isEnd()) {
            if (name == "v"_L1 && reader.depth() == depth)
                --inValue;
            else if (name == "is"_L1 && reader.depth() == depth)
                --inInline;
            else if (name == "rPh"_L1)
                --inPhonetic;
        }
    }
    m_range.rows = std::max(m_range.rows, row + 1);
    m_range.columns = std::max(m_range.columns, column + 1);
    if (!wanted)
        return;
    CellValue v = value(raw);
    m_sink.cell(row, column, v);
}

CellValue SheetScan::value(const RawCell &raw) const {
    const CellType t = raw.type;
    if (t == CellType::Inline)
        return CellValue::ofText(utf8Text(m_inline));
    if (!raw.hasValue)
        return raw.hasInline ? CellValue::ofText(utf8Text(m_inline)) : CellValue{};
    const QByteArrayView value =
        QByteArrayView(m_value.data(), qsizetype(m_value.size())).trimmed();
    if (t == CellType::Shared) {
        bool ok = false;
        const qint64 index = value.toLongLong(&ok);
        const QString *text = ok ? m_package.sharedString(index) : nullptr;
        if (!text)
            throw WorkbookError(texts::badSharedString(raw.referenceText()));
        return CellValue::ofShared(text);
    }
    // A formula never calculated leaves its value empty.
    if (m_value.empty())
        return t == CellType::String ? CellValue::ofText({}) : CellValue{};
    if (t == CellType::String || t == CellType::Error)
        // An error keeps the text the file gives it (#N/A, ...), as Excel shows it.
        return CellValue::ofText(utf8Text(m_value));
    if (t == CellType::Boolean)
        return {CellValue::Type::Boolean, double(QLatin1StringView(value) == "1"_L1), {}, nullptr};
    if (t == CellType::Date) {
        const std::optional<double> serial =
            isoDateSerial(QString::fromUtf8(value), m_package.dates1904());
        if (!serial)
            throw WorkbookError(texts::badCellValue(raw.referenceText()));
        return CellValue::ofNumber(*serial, true);
    }
    if (t != CellType::None && t != CellType::Number)
        throw WorkbookError(texts::badCellValue(raw.referenceText()));
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        throw WorkbookError(texts::badCellValue(raw.referenceText()));
    return CellValue::ofNumber(number, m_package.isDateStyle(raw.style));
}

} // namespace

bool XlsxSheetSource::parseReference(QStringView ref, int &row, int &column) {
    return parseReferenceOf(ref.utf16(), ref.size(), row, column);
}

SheetRange XlsxSheetSource::readSheet1(CellSink &sink) {
    const QString part = m_package.worksheetPart(u"Sheet1");
    if (part.isEmpty())
        throw WorkbookError(texts::noSheet());
    XmlPartReader reader(m_package.archive(), part);
    SheetScan scan(m_package, sink);
    while (reader.next()) {
        if (!reader.isStart())
            continue;
        if (reader.name() == "row"_L1)
            scan.row(reader);
        else if (reader.name() == "c"_L1)
            scan.cell(reader);
        else if (reader.name() == "dimension"_L1)
            scan.dimension(reader.attributeBytes("ref"_L1));
    }
    return scan.range();
}

} // namespace delvora
