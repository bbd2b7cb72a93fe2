#pragma once

#include <QObject>
#include <QTimer>

class QAbstractItemModel;
class QLabel;

namespace delvora {

class NameList;
class PlateBoard;

// The status bar's sum of the list and the plates ("名单 12 · 在线 10 · 已更新 8 · 离线 2"),
// kept up with every change of either. Changes that come in a burst (an update's progress) are
// summed once, after the burst.
class StatusCounts : public QObject {
    Q_OBJECT
public:
    StatusCounts(QLabel *label, const NameList &names, const PlateBoard &board,
                 QObject *parent = nullptr);

    // Sums up now.
    void refresh();

private:
    void watch(const QAbstractItemModel *model);

    QLabel *m_label;
    const NameList &m_names;
    const PlateBoard &m_board;
    QTimer m_pending;
};

} // namespace delvora
