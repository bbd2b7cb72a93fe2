#pragma once

#include <QObject>
#include <QUndoStack>
#include <functional>

#include "layout/platedesign.h"
#include "meeting/meetingdocument.h"
#include "namelist/namelist.h"
#include "roomplan/seatmodel.h"

namespace delvora {

// The meeting being worked on: the name list, the plate design, the room plan and one history
// of every change made to them. Whatever the operator changes (an edit of the list, an import,
// a layout field, the background, the plate size, 排座, a seat moved) is one step of history(),
// so one 撤销 takes back whichever came last, and "unsaved" is simply "not where it was saved".
// The window and the command line both work on one.
class Meeting : public QObject {
    Q_OBJECT
public:
    explicit Meeting(QObject *parent = nullptr);
    ~Meeting() override;

    QUndoStack &history() { return m_history; }
    NameList &list() { return m_list; }
    const NameList &list() const { return m_list; }
    PlateDesign &design() { return m_design; }
    const PlateDesign &design() const { return m_design; }
    SeatModel &seats() { return m_seats; }
    const SeatModel &seats() const { return m_seats; }

    // Changes since the meeting was last saved, opened or begun.
    bool isModified() const { return !m_history.isClean(); }
    void markSaved() { m_history.setClean(); }

    // What the meeting's file keeps, as the meeting stands now.
    MeetingDocument document() const;
    // Takes a meeting as its file brought it; the history begins anew.
    void load(const MeetingDocument &document);
    // A meeting without entries and without a plan, in the current design; a new history.
    void clear();

    // Makes `change` of the design one step named `text` (see editDesign()).
    void editDesign(const QString &text, const std::function<void()> &change,
                    const QString &run = {});

private:
    void beginHistory();

    // The history is made first and goes last: every step refers to the parts below.
    QUndoStack m_history;
    NameList m_list{m_history};
    PlateDesign m_design;
    SeatModel m_seats{m_list};
};

} // namespace delvora
