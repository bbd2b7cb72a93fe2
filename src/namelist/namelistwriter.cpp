/*
 * Turns name list entries into CSV or XLSX bytes and writes them to a path. write takes the bytes
 * from csv() or xlsx(), depending on the format. formatOf picks that format from the path. Empty
 * bytes mean failure and the collected error is returned. Otherwise QSaveFile writes the bytes.
 * Both formats hold a heading row, then ID, organisation, name and title per entry; seq, absent
 * and keptId are not written.
 */
#include "namelist/namelistwriter.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <xlsxwriter.h>

#include "namelist/namelisttexts.h"
#include "namelist/plateid.h"

namespace delvora {

namespace {

constexpr int kWrittenColumns = 4;

QStringList rowCells(const NameRecord &entry) {
    return {entry.id, entry.organisation, entry.name, entry.title};
}

QStringList headingCells() {
    return {texts::headingId(), texts::headingOrganisation(), texts::headingName(),
            texts::headingTitle()};
}

// Quotes a field only when it holds a comma, quote, CR or LF, doubling inner quotes: a"b,c becomes
// "a""b,c".
QByteArray csvField(const QString &text) {
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') ||
        bytes.contains('\r')) {
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

void appendCsvRow(QByteArray &out, const QStringList &cells) {
    for (int c = 0; c < cells.size(); ++c) {
        if (c > 0)
            out += ',';
        out += csvField(cells[c]);
    }
    out += "\r\n";
}

// An ID in the form the plate ID rule writes is stored as a number, as a sheet typed by
// hand would hold it; anything else stays text.
bool isPlainNumber(const QString &id) {
    // An ID the rule would rewrite stays text, so the stored number always reads back as the same
    // ID.
    return !id.isEmpty() && plateIdText(id) == id;
}

} // namespace

NameListWriter::Format NameListWriter::formatOf(const QString &path) {
    // Any other path, including one with no extension, is written as XLSX.
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? Format::Csv : Format::Xlsx;
}

QByteArray NameListWriter::csv(const QList<NameRecord> &entries) {
    // The byte-order mark makes spreadsheet programs read the text as UTF-8.
    QByteArray out("\xEF\xBB\xBF");
    appendCsvRow(out, headingCells());
    for (const NameRecord &entry : entries)
        appendCsvRow(out, rowCells(entry));
    return out;
}

QByteArray NameListWriter::xlsx(const QList<NameRecord> &entries, QString *error) {
    // The library writes to a named file only; it is read back and written in place below.
    QTemporaryFile scratch;
    if (!scratch.open()) {
        *error = scratch.errorString();
        return {};
    }
    // Closed so the library can open it by name; the QTemporaryFile still deletes the file when
    // scratch goes out of scope.
    scratch.close();
    const QByteArray name = QFile::encodeName(scratch.fileName());
    lxw_workbook *book = workbook_new(name.constData());
    // A null book from workbook_new also yields a null sheet. Both failures are reported with the
    // library's allocation-failure text.
    lxw_worksheet *sheet = book ? workbook_add_worksheet(book, "Sheet1") : nullptr;
    if (!sheet) {
        if (book)
            workbook_close(book);
        *error = QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
        return {};
    }
    const auto put = [sheet](int row, int column, const QString &text) {
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                               nullptr);
    };
    const QStringList heading = headingCells();
    // The heading takes sheet row 0, so entry r goes on row r + 1.
    for (int c = 0; c < kWrittenColumns; ++c)
        put(0, c, heading[c]);
    for (int r = 0; r < entries.size(); ++r) {
        const QStringList cells = rowCells(entries[r]);
        for (int c = 0; c < kWrittenColumns; ++c) {
            // Empty cells are skipped, leaving them blank in the sheet rather than holding empty
            // strings.
            if (cells[c].isEmpty())
                continue;
            if (c == 0 && isPlainNumber(cells[c]))
                worksheet_write_number(sheet, lxw_row_t(r + 1), 0, cells[c].toDouble(), nullptr);
            else
                put(r + 1, c, cells[c]);
        }
    }
    // The workbook file is only written out at close, so an error here means the scratch file is
    // unusable.
    if (const lxw_error result = workbook_close(book); result != LXW_NO_ERROR) {
        *error = QString::fromUtf8(lxw_strerror(result));
        return {};
    }
    QFile written(scratch.fileName());
    if (!written.open(QIODevice::ReadOnly)) {
        *error = written.errorString();
        return {};
    }
    return written.readAll();
}

QString NameListWriter::write(const QString &path, const QList<NameRecord> &entries,
                              Format format) {
    QString error;
    const QByteArray bytes = format == Format::Csv ? csv(entries) : xlsx(entries, &error);
    // csv() never returns empty bytes because of the byte-order mark, so empty bytes only come
    // from a failed xlsx(), which has set error.
    if (bytes.isEmpty())
        return error;
    // A temporary file beside the target replaces it only when every byte is written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    // An empty string means the file was written.
    return {};
}

} // namespace delvora
