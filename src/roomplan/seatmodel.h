#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QTimer>
#include <memory>

#include "common/platestates.h"
#include "layout/picturekey.h"
#include "layout/picturerun.h"
#include "layout/platetexts.h"
#include "namelist/idmap.h"
#include "roomplan/roomplan.h"

namespace delvora {

class NameList;

// The seats of the room plan as items, one row per seat, for the plan's view: the label, the
// plate ID, the name and organisation of the first entry with that ID, the plate's state on the
// board and the entry's thumbnail. Follows every change of the list and the board. The plan is
// edited here (a new plan, seats moved, added, removed, renumbered), each edit a step of the
// list's history (a meeting's, which holds the list too); 排座 and the seat swaps are steps of
// the list itself.
class SeatModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        IdRole,
        NameRole,
        OrganisationRole,
        EntryRole,     // the list position of the seat's entry, -1 for 空位
        StateRole,     // the PlateState as int, -1 when the plate is not on the board
        StateTextRole, // what the board says, or 未找到
        SharedIdRole,  // another seat carries the same plate ID
        PositionRole,  // QPointF in seat widths
        ThumbnailRole, // QImage, null until made
        FixedRole,     // 固定座位: 排座 leaves the seat and its entry alone
    };

    explicit SeatModel(NameList &list, QObject *parent = nullptr);

    // The plate board whose states the seats show (the board in the window); null for none.
    void setBoard(const PlateStates *board);

    const RoomPlan &plan() const { return m_plan; }
    // The plan as a meeting brings it, or as a step of the history brings it back: no step.
    void setPlan(RoomPlan plan);
    // 新建座位图: the plan replaced, as one step.
    void replacePlan(RoomPlan plan);

    int seatCount() const { return int(m_plan.seats.size()); }
    // The list position of the first entry carrying the seat's ID, -1 for none.
    int entryOfSeat(int seat) const;
    // The seat with the entry's ID, -1 for none.
    int seatOfEntry(int position) const;
    // The entries present whose ID no seat has, ascending (an absent entry waits for no seat).
    QList<int> unseatedEntries() const;
    // The seat at `point` (seat widths), -1 for none.
    int seatAt(QPointF point) const;

    // Hand edits of the plan; false (and nothing changed) when the result would put two seats
    // on one spot or give an ID outside 0-9999.
    bool moveSeat(int seat, QPointF to);
    bool setSeatId(int seat, const QString &text);
    bool setSeatLabel(int seat, const QString &label);
    int addSeat(QPointF at); // the new seat, -1 when the spot is taken or the plan is full
    bool removeSeat(int seat);
    // 固定座位 (`fixed`) or 取消固定 of the seats whose mark differs: one step; false when none.
    bool setFixed(const QList<int> &seats, bool fixed);
    // The plate IDs of the seats, in seat order.
    QStringList seatIds() const;
    // The plate IDs of the seats no entry present sits on (空位), each once, in seat order;
    // of `seats` only, or of every seat when that is null.
    QStringList emptySeatIds(const QList<int> *seats = nullptr) const;

    // The look thumbnails are made with: a seat shows the thumbnail of its entry's picture in
    // it. Another look drops the thumbnails made before.
    void setThumbnailLook(const PictureLook &look);
    // The picture key (pictureKey()) of an entry's picture in that look.
    QByteArray pictureKeyOf(int entry) const;
    // The thumbnail of the plate picture with this key (made elsewhere), and whether it is made.
    void setThumbnail(const QByteArray &key, const QImage &thumbnail);
    bool hasThumbnail(const QByteArray &key) const { return m_thumbnails.contains(key); }
    void clearThumbnails();

    // The text a screen reader reads for a seat.
    QString readout(int seat) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // The plan itself changed (not the list or the board).
    void planChanged();
    // Which entries have no seat may have changed.
    void seatingChanged();

private:
    void refreshEntries();
    void refreshAll();
    bool fits(const Seat &seat, int except) const;
    // The plan was just edited from `before`: one step of the history named `text`.
    void recordEdit(RoomPlan before, const QString &text);

    NameList &m_list;
    std::unique_ptr<QObject> m_boardWatch; // the board's connections end with it
    RoomPlan m_plan;
    IdMap<int> m_entryOfId; // first entry of each ID
    QHash<QString, PlateStates::StateShown> m_boardStates;
    QList<bool> m_shared;
    PictureLook m_look;
    PictureKeyer m_keyer{m_look};           // the keys of pictures in that look
    QHash<QByteArray, QImage> m_thumbnails; // by picture key
    mutable QList<QByteArray> m_keyOfEntry; // made when first asked for, empty for not yet
    QTimer m_thumbnailsChanged;
};

} // namespace delvora
