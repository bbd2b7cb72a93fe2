/*
 * Speaks for delvora-cli in one of two ways: lines and a summary for people on standard output, or
 * with --json a single indented JSON document there, while problems always go as one line to
 * standard error. fail writes that line and, with JSON, also goes through finish, so the document
 * carries the error, the command, the exit code and the message. The platform macros pick isatty
 * and fileno so that ProgressBar draws only when standard error is a terminal.
 */
#include "cli/clioutput.h"

#include <QJsonDocument>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define DELVORA_ISATTY _isatty
#define DELVORA_FILENO _fileno
#else
#include <unistd.h>
#define DELVORA_ISATTY isatty
#define DELVORA_FILENO fileno
#endif

namespace delvora {

namespace {
void write(FILE *stream, const QString &text) {
    const QByteArray bytes = text.toUtf8();
    // Each write is flushed at once, so the bar on standard error and the results on standard
    // output appear in the order they were written.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}
} // namespace

CliOutput::CliOutput(const QString &command, bool json) : m_command(command), m_json(json) {}

void CliOutput::writeOut(const QString &text) {
    write(stdout, text);
}

void CliOutput::writeError(const QString &text) {
    write(stderr, text);
}

int CliOutput::fail(int code, const QString &message) {
    writeError(QStringLiteral("delvora-cli: ") + message + u'\n');
    if (m_json) {
        QJsonObject document;
        document.insert(QStringLiteral("error"), message);
        // With --json the message becomes both the error field and the summary. The document goes
        // to standard output in addition to the line on standard error.
        finish(code, {}, message, document);
    }
    return code;
}

int CliOutput::finish(int code, const QStringList &lines, const QString &summary,
                      QJsonObject document) {
    if (m_json) {
        document.insert(QStringLiteral("command"), m_command);
        document.insert(QStringLiteral("exit_code"), code);
        document.insert(QStringLiteral("message"), summary);
        // With --json, lines are dropped; only the document is written.
        writeOut(QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented)));
        return code;
    }
    QString text;
    for (const QString &line : lines)
        text += line + u'\n';
    if (!summary.isEmpty())
        text += summary + u'\n';
    writeOut(text);
    return code;
}

ProgressBar::ProgressBar() : m_on(DELVORA_ISATTY(DELVORA_FILENO(stderr)) != 0) {}

ProgressBar::~ProgressBar() {
    clear();
}

void ProgressBar::show(qint64 done, qint64 total) {
    if (!m_on || total <= 0)
        return;
    constexpr int kWidth = 30;
    // Integer division: 7 done of 20 gives filled 210/20 = 10 and percent 35.
    const int filled = int(done * kWidth / total);
    const int percent = int(done * 100 / total);
    // Only a change of whole percent redraws, so many calls within one percent write nothing.
    if (percent == m_last)
        return;
    m_last = percent;
    m_drawn = true;
    CliOutput::writeError(QStringLiteral("\r[%1%2] %3/%4 %5%")
                              .arg(QString(filled, u'#'), QString(kWidth - filled, u' '))
                              .arg(done)
                              .arg(total)
                              .arg(percent, 3));
}

void ProgressBar::clear() {
    if (!m_drawn)
        return;
    // A carriage return, 60 spaces, then a carriage return again. Resetting m_last lets the next
    // show draw even at the same percent.
    CliOutput::writeError(QStringLiteral("\r%1\r").arg(QString(60, u' ')));
    m_drawn = false;
    m_last = -1;
}

} // namespace delvora
