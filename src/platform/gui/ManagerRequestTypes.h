#pragma once
// The types of the client messages that clients send to the root window for
// the window manager: the requests of EWMH and ICCCM (activate, close, move,
// restack, change the state of a window, switch desktops) and openbox's
// notice to pagers of a window's new state (_KDE_WM_CHANGE_STATE), sent at
// each map. No client sends these to a window itself.

#include <xcb/xcb.h>

#include <vector>

namespace qx {

class ManagerRequestTypes
{
public:
    // Names the types on `connection` (one round trip).
    explicit ManagerRequestTypes(xcb_connection_t* connection);

    bool contains(xcb_atom_t type) const;

private:
    std::vector<xcb_atom_t> types_;
};

} // namespace qx
