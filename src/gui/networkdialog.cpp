/*
 * Builds the network settings dialog from dialog-unit geometry, fills it from the adapter list and
 * the stored choice, and hands the operator's result back through its public fields after OK. The
 * constructor lays out the widgets and then calls fillFields, which copies the adapters into
 * m_adapters so that showAdapter can index them by combo row. accept checks the search ranges
 * first and only then copies the fields into m_ranges, m_fixedIp and m_ip. chooseNetwork reads
 * those fields once the dialog returns Accepted and saves the ranges and the adapter choice
 * separately, warning on each failure. runNetworkSettings runs the dialog with exec, while
 * loadNetworkSettings runs it through the prompt, and only when the settings file is missing.
 */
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

// Places a label at a rectangle given in dialog units and grows it to at least the label's size
// hint, so a wider text is not clipped; the label is owned by `parent`.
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
    // The returned DialogUnits turns every unit rectangle below into pixels for this dialog.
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

    m_adapterBox = new QComboBox(this);
    m_adapterBox->setObjectName(QStringLiteral("adapterCombo"));
    m_adapterBox->setAccessibleName(tr("网卡"));
    m_adapterBox->setGeometry(du.toPixels(46, 22, 243, 12));
    // The combo keeps its unit width but takes the taller of its size hint and 12 units, so a
    // style that draws taller combo boxes does not cut it.
    m_adapterBox->resize(m_adapterBox->width(),
                         std::max(m_adapterBox->sizeHint().height(), du.y(12)));
    auto *group = new QGroupBox(tr("网卡选择"), this);
    group->setGeometry(du.toPixels(7, 7, 296, 79));
    // The group box only frames the controls: it passes mouse events through and is lowered
    // beneath the widgets created around it, so they stay clickable.
    group->setAttribute(Qt::WA_TransparentForMouseEvents);
    group->lower();
    m_macEdit = new QLineEdit(this);
    m_macEdit->setObjectName(QStringLiteral("macEdit"));
    m_macEdit->setAccessibleName(QStringLiteral("MAC"));
    // The MAC field changes only through showAdapter, never by typing.
    m_macEdit->setReadOnly(true);
    m_macEdit->setGeometry(du.toPixels(45, 42, 244, 14));
    addLabel(this, du, {12, 24, 25, 8}, tr("网卡："));
    addLabel(this, du, {12, 45, 24, 8}, tr("MAC："));
    m_ipEdit = new IpAddressEdit(this);
    m_ipEdit->setObjectName(QStringLiteral("ipAddress"));
    m_ipEdit->setAccessibleName(tr("IP地址"));
    m_ipEdit->setGeometry(du.toPixels(45, 63, 100, 15));
    addLabel(this, du, {12, 65, 32, 8}, tr("IP地址："));
    m_fixedBox = new QCheckBox(tr("使用固定IP"), this);
    m_fixedBox->setObjectName(QStringLiteral("fixedIp"));
    m_fixedBox->setGeometry(du.toPixels(169, 66, 55, 10));
    // The check box grows to its size hint when its text needs more than the 55 by 10 units.
    m_fixedBox->resize(m_fixedBox->size().expandedTo(m_fixedBox->sizeHint()));

    m_rangesEdit = new QLineEdit(this);
    m_rangesEdit->setObjectName(QStringLiteral("searchRanges"));
    m_rangesEdit->setAccessibleName(tr("搜索范围"));
    // The same bound is used by storedRanges, so a stored text longer than this is never shown cut
    // short.
    m_rangesEdit->setMaxLength(int(kMaxSearchRangesText));
    m_rangesEdit->setPlaceholderText(tr("本机所在网段"));
    m_rangesEdit->setToolTip(
        tr("检测在线桌牌时搜索的地址：网段或起止地址，用逗号分隔，例如 10.1.0.0/22, "
           "10.2.5.1-10.2.5.200，最多4096个地址；留空为本机所在网段"));
    m_rangesEdit->setGeometry(du.toPixels(64, 93, 239, 14));
    addLabel(this, du, {7, 96, 56, 8}, tr("搜索范围："));
    // The ranges come after the fixed address in the tab order, before the buttons.
    setTabOrder(m_fixedBox, m_rangesEdit);
    setTabOrder(m_rangesEdit, ok);

    // activated fires only on the operator's choice, so the initial index set in fillFields does
    // not run showAdapter a second time.
    fillFields();
    connect(m_adapterBox, &QComboBox::activated, this, &NetworkDialog::showAdapter);
}

