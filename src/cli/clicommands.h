#pragma once

#include <QStringList>

namespace delvora {

struct CliArguments;
class CliOutput;

// The whole program: arguments without the program's name in, exit code out. The working
// folder (--dir) and the language (--lang, else Settings.ini) are settled first.
int runCli(const QStringList &arguments);

// The commands; each returns its exit code and has said everything it had to say.
int runDiscover(const CliArguments &args, CliOutput &out);
int runSend(const CliArguments &args, CliOutput &out);
int runExport(const CliArguments &args, CliOutput &out);
int runRender(const CliArguments &args, CliOutput &out);
int runSetId(const CliArguments &args, CliOutput &out);
int runSetAddress(const CliArguments &args, CliOutput &out);
int runReset(const CliArguments &args, CliOutput &out);
int runMerge(const CliArguments &args, CliOutput &out);
int runCheck(const CliArguments &args, CliOutput &out);

} // namespace delvora
