/*
 * Writes print pages to a PDF in two passes. Qt paints the pages into an in-memory PDF while a
 * second thread records which characters each face drew. The character maps are then rewritten
 * from that record, and the result is committed through a save file. The same mending is applied
 * to a PDF that a platform printer wrote. PdfExport runs writePdf on a thread of its own, relays
 * progress as queued signals, and owns that thread until its queued finishing step deletes it.
 */
#include "printing/pdfexport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPdfWriter>
#include <QSaveFile>
#include <QThread>
#include <optional>

#include "printing/drawntext.h"
#include "printing/pdftextmend.h"

namespace delvora {

PdfOutcome writePdf(const PrintPages &pages, const QPageLayout &layout, const QString &path,
                    const PageProgress &progress) {
    QSaveFile file(path);
    // The file is opened before painting, so an unwritable path fails at once; nothing reaches
    // `path` until commit.
    if (!file.open(QIODevice::WriteOnly))
        return PdfOutcome::CannotWrite;
    // The PDF is written in memory first: its character maps are mended on the way to the file.
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    bool stopped = false;
    bool painted = false;
    // It is optional because its measures come from the writer, which is built in the scope below,
    // yet it must outlive that scope for the mending.
    std::optional<DrawnText> drawn;
    {
        QPdfWriter writer(&written);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setPageLayout(layout);
        // The texts are taken from the pages beside the painting, on a thread of their own: laid
        // out a second time they would otherwise double the time an export takes.
        drawn.emplace(DeviceMeasures::of(writer));
        const int count = pages.pageCount(paperMm(writer.pageLayout()));
        // The thread captures count, pages and drawn by reference; it is joined before the scope
        // ends, so they stay alive while it runs.
        std::unique_ptr<QThread> recorder(QThread::create([&] {
            for (int page = 0; page < count; ++page) {
                if (QThread::currentThread()->isInterruptionRequested())
                    return;
                drawn->record(pages, page);
            }
            drawn->finish();
        }));
        recorder->start();
        painted = printPages(pages, writer, [&](int done, int total) {
            stopped = progress && !progress(done, total);
            return !stopped;
        });
        // Once painting has failed or been stopped, the recording is not needed; the thread checks
        // for the request between pages.
        if (!painted)
            recorder->requestInterruption();
        recorder->wait();
    } // the writer finishes the PDF here
    // A stop from the progress callback wins over a failure, so the caller sees Cancelled.
    if (stopped) {
        file.cancelWriting();
        return PdfOutcome::Cancelled;
    }
    if (!painted || !mendPdfText(written.data(), *drawn, file)) {
        file.cancelWriting();
        return PdfOutcome::CannotWrite;
    }
    return file.commit() ? PdfOutcome::Written : PdfOutcome::CannotWrite;
}

bool mendPrintedPdf(const PrintPages &pages, const QPagedPaintDevice &device, const QString &path) {
    DrawnText drawn(DeviceMeasures::of(device));
    const int count = pages.pageCount(paperMm(device.pageLayout()));
    for (int page = 0; page < count; ++page)
        drawn.record(pages, page);
    drawn.finish();
    QFile printed(path);
    if (!printed.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pdf = printed.readAll();
    // The file is closed before the save file replaces the same path.
    printed.close();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !mendPdfText(pdf, drawn, file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

PdfExport::PdfExport(QObject *parent) : QObject(parent) {}

PdfExport::~PdfExport() {
    if (m_worker) {
        m_worker->requestInterruption();
        m_worker->wait();
        delete m_worker;
    }
}

bool PdfExport::start(std::shared_ptr<const PrintPages> pages, const QPageLayout &layout,
                      const QString &path) {
    if (m_worker)
        return false;
    m_worker = QThread::create([this, pages = std::move(pages), layout, path] {
        QThread *thread = QThread::currentThread();
        const PdfOutcome outcome = writePdf(*pages, layout, path, [&](int done, int total) {
            QMetaObject::invokeMethod(
                this, [this, done, total] { emit progress(done, total); }, Qt::QueuedConnection);
            // Returning false once cancel has been called makes writePdf stop and report
            // Cancelled.
            return !thread->isInterruptionRequested();
        });
        QMetaObject::invokeMethod(
            this,
            [this, outcome, path] {
                // This runs on the owner's thread after the worker function has returned. Clearing
                // m_worker before emitting lets a slot connected to finished start another export.
                m_worker->wait();
                delete std::exchange(m_worker, nullptr);
                emit finished(outcome, path);
            },
            Qt::QueuedConnection);
    });
    m_worker->start();
    return true;
}

void PdfExport::cancel() {
    if (m_worker)
        m_worker->requestInterruption();
}

} // namespace delvora
