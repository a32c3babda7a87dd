/*
 * Implements the out-of-line phase checks of CurvePointGuard, counting each non-finite phase as
 * replaced, and wraps a summed phase into -18..18 by whole turns.
 */
#include "response/CurvePoint.h"

#include <cmath>

namespace qx {

double CurvePointGuard::phase(double units)
{
    if (!std::isfinite(units)) {
        ++replaced_;
        return 0.0;
    }
    return units;
}

double CurvePointGuard::principalPhase(double re, double im, double factor)
{
    // A zero response has no defined angle; it gives 0 without being counted as replaced.
    if (re == 0.0 && im == 0.0) {
        return 0.0;
    }
    return phase(std::atan(im / re) * factor);
}

double wrapPhase(double units)
{
    if (units > kPhaseLimit) {
        const double r = std::remainder(units, kPhaseTurn);
        // remainder rounds ties to an even quotient, so 54 gives -18, which is set back to +18.
        return r == -kPhaseLimit ? kPhaseLimit : r;
    }
    if (units < -kPhaseLimit) {
        const double r = std::remainder(units, kPhaseTurn);
        return r == kPhaseLimit ? -kPhaseLimit : r;
    }
    return units;
}

} // namespace qx
