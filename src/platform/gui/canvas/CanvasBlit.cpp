// Pictures and block copies of TCanvas.
#include "platform/gui/canvas/Bitmap.h"
#include "platform/gui/canvas/Canvas.h"
#include "platform/gui/canvas/QtBridge.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

namespace {

struct RasterOp
{
    enum Kind
    {
        Source, // draw the source through the composition mode
        Fill,   // fill with a colour through the composition mode
        Brush,  // fill with the canvas brush
    } kind;
    QPainter::CompositionMode mode;
    QColor fill;
};

RasterOp rasterOp(TCopyMode copyMode)
{
    switch (copyMode) {
    case cmSrcAnd:
        return {RasterOp::Source, QPainter::RasterOp_SourceAndDestination, {}};
    case cmSrcPaint:
        return {RasterOp::Source, QPainter::RasterOp_SourceOrDestination, {}};
    case cmSrcInvert:
        return {RasterOp::Source, QPainter::RasterOp_SourceXorDestination, {}};
    case cmSrcErase:
        return {RasterOp::Source, QPainter::RasterOp_SourceAndNotDestination, {}};
    case cmNotSrcCopy:
        return {RasterOp::Source, QPainter::RasterOp_NotSource, {}};
    case cmNotSrcErase:
        return {RasterOp::Source, QPainter::RasterOp_NotSourceAndNotDestination, {}};
    case cmMergePaint:
        return {RasterOp::Source, QPainter::RasterOp_NotSourceOrDestination, {}};
    case cmDstInvert:
        return {RasterOp::Fill, QPainter::RasterOp_NotDestination, Qt::black};
    case cmBlackness:
        return {RasterOp::Fill, QPainter::CompositionMode_Source, Qt::black};
    case cmWhiteness:
        return {RasterOp::Fill, QPainter::CompositionMode_Source, Qt::white};
    case cmPatCopy:
        return {RasterOp::Brush, QPainter::CompositionMode_SourceOver, {}};
    default:
        return {RasterOp::Source, QPainter::CompositionMode_Source, {}};
    }
}

// The whole of an image, neither mirrored nor the target itself: it can be
// drawn from as it is. (Taking it by value would copy every pixel while a
// painter is drawing on it, as on a bitmap whose canvas has drawn.)
bool wholeAsIs(const QImage& image, const TRect& dest, const TRect& src, const QImage* target)
{
    const bool mirrored = (dest.Width() < 0) != (src.Width() < 0) || (dest.Height() < 0) != (src.Height() < 0);
    const bool self = target && target->constBits() == image.constBits();
    return !mirrored && !self && qx::toQRect(src) == image.rect();
}

// The source part, mirrored where a rectangle's width or height is negative;
// copied, so a canvas can copy from itself.
QImage sourcePart(const QImage& image, const TRect& dest, const TRect& src, const QImage* target = nullptr)
{
    if (wholeAsIs(image, dest, src, target))
        return image;
    const bool mirrorX = (dest.Width() < 0) != (src.Width() < 0);
    const bool mirrorY = (dest.Height() < 0) != (src.Height() < 0);
    QImage part = image.copy(qx::toQRect(src));
    return mirrorX || mirrorY ? part.mirrored(mirrorX, mirrorY) : part;
}

// The rectangles the painter's pixels land in, in device coordinates: the system clip (a
// widget's exposed region) and the painter's own clip together; empty when nothing clips.
// Only for a painter that moves by whole pixels without scaling, where a logical rectangle is a
// device one.
QRegion deviceClip(QPainter& painter)
{
    const QTransform& toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxTranslate || toDevice.dx() != int(toDevice.dx()) ||
        toDevice.dy() != int(toDevice.dy()))
        return {};
    const QPaintEngine* engine = painter.paintEngine();
    QRegion clip = engine ? engine->systemClip() : QRegion();
    if (painter.hasClipping()) {
        const QRegion own = painter.clipRegion().translated(int(toDevice.dx()), int(toDevice.dy()));
        clip = clip.isEmpty() ? own : clip.intersected(own);
    }
    return clip;
}

// Draws the image once per rectangle of a clip made of several, each time clipped to that
// rectangle alone: the same pixels, but Qt copies rows under a one-rectangle clip where under
// several it blends span by span (handing the spans to worker threads). False when the clip
// is not made of several rectangles, and nothing is drawn.
bool drawPerClipRectangle(QPainter& painter, const QRect& target, const QImage& image)
{
    const QRegion clip = deviceClip(painter);
    if (clip.rectCount() < 2)
        return false;
    const QTransform& toDevice = painter.deviceTransform();
    const QPoint toLogical(-int(toDevice.dx()), -int(toDevice.dy()));
    const QRect deviceTarget = target.translated(-toLogical);
    painter.save();
    for (const QRect& r : clip) {
        if (!r.intersects(deviceTarget))
            continue;
        painter.setClipRect(r.translated(toLogical), Qt::ReplaceClip);
        painter.drawImage(target, image);
    }
    painter.restore();
    return true;
}

} // namespace

void TCanvas::BlitImage(const TRect& dest, const QImage& image, const TRect& src)
{
    const QRect target = qx::toQRect(dest);
    if (target.isEmpty() || !Painter())
        return;
    const RasterOp op = rasterOp(CopyMode);
    if (op.kind == RasterOp::Brush) {
        FillRect(qx::fromQRect(target));
        return;
    }
    m_active->setCompositionMode(op.mode);
    if (op.kind == RasterOp::Fill) {
        m_active->fillRect(target, op.fill);
    } else {
        // Raster operations combine colour bits only; an opaque source keeps the alpha intact.
        if (op.mode != QPainter::CompositionMode_Source)
            m_active->drawImage(target, sourcePart(image, dest, src, Image()).convertToFormat(QImage::Format_RGB32));
        else if (wholeAsIs(image, dest, src, Image())) {
            if (!drawPerClipRectangle(*m_active, target, image))
                m_active->drawImage(target, image);
        } else {
            const QImage part = sourcePart(image, dest, src, Image());
            if (!drawPerClipRectangle(*m_active, target, part))
                m_active->drawImage(target, part);
        }
    }
    resetComposition();
}

void TCanvas::BlitImage(const TRect& dest, const TBitmap& image, const TRect& src)
{
    BlitImage(dest, image.Image(), src);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& srcRect)
{
    const QImage* image = source.Image();
    if (!image)
        return;
    TRect deviceSrc = srcRect;
    const TPoint offset = source.deviceOffset();
    OffsetRect(deviceSrc, offset.X, offset.Y);
    BlitImage(dest, *image, deviceSrc);
}

void TCanvas::BlitMasked(const TRect& dest, const TBitmap& image, const TRect& src, const TBitmap& mask)
{
    if (image.Empty() || mask.Empty() || !Painter())
        return;
    const QImage picture = qx::withMask(sourcePart(image.Image(), dest, src), sourcePart(mask.Image(), dest, src));
    m_active->drawImage(qx::toQRect(dest), picture);
}

void TCanvas::BlitTransparent(const TRect& dest, const TBitmap& image, const TRect& src, TColor key)
{
    if (image.Empty() || !Painter())
        return;
    m_active->drawImage(qx::toQRect(dest), qx::withColorKey(sourcePart(image.Image(), dest, src), key));
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic)
{
    graphic.Draw(*this, Bounds(x, y, graphic.Width(), graphic.Height()));
}

void TCanvas::StretchDraw(const TRect& r, const TGraphic& graphic) { graphic.Draw(*this, r); }
