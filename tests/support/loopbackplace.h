#pragma once

#include "support/fakeadapters.h"
#include "support/fakeeditor.h"
#include "support/windowfixture.h"

namespace delvora::test {

// Where a window meets simulated plates: the window's fixture with the canvas picture and the
// fixed address 127.0.0.1, the loopback adapter alone (nothing may be sent beyond 127.0.0.0/8)
// and a stand-in text editor. The window goes first, then the rest in reverse order.
struct LoopbackPlace : WindowFixture {
    LoopbackPlace() : WindowFixture(AddressOnly) { dir.installResource(QStringLiteral("red.jpg")); }
    ~LoopbackPlace() { destroy(); }

    FakeAdapters adapters{QList<AdapterEntry>{
        {QStringLiteral("lo"), QStringLiteral("00-00-00-00-00-00"), QStringLiteral("127.0.0.1")}}};
    FakeEditor editor;
};

} // namespace delvora::test
