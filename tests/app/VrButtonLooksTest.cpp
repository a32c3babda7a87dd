// The main window's LED toggles and text buttons as its layout sets them up:
// the curve-overlay and show-all-EQ toggles black and flat, their LED olive
// when off and yellow when on, their captions in their channel's colour; the
// EQ bypass and reset buttons black, 65 x 17, one bevel ring, and grey Arial
// captions that stay the same under the mouse. Checked on the settings and on
// the rendered pixels.

#include "MainWindowFixture.h"

#include "controls/buttons/vr/VrButtons.h"
#include "model/ControlNames.h"
#include "platform/gui/canvas/Colors.h"
#include "response/Plot.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

struct VrButton
{
    std::string name;
    int channel; // whose colour the caption takes
};

// A channel's mark in an overlay toggle's name: the input's letter or the output's number.
std::string mark(int c) { return c < 4 ? std::string(1, static_cast<char>('A' + c)) : std::to_string(c - 3); }

// Every LED toggle: per channel graph, the show-all-EQ toggle and one overlay
// toggle for each other channel of its side; on the gain page one overlay
// toggle per channel.
std::vector<VrButton> powerButtons()
{
    std::vector<VrButton> buttons;
    for (int graph = 0; graph < 12; ++graph) {
        buttons.push_back({"vrbEqShowAll" + qx::channelSuffix(graph), graph});
        const int first = graph < 4 ? 0 : 4;
        const int last = graph < 4 ? 4 : 12;
        for (int c = first; c < last; ++c)
            if (c != graph)
                buttons.push_back({"vrbShow" + mark(c) + qx::channelSuffix(graph), c});
    }
    for (int c = 0; c < 12; ++c)
        buttons.push_back({"vrbShow" + mark(c) + "Gain", c});
    return buttons;
}

std::vector<std::string> demoButtons()
{
    std::vector<std::string> names;
    for (int c = 0; c < 12; ++c)
        for (const char* role : {"vrbEqBypass", "vrbEqReset"})
            names.push_back(role + qx::channelSuffix(c));
    return names;
}

TColor rgbAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return static_cast<TColor>(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
}

// The picture of `control` as it paints now.
QImage picture(TControl& control) { return control.Widget()->grab().toImage(); }

// Whether every pixel on the rectangle's edge (inclusive) has the colour.
bool edgeIs(const QImage& image, const TRect& r, TColor colour)
{
    for (int x = r.Left; x <= r.Right; ++x)
        if (rgbAt(image, x, r.Top) != colour || rgbAt(image, x, r.Bottom) != colour)
            return false;
    for (int y = r.Top; y <= r.Bottom; ++y)
        if (rgbAt(image, r.Left, y) != colour || rgbAt(image, r.Right, y) != colour)
            return false;
    return true;
}

// The brightest pixel of the area that is not black, and whether every such
// pixel is a shade of `colour` over black (the smoothing of its edges).
struct Ink
{
    int pixels = 0;
    TColor brightest = clBlack;
    bool allShadesOf = true;
};

Ink inkIn(const QImage& image, const TRect& area, TColor colour)
{
    Ink ink;
    const int r0 = GetRValue(colour), g0 = GetGValue(colour), b0 = GetBValue(colour);
    const int top = std::max(r0, std::max(g0, b0));
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) {
            const TColor c = rgbAt(image, x, y);
            if (c == clBlack)
                continue;
            ++ink.pixels;
            const int level = std::max(GetRValue(c), std::max(GetGValue(c), GetBValue(c)));
            if (level > std::max(GetRValue(ink.brightest), std::max(GetGValue(ink.brightest), GetBValue(ink.brightest))))
                ink.brightest = c;
            // A shade: each component the colour's, scaled by the same level (within rounding).
            for (const auto& [got, full] : {std::pair{GetRValue(c), r0}, {GetGValue(c), g0}, {GetBValue(c), b0}})
                if (std::abs(got * top - full * level) > 2 * top)
                    ink.allShadesOf = false;
        }
    return ink;
}

TEST_F(MainWindowTest, EveryLedToggleIsBlackAndFlatWithAnOliveYellowLedAndItsChannelsCaptionColour)
{
    const std::vector<VrButton> buttons = powerButtons();
    ASSERT_EQ(buttons.size(), 92u);
    for (const VrButton& b : buttons) {
        SCOPED_TRACE(b.name);
        auto* button = find<TVrPowerButton>(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Color(), clBlack);
        EXPECT_EQ(button->BevelWidth(), 0);
        EXPECT_EQ(button->OutlineWidth(), 0);
        EXPECT_EQ(button->Height(), 16);
        EXPECT_EQ(button->Palette()->Low(), clOlive);
        EXPECT_EQ(button->Palette()->High(), clYellow);
        EXPECT_FALSE(button->ParentFont());
        EXPECT_EQ(button->Font().Name, "Tahoma");
        EXPECT_EQ(button->Font().Size(), 8);
        EXPECT_EQ(button->Font().Color, Plot::channelColour(b.channel));
        EXPECT_EQ(button->Tag(), b.channel);
        const TRect led = button->ImageRect();
        EXPECT_EQ(led.Top, 16 - led.Bottom) << "the LED centred in the height, with no bevel to leave out";
    }
}

