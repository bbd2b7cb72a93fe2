/*
 * Turns the CLI's words into a CliArguments. A first pass finds the command word, so that the
 * second pass knows which options that command takes. The second pass collects option values,
 * flags and positional words, keeping only the first error it meets. It then maps positional words
 * onto the command's FILE slots. The static tables of commands and common options drive the
 * parsing, cliCommands and the option lookups; helpText joins a command's translated usage with
 * the common options, and the value helpers check IDs, addresses and numbers.
 */
#include "cli/cliarguments.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QRegularExpression>

#include "cli/clitexts.h"
#include "namelist/plateid.h"
#include "net/platedatagrams.h"

namespace delvora {

namespace {

// Flag takes no value and refuses "=value"; Value takes the next word or the text after '='; Path
// is also made absolute against startDir and cleaned.
enum class Kind { Flag, Value, Path };

// One option's name without the leading dashes, and how its value is taken.
struct OptionForm {
    const char *name;
    Kind kind;
};

// Options every command takes.
const OptionForm kCommon[] = {{"dir", Kind::Path},       {"lang", Kind::Value},
                              {"json", Kind::Flag},      {"help", Kind::Flag},
                              {"udp-port", Kind::Value}, {"picture-port", Kind::Value}};

// One command's name, how many FILE arguments it takes, and the options it accepts beyond kCommon.
struct CommandForm {
    const char *name;
    int files; // how many FILE arguments it takes (true: one)
    QList<OptionForm> options;
};

// Built once on first call; findCommand hands out pointers into this static list, so they stay
// valid for the program's life. The order here is the order cliCommands reports.
const QList<CommandForm> &commandForms() {
    static const QList<CommandForm> forms = {
        {"discover",
         false,
         {{"range", Kind::Value}, {"local", Kind::Value}, {"wait", Kind::Value}}},
        {"send",
         true,
         {{"only", Kind::Value},
          {"changed", Kind::Flag},
          {"parallel", Kind::Value},
          {"error-list", Kind::Flag},
          {"range", Kind::Value},
          {"local", Kind::Value},
          {"wait", Kind::Value},
          {"connect-timeout", Kind::Value},
          {"stall-timeout", Kind::Value}}},
        {"export", true, {{"to", Kind::Path}}},
        {"render", true, {{"to", Kind::Path}, {"png", Kind::Flag}}},
        {"set-id", false, {{"address", Kind::Value}, {"id", Kind::Value}}},
        {"set-address",
         false,
         {{"address", Kind::Value},
          {"new", Kind::Value},
          {"mask", Kind::Value},
          {"gateway", Kind::Value}}},
        {"reset", false, {{"address", Kind::Value}}},
        {"merge", 2, {{"apply", Kind::Flag}, {"use-new-ids", Kind::Flag}}},
        {"check", true, {{"range", Kind::Value}, {"local", Kind::Value}, {"wait", Kind::Value}}},
    };
    return forms;
}

// Exact, case-sensitive match. Unknown names give nullptr, and so does "help", which has no entry
// of its own.
const CommandForm *findCommand(const QString &name) {
    for (const CommandForm &entry : commandForms())
        if (name == QLatin1String(entry.name))
            return &entry;
    return nullptr;
}

// Common options are searched first, then the command's own. With a null command, only the common
// options are known.
std::optional<Kind> findOption(const CommandForm *command, const QString &name) {
    for (const OptionForm &o : kCommon)
        if (name == QLatin1String(o.name))
            return o.kind;
    if (command)
        for (const OptionForm &o : command->options)
            if (name == QLatin1String(o.name))
                return o.kind;
    return std::nullopt;
}

// The value of `--name` in `arguments`: "--name VALUE" or "--name=VALUE"; the last one wins.
QString scanValue(const QStringList &arguments, const QString &name) {
    const QString option = QStringLiteral("--") + name;
    QString found;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // A trailing "--dir" with no word after it changes nothing. The ++i skips the value, so a
        // value that itself looks like "--dir=x" is not read a second time.
        if (arguments[i] == option && i + 1 < arguments.size())
            found = arguments[++i];
        else if (arguments[i].startsWith(option + u'='))
            found = arguments[i].mid(option.size() + 1);
    }
    return found;
}

} // namespace

// values holds every occurrence of an option in order, so the last one given wins. A flag stores
// an empty string, so asking a flag for its value gives "" rather than the fallback; only an
// option never given yields the fallback.
QString CliArguments::value(const QString &name, const QString &fallback) const {
    const auto it = values.constFind(name);
    return it == values.cend() || it->isEmpty() ? fallback : it->constLast();
}

