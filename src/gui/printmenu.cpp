/*
 * Builds the 打印 submenu under the given file menu, holding three preview actions, three PDF-export
 * actions and the shared 不打印背景 check item. Each generated action is wired to the given
 * PrintCommands object, which does all the work; this function only creates and connects menu
 * entries.
 */
#include "gui/printmenu.h"

#include <QAction>
#include <QMenu>

#include "gui/printcommands.h"

namespace delvora {

QMenu *addPrintMenu(QMenu *fileMenu, PrintCommands &commands) {
    using Document = PrintCommands::Document;
    QMenu *print = fileMenu->addMenu(PrintCommands::tr("打印(&P)"));
    print->setObjectName(QStringLiteral("menuPrint"));
    // Each action gets an object name so it can be looked up by name. Passing `commands` as the
    // connection context means Qt drops the connection when `commands` is destroyed.
    const auto add = [&](const QString &text, const char *name, auto slot) {
        QAction *action = print->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, &commands, slot);
    };
    add(PrintCommands::tr("打印桌签…"), "actionPrintCards",
        [&commands] { commands.preview(Document::TableCards); });
    add(PrintCommands::tr("打印检查表…"), "actionPrintCheckSheet",
        [&commands] { commands.preview(Document::CheckSheet); });
    add(PrintCommands::tr("打印座位图…"), "actionPrintSeatingChart",
        [&commands] { commands.preview(Document::SeatingChart); });
    print->addSeparator();
    add(PrintCommands::tr("导出桌签PDF…"), "actionExportCardsPdf",
        [&commands] { commands.exportPdf(Document::TableCards); });
    add(PrintCommands::tr("导出检查表PDF…"), "actionExportCheckSheetPdf",
        [&commands] { commands.exportPdf(Document::CheckSheet); });
    add(PrintCommands::tr("导出座位图PDF…"), "actionExportSeatingChartPdf",
        [&commands] { commands.exportPdf(Document::SeatingChart); });
    print->addSeparator();
    // The action comes from `commands` rather than being created here, so the menu shows the same
    // check state that PrintCommands holds.
    print->addAction(commands.plainAction());
    return print;
}

} // namespace delvora
