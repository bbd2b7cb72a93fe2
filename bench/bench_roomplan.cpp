// The room plan of 1,000 seats with 1,000 entries: the time until every seat's thumbnail is
// drawn, next to the USB export of the same 1,000 pictures (goal: at most 1.5 times), and the
// time to repaint the whole plan at full zoom-out (goal: at most 16 ms).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <cstdio>

#include "benchtiming.h"
#include "benchworkplace.h"
#include "gui/application.h"
#include "gui/mainwindow.h"
#include "gui/prompt.h"
#include "gui/roomplanwindow.h"
#include "gui/seatview.h"
#include "layout/picturepool.h"
#include "namelist/namelist.h"
#include "roomplan/roomplan.h"
#include "usb/pictureexport.h"

using namespace delvora;

namespace {

void waitForThumbnails(SeatThumbnails &thumbnails) {
    QEventLoop loop;
    QObject::connect(&thumbnails, &SeatThumbnails::done, &loop, &QEventLoop::quit);
    while (!thumbnails.isDone())
        loop.exec();
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application::prepareApplication();
    BenchWorkplace place;

    MainWindow window;
    const int count = 1000;
    const QList<NameRecord> entries = benchEntries(count);
    window.names().append(entries);
    window.seats().setPlan(
        makePlan({{BlockKind::Classroom, 25, 40, 20}}, 1, Numbering::ReadingOrder).plan);
    waitForThumbnails(window.thumbnails());

    // The USB export of the same pictures, from the button until its end.
    QEventLoop loop;
    QObject::connect(window.findChild<PictureExport *>(), &PictureExport::finished, &loop,
                     &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    window.face().usbUpdate->click();
    if (!window.face().usbUpdate->isEnabled())
        loop.exec();
    const double exported = double(t.nsecsElapsed()) / 1e6;

    // Every thumbnail again after a change of the layout, until the last is handed to its seat.
    PlateLayout layout = window.design().layout();
    layout.rows[1].color = layout.rows[1].color == Qt::black ? Qt::blue : Qt::black;
    t.restart();
    window.design().setLayout(layout);
    waitForThumbnails(window.thumbnails());
    const double thumbnails = double(t.nsecsElapsed()) / 1e6;

    // The whole plan at full zoom-out in a window of 1280 × 800.
    RoomPlanWindow &plan = window.roomPlan();
    plan.resize(1280, 800);
    plan.showPlan();
    QApplication::processEvents();
    SeatView *view = plan.view();
    const double repaint = millisPerRun(20, [view] { view->viewport()->repaint(); });

    std::printf("%d seats, %d entries on %d cores (%d pool threads): USB export %.0f ms, "
                "thumbnails %.0f ms, ratio %.2f (goal <= 1.5); repaint of the whole plan at "
                "%.1f px per seat %.2f ms (goal <= 16 ms); said: %s\n",
                count, count, QThread::idealThreadCount(), picturePool().maxThreadCount(), exported,
                thumbnails, thumbnails / exported, view->scale(), repaint,
                qPrintable(place.prompt.said.join(u'|')));
    return 0;
}
