#pragma once
// A click as a user makes it on the screen: under X11 the pointer is moved
// and its button pressed through the X server's test extension, so the
// window manager sees the click first and acts on it as on a user's (it
// raises the window, activates it or the modal window that blocks it) before
// the program gets it. QTest's clicks reach the program alone. Off X11 there
// is no such input. Needs the xcb-xtest library.

#include "platform/gui/WindowManagerHint.h"

#include <QPoint>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace qx::test {

// A left click at `global`, a point of the screen. False off X11.
inline bool clickOnTheScreen(QPoint global)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<std::int16_t>(global.x()),
                        static_cast<std::int16_t>(global.y()), 0);
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
    return true;
}

// A left click on `widget` at `at` (its own coordinates).
inline bool clickOnTheScreen(QWidget* widget, QPoint at) { return clickOnTheScreen(widget->mapToGlobal(at)); }

} // namespace qx::test
