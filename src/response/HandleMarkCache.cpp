#include "response/HandleMarkCache.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qx {
namespace {

constexpr int kHatch = 8; // a hatched brush repeats every 8 device pixels

int floorMod(int v, int m)
{
    const int r = v % m;
    return r < 0 ? r + m : r;
}

// Every pixel fully covered or untouched: blending the picture sets the same pixels.
// Qt's stroke of a wide pen is not the same at every whole-pixel position for every width
// (a 3-pixel circle differs by a pixel at some): the widths the handles use, 1 and 5, are
// checked at every position of a page larger than the graph's; others are drawn directly.
bool checkedWidth(int width)
{
    return width <= 1 || width == 5;
}

// Room around the box for the pen, whole hatch repeats so that the picture's hatch falls as
// the canvas's.
int padOf(int penWidth)
{
    return (std::max(penWidth, 1) + kHatch - 1) / kHatch * kHatch;
}

bool opaqueOrClear(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = qAlpha(row[x]);
            if (alpha != 0 && alpha != 255)
                return false;
        }
    }
    return true;
}

} // namespace

const HandleMarkCache::Mark& HandleMarkCache::markOf(const Key& key, const TCanvas& canvas)
{
    const auto it = std::find_if(marks_.begin(), marks_.end(), [&](const Mark& m) { return m.key == key; });
    if (it != marks_.end())
        return *it;
    if (marks_.size() >= kMaxMarks)
        marks_.clear();
    // The box lies at (pad + phase) in a picture whose own hatch falls as the canvas's does.
    const int pad = padOf(key.penWidth);
    QImage picture(key.width + 2 * pad + kHatch, key.height + 2 * pad + kHatch, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        TCanvas on(&picture);
        on.Pen() = canvas.Pen();
        on.Brush() = canvas.Brush();
        const int left = pad + key.phaseX;
        const int top = pad + key.phaseY;
        on.Ellipse(left, top, left + key.width, top + key.height);
    }
    Mark mark{key, opaqueOrClear(picture) ? std::move(picture) : QImage()};
    marks_.push_back(std::move(mark));
    return marks_.back();
}

void HandleMarkCache::Ellipse(TCanvas& canvas, const TRect& box)
{
    QPainter* painter = canvas.Painter();
    const TPen& pen = canvas.Pen();
    const TBrush& brush = canvas.Brush();
    if (!painter || box.Width() <= 0 || box.Height() <= 0 || pen.Mode != pmCopy || !checkedWidth(pen.Width) || brush.Bitmap ||
        painter->worldTransform().type() > QTransform::TxTranslate ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter->testRenderHint(QPainter::Antialiasing)) {
        canvas.Ellipse(box);
        return;
    }
    const QTransform& world = painter->worldTransform();
    const int offsetX = static_cast<int>(std::lround(world.dx()));
    const int offsetY = static_cast<int>(std::lround(world.dy()));
    if (world.dx() != offsetX || world.dy() != offsetY) {
        canvas.Ellipse(box);
        return;
    }
    const int deviceX = box.Left + offsetX;
    const int deviceY = box.Top + offsetY;
    const Key key{pen.Color,  pen.Width,   pen.Style,   brush.Color, brush.Style, box.Width(), box.Height(),
                  floorMod(deviceX, kHatch), floorMod(deviceY, kHatch)};
    const Mark& mark = markOf(key, canvas);
    if (mark.picture.isNull()) {
        canvas.Ellipse(box);
        return;
    }
    const int pad = padOf(key.penWidth);
    painter->drawImage(QPoint(box.Left - pad - key.phaseX, box.Top - pad - key.phaseY), mark.picture);
}

} // namespace qx
