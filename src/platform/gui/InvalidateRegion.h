#pragma once

class TControl;
class TRegion;

namespace qx {

/// Marks only that part of the control's client area for painting at the next pass of the
/// loop, erased first as a whole invalidation erases: a control that knows what changed
/// repaints little.
void InvalidateRegion(TControl& control, const TRegion& region);

} // namespace qx
