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

// Tells the window manager that a window belongs to its opener, beneath it
// (WM_TRANSIENT_FOR). Qt says so only for windows of dialog type. Told, the
// manager raises the window together with its opener (a window opened over a
// modal one may still come out beneath the modal one), and for a modal window
// it hands an activation of the blocked opener, whether a user's click or a
// late request of the program, to the modal one, so the keyboard never rests
// on a window that takes no input. Set after each show: Qt clears the property
// of a window that is not a dialog whenever it shows it. Does nothing off X11.
void markTransientFor(QWindow& window, const QWindow& opener);

} // namespace qx