// Every occurrence is split at commas and each part is trimmed: "--only 1, 2 --only 3" gives 1, 2,
// 3. A part made only of blanks passes SkipEmptyParts and becomes an empty item after trimming.
QStringList CliArguments::list(const QString &name) const {
    QStringList items;
    for (const QString &v : values.value(name))
        for (const QString &part : v.split(u',', Qt::SkipEmptyParts))
            items << part.trimmed();
    return items;
}

// Uses scanValue, which knows no commands and refuses nothing, so it gives --dir and --lang even
// for words that parseArguments would refuse.
CliStart scanStart(const QStringList &arguments) {
    return {scanValue(arguments, QStringLiteral("dir")),
            scanValue(arguments, QStringLiteral("lang"))};
}

CliArguments parseArguments(const QStringList &arguments, const QString &startDir) {
    CliArguments parsed;
    // The command first, wherever it stands, so that its options are known: the first word
    // that is no option and no option's value.
    const CommandForm *command = nullptr;
    // The command is not known yet, so an option skips its next word when any command gives that
    // name a value. For example, in "--to out render x" the word "out" is skipped and render is
    // found.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == u"--")
            break;
        // A word of the form "--name=value" carries its own value, so nothing after it is skipped.
        if (a.startsWith(QStringLiteral("--")) && !a.contains(u'=')) {
            const QString name = a.mid(2);
            bool takesValue = false;
            for (const CommandForm &entry : commandForms())
                if (const auto kind = findOption(&entry, name))
                    takesValue = takesValue || *kind != Kind::Flag;
            if (takesValue)
                ++i;
            continue;
        }
        if (!a.startsWith(u'-')) {
            // An unknown first word leaves command null and ends the search; the second pass
            // reports it.
            command = findCommand(a);
            break;
        }
    }

    QStringList rest;
    // Only the first message is kept, so the error names the earliest problem in word order.
    auto fail = [&parsed](const QString &message) {
        if (parsed.error.isEmpty())
            parsed.error = message;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // "-h" is accepted anywhere, in the same way as --help.
        if (a == u"-h") {
            parsed.help = true;
            continue;
        }
        // Every word after "--" is positional, even one that starts with dashes.
        if (a == u"--") {
            rest << arguments.mid(i + 1);
            break;
        }
        if (!a.startsWith(QStringLiteral("--")) || a.size() == 2) {
            // Single-dash words other than "-h" are unknown options; a lone "-" counts as
            // positional.
            if (a.startsWith(u'-') && a.size() > 1) {
                fail(clitexts::unknownOption(a));
                continue;
            }
            // The first positional word is the command and later ones go to rest. "help" is
            // allowed here even though it has no CommandForm.
            if (parsed.command.isEmpty()) {
                parsed.command = a;
                if (!command && a != u"help")
                    fail(clitexts::unknownCommand(a));
            } else {
                rest << a;
            }
            continue;
        }
        const qsizetype eq = a.indexOf(u'=');
        // The name is the text between "--" and '=': "--wait=5" gives "wait". "--=5" gives an
        // empty name, which no table knows.
        const QString name = a.mid(2, eq < 0 ? -1 : eq - 2);
        const std::optional<Kind> kind = findOption(command, name);
        if (!kind) {
            fail(clitexts::unknownOption(QStringLiteral("--") + name));
            continue;
        }
        // A flag written as "--json=1" is refused with the whole word. Each plain occurrence
        // appends an empty string, so has() sees it.
        if (*kind == Kind::Flag) {
            if (eq >= 0) {
                fail(clitexts::unknownOption(a));
                continue;
            }
            parsed.values[name].append(QString());
            continue;
        }
        QString value;
        if (eq >= 0) {
            value = a.mid(eq + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            fail(clitexts::missingValue(QStringLiteral("--") + name));
            continue;
        }
        // Relative paths are resolved against startDir, not the process's current folder; an empty
        // value stays empty.
        if (*kind == Kind::Path && !value.isEmpty())
            value = QDir::cleanPath(QDir(startDir).absoluteFilePath(value));
        parsed.values[name].append(value);
    }
    parsed.help = parsed.help || parsed.has(QStringLiteral("help"));
    parsed.json = parsed.has(QStringLiteral("json"));

    // "help send" gives help for send. A bare "help" leaves the command empty, which helpText
    // answers with the general usage. This returns before the file checks, with any error found so
    // far.
    if (parsed.command == u"help") {
        // "help COMMAND" is the command's help.
        parsed.help = true;
        parsed.command = rest.value(0);
        if (!parsed.command.isEmpty() && !findCommand(parsed.command)) {
            parsed.error = clitexts::unknownCommand(parsed.command);
            parsed.help = false;
        }
        return parsed;
    }
    // Asking for help wins over parse errors. An unknown command word is cleared, so the general
    // usage is shown instead.
    if (parsed.help) {
        parsed.error.clear();
        if (!command)
            parsed.command.clear();
        return parsed;
    }
    if (!parsed.error.isEmpty())
        return parsed;
    // Reached only when no positional word was given, since an unknown command already set an
    // error.
    if (!command) {
        parsed.error = clitexts::noCommand();
        return parsed;
    }
    // FILE slots are filled from rest in order and resolved like Path values. Only merge has two
    // slots, for MEETING and REVISION.
    if (command->files > 0 && !rest.isEmpty())
        parsed.file = QDir::cleanPath(QDir(startDir).absoluteFilePath(rest.takeFirst()));
    if (command->files > 1 && !rest.isEmpty())
        parsed.secondFile = QDir::cleanPath(QDir(startDir).absoluteFilePath(rest.takeFirst()));
    // A leftover word is reported before a missing file. For example, "merge a.json" leaves
    // secondFile empty and gives missingFile.
    if (!rest.isEmpty())
        parsed.error = clitexts::extraArgument(rest.first());
    else if ((command->files > 0 && parsed.file.isEmpty()) ||
             (command->files > 1 && parsed.secondFile.isEmpty()))
        parsed.error = clitexts::missingFile();
    return parsed;
}

