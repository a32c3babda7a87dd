#pragma once
// Input that lands within one pass of the event loop, as a user's inputs do
// when they queue up while the program is busy: each enters through the
// window as from the window system (see WindowSystemInput.h), but no pass of
// the loop runs after it, so no timer the input starts runs in between.
// (QTest's input functions run a pass after every event.) Needs Qt6::Test.

#include "WindowSystemInput.h"

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace qx::test {

namespace detail {

inline void mouseWithinThePass(QWidget* widget, QEvent::Type type, QPoint at)
{
    QWidget* top = widget->window();
    top->winId();
    QWindow* window = top->windowHandle();
    const QPoint local = widget->mapTo(top, at);
    ++QTest::lastMouseTimestamp;
    QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, type == QEvent::MouseButtonPress);
    qt_handleMouseEvent(window, local, window->mapToGlobal(local), QTestPrivate::qtestMouseButtons, Qt::LeftButton,
                        type, {}, QTest::lastMouseTimestamp);
    // The clock moves on past the double-click interval after a release, as QTest's does.
    if (type == QEvent::MouseButtonRelease)
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

} // namespace detail

// A left click at `at` inside `widget`, within the current pass of the loop.
inline void clickWithinThePass(QWidget* widget, QPoint at)
{
    detail::mouseWithinThePass(widget, QEvent::MouseButtonPress, at);
    detail::mouseWithinThePass(widget, QEvent::MouseButtonRelease, at);
}

// `key` pressed and let go `times` times into the window that has the focus
// of `control`'s window, all within the current pass of the loop.
inline void pressWithinThePass(TControl& control, Qt::Key key, int times)
{
    QWidget* top = control.Widget()->window();
    top->winId();
    for (int i = 0; i < times; ++i) {
        qt_handleKeyEvent(top->windowHandle(), QEvent::KeyPress, key, {});
        qt_handleKeyEvent(top->windowHandle(), QEvent::KeyRelease, key, {});
    }
}

} // namespace qx::test
