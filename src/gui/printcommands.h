#pragma once

#include <QObject>
#include <memory>

#include "printing/pdfexport.h"
#include "printing/printoptions.h"

class QAction;
class QPrintPreviewDialog;
class QPrinter;
class QProgressDialog;
class QWidget;

namespace delvora {

class NameList;
class OverflowMarks;
class PlateDesign;
class PrintPages;
class SeatModel;

// What the 打印 submenu does: table cards (every entry, or the selected ones), the check sheet and
// the seating chart, through the print preview, from which the operator prints or saves a PDF,
// or straight into a PDF beside the window with progress and 取消. Printing reads the list, the
// design and the room plan and changes none of them; it remembers only the paper, the margin and
// the chart's smallest text.
class PrintCommands : public QObject {
    Q_OBJECT
public:
    enum class Document { TableCards, CheckSheet, SeatingChart };

    PrintCommands(NameList &names, OverflowMarks &marks, const PlateDesign &design,
                  const SeatModel &seats, QWidget *window);
    ~PrintCommands() override;

    void preview(Document document);
    void exportPdf(Document document);

    // 不打印背景: white paper, a check item of the submenu and of the preview.
    QAction *plainAction() const { return m_plain; }
    const PdfExport &pdfExport() const { return m_export; }

private:
    // The pages of a document as the list, design and plan are now; null, after the message,
    // when there is nothing to print (an empty list, or no plan for the seating chart).
    std::shared_ptr<PrintPages> makePages(Document document);
    // The preview's own controls: the margin, the chart's smallest text, 不打印背景 and
    // 导出PDF….
    void extendPreview(QPrintPreviewDialog &dialog, Document document, bool &exportAfter);
    void rememberOptions();
    void exportFinished(PdfOutcome outcome, const QString &path);

    NameList &m_names;
    OverflowMarks &m_marks;
    const PlateDesign &m_design;
    const SeatModel &m_seats;
    QWidget *m_window;
    PrintOptions m_options;
    QAction *m_plain;
    PdfExport m_export;
    QProgressDialog *m_progress = nullptr;
};

} // namespace delvora
