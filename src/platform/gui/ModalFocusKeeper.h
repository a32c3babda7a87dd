#pragma once
// The window system's keyboard focus while a modal window runs.

class QWindow;

namespace qx {

// Keeps the window system's keyboard focus off the windows that a modal
// window blocks: when it lands on one of them (a late activation of the
// opener, or a window manager that did not focus the new modal window) it
// moves to the innermost modal window, which Qt already counts as active and
// which alone takes keys. Only a focus the program holds is moved. Installs
// itself once; does nothing off X11.
void keepKeyboardOnModalWindow();

// Gives the keyboard back to `window` as a modal window over it closes: asks
// the window system to activate it, and under X11, when it holds the
// keyboard already while Qt counts it inactive, makes the keyboard arrive
// again so that Qt sees it.
void giveKeyboardBack(QWindow& window);

// Whether the window system's keyboard focus rests on `window`: under X11 the
// server's input focus, elsewhere Qt's focus window.
bool holdsKeyboardFocus(const QWindow& window);

} // namespace qx
