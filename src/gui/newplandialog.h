#pragma once

#include <QDialog>
#include <QList>

#include "roomplan/roomplan.h"

class QComboBox;
class QSpinBox;

namespace delvora {

// 新建座位图: the blocks of the room (主席台, 课桌式 with its aisle, U形, 回字形, 圆桌; a block
// with no seats is left out), the first plate ID and the numbering.
class NewPlanDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewPlanDialog(QWidget *parent = nullptr);

    QList<BlockShape> blocks() const;
    int firstId() const;
    Numbering numbering() const;

    // The controls by what they set, for tests and automation.
    QSpinBox *spin(const QString &name) const;

private:
    QSpinBox *addSpin(const QString &name, const QString &accessible, int value, int maximum);
    QList<QSpinBox *> m_spins;
    QComboBox *m_numbering = nullptr;
};

} // namespace delvora
