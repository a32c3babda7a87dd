#pragma once
// Reading and naming X server properties, for the code that talks to the
// window manager beside Qt.

#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qx {

// The atom of that name, made if the server has none yet; XCB_ATOM_NONE on error.
xcb_atom_t x11Atom(xcb_connection_t* connection, const std::string& name);

// The root window of the program's screen.
xcb_window_t x11Root(xcb_connection_t* connection);

// A property of 32-bit items (windows, atoms, cardinals) of `type`, empty
// when the window has none or it is of another format.
std::vector<std::uint32_t> x11ListProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                           xcb_atom_t type);

} // namespace qx
