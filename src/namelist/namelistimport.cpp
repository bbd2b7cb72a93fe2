/*
 * Reads a name list file through a WorkbookReader and puts its rows into a NameList as one undo
 * step. readListFile reports a workbook that won't open as NotOpened and any exception while
 * reading as Broken. Rows added to rows.records before the throw stay. applyListFile swaps those
 * rows into the list, and importNameList runs the two in order.
 */
#include "namelist/namelistimport.h"

#include <exception>

#include "namelist/namelist.h"
#include "namelist/workbookreader.h"
#include "sheets/workbookerror.h"

namespace delvora {

ListFileRows readListFile(WorkbookReader &reader, const QString &path) {
    ListFileRows rows;
    if (!reader.openWorkbook(path)) {
        rows.outcome = {ImportOutcome::NotOpened, reader.getErrorText()};
        return rows;
    }
    try {
        reader.readNameRecords(rows.records);
    } catch (const WorkbookError &e) {
        rows.outcome = {ImportOutcome::Broken, e.text()};
    } catch (const std::exception &e) {
        rows.outcome = {ImportOutcome::Broken, QString::fromUtf8(e.what())};
    }
    return rows;
}

void applyListFile(NameList &list, const QString &path, ListFileRows rows) {
    // The entries and path are captured before clear() so recordImport can make an undo step back
    // to them.
    const QList<NameRecord> before = list.entries();
    const QString beforePath = list.filePath();
    list.clear();
    list.append(std::move(rows.records));
    list.recordImport(before, beforePath, path, rows.outcome.status == ImportOutcome::Complete);
}

ImportOutcome importNameList(WorkbookReader &reader, NameList &list, const QString &path) {
    ListFileRows rows = readListFile(reader, path);
    // The outcome is copied here because rows is moved into applyListFile on the next line.
    const ImportOutcome outcome = rows.outcome;
    applyListFile(list, path, std::move(rows));
    return outcome;
}

} // namespace delvora
