#pragma once
// What the window manager is told about a window beyond what Qt tells it.

class QWindow;
struct xcb_connection_t;

namespace qx {

// The program's connection to the X server, nullptr off X11.
xcb_connection_t* x11Connection();

// Tells the window manager that a modal window belongs to the window beneath
// it, which it blocks. Qt says so only for windows of dialog type; told, the
// manager hands an activation of the blocked window, whether a user's click
// or a late request of the program, to the modal one, so the keyboard never
// rests on a window that takes no input. Does nothing off X11.
void markModalOver(QWindow& modal, const QWindow& opener);

// Tells the window manager that the window has a title bar and a border but
// no title-bar buttons (system menu, close, minimise, maximise), and that the
// user may only move it, and resize it when `sizeable`. Qt says which buttons
// a window lacks only by leaving the hint out, which managers read as all of
// them. Does nothing off X11.
void markWithoutTitleButtons(QWindow& window, bool sizeable);

} // namespace qx
