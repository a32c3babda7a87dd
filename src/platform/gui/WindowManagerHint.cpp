#include "platform/gui/WindowManagerHint.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

template <class T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// The screen of the display the program talks to (DISPLAY's ".N").
int displayScreen()
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        return 0;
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
