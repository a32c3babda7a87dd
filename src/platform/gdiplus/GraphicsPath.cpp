/*
 * Builds a QPainterPath from GDI+-style figure calls. A flag tracks whether a figure is open;
 * while it is, the next point joins it by a line, otherwise it starts a new subpath. Closed shapes
 * and closing calls clear the flag. A second field keeps the ellipse's rectangle while the path
 * holds nothing but one first ellipse, and any other addition drops it. Spline pieces come from
 * the cardinal-spline helpers, with separate variants for paths that will be filled or stroked.
 */
#include "platform/gdiplus/GraphicsPath.h"

#include "platform/gdiplus/CardinalSpline.h"

#include <algorithm>
#include <vector>

namespace qx::gdiplus {

namespace {
QPointF q(PointF p) { return toQPointF(p); }

void splineSegment(QPainterPath& path, std::span<const PointF> points, std::size_t i, float tension, bool closed)
{
    const BezierSegment s = cardinalSegment(points, i, tension, closed);
    path.cubicTo(s.c1, s.c2, s.end);
}
} // namespace

// Routing through SetFillMode sets the QPainterPath's fill rule as well as the stored mode.
GraphicsPath::GraphicsPath(FillMode mode) : m_fillMode(mode) { SetFillMode(mode); }

void GraphicsPath::SetFillMode(FillMode mode)
{
    m_fillMode = mode;
    m_path.setFillRule(mode == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void GraphicsPath::lineToOrStart(PointF p)
{
    if (m_figureOpen) {
        m_path.lineTo(q(p));
    } else {
        m_path.moveTo(q(p));
        m_figureOpen = true;
    }
    // A line or point means the path is no longer a lone ellipse.
    m_soleEllipse.reset();
}

void GraphicsPath::closedFigure()
{
    m_figureOpen = false;
}

void GraphicsPath::AddLine(float x1, float y1, float x2, float y2)
{
    // The first point joins an open figure by a line or starts a new one; the figure stays open
    // afterwards.
    lineToOrStart({x1, y1});
    m_path.lineTo(x2, y2);
}

void GraphicsPath::AddLines(std::span<const PointF> points)
{
    for (const PointF& p : points)
        lineToOrStart(p);
}

void GraphicsPath::AddBezier(PointF p1, PointF c1, PointF c2, PointF p2)
{
    lineToOrStart(p1);
    m_path.cubicTo(q(c1), q(c2), q(p2));
}

void GraphicsPath::AddBeziers(std::span<const PointF> points)
{
    if (points.empty())
        return;
    lineToOrStart(points[0]);
    // Points after the first come in threes; with 6 points only 1..3 make a curve, and 4 and 5 are
    // ignored.
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
        m_path.cubicTo(q(points[i]), q(points[i + 1]), q(points[i + 2]));
}

void GraphicsPath::AddCurve(std::span<const PointF> points, float tension)
{
    if (points.size() < 2)
        return;
    // Fewer than two points give no segment, so nothing is added.
    AddCurveSegments(points, 0, points.size() - 1, tension);
}

// Clamps `last` to the points' last segment end and starts the path at the first segment's
// start; false when no segment lies between them.
bool GraphicsPath::startSegments(std::span<const PointF> points, std::size_t first, std::size_t& last)
{
    // With 5 points and last 10, last becomes 4; an empty list makes last 0, so the call returns
    // false.
    last = std::min(last, points.size() > 0 ? points.size() - 1 : 0);
    if (first >= last)
        return false;
    lineToOrStart(points[first]);
    return true;
}

void GraphicsPath::AddCurveSegments(std::span<const PointF> points, std::size_t first, std::size_t last, float tension)
{
    if (!startSegments(points, first, last))
        return;
    m_path.reserve(m_path.elementCount() + 3 * static_cast<int>(last - first)); // three elements a segment
    for (std::size_t i = first; i < last; ++i)
        splineSegment(m_path, points, i, tension, false);
}

void GraphicsPath::AddCurveSegmentsToFill(std::span<const PointF> points, std::size_t first, std::size_t last,
                                          float tension)
{
    if (!startSegments(points, first, last))
        return;
    m_path.reserve(m_path.elementCount() + 3 * static_cast<int>(last - first)); // at most three elements a segment
    // A run of level segments becomes one line to the run's final point. For example, if segments
    // 2, 3 and 4 are level, a single lineTo reaches points[5]. Other segments stay curves.
    for (std::size_t i = first; i < last;) {
        std::size_t end = i;
        while (end < last && levelSegment(points, end))
            ++end;
        if (end > i) {
            m_path.lineTo(q(points[end]));
            i = end;
        } else {
            splineSegment(m_path, points, i, tension, false);
            ++i;
        }
    }
}

void GraphicsPath::AddCurveSegmentsToStroke(std::span<const PointF> points, std::size_t first, std::size_t last,
                                            float tension)
{
    if (!startSegments(points, first, last))
        return;
    m_path.reserve(m_path.elementCount() + 3 * static_cast<int>(last - first)); // at most three elements a segment
    // Flat segments with distinct end columns become lines; all other segments become curves.
    addSegmentsToStroke(m_path, points, first, last, tension);
}

void GraphicsPath::AddClosedCurve(std::span<const PointF> points, float tension)
{
    // A closed curve needs at least three points.
    if (points.size() < 3)
        return;
    // A closed curve always starts a new subpath, even while a figure is open.
    m_path.moveTo(q(points[0]));
    // The wrapped last segment runs from the last point back to points[0]; with 3 points, segment
    // 2 closes the loop.
    for (std::size_t i = 0; i < points.size(); ++i)
        splineSegment(m_path, points, i, tension, true);
    m_path.closeSubpath();
    m_soleEllipse.reset();
    closedFigure();
}

void GraphicsPath::AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    const QRectF box(x, y, width, height);
    if (!m_figureOpen) {
        // Qt counts arc angles counter-clockwise, so the angles are negated to turn GDI+'s
        // clockwise ones.
        m_path.arcMoveTo(box, -startAngle);
        m_figureOpen = true;
    }
    // When a figure is open, arcTo first draws a line from the current point to the arc's start.
    m_path.arcTo(box, -startAngle, -sweepAngle);
    m_soleEllipse.reset();
}

void GraphicsPath::AddEllipse(float x, float y, float width, float height)
{
    // The rectangle is kept only if the ellipse is the very first thing in the path.
    const bool first = m_path.isEmpty();
    m_path.addEllipse(QRectF(x, y, width, height));
    closedFigure();
    if (first)
        m_soleEllipse = RectF{x, y, width, height};
    else
        m_soleEllipse.reset();
}

void GraphicsPath::AddRectangle(const RectF& r)
{
    m_path.addRect(QRectF(r.X, r.Y, r.Width, r.Height));
    m_soleEllipse.reset();
    closedFigure();
}

void GraphicsPath::AddPolygon(std::span<const PointF> points)
{
    if (points.size() < 2)
        return;
    m_path.moveTo(q(points[0]));
    for (std::size_t i = 1; i < points.size(); ++i)
        m_path.lineTo(q(points[i]));
    m_path.closeSubpath();
    m_soleEllipse.reset();
    closedFigure();
}

void GraphicsPath::AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    const QRectF box(x, y, width, height);
    // A pie is a closed figure from the box's centre along the arc and back.
    m_path.moveTo(box.center());
    m_path.arcTo(box, -startAngle, -sweepAngle);
    m_path.closeSubpath();
    m_soleEllipse.reset();
    closedFigure();
}

// The next point starts a new subpath, and the current one is left unclosed.
void GraphicsPath::StartFigure() { m_figureOpen = false; }

void GraphicsPath::CloseFigure()
{
    // Closing with no open figure adds nothing, but the flag is still cleared.
    if (m_figureOpen)
        m_path.closeSubpath();
    closedFigure();
}

void GraphicsPath::Reset()
{
    m_path.clear();
    // Reset brings the fill mode back to Alternate as well as emptying the path.
    SetFillMode(FillMode::Alternate);
    m_figureOpen = false;
    m_soleEllipse.reset();
}

RectF GraphicsPath::GetBounds() const
{
    const QRectF b = m_path.boundingRect();
    return {static_cast<float>(b.x()), static_cast<float>(b.y()), static_cast<float>(b.width()),
            static_cast<float>(b.height())};
}

// The test follows the path's fill rule, so winding and alternate modes can disagree on a point
// inside overlapping figures.
bool GraphicsPath::IsVisible(float x, float y) const { return m_path.contains(QPointF(x, y)); }

} // namespace qx::gdiplus
