/*
 * Test helpers that run poppler's command-line tools on a written PDF and turn what they print
 * into values: page count and first-page size, each word with its box, one page's text, or one
 * page as a grey image. Every tool call goes through popplerOutput, so a missing or failing tool
 * yields empty text, and from that zero pages, no words or a null image. ShippedDesign sets up a
 * temporary work directory holding the shipped layout files and loads the plate design from them,
 * so a test can build a PrintLook.
 */
#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "layout/logfont.h"
#include "layout/platedesign.h"
#include "printing/printlook.h"
#include "support/tempworkdir.h"

namespace delvora::test {

// What one of poppler's tools prints; empty when it failed.
inline QString popplerOutput(const QString &tool, const QStringList &arguments) {
    // Waits at most 60 s; a run that times out or exits non-zero gives an empty string, which
    // pdfInfo reads as 0 pages and pdfWords as no words.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Only pdftotext is searched for on the PATH; its presence stands for all the poppler tools these
// helpers call.
inline bool havePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text of one page (pages count from 1), as the PDF names its characters.
inline QString pdfPageText(const QString &path, int page) {
    return popplerOutput(QStringLiteral("pdftotext"),
                         {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                          QString::number(page), path, QStringLiteral("-")});
}

// pdfinfo's "Pages:" and "Page size:" (in points) of the first page.
struct PdfInfo {
    int pages = 0;
    QSizeF pageSize;
};
inline PdfInfo pdfInfo(const QString &path) {
    PdfInfo info;
    const QString out = popplerOutput(QStringLiteral("pdfinfo"), {path});
    // simplified() collapses runs of blanks, so "Page size:   595.276 x 841.89 pts" splits into
    // Page, size:, 595.276, x, 841.89, pts; words[2] is the width and words[4] the height.
    for (const QString &line : out.split(u'\n')) {
        const QStringList words = line.simplified().split(u' ');
        if (line.startsWith(QStringLiteral("Pages:")) && words.size() >= 2)
            info.pages = words[1].toInt();
        if (line.startsWith(QStringLiteral("Page size:")) && words.size() >= 5)
            info.pageSize = QSizeF(words[2].toDouble(), words[4].toDouble());
    }
    return info;
}

// One word as pdftotext -bbox places it on its page, in points.
struct PdfWord {
    int page = 0;
    QRectF box;
    QString text;
};
inline QList<PdfWord> pdfWords(const QString &path) {
    QList<PdfWord> words;
    QXmlStreamReader xml(popplerOutput(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    int page = 0;
    // Words take the number of <page> elements seen so far, so those on the first page get 1;
    // readElementText reads to the word's end tag.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page") {
            ++page;
        } else if (xml.name() == u"word") {
            const auto a = xml.attributes();
            const QPointF topLeft(a.value(QStringLiteral("xMin")).toDouble(),
                                  a.value(QStringLiteral("yMin")).toDouble());
            const QPointF bottomRight(a.value(QStringLiteral("xMax")).toDouble(),
                                      a.value(QStringLiteral("yMax")).toDouble());
            words.append({page, QRectF(topLeft, bottomRight), xml.readElementText()});
        }
    }
    return words;
}

// A page rasterised by pdftoppm at `dpi`, in grey.
inline QImage pdfPageImage(const QString &path, int page, int dpi) {
    // -singlefile makes pdftoppm write prefix.png with no page-number suffix; the image is loaded
    // before the temporary directory is removed on return.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    popplerOutput(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                   QString::number(page), QStringLiteral("-r"), QString::number(dpi),
                   QStringLiteral("-gray"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                   path, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// The plates as a fresh installation draws them: the shipped layout files and canvas.
class ShippedDesign {
public:
    // The font substitutes and the resource files must be in place before loadFromFiles, which is
    // given a relative path to the canvas picture; m_dir is declared before m_design, so it is
    // built first and destroyed last.
    ShippedDesign() {
        installFontSubstitutes();
        for (const char *name : {"Settings.ini", "fontSetting.dat", "red.jpg"})
            m_dir.installResource(QString::fromLatin1(name));
        m_design.loadFromFiles(QStringLiteral("./red.jpg"));
    }
    PrintLook look(bool plain = false) const {
        return PrintLook::of(m_design.layout(), m_design.canvas().background(), plain);
    }
    PlateDesign &design() { return m_design; }
    const TempWorkDir &dir() const { return m_dir; }

private:
    TempWorkDir m_dir;
    PlateDesign m_design;
};

} // namespace delvora::test
