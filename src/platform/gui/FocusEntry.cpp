/*
 * Sends WM_KILLFOCUS to the control the focus left and WM_SETFOCUS to the one it entered,
 * remembering the entered control's widget so that focus leaving and returning with the window
 * sends neither.
 */
#include "platform/gui/FocusEntry.h"

#include "platform/gui/Control.h"

namespace qx {

void FocusEntry::focusIn(TWinControl& control)
{
    QWidget* widget = control.Widget();
    if (entered_ == widget)
        return; // back to the control the form had entered
    auto* previous = entered_ ? dynamic_cast<TWinControl*>(controlOf(entered_)) : nullptr;
    entered_ = widget;
    if (previous)
        previous->Perform(WM_KILLFOCUS);
    control.Perform(WM_SETFOCUS);
}

void FocusEntry::focusOut(TWinControl& control, bool windowSwitch)
{
    // The entry is kept, so focusIn on the same control's return sends no WM_SETFOCUS.
    if (windowSwitch)
        return;
    if (entered_ == control.Widget())
        entered_ = nullptr;
    control.Perform(WM_KILLFOCUS);
}

} // namespace qx
