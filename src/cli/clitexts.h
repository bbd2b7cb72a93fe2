/*
 * Every message the command line prints, as inline functions grouped by the exit code they
 * accompany. Each passes a Chinese source string through QCoreApplication::translate in the
 * "clitexts" context, so the translator installed at call time chooses the language. Placeholders
 * are then filled with arg. Without a translator, translate returns the source string, so a text
 * built earlier comes out in Chinese.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// What the command line says: its problems with the arguments, the network and the files, the
// result of each plate or entry and the summaries.
namespace delvora::clitexts {

// Bad arguments and unreadable input (exit code 2).
inline QString noCommand() {
    // Shown when no command is given; it points the user to --help.
    return QCoreApplication::translate("clitexts", "缺少命令，请用 --help 查看用法");
}
inline QString unknownCommand(const QString &command) {
    return QCoreApplication::translate("clitexts", "未知命令：%1").arg(command);
}
inline QString unknownOption(const QString &option) {
    return QCoreApplication::translate("clitexts", "未知选项：%1").arg(option);
}
inline QString missingValue(const QString &option) {
    return QCoreApplication::translate("clitexts", "选项 %1 缺少值").arg(option);
}
inline QString missingOption(const QString &option) {
    return QCoreApplication::translate("clitexts", "缺少选项 %1").arg(option);
}
inline QString missingFile() {
    return QCoreApplication::translate("clitexts", "缺少名单或会议文件");
}
inline QString extraArgument(const QString &argument) {
    return QCoreApplication::translate("clitexts", "多余的参数：%1").arg(argument);
}
inline QString fileNotFound(const QString &path) {
    return QCoreApplication::translate("clitexts", "找不到文件：%1").arg(path);
}
inline QString listNotRead(const QString &path, const QString &reason) {
    return QCoreApplication::translate("clitexts", "无法读取名单 %1：%2").arg(path, reason);
}
inline QString notAMeeting(const QString &path) {
    return QCoreApplication::translate("clitexts", "不是会议文件：%1").arg(path);
}
inline QString meetingNotWritten(const QString &message) {
    return QCoreApplication::translate("clitexts", "无法写回会议：%1").arg(message);
}
inline QString badId(const QString &text) {
    // The message states the valid ID range itself, beside the rejected text.
    return QCoreApplication::translate("clitexts", "ID不正确：%1（ID范围为：0-9999）").arg(text);
}
inline QString idNotInList(const QString &id) {
    return QCoreApplication::translate("clitexts", "名单中没有ID为 %1 的条目").arg(id);
}
inline QString badAddress(const QString &option, const QString &text) {
    return QCoreApplication::translate("clitexts", "%1 不是IPv4地址：%2").arg(option, text);
}
inline QString badNumber(const QString &option, const QString &text) {
    return QCoreApplication::translate("clitexts", "%1 的值不正确：%2").arg(option, text);
}
inline QString badLanguage(const QString &text) {
    return QCoreApplication::translate("clitexts", "--lang 只能是 zh 或 en：%1").arg(text);
}
inline QString folderNotUsable(const QString &path) {
    return QCoreApplication::translate("clitexts", "无法使用文件夹：%1").arg(path);
}
inline QString folderNotWritable(const QString &path) {
    return QCoreApplication::translate("clitexts", "无法写入文件夹：%1").arg(path);
}
inline QString errorListNotWritten() {
    // Names the error-list file directly; there is no placeholder.
    return QCoreApplication::translate("clitexts", "无法写入 dispError.txt");
}

// Said beside the outcome, which it does not change.
inline QString recordNotWritten(const QString &path) {
    // Said on standard error with the record's path; the command's outcome stays as it was.
    return QCoreApplication::translate("clitexts", "无法写入桌牌记录 %1").arg(path);
}

// No usable network (exit code 3).
inline QString noLocalAddress() {
    // Tells the user both ways to provide an address: the window's network settings or --local.
    return QCoreApplication::translate(
        "clitexts", "未设置本机IP：请在窗口的“设置→网络”中选择网卡，或用 --local 指定");
}
inline QString platePortNotBound(int port) {
    return QCoreApplication::translate("clitexts", "无法使用UDP端口 %1").arg(port);
}

// The result of one plate or entry.
inline QString resultOk() {
    // The first message of the per-entry results; resultText in the send command maps each outcome
    // to one of these.
    return QCoreApplication::translate("clitexts", "已更新");
}
inline QString resultNotOnline() {
    return QCoreApplication::translate("clitexts", "桌牌不在线");
}
inline QString resultNoConnection() {
    return QCoreApplication::translate("clitexts", "等待桌牌连接超时");
}
inline QString resultStalled() {
    return QCoreApplication::translate("clitexts", "桌牌停止接收图片");
}
inline QString resultFailed() {
    return QCoreApplication::translate("clitexts", "更新过程出现错误");
}
inline QString pictureWritten() {
    return QCoreApplication::translate("clitexts", "已保存");
}
inline QString pictureNotWritten() {
    return QCoreApplication::translate("clitexts", "保存失败");
}
inline QString addressChangeSent() {
    return QCoreApplication::translate("clitexts", "修改IP指令已发送，请重启桌牌");
}
inline QString resetSentTo() {
    return QCoreApplication::translate("clitexts", "恢复出厂设置指令已发送");
}

// Summaries.
inline QString platesFound(int count) {
    return QCoreApplication::translate("clitexts", "找到 %1 个在线桌牌").arg(count);
}
inline QString sendSummary(int delivered, int count) {
    // Each arg call fills the lowest remaining placeholder, so sendSummary(3, 5) fills %1 with 3
    // and %2 with 5.
    return QCoreApplication::translate("clitexts", "%1 / %2 个条目已更新")
        .arg(delivered)
        .arg(count);
}
inline QString skipped(int count) {
    return QCoreApplication::translate("clitexts", "跳过 %1 个无需更新的条目").arg(count);
}
inline QString interrupted(int unfinished) {
    // Receives the unfinished count from the send command and is appended to its summary only when
    // the run stopped.
    return QCoreApplication::translate("clitexts", "已中断，%1 个条目未发送").arg(unfinished);
}
inline QString mergeSummary(int added, int removed, int changed, int moved) {
    // The four counts fill %1 to %4 in argument order.
    return QCoreApplication::translate("clitexts", "新增 %1，删除 %2，修改 %3，顺序变化 %4")
        .arg(added)
        .arg(removed)
        .arg(changed)
        .arg(moved);
}
inline QString mergeNotApplied() {
    // Points the user to --apply.
    return QCoreApplication::translate("clitexts", "会议未改动；用 --apply 写回");
}
inline QString mergeApplied(const QString &path) {
    return QCoreApplication::translate("clitexts", "已写回会议 %1").arg(path);
}
inline QString picturesSaved(int saved, int count) {
    // Fills %1 and %2 like sendSummary, with saved first and count second.
    return QCoreApplication::translate("clitexts", "%1 / %2 张图片已保存").arg(saved).arg(count);
}

} // namespace delvora::clitexts
