#pragma once
// What passes between a window and the window manager under X11: the close
// request a manager sends (its close box, or a key such as Alt+F4), and the
// actions a manager allows on a window. Off X11 the close request is the
// close event Qt makes of it, and no actions are known.

#include "platform/gui/WindowManagerHint.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace qx::test {

inline xcb_atom_t x11Atom(xcb_connection_t* connection, const std::string& name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

// Asks the window to close as a window manager does: WM_DELETE_WINDOW in a
// WM_PROTOCOLS message through the X server.
inline void closeAsTheWindowManagerDoes(QWidget* window)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection) {
        QCloseEvent close;
        QCoreApplication::sendEvent(window, &close);
        return;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = x11Atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = x11Atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// The names of the actions the window manager allows on the shown window
// (_NET_WM_ALLOWED_ACTIONS, such as "_NET_WM_ACTION_CLOSE"); nullopt off
// X11 or before a manager has said.
inline std::optional<std::vector<std::string>> allowedActions(QWidget* window)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()),
                         x11Atom(connection, "_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM, 0, 64);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply || reply->type == XCB_ATOM_NONE) {
        std::free(reply);
        return std::nullopt;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        xcb_get_atom_name_reply_t* name =
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atoms[i]), nullptr);
        if (name)
            names.emplace_back(xcb_get_atom_name_name(name), xcb_get_atom_name_name_length(name));
        std::free(name);
    }
    std::free(reply);
    return names;
}

} // namespace qx::test
