/*
 * Interns the names of the window manager's request message types on an X connection and keeps the
 * atoms returned, so that contains() can test a client message's type against them. Every request
 * is sent before any reply is read, and a failed reply or XCB_ATOM_NONE is left out.
 */
#include "platform/gui/ManagerRequestTypes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr std::array kNames{
    "_NET_ACTIVE_WINDOW",    "_NET_CLOSE_WINDOW",       "_NET_MOVERESIZE_WINDOW",
    "_NET_WM_MOVERESIZE",    "_NET_RESTACK_WINDOW",     "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_WM_STATE",         "_NET_WM_DESKTOP",         "_NET_WM_FULLSCREEN_MONITORS",
    "_NET_CURRENT_DESKTOP",  "_NET_NUMBER_OF_DESKTOPS", "_NET_DESKTOP_GEOMETRY",
    "_NET_DESKTOP_VIEWPORT", "_NET_SHOWING_DESKTOP",    "WM_CHANGE_STATE",
    "_KDE_WM_CHANGE_STATE",
};

} // namespace

qx::ManagerRequestTypes::ManagerRequestTypes(xcb_connection_t* connection)
{
    // All asked at once, then the answers read.
    std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
    // Only_if_exists is 0, so the server creates any atom it lacks.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        cookies[i] =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(kNames[i])), kNames[i]);
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
        if (reply && reply->atom != XCB_ATOM_NONE)
            types_.push_back(reply->atom);
    }
}

bool qx::ManagerRequestTypes::contains(xcb_atom_t type) const
{
    // A linear search over at most sixteen atoms.
    return std::find(types_.begin(), types_.end(), type) != types_.end();
}
