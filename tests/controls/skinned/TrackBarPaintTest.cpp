// The fader's drawing: the banded gradients, the track line's 3D frame over its gradient and the
// thumb picture with its transparent colour, pixel for pixel.

#include "FaderFixture.h"

#include "controls/skinned/TrackBarDrawing.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/canvas/Bitmap.h"
#include "platform/gui/canvas/Picture.h"

namespace {

// One row of the gradient table: the rectangle to fill, the band count, the direction and the grey
// levels expected at successive pixels from the rectangle's start in that direction.
struct GradientCase
{
    const char* name;
    TRect rect;
    int steps;
    bool horizontal;
    std::vector<int> grey; // expected grey level along the gradient, from the rectangle's start
};

// Lets googletest print a case by its name in failure messages and test names, instead of dumping
// the struct's bytes.
void PrintTo(const GradientCase& c, std::ostream* os)
{
    *os << c.name;
}

class Gradient : public ::testing::TestWithParam<GradientCase>
{
};

TEST_P(Gradient, DrawsTheBandsOfTheRule)
{
    const GradientCase& c = GetParam();
    TBitmap bitmap(12, 12);
    // The bitmap starts red, so any pixel the gradient fails to cover reads red and fails the grey
    // comparison.
    bitmap.Canvas().Brush().Color = clRed;
    bitmap.Canvas().FillRect(Rect(0, 0, 12, 12));
    // The gradient runs from white to black, so every pixel it paints has three equal channels and
    // the expectation is RGB(g, g, g).
    DrawGradient(bitmap.Canvas(), clWhite, clBlack, c.horizontal, c.rect, c.steps);
    for (std::size_t i = 0; i < c.grey.size(); ++i) {
        // A horizontal case walks x along the rectangle's top row; a vertical case walks y down
        // its left column.
        const int x = c.horizontal ? c.rect.Left + int(i) : c.rect.Left;
        const int y = c.horizontal ? c.rect.Top : c.rect.Top + int(i);
        EXPECT_EQ(bitmap.Canvas().Pixel(x, y), RGB(c.grey[i], c.grey[i], c.grey[i])) << "offset " << i;
    }
}

// Width 11 shortened to 10, 4 bands of 2.5 pixels, each drawn round(2.5) + 1 = 3 wide; colour
// steps of -63.75 rounded half to even (-127.5 gives -128).
const GradientCase kGradientCases[] = {
    {"four horizontal bands",
     Rect(0, 0, 11, 1),
     4,
     true,
     {255, 255, 191, 191, 191, 127, 127, 127, 64, 64, 64}},
    {"four vertical bands",
     Rect(2, 0, 3, 11),
     4,
     false,
     {255, 255, 191, 191, 191, 127, 127, 127, 64, 64, 64}},
    {"steps 0 draw one band of the start colour", Rect(0, 0, 5, 1), 0, true, {255, 255, 255, 255, 255}},
};

// Runs DrawsTheBandsOfTheRule once for each entry of kGradientCases, using each case's name from
// PrintTo.
INSTANTIATE_TEST_SUITE_P(Table, Gradient, ::testing::ValuesIn(kGradientCases));

// The percentage weights the first colour: 100 gives the first colour, 0 gives the second, and
// values in between mix the two with half-way results rounded to even.
TEST(BlendColor, MixesByPercentWithHalvesToEven)
{
    // This blend is the light shade kLight that the track line tests expect in the line's light
    // columns.
    EXPECT_EQ(BlendColor(clMedGray, clWhite, 10), RGB(246, 246, 246));
    EXPECT_EQ(BlendColor(clRed, clBlue, 100), clRed);
    EXPECT_EQ(BlendColor(clRed, clBlue, 0), clBlue);
    EXPECT_EQ(BlendColor(RGB(0, 0, 0), RGB(255, 255, 255), 50), RGB(128, 128, 128)) << "127.5 rounds to 128";
    EXPECT_EQ(BlendColor(RGB(1, 1, 1), RGB(0, 0, 0), 50), RGB(0, 0, 0)) << "0.5 rounds to 0";
}

// A 16 x 29 bitmap thumb: blue, with its left column in the key colour (the bottom-left pixel).
qx::Bytes keyedThumb(TColor body, TColor key)
{
    TBitmap thumb(16, 29);
    thumb.SetPixelFormat(pf24bit);
    thumb.Canvas().Brush().Color = body;
    thumb.Canvas().FillRect(Rect(0, 0, 16, 29));
    // The key colour is filled after the body, so column x 0 ends up in the key colour while
    // columns 1 to 15 keep the body colour.
    thumb.Canvas().Brush().Color = key;
    thumb.Canvas().FillRect(Rect(0, 0, 1, 29));
    return thumb.SaveToBytes();
}

class FaderPaint : public FaderFixture
{
protected:
    // The 26 x 155 bitmap is the surface each probe paints the fader into; the coordinates in the
    // FaderPaint tests are relative to it.
    FaderPaint() : bitmap(26, 155)
    {
        // The track line's gradient runs from white to black and has a medium grey frame, which is
        // where the dark probes below get clMedGray.
        fader->Slider().SetColor(clWhite);
        fader->Slider().SetColorTo(clBlack);
        fader->Slider().SetBorderColor(clMedGray);
        // The 16 x 29 picture matches the thumb box noted below: x 6 .. 21 is 16 columns and y 23
        // .. 51 is 29 rows, so the key column lands on x 6.
        fader->Thumb().Picture().LoadFromStream(keyedThumb(clBlue, clFuchsia));
        fader->SetPosition(0); // thumb at x 6 .. 21, y 23 .. 51
    }
    // Each probe refills the whole bitmap yellow and repaints the fader, so one read reflects the
    // current state and any pixel the fader leaves alone shows yellow.
    TColor paintedAt(int x, int y)
    {
        bitmap.Canvas().Brush().Color = clYellow; // the parent beneath
        bitmap.Canvas().FillRect(Rect(0, 0, 26, 155));
        fader->PaintTo(bitmap.Canvas());
        return bitmap.Canvas().Pixel(x, y);
    }

