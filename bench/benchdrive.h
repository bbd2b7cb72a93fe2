#pragma once

#include <QString>

#include "usb/drivelist.h"

// One removable drive: a folder of the benchmark's own.
class OneDrive : public delvora::DriveList {
public:
    explicit OneDrive(QString root) : m_root(std::move(root)) {}
    QList<delvora::DriveInfo> drives() const override {
        return {{m_root, qint64(1) << 30, QString(), QStringLiteral("/dev/sdz1"), false}};
    }
    bool removableDevice(const QString &) const override { return true; }

private:
    QString m_root;
};
