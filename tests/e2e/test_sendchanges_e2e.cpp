/*
 * Runs the real main window end to end against simulated plates on loopback addresses, covering
 * 待更新 states and which pictures 发送更改 sends. Each test calls open, which starts a PlateSim in the
 * place's folder, builds a window through LoopbackPlace, appends entries and waits for detection
 * to list every plate. Tests then click the window's buttons and wait on two things: the
 * simulator's log lines, counted through picturesReceived, and the per-row states of the plate
 * board. A fresh LoopbackPlace is created in init and torn down in cleanup, so each test function
 * and each data row starts from an empty folder. exactlyTheChangedPlatesAreSent is data-driven:
 * each row carries a Change applied to the window and the sorted IDs it should put out of date.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeView>
#include <QtTest>
#include <functional>

#include "gui/mainwindow.h"
#include "gui/onlineplates.h"
#include "gui/platepanel.h"
#include "net/plateboard.h"
#include "net/platerecord.h"
#include "roomplan/seatbyrank.h"
#include "roomplan/seatmodel.h"
#include "support/drawpictures.h"
#include "support/listcells.h"
#include "support/loopbackplace.h"
#include "support/platesim.h"

using namespace delvora;
using namespace delvora::test;
using namespace Qt::StringLiterals;

namespace {

// Plates 5, 7, 9 and 11, each entry's texts its own.
QList<NameRecord> fourEntries() {
    // Tests edit rows by index, so row 0 is plate 5's entry and row 3 is plate 11's.
    return {{1, u"5"_s, u"国家发展和改革委员会"_s, u"张伟"_s, u"副主任"_s},
            {2, u"7"_s, u"财政部"_s, u"李娜"_s, u"司长"_s},
            {3, u"9"_s, u"教育部"_s, u"王芳"_s, u"处长"_s},
            {4, u"11"_s, u"外交部"_s, u"刘洋"_s, u"参赞"_s}};
}

// Listed in text order, which is how idsIn sorts, so "11" comes before "5"; every comparison with
// idsIn relies on this order.
const QStringList kAll{u"11"_s, u"5"_s, u"7"_s, u"9"_s};

// A background JPEG cannot shrink: its pictures are far larger than a connection holds while
// a plate does not read.
QImage noise() {
    QImage image(1024, 600, QImage::Format_RGB32);
    // A fixed seed gives the same picture on every run.
    QRandomGenerator random(11);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return image;
}

QImage stripes() {
    QImage image(400, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x / 20) % 2 ? 0xff203060u : 0xff806020u);
    return image;
}

using Change = std::function<void(MainWindow &)>;

} // namespace

// Lets addColumn and QFETCH carry the std::function through test data.
Q_DECLARE_METATYPE(Change)

// 待更新 and 发送更改 in the real window, against simulated plates on loopback.
class TestSendChangesE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exactlyTheChangedPlatesAreSent_data();
    void exactlyTheChangedPlatesAreSent();
    void editDuringASlowUpdate();
    void restartKeepsWhatPlatesShow();
    void failedDeliveriesStayOutOfDate();
    void plateCommandsMoveOrDropTheRecord();
    void anEmptiedSeatIsBlanked();

private:
    // Plate i is given address 127.0.0.(i+2), so the first plate is at .2. Returns false if the
    // simulator fails to start or if detection does not list exactly plates.size() rows within 5
    // s.
    bool open(const QList<QPair<int, QStringList>> &plates, int connectMs = 5000,
              const QList<NameRecord> &entries = fourEntries());
    // Finds the plates again, as 检测在线桌牌 does, until `count` are listed.
    bool detect(int count);
    PlateBoard &board() { return m_window->plates().online().board(); }
    // The IDs of the plates in this state, ascending as text.
    QStringList idsIn(PlateState state);
    // The count is cumulative over the whole test, so callers take a baseline before they click.
    int picturesReceived() { return int(m_sim->linesStartingWith(u"picture plate="_s).size()); }
    // 网络更新 of every entry, until every plate reads 已更新.
    bool updateAll();
    // 发送更改 of every entry, until `count` more pictures arrived and nothing is out of date.
    bool sendChanges(int count);
    // Every entry's picture as 网络更新 draws it now, by plate ID.
    QHash<QString, QByteArray> expectedPictures();

    std::unique_ptr<LoopbackPlace> m_place;
    // Replaced on each call to open; the plates it simulates serve the window built over the same
    // place.
    std::unique_ptr<PlateSim> m_sim;
    // Points at the window returned by m_place->build and is not owned here;
    // restartKeepsWhatPlatesShow points it at a second build.
    MainWindow *m_window = nullptr;
};

void TestSendChangesE2e::init() {
    m_place = std::make_unique<LoopbackPlace>();
}

void TestSendChangesE2e::cleanup() {
    // The place is destroyed before the simulator is released, and the place object is released
    // last.
    m_place->destroy();
    m_sim.reset();
    m_place.reset();
}

bool TestSendChangesE2e::open(const QList<QPair<int, QStringList>> &plates, int connectMs,
                              const QList<NameRecord> &entries) {
    // The simulator shares the place's folder, so anything it writes there sits next to
    // plates.json and dispError.txt.
    m_sim = std::make_unique<PlateSim>(m_place->dir.path());
    for (qsizetype i = 0; i < plates.size(); ++i)
        m_sim->addPlate(plates[i].first, u"127.0.0.%1"_s.arg(i + 2), plates[i].second);
    if (!m_sim->start()) {
        qWarning() << m_sim->errors();
        return false;
    }
    NetworkParameters network;
    network.stallTimeoutMs = 3000;
    // A test can shorten the connect timeout; failedDeliveriesStayOutOfDate passes 1500 so that
    // its never-connecting plate does not hold up the run.
    network.connectTimeoutMs = connectMs;
    m_window = &m_place->build(network);
    // Entries are appended before detection, so the detected plates can be compared with listed
    // entries straight away.
    m_window->names().append(entries);
    return detect(int(plates.size()));
}

bool TestSendChangesE2e::detect(int count) {
    m_window->face().detectPlates->click();
    // Waits for an exact row count, not a minimum.
    return QTest::qWaitFor([&] { return board().rowCount() == count; }, 5000);
}

QStringList TestSendChangesE2e::idsIn(PlateState state) {
    QStringList ids;
    for (int row = 0; row < board().rowCount(); ++row)
        if (board().state(row) == state)
            ids << board().plateId(row);
    // This is a text sort: {"5","11"} becomes {"11","5"}.
    ids.sort();
    return ids;
}

bool TestSendChangesE2e::updateAll() {
    // With no rows selected, 网络更新 acts on the whole list.
    m_window->names().selectionModel()->clearSelection();
    const int before = picturesReceived();
    m_window->face().networkUpdate->click();
    // Both conditions must hold: every row reads Updated, and one new picture per board row has
    // arrived. Each gets up to 20 s.
    return QTest::qWaitFor([&] { return idsIn(PlateState::Updated).size() == board().rowCount(); },
                           20000) &&
           m_sim->waitForLine(u"picture plate="_s, before + board().rowCount(), 20000);
}

bool TestSendChangesE2e::sendChanges(int count) {
    const int before = picturesReceived();
    m_window->names().selectionModel()->clearSelection();
    m_window->face().sendChanges->click();
    // Pictures are waited for first, then up to 10 s more for the last OutOfDate row to clear.
    return m_sim->waitForLine(u"picture plate="_s, before + count, 20000) &&
           QTest::qWaitFor([&] { return idsIn(PlateState::OutOfDate).isEmpty(); }, 10000);
}

QHash<QString, QByteArray> TestSendChangesE2e::expectedPictures() {
    QHash<QString, QByteArray> out;
    for (const NameRecord &entry : m_window->names().entries())
        out.insert(entry.id, drawPicture(m_window->design().look(), entry.texts()));
    return out;
}

void TestSendChangesE2e::exactlyTheChangedPlatesAreSent_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("affected");
    // Change is streamed before affected, matching the order of the columns above.
    const auto add = [](const char *name, QStringList affected, Change change) {
        QTest::newRow(name) << change << affected;
    };
    add("name", {u"5"_s},
        [](MainWindow &w) { QVERIFY(w.names().editCell(0, NameList::NameColumn, u"张伟民"_s)); });
    add("organisation", {u"7"_s}, [](MainWindow &w) {
        QVERIFY(w.names().editCell(1, NameList::OrganisationColumn, u"财政部办公厅"_s));
    });
    add("title", {u"9"_s},
        [](MainWindow &w) { QVERIFY(w.names().editCell(2, NameList::TitleColumn, u"副处长"_s)); });
    // Swapping rows 2 and 3 moves the people on plates 9 and 11, so both go out of date; the list
    // is in sorted text order.
    add("two people change seats", {u"11"_s, u"9"_s},
        [](MainWindow &w) { QVERIFY(w.names().swapSeats(2, 3)); });
    add("a row's font", kAll, [](MainWindow &w) {
        // Design edits go through editDesign so that they become a step on the document history,
        // which the test later undoes and redoes.
        w.document().editDesign(u"修改字体"_s, [&] {
            RowStyle row = w.design().row(1);
            // A positive pixel size grows by 6, for example 64 becomes 70; otherwise the row is
            // set to 70 px.
            row.font.setPixelSize(row.font.pixelSize() > 0 ? row.font.pixelSize() + 6 : 70);
            w.design().setRow(1, row);
        });
    });
    add("background picture", kAll, [](MainWindow &w) {
        w.document().editDesign(u"图片背景"_s, [&] { w.design().setBackgroundPicture(stripes()); });
    });
    add("plate size", kAll, [](MainWindow &w) {
        w.document().editDesign(u"分辨率"_s, [&] { w.design().setPlateSize(800, 480, false); });
    });
}

void TestSendChangesE2e::exactlyTheChangedPlatesAreSent() {
    QFETCH(Change, change);
    QFETCH(QStringList, affected);
    QVERIFY(open({{5, {}}, {7, {}}, {9, {}}, {11, {}}}));
    // Tries the check immediately, then waits up to QTest's default timeout.
    QVERIFY(idsIn(PlateState::OutOfDate) == kAll ||
            QTest::qWaitFor([&] { return idsIn(PlateState::OutOfDate) == kAll; }));
    QVERIFY(updateAll());
    const int afterFull = picturesReceived();
    // One picture for each of the four plates.
    QCOMPARE(afterFull, 4);

    change(*m_window);
    // A QVERIFY inside the change only returns from the lambda, so a failure there has to be
    // caught here to stop the test.
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(idsIn(PlateState::OutOfDate), affected);
    QStringList others = kAll;
    // Removing the affected IDs from kAll leaves the rest in sorted order, ready to compare with
    // idsIn.
    for (const QString &id : std::as_const(affected))
        others.removeOne(id);
    QCOMPARE(idsIn(PlateState::Updated), others);
    QTRY_VERIFY2(
        m_window->face().statusCounts->text().contains(u"待更新 %1"_s.arg(affected.size())),
        qPrintable(m_window->face().statusCounts->text()));

    // Undone, every plate shows its picture again: nothing to send.
    QUndoStack &history = m_window->document().history();
    // Undoing the single change brings back the texts and design every plate already shows.
    history.undo();
    QTRY_COMPARE(idsIn(PlateState::Updated), kAll);
    // Cleared so that only the prompt raised by this click is compared.
    m_place->prompt.clear();
    m_window->face().sendChanges->click();
    QCOMPARE(m_place->prompt.texts(), QStringList{u"所有桌牌已是最新。"_s});
    // Gives any unexpected send time to arrive before checking that the count has not moved.
    QTest::qWait(100);
    QCOMPARE(picturesReceived(), afterFull);

    // Redone and sent: exactly those plates, with the pictures 网络更新 would send them.
    history.redo();
    QTRY_COMPARE(idsIn(PlateState::OutOfDate), affected);
    QVERIFY(sendChanges(int(affected.size())));
    QCOMPARE(picturesReceived(), afterFull + affected.size());
    QStringList sentTo;
    // Takes the text after "id=" up to the next space; for example "... id=9 ..." yields "9".
    for (const QString &line : m_sim->linesStartingWith(u"picture plate="_s).mid(afterFull))
        sentTo << line.section(u"id="_s, 1).section(u' ', 0, 0);
    sentTo.sort();
    QCOMPARE(sentTo, affected);
    const QHash<QString, QByteArray> expected = expectedPictures();
    // Checks all plates, not only the affected ones, so the untouched plates are shown to still
    // match the current drawing.
    for (const QString &id : kAll)
        QVERIFY2(m_sim->picture(id.toInt()) == expected.value(id), qPrintable(id));
    QCOMPARE(idsIn(PlateState::Updated), kAll);
}

void TestSendChangesE2e::editDuringASlowUpdate() {
    QVERIFY(open({{5, {u"connect-delay=400"_s}},
                  {7, {u"connect-delay=400"_s}},
                  {9, {u"connect-delay=400"_s}},
                  {11, {u"connect-delay=400"_s}}}));
    // Serving one plate at a time, each with a 400 ms connect delay, leaves room for the edit to
    // land while earlier plates are still being served.
    m_window->networkUpdate().setParallel(1);
    m_window->face().networkUpdate->click();
    QVERIFY(m_sim->waitForLine(u"picture-request plate="_s));
    // Plate 11 is served last; its entry changes while plate 5 is being served.
    QVERIFY(m_window->names().editCell(3, NameList::NameColumn, u"刘洋洋"_s));
    // All four pictures arrive, so plate 11 received its picture as drawn before the edit.
    QVERIFY(m_sim->waitForLine(u"picture plate="_s, 4, 15000));
    QTRY_VERIFY(m_window->face().networkUpdate->isEnabled());
    // It took the picture of the list as it was when the update started, and says so.
    QTRY_COMPARE(idsIn(PlateState::OutOfDate), QStringList{u"11"_s});
    QCOMPARE(idsIn(PlateState::Updated), (QStringList{u"5"_s, u"7"_s, u"9"_s}));

    // Only plate 11 is resent, bringing the total to 5.
    QVERIFY(sendChanges(1));
    QCOMPARE(picturesReceived(), 5);
    QCOMPARE(m_sim->picture(11), expectedPictures().value(u"11"_s));
}

void TestSendChangesE2e::restartKeepsWhatPlatesShow() {
    QVERIFY(open({{5, {}}, {7, {}}, {9, {}}, {11, {}}}));
    QVERIFY(updateAll());
    QCOMPARE(picturesReceived(), 4);

    // The program ends and starts again on the same folder, and finds the same plates.
    NetworkParameters network;
    m_window = &m_place->build(network);
    QVERIFY(QFile::exists(m_place->dir.file(u"plates.json"_s)));
    m_window->names().append(fourEntries());
    QVERIFY(detect(4));
    // No picture is sent here; the Updated state is restored from the saved record.
    QTRY_COMPARE(idsIn(PlateState::Updated), kAll);
    // The state column reads 已更新 followed by an hh:mm:ss time.
    QVERIFY(QRegularExpression(u"^已更新 \\d\\d:\\d\\d:\\d\\d$"_s)
                .match(board().data(board().index(0, PlateBoard::StateColumn)).toString())
                .hasMatch());
    m_place->prompt.clear();
    m_window->face().sendChanges->click();
    QCOMPARE(m_place->prompt.texts(), QStringList{u"所有桌牌已是最新。"_s});
    // Gives any stray picture time to arrive before the count is checked.
    QTest::qWait(200);
    QCOMPARE(picturesReceived(), 4);
}

void TestSendChangesE2e::failedDeliveriesStayOutOfDate() {
    // Plate 7 never connects; plate 9 stops reading part-way through its picture.
    QVERIFY(open({{5, {}}, {7, {u"no-connect"_s}}, {9, {u"read-limit=5000"_s}}, {11, {}}}, 1500));
    m_window->design().setBackgroundPicture(noise());
    m_window->face().sendChanges->click();
    // Only plates 5 and 11 receive pictures.
    QVERIFY(m_sim->waitForLine(u"picture plate="_s, 2, 15000));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->face().sendChanges->isEnabled(), 15000);
    QCOMPARE(idsIn(PlateState::Updated), (QStringList{u"11"_s, u"5"_s}));
    const QString notConnected =
        board().data(board().index(board().rowOfId(u"7"_s), PlateBoard::StateColumn)).toString();
    QCOMPARE(notConnected, u"未连接 待更新"_s);
    QCOMPARE(
        board().data(board().index(board().rowOfId(u"9"_s), PlateBoard::StateColumn)).toString(),
        u"传输失败 待更新"_s);
    // The record is flushed before the file is opened, so the bytes read reflect the sends just
    // made.
    const ShownPictures record = readPlateRecord([&] {
        QFile file(m_place->dir.file(u"plates.json"_s));
        m_window->plateRecord().flush();
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());
    // Only the two plates that were delivered are recorded; .3 and .4 are plates 7 and 9.
    QCOMPARE(record.size(), 2);
    QVERIFY(!record.contains(u"127.0.0.3"_s) && !record.contains(u"127.0.0.4"_s));

    // 发送更改 tries again just those two.
    const int before = int(m_sim->linesStartingWith(u"picture-request"_s).size());
    m_window->face().sendChanges->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->linesStartingWith(u"picture-request"_s).size() == before + 2,
                             5000);
}

void TestSendChangesE2e::plateCommandsMoveOrDropTheRecord() {
    QVERIFY(open({{5, {}}, {7, {}}, {9, {}}, {11, {}}}));
    QVERIFY(updateAll());
    QTreeView *online = m_window->face().onlineList;
    online->show();
    const auto click = [&](const QString &id) {
        // The click lands 10 px inside the left edge of the ID column, at the row's vertical
        // centre.
        const QRect r = online->visualRect(board().index(board().rowOfId(id), 0));
        QTest::mouseClick(online->viewport(), Qt::LeftButton, {},
                          QPoint(r.left() + 10, r.center().y()));
    };

    // 修改ID: plate 5 becomes 15 and keeps its picture; with its entry following, it is up to
    // date under its new ID.
    click(u"5"_s);
    m_window->face().newId->setText(u"15"_s);
    // A queued yes answers the confirmation prompt that the click raises.
    m_place->prompt.answers << true;
    m_window->face().changeId->click();
    // The simulator logs the change against plate 5's address, .2.
    QVERIFY(m_sim->waitForLine(u"id plate=127.0.0.2 old=5 new=15"_s));
    QTRY_VERIFY(board().rowOfId(u"15"_s) >= 0);
    // Renumbering entry row 0 to 15 makes it match the plate's new ID.
    QVERIFY(m_window->names().editCell(0, NameList::IdColumn, u"15"_s));
    const QStringList renumbered{u"11"_s, u"15"_s, u"7"_s, u"9"_s};
    QTRY_COMPARE(idsIn(PlateState::Updated), renumbered);

    // 恢复出厂设置 of plate 7: it shows nothing known any more.
    click(u"7"_s);
    m_place->prompt.answers << true;
    m_window->face().actionFactoryReset->trigger();
    // The record for plate 7 at .3 is already gone right after the trigger.
    QVERIFY(!m_window->plateRecord().shown(u"7"_s, u"127.0.0.3"_s).has_value());
    QTRY_COMPARE(idsIn(PlateState::OutOfDate), QStringList{u"7"_s});
}

// How many pixels of two decoded pictures differ visibly.
static int differingPixels(const QByteArray &a, const QByteArray &b) {
    // Both pictures are decoded and converted to one format so pixels can be compared directly.
    const QImage x = QImage::fromData(a).convertToFormat(QImage::Format_RGB32);
    const QImage y = QImage::fromData(b).convertToFormat(QImage::Format_RGB32);
    // Returns -1 when the sizes differ, which fails the caller's > 500 check.
    if (x.size() != y.size())
        return -1;
    int differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            // The absolute channel differences are summed, and a pixel counts only above 48:
            // (10,10,10) against (30,30,30) sums to 60 and counts, while a difference of 16 per
            // channel sums to 48 and does not.
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q)) >
                48)
                ++differing;
        }
    return differing;
}

void TestSendChangesE2e::anEmptiedSeatIsBlanked() {
    // Three people seated on a 主席台 of three, every plate showing its person.
    const QList<NameRecord> three{{1, {}, u"财政部"_s, u"李娜"_s, u"司长"_s},
                                  {2, {}, u"教育部"_s, u"王芳"_s, u"处长"_s},
                                  {3, {}, u"外交部"_s, u"刘洋"_s, u"参赞"_s}};
    // Plate 4 stands on no seat and in no entry.
    QVERIFY(open({{1, {}}, {2, {}}, {3, {}}, {4, {}}}, 5000, three));
    NameList &names = m_window->names();
    m_window->seats().replacePlan(
        makePlan({{BlockKind::Dais, 1, 3, 0}}, 1, Numbering::ReadingOrder).plan);
    QVERIFY(seatByRank(names, m_window->seats().plan(), SeatOrder::CentreLeftFirst));
    // Rank 1 takes the centre seat, so 李娜 in row 0 is given ID 2.
    QCOMPARE(names.at(0).id, u"2"_s); // rank 1 in the centre
    // Plate 4 has no entry, so only three pictures are sent.
    QVERIFY(sendChanges(3));
    const int before = picturesReceived();
    QCOMPARE(idsIn(PlateState::Updated), (QStringList{u"1"_s, u"2"_s, u"3"_s}));

    // 李娜 is absent: her seat is empty, and its plate is out of date until it is blank.
    QVERIFY(names.setAbsent({0}, true));
    QTRY_COMPARE(idsIn(PlateState::OutOfDate), QStringList{u"2"_s});
    // Seat index 1, the centre seat, now displays 空位.
    QCOMPARE(m_window->seats().index(1).data().toString(), u"空位"_s);
    QVERIFY(sendChanges(1));
    QStringList sentTo;
    for (const QString &line : m_sim->linesStartingWith(u"picture plate="_s).mid(before))
        sentTo << line.section(u"id="_s, 1).section(u' ', 0, 0);
    QCOMPARE(sentTo, QStringList{u"2"_s});
    QCOMPARE(idsIn(PlateState::Updated), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    QCOMPARE(idsIn(PlateState::NotListed), QStringList{u"4"_s});
    // Plate 4 was never sent anything.
    QVERIFY(m_sim->picture(4).isEmpty());

    // The plate shows the background and nothing else: the picture of empty texts, far from
    // the picture with her name.
    const PictureLook look = m_window->design().look();
    const QByteArray blank = m_sim->picture(2);
    // The blank equals the drawing of empty texts, so it carries the background and nothing else.
    QVERIFY(blank == drawPicture(look, {}));
    QVERIFY(differingPixels(blank, drawPicture(look, three[0].texts())) > 500);

    // 网络更新 of every entry leaves the absent one out: two pictures, no plate missing.
    const int sent = picturesReceived();
    names.selectionModel()->clearSelection();
    m_window->face().networkUpdate->click();
    QVERIFY(m_sim->waitForLine(u"picture plate="_s, sent + 2, 20000));
    QTRY_VERIFY(m_window->face().networkUpdate->isEnabled());
    QTest::qWait(200);
    // Checked again after the 200 ms pause, so a third picture, for the absent entry, would fail
    // the test.
    QCOMPARE(picturesReceived(), sent + 2);
    QCOMPARE(m_sim->picture(2), blank);
    // Any text written to dispError.txt fails the test and is shown in the failure message.
    const QByteArray errors = m_place->dir.read(u"dispError.txt"_s);
    QVERIFY2(errors.trimmed().isEmpty(), errors.constData());
}

QTEST_MAIN(TestSendChangesE2e)
#include "test_sendchanges_e2e.moc"
