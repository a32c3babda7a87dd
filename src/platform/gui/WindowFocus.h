#pragma once
// A control's focus as its own window holds it.

class TWinControl;

namespace qx {

// Whether `control` holds the focus within its window: the control that
// takes the keys once the window is the active one. Unlike
// TWinControl::Focused() it does not wait for the window system to make the
// window active, which a window manager does a moment after a click on it.
bool focusedInItsWindow(const TWinControl& control);

} // namespace qx
