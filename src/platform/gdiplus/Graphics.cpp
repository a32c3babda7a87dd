/*
 * Draws GDI+-style shapes, lines, pictures and text onto a QPainter. Construction saves the
 * painter's state and records its transform and clip as a base, and destruction restores that
 * state. Each drawing call builds a QPainterPath and sets the world transform to the user
 * transform, then a pixel offset chosen by smoothing, pixel-offset mode and kind of drawing, then
 * the base. It then strokes or fills the path. The clip is kept in device coordinates and is
 * always intersected with the painter's original clip. The begin step and every drawing call
 * return early when there is no painter.
 */
#include "platform/gdiplus/Graphics.h"

#include "platform/gui/canvas/Bitmap.h"

#include <QPainter>

#include <cmath>

namespace qx::gdiplus {

namespace {

QRectF q(const RectF& r) { return QRectF(r.X, r.Y, r.Width, r.Height); }

QPolygonF q(std::span<const PointF> points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const PointF& p : points)
        polygon << QPointF(p.X, p.Y);
    return polygon;
}

// Shapes reach Qt's rasteriser on a 1/64-pixel grid, and without smoothing it counts a
// pixel whose centre lies exactly on a left or top edge as outside and one on a right or
// bottom edge as inside: a whole-number rectangle would cover x + 1 .. x + w. Moved up and
// left by one grid step, left and top edges take their pixels and right and bottom edges
// leave theirs, so x .. x + w - 1 is covered.
constexpr double kEdgeRule = 1.0 / 64;

// Pens up to one unit wide draw one-pixel lines, whatever the transform.
bool isThin(const Pen& pen) { return pen.GetWidth() <= 1.0f; }

QPen toQPen(const Pen& pen)
{
    // Widths under one are raised to one, and a pen of width one or less is cosmetic, so it stays
    // one pixel whatever the transform.
    QPen q(QColor::fromRgba(pen.GetColor()), std::max(pen.GetWidth(), 1.0f));
    q.setCosmetic(isThin(pen));
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    switch (pen.GetDashStyle()) {
    // Qt reads dash patterns in units of the pen width, so a dash of 3 on a width-2 pen is 6
    // pixels long.
    case DashStyle::Dash:
        q.setDashPattern({3, 1});
        break;
    case DashStyle::Dot:
        q.setDashPattern({1, 1});
        break;
    case DashStyle::DashDot:
        q.setDashPattern({3, 1, 1, 1});
        break;
    case DashStyle::DashDotDot:
        q.setDashPattern({3, 1, 1, 1, 1, 1});
        break;
    case DashStyle::Solid:
        break;
    }
    return q;
}

} // namespace

Graphics::Graphics(TCanvas& canvas) : m_painter(canvas.Painter()) { begin(); }

Graphics::Graphics(TBitmap& bitmap) : m_painter(bitmap.Canvas().Painter()) { begin(); }

Graphics::Graphics(QPainter& painter) : m_painter(&painter) { begin(); }

// Undoes the save made in begin, so transform, clip, hints and composition mode return to what the
// caller had.
Graphics::~Graphics()
{
    if (m_painter)
        m_painter->restore();
}

void Graphics::begin()
{
    if (!m_painter)
        return;
    m_painter->save();
    // The caller's transform sits under every user transform and clip, and it is never changed
    // here.
    m_base = m_painter->worldTransform();
    m_hadClip = m_painter->hasClipping();
    if (m_hadClip)
        m_baseClip = m_base.map(m_painter->clipPath());
    // Drawing must blend even if the caller left the painter in another composition mode.
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Applies the stored mode to this painter, so the antialiasing hint matches it from the start.
    SetSmoothingMode(m_smoothing);
}

void Graphics::SetSmoothingMode(SmoothingMode mode)
{
    m_smoothing = mode;
    if (m_painter)
        m_painter->setRenderHint(QPainter::Antialiasing, smoothing());
}

bool Graphics::smoothing() const
{
    // Only these two modes antialias; every other mode draws hard pixel edges.
    return m_smoothing == SmoothingMode::AntiAlias || m_smoothing == SmoothingMode::HighQuality;
}

double Graphics::pixelOffset(Grid grid) const
{
    if (grid == Grid::Pixels)
        return 0;
    // The device's pixel centres lie at .5; in the default modes they must lie on whole
    // numbers of the caller's coordinates.
    const bool half = m_pixelOffset == PixelOffsetMode::Half || m_pixelOffset == PixelOffsetMode::HighQuality;
    // Worked case: the default modes, no smoothing and an area fill give 0.5 - 1/64 = 0.484375.
    // Thin lines get 0.5, and Half mode gets 0 or -0.015625.
    const double centres = half ? 0.0 : 0.5;
    return grid == Grid::Area && !smoothing() ? centres - kEdgeRule : centres;
}

