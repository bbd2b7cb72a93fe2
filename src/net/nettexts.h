/*
 * Holds the translatable texts that the network parts show the operator. Each text is looked up
 * with QCoreApplication::translate under the context "nettexts". Numbers and IDs are filled into
 * %1/%2 placeholders after the lookup, so a translation only has to keep those placeholders in
 * place. countInState maps each listed PlateState to its status-bar counter text, and
 * rangesRefused maps each search-range fault to its message. Both return an empty string when no
 * case applies.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

#include "net/platestate.h"
#include "net/searchranges.h"

// What the device network says to the operator.
namespace delvora::nettexts {

// ID change, address change and factory reset.
inline QString selectPlateToChange() {
    return QCoreApplication::translate("nettexts", "请选择要修改的桌牌");
}
inline QString idRange() {
    return QCoreApplication::translate("nettexts", "ID范围为：0-9999");
}
inline QString idChangeQuestion(const QString &currentId, int newId) {
    // %1 takes the current ID text as it stands and %2 the new ID as a number. The two-string
    // arg() fills both in one pass, so a "%2" inside the ID text is left alone.
    return QCoreApplication::translate("nettexts", "是否将ID: %1 修改为 %2 ?")
        .arg(currentId, QString::number(newId));
}
inline QString idChanged() {
    return QCoreApplication::translate("nettexts", "修改ID成功");
}
inline QString idChangeFailed() {
    return QCoreApplication::translate("nettexts", "修改ID失败");
}
inline QString idChangeTimedOut() {
    return QCoreApplication::translate("nettexts", "修改ID超时");
}
inline QString addressChangeQuestion() {
    // The embedded \r\n puts the question and the restart reminder on separate lines.
    return QCoreApplication::translate("nettexts", "确认修改IP？\r\n修改后请重启桌牌");
}
inline QString selectPlatesToReset() {
    return QCoreApplication::translate("nettexts", "请选择要恢复出厂设置的桌牌");
}
inline QString resetQuestionHead(int count) {
    // The head ends with a line break and the tail begins with one, so text placed between the two
    // sits on lines of its own.
    return QCoreApplication::translate("nettexts", "是否确定将以下%1台桌牌恢复出厂设置？\r\n")
        .arg(count);
}
inline QString resetQuestionTail() {
    return QCoreApplication::translate("nettexts", "\r\n恢复出厂设置会清空ID、IP和显示内容。");
}
inline QString resetSent() {
    return QCoreApplication::translate("nettexts", "发送恢复出厂设置指令完成");
}

// The plate board: its columns and the 状态 of a plate.
inline QString columnName() {
    return QCoreApplication::translate("nettexts", "名字");
}
inline QString columnState() {
    return QCoreApplication::translate("nettexts", "状态");
}
inline QString stateOnline() {
    return QCoreApplication::translate("nettexts", "在线");
}
inline QString stateOffline() {
    return QCoreApplication::translate("nettexts", "离线");
}
inline QString stateUpdating(int percent) {
    // Only %1 is a placeholder here; the percent sign after it stays literal. For example, 42
    // gives text ending in "42%".
    return QCoreApplication::translate("nettexts", "更新中 %1%").arg(percent);
}
inline QString stateUpdated(const QString &time) {
    // The time is appended after the lookup instead of going through arg, so it stays at the end
    // whatever the translation says.
    return QCoreApplication::translate("nettexts", "已更新 ") + time;
}
inline QString stateNotConnected() {
    return QCoreApplication::translate("nettexts", "未连接");
}
inline QString stateTransferFailed() {
    return QCoreApplication::translate("nettexts", "传输失败");
}
inline QString stateOutOfDate() {
    return QCoreApplication::translate("nettexts", "待更新");
}
inline QString stateNotListed() {
    return QCoreApplication::translate("nettexts", "不在名单");
}
inline QString duplicateId() {
    return QCoreApplication::translate("nettexts", "ID重复");
}

// The status bar: the list's size and the plates in each state.
inline QString countEntries(int count) {
    return QCoreApplication::translate("nettexts", "名单 %1").arg(count);
}
inline QString countOnline(int count) {
    return QCoreApplication::translate("nettexts", "在线 %1").arg(count);
}
inline QString countInState(PlateState state, int count) {
    switch (state) {
    case PlateState::Online:
        // Reuses countOnline, so the online counter reads the same in both places.
        return countOnline(count);
    case PlateState::Offline:
        return QCoreApplication::translate("nettexts", "离线 %1").arg(count);
    case PlateState::Updating:
        return QCoreApplication::translate("nettexts", "更新中 %1").arg(count);
    case PlateState::Updated:
        return QCoreApplication::translate("nettexts", "已更新 %1").arg(count);
    case PlateState::NotConnected:
        return QCoreApplication::translate("nettexts", "未连接 %1").arg(count);
    case PlateState::TransferFailed:
        return QCoreApplication::translate("nettexts", "传输失败 %1").arg(count);
    case PlateState::NotListed:
        return QCoreApplication::translate("nettexts", "不在名单 %1").arg(count);
    case PlateState::OutOfDate:
        return QCoreApplication::translate("nettexts", "待更新 %1").arg(count);
    }
    // Reached only by a state value that none of the cases name.
    return {};
}
inline QString countSeparator() {
    // Not translated; this is a fixed separator placed between counters.
    return QStringLiteral(" · ");
}

inline QString noLocalAddress() {
    return QCoreApplication::translate("nettexts", "未设置本机IP，请先在“设置→网络”中选择网卡");
}

// Why the search ranges typed in 设置 → 网络 are refused; nothing when they are taken.
inline QString rangesRefused(const SearchRangesParse &parse) {
    switch (parse.fault) {
    case SearchRangesFault::BadEntry:
        // %1 is the entry text that could not be read.
        return QCoreApplication::translate("nettexts", "搜索范围“%1”无法识别，请输入如 "
                                                       "10.1.0.0/22 或 10.2.5.1-10.2.5.200 的范围")
            .arg(parse.entry);
    case SearchRangesFault::TooManyAddresses:
        // Chained single arg() calls fill the lowest placeholder first: the address count goes
        // into %1, then the limit into %2.
        return QCoreApplication::translate("nettexts", "搜索范围共有%1个地址，最多%2个")
            .arg(parse.count)
            .arg(kMaxSearchAddresses);
    case SearchRangesFault::TooLong:
        // %1 is the length limit in characters.
        return QCoreApplication::translate("nettexts", "搜索范围太长，最多%1个字符")
            .arg(kMaxSearchRangesText);
    case SearchRangesFault::None:
        // No fault means the ranges were taken, so the function falls through to the empty text.
        break;
    }
    return {};
}
inline QString rangesSaveFailed() {
    return QCoreApplication::translate("nettexts", "保存搜索范围失败");
}

} // namespace delvora::nettexts
