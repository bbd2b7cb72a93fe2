// One meeting, one history: every kind of change is one step, undone and redone to the byte,
// and the meeting counts as modified exactly while its history is away from where it was saved.
#include <QtTest>
#include <functional>

#include "layout/editdesign.h"
#include "meeting/meeting.h"
#include "roomplan/seatbyrank.h"
#include "support/drawpictures.h"
#include "support/sampleentries.h"
#include "support/sampleplan.h"

using namespace delvora;
using namespace delvora::test;
using namespace Qt::StringLiterals;

namespace {

using Edit = std::function<void(Meeting &)>;

// What an operator can see of a meeting: every plate's picture, the plan and the list.
struct Snapshot {
    // Pictures drawn for every entry, so any change to the design, its size or the texts shows up
    // byte for byte.
    QList<QByteArray> pictures;
    RoomPlan plan;
    QList<NameRecord> entries;
    // The defaulted == compares all three members, which lets undo be checked as an exact return
    // to before.
    bool operator==(const Snapshot &) const = default;
};

// Texts are taken in list order, so reordering entries also changes the snapshot.
Snapshot snapshot(Meeting &meeting) {
    QList<PlateTexts> texts;
    for (const NameRecord &entry : meeting.list().entries())
        texts.append(entry.texts());
    return {drawPictures(meeting.design().look(), texts), meeting.seats().plan(),
            meeting.list().entries()};
}

// A 640×360 dark blue picture with a white line every 9 rows, unlike the default background in
// many pixels.
QImage stripes() {
    QImage picture(640, 360, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    for (int y = 0; y < picture.height(); y += 9)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, Qt::white);
    return picture;
}

// Copies the row, lets change edit the copy, then sets it back inside editDesign. Calls given the
// same non-empty run text merge into one step, as aDragIsOneStep shows; with the empty default
// each call stands alone.
void changeRow(Meeting &meeting, int index, const std::function<void(RowStyle &)> &change,
               const QString &run = {}) {
    RowStyle row = meeting.design().row(index);
    change(row);
    meeting.editDesign(
        QStringLiteral("修改字体"), [&] { meeting.design().setRow(index, row); }, run);
}

} // namespace

// Lets an Edit be a QTest data column.
Q_DECLARE_METATYPE(Edit)

class TestMeeting : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Drops the meeting so init gives every test function a fresh one.
    void cleanup() { m_meeting.reset(); }
    void everyChangeIsOneStep_data();
    void everyChangeIsOneStep();
    void aDragIsOneStep();
    void unchangedDesignMakesNoStep();
    void settingBackIsUndoing();
    void modifiedFollowsTheHistory();
    void listKeepsItsOwnSavedState();
    void loadBeginsANewHistory();

private:
    std::unique_ptr<Meeting> m_meeting;
};

void TestMeeting::init() {
    m_meeting = std::make_unique<Meeting>();
    Meeting &m = *m_meeting;
    m.design().replace(PlateLayout(), {1024, 600}, QImage(), {});
    m.list().replaceEntries(sampleEntries(4));
    m.seats().setPlan(samplePlan());
    // Marks the set-up state as saved, so each test starts unmodified with an empty history.
    m.markSaved();
}