void Graphics::applyTransform(Grid grid)
{
    const double offset = pixelOffset(grid);
    // Points go through the user transform, then the offset, then the base, so the offset is in
    // pixels under the caller's transform and not in scaled user units.
    m_painter->setWorldTransform(m_user * QTransform::fromTranslate(offset, offset) * m_base);
    const bool plainText =
        m_textHint == TextRenderingHint::SingleBitPerPixel || m_textHint == TextRenderingHint::SingleBitPerPixelGridFit;
    // This is set on every draw because applyTransform runs before each one, so a change to the
    // text hint takes effect at the next call.
    m_painter->setRenderHint(QPainter::TextAntialiasing, !plainText);
}

QTransform Graphics::pixelGrid(Grid grid) const
{
    const double offset = pixelOffset(grid);
    // The same offset, expressed in user coordinates: a point goes out through the user transform,
    // is moved back by the offset, and is mapped back in. This lets a brush place its pattern to
    // match the shifted geometry.
    return m_user * QTransform::fromTranslate(-offset, -offset) * m_user.inverted();
}

// Each new transform goes in front of the existing ones, so points pass through it first, in the
// current local coordinates.
void Graphics::TranslateTransform(float dx, float dy) { m_user = QTransform::fromTranslate(dx, dy) * m_user; }

void Graphics::ScaleTransform(float sx, float sy) { m_user = QTransform::fromScale(sx, sy) * m_user; }

void Graphics::RotateTransform(float degrees) { m_user = QTransform().rotate(degrees) * m_user; }

// Only the user part is cleared; the base transform recorded in begin stays.
void Graphics::ResetTransform() { m_user = QTransform(); }

void Graphics::applyClip()
{
    // Both m_clip and m_baseClip are in device coordinates, so the clip path must be set with no
    // world transform.
    m_painter->setWorldTransform(QTransform());
    if (m_clip.IsInfinite()) {
        // With no clip of its own, the painter returns to the caller's clip, or to none if the
        // caller had none.
        if (m_hadClip)
            m_painter->setClipPath(m_baseClip, Qt::ReplaceClip);
        else
            m_painter->setClipping(false);
        return;
    }
    // Intersecting with the base clip keeps drawing inside the caller's clip whatever region is
    // combined in.
    m_painter->setClipPath(m_hadClip ? m_clip.qPath().intersected(m_baseClip) : m_clip.qPath(), Qt::ReplaceClip);
}

void Graphics::SetClip(const Region& region, CombineMode mode)
{
    if (!m_painter)
        return;
    // The region is fixed in device space using the transforms in force at this call, so later
    // transform changes do not move the clip. An infinite region passes through as a default
    // Region.
    const Region device = region.IsInfinite() ? Region() : Region((m_user * m_base).map(region.qPath()));
    m_clip.combine(device, mode);
    applyClip();
}

void Graphics::ResetClip()
{
    if (!m_painter)
        return;
    m_clip = Region();
    applyClip();
}

