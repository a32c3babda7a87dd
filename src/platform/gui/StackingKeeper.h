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

// Keeps every window kept above its opener above it, as the user sees the
// stack: a window manager restacks windows on each click (a click on the
// opener that a modal window blocks raises the opener over it), so each
// change of the manager's stacking list is read, and a window found beneath
// its opener is raised again with the windows kept above it. Installs itself
// once; does nothing off X11.
void keepWindowsAboveOpeners();

} // namespace qx
