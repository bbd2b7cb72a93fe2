#include "gui/networkdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "gui/dialogunits.h"
#include "gui/ipaddressedit.h"
#include "gui/prompt.h"
#include "layout/layoutfiles.h"
#include "net/nettexts.h"
#include "net/networkoptions.h"
#include "netcfg/netcfgtexts.h"

namespace delvora {

namespace {

void addLabel(QWidget *parent, const DialogUnits &du, QRect units, const QString &text) {
    auto *l = new QLabel(text, parent);
    QRect r = du.toPixels(units.x(), units.y(), units.width(), units.height());
    r.setSize(r.size().expandedTo(l->sizeHint()));
    l->setGeometry(r);
}

} // namespace

NetworkDialog::NetworkDialog(const QString &mac, bool fixed, const QString &ip,
                             const QString &ranges, QWidget *parent)
    : QDialog(parent), m_mac(mac), m_ip(ip), m_fixedIp(fixed), m_ranges(ranges.trimmed()) {
    const DialogUnits du =
        setUpDialog(this, QStringLiteral("NetworkDialog"), tr("网络设置"), 310, 137);

    // Template order is tab order.
    auto *ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("netSetOk"));
    ok->setGeometry(du.toPixels(200, 116, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &NetworkDialog::accept);
    auto *cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("netSetCancel"));
    cancel->setGeometry(du.toPixels(253, 116, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &NetworkDialog::reject);

    m_comboAdapter = new QComboBox(this);
    m_comboAdapter->setObjectName(QStringLiteral("adapterCombo"));
    m_comboAdapter->setAccessibleName(tr("网卡"));
    m_comboAdapter->setGeometry(du.toPixels(46, 22, 243, 12));
    m_comboAdapter->resize(m_comboAdapter->width(),
                           std::max(m_comboAdapter->sizeHint().height(), du.y(12)));
    auto *group = new QGroupBox(tr("网卡选择"), this);
    group->setGeometry(du.toPixels(7, 7, 296, 79));
    group->setAttribute(Qt::WA_TransparentForMouseEvents);
    group->lower();
    m_editMac = new QLineEdit(this);
    m_editMac->setObjectName(QStringLiteral("macEdit"));
    m_editMac->setAccessibleName(QStringLiteral("MAC"));
    m_editMac->setReadOnly(true);
    m_editMac->setGeometry(du.toPixels(45, 42, 244, 14));
    addLabel(this, du, {12, 24, 25, 8}, tr("网卡："));
    addLabel(this, du, {12, 45, 24, 8}, tr("MAC："));
    m_ipCtrl = new IpAddressEdit(this);
    m_ipCtrl->setObjectName(QStringLiteral("ipAddress"));
    m_ipCtrl->setAccessibleName(tr("IP地址"));
    m_ipCtrl->setGeometry(du.toPixels(45, 63, 100, 15));
    addLabel(this, du, {12, 65, 32, 8}, tr("IP地址："));
    m_checkFixed = new QCheckBox(tr("使用固定IP"), this);
    m_checkFixed->setObjectName(QStringLiteral("fixedIp"));
    m_checkFixed->setGeometry(du.toPixels(169, 66, 55, 10));
    m_checkFixed->resize(m_checkFixed->size().expandedTo(m_checkFixed->sizeHint()));

    m_editRanges = new QLineEdit(this);
    m_editRanges->setObjectName(QStringLiteral("searchRanges"));
    m_editRanges->setAccessibleName(tr("搜索范围"));
    m_editRanges->setMaxLength(int(kMaxSearchRangesText));
    m_editRanges->setPlaceholderText(tr("本机所在网段"));
    m_editRanges->setToolTip(
        tr("检测在线桌牌时搜索的地址：网段或起止地址，用逗号分隔，例如 10.1.0.0/22, "
           "10.2.5.1-10.2.5.200，最多4096个地址；留空为本机所在网段"));
    m_editRanges->setGeometry(du.toPixels(64, 93, 239, 14));
    addLabel(this, du, {7, 96, 56, 8}, tr("搜索范围："));
    // The ranges come after the fixed address in the tab order, before the buttons.
    setTabOrder(m_checkFixed, m_editRanges);
    setTabOrder(m_editRanges, ok);

    onInitDialog();
    connect(m_comboAdapter, &QComboBox::activated, this, &NetworkDialog::onSelectAdapter);
}

void NetworkDialog::onInitDialog() {
    m_comboAdapter->clear();
    m_adapters = AdapterList::instance().adapters();
    int selected = -1;
    for (int i = 0; i < m_adapters.size(); ++i) {
        // With two equal MAC texts the later adapter is preselected.
        if (!m_mac.isEmpty() && m_adapters[i].mac == m_mac)
            selected = i;
        m_comboAdapter->addItem(m_adapters[i].description);
    }
    m_comboAdapter->setCurrentIndex(selected);
    if (selected >= 0)
        onSelectAdapter(selected);
    if (m_fixedIp)
        m_ipCtrl->setText(m_ip);
    m_checkFixed->setChecked(m_fixedIp);
    m_editRanges->setText(m_ranges);
}

void NetworkDialog::onSelectAdapter(int index) {
    if (index < 0 || index >= m_adapters.size())
        return;
    // Choosing an adapter shows its address even over a typed fixed address.
    const AdapterEntry &adapter = m_adapters[index];
    m_editMac->setText(adapter.mac);
    m_ipCtrl->setAddress(QHostAddress(adapter.ip).toIPv4Address());
    m_mac = adapter.mac;
}

void NetworkDialog::accept() {
    const QString ranges = m_editRanges->text().trimmed();
    const QString refused = nettexts::rangesRefused(parseSearchRanges(ranges));
    if (!refused.isEmpty()) {
        Prompt::warning(this, refused);
        m_editRanges->setFocus();
        return;
    }
    m_ranges = ranges;
    m_fixedIp = m_checkFixed->isChecked();
    if (m_fixedIp)
        m_ip = m_ipCtrl->text();
    QDialog::accept();
}

namespace {
// The stored ranges to show; a text too long to be read is shown empty, and OK replaces it.
QString storedRanges(const QString &settingsIni) {
    const QString text = NetworkOptions::rangesText(settingsIni);
    return text.size() > kMaxSearchRangesText ? QString() : text;
}

// Shows the stored choice, runs the dialog with `run` and, after OK, keeps and saves the new one.
void chooseNetwork(NetworkSettings &settings, QWidget *owner,
                   const std::function<int(QDialog *)> &run) {
    const LocalAddress &current = settings.local();
    const QString settingsIni = QString::fromUtf16(kSettingsIni);
    NetworkDialog dialog(settings.choice().mac, current.fixed,
                         current.fixed ? current.ip : QString(), storedRanges(settingsIni), owner);
    if (run(&dialog) != QDialog::Accepted)
        return;
    if (!NetworkOptions::setRangesText(settingsIni, dialog.m_ranges))
        Prompt::warning(owner, nettexts::rangesSaveFailed());
    // A failed save is reported but the choice stays in force.
    if (!settings.choose(dialog.m_fixedIp, dialog.m_mac, dialog.m_ip))
        Prompt::warning(owner, netcfgtexts::settingsNotSaved());
}
} // namespace

void runNetworkSettings(NetworkSettings &settings, QWidget *owner) {
    chooseNetwork(settings, owner, [](QDialog *dialog) { return dialog->exec(); });
}

void loadNetworkSettings(NetworkSettings &settings, QWidget *owner) {
    const NetworkChoice::Load result = settings.load();
    const QString message = netcfgtexts::loadMessage(result);
    if (!message.isEmpty())
        Prompt::warning(owner, message);
    // Without the file this is a first start, and nothing reaches the plates before an adapter
    // or a fixed address is chosen.
    if (result == NetworkChoice::Load::Missing)
        chooseNetwork(settings, owner,
                      [](QDialog *dialog) { return Prompt::instance().runDialog(dialog); });
}

} // namespace delvora
