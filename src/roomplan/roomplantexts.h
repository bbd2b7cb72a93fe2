#pragma once

#include <QCoreApplication>
#include <QString>

// What the room plan says to the operator.
namespace delvora::texts {

inline QString daisName() {
    return QCoreApplication::translate("roomplantexts", "主席台");
}
inline QString classroomName() {
    return QCoreApplication::translate("roomplantexts", "课桌式");
}
inline QString uShapeName() {
    return QCoreApplication::translate("roomplantexts", "U形");
}
inline QString hollowName() {
    return QCoreApplication::translate("roomplantexts", "回字形");
}
inline QString roundTablesName() {
    return QCoreApplication::translate("roomplantexts", "圆桌");
}
// A seat of the dais: "主席台 2".
inline QString daisSeat(int number) {
    return QCoreApplication::translate("roomplantexts", "主席台 %1").arg(number);
}
// A seat of a classroom block: "3排5座".
inline QString rowSeat(int row, int seat) {
    return QCoreApplication::translate("roomplantexts", "%1排%2座").arg(row).arg(seat);
}
// A seat of another block: "U形 4".
inline QString blockSeat(const QString &block, int number) {
    return QCoreApplication::translate("roomplantexts", "%1 %2").arg(block).arg(number);
}
// A seat at a round table: "A桌 4".
inline QString tableSeat(const QString &table, int seat) {
    return QCoreApplication::translate("roomplantexts", "%1桌 %2").arg(table).arg(seat);
}
inline QString seatByRank() {
    return QCoreApplication::translate("roomplantexts", "排座");
}
// The steps of the history that edit the plan by hand.
inline QString newPlanStep() {
    return QCoreApplication::translate("roomplantexts", "新建座位图");
}
inline QString moveSeatStep() {
    return QCoreApplication::translate("roomplantexts", "移动座位");
}
inline QString seatIdStep() {
    return QCoreApplication::translate("roomplantexts", "座位ID");
}
inline QString seatLabelStep() {
    return QCoreApplication::translate("roomplantexts", "座位名称");
}
inline QString addSeatStep() {
    return QCoreApplication::translate("roomplantexts", "添加座位");
}
inline QString removeSeatStep() {
    return QCoreApplication::translate("roomplantexts", "删除座位");
}
inline QString fixSeatStep() {
    return QCoreApplication::translate("roomplantexts", "固定座位");
}
inline QString unfixSeatStep() {
    return QCoreApplication::translate("roomplantexts", "取消固定");
}
// A fixed seat's readout: the seat's readout, then the mark.
inline QString fixedSeatReadout(const QString &readout) {
    return QCoreApplication::translate("roomplantexts", "%1，固定座位").arg(readout);
}
inline QString emptySeat() {
    return QCoreApplication::translate("roomplantexts", "空位");
}
inline QString notFound() {
    return QCoreApplication::translate("roomplantexts", "未找到");
}
inline QString duplicateId() {
    return QCoreApplication::translate("roomplantexts", "ID重复");
}
// The accessible text of a seat: label, ID, name, organisation (when there is one), state.
inline QString seatReadout(const QString &label, const QString &id, const QString &name,
                           const QString &organisation, const QString &state) {
    if (organisation.isEmpty())
        return QCoreApplication::translate("roomplantexts", "%1，ID %2，%3，%4")
            .arg(label, id, name, state);
    return QCoreApplication::translate("roomplantexts", "%1，ID %2，%3，%4，%5")
        .arg(label, id, name, organisation, state);
}
inline QString tooManySeats(int limit) {
    return QCoreApplication::translate("roomplantexts", "座位图最多%1个座位。").arg(limit);
}
inline QString idsBeyondRange() {
    return QCoreApplication::translate("roomplantexts", "座位的ID超出0-9999。");
}
inline QString noSeats() {
    return QCoreApplication::translate("roomplantexts", "座位图没有座位。");
}

} // namespace delvora::texts
