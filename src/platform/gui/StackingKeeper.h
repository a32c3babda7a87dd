#pragma once
// The stacking of the windows kept above the window they were opened from.

class QWindow;

namespace qx {

// Whether `window` is kept above its opener (its transient parent, shown): a
// modal window, a window opened over a modal one, and a window that stayed
// open when its opener closed (`keepAboveOpenerAlways`).
bool keptAboveOpener(const QWindow& window);

// Keeps `window` above its opener from now on, whatever their modality.
void keepAboveOpenerAlways(QWindow& window);

// The windows kept above `opener`, and those kept above them, raised in that
// order, breadth first.
void raiseWindowsKeptAbove(const QWindow& opener);

// Puts back, under X11, a window kept above its opener that the window
// manager stacked beneath it, reading the X server's own stacking after each
// restack; a few raises at most after each call, after each button the user
// presses anywhere on the screen (the window manager's frames too), after
// each change of the active window and after each request to activate a
// window, none while the user does nothing. Called at each show; installs
// itself once; does nothing off X11.
void keepWindowsAboveOpeners();

} // namespace qx
