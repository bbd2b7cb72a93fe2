// A 10,000-row list in the real window: the longest time the window leaves its events
// unanswered while the list is opened, while the marks are checked afterwards, and while the
// operator works on it (every row selected, one cell edited and undone, 网络更新 up to its first
// message). Goal: at most 100 ms at any time, with and without an accessibility client;
// `scripts/bench window` runs it offscreen and again under Xvfb with the accessibility bus on.
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "benchworkplace.h"
#include "gui/application.h"
#include "gui/mainwindow.h"
#include "gui/mainwindowface.h"
#include "namelist/namelist.h"

using namespace delvora;

namespace {

// Beats every 5 ms on the UI thread and keeps the longest gap between two beats.
class Heartbeat {
public:
    Heartbeat() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
        m_clock.start();
        m_timer.start();
    }
    // The longest gap since the last call.
    qint64 take() {
        beat();
        const qint64 worst = m_worst;
        m_worst = 0;
        return worst;
    }

private:
    void beat() {
        const qint64 now = m_clock.elapsed();
        m_worst = std::max(m_worst, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};

// Turns the event loop for `ms`.
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Starts `step` from the event loop and turns it until `done` holds (at most 60 s); the time
// it took in milliseconds.
double timeUntil(const std::function<void()> &step, const std::function<bool()> &done) {
    QElapsedTimer t;
    t.start();
    QTimer::singleShot(0, step);
    while (!done() && t.elapsed() < 60000)
        settle(5);
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    Application::prepareApplication();
    BenchWorkplace place;
    const QString path = QStringLiteral(DELVORA_BENCH_NAMES ".xlsx");

    MainWindow window;
    window.show();
    settle(500);
    NameList &names = window.names();
    Heartbeat heart;
    heart.take();

    const double opened =
        timeUntil([&] { window.openFile(path); }, [&] { return names.count() == 10000; });
    const qint64 stallOpening = heart.take();
    // As soon as the rows show, the operator clicks the third row.
    QTreeView *view = window.face().nameList;
    const QPoint row = view->visualRect(names.index(2, NameList::SeqColumn)).center();
    const double clicked =
        timeUntil([&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row); },
                  [&] { return names.selectedRows() == QList<int>{2}; });
    settle(3000); // the marks are checked, the views catch up
    const qint64 stallAfter = heart.take();

    window.face().nameList->selectAll();
    settle(300);
    names.editCell(5000, NameList::NameColumn, QStringLiteral("改名"));
    settle(300);
    names.undoStack()->undo();
    settle(1000);
    const qint64 stallEditing = heart.take();

    const qsizetype said = place.prompt.said.size();
    const double answered = timeUntil([&] { window.face().networkUpdate->click(); },
                                      [&] { return place.prompt.said.size() > said; });
    const qint64 stallUpdate = heart.take();

    const qint64 worst = std::max({stallAfter, stallEditing, stallUpdate, qint64(clicked)});
    std::printf("10,000 rows, accessibility %s: opened in %.0f ms, a click on a row answered "
                "%.0f ms after the rows show; longest unanswered: opening %lld ms, checking "
                "after %lld ms, select/edit/undo %lld ms, 网络更新 %lld ms (first message after "
                "%.0f ms)\n",
                QAccessible::isActive() ? "on" : "off", opened, clicked, (long long)stallOpening,
                (long long)stallAfter, (long long)stallEditing, (long long)stallUpdate, answered);
    std::printf("longest after the rows show %lld ms: %.2f of the 100 ms goal\n", (long long)worst,
                worst / 100.0);
    return 0;
}
