/*
 * Exercises the VR button controls and their drawing helpers by rendering controls to bitmaps and
 * reading single pixels, and by replaying mouse and key input. The power button's fixture gives
 * its palette two distinct colours and records its Active state from inside OnClick, so the log
 * shows both whether a click was raised and whether the toggle had already happened. The demo
 * button tests check that only a completed press clicks and that a flat button draws a bevel only
 * on hover. Free-standing tests cover palette assignment, image and caption layout, ring drawing,
 * the 3D font, tiling and the registered hand cursor.
 */
#include "ButtonsTestSupport.h"

#include "controls/buttons/vr/VrButtons.h"
#include "platform/gui/Screen.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <ostream>
#include <utility>

namespace {

using qx::test::pixel;
using qx::test::render;
using Log = std::vector<std::string>;

// Olive and yellow differ from each other and from the teal used later, so each LED state can be
// told apart by one pixel; the handler reads Active at call time, so "click on" means the toggle
// came before OnClick.
class PowerButtonTest : public testing::Test, protected qx::test::FormFixture
{
protected:
    void SetUp() override
    {
        power = make<TVrPowerButton>();
        power->Palette()->SetLow(clOlive);
        power->Palette()->SetHigh(clYellow);
        power->OnClick = [this](TObject*) { log.push_back(power->Active() ? "click on" : "click off"); };
    }
    TColor led()
    {
        // Samples the centre of the image rectangle in a fresh render, e.g. a rectangle
        // {10,2,22,14} gives the pixel at (16,8).
        const TRect r = power->ImageRect();
        return pixel(render(*power), (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    TVrPowerButton* power = nullptr;
};

TEST_F(PowerButtonTest, TheActiveSetterRepaintsTheLedAndRaisesNothing)
{
    EXPECT_EQ(led(), clOlive);
    power->SetActive(true);
    EXPECT_EQ(led(), clYellow);
    // Setting the same value again must also stay silent; the empty log covers both calls.
    power->SetActive(true);
    EXPECT_TRUE(log.empty());
}

struct LedCase
{
    const char* what;
    bool enabled;
    bool active;
    TColor fill;
};

// Lets gtest name each parameter row by its text in failure output instead of a byte dump.
void PrintTo(const LedCase& c, std::ostream* os) { *os << c.what; }

class PowerButtonLed : public PowerButtonTest, public ::testing::WithParamInterface<LedCase>
{
};

// The LED is drawn sunken: a ring dark above and left and light below and
// right, a black ring inside it, and the fill in the palette's colour of the
// state, or in the button's own colour (teal here, unlike any grey) while
// disabled.
TEST_P(PowerButtonLed, SunkenRingThenABlackRingRoundTheFill)
{
    const LedCase& k = GetParam();
    // The button colour is set before the state so the disabled rows can expect teal whatever
    // Active is.
    power->SetColor(clTeal);
    power->SetActive(k.active);
    power->SetEnabled(k.enabled);
    const TBitmap shot = render(*power);
    const TRect r = power->ImageRect();
    const int midX = (r.Left + r.Right) / 2;
    const int midY = (r.Top + r.Bottom) / 2;
    // ColorToRGB turns possible system colour constants into plain RGB values, which is what the
    // rendered pixels hold.
    const TColor dark = ColorToRGB(power->ShadowColor());
    const TColor light = ColorToRGB(power->HighlightColor());
    EXPECT_EQ(pixel(shot, r.Left, midY), dark) << "outer ring, left";
    EXPECT_EQ(pixel(shot, midX, r.Top), dark) << "outer ring, top";
    // ImageRect is right- and bottom-exclusive, so the last drawn column and row are Right - 1 and
    // Bottom - 1.
    EXPECT_EQ(pixel(shot, r.Right - 1, midY), light) << "outer ring, right";
    EXPECT_EQ(pixel(shot, midX, r.Bottom - 1), light) << "outer ring, bottom";
    // One pixel inside the outer ring on each of the four sides.
    for (const auto& [x, y] : {std::pair{r.Left + 1, midY}, {r.Right - 2, midY}, {midX, r.Top + 1}, {midX, r.Bottom - 2}})
        EXPECT_EQ(pixel(shot, x, y), clBlack) << "black ring at " << x << "," << y;
    // Two pixels in, past both rings, the fill starts.
    for (const auto& [x, y] : {std::pair{r.Left + 2, midY}, {r.Right - 3, midY}, {midX, r.Top + 2}, {midX, r.Bottom - 3}})
        EXPECT_EQ(pixel(shot, x, y), k.fill) << "fill at " << x << "," << y;
}

const LedCase kLedCases[] = {
    {"off", true, false, clOlive},
    {"on", true, true, clYellow},
    {"disabled off", false, false, clTeal},
    {"disabled on", false, true, clTeal},
};

INSTANTIATE_TEST_SUITE_P(Table, PowerButtonLed, ::testing::ValuesIn(kLedCases));

// The first completed click turns the button on, the second turns it off, each logged once.
TEST_F(PowerButtonTest, ACompletedClickTogglesBeforeOnClick)
{
    qx::test::click(*power, 10, 10);
    EXPECT_EQ(log, (Log{"click on"}));
    qx::test::click(*power, 10, 10);
    EXPECT_EQ(log, (Log{"click on", "click off"}));
}

TEST_F(PowerButtonTest, DraggingOffBeforeTheReleaseChangesNothing)
{
    qx::test::mousePress(*power, 10, 10);
    // Leaving the control while the button is held cancels the press, so the release at x = 200
    // neither toggles nor clicks.
    power->Perform(CM_MOUSELEAVE);
    qx::test::mouseRelease(*power, 200, 10);
    EXPECT_FALSE(power->Active());
    EXPECT_TRUE(log.empty());

    qx::test::mousePress(*power, 10, 10);
    power->Perform(CM_MOUSELEAVE);
    // Re-entering before the release restores the press, so releasing inside completes the toggle.
    power->Perform(CM_MOUSEENTER);
    qx::test::mouseRelease(*power, 10, 10);
    EXPECT_TRUE(power->Active()) << "dragged back on";
}

TEST_F(PowerButtonTest, SpaceTogglesOnlyWhenItsKeyDownPressedTheButton)
{
    power->SetTabStop(true);
    power->SetFocus();
    // The key-up arrives with no key-down before it, so nothing toggles.
    qx::test::keyUp(*power, Qt::Key_Space, " ");
    EXPECT_FALSE(power->Active()) << "a lone key-up";
    qx::test::keyDown(*power, Qt::Key_Space, " ");
    EXPECT_TRUE(power->IsPressed());
    qx::test::keyUp(*power, Qt::Key_Space, " ");
    EXPECT_TRUE(power->Active());
    EXPECT_EQ(log, (Log{"click on"}));
}

TEST_F(PowerButtonTest, ClickFromCodeRaisesNothing)
{
    TVrPowerButton& b = *power;
    b.Click();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(b.Active());
}

class DemoButtonTest : public testing::Test, protected qx::test::FormFixture
{
protected:
    void SetUp() override
    {
        demo = make<TVrDemoButton>();
        // A 65 by 17 control, so (64,16) is its bottom-right pixel and x = 100 lies outside it.
        demo->SetBounds(0, 0, 65, 17);
        demo->OnClick = logger("click");
    }
    TVrDemoButton* demo = nullptr;
};

TEST_F(DemoButtonTest, ClicksOnACompletedPressOnly)
{
    qx::test::click(*demo, 10, 10);
    EXPECT_EQ(log, (Log{"click"}));
    qx::test::mousePress(*demo, 10, 10);
    EXPECT_TRUE(demo->IsDown());
    // Moving off the control while held clears the down state, so the later release outside raises
    // no click.
    qx::test::mouseMove(*demo, 100, 10);
    EXPECT_FALSE(demo->IsDown());
    qx::test::mouseRelease(*demo, 100, 10);
    EXPECT_EQ(log.size(), 1u);
    demo->Click();
    EXPECT_EQ(log.size(), 1u) << "a click from code raises nothing";
}

TEST_F(DemoButtonTest, AFlatButtonShowsItsBevelOnlyUnderTheMouse)
{
    demo->SetFlat(true);
    // No outline and no caption leave the corner pixels to the bevel alone: button face when the
    // mouse is away, highlight top-left and shadow bottom-right once it has entered.
    demo->SetOutlineWidth(0);
    demo->SetCaption("");
    EXPECT_EQ(pixel(render(*demo), 0, 0), ColorToRGB(clBtnFace));
    demo->Perform(CM_MOUSEENTER);
    EXPECT_EQ(pixel(render(*demo), 0, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(pixel(render(*demo), 64, 16), ColorToRGB(clBtnShadow));
}

// Assign raises OnChange exactly once per call, even when the colours already match; Colors(0)
// holds the low colour and Colors(1) the high one.
TEST(VrSupport, PaletteAssignRaisesOneChange)
{
    TVrPalette a, b;
    int changes = 0;
    a.OnChange = [&](TObject*) { ++changes; };
    a.Assign(b);
    EXPECT_EQ(changes, 1) << "also when nothing changed";
    b.SetLow(clRed);
    b.SetHigh(clBlue);
    a.Assign(b);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(a.Colors(0), clRed);
    EXPECT_EQ(a.Colors(1), clBlue);
}

TEST(VrSupport, ImageAndTextLayout)
{
    TBitmap b(100, 20);
    TPoint image;
    TRect text;
    // With no caption the 12 by 12 image is centred: (100 - 12) / 2 = 44 across and (20 - 12) / 2
    // = 4 down.
    CalcVrImageTextLayout(b.Canvas(), {0, 0, 100, 20}, {0, 0}, "", 1, -1, 5, {12, 12}, image, text);
    EXPECT_EQ(image, (TPoint{44, 4})) << "no caption: the image is centred";
    const int w = b.Canvas().TextWidth("W");
    CalcVrImageTextLayout(b.Canvas(), {0, 0, 100, 20}, {0, 0}, "W", 1, -1, -1, {12, 12}, image, text);
    // The free width is split into three equal gaps, e.g. for a 10-pixel "W" third = (100 - 12 -
    // 10) / 3 = 26, so the image sits at 26 and the text starts at 26 + 12 + 26 = 64.
    const int third = (100 - 12 - w) / 3;
    EXPECT_EQ(image.X, third) << "thirds of the free room";
    EXPECT_EQ(text.Left, third + 12 + third);
}

TEST(VrSupport, RingsShrinkTheRectangle)
{
    TBitmap b(6, 6);
    TRect r{0, 0, 6, 6};
    // Drawing two rings shrinks the rectangle by 2 on every side, from {0,0,6,6} to {2,2,4,4}; top
    // and left lines take the first colour, bottom and right the second.
    DrawVrRings(b.Canvas(), r, clRed, clBlue, 2);
    EXPECT_EQ(r, (TRect{2, 2, 4, 4}));
    EXPECT_EQ(pixel(b, 0, 0), clRed);
    EXPECT_EQ(pixel(b, 5, 0), clBlue);
    EXPECT_EQ(pixel(b, 0, 5), clBlue) << "the bottom line runs to the left edge";
    EXPECT_EQ(pixel(b, 0, 4), clRed);
    EXPECT_EQ(pixel(b, 5, 5), clBlue);
    EXPECT_EQ(pixel(b, 1, 1), clRed);
}

// With no 3D style set, Paint draws the text once: on white, any pixel whose red channel is below
// 100 counts as ink, and the canvas font colour must be left as it was.
TEST(VrSupport, Font3DWithoutStyleDrawsTheTextOnceInTheFontColour)
{
    TBitmap b(40, 20);
    b.Canvas().Brush().Color = clWhite;
    b.Canvas().FillRect({0, 0, 40, 20});
    b.Canvas().Font().Color = clBlack;
    TVrFont3D font;
    font.Paint(b.Canvas(), {0, 0, 40, 20}, "WW", DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    int dark = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            dark += GetRValue(pixel(b, x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 0);
    EXPECT_EQ(b.Canvas().Font().Color, clBlack);
}

} // namespace

namespace {

TEST(VrSupport, TilingAnEmptyPictureDrawsNothing)
{
    TBitmap b(4, 4);
    b.Canvas().Brush().Color = clNavy;
    b.Canvas().FillRect({0, 0, 4, 4});
    // Both a default-constructed and a zero-width picture leave the navy background untouched.
    TileVrBitmap(b.Canvas(), {0, 0, 4, 4}, TBitmap());
    TileVrBitmap(b.Canvas(), {0, 0, 4, 4}, TBitmap(0, 3));
    EXPECT_EQ(pixel(b, 2, 2), clNavy);
}

// The hand cursor is registered under id 99 as a 32 by 32 bitmap with its hot spot at the
// fingertip (9,1), transparent outside the hand; a control given that id shows the same cursor on
// its widget.
TEST(VrHandPointCursor, IsRegisteredAsCursor99WithItsTipAsHotSpot)
{
    ASSERT_EQ(crVrHandPoint, 99);
    const QCursor cursor = Screen()->Cursors(crVrHandPoint);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(9, 1));
    const QImage picture = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "transparent round the hand";
    EXPECT_EQ(picture.pixel(9, 5), 0xFFFFFFFFu) << "the white finger below the tip";
    EXPECT_EQ(qAlpha(picture.pixel(9, 1)), 255) << "the outline at the tip";

    TWinControl control(nullptr);
    control.SetCursor(crVrHandPoint);
    EXPECT_EQ(control.Widget()->cursor().shape(), Qt::BitmapCursor) << "a control shows it";
    EXPECT_EQ(control.Widget()->cursor().hotSpot(), QPoint(9, 1));
}

} // namespace
