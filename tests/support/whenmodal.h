#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace delvora::test {

// Runs `act` on the next modal dialog of type `Dialog` once it is open, so that a test can
// drive a dialog that the program runs with exec(). Header only.
template <typename Dialog> void whenModal(std::function<void(Dialog *)> act) {
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(10);
}

// Runs `act` on the first shown window of type `Widget` once it is up: the main window that
// the program shows itself.
template <typename Widget> void whenShown(std::function<void(Widget *)> act) {
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *widget = qobject_cast<Widget *>(top);
            if (widget && widget->isVisible()) {
                poll->stop();
                poll->deleteLater();
                act(widget);
                return;
            }
        }
    });
    poll->start(10);
}

} // namespace delvora::test
