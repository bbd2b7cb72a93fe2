/*
 * Keeps a label showing the counts of the name list and the plate board. Every row or data change
 * in either model restarts one single-shot timer with a zero interval, so a burst of signals
 * delivered before control returns to the event loop ends in a single recount.
 */
#include "gui/statuscounts.h"

#include <QLabel>

#include "namelist/namelist.h"
#include "net/plateboard.h"
#include "net/platecounts.h"

namespace delvora {

StatusCounts::StatusCounts(QLabel *label, const NameList &names, const PlateBoard &board,
                           QObject *parent)
    : QObject(parent), m_label(label), m_names(names), m_board(board) {
    m_pending.setSingleShot(true);
    m_pending.setInterval(0);
    connect(&m_pending, &QTimer::timeout, this, &StatusCounts::refresh);
    watch(&names);
    watch(&board);
    refresh();
}

void StatusCounts::watch(const QAbstractItemModel *m) {
    const auto later = [this] { m_pending.start(); };
    connect(m, &QAbstractItemModel::rowsInserted, this, later);
    connect(m, &QAbstractItemModel::rowsRemoved, this, later);
    connect(m, &QAbstractItemModel::modelReset, this, later);
    connect(m, &QAbstractItemModel::dataChanged, this, later);
}

void StatusCounts::refresh() {
    // Stopping the timer means a direct call cancels the recount that would otherwise still be
    // pending.
    m_pending.stop();
    m_label->setText(plateCountsText(countPlates(m_names.count(), m_board)));
}

} // namespace delvora