    TBitmap bitmap;
    // Equals BlendColor(clMedGray, clWhite, 10), which the BlendColor test pins as RGB(246, 246,
    // 246).
    static constexpr TColor kLight = RGB(246, 246, 246);
};

// The track line covers columns 13 to 15 and rows 3 to 151. The probes check the dark left column
// and top row, the extra dark pixel in the middle column's second row, the light inner and bottom
// pixels, and the parent's yellow one pixel beyond each side.
TEST_F(FaderPaint, TrackLineHasADarkLeftEdgeAndLightColumns)
{
    struct Pixel
    {
        int x, y;
        TColor expected;
        const char* what;
    };
    const Pixel pixels[] = {
        {13, 100, clMedGray, "left column dark"},
        {14, 100, kLight, "middle column light"},
        {15, 100, kLight, "right column light"},
        {13, 3, clMedGray, "top row dark"},
        {14, 3, clMedGray, "top row dark"},
        {15, 3, kLight, "right column light up to the top"},
        {14, 4, clMedGray, "second row of the middle column dark"},
        {14, 151, kLight, "bottom row light"},
        {13, 2, clYellow, "above the line: the parent"},
        {16, 100, clYellow, "right of the line: the parent"},
        {12, 100, clYellow, "left of the line: the parent"},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(paintedAt(p.x, p.y), p.expected) << p.what << " at " << p.x << ", " << p.y;
}

TEST_F(FaderPaint, ThumbLeavesOutItsTransparentColour)
{
    // x 6 is the thumb's key-colour column, so the parent's yellow shows through it, even inside
    // the thumb box.
    EXPECT_EQ(paintedAt(6, 40), clYellow) << "key colour column shows what is beneath";
    EXPECT_EQ(paintedAt(7, 40), clBlue);
    EXPECT_EQ(paintedAt(13, 40), clBlue) << "the thumb covers the line";
    EXPECT_EQ(paintedAt(21, 23), clBlue);
    // y 52 is the first row below the thumb's last row, 51.
    EXPECT_EQ(paintedAt(21, 52), clYellow) << "below the thumb";
    // The line's dark left column, x 13, reappears directly below the thumb.
    EXPECT_EQ(paintedAt(13, 52), clMedGray) << "the line below the thumb";
}

// Each state is given its own body colour with the same key, so reading one pixel inside the thumb
// tells which picture was drawn.
TEST_F(FaderPaint, PicturesFollowHotPressedAndDisabled)
{
    fader->Thumb().PictureHot().LoadFromStream(keyedThumb(clRed, clFuchsia));
    fader->Thumb().PictureDown().LoadFromStream(keyedThumb(clLime, clFuchsia));
    fader->Thumb().PictureDisabled().LoadFromStream(keyedThumb(clGray, clFuchsia));
    EXPECT_EQ(paintedAt(10, 40), clBlue);
    // (10, 40) lies inside the thumb box (x 6 .. 21, y 23 .. 51), so the move makes the thumb hot
    // and the press grabs it.
    move(10, 40);
    EXPECT_EQ(paintedAt(10, 40), clRed) << "hot while the pointer is over it";
    press(10, 40);
    EXPECT_EQ(paintedAt(10, 40), clLime) << "pressed";
    release(10, 40);
    // y 100 is below the thumb's last row, 51, so the pointer leaves the thumb before the normal
    // picture is checked.
    move(10, 100);
    EXPECT_EQ(paintedAt(10, 40), clBlue) << "normal after leaving";
    fader->SetEnabled(false);
    EXPECT_EQ(paintedAt(10, 40), clGray) << "the disabled picture wins";
}

TEST_F(FaderPaint, ThumbHiddenAtTheEndsWithoutShowAtMinMax)
{
    fader->Thumb().SetShowAtMinMax(false);
    // -600 is the fader's Min, as CompletedPartBelowTheThumbMiddle shows. Without ShowAtMinMax the
    // thumb that would sit near the bottom is not painted, so a pixel off the track line reads the
    // parent's yellow.
    fader->SetPosition(-600);
    EXPECT_EQ(paintedAt(10, 140), clYellow);
    // Position 0 is not an end, so the thumb is painted again at its usual box.
    fader->SetPosition(0);
    EXPECT_EQ(paintedAt(10, 40), clBlue);
}

TEST_F(FaderPaint, CompletedPartBelowTheThumbMiddle)
{
    fader->Slider().SetBorderColor(clNone);
    fader->Slider().SetColorTo(clNone); // solid white remaining part
    fader->Slider().SetColorCompleted(clRed);
    // 120 is the fader's Max, so the completed colour covers the probe at y 100.
    fader->SetPosition(120);
    EXPECT_EQ(paintedAt(14, 100), clRed) << "at Max the whole line is completed";
    fader->SetPosition(-600);
    EXPECT_EQ(paintedAt(14, 100), clWhite) << "at Min nothing is completed";
}

} // namespace

namespace {

TEST(FaderTicks, AutomaticTicksBelowTheSlider)
{
    TAdvTrackBar fader(nullptr);
    fader.SetBounds(0, 0, 150, 26);
    // Default thumb 10 long: strip x 8 .. 142, y 22 .. 26; 10 ticks 13.4 pixels apart.
    EXPECT_EQ(fader.GetBottomRightTickRect(), Rect(8, 22, 142, 26));
    // The fader is 150 x 26 and horizontal; the probes read the middle row of the tick strip, y
    // 24.
    TBitmap bitmap(150, 26);
    bitmap.Canvas().Brush().Color = clWhite;
    bitmap.Canvas().FillRect(Rect(0, 0, 150, 26));
    fader.PaintTo(bitmap.Canvas());
    // With 13.4 pixels between ticks, 8 + 13.4 = 21.4 and 8 + 26.8 = 34.8 land on pixels 21 and
    // 34, and the last tick lands on the strip's end, 142.
    for (const int x : {8, 21, 34, 142})
        EXPECT_EQ(bitmap.Canvas().Pixel(x, 24), clBlack) << "tick at x " << x;
    // x 30 lies between the ticks at 21 and 34.
    EXPECT_EQ(bitmap.Canvas().Pixel(30, 24), clWhite) << "between ticks";
    // y 21 is one row above the strip's top, 22, so a tick drawn from the strip's top leaves it
    // white.
    EXPECT_EQ(bitmap.Canvas().Pixel(21, 21), clWhite) << "ticks are Size (4) long from the strip's top";
}

TEST(FaderTicks, PicturesOfTheValueReplaceTheLinesAndOutsideTheListPictureZero)
{
    TAdvTrackBar fader(nullptr);
    fader.SetBounds(0, 0, 150, 26);
    // Min -3 and Max 7 give the ten steps of 13.4 pixels. Value -3 sits at 8, value 0 at 8 + 3 ×
    // 13.4 = 48.2, and value 2 at 8 + 5 × 13.4 = 75.
    fader.SetMin(-3);
    fader.SetMax(7);
    // Strip x 8 .. 142, y 22 .. 26: ten steps of 13.4 pixels; pictures 3 x 3 centred at y 24.
    auto* images = new TImageList(nullptr);
    images->SetWidth(3);
    images->SetHeight(3);
    // With the list's width set to 3, the 9-pixel strip yields pictures 0, 1 and 2 in red, lime
    // and blue, matching the colours the cases expect.
    TBitmap strip(9, 3);
    const TColor colours[] = {clRed, clLime, clBlue};
    for (int i = 0; i < 3; ++i) {
        strip.Canvas().Brush().Color = colours[i];
        strip.Canvas().FillRect(Rect(3 * i, 0, 3 * i + 3, 3));
    }
    images->Add(strip);
    fader.SetTickImages(images);
    struct Case
    {
        int value, x;
        TColor colour;
    };
    // Values with no picture of their own, -3 below the list and 7 past it, take picture 0 (red).
    const Case cases[] = {
        {-3, 8, clRed},    // below the list
        {0, 48, clRed},    // picture 0
        {1, 62, clLime},   // picture 1
        {2, 75, clBlue},   // picture 2
        {7, 142, clRed},   // past the list
    };
    // Each call paints into a fresh white bitmap, so the second paint is not affected by the
    // pictures from the first.
    const auto paint = [&] {
        TBitmap bitmap(150, 26);
        bitmap.Canvas().Brush().Color = clWhite;
        bitmap.Canvas().FillRect(Rect(0, 0, 150, 26));
        fader.PaintTo(bitmap.Canvas());
        return bitmap;
    };
    TBitmap bitmap = paint();
    for (const Case& c : cases) {
        EXPECT_EQ(bitmap.Canvas().Pixel(c.x, 24), c.colour) << "value " << c.value;
        // y 22 is the strip's top, where a tick line would start; a white pixel there shows that
        // the picture replaced the line.
        EXPECT_EQ(bitmap.Canvas().Pixel(c.x, 22), clWhite) << "value " << c.value << ": no tick line";
    }

    delete images;
    EXPECT_EQ(fader.TickImages(), nullptr) << "the fader forgets a list that goes";
    bitmap = paint();
    // x 75 is value 2's place; once the list is gone, an ordinary black tick line is drawn there
    // again.
    EXPECT_EQ(bitmap.Canvas().Pixel(75, 22), clBlack) << "lines again";
}

} // namespace

#include "controls/skinned/TrackBarThumbShape.h"

namespace {

// One thumb outline case: the shape specification passed to thumbPolygon and the vertices
// expected, in order, for the fixed rectangle.
struct PolygonCase
{
    const char* name;
    qx::ThumbShapeSpec spec;
    std::vector<TPoint> expected;
};

void PrintTo(const PolygonCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThumbPolygon : public ::testing::TestWithParam<PolygonCase>
{
};

TEST_P(ThumbPolygon, VerticesOfTheOutline)
{
    // L 10, T 20, R 30, B 26: w = 10, h = 3.
    EXPECT_EQ(qx::thumbPolygon(Rect(10, 20, 30, 26), GetParam().spec), GetParam().expected);
}

// Worked numbers for the rectangle L 10, T 20, R 30, B 26 (w = 10, h = 3). Pointing right, the
// body stops at 30 - 3 = 27 and the tip is at (30, 23), mid-height. Pointing down, the shoulders
// are at 26 - 10 = 16 and the tip is at x 20, mid-width.
const PolygonCase kPolygons[] = {
    {"pointer pointing right",
     {tsPointer, tstOffice2007, tmBottomRight, true, 20},
     {{10, 20}, {27, 20}, {30, 23}, {27, 26}, {10, 26}}},
    {"pointer pointing left",
     {tsPointer, tstOffice2007, tmTopLeft, true, 20},
     {{13, 20}, {30, 20}, {30, 26}, {13, 26}, {10, 23}}},
    {"pointer pointing down",
     {tsPointer, tstOffice2007, tmBottomRight, false, 6},
     {{10, 20}, {30, 20}, {30, 16}, {20, 26}, {10, 16}}},
    {"triangle kind 0", {tsTriangle, tstOffice2007, tmTopLeft, true, 20}, {{10, 26}, {10, 20}, {30, 23}}},
    {"triangle kind 3", {tsTriangle, tstOffice2007, tmBottomRight, false, 6}, {{10, 20}, {30, 20}, {20, 26}}},
    {"left triangle on a vertical fader is kind 2",
     {tsTriangleLeft, tstOffice2007, tmBoth, true, 20},
     {{10, 26}, {20, 20}, {30, 26}}},
    {"angled pointer kind 4",
     {tsPointerRightUp, tstOffice2007, tmBoth, true, 20},
     {{10, 20}, {30, 20}, {27, 26}, {13, 26}}},
};

// Runs VerticesOfTheOutline once for each entry of kPolygons.
INSTANTIATE_TEST_SUITE_P(Table, ThumbPolygon, ::testing::ValuesIn(kPolygons));

TEST(FaderThumbShape, DrawnOnlyWithoutAPicture)
{
    TAdvTrackBar fader(nullptr);
    fader.SetBounds(0, 0, 150, 26);
    // With tick marks off, only the track and the thumb paint onto the fuchsia background.
    fader.TickMark().SetStyle(tsNone);
    TBitmap bitmap(150, 26);
    auto paint = [&] {
        bitmap.Canvas().Brush().Color = clFuchsia;
        bitmap.Canvas().FillRect(Rect(0, 0, 150, 26));
        fader.PaintTo(bitmap.Canvas());
    };
    const TRect thumb = fader.GetThumbRect();
    // The probe sits 3 pixels in from the thumb box's left edge, just above its vertical middle.
    const TPoint inside{thumb.Left + 3, thumb.Top + thumb.Height() / 2 - 3};
    paint();
    EXPECT_NE(bitmap.Canvas().Pixel(inside.X, inside.Y), clFuchsia) << "the default pointer, glossy";
    fader.Thumb().SetShape(tsRectangle);
    fader.Thumb().SetStyle(tstCustom);
    paint();
    EXPECT_EQ(bitmap.Canvas().Pixel(inside.X, inside.Y), clFuchsia) << "a custom rectangle draws nothing";
    // The mirror colour is off and both fill colours are red, so the round thumb's fill is red in
    // every band and a single probe can check it.
    fader.Thumb().SetShape(tsRound);
    fader.Thumb().SetColorMirror(clNone);
    fader.Thumb().SetColor(clRed);
    fader.Thumb().SetColorTo(clRed);
    paint();
    EXPECT_EQ(bitmap.Canvas().Pixel(thumb.Left + thumb.Width() / 2, thumb.Top + 3), clRed) << "banded fill";
}

} // namespace

namespace {

TEST(FaderLabel, TopLabelTakesItsStripFromTheSlideArea)
{
    TAdvTrackBar fader(nullptr);
    fader.SetBounds(0, 0, 150, 40);
    fader.TickMark().SetStyle(tsNone);
    fader.SetPosition(7);
    // Before the label is shown, the slide area starts at y 13.
    EXPECT_EQ(fader.SlideArea().Top, 13);
    fader.TrackLabel().SetVisible(true);
    const TRect strip = fader.GetLabelRect(false);
    EXPECT_EQ(strip.Top, 13) << "at the inner top plus the slider offset";
    // A visible top label pushes the slide area down by the label strip's height plus one pixel.
    EXPECT_EQ(fader.SlideArea().Top, 13 + strip.Height() + 1);
    EXPECT_EQ(fader.GetTrackLabelText(), "Pos: 7");
    const TRect placed = fader.GetLabelRect(true);
    // Left + Right = 150 means the text rectangle sits centred in the fader's 150-pixel width.
    EXPECT_EQ(placed.Left + placed.Right, 150) << "centred";

    // A handler takes over from the format pattern while it is set.
    fader.OnGetTrackLabelText = [](TObject*, int position, std::string& text) {
        text = std::to_string(position) + " dB";
    };
    EXPECT_EQ(fader.GetTrackLabelText(), "7 dB");
    // With no handler, the "%s" pattern is not applied to the position and is shown as written.
    fader.TrackLabel().SetFormat("%s");
    fader.OnGetTrackLabelText = nullptr;
    EXPECT_EQ(fader.GetTrackLabelText(), "%s") << "a refused pattern shows as it stands";

    // The default-style pattern is restored so the painted label has text to draw.
    fader.TrackLabel().SetFormat("Pos: %d");
    TBitmap bitmap(150, 40);
    bitmap.Canvas().Brush().Color = clWhite;
    bitmap.Canvas().FillRect(Rect(0, 0, 150, 40));
    fader.PaintTo(bitmap.Canvas());
    // On the white background, pixels with a red channel below 100 within the text's rectangle
    // count as ink.
    int dark = 0;
    for (int y = placed.Top; y < placed.Bottom; ++y)
        for (int x = placed.Left; x < placed.Right; ++x)
            dark += GetRValue(bitmap.Canvas().Pixel(x, y)) < 100;
    EXPECT_GT(dark, 5) << "the label text is drawn";
}

} // namespace

namespace {

// Builds a solid 10 x 10 PNG; its size sets the rating cells' 10 x 10 size in the test below.
qx::Bytes squarePng(TColor colour)
{
    TBitmap b(10, 10);
    b.Canvas().Brush().Color = colour;
    b.Canvas().FillRect(Rect(0, 0, 10, 10));
    TPngImage png;
    png.Assign(b);
    return png.SaveToBytes();
}

TEST(FaderRating, CellsShowAndSetThePosition)
{
    TAdvTrackBar fader(nullptr);
    fader.SetBounds(0, 0, 150, 26);
    // Max 5 together with both rating pictures puts the fader into rating mode, giving five cells
    // for values 1 to 5.
    fader.SetMax(5);
    fader.RateActive().LoadFromStream(squarePng(clRed));
    fader.RateInActive().LoadFromStream(squarePng(clGray));
    ASSERT_TRUE(fader.RatingMode());
    // Slide area (3, 13, 147, 23): one row of 10 x 10 cells from x 3.
    EXPECT_EQ(fader.RatingCellRect(1), Rect(3, 13, 13, 23));
    // Cell n spans x 3 + 10 (n - 1) to 3 + 10n; for n = 5 that is 43 .. 53. Value 0 has no cell.
    EXPECT_EQ(fader.RatingCellRect(5), Rect(43, 13, 53, 23));
    EXPECT_TRUE(fader.RatingCellRect(0).IsEmpty());
    fader.SetPosition(2);
    TBitmap bitmap(150, 26);
    fader.PaintTo(bitmap.Canvas());
    // x 18 lies in cell 2 (13 .. 23) and x 28 in cell 3 (23 .. 33).
    EXPECT_EQ(bitmap.Canvas().Pixel(18, 18), clRed) << "value 2 is active";
    EXPECT_EQ(bitmap.Canvas().Pixel(28, 18), clGray) << "value 3 is not";

    auto click = [&](int x, int y) {
        // Packs x into the low 16 bits and y into the high 16 bits, as mouse messages carry their
        // position.
        const std::intptr_t xy = x | y << 16;
        fader.Perform(WM_LBUTTONDOWN, MK_LBUTTON, xy);
        fader.Perform(WM_LBUTTONUP, 0, xy);
    };
    // x 38 lies in cell 4 (33 .. 43).
    click(38, 15);
    EXPECT_EQ(fader.Position(), 4) << "the cell under the release";
    // x 1 is left of the first cell, which starts at x 3.
    click(1, 15);
    EXPECT_EQ(fader.Position(), 0) << "just left of the first cell: Min";
    fader.SetMoveOnClick(mcMove);
    // x 100 is past the last cell, which ends at 53. A click-to-move setting still leaves the
    // value at 0.
    click(100, 15);
    EXPECT_EQ(fader.Position(), 0) << "no jump in rating mode";
}

} // namespace

#include <stdexcept>

namespace {

// A fader whose track line fails to draw.
class FailingSlider : public TAdvTrackBar
{
public:
    using TAdvTrackBar::TAdvTrackBar;

protected:
    // Draws a red line and then throws part-way through, so the paint is left with a changed pen
    // and an unfinished element.
    void DrawSlider(TCanvas& canvas) override
    {
        canvas.Pen().Color = clRed;
        canvas.MoveTo(0, 0);
        canvas.LineTo(5, 0);
        throw std::runtime_error("broken picture");
    }
};

TEST(FaderPaintFailure, AFailingElementDrawsNothingMoreAndThePaintGoesOn)
{
    FailingSlider fader(nullptr);
    fader.SetBounds(0, 0, 150, 26);
    fader.TickMark().SetStyle(tsNone);
    TBitmap bitmap(150, 26);
    bitmap.Canvas().Brush().Color = clWhite;
    bitmap.Canvas().FillRect(Rect(0, 0, 150, 26));
    // PaintTo must absorb the exception and go on to draw the remaining elements.
    EXPECT_NO_THROW(fader.PaintTo(bitmap.Canvas()));
    const TRect thumb = fader.GetThumbRect();
    EXPECT_NE(bitmap.Canvas().Pixel(thumb.Left + 3, thumb.Top + 3), clWhite) << "the thumb is still drawn";
    EXPECT_EQ(bitmap.Canvas().Pen().Color, clBlack) << "the canvas state is restored after the failure";
}

} // namespace

namespace {

TEST(FaderTicks, TextsAndTheDrawingHandler)
{
    TAdvTrackBar fader(nullptr);
    fader.SetBounds(0, 0, 150, 60);
    // Tick texts enlarge the tick strip beyond the 4 pixels of the lines alone.
    fader.TickMark().SetShowText(true);
    std::vector<int> seen;
    // The text handler writes "#" and the tick index; the draw handler then checks that it
    // receives that text for each position, which also shows index and position agree here.
    fader.OnGetTickMarkText = [](TObject*, int index, std::string& text) {
        text = "#" + std::to_string(index);
    };
    fader.OnDrawTick = [&](TObject*, TCanvas*, TPoint, int position, TTickMark, int&, TColor& colour, TColor&,
                           std::string& text, bool& draw) {
        seen.push_back(position);
        EXPECT_EQ(text, "#" + std::to_string(position));
        colour = clRed;
        // Position 3 is told not to draw, so no tick line appears at that position.
        draw = position != 3;
    };
    const TRect strip = fader.GetBottomRightTickRect();
    EXPECT_GT(strip.Height(), 4) << "the strip holds the texts";
    TBitmap bitmap(150, 60);
    bitmap.Canvas().Brush().Color = clWhite;
    bitmap.Canvas().FillRect(Rect(0, 0, 150, 60));
    fader.PaintTo(bitmap.Canvas());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "every value";
    // 134 is the strip's width, 142 - 8, from the default layout, so k is the 13.4-pixel spacing
    // and tick i sits at strip.Left + i × k.
    const double k = (134.0) / 10;
    EXPECT_EQ(bitmap.Canvas().Pixel(strip.Left + int(2 * k), strip.Top + 1), clRed) << "the handler's colour";
    EXPECT_EQ(bitmap.Canvas().Pixel(strip.Left + int(3 * k), strip.Top + 1), clWhite) << "tick 3 suppressed";
    int dark = 0;
    // Texts are looked for from 4 rows below the strip's top, beneath the 4-pixel tick lines.
    for (int y = strip.Top + 4; y < strip.Bottom; ++y)
        for (int x = strip.Left; x < strip.Right; ++x)
            dark += GetRValue(bitmap.Canvas().Pixel(x, y)) < 120;
    EXPECT_GT(dark, 10) << "the texts below the ticks";
}

} // namespace

#include "PumpUntil.h"
#include "platform/gui/Application.h"
#include "platform/gui/Keys.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <functional>
#include <sstream>

namespace {

// Collects the regions of the paint requests a widget receives.
class PaintRegions final : public QObject
{
public:
    // Watches the widget through an event filter from construction until destruction, so each
    // instance counts only the paints made during its own lifetime.
    explicit PaintRegions(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintRegions() override { widget_->removeEventFilter(this); }
    PaintRegions(const PaintRegions&) = delete;
    PaintRegions& operator=(const PaintRegions&) = delete;

    // The union of every paint region received so far.
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        // Returning false passes the event on, so the widget still paints normally while it is
        // watched.
        return false;
    }

private:
    QWidget* widget_;
};

// Where two pictures first differ, empty when they are the same.
std::string firstDifference(const QImage& a, const QImage& b)
{
    // Pixels are compared only after the sizes match; pixel() is not called outside either image.
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                std::ostringstream text;
                // Pixels are printed in hex so the two colours can be told apart in the failure
                // message.
                text << "at " << x << "," << y << ": " << std::hex << a.pixel(x, y) << " against " << b.pixel(x, y);
                return text.str();
            }
    // An empty string means no pixel differs.
    return {};
}

// TRect's Right and Bottom are converted through Width() and Height() into Qt's x, y, width,
// height form.
QRegion qRect(const TRect& r) { return QRegion(r.Left, r.Top, r.Width(), r.Height()); }
// Grows the rectangle by one pixel on each side; Rect(10, 20, 30, 26) becomes the region at (9,
// 19), 22 wide and 8 high.
QRegion aroundThumb(const TRect& r) { return qRect(Rect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1)); }

struct StepCase
{
    const char* name;
    // Changes the fader before the window settles and before the step is taken.
    std::function<void(TAdvTrackBar&)> setUp;
    // What a step must repaint beyond the thumbs with a pixel round each, taken before and after.
    std::function<QRegion(TAdvTrackBar&)> alsoChanged;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// A parameterised fixture: each kSteps case sets up one kind of fader, and every case takes the
// same page step.
class FaderStep : public FaderFixture, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(FaderStep, RepaintsOnlyWhatChangedAndEndsAsAWholeRepaint)
{
    fader->SetPageSize(60); // a page moves the thumb by 10 pixels
    // The case's own setup runs after the page size is set, so a case can override it.
    GetParam().setUp(*fader);
    QWidget* widget = fader->Widget();
    // Under a window system the window's first exposure comes some time
    // after the show, and a window manager may expose it again as it maps
    // and activates it, each time repainting the whole control: the window
    // is left to settle (exposed, then no paint for a while), so that only
    // the step's repaints are counted.
    {
        const QWindow* handle = widget->window()->windowHandle();
        const PaintRegions settling(widget);
        int seen = 0;
        auto quietSince = std::chrono::steady_clock::now();
        ASSERT_TRUE(qx::test::pumpUntil(
            [&] {
                const auto now = std::chrono::steady_clock::now();
                // Each new paint resets the quiet period, so settling ends 150 ms after the last
                // paint seen.
                if (settling.paints != seen) {
                    seen = settling.paints;
                    quietSince = now;
                }
                // The handle is checked before isExposed is called, since the window may not have
                // one yet.
                return handle && handle->isExposed() && now - quietSince > std::chrono::milliseconds(150);
            },
            "the window's exposure, and no paint after it for 150 ms"));
    }
    // The picture grabbed before the step is the base the step's repaints are later laid over.
    QImage screen = widget->grab().toImage();
    const TRect oldThumb = fader->GetThumbRect();
    // The case's extra region is taken before the step as well as after it, since the part that
    // changes can move with the position.
    const QRegion before = GetParam().alsoChanged(*fader);
    const int from = fader->Position();

