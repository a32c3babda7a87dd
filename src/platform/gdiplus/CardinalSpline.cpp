/*
 * Handles the end segments of a cardinal spline, where a neighbour index falls before the first
 * point or past the last. The header's inline versions pass work here only for those segments.
 */
#include "platform/gdiplus/CardinalSpline.h"

#include <algorithm>

namespace qx::gdiplus {

// Segments at the spline's ends, whose neighbours wrap around (closed) or repeat the end point.
BezierSegment cardinalSegmentAtEnd(std::span<const PointF> points, std::size_t i, float tension, bool closed)
{
    const std::size_t n = points.size();
    const double t = tension / 3.0;
    const auto at = [&](std::ptrdiff_t k) {
        if (closed)
            return toQPointF(points[static_cast<std::size_t>((k % std::ptrdiff_t(n) + std::ptrdiff_t(n)) % std::ptrdiff_t(n))]);
        return toQPointF(points[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(k, 0, std::ptrdiff_t(n) - 1))]);
    };
    const auto k = static_cast<std::ptrdiff_t>(i);
    return {at(k) + (at(k + 1) - at(k - 1)) * t, at(k + 1) - (at(k + 2) - at(k)) * t, at(k + 1)};
}

bool levelSegmentAtEnd(std::span<const PointF> points, std::size_t i)
{
    const auto y = [&](std::ptrdiff_t d) {
        // Clamping repeats the end points, as an open spline does; for segment 0, y(-1) is the
        // first point's y.
        const auto k = std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(i) + d, 0, std::ptrdiff_t(points.size()) - 1);
        return points[static_cast<std::size_t>(k)].Y;
    };
    return y(-1) == y(0) && y(1) == y(0) && y(2) == y(0);
}

} // namespace qx::gdiplus
