#pragma once
// A window of another program: made and mapped on an X connection of its
// own, activated through the window manager as a pager asks, and counting the
// keys it gets. X11 only.

#include "PumpUntil.h"
#include "WindowManagerRequests.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace qx::test {

class AnotherProgramsWindow
{
public:
    AnotherProgramsWindow()
    {
        xcb_connection_t* connection = observer_.connection();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window_ = xcb_generate_id(connection);
        const std::uint32_t events =
            XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 300, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        xcb_map_window(connection, window_);
        xcb_flush(connection);
    }

    // Whether the window manager has mapped it.
    bool mapped()
    {
        takeEvents();
        return mapped_;
    }

    // Asks the window manager to activate it, as a pager asks.
    void activate()
    {
        constexpr std::uint32_t kFromAPager = 2;
        requestOfTheWindowManager(observer_.connection(), window_, "_NET_ACTIVE_WINDOW", kFromAPager,
                                  XCB_CURRENT_TIME);
    }

    // Whether it holds the keyboard and the manager names it the active
    // window, the last the manager does on an activation.
    bool active()
    {
        xcb_connection_t* connection = observer_.connection();
        const xcb_atom_t atom = x11Atom(connection, "_NET_ACTIVE_WINDOW");
        return observer_.inputFocus() == window_ &&
               qx::x11ListProperty(connection, qx::x11Root(connection), atom, XCB_ATOM_WINDOW) ==
                   std::vector<std::uint32_t>{window_};
    }

    // Mapped, then activated; true once it is active.
    bool takesTheKeys()
    {
        if (!pumpUntil([this] { return mapped(); }, "another program's window mapped",
                       std::chrono::seconds(10)))
            return false;
        activate();
        return pumpUntil([this] { return active(); }, "another program's window active",
                         std::chrono::seconds(10));
    }

    // Whether `count` keys, each pressed and let go, have come to it.
    bool gotKeys(int count)
    {
        return pumpUntil([&] { return (takeEvents(), keys_ >= 2 * count); },
                         "the keys at another program's window", std::chrono::seconds(10));
    }

private:
    void takeEvents()
    {
        for (const auto& event : observer_.takeEvents()) {
            const std::uint8_t type = event->response_type & 0x7f;
            keys_ += type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE;
            mapped_ = mapped_ || type == XCB_MAP_NOTIFY;
        }
    }

    X11Observer observer_;
    xcb_window_t window_;
    int keys_ = 0;
    bool mapped_ = false;
};

} // namespace qx::test
