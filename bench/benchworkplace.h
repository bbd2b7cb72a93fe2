#pragma once

#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "gui/prompt.h"
#include "namelist/namerecord.h"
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

// Where a benchmark of the main window runs while it lives: a temporary working folder with
// a drive folder as the one USB drive, and a prompt that records what the program said.
class BenchWorkplace {
public:
    BenchWorkplace() : m_drive(m_work.filePath(QStringLiteral("drive"))) {
        QDir::setCurrent(m_work.path());
        QDir().mkpath(QStringLiteral("drive"));
        delvora::DriveList::setInstance(&m_drive);
        delvora::Prompt::setInstance(&prompt);
    }
    ~BenchWorkplace() {
        delvora::Prompt::setInstance(nullptr);
        delvora::DriveList::setInstance(nullptr);
    }

    delvora::RecordingPrompt prompt;

private:
    QTemporaryDir m_work;
    OneDrive m_drive;
};

// `count` entries with long organisations, as a large meeting has them.
inline QList<delvora::NameRecord> benchEntries(int count) {
    QList<delvora::NameRecord> entries;
    for (int i = 1; i <= count; ++i)
        entries.append({i, QString::number(i), QStringLiteral("国家发展和改革委员会第%1司").arg(i),
                        QStringLiteral("张%1伟").arg(i % 97), QStringLiteral("副司长")});
    return entries;
}
