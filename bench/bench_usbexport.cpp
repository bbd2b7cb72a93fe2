// The USB picture export of 1,000 entries into a folder, next to rendering and encoding the
// same 1,000 pictures one after another on one core through Qt's image writer (how the export
// made them before it used every core and TurboJPEG).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <cstdio>

#include "benchworkplace.h"
#include "gui/application.h"
#include "gui/mainwindow.h"
#include "gui/prompt.h"
#include "layout/jpegencoder.h"
#include "layout/picturepool.h"
#include "layout/renderer.h"
#include "namelist/namelist.h"
#include "usb/pictureexport.h"

using namespace delvora;

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application::prepareApplication();
    BenchWorkplace place;

    MainWindow window;
    const int count = 1000;
    const QList<NameRecord> entries = benchEntries(count);
    window.names().append(entries);
    PlateLayout layout = window.design().layout();
    layout.rows[0].indentTop = -170;
    layout.rows[2].indentTop = 170;
    window.design().setLayout(layout);

    // The former work: render and encode every picture in memory on this thread.
    QElapsedTimer t;
    t.start();
    for (const NameRecord &e : entries) {
        encodeJpegWithImageWriter(
            renderPlate(window.design().layout(), window.design().canvas().background(), e.texts()),
            97);
    }
    const double single = double(t.nsecsElapsed()) / 1e6;

    // The export from the button until its message, files written to the folder.
    QEventLoop loop;
    QObject::connect(window.findChild<PictureExport *>(), &PictureExport::finished, &loop,
                     &QEventLoop::quit);
    t.restart();
    window.face().usbUpdate->click();
    if (!window.face().usbUpdate->isEnabled()) // otherwise it stopped at once, as "said" tells
        loop.exec();
    const double exported = double(t.nsecsElapsed()) / 1e6;

    std::printf("%d plates on %d cores (%d pool threads, TurboJPEG %s): single-core render+encode "
                "through QImageWriter %.2f ms/plate, USB export %.2f ms/plate, ratio %.2f "
                "(goal <= 0.55 on 2 cores); said: %s\n",
                count, QThread::idealThreadCount(), picturePool().maxThreadCount(),
                hasFastJpegEncoder() ? "yes" : "no", single / count, exported / count,
                exported / single, qPrintable(place.prompt.said.join(u'|')));
    return 0;
}
