/*
 * Sets up and runs one command-line call. It first moves into the --dir folder and installs the
 * language, then parses the arguments and answers --help. Any problem becomes ExitBadInput.
 * Otherwise the command named in a table runs, and its return value is returned.
 */
#include <QDir>
#include <QFileInfo>

#include "cli/cliarguments.h"
#include "cli/clicommands.h"
#include "cli/clioutput.h"
#include "cli/clisession.h"
#include "cli/clitexts.h"
#include "common/language.h"
#include "layout/layoutfiles.h"

namespace delvora {

int runCli(const QStringList &arguments) {
    const QString startDir = QDir::currentPath();
    const CliStart start = scanStart(arguments);
    // The working folder first: its Settings.ini names the language.
    QString problem;
    if (!start.dir.isEmpty()) {
        // A relative --dir is resolved against the starting folder, which was captured before
        // setCurrent moves away. parseArguments gets the same startDir.
        const QString dir = QDir(startDir).absoluteFilePath(start.dir);
        if (!QFileInfo(dir).isDir() || !QDir::setCurrent(dir))
            problem = clitexts::folderNotUsable(start.dir);
    }
    const QString language = start.lang.isEmpty() ? readLanguage() : start.lang;
    // If both checks fail, the language problem replaces the folder problem, so only one is
    // reported.
    if (language != u"zh" && language != u"en")
        problem = clitexts::badLanguage(start.lang);
    else
        installLanguage(language);

    const CliArguments args = parseArguments(arguments, startDir);
    CliOutput out(args.command, args.json);
    // Help is printed only when nothing else is wrong. A folder or language problem is reported
    // before an argument error.
    if (args.help && args.error.isEmpty() && problem.isEmpty()) {
        CliOutput::writeOut(helpText(args.command));
        return ExitDone;
    }
    if (!problem.isEmpty())
        return out.fail(ExitBadInput, problem);
    if (!args.error.isEmpty())
        return out.fail(ExitBadInput, args.error);

    installInterruptHandler();
    const struct {
        const char *name;
        int (*run)(const CliArguments &, CliOutput &);
    } commands[] = {{"discover", runDiscover}, {"send", runSend},    {"export", runExport},
                    {"render", runRender},     {"set-id", runSetId}, {"set-address", runSetAddress},
                    {"reset", runReset},       {"merge", runMerge},  {"check", runCheck}};
    // Names match exactly and case-sensitively. An empty or unmatched command falls through to
    // unknownCommand.
    for (const auto &command : commands)
        if (args.command == QLatin1String(command.name))
            return command.run(args, out);
    return out.fail(ExitBadInput, clitexts::unknownCommand(args.command));
}

} // namespace delvora