void NetworkDialog::fillFields() {
    m_adapterBox->clear();
    // Combo rows index into this copy, so a later change to the adapter list cannot shift them.
    m_adapters = AdapterList::instance().adapters();
    int selected = -1;
    for (int i = 0; i < m_adapters.size(); ++i) {
        // With two equal MAC texts the later adapter is preselected.
        if (!m_mac.isEmpty() && m_adapters[i].mac == m_mac)
            selected = i;
        m_adapterBox->addItem(m_adapters[i].description);
    }
    // With no matching MAC, `selected` stays -1, the combo has no current item and the MAC and IP
    // fields stay empty.
    m_adapterBox->setCurrentIndex(selected);
    if (selected >= 0)
        showAdapter(selected);
    if (m_fixedIp)
        m_ipEdit->setText(m_ip);
    m_fixedBox->setChecked(m_fixedIp);
    m_rangesEdit->setText(m_ranges);
}

void NetworkDialog::showAdapter(int index) {
    // Guards against the -1 of a combo with no current item.
    if (index < 0 || index >= m_adapters.size())
        return;
    // Choosing an adapter shows its address even over a typed fixed address.
    const AdapterEntry &adapter = m_adapters[index];
    m_macEdit->setText(adapter.mac);
    // An address text that is not IPv4 gives 0 from toIPv4Address.
    m_ipEdit->setAddress(QHostAddress(adapter.ip).toIPv4Address());
    // m_mac follows the adapter shown, so after OK it names the adapter last chosen, or the stored
    // one when none was.
    m_mac = adapter.mac;
}

void NetworkDialog::accept() {
    // The ranges are checked before any field is kept: on refusal the dialog stays open and the
    // public fields keep their earlier values.
    const QString ranges = m_rangesEdit->text().trimmed();
    const QString refused = nettexts::rangesRefused(parseSearchRanges(ranges));
    if (!refused.isEmpty()) {
        Prompt::warning(this, refused);
        m_rangesEdit->setFocus();
        return;
    }
    m_ranges = ranges;
    m_fixedIp = m_fixedBox->isChecked();
    // Without the fixed box, m_ip keeps the address passed in.
    if (m_fixedIp)
        m_ip = m_ipEdit->text();
    QDialog::accept();
}

namespace {
// The stored ranges to show; a text too long to be read is shown empty, and OK replaces it.
QString storedRanges(const QString &settingsIni) {
    const QString text = NetworkOptions::rangesText(settingsIni);
    // An overlong stored text is shown empty; after OK that empty text is what gets saved.
    return text.size() > kMaxSearchRangesText ? QString() : text;
}

// Shows the stored choice, runs the dialog with `run` and, after OK, keeps and saves the new one.
void chooseNetwork(NetworkSettings &settings, QWidget *owner,
                   const std::function<int(QDialog *)> &run) {
    const LocalAddress &current = settings.local();
    const QString settingsIni = QString::fromUtf16(kSettingsIni);
    NetworkDialog dialog(settings.choice().mac, current.fixed,
                         current.fixed ? current.ip : QString(), storedRanges(settingsIni), owner);
    // Any result but Accepted leaves both the settings and Settings.ini untouched.
    if (run(&dialog) != QDialog::Accepted)
        return;
    // The ranges are saved before the adapter choice and independently of it.
    if (!NetworkOptions::setRangesText(settingsIni, dialog.m_ranges))
        Prompt::warning(owner, nettexts::rangesSaveFailed());
    // A failed save is reported but the choice stays in force.
    if (!settings.choose(dialog.m_fixedIp, dialog.m_mac, dialog.m_ip))
        Prompt::warning(owner, netcfgtexts::settingsNotSaved());
}
} // namespace

void runNetworkSettings(NetworkSettings &settings, QWidget *owner) {
    // Runs the dialog modally with exec.
    chooseNetwork(settings, owner, [](QDialog *dialog) { return dialog->exec(); });
}

void loadNetworkSettings(NetworkSettings &settings, QWidget *owner) {
    // The load result decides both the warning text and whether the dialog follows.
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