    PaintRegions regions(widget);
    // Page Up raises the position by one page, as the next check asserts.
    key(VK_PRIOR);
    ASSERT_TRUE(qx::test::pumpUntil([&] { return regions.paints > 0; }, "the step's repaint"));
    // Runs any remaining queued events, so every repaint of the step reaches the filter before the
    // regions are compared.
    Application->ProcessMessages();
    ASSERT_EQ(fader->Position(), from + fader->PageSize());
    const TRect newThumb = fader->GetThumbRect();
    ASSERT_NE(newThumb.Top, oldThumb.Top);

    // The thumb's old and new boxes, each grown by a pixel, plus the case's region before and
    // after the step.
    const QRegion expected = aroundThumb(oldThumb) + aroundThumb(newThumb) + before + GetParam().alsoChanged(*fader);
    // The expected region is clipped to the widget, since the grown boxes can reach past its
    // edges.
    EXPECT_EQ(regions.painted, expected & widget->rect());
    EXPECT_NE(regions.painted, QRegion(widget->rect())) << "not the whole control";

    // The parts repainted over what showed before give what a whole repaint shows.
    // (Rendering sends paint requests of its own: the step's region is taken first.)
    const QRegion stepped = regions.painted;
    {
        QPainter erase(&screen); // the window erases what it repaints
        erase.setCompositionMode(QPainter::CompositionMode_Source);
        erase.setClipRegion(stepped);
        // The Source mode writes transparent pixels outright, so the step's region is cleared
        // rather than blended with the old picture.
        erase.fillRect(screen.rect(), Qt::transparent);
    }
    // The step's region is rendered at its own position (offset equal to its bounding rectangle's
    // top-left), so it lands exactly over the cleared pixels.
    widget->render(&screen, stepped.boundingRect().topLeft(), stepped);
    // The patched picture must equal a fresh full grab pixel for pixel.
    EXPECT_EQ(firstDifference(screen, widget->grab().toImage()), "");
}

const StepCase kSteps[] = {
    {"main window fader", [](TAdvTrackBar&) {}, [](TAdvTrackBar&) { return QRegion(); }},
    {"track line showing the completed part, a long step",
     [](TAdvTrackBar& f) {
         f.Slider().SetBorderColor(clNone);
         f.Slider().SetColor(clWhite);
         f.Slider().SetColorTo(clNone);
         f.Slider().SetColorCompleted(clLime);
         // From -600 with a page of 600, one step reaches 0, so the completed part of the line
         // grows across a long stretch.
         f.SetPosition(-600);
         f.SetPageSize(600);
     },
     [](TAdvTrackBar& f) { return qRect(f.SliderRect()); }},
    {"position label, a longer text to a shorter", [](TAdvTrackBar& f) {
         f.SetWidth(60); // room for the label's strip beside the track
         f.TrackLabel().SetVisible(true);
         f.TrackLabel().SetPosition(lpTopLeft); // the text starts at the bottom and runs up
         f.TrackLabel().SetFormat("%d dB");
         // From -100 with a page of 100, the step reaches 0, and the label text goes from a longer
         // value to a shorter one.
         f.SetPosition(-100);
         f.SetPageSize(100);
     },
     [](TAdvTrackBar& f) {
         const TRect r = f.GetLabelRect(true); // its text's place, with 10 pixels at both ends
         return qRect(Rect(r.Left, r.Top - 10, r.Right, r.Bottom + 10));
     }},
};

// Runs the repaint test once for each entry of kSteps.
INSTANTIATE_TEST_SUITE_P(Table, FaderStep, ::testing::ValuesIn(kSteps));

} // namespace
