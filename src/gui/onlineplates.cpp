/*
 * Binds the plate board model to the main window's online list and keeps the ID edit in step with
 * the operator's selection. The selection mark (m_markSet together with the view's current index)
 * records whether the operator selected anything since the last clear; selectionMark, markedRow
 * and showMarkedId all read it. detectPlates clears the board with m_clearing set, so the
 * selection signals the clear causes leave the ID edit alone, and then starts the sweep.
 * selectionMark, selectedRows and showMarkedId use the view and the edit given to attach.
 */
#include "gui/onlineplates.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTreeView>

#include "gui/markedcellwidth.h"
#include "gui/prompt.h"
#include "net/nettexts.h"
#include "net/platereply.h"
#include "net/platesweep.h"

namespace delvora {

OnlinePlates::OnlinePlates(QObject *parent) : QObject(parent) {}

void OnlinePlates::attach(QTreeView *list, QLineEdit *idEdit) {
    m_list = list;
    m_idEdit = idEdit;
    m_list->setModel(&m_board);
    // At the smallest window the 状态 column starts in view; a larger window shows it whole.
    // The ID cell holds the state mark and an ID of up to four digits.
    QHeaderView *header = m_list->header();
    // Only three columns are sized; the rest keep the header's default width.
    header->resizeSection(PlateBoard::IdColumn, markedCellWidth(m_list));
    header->resizeSection(PlateBoard::IpColumn, 95);
    header->resizeSection(PlateBoard::NameColumn, 50);
    // Only a non-empty new selection sets the mark; deselecting does not reset it, so the mark
    // outlives the selection.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected) {
                if (!selected.isEmpty())
                    m_markSet = true;
                showMarkedId();
            });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &OnlinePlates::showMarkedId);
}

QStringList OnlinePlates::detectPlates(ProbePacer &pacer, const SearchRanges &ranges,
                                       const QString &localIp, QWidget *owner) {
    {
        // Clearing is no item change the operator made: the ID edit keeps its text.
        const QScopedValueRollback<bool> clearing(m_clearing, true);
        m_board.clear();
        m_markSet = false;
    }
    const std::optional<QStringList> probed = sweepPlates(pacer, ranges, localIp);
    // The sweep returns no list when there is no local address to send from.
    if (!probed) {
        Prompt::warning(owner, nettexts::noLocalAddress());
        return {};
    }
    return *probed;
}

void OnlinePlates::setNameList(const NameList *names) {
    m_board.setNameList(names);
}

void OnlinePlates::listReply(const PlateReply &reply) {
    m_board.answer(reply.sender.toString(), QString::number(reply.plateId));
}

void OnlinePlates::setPlateState(const QString &address, PlateState state, int percent) {
    m_board.setState(address, state, percent);
}

QString OnlinePlates::findPlateIp(const QString &plateId) const {
    return m_board.findAddress(plateId);
}

int OnlinePlates::selectionMark() const {
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    // The mark needs both an operator selection since the last clear and a valid current index;
    // the row returned is the current one, which may no longer be selected.
    if (!m_markSet || !current.isValid())
        return -1;
    return current.row();
}

int OnlinePlates::markedRow(QWidget *owner) const {
    const int mark = selectionMark();
    if (mark < 0)
        Prompt::plain(owner, nettexts::selectPlateToChange());
    return mark;
}

QList<int> OnlinePlates::selectedRows() const {
    QList<int> rows;
    const QItemSelectionModel *selection = m_list->selectionModel();
    const int count = m_board.rowCount();
    // Rows are tested in board order on the ID column only, so the list comes out ascending.
    for (int i = 0; i < count; ++i) {
        if (selection->isSelected(m_board.index(i, PlateBoard::IdColumn)))
            rows << i;
    }
    return rows;
}

QString OnlinePlates::rowId(int row) const {
    return m_board.plateId(row);
}

QString OnlinePlates::rowIp(int row) const {
    return m_board.address(row);
}

void OnlinePlates::showMarkedId() {
    // While the board is cleared, the edit keeps whatever the operator typed.
    if (m_clearing)
        return;
    const int mark = selectionMark();
    m_idEdit->setText(mark < 0 ? QString() : m_board.plateId(mark));
}

} // namespace delvora
