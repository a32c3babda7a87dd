#pragma once
// The X server's own stacking of the program's top-level windows, as the
// user sees them: the order of their frames among the root window's
// children, whatever a window manager's stacking list says.

#include <xcb/xcb.h>

#include <cstddef>
#include <optional>
#include <vector>

class QWindow;

namespace qx {

class WindowStacking
{
public:
    // Reads the stacking now.
    explicit WindowStacking(xcb_connection_t* connection);

    // The place of the window's frame, 0 at the bottom; nullopt while the
    // window has no frame among the root window's children.
    std::optional<std::size_t> levelOf(const QWindow& window) const;

    // Whether `upper` lies above `lower`; nullopt while either has no place.
    std::optional<bool> above(const QWindow& upper, const QWindow& lower) const;

private:
    xcb_connection_t* connection_;
    std::vector<xcb_window_t> frames_; // bottom first
};

// The child of the root window that holds `window`: the window manager's
// frame around it, or the window itself; nullopt while the server has no
// such window.
std::optional<xcb_window_t> frameOf(xcb_connection_t* connection, xcb_window_t window);

// The stacking read now; nullopt off X11.
std::optional<WindowStacking> serverStacking();

} // namespace qx
