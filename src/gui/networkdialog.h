#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

#include "netcfg/adapterlist.h"
#include "netcfg/localaddress.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace delvora {

class NetworkSettings;
class IpAddressEdit;

// 网络设置: the operator picks the adapter through which the plates are reached, or types a
// fixed address to use instead of the adapter's own, and the search ranges of 检测在线桌牌
// (empty: the local /24). Ranges that do not read are refused with a message naming them.
class NetworkDialog : public QDialog {
    Q_OBJECT
public:
    // `mac` is the stored adapter choice; `ip` the fixed address, shown when `fixed` is set.
    NetworkDialog(const QString &mac, bool fixed, const QString &ip, const QString &ranges = {},
                  QWidget *parent = nullptr);

    void accept() override;

    // After OK: the adapter last selected (the stored one when none was), whether the fixed
    // address is used, and that address as the IP field's dotted text.
    QString m_mac;
    QString m_ip;
    bool m_fixedIp = false;
    QString m_ranges; // as typed, trimmed

    QComboBox *m_adapterBox = nullptr;
    QLineEdit *m_macEdit = nullptr;
    IpAddressEdit *m_ipEdit = nullptr;
    QCheckBox *m_fixedBox = nullptr;
    QLineEdit *m_rangesEdit = nullptr;

private:
    void fillFields();
    void showAdapter(int index);

    QList<AdapterEntry> m_adapters;
};

// Command 网络: runs the dialog and, after OK, stores the choice in `settings`, saves it and
// returns the new local address; the search ranges go to `[Network] ranges` of Settings.ini
// when they changed. Nothing changes on Cancel.
void runNetworkSettings(NetworkSettings &settings, QWidget *owner);

// The start-up step: loads the network settings and tells the operator when "settings.dat" is
// missing or cannot be read. When it is missing, the dialog follows, through the prompt.
void loadNetworkSettings(NetworkSettings &settings, QWidget *owner);

} // namespace delvora
