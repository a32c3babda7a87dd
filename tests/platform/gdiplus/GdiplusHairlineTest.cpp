// A spline's segments outlined with a translucent one-pixel pen from the lines the stroker
// cuts the curves into give every pixel the curves give, under moves, scales, clips and pixel
// offsets, with points off the bitmap, several to a pixel or far apart.

#include "GdiplusFixture.h"

#include <functional>
#include <random>
#include <vector>

using namespace qx::gdiplus;

namespace {

// Side in pixels of the square bitmap each rendering draws on; walk starts its points at half this
// height, and the comparison scans every pixel of the kSide by kSide area.
constexpr int kSide = 160;

// Each hook is applied the same way to both renderings. The canvas hook runs before the Graphics
// object is made on the canvas, and the graphics hook runs after.
struct View
{
    const char* name;
    std::function<void(TCanvas&)> canvas;
    std::function<void(Graphics&)> graphics;
};

struct Points
{
    const char* name;
    std::function<std::vector<PointF>(std::mt19937&)> make;
};

// Random walk: each point moves x right by step and, on about six points in ten, moves y by up to
// 6 pixels either way. When whole is set, both coordinates are rounded. Example: step 0.25 from
// -10 gives x -9.75, -9.5, -9.25, -9, which round to -10, -10, -9, -9.
std::vector<PointF> walk(std::mt19937& random, int count, float step, bool whole, float from)
{
    std::uniform_real_distribution<float> move(-6, 6);
    std::bernoulli_distribution level(0.4);
    std::vector<PointF> points;
    float x = from;
    float y = kSide / 2.0f;
    for (int i = 0; i < count; ++i) {
        x += step;
        if (!level(random))
            y += move(random);
        points.push_back(whole ? PointF{std::round(x), std::round(y)} : PointF{x, y});
    }
    return points;
}

// Draws the segments from first to last with the translucent pen. When direct is set it uses
// DrawCurveSegments; otherwise it strokes a path built by AddCurveSegmentsToStroke.
TBitmap drawn(const View& view, const std::vector<PointF>& points, std::size_t first, std::size_t last, bool direct)
{
    TBitmap bitmap(kSide, kSide);
    // White background, so untouched pixels read 0xFFFFFFFF, which is the value the ink count
    // tests against.
    bitmap.Canvas().Brush().Color = clWhite;
    bitmap.Canvas().FillRect(Rect(0, 0, kSide, kSide));
    view.canvas(bitmap.Canvas());
    Graphics g(bitmap.Canvas());
    view.graphics(g);
    // The pen is translucent, so a pixel stroked twice comes out darker than one stroked once, and
    // any difference in overdraw shows as a differing pixel.
    const Pen pen(0x1E000000, 1.0f);
    if (direct) {
        g.DrawCurveSegments(pen, points, first, last);
    } else {
        GraphicsPath path;
        path.AddCurveSegmentsToStroke(points, first, last);
        g.DrawPath(pen, path);
    }
    return bitmap;
}

} // namespace

TEST_F(GdiplusFixture, CurveSegmentsOutlineTheSamePixelsAsTheirCurves)
{
    const View views[] = {
        {"plain", [](TCanvas&) {}, [](Graphics&) {}},
        {"moved origin and clip", [](TCanvas& c) {
             c.MoveOrigin(7, 3);
             c.SetClipRect({5, 9, 120, 140});
         }, [](Graphics&) {}},
        {"fractional move", [](TCanvas&) {}, [](Graphics& g) { g.TranslateTransform(0.25f, -0.375f); }},
        {"scaled", [](TCanvas&) {}, [](Graphics& g) { g.ScaleTransform(1.5f, 0.75f); }},
        {"half pixel offset", [](TCanvas&) {}, [](Graphics& g) { g.SetPixelOffsetMode(PixelOffsetMode::Half); }},
        {"turned (drawn as curves)", [](TCanvas&) {}, [](Graphics& g) { g.RotateTransform(10); }},
    };
    const Points kinds[] = {
        {"whole pixels, four to a column", [](std::mt19937& r) { return walk(r, 700, 0.25f, true, -10); }},
        {"whole pixels, columns apart", [](std::mt19937& r) { return walk(r, 40, 4.5f, true, -20); }},
        {"fractional points", [](std::mt19937& r) { return walk(r, 300, 0.6f, false, -5); }},
        {"beyond every edge", [](std::mt19937& r) {
             // Every seventh point is pushed 25 pixels past an edge, alternating sides: i = 0 goes
             // to kSide + 25 and i = 7 goes to -25.
             std::vector<PointF> points = walk(r, 120, 1.7f, true, -30);
             for (std::size_t i = 0; i < points.size(); i += 7)
                 points[i].Y = (i / 7) % 2 ? -25.0f : kSide + 25.0f;
             return points;
         }},
        {"closed (drawn as curves)", [](std::mt19937& r) {
             std::vector<PointF> points = walk(r, 60, 2, true, 20);
             // Ending on the first point closes the spline.
             points.back() = points.front();
             return points;
         }},
    };
    // One engine is shared in loop order, so each view and kind pair gets its own points while
    // runs stay reproducible.
    std::mt19937 random(20261211);
    for (const View& view : views) {
        for (const Points& kind : kinds) {
            SCOPED_TRACE(std::string(view.name) + ", " + kind.name);
            const std::vector<PointF> points = kind.make(random);
            // The whole range, then a middle span. Example: 700 points give segments 175 to 350.
            const std::pair<std::size_t, std::size_t> spans[] = {{0, points.size()},
                                                                 {points.size() / 4, points.size() / 2}};
            for (const auto& [first, last] : spans) {
                const QImage curves = drawn(view, points, first, last, false).Image();
                const QImage lines = drawn(view, points, first, last, true).Image();
                int differing = 0;
                int inked = 0;
                for (int y = 0; y < kSide; ++y) {
                    for (int x = 0; x < kSide; ++x) {
                        differing += curves.pixel(x, y) != lines.pixel(x, y) ? 1 : 0;
                        // Counts non-white pixels of the curve rendering, so two renderings that
                        // both draw nothing cannot pass.
                        inked += curves.pixel(x, y) != 0xFFFFFFFFu ? 1 : 0;
                    }
                }
                EXPECT_EQ(differing, 0) << "segments " << first << " to " << last;
                EXPECT_GT(inked, 0);
            }
        }
    }
}
