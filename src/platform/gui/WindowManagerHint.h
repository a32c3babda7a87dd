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

} // namespace qx
