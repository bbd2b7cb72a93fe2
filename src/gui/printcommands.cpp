/*
 * Turns the name list, the seat model and the plate design into printable page sets and runs them
 * through a print preview or a background PDF export. makePages builds a fresh PrintPages for each
 * request and warns on empty input; preview calls it once to check and again on every repaint, so
 * option changes from the tool bar show at once. The print options are read from Settings.ini at
 * construction, changed in the boxes added to the preview's tool bar, and written back after each
 * preview. The export runs in m_export with a non-modal progress dialog fed by its progress signal
 * and removed on finished; a request while it runs is ignored.
 */
#include "gui/printcommands.h"

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QToolBar>

#include "gui/prompt.h"
#include "layout/layoutfiles.h"
#include "layout/platedesign.h"
#include "namelist/namelist.h"
#include "namelist/overflowmarks.h"
#include "printing/checksheet.h"
#include "printing/printtexts.h"
#include "printing/seatingchart.h"
#include "printing/tablecards.h"
#include "roomplan/seatmodel.h"

namespace delvora {

namespace {
QString settingsIni() {
    return QString::fromUtf16(kSettingsIni);
}

// A number of the options in the preview's tool bar, from 0 to `most`, with its label; a change
// is kept in `option` and redraws the preview.
QDoubleSpinBox *addOptionBox(QToolBar *bar, QPrintPreviewWidget *view, const QString &label,
                             const QString &name, const char *objectName, qreal most,
                             const QString &suffix, qreal &option) {
    auto *text = new QLabel(label, bar);
    auto *box = new QDoubleSpinBox(bar);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setAccessibleName(name);
    box->setRange(0, most);
    box->setDecimals(0);
    box->setSuffix(suffix);
    box->setValue(option);
    text->setBuddy(box);
    bar->addWidget(text);
    bar->addWidget(box);
    // `option` is captured by reference, so it must outlive the box; here it is always a member of
    // m_options.
    QObject::connect(box, &QDoubleSpinBox::valueChanged, view, [&option, view](double value) {
        option = value;
        view->updatePreview();
    });
    return box;
}

// Only the table cards and the check sheet have their own names; any other value falls through to
// the seating chart's file name.
QString suggestedFile(PrintCommands::Document document) {
    switch (document) {
    case PrintCommands::Document::TableCards:
        return texts::tableCardsFile();
    case PrintCommands::Document::CheckSheet:
        return texts::checkSheetFile();
    case PrintCommands::Document::SeatingChart:
        break;
    }
    return texts::seatingChartFile();
}
} // namespace

PrintCommands::PrintCommands(NameList &names, OverflowMarks &marks, const PlateDesign &design,
                             const SeatModel &seats, QWidget *window)
    : QObject(window), m_names(names), m_marks(marks), m_design(design), m_seats(seats),
      m_window(window), m_options(PrintOptions::read(settingsIni())),
      m_plain(new QAction(tr("不打印背景"), this)) {
    m_plain->setObjectName(QStringLiteral("actionPlainBackground"));
    m_plain->setCheckable(true);
    connect(&m_export, &PdfExport::progress, this, [this](int done, int total) {
        // Progress after the export finished finds no dialog and is dropped.
        if (m_progress) {
            m_progress->setMaximum(total);
            m_progress->setValue(done);
        }
    });
    connect(&m_export, &PdfExport::finished, this, &PrintCommands::exportFinished);
}

PrintCommands::~PrintCommands() = default;

std::shared_ptr<PrintPages> PrintCommands::makePages(Document document) {
    if (document == Document::SeatingChart) {
        // A plan of empty seats is worth printing too: the room before the names are known.
        if (m_seats.seatCount() == 0) {
            Prompt::warning(m_window, texts::noSeatingChart());
            return nullptr;
        }
        return std::make_shared<SeatingChart>(chartSeats(m_seats), m_options.margin,
                                              m_options.minTextSize);
    }
    if (m_names.count() == 0) {
        Prompt::warning(m_window, texts::nothingToPrint());
        return nullptr;
    }
    const PrintLook look =
        PrintLook::of(m_design.layout(), m_design.canvas().background(), m_plain->isChecked());
    if (document == Document::CheckSheet) {
        m_marks.markedCount(); // a check still pending is done first
        return std::make_shared<CheckSheet>(look, checkEntries(m_names), m_options.margin);
    }
    // The table cards cover the selected rows, or every row when none is selected.
    QList<int> rows = m_names.selectedRows();
    if (rows.isEmpty())
        for (int i = 0; i < m_names.count(); ++i)
            rows << i;
    QList<PlateTexts> cards;
    for (int row : rows)
        cards << m_names.at(row).texts();
    return std::make_shared<TableCards>(look, cards, m_options.margin);
}

void PrintCommands::preview(Document document) {
    // The pages are built here only to check there is something to print; on empty input the
    // warning shows and no preview opens.
    if (!makePages(document))
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_options.pageLayout());
    // The documents keep their own margins and lay out the whole sheet.
    printer.setFullPage(true);
    printer.setDocName(QFileInfo(suggestedFile(document)).completeBaseName());
    QPrintPreviewDialog dialog(&printer, m_window);
    dialog.setObjectName(QStringLiteral("printPreview"));
    // The pages are rebuilt for each repaint, so the margin, the smallest text size and the plain
    // background take effect at once.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this, document](QPrinter *p) {
        const auto pages = makePages(document);
        if (!pages)
            return;
        printPages(*pages, *p);
        // Printed to a PDF file (not the preview's pages): its text is mended as an export's is.
        const bool toPdfFile = p->outputFormat() == QPrinter::PdfFormat &&
                               !p->outputFileName().isEmpty() &&
                               p->paintEngine()->type() == QPaintEngine::Pdf;
        if (toPdfFile && !mendPrintedPdf(*pages, *p, p->outputFileName())) {
            // A PDF that cannot be mended is removed, not left half written.
            QFile::remove(p->outputFileName());
            Prompt::warning(m_window,
                            texts::cannotWritePdf(QDir::toNativeSeparators(p->outputFileName())));
        }
    });
    // The tool bar's export action sets this and closes the dialog, so the export starts only
    // after the options are kept.
    bool exportAfter = false;
    extendPreview(dialog, document, exportAfter);
    // As large as the window, and wide enough for the whole tool bar.
    dialog.resize(m_window->size().expandedTo(dialog.sizeHint()));
    dialog.exec();
    // The paper chosen in the preview is kept even when the dialog was cancelled.
    m_options.takePaper(printer.pageLayout());
    rememberOptions();
    if (exportAfter)
        exportPdf(document);
}

