/*
 * Tells the X11 window manager about windows beyond what Qt sends, through the connection Qt
 * already holds. Every entry point first takes x11Connection() and does nothing, or answers false,
 * when there is none. The window calls also return early for a window that has no platform window
 * yet. Requests are flushed where the manager should see them at once, in tellOpener, or by the
 * caller through flushWindowSystem().
 */
#include "platform/gui/WindowManagerHint.h"

#include "platform/gui/X11Properties.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// xcb hands out replies allocated with malloc, so each one is released with std::free when the
// pointer goes.
template <class T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// The screen of the display the program talks to (DISPLAY's ".N").
int displayScreen()
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // With a null name it parses DISPLAY. When parsing fails, screen 0 is assumed.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        return 0;
    // The host name is allocated by the parse and is not needed here.
    std::free(host);
    return screen;
}

} // namespace

xcb_connection_t* qx::x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// A compositing manager owns the selection _NET_WM_CM_Sn of its screen.
bool qx::windowOpacityShown()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return false;
    const std::string name = "_NET_WM_CM_S" + std::to_string(displayScreen());
    // only_if_exists is 1, so a name no client has interned comes back as XCB_ATOM_NONE instead of
    // being created. That means no manager owns it.
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.c_str()),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

void qx::flushWindowSystem()
{
    if (xcb_connection_t* connection = x11Connection())
        xcb_flush(connection);
}

void qx::tellOpener(const QWindow& window, const QWindow* opener)
{
    xcb_connection_t* connection = x11Connection();
    // Without a platform window there is no X window whose property could be set.
    if (!connection || !window.handle())
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (opener && opener->handle()) {
        const auto openerId = static_cast<xcb_window_t>(opener->winId());
        // One 32-bit item: the opener's window id replaces any earlier value.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &openerId);
    } else {
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    // Flushed so that the manager can read the change before the window is mapped.
    xcb_flush(connection);
}

void qx::prepareWindowState(const QWindow& window, bool onTaskBar)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.handle())
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = x11Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskBar = x11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t modal = x11Atom(connection, "_NET_WM_STATE_MODAL");
    // Starts from the window's current states and keeps every one but the two this call decides.
    // For {A, skip, modal} with onTaskBar true, the result is {A}.
    std::vector<std::uint32_t> states = x11ListProperty(connection, id, state, XCB_ATOM_ATOM);
    std::erase_if(states, [&](std::uint32_t atom) { return atom == skipTaskBar || atom == modal; });
    if (!onTaskBar)
        states.push_back(skipTaskBar);
    // Replace mode writes the whole list back, also when it ends up empty.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
}

void qx::awaitWithdrawn(const QWindow& window, int limit)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.handle())
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t wmState = x11Atom(connection, "WM_STATE");
    constexpr std::uint32_t kWithdrawn = 0;
    constexpr int kPollMs = 5;
    // Each pass reads the property once and then sleeps 5 ms. A limit of 20 gives up to four reads
    // at 0, 5, 10 and 15 ms. A limit of 0 or less reads nothing.
    for (int waited = 0; waited < limit; waited += kPollMs) {
        // WM_STATE's property type is the WM_STATE atom itself. Its first item is the state.
        const std::vector<std::uint32_t> state = x11ListProperty(connection, id, wmState, wmState);
        if (state.empty() || state.front() == kWithdrawn)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}
