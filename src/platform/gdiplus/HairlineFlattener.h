#pragma once
// HairlineFlattener: the lines that Qt's unsmoothed one-pixel pen draws for a figure of lines
// and cubic curves, in device pixels. The raster stroker cuts each curve into lines, halving it
// until it is flat to within a quarter pixel (six times at most), and draws those lines one
// after the other as it draws the figure's own lines. Cut here the same way, number for number,
// the lines drawn as one figure under a device transform of none give the very pixels the
// curves give (where a line starts and ends decides which pixels a joint draws twice), without
// the path's curve elements and the stroker's own cutting.

#include <QPolygonF>
#include <QTransform>

namespace qx::gdiplus {

class HairlineFlattener
{
public:
    // The device transform the curves would be drawn under; it scales and moves only.
    explicit HairlineFlattener(const QTransform& device, qsizetype expectedPoints = 0);

    // Calls ignored, and curves left out, as QPainterPath ignores and leaves them out.
    void moveTo(QPointF p);
    void lineTo(QPointF p);
    void cubicTo(QPointF c1, QPointF c2, QPointF end);

    // The figure's points in device pixels, the first where it starts.
    const QPolygonF& points() const { return m_points; }
    // Whether the figure ends where it starts: the stroker then joins its last line to its
    // first, which it reads from the path's last two points (a curve's control point), so
    // such a figure is not drawn from these lines.
    bool closed() const { return !m_points.isEmpty() && m_first.x() == m_last.x() && m_first.y() == m_last.y(); }

private:
    struct Point
    {
        double x;
        double y;
    };
    Point device(QPointF p) const;
    void cut(Point* curve, int level);
    static void halve(Point* curve, double Point::*axis);

    double m_xScale;
    double m_yScale;
    double m_dx;
    double m_dy;
    QPointF m_first; // the first point given, before the transform
    QPointF m_last; // the last point given, before the transform
    QPolygonF m_points;
};

} // namespace qx::gdiplus
