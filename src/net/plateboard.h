#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "common/platestates.h"
#include "namelist/idmap.h"
#include "net/platestate.h"

namespace delvora {

class ExpectedPictures;
class NameList;
class PlateRecord;

// The rows of the plate board: the plates that answered since the last sweep, one row per
// address in the order they first answered, with the columns ID, IP, 名字 (the name of the
// first name-list entry with that plate ID) and 状态 (online, offline, the progress and result
// of its picture, or not in the name list). Rows whose plates carry the same ID are marked
// "ID重复", naming the other addresses in the tooltip and the accessible text.
class PlateBoard : public QAbstractTableModel, public PlateStates {
    Q_OBJECT
public:
    enum Column { IdColumn, IpColumn, NameColumn, StateColumn, ColumnCount };

    explicit PlateBoard(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The name list that the 名字 column follows, through every later change of it.
    void setNameList(const NameList *names);
    // What each plate is to show and what it is known to show. With both, a listed plate that
    // answers reads 已更新 (with the time it took its picture) while it shows its entry's picture
    // and 待更新 otherwise; a plate whose last delivery failed while it is out of date says both.
    void setPictures(const ExpectedPictures *expected, const PlateRecord *record);

    // Empties the board for a new sweep.
    void clear();
    // An answer of the plate at `address`: its row takes the ID (and an offline plate is
    // online again), or a new last row is added.
    void answer(const QString &address, const QString &plateId);
    // The progress or result of a picture delivery to the plate at `address`, if listed.
    void setState(const QString &address, PlateState state, int percent);

    // The address of the plate with this ID text; of several matching rows the one that
    // answered last wins. Empty when the plate is not listed.
    QString findAddress(const QString &plateId) const;
    // The row of that plate, -1 when it is not listed.
    int rowOfId(const QString &plateId) const;
    // The state of a row's plate; a plate no entry carries counts as NotListed, unless it is
    // a seat's, which is to be blanked.
    PlateState state(int row) const;
    // Whether the row's plate is to be sent its picture to show what its entry gives now: it
    // answers, is not being sent one, is listed, and does not show that picture (as far as known).
    bool needsPicture(int row) const;
    // The same for a plate that is to show the picture with this key.
    bool needsPicture(int row, const QByteArray &key) const;
    // Every listed ID with the address findAddress() gives for it, as it is now.
    QHash<QString, QString> addressesById() const;
    // Every listed ID with the row rowOfId() gives for it.
    QHash<QString, int> rowsById() const;
    // The state and 状态 cell of each ID's row in rowsById(), for the seats of the room plan.
    QHash<QString, StateShown> statesById() const override;
    void watchStates(QObject *receiver, std::function<void()> changed) const override;
    // The addresses on the board, first row first.
    QStringList addresses() const;
    QString plateId(int row) const;
    QString address(int row) const;

private:
    // What a row shows besides its ID and address, derived from its state, the name list
    // and the other rows.
    struct Shown {
        QString id;
        QString name;
        QString state; // the 状态 cell
        QString full;  // the 状态 cell with the other addresses of its ID: tooltip, readout
        QColor mark;
        bool greyed = false;
        bool operator==(const Shown &) const = default;
    };
    struct Row {
        QString address;
        QString id;
        PlateState state = PlateState::Online;
        int percent = 0;
        QString time;       // when it took its last picture
        quint64 answer = 0; // number of its last answer
        Shown shown;
    };

    int rowOf(const QString &address) const;
    Shown shownOf(const Row &row) const;
    // The row's state as shown, and whether its plate shows what its entry gives now.
    PlateState shownState(const Row &row) const;
    // Whether an entry present carries the ID, or it is the plate of a seat nobody sits on
    // (which is to show the blank background).
    bool isListed(const QString &id) const;
    bool isStale(const Row &row) const;
    bool isStale(const Row &row, const QByteArray &key) const;
    QString updatedTime(const Row &row) const;
    // Recomputes what every row shows and reports the cells that changed.
    void refresh();
    // The same for the rows that carry one of these IDs, or for one row: an answer or a
    // state touches no other rows, so that a sweep or an update stays linear in the plates.
    void refreshIds(const QStringList &ids);
    void refreshRow(int row);
    void refreshNames();

    QList<Row> m_rows;
    QHash<QString, int> m_rowOfAddress;
    QHash<QString, QList<int>> m_rowsOfId; // plate ID text -> its rows, first row first
    QPointer<const NameList> m_names;
    QPointer<const ExpectedPictures> m_expected;
    QPointer<const PlateRecord> m_record;
    IdMap<QString> m_nameOfId; // plate ID text -> name of the first entry with it
    quint64 m_answers = 0;     // answers so far; orders the rows by their last answer
};

} // namespace delvora
