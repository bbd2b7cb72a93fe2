#pragma once

#include <QString>

#include "common/replaceable.h"

namespace delvora {

class DesktopEditorLauncher;

// Opens a text file in the platform's text editor and does not wait for it. Tests install
// their own launcher, so that no editor starts.
class EditorLauncher : public Replaceable<EditorLauncher, DesktopEditorLauncher> {
public:
    virtual ~EditorLauncher() = default;
    virtual void openTextFile(const QString &path) = 0;
};

// The editor the desktop associates with text files.
class DesktopEditorLauncher : public EditorLauncher {
public:
    void openTextFile(const QString &path) override;
};

} // namespace delvora
