#pragma once
// A click or a drag as a user makes it on the screen: under X11 the pointer
// is moved and its button pressed through the X server's test extension, so
// the window manager sees the click first and acts on it as on a user's (it
// raises the window, activates it or the modal window that blocks it, moves
// it by its title bar) before the program gets it. QTest's clicks reach the
// program alone. Off X11 there is no such input. Needs the xcb-xtest library.

#include "platform/gui/WindowManagerHint.h"

#include <QPoint>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <string>

namespace qx::test {

// The pointer moved to `global`, a point of the screen. False off X11.
inline bool moveOnTheScreen(QPoint global)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<std::int16_t>(global.x()),
                        static_cast<std::int16_t>(global.y()), 0);
    xcb_flush(connection);
    return true;
}

// The left button pressed (`down`) or let go where the pointer is. False off X11.
inline bool leftButtonOnTheScreen(bool down)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection)
        return false;
    xcb_test_fake_input(connection, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
    xcb_flush(connection);
    return true;
}

// A left click at `global`, a point of the screen. False off X11.
inline bool clickOnTheScreen(QPoint global)
{
    return moveOnTheScreen(global) && leftButtonOnTheScreen(true) && leftButtonOnTheScreen(false);
}

// A left click on `widget` at `at` (its own coordinates).
inline bool clickOnTheScreen(QWidget* widget, QPoint at) { return clickOnTheScreen(widget->mapToGlobal(at)); }

// Types `text` (lower-case letters and digits) as on the keyboard, to
// whichever window holds the X server's keyboard focus. False off X11, or
// when the keyboard has no key for a character.
inline bool typeOnTheScreen(const std::string& text)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr);
    if (!mapping)
        return false;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    const auto keycodeOf = [&](char c) -> int {
        for (int code = 0; code < count; ++code)
            if (keysyms[code * mapping->keysyms_per_keycode] == static_cast<xcb_keysym_t>(c))
                return setup->min_keycode + code;
        return 0;
    };
    bool typed = true;
    for (char c : text) {
        const int code = keycodeOf(c); // letters' and digits' keysyms are their ASCII codes
        if (code == 0) {
            typed = false;
            break;
        }
        xcb_test_fake_input(connection, XCB_KEY_PRESS, static_cast<std::uint8_t>(code), XCB_CURRENT_TIME, XCB_NONE, 0,
                            0, 0);
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, static_cast<std::uint8_t>(code), XCB_CURRENT_TIME, XCB_NONE,
                            0, 0, 0);
    }
    std::free(mapping);
    xcb_flush(connection);
    return typed;
}

} // namespace qx::test
