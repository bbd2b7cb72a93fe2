/*
 * Implements the window fixture: the chosen Files set decides what goes into the working folder,
 * and the window lives in a unique_ptr that build replaces and destroy releases.
 */
#include "support/windowfixture.h"

#include <QtTest>

namespace delvora::test {

WindowFixture::WindowFixture(Files files) {
    if (files == Everything) {
        dir.installResource(QStringLiteral("red.jpg"));
        dir.installResource(QStringLiteral("fontSetting.dat"));
    }
    // Both Everything and AddressOnly get the fixed address.
    if (files != Nothing)
        dir.useFixedAddress();
}

WindowFixture::~WindowFixture() {
    destroy();
}

MainWindow &WindowFixture::build(const NetworkParameters &params) {
    destroy();
    m_window = std::make_unique<MainWindow>(params);
    return *m_window;
}

void WindowFixture::destroy() {
    m_window.reset();
}

bool WindowFixture::showActive() {
    m_window->show();
    return QTest::qWaitForWindowActive(m_window.get());
}

} // namespace delvora::test
