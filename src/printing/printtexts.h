#pragma once

#include <QCoreApplication>
#include <QString>

// What printing says to the operator.
namespace delvora::texts {

inline QString nothingToPrint() {
    return QCoreApplication::translate("printtexts", "名单为空，没有可打印的内容。");
}
inline QString noSeatingChart() {
    return QCoreApplication::translate("printtexts", "没有座位图可打印，请先新建座位图。");
}
// `path` is the file chosen for the PDF.
inline QString cannotWritePdf(const QString &path) {
    return QCoreApplication::translate("printtexts", "无法写入文件“%1”。").arg(path);
}
inline QString pdfFilter() {
    return QCoreApplication::translate("printtexts", "PDF 文件(*.pdf)|*.pdf||");
}
inline QString tableCardsFile() {
    return QCoreApplication::translate("printtexts", "桌签.pdf");
}
inline QString checkSheetFile() {
    return QCoreApplication::translate("printtexts", "检查表.pdf");
}
inline QString seatingChartFile() {
    return QCoreApplication::translate("printtexts", "座位图.pdf");
}
// The bar at the top of the seating chart.
inline QString frontOfRoom() {
    return QCoreApplication::translate("printtexts", "▲ 前方（主席台方向）");
}
// The foot of one sheet of a seating chart spread over several: its place among them.
inline QString chartTile(int page, int pages, int row, int column) {
    return QCoreApplication::translate("printtexts", "第%1页/共%2页 第%3行第%4列")
        .arg(page)
        .arg(pages)
        .arg(row)
        .arg(column);
}

} // namespace delvora::texts
