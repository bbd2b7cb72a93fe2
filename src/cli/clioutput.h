#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace delvora {

// The exit codes of delvora-cli.
enum CliExit {
    ExitDone = 0,       // everything done
    ExitSomeFailed = 1, // done, but some plates or entries failed, or stopped by Ctrl+C
    ExitBadInput = 2,   // bad arguments or unreadable input: nothing sent, nothing written
    ExitNoNetwork = 3,  // no usable network: no local address, the plate port not usable
};

// Where delvora-cli speaks: a short summary for people on standard output, problems as one line
// on standard error, or with --json one JSON document on standard output.
class CliOutput {
public:
    CliOutput(const QString &command, bool json);

    // A problem that ends the command: one line on standard error, and the document naming it
    // with --json. Returns `code`.
    int fail(int code, const QString &message);
    // The end of a command: `lines` and `summary` for people, or `document` with the command,
    // the exit code and the summary added. Returns `code`.
    int finish(int code, const QStringList &lines, const QString &summary, QJsonObject document);

    static void writeOut(const QString &text);
    static void writeError(const QString &text);

private:
    QString m_command;
    bool m_json;
};

// A progress bar on standard error, drawn only when standard error is a terminal.
class ProgressBar {
public:
    ProgressBar();
    ~ProgressBar();
    void show(qint64 done, qint64 total);
    // Clears the bar's line, so that what follows starts on a clean line.
    void clear();

private:
    bool m_on = false;
    bool m_drawn = false;
    int m_last = -1;
};

} // namespace delvora
