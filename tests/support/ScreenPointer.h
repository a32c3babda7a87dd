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

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// The keycodes of the keyboard that give `keysyms` unshifted, 0 for a
// keysym no key gives.
inline std::vector<int> keycodesOf(xcb_connection_t* connection, const std::vector<xcb_keysym_t>& keysyms)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr),
        &std::free);
    std::vector<int> codes(keysyms.size(), 0);
    if (!mapping)
        return codes;
    const xcb_keysym_t* table = xcb_get_keyboard_mapping_keysyms(mapping.get());
    for (std::size_t i = 0; i < keysyms.size(); ++i)
        for (int code = 0; code < count && codes[i] == 0; ++code)
            if (table[code * mapping->keysyms_per_keycode] == keysyms[i])
                codes[i] = setup->min_keycode + code;
    return codes;
}

// A key of the keyboard pressed (`down`) or let go.
inline void keyOnTheScreen(xcb_connection_t* connection, int code, bool down)
{
    xcb_test_fake_input(connection, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, static_cast<std::uint8_t>(code),
                        XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

// Types `text` (lower-case letters and digits) as on the keyboard, to
// whichever window holds the X server's keyboard focus. False off X11, or
// when the keyboard has no key for a character.
inline bool typeOnTheScreen(const std::string& text)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection)
        return false;
    // Letters' and digits' keysyms are their ASCII codes.
    const std::vector<int> codes = keycodesOf(connection, std::vector<xcb_keysym_t>(text.begin(), text.end()));
    bool typed = true;
    for (const int code : codes) {
        if (code == 0) {
            typed = false;
            break;
        }
        keyOnTheScreen(connection, code, true);
        keyOnTheScreen(connection, code, false);
    }
    xcb_flush(connection);
    return typed;
}

// Keys held together as on the keyboard: pressed in order, then let go in
// the reverse order. `whileTheFirstIsHeld`, when given, runs once the others
// are let go, before the first is: a window manager's own key such as
// Alt+Tab acts while the modifier stays held, once the manager has taken
// the keyboard, and a modifier let go before then leaves it waiting. False
// off X11, when the keyboard has no key for one of them, or when
// `whileTheFirstIsHeld` returns false (the first key is let go all the same).
inline bool chordOnTheScreen(const std::vector<xcb_keysym_t>& keysyms,
                             const std::function<bool()>& whileTheFirstIsHeld = {})
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection || keysyms.empty())
        return false;
    const std::vector<int> codes = keycodesOf(connection, keysyms);
    if (std::find(codes.begin(), codes.end(), 0) != codes.end())
        return false;
    for (const int code : codes)
        keyOnTheScreen(connection, code, true);
    for (auto code = codes.rbegin(); code + 1 != codes.rend(); ++code)
        keyOnTheScreen(connection, *code, false);
    xcb_flush(connection);
    const bool held = !whileTheFirstIsHeld || whileTheFirstIsHeld();
    keyOnTheScreen(connection, codes.front(), false);
    xcb_flush(connection);
    return held;
}

} // namespace qx::test
