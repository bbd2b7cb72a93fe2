#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace delvora {

// The command line of delvora-cli: a command, its options (--name VALUE, --name=VALUE or a
// flag) and, for the commands that read a list, one FILE. Options may stand anywhere. Files and
// folders are made absolute against the folder the program was started in, before it changes
// to the working folder.
struct CliArguments {
    QString command;
    QString file;                       // absolute; empty when none was given
    QString secondFile;                 // merge's REVISION, likewise
    QHash<QString, QStringList> values; // option name without dashes -> its values in order
    bool help = false;
    bool json = false;
    QString error; // the one-line problem; empty when the arguments are good

    bool has(const QString &name) const { return values.contains(name); }
    // The last value given for the option, or `fallback`.
    QString value(const QString &name, const QString &fallback = {}) const;
    // Every value of a repeatable option, comma-separated lists split.
    QStringList list(const QString &name) const;
};

// What has to be known before anything is said: the working folder and the language.
struct CliStart {
    QString dir;  // --dir, as given
    QString lang; // --lang, as given
};
CliStart scanStart(const QStringList &arguments);

// `arguments` without the program's name; `startDir` is where relative paths start from.
CliArguments parseArguments(const QStringList &arguments, const QString &startDir);

// The commands, in the order the help lists them.
QStringList cliCommands();
// The help of one command, or of the program when `command` is empty.
QString helpText(const QString &command);

// Values of options, checked; each gives the one-line problem in `error` when it is not usable.
std::optional<int> plateIdValue(const QString &text, QString &error);
std::optional<QString> addressValue(const QString &option, const QString &text, QString &error);
std::optional<int> numberValue(const QString &option, const QString &text, int low, int high,
                               QString &error);

} // namespace delvora