void TestMeeting::everyChangeIsOneStep_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("step");
    // Each row carries the edit and the undo text its single step must show.
    const auto add = [](const char *name, const QString &step, Edit edit) {
        QTest::newRow(name) << edit << step;
    };
    add("list edit", u"名字"_s,
        [](Meeting &m) { QVERIFY(m.list().editCell(1, NameList::NameColumn, u"王副局长"_s)); });
    add("layout field", u"修改字体"_s,
        [](Meeting &m) { changeRow(m, 1, [](RowStyle &r) { r.color = Qt::blue; }); });
    add("background colour", u"单色背景"_s, [](Meeting &m) {
        m.editDesign(u"单色背景"_s, [&] { m.design().setBackColor(QColor(0, 90, 0)); });
    });
    add("background picture", u"图片背景"_s, [](Meeting &m) {
        m.editDesign(u"图片背景"_s, [&] { m.design().setBackgroundPicture(stripes()); });
    });
    add("plate size", u"分辨率"_s, [](Meeting &m) {
        m.editDesign(u"分辨率"_s, [&] { m.design().setPlateSize(800, 480, false); });
    });
    add("new plan", u"新建座位图"_s, [](Meeting &m) {
        RoomPlan plan = samplePlan();
        plan.seats.removeLast();
        m.seats().replacePlan(plan);
    });
    add("seat moved", u"移动座位"_s,
        [](Meeting &m) { QVERIFY(m.seats().moveSeat(0, QPointF(20, 20))); });
    add("seat added", u"添加座位"_s, [](Meeting &m) { QVERIFY(m.seats().addSeat({30, 30}) >= 0); });
    add("seat removed", u"删除座位"_s, [](Meeting &m) { QVERIFY(m.seats().removeSeat(2)); });
    add("seat ID typed", u"座位ID"_s, [](Meeting &m) { QVERIFY(m.seats().setSeatId(0, u"7"_s)); });
    add("seat label typed", u"座位名称"_s,
        [](Meeting &m) { QVERIFY(m.seats().setSeatLabel(0, u"贵宾"_s)); });
    add("排座", u"排座"_s, [](Meeting &m) {
        QVERIFY(seatByRank(m.list(), m.seats().plan(), SeatOrder::CentreLeftFirst));
    });
    add("seat drag", u"交换座位"_s, [](Meeting &m) { QVERIFY(m.list().swapSeats(0, 2)); });
}

void TestMeeting::everyChangeIsOneStep() {
    QFETCH(Edit, edit);
    QFETCH(QString, step);
    Meeting &m = *m_meeting;
    const Snapshot before = snapshot(m);
    edit(m);
    // A failing QVERIFY inside the edit returns only from the lambda, so this stops the test
    // before later checks run on a failed edit.
    if (QTest::currentTestFailed())
        return;
    const Snapshot after = snapshot(m);
    // The edit must change something visible, or undoing it would prove nothing.
    QVERIFY(!(after == before));
    QCOMPARE(m.history().count(), 1);
    QCOMPARE(m.history().undoText(), step);
    QVERIFY(m.isModified());

    m.history().undo();
    QVERIFY(snapshot(m) == before);
    QVERIFY(!m.isModified());
    m.history().redo();
    QVERIFY(snapshot(m) == after);
    QVERIFY(m.isModified());
}

void TestMeeting::aDragIsOneStep() {
    // Moves of one drag (or the digits typed into one edit) merge; the next drag is a step of
    // its own, and a run that ends where it began leaves none.
    Meeting &m = *m_meeting;
    const PlateLayout start = m.design().layout();
    for (int i = 1; i <= 5; ++i)
        changeRow(
            m, 0, [](RowStyle &r) { r.indentTop += 3; }, u"drag 1"_s);
    // Five moves of 3 with run "drag 1" add up to 15 but leave a single step.
    QCOMPARE(m.history().count(), 1);
    const PlateLayout dragged = m.design().layout();
    changeRow(
        m, 0, [](RowStyle &r) { r.indentLeft += 3; }, u"drag 2"_s);
    QCOMPARE(m.history().count(), 2);
    m.history().undo();
    QVERIFY(m.design().layout() == dragged);
    m.history().undo();
    QVERIFY(m.design().layout() == start);

    m.history().clear();
    changeRow(
        m, 2, [](RowStyle &r) { r.indentLeft = 1; }, u"indent"_s);
    changeRow(
        m, 2, [](RowStyle &r) { r.indentLeft = 0; }, u"indent"_s);
    // Setting 1 and then 0 under one run ends where it began, so the merged step disappears and
    // the history index is back at 0.
    QCOMPARE(m.history().index(), 0);
    QVERIFY(m.design().layout() == start);
}

void TestMeeting::settingBackIsUndoing() {
    // A field set back to what it was before the last step takes that step back: a meeting saved
    // before it counts as unchanged again, one saved after it as changed.
    Meeting &m = *m_meeting;
    const DesignState saved = m.design().state();
    m.editDesign(u"单色背景"_s, [&] { m.design().setBackColor(QColor(1, 2, 3)); });
    changeRow(m, 1, [](RowStyle &r) { r.alignV = 0; });
    QVERIFY(m.isModified());
    // Setting alignV back to 1 undoes the alignV step instead of adding one.
    changeRow(m, 1, [](RowStyle &r) { r.alignV = 1; });
    // Setting the colour back to its value at init undoes the colour step in the same way, so the
    // state equals the saved one and both steps remain redoable.
    m.editDesign(u"单色背景"_s, [&] { m.design().setBackColor(QColor(255, 0, 0)); });
    QVERIFY(!m.isModified());
    QVERIFY(m.design().state() == saved);
    QVERIFY(m.history().canRedo());

    m.history().redo();
    // Now the saved point lies after the colour step, so setting the colour back leaves the saved
    // state.
    m.markSaved();
    m.editDesign(u"单色背景"_s, [&] { m.design().setBackColor(QColor(255, 0, 0)); });
    QVERIFY(m.isModified());
}

