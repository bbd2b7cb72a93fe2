// delvora-cli: the plate commands for scripts. Commands that draw pictures need fonts, so they
// run a GUI application on the offscreen platform: no display, no window, no widgets.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/clicommands.h"
#include "layout/logfont.h"

namespace {
// Standard error is for the program's own messages, one line each, which scripts read: Qt's
// notes and warnings (a missing runtime folder, font fallbacks) stay out of it.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
} // namespace

int main(int argc, char *argv[]) {
    qInstallMessageHandler(quietMessages);
    bool draws = false;
    for (int i = 1; i < argc; ++i)
        // merge draws nothing, but the meeting it rewrites keeps its layout's fonts; check works
        // out which texts fit.
        for (const char *command : {"send", "export", "render", "merge", "check"})
            draws = draws || std::strcmp(argv[i], command) == 0;
    std::unique_ptr<QCoreApplication> app;
    if (draws) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        // The same fonts as the window's pictures.
        delvora::installFontSubstitutes();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("delvora-cli"));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return delvora::runCli(arguments);
}
