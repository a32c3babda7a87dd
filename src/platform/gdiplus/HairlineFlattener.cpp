#include "platform/gdiplus/HairlineFlattener.h"

#include <cmath>

namespace qx::gdiplus {

namespace {
constexpr int kMostHalvings = 6;

bool validPoint(QPointF p)
{
    const auto valid = [](double c) { return std::isfinite(c) && std::fabs(c) < 1e128; };
    return valid(p.x()) && valid(p.y());
}

} // namespace

HairlineFlattener::HairlineFlattener(const QTransform& device, qsizetype expectedPoints)
    : m_xScale(device.m11()), m_yScale(device.m22()), m_dx(device.dx()), m_dy(device.dy())
{
    m_points.reserve(expectedPoints);
}

// As QTransform maps a point for a transform that scales and moves: 1 * x + dx is x + dx.
HairlineFlattener::Point HairlineFlattener::device(QPointF p) const
{
    return {m_xScale * p.x() + m_dx, m_yScale * p.y() + m_dy};
}

void HairlineFlattener::moveTo(QPointF p)
{
    if (!validPoint(p))
        return;
    m_points.clear();
    const Point d = device(p);
    m_points.append({d.x, d.y});
    m_first = p;
    m_last = p;
}

void HairlineFlattener::lineTo(QPointF p)
{
    if (!validPoint(p) || p == m_last)
        return;
    const Point d = device(p);
    m_points.append({d.x, d.y});
    m_last = p;
}

void HairlineFlattener::cubicTo(QPointF c1, QPointF c2, QPointF end)
{
    if (!validPoint(c1) || !validPoint(c2) || !validPoint(end))
        return;
    if (m_last == c1 && c1 == c2 && c2 == end)
        return; // an empty curve, which the path leaves out
    Point curve[3 * kMostHalvings + 4];
    curve[3] = device(m_last);
    curve[2] = device(c1);
    curve[1] = device(c2);
    curve[0] = device(end);
    cut(curve, kMostHalvings);
    m_last = end;
}

// Halves a curve held back to front (curve[3] its start, curve[0] its end) along one axis, in
// the stroker's order of operations: the half at the end goes to curve[0 .. 3], the half at
// the start to curve[3 .. 6].
void HairlineFlattener::halve(Point* curve, double Point::*axis)
{
    const double half = .5;
    curve[6].*axis = curve[3].*axis;
    const double c = curve[1].*axis;
    const double d = curve[2].*axis;
    double a = (curve[0].*axis + c) * half;
    double b = (curve[3].*axis + d) * half;
    curve[1].*axis = a;
    curve[5].*axis = b;
    const double m = (c + d) * half;
    a = (a + m) * half;
    b = (b + m) * half;
    curve[2].*axis = a;
    curve[4].*axis = b;
    curve[3].*axis = (a + b) * half;
}

// The stroker's test: the curve is cut again while either inner control point lies a
// quarter of the chord's x and y extent, or more, from the chord (the cross product read
// against a quarter of |dx| + |dy|); each piece left is drawn as the line from its start to
// its end, and the end is what goes into the figure.
void HairlineFlattener::cut(Point* curve, int level)
{
    if (level) {
        const double dx = curve[3].x - curve[0].x;
        const double dy = curve[3].y - curve[0].y;
        const double len = static_cast<double>(.25) * (std::fabs(dx) + std::fabs(dy));
        if (std::fabs(dx * (curve[0].y - curve[2].y) - dy * (curve[0].x - curve[2].x)) >= len ||
            std::fabs(dx * (curve[0].y - curve[1].y) - dy * (curve[0].x - curve[1].x)) >= len) {
            halve(curve, &Point::x);
            halve(curve, &Point::y);
            --level;
            cut(curve + 3, level);
            cut(curve, level);
            return;
        }
    }
    m_points.append({curve[0].x, curve[0].y});
}

} // namespace qx::gdiplus
