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

// Whether the window system's keyboard focus rests on `window`: under X11 the
// server's input focus, elsewhere Qt's focus window.
bool holdsKeyboardFocus(const QWindow& window);

} // namespace qx
