#pragma once
// The Bézier curves of a cardinal spline through points, for the paths that take the spline
// whole, in part, to be filled or to be stroked.

#include "platform/gdiplus/Types.h"

#include <QPointF>

#include <cstddef>
#include <span>

namespace qx::gdiplus {

struct BezierSegment
{
    QPointF c1;
    QPointF c2;
    QPointF end;
};

inline QPointF toQPointF(PointF p) { return {p.X, p.Y}; }

// Segment i of the spline, from points[i] to points[i + 1], shaped by the points on either
// side; a closed spline wraps around its ends, an open one repeats its end points.
BezierSegment cardinalSegmentAtEnd(std::span<const PointF> points, std::size_t i, float tension, bool closed);
inline BezierSegment cardinalSegment(std::span<const PointF> points, std::size_t i, float tension, bool closed)
{
    if (i >= 1 && i + 2 < points.size()) { // all four points inside the list: no wrapping
        const double t = tension / 3.0;
        const QPointF before = toQPointF(points[i - 1]);
        const QPointF start = toQPointF(points[i]);
        const QPointF end = toQPointF(points[i + 1]);
        const QPointF after = toQPointF(points[i + 2]);
        return {start + (end - before) * t, end - (after - start) * t, end};
    }
    return cardinalSegmentAtEnd(points, i, tension, closed);
}

// Whether segment i of an open spline lies on one row: its four points, and so its control
// points and every point of its curve, share a y.
bool levelSegmentAtEnd(std::span<const PointF> points, std::size_t i);
inline bool levelSegment(std::span<const PointF> points, std::size_t i)
{
    if (i >= 1 && i + 2 < points.size()) {
        const float y = points[i].Y;
        return points[i - 1].Y == y && points[i + 1].Y == y && points[i + 2].Y == y;
    }
    return levelSegmentAtEnd(points, i);
}

// Segments first .. last - 1 of an open spline onto a path that a one-pixel pen strokes (a
// QPainterPath, or anything with its lineTo and cubicTo): a segment on one row whose ends lie
// in different columns goes in as the straight line between its ends, which the stroker draws
// in place of such a flat curve; every other segment goes in as its curve.
template <class Path>
void addSegmentsToStroke(Path& path, std::span<const PointF> points, std::size_t first, std::size_t last,
                         float tension)
{
    for (std::size_t i = first; i < last; ++i) {
        if (levelSegment(points, i) && points[i + 1].X != points[i].X) {
            path.lineTo(toQPointF(points[i + 1]));
        } else {
            const BezierSegment s = cardinalSegment(points, i, tension, false);
            path.cubicTo(s.c1, s.c2, s.end);
        }
    }
}

} // namespace qx::gdiplus
