/*
 * Holds the meeting's list, design and seats around one QUndoStack. It turns them into a
 * MeetingDocument and back, and resets the history whenever a meeting is loaded or cleared.
 */
#include "meeting/meeting.h"

#include "layout/editdesign.h"

namespace delvora {

Meeting::Meeting(QObject *parent) : QObject(parent) {}

Meeting::~Meeting() {
    // Its steps go before the parts they refer to, and nobody hears of it.
    m_history.blockSignals(true);
    // Signals are blocked first so that clearing during destruction reaches no connected receiver.
    m_history.clear();
}

MeetingDocument Meeting::document() const {
    MeetingDocument meeting;
    meeting.entries = m_list.entries();
    meeting.listFile = m_list.filePath();
    // The design is copied through takeDesign, which decides whether the picture is kept as its
    // JPEG file or re-encoded.
    meeting.takeDesign(m_design);
    meeting.roomPlan = m_seats.plan();
    return meeting;
}

void Meeting::load(const MeetingDocument &document) {
    m_seats.setPlan(document.roomPlan);
    m_list.replaceEntries(document.entries);
    m_list.setFilePath(document.listFile);
    document.giveDesign(m_design);
    beginHistory();
}

void Meeting::clear() {
    m_seats.setPlan({});
    m_list.replaceEntries({});
    m_list.setFilePath({});
    // The design is left as it is.
    beginHistory();
}

void Meeting::editDesign(const QString &text, const std::function<void()> &change,
                         const QString &run) {
    delvora::editDesign(m_history, m_design, text, change, run);
}

void Meeting::beginHistory() {
    // An emptied QUndoStack is clean, so isModified() turns false; the list is told it is saved as
    // well.
    m_history.clear();
    m_list.markSaved();
}

} // namespace delvora