TEST_F(MainWindowTest, EveryEqBypassAndResetButtonIsBlackWithOneBevelAndGreyArialInBothStates)
{
    const std::vector<std::string> names = demoButtons();
    ASSERT_EQ(names.size(), 24u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto* button = find<TVrDemoButton>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Color(), clBlack);
        EXPECT_EQ(button->Width(), 65);
        EXPECT_EQ(button->Height(), 17);
        EXPECT_EQ(button->BevelWidth(), 1);
        for (const TFont* font : {&button->FontEnter(), &button->FontLeave()}) {
            EXPECT_EQ(font->Name, "Arial");
            EXPECT_EQ(font->Size(), 8);
            EXPECT_EQ(font->Style, TFontStyles{});
            EXPECT_EQ(font->Color, clActiveBorder);
        }
    }
}

// Off and on as the user switches it: the LED olive, then yellow; no bevel or
// outline round the black face; the caption in the channel's red.
TEST_F(MainWindowTest, AnLedToggleShowsOliveOffYellowOnAndARedCaptionOnBlack)
{
    auto* toggle = find<TVrPowerButton>("vrbShow1Gain");
    ASSERT_TRUE(press("rzbMenuGain"));
    const TRect client = toggle->ClientRect();
    const TRect led = toggle->ImageRect();
    const TRect face{client.Left, client.Top, client.Right - 1, client.Bottom - 1};
    const TRect caption{led.Right + 1, client.Top, client.Right, client.Bottom};
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        if (on) {
            ASSERT_TRUE(press("vrbShow1Gain"));
        }
        ASSERT_EQ(toggle->Active(), on);
        const QImage shot = picture(*toggle);
        EXPECT_EQ(rgbAt(shot, (led.Left + led.Right) / 2, (led.Top + led.Bottom) / 2), on ? clYellow : clOlive);
        EXPECT_TRUE(edgeIs(shot, face, clBlack)) << "no bevel or outline";
        EXPECT_EQ(rgbAt(shot, led.Left - 1, (led.Top + led.Bottom) / 2), clBlack) << "the face beside the LED";
        const Ink ink = inkIn(shot, caption, clRed);
        EXPECT_GT(ink.pixels, 20) << "the caption is drawn";
        EXPECT_TRUE(ink.allShadesOf) << "in red only";
        EXPECT_GE(GetRValue(ink.brightest), 0xE0) << "at full strength in its strokes";
    }
}

// At rest and under the mouse the same: one bevel ring inside the outline, a
// black face, the caption grey and regular.
TEST_F(MainWindowTest, AnEqButtonLooksTheSameAtRestAndHovered)
{
    ASSERT_TRUE(press("rzbMenuOut1"));
    auto* button = find<TVrDemoButton>("vrbEqBypassOut1");
    ASSERT_TRUE(qx::test::inSightAtItsCentre(*button));
    const QImage rest = picture(*button);
    EXPECT_TRUE(edgeIs(rest, {0, 0, 64, 16}, clBlack)) << "the outline";
    EXPECT_EQ(rgbAt(rest, 1, 1), ColorToRGB(clBtnHighlight)) << "the bevel's light edge";
    EXPECT_EQ(rgbAt(rest, 32, 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(rgbAt(rest, 63, 15), ColorToRGB(clBtnShadow)) << "the bevel's dark edge";
    EXPECT_EQ(rgbAt(rest, 32, 15), ColorToRGB(clBtnShadow));
    EXPECT_EQ(rgbAt(rest, 3, 8), clBlack) << "the face";
    const Ink ink = inkIn(rest, {2, 2, 63, 15}, ColorToRGB(clActiveBorder));
    EXPECT_GT(ink.pixels, 20) << "the caption is drawn";
    EXPECT_TRUE(ink.allShadesOf) << "in grey only";
    EXPECT_EQ(ink.brightest, ColorToRGB(clActiveBorder));

    QWidget* top = button->Widget()->window();
    QTest::mouseMove(top->windowHandle(), button->Widget()->mapTo(top, button->Widget()->rect().center()));
    QCoreApplication::processEvents();
    ASSERT_TRUE(button->Widget()->underMouse());
    EXPECT_EQ(picture(*button), rest) << "hovered, it keeps its look";
}

} // namespace
