#pragma once

#include <QDialog>
#include <QList>

#include "namelist/listmerge.h"
#include "namelist/namerecord.h"

class QCheckBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace delvora {

class NameList;

// The preview of 更新名单: the four groups (新增, 删除, 修改, 顺序变化) with their counts, each
// group checked to accept it or unchecked to leave it, each change a readable line under its
// group; "使用新名单中的ID"; 确定 and 取消. A revision without rows says that every entry would
// be deleted.
class MergeDialog : public QDialog {
    Q_OBJECT
public:
    MergeDialog(const QList<NameRecord> &current, const QList<NameRecord> &revision,
                const ListComparison &comparison, QWidget *parent = nullptr);

    // The groups accepted and the ID option, as they stand.
    MergeChoice choice() const;
    QTreeWidget *groups() const { return m_groups; }
    QTreeWidgetItem *group(mergetexts::Group group) const;
    QCheckBox *useNewIds() const { return m_useNewIds; }

private:
    QTreeWidget *m_groups = nullptr;
    QList<QTreeWidgetItem *> m_groupItems; // in the order of mergetexts::Group
    QCheckBox *m_useNewIds = nullptr;
};

// 更新名单 with the revision already read: the preview, the question before a revision without
// rows deletes every entry, and the merge as one step of the list's history. Says so and
// changes nothing when the revision changes nothing. Returns whether the list changed.
bool mergeRevision(QWidget *window, NameList &list, const QList<NameRecord> &revision);

} // namespace delvora