void TestMeeting::unchangedDesignMakesNoStep() {
    Meeting &m = *m_meeting;
    const QColor now = m.design().layout().backColor;
    m.editDesign(u"单色背景"_s, [&] { m.design().setBackColor(now); });
    changeRow(m, 1, [](RowStyle &) {});
    QCOMPARE(m.history().count(), 0);
    // Edits that change nothing add no step and do not mark the meeting modified.
    QVERIFY(!m.isModified());
}

void TestMeeting::modifiedFollowsTheHistory() {
    Meeting &m = *m_meeting;
    QSignalSpy clean(&m.history(), &QUndoStack::cleanChanged);
    changeRow(m, 1, [](RowStyle &r) { r.autoFit = true; });
    QVERIFY(m.seats().moveSeat(0, QPointF(20, 20)));
    // Saved after two steps; undo and redo move away from and back to that point.
    m.markSaved();
    QVERIFY(!m.isModified());
    m.history().undo();
    QVERIFY(m.isModified());
    m.history().redo();
    QVERIFY(!m.isModified());
    // A new step after undoing drops the saved one: nothing leads back to it.
    m.history().undo();
    // This new step discards the redoable step that led to the saved state.
    QVERIFY(m.list().editCell(0, NameList::TitleColumn, u"主任"_s));
    QVERIFY(m.isModified());
    m.history().undo();
    // The saved point can no longer be reached, so undoing further still leaves the meeting
    // modified.
    QVERIFY(m.isModified());
    QVERIFY(clean.count() >= 4);
}

void TestMeeting::listKeepsItsOwnSavedState() {
    // The list's own question ("名单已修改") asks about the list alone: a layout step is no
    // change of the list, and undoing a list edit makes the list as saved again.
    Meeting &m = *m_meeting;
    QSignalSpy modified(&m.list(), &NameList::modifiedChanged);
    changeRow(m, 1, [](RowStyle &r) { r.color = Qt::green; });
    QVERIFY(!m.list().isModified());
    QVERIFY(m.list().editCell(0, NameList::NameColumn, u"甲"_s));
    QVERIFY(m.list().isModified());
    changeRow(m, 1, [](RowStyle &r) { r.color = Qt::red; });
    m.history().undo();
    QVERIFY(m.list().isModified());
    m.history().undo();
    QVERIFY(!m.list().isModified());
    m.history().redo();
    m.list().markSaved();
    QVERIFY(!m.list().isModified());
    m.history().undo();
    QVERIFY(m.list().isModified());
    // Five changes: the edit (modified), undo of the list edit (unmodified), redo (modified),
    // markSaved (unmodified), undo (modified). The layout steps add none.
    QCOMPARE(modified.count(), 5);
}

void TestMeeting::loadBeginsANewHistory() {
    Meeting &m = *m_meeting;
    QVERIFY(m.list().editCell(0, NameList::NameColumn, u"甲"_s));
    changeRow(m, 1, [](RowStyle &r) { r.color = Qt::green; });
    const MeetingDocument saved = m.document();
    Meeting other;
    other.load(saved);
    QCOMPARE(other.history().count(), 0);
    // Loading starts an empty history and counts as unmodified, though its data match the edited
    // meeting.
    QVERIFY(!other.isModified());
    QCOMPARE(other.list().entries(), m.list().entries());
    QVERIFY(other.design().layout() == m.design().layout());
    QCOMPARE(other.seats().plan(), m.seats().plan());

    m.clear();
    QCOMPARE(m.history().count(), 0);
    QCOMPARE(m.list().count(), 0);
    QCOMPARE(m.seats().seatCount(), 0);
    // clear empties the history, the list and the seats, but keeps the design.
    QVERIFY(m.design().layout() == other.design().layout()); // the design is kept
}

QTEST_MAIN(TestMeeting)
#include "test_meeting.moc"
