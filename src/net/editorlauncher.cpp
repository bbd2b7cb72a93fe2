/*
 * Opens a text file with the desktop's default handler, using a file URL built from its absolute
 * path.
 */
#include "net/editorlauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace delvora {

void DesktopEditorLauncher::openTextFile(const QString &path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

} // namespace delvora
