#pragma once
// Windows the program hides stay off screen whatever the window manager's timing.

namespace qx {

// Withdraws again, under X11, a window the window manager maps while the
// program counts it hidden. A window shown and hidden at once can reach a
// lagging manager as a map request followed by the withdrawal; a manager that
// handles the request late may then frame and map it for good, as no further
// withdrawal comes. Installs itself once; does nothing off X11.
void keepHiddenWindowsWithdrawn();

} // namespace qx