void PrintCommands::extendPreview(QPrintPreviewDialog &dialog, Document document,
                                  bool &exportAfter) {
    // The tool bar and the preview widget are found among the dialog's children; without either,
    // the preview stays as it is.
    auto *bar = dialog.findChild<QToolBar *>();
    auto *view = dialog.findChild<QPrintPreviewWidget *>();
    if (!bar || !view)
        return;
    bar->addSeparator();
    addOptionBox(bar, view, tr("边距："), tr("边距"), "printMargin", PrintOptions::kMaxMargin,
                 QStringLiteral(" mm"), m_options.margin);
    if (document == Document::SeatingChart) {
        QDoubleSpinBox *textSize =
            addOptionBox(bar, view, tr("最小字号："), tr("最小字号"), "printMinTextSize",
                         PrintOptions::kMaxTextSize, QStringLiteral(" pt"), m_options.minTextSize);
        // 0 is no smallest size: the plan fits one sheet.
        textSize->setSpecialValueText(tr("一页"));
        textSize->setToolTip(tr("座位图文字的最小字号；更大时座位图分多页打印"));
    } else {
        // The chart shows no plate pictures.
        bar->addAction(m_plain);
        connect(m_plain, &QAction::toggled, view, &QPrintPreviewWidget::updatePreview);
    }
    QAction *toPdf = bar->addAction(tr("导出PDF…"));
    toPdf->setObjectName(QStringLiteral("actionPreviewPdf"));
    // The lambda holds references to the dialog and to exportAfter on preview's stack; both live
    // until exec returns.
    connect(toPdf, &QAction::triggered, &dialog, [&dialog, &exportAfter] {
        exportAfter = true;
        dialog.reject();
    });
}

void PrintCommands::rememberOptions() {
    m_options.write(settingsIni());
}

void PrintCommands::exportPdf(Document document) {
    if (m_export.isRunning())
        return;
    const auto pages = makePages(document);
    if (!pages)
        return;
    int type = 0;
    QString path = Prompt::instance().saveFileName(
        m_window, texts::pdfFilter(), QDir::current().filePath(suggestedFile(document)), &type);
    if (path.isEmpty())
        return;
    // A name typed without a suffix gets ".pdf"; any other suffix is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    const QPageLayout layout = m_options.pageLayout();
    // The bar's maximum starts at the page count at the chosen paper size; progress signals may
    // reset it.
    m_progress = new QProgressDialog(tr("正在导出PDF…"), tr("取消"), 0,
                                     pages->pageCount(paperMm(layout)), m_window);
    m_progress->setObjectName(QStringLiteral("pdfProgress"));
    m_progress->setWindowModality(Qt::NonModal); // the window stays usable meanwhile
    // Neither auto close nor auto reset, so the dialog stays until exportFinished removes it; it
    // appears only when the export lasts over 500 ms.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(500);
    connect(m_progress, &QProgressDialog::canceled, &m_export, &PdfExport::cancel);
    m_export.start(pages, layout, path);
}

void PrintCommands::exportFinished(PdfOutcome outcome, const QString &path) {
    if (m_progress) {
        // Cuts the dialog's links to m_export, so nothing from the dialog reaches the export while
        // it waits for deleteLater.
        m_progress->disconnect(&m_export);
        m_progress->deleteLater();
        m_progress = nullptr;
    }
    // Only a file that cannot be written is reported; every other outcome ends silently.
    if (outcome == PdfOutcome::CannotWrite)
        Prompt::warning(m_window, texts::cannotWritePdf(QDir::toNativeSeparators(path)));
}

} // namespace delvora
