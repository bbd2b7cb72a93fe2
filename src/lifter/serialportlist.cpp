/*
 * Lists the serial ports Qt's QSerialPortInfo reports, pairing each port name with its system
 * location, and enumSerialPorts appends whatever list is installed as the instance.
 */
#include "lifter/serialportlist.h"

#include <QSerialPortInfo>

namespace delvora {

QList<SerialPortName> SystemSerialPortList::ports() {
    QList<SerialPortName> result;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        result.append({info.portName(), info.systemLocation()});
    return result;
}

void enumSerialPorts(QList<SerialPortName> &ports) {
    ports.append(SerialPortList::instance().ports());
}

} // namespace delvora