// Names come in the same order as commandForms.
QStringList cliCommands() {
    QStringList names;
    for (const CommandForm &entry : commandForms())
        names << QLatin1String(entry.name);
    return names;
}

// QT_TRANSLATE_NOOP only marks the texts for extraction; they are translated at call time under
// the context "clihelp". The entry "" is the general usage, and an unknown command gives an empty
// string.
QString helpText(const QString &command) {
    // The common options follow every command's own text.
    static const char *const common = QT_TRANSLATE_NOOP(
        "clihelp", "通用选项：\n"
                   "  --dir DIR         工作文件夹（Settings.ini、fontSetting.dat、"
                   "settings.dat），默认为当前文件夹\n"
                   "  --lang zh|en      消息的语言，默认为 Settings.ini 中的界面语言\n"
                   "  --json            在标准输出上输出一个JSON文档\n"
                   "  --udp-port N      桌牌的UDP端口（默认8089）\n"
                   "  --picture-port N  桌牌取图片的TCP端口（默认8087）\n"
                   "退出码：0 全部完成；1 完成，但有桌牌失败；2 参数错误或无法读取输入，"
                   "未发送任何内容；3 没有可用的网络。\n");
    static const struct {
        const char *command;
        const char *text;
    } texts[] = {
        {"discover",
         QT_TRANSLATE_NOOP(
             "clihelp",
             "用法：delvora-cli discover [--range R] [--local ADDR] [--wait S]\n"
             "像“检测在线桌牌”一样查找在线桌牌，输出每个桌牌的ID和地址。\n"
             "  --range R     查找的范围：a.b.c.0/22、first-last 或地址，以逗号分隔；默认为 "
             "Settings.ini 的搜索范围，未设时为本机IP所在的/24\n"
             "  --local ADDR  本机IP，默认取自 settings.dat\n"
             "  --wait S      等待应答的秒数（默认3）\n")},
        {"send", QT_TRANSLATE_NOOP(
                     "clihelp",
                     "用法：delvora-cli send FILE [--only ID,…] [--changed] [--parallel N] "
                     "[--error-list]\n"
                     "FILE 是“打开表格”能读的名单或会议文件。先查找在线桌牌，再像“网络更新”一样把"
                     "每个条目的图片发送到其桌牌，输出每个条目的结果。\n"
                     "  --only ID,…           只发送这些ID的条目\n"
                     "  --changed             像“发送更改”一样只发送桌牌尚未显示其当前图片的条目，"
                     "跳过已是最新的桌牌（依据工作文件夹的 plates.json）\n"
                     "  --parallel N          同时更新的桌牌数（1-64），默认为 Settings.ini 的 "
                     "[Network] parallel\n"
                     "  --error-list          同时写入 dispError.txt\n"
                     "  --range R, --local ADDR  查找桌牌的范围和本机IP，同 discover\n"
                     "  --wait S              查找时最多等待的秒数（默认3），名单中的桌牌都应答后"
                     "即开始发送\n"
                     "  --connect-timeout MS  等待桌牌连接的毫秒数（默认2000）\n"
                     "  --stall-timeout MS    桌牌停止接收多少毫秒后算失败（默认10000）\n"
                     "按 Ctrl+C 停止：关闭连接，报告已完成的桌牌，退出码为1。\n")},
        {"export", QT_TRANSLATE_NOOP(
                       "clihelp", "用法：delvora-cli export FILE --to DIR\n"
                                  "像“U盘更新”一样把每个条目的图片写入 DIR/PICTURE/<ID>.jpg。\n")},
        {"render", QT_TRANSLATE_NOOP(
                       "clihelp", "用法：delvora-cli render FILE --to DIR [--png]\n"
                                  "把每个条目的图片写成 DIR/<ID>.jpg（与网络更新发送的图片相同），"
                                  "或用 --png 写成 DIR/<ID>.png。\n")},
        {"set-id",
         QT_TRANSLATE_NOOP("clihelp",
                           "用法：delvora-cli set-id --address A --id N\n"
                           "像“修改ID”一样把地址为A的桌牌的ID改为N（0-9999），并等待其应答。\n")},
        {"set-address",
         QT_TRANSLATE_NOOP(
             "clihelp", "用法：delvora-cli set-address --address A --new A2 --mask M --gateway G\n"
                        "像“修改IP”一样给地址为A的桌牌新的IP、掩码和网关；桌牌重启后生效。\n")},
        {"reset",
         QT_TRANSLATE_NOOP("clihelp", "用法：delvora-cli reset --address A[,A…] [--address A…]\n"
                                      "像“恢复出厂设置”一样清空这些桌牌的ID、IP和显示内容。\n")},
        {"merge",
         QT_TRANSLATE_NOOP(
             "clihelp",
             "用法：delvora-cli merge MEETING REVISION [--apply] [--use-new-ids]\n"
             "像“更新名单…”一样把新名单 REVISION（“打开表格”能读的文件）按名字和单位名称与会议"
             " MEETING 的名单对照，输出新增、删除、修改和顺序变化。\n"
             "  --apply        接受全部更改并写回会议文件\n"
             "  --use-new-ids  保留的条目也使用新名单中的ID（默认保持原来的ID）\n")},
        {"check",
         QT_TRANSLATE_NOOP(
             "clihelp",
             "用法：delvora-cli check FILE [--wait S] [--range R] [--local ADDR]\n"
             "会前检查：FILE 是会议文件（或名单）。先查找在线桌牌，再分组列出没有座位的名单、"
             "没有名单的座位、离线或未找到的桌牌、待更新的桌牌（依据 plates.json）、重复的ID、"
             "文字超出和缺席仍占座位的条目。全部就绪时退出码为0，有任何一项时为1。\n"
             "  --range R, --local ADDR  查找桌牌的范围和本机IP，同 discover\n"
             "  --wait S      查找时最多等待的秒数（默认3），名单和座位的桌牌都应答后即结束\n")},
        {"", QT_TRANSLATE_NOOP("clihelp", "用法：delvora-cli 命令 [选项]\n"
                                          "命令：\n"
                                          "  discover     查找在线桌牌\n"
                                          "  send         把名单的图片发送到桌牌\n"
                                          "  export       写入与“U盘更新”相同的 PICTURE 文件\n"
                                          "  render       把每个条目的图片写成文件\n"
                                          "  set-id       修改桌牌的ID\n"
                                          "  set-address  修改桌牌的IP\n"
                                          "  reset        恢复出厂设置\n"
                                          "  merge        把新名单合并到会议中\n"
                                          "  check        会前检查\n"
                                          "“delvora-cli 命令 --help” 显示命令的用法。\n")},
    };
    // Matched on the exact command name, with the common options appended after the command's own
    // text.
    for (const auto &t : texts)
        if (command == QLatin1String(t.command))
            return QCoreApplication::translate("clihelp", t.text) +
                   QCoreApplication::translate("clihelp", common);
    return {};
}

