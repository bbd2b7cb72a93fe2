#pragma once

#include <memory>

#include "gui/mainwindow.h"
#include "net/networkparameters.h"
#include "support/scriptedprompt.h"
#include "support/tempworkdir.h"

namespace delvora::test {

// The main window as the program starts it, for every test that drives it: a working folder of
// its own (the current directory while the fixture lives), the files the window reads there,
// the scripted prompt answering every box and dialog, and the window itself. The test writes
// any further files into `dir` and then builds the window. The window goes first, while its
// folder and the prompt still exist.
class WindowFixture {
public:
    enum Files {
        Everything,  // red.jpg and fontSetting.dat copied in, settings.dat naming 127.0.0.1
        AddressOnly, // settings.dat alone: the window starts without the missing-settings box
        Nothing,     // an empty folder, as at the very first start
    };

    explicit WindowFixture(Files files = Everything);
    ~WindowFixture();
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    // Builds the window on the folder's files as they are now; a window built before is
    // destroyed first, as when the program ends and starts again.
    MainWindow &build(const NetworkParameters &params = {});
    // Destroys the window as the program does when it ends (the indents are written then).
    void destroy();
    // Shows the window and waits until it is the active window, as the operator finds it.
    [[nodiscard]] bool showActive();

    MainWindow &window() { return *m_window; }
    bool isBuilt() const { return m_window != nullptr; }

    TempWorkDir dir;
    ScriptedPrompt prompt;

private:
    std::unique_ptr<MainWindow> m_window;
};

} // namespace delvora::test
