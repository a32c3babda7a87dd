/*
 * Compares a control's widget with its window's focus widget, ignoring activation.
 */
#include "platform/gui/WindowFocus.h"

#include "platform/gui/Control.h"

#include <QWidget>

bool qx::focusedInItsWindow(const TWinControl& control)
{
    QWidget* widget = control.Widget();
    return widget->window()->focusWidget() == widget;
}