// The text is trimmed first, then must be one to four digits, so signs and blanks inside are
// refused: " 0042 " gives 42. The error quotes the text as given.
std::optional<int> plateIdValue(const QString &text, QString &error) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    if (!digits.match(text.trimmed()).hasMatch()) {
        error = clitexts::badId(text);
        return std::nullopt;
    }
    const int id = text.trimmed().toInt();
    // Four digits reach 9999; this also applies the smaller bound if kMaxPlateId is below that.
    if (id > kMaxPlateId) {
        error = clitexts::badId(text);
        return std::nullopt;
    }
    return id;
}

std::optional<QString> addressValue(const QString &option, const QString &text, QString &error) {
    // Four decimal parts of 0-255, nothing else: no host names, no short forms.
    static const QRegularExpression dotted(
        QStringLiteral("^(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])"
                       "(\\.(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])){3}$"));
    if (!dotted.match(text).hasMatch()) {
        error = clitexts::badAddress(option, text);
        return std::nullopt;
    }
    return text;
}

// toInt runs on the trimmed text and reads a leading sign, so the inclusive low and high bounds
// alone decide; "-5" with low 1 is refused.
std::optional<int> numberValue(const QString &option, const QString &text, int low, int high,
                               QString &error) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high) {
        error = clitexts::badNumber(option, text);
        return std::nullopt;
    }
    return value;
}

} // namespace delvora
