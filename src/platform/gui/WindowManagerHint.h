#pragma once
// What the window manager is told about a window beyond what Qt tells it.

class QWindow;
struct xcb_connection_t;

namespace qx {

// The program's connection to the X server, nullptr off X11.
xcb_connection_t* x11Connection();

// Whether the window system shows a window's opacity and what a translucent
// window leaves transparent: under X11 while a compositing manager runs;
// never on the offscreen platform or under other window systems.
bool windowOpacityShown();
// Sends what the program asked of the window system now rather than at the
// next pass of the loop. Does nothing off X11.
void flushWindowSystem();

// Waits, at most `limit` milliseconds, until the window manager has
// withdrawn a window the program unmapped (WM_STATE gone or Withdrawn): a
// window mapped again before that can be left unmapped by a manager that
// takes the new map for the old one still under way. Returns at once for a
// window never shown, and off X11.
void awaitWithdrawn(const QWindow& window, int limit);

// Tells the window manager the window `window` belongs to and is kept above
// (WM_TRANSIENT_FOR), or that it belongs to none. A manager reads it when
// the window is mapped and, on most desktops, when it changes later.
void tellOpener(const QWindow& window, const QWindow* opener);

// Whether a task bar lists `window`: sets or clears _NET_WM_STATE_SKIP_TASKBAR
// on a window not yet mapped (a mapped window's state is the manager's).
// Also clears a modal state left from an earlier showing that Qt, which only
// adds states, would otherwise keep.
void prepareWindowState(const QWindow& window, bool onTaskBar);

} // namespace qx
