/*
 * Builds the 更新名单 preview from a comparison of the current list with a revision, and turns the
 * operator's ticks into a MergeChoice. mergeRevision runs the whole command around it: it
 * compares, stops with a note when nothing differs, shows the dialog, asks again before an empty
 * revision deletes everything, and only then hands the choice to mergeIntoList. The tree holds one
 * top-level item per group in the order of kGroups, and choice reads only their check states and
 * the ID box.
 */
#include "gui/mergedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/prompt.h"
#include "namelist/namelist.h"

namespace delvora {

namespace {
using mergetexts::Group;
// group() finds items by int(Group), so this order must match the enum's values; kGroupNames and
// the lists from itemTexts are indexed by the same position.
constexpr Group kGroups[] = {Group::Added, Group::Removed, Group::Changed, Group::Moved};
const char *const kGroupNames[] = {"mergeAdded", "mergeRemoved", "mergeChanged", "mergeMoved"};
} // namespace

MergeDialog::MergeDialog(const QList<NameRecord> &current, const QList<NameRecord> &revision,
                         const ListComparison &comparison, QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("MergeDialog"));
    setWindowTitle(tr("更新名单"));
    setAccessibleName(tr("更新名单"));

    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("新名单按名字和单位名称与当前名单对照。勾选要接受的更改："), this);
    intro->setObjectName(QStringLiteral("mergeIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    // The warning appears only when the revision is empty and the current list has entries to
    // lose.
    if (revision.isEmpty() && !current.isEmpty()) {
        auto *warning = new QLabel(
            tr("新名单没有条目：接受“删除”将删除当前名单的全部%1个条目。").arg(current.size()),
            this);
        warning->setObjectName(QStringLiteral("mergeEmptyWarning"));
        warning->setWordWrap(true);
        QFont bold = warning->font();
        bold.setBold(true);
        warning->setFont(bold);
        layout->addWidget(warning);
    }

    m_groups = new QTreeWidget(this);
    m_groups->setObjectName(QStringLiteral("mergeGroups"));
    m_groups->setAccessibleName(tr("更改"));
    m_groups->setHeaderHidden(true);
    m_groups->setColumnCount(1);
    m_groups->setUniformRowHeights(true);
    const QList<QStringList> items = mergetexts::itemTexts(current, revision, comparison);
    // All four groups are made, even empty ones, so group() finds an item for every Group.
    for (int g = 0; g < 4; ++g) {
        auto *group = new QTreeWidgetItem(m_groups);
        group->setText(0, mergetexts::groupHeading(kGroups[g], int(items[g].size())));
        // A fixed key is kept beside the heading, whose text changes with the count.
        group->setData(0, Qt::UserRole, QString::fromLatin1(kGroupNames[g]));
        // An empty group gets no check box and keeps an unset check state, which reads as
        // Unchecked, so choice reports it as not accepted.
        group->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                        (items[g].isEmpty() ? Qt::NoItemFlags : Qt::ItemIsUserCheckable));
        if (!items[g].isEmpty())
            group->setCheckState(0, Qt::Checked);
        for (const QString &text : items[g]) {
            auto *item = new QTreeWidgetItem(group);
            item->setText(0, text);
            // Change lines have no check box: each group is accepted or left as a whole.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        group->setExpanded(true);
        m_groupItems << group;
    }
    m_groups->setMinimumSize(460, 320);
    layout->addWidget(m_groups, 1);

    m_useNewIds = new QCheckBox(tr("使用新名单中的ID"), this);
    m_useNewIds->setObjectName(QStringLiteral("mergeUseNewIds"));
    m_useNewIds->setAccessibleName(tr("使用新名单中的ID"));
    m_useNewIds->setToolTip(
        tr("不勾选时，保留的条目保持原来的ID（座位）；新增的条目在其ID空出时使用新名单中的ID。"));
    layout->addWidget(m_useNewIds);

    auto *buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("mergeButtons"));
    QPushButton *ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("mergeOk"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("mergeCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QTreeWidgetItem *MergeDialog::group(mergetexts::Group group) const {
    // value returns nullptr for an index out of range instead of failing.
    return m_groupItems.value(int(group));
}

MergeChoice MergeDialog::choice() const {
    const auto accepted = [this](Group g) { return group(g)->checkState(0) == Qt::Checked; };
    // The braces fill MergeChoice in its member order: added, removed, changed, moved, then the ID
    // option.
    return {accepted(Group::Added), accepted(Group::Removed), accepted(Group::Changed),
            accepted(Group::Moved), m_useNewIds->isChecked()};
}

bool mergeRevision(QWidget *window, NameList &list, const QList<NameRecord> &revision) {
    // Copied once, so the comparison, the dialog's texts and the count in the question all see the
    // same entries.
    const QList<NameRecord> current = list.entries();
    const ListComparison comparison = compareLists(current, revision);
    if (comparison.isEmpty()) {
        Prompt::plain(window, MergeDialog::tr("新名单与当前名单相同，没有需要更新的内容。"));
        return false;
    }
    MergeDialog dialog(current, revision, comparison, window);
    // Cancelling or closing the dialog changes nothing.
    if (Prompt::instance().runDialog(&dialog) != QDialog::Accepted)
        return false;
    const MergeChoice choice = dialog.choice();
    // The second question comes only when 删除 was accepted; with it unchecked an empty revision
    // goes straight to the merge. With 12 current entries it asks about all 12.
    if (revision.isEmpty() && choice.removed &&
        !Prompt::ask(window, MergeDialog::tr("新名单没有条目。确定删除当前名单的全部%1个条目吗？")
                                 .arg(current.size())))
        return false;
    // Its result becomes the function's: whether the list changed.
    return mergeIntoList(list, revision, comparison, choice);
}

} // namespace delvora