void Graphics::Clear(Argb color)
{
    if (!m_painter)
        return;
    // Identity transform and Source mode replace every pixel of the whole device with the colour,
    // alpha included, instead of blending. The transform is left as identity because each drawing
    // call sets its own.
    m_painter->setWorldTransform(QTransform());
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->fillRect(QRect(0, 0, m_painter->device()->width(), m_painter->device()->height()),
                        QColor::fromRgba(color));
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Graphics::strokePath(const Pen& pen, const QPainterPath& path, bool closed)
{
    if (!m_painter)
        return;
    const bool thin = isThin(pen);
    // Thin pens use pixel centres, while wide pens use the area rule that fills use, so their
    // edges fall on the same pixels as a fill.
    applyTransform(thin ? Grid::ThinLine : Grid::Area);
    QPen qpen = toQPen(pen);
    if (thin && !smoothing())
        qpen.setCapStyle(Qt::SquareCap); // an unsmoothed one-pixel line covers its end point
    // The save and restore keep this clip and pen from outliving the call.
    m_painter->save();
    // For an inset pen, the stroke is doubled and clipped to the shape, so only the inner half
    // shows. A width-3 pen draws 6 wide, and the 3 inside remain. Open figures and thin pens skip
    // this.
    if (closed && pen.GetAlignment() == PenAlignment::Inset && pen.GetWidth() > 1) {
        m_painter->setClipPath(path, Qt::IntersectClip);
        qpen.setWidthF(pen.GetWidth() * 2);
    }
    m_painter->setPen(qpen);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawPath(path);
    m_painter->restore();
}

void Graphics::fillPath(const Brush& brush, const QPainterPath& path)
{
    if (!m_painter)
        return;
    applyTransform(Grid::Area);
    // The brush gets the offset in user coordinates, so its pattern or gradient lines up with the
    // shifted shape.
    brush.fill(*m_painter, path, pixelGrid(Grid::Area));
}

void Graphics::DrawLine(const Pen& pen, float x1, float y1, float x2, float y2)
{
    QPainterPath path({x1, y1});
    path.lineTo(x2, y2);
    // A line is an open figure, so the inset rule never applies to it.
    strokePath(pen, path, false);
}

void Graphics::DrawLines(const Pen& pen, std::span<const PointF> points)
{
    QPainterPath path;
    path.addPolygon(q(points));
    strokePath(pen, path, false);
}

void Graphics::DrawRectangle(const Pen& pen, const RectF& r)
{
    QPainterPath path;
    path.addRect(q(r));
    // Rectangles and ellipses are closed, so an inset pen keeps the stroke inside them.
    strokePath(pen, path, true);
}

void Graphics::FillRectangle(const Brush& brush, const RectF& r)
{
    QPainterPath path;
    path.addRect(q(r));
    fillPath(brush, path);
}

void Graphics::DrawEllipse(const Pen& pen, const RectF& r)
{
    QPainterPath path;
    path.addEllipse(q(r));
    strokePath(pen, path, true);
}

void Graphics::FillEllipse(const Brush& brush, const RectF& r)
{
    QPainterPath path;
    path.addEllipse(q(r));
    fillPath(brush, path);
}

void Graphics::DrawArc(const Pen& pen, const RectF& r, float startAngle, float sweepAngle)
{
    // This goes through GraphicsPath so GDI+'s clockwise angles are converted the same way as
    // everywhere else.
    GraphicsPath path;
    path.AddArc(r, startAngle, sweepAngle);
    strokePath(pen, path.qPath(), false);
}

void Graphics::DrawPolygon(const Pen& pen, std::span<const PointF> points)
{
    GraphicsPath path;
    path.AddPolygon(points);
    strokePath(pen, path.qPath(), true);
}

void Graphics::FillPolygon(const Brush& brush, std::span<const PointF> points, FillMode mode)
{
    GraphicsPath path(mode);
    path.AddPolygon(points);
    fillPath(brush, path.qPath());
}

void Graphics::DrawBezier(const Pen& pen, PointF p1, PointF c1, PointF c2, PointF p2)
{
    GraphicsPath path;
    path.AddBezier(p1, c1, c2, p2);
    strokePath(pen, path.qPath(), false);
}

void Graphics::DrawCurve(const Pen& pen, std::span<const PointF> points, float tension)
{
    GraphicsPath path;
    path.AddCurve(points, tension);
    strokePath(pen, path.qPath(), false);
}

// Any path drawn here counts as closed for the inset rule, even one made of open figures.
void Graphics::DrawPath(const Pen& pen, const GraphicsPath& path) { strokePath(pen, path.qPath(), true); }

void Graphics::FillPath(const Brush& brush, const GraphicsPath& path) { fillPath(brush, path.qPath()); }

void Graphics::FillRegion(const Brush& brush, const Region& region)
{
    // An infinite region has no finite path and is skipped.
    if (!region.IsInfinite())
        fillPath(brush, region.qPath());
}

void Graphics::DrawImage(const Image& image, float x, float y)
{
    // The picture is drawn at its natural size, one unit per picture pixel.
    DrawImage(image, RectF{x, y, float(image.GetWidth()), float(image.GetHeight())});
}

void Graphics::DrawImage(const Image& image, const RectF& dest)
{
    // The source is the whole picture.
    DrawImage(image, dest, RectF{0, 0, float(image.GetWidth()), float(image.GetHeight())});
}

void Graphics::DrawImage(const Image& image, const RectF& dest, const RectF& src, const ImageAttributes* attributes)
{
    if (!m_painter || image.IsEmpty())
        return;
    // Pictures cover whole pixels in every mode.
    applyTransform(Grid::Pixels);
    // Sizes within 0.01 count as unstretched and are drawn without smooth scaling. A 100-wide
    // source drawn 100.005 wide keeps hard pixels, while 101 wide is smoothed.
    const bool stretched = std::abs(dest.Width - src.Width) > 0.01f || std::abs(dest.Height - src.Height) > 0.01f;
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, stretched);
    m_painter->drawImage(q(dest), attributes ? attributes->apply(image.qImage()) : image.qImage(), q(src));
}

void Graphics::DrawString(const std::string& text, const Font& font, const RectF& layout,
                          const StringFormat& format, const Brush& brush)
{
    if (!m_painter)
        return;
    // Layout depends only on text, font, rectangle and format, so it is done before the painter is
    // touched.
    const TextLayout lines = layoutText(text, font, layout, format);
    applyTransform(Grid::Pixels);
    m_painter->save();
    // A layout with zero or negative width or height leaves the text unclipped even without the
    // NoClip flag.
    if (!(format.FormatFlags & StringFormatFlagsNoClip) && layout.Width > 0 && layout.Height > 0)
        m_painter->setClipRect(q(layout), Qt::IntersectClip);
    m_painter->setFont(font.qFont());
    // The text is painted with a pen made from the brush over the layout rectangle, so gradients
    // span the rectangle rather than each glyph.
    m_painter->setPen(QPen(brush.qBrush(q(layout)), 0));
    for (std::size_t i = 0; i < lines.lines.size(); ++i)
        m_painter->drawText(QPointF(lines.lefts[i], lines.top + lines.lineHeight * double(i) + lines.ascent),
                            lines.lines[i]);
    m_painter->restore();
}

RectF Graphics::MeasureString(const std::string& text, const Font& font, const RectF& layout,
                              const StringFormat& format) const
{
    // This uses the same layout as DrawString, so the bounds match what would be drawn.
    return layoutText(text, font, layout, format).bounds;
}

} // namespace qx::gdiplus
