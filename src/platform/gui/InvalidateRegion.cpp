/*
 * Moves the region from client coordinates into widget coordinates by ClientOffset, then lets
 * QWidget::update schedule the repaint.
 */
#include "platform/gui/InvalidateRegion.h"

#include "platform/gui/Control.h"
#include "platform/gui/canvas/Region.h"

#include <QWidget>

namespace qx {

void InvalidateRegion(TControl& control, const TRegion& region)
{
    const TPoint origin = control.ClientOffset();
    control.Widget()->update(region.qRegion().translated(origin.X, origin.Y));
}

} // namespace qx
