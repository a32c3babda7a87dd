// The band handles' kept mark pictures against the marks drawn directly: the same pixels at
// every position (a 3-pixel pen, which the cache leaves to direct drawing, among them). QX_EVERY_HANDLE_POSITION=1 tries every position of a graph-sized page; the
// default run a sample of them, spread over every hatch phase.

#include "response/HandleMarkCache.h"

#include "platform/gui/canvas/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

bool everyPosition()
{
    const char* v = std::getenv("QX_EVERY_HANDLE_POSITION");
    return v && std::string(v) == "1";
}

struct Look
{
    TColor pen;
    int width;
    TColor brush;
    TBrushStyle style;
};

void setLook(TCanvas& c, const Look& look)
{
    c.Pen().Color = look.pen;
    c.Pen().Width = look.width;
    c.Pen().Style = psSolid;
    c.Brush().Color = look.brush;
    c.Brush().Style = look.style;
}

TEST(HandleMarkCache, KeptMarksHaveThePixelsOfMarksDrawnDirectly)
{
    // Every position: a page larger than the largest graph's screen picture.
    const int kWidth = everyPosition() ? 1400 : 420, kHeight = everyPosition() ? 420 : 260;
    const Look looks[] = {{clRed, 5, clBlack, bsCross},   {RGB(0x12, 0xC4, 0x7E), 5, clNavy, bsCross},
                          {clYellow, 1, clBlack, bsCross}, {clAqua, 5, clGray, bsDiagCross},
                          {clFuchsia, 3, clBlack, bsCross},
                          {clWhite, 5, clBlack, bsSolid},  {clLime, 5, clBlack, bsClear}};
    constexpr int kPitch = 12; // marks this far apart do not touch
    for (const Look& look : looks) {
        for (const TPoint origin : {TPoint{0, 0}, TPoint{13, -5}}) {
            qx::HandleMarkCache cache;
            // A grid of marks per start (x0, y0) in one pitch: all of them reach every position,
            // the sample every start column and row (and so every hatch phase).
            for (int x0 = 0; x0 < kPitch; ++x0)
                for (int y0 = 0; y0 < kPitch; ++y0) {
                    if (!everyPosition() && y0 != x0 * 5 % kPitch)
                        continue;
                    TBitmap direct(kWidth, kHeight), kept(kWidth, kHeight);
                    for (TBitmap* b : {&direct, &kept}) {
                        b->Canvas().Brush().Color = RGB(0x30, 0x30, 0x30);
                        b->Canvas().FillRect(Rect(0, 0, kWidth, kHeight));
                        b->Canvas().MoveOrigin(origin.X, origin.Y);
                        b->Canvas().SetClipRect(Rect(2, 4, kWidth - 30, kHeight - 20)); // marks cut at the edges
                    }
                    for (int y = y0 - 16; y < kHeight; y += kPitch)
                        for (int x = x0 - 16; x < kWidth; x += kPitch) {
                            setLook(direct.Canvas(), look);
                            direct.Canvas().Ellipse(x - 3, y - 3, x + 3, y + 3);
                            setLook(kept.Canvas(), look);
                            cache.Ellipse(kept.Canvas(), Rect(x - 3, y - 3, x + 3, y + 3));
                        }
                    if (direct.Image() == kept.Image())
                        continue;
                    for (int py = 0; py < kHeight; ++py)
                        for (int px = 0; px < kWidth; ++px)
                            ASSERT_EQ(direct.Image().pixel(px, py), kept.Image().pixel(px, py))
                                << "pixel " << px << ", " << py << ", pen " << std::hex << look.pen << std::dec
                                << " width " << look.width << ", grid from " << x0 << ", " << y0 << ", origin "
                                << origin.X << ", " << origin.Y;
                }
        }
    }
}

} // namespace
