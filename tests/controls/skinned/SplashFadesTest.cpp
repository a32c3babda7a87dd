// The splash's fades and translucency: each fade step as the window's alpha at the pause that
// follows it (the pauses move the timers' clock), the window kept opaque where the window
// system cannot show opacity; and the style presets and theme calls of the splash and of its
// progress bar.

#include "TempDir.h"
#include "WindowManagerRequests.h"
#include "controls/skinned/AdvSmoothSplashScreen.h"
#include "platform/gui/Timer.h"
#include "platform/gui/WindowManagerHint.h"
#include "platform/sync/Clock.h"
#include "platform/sync/Sleep.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Pause
{
    int alpha;    // the layered window's opacity, or the window's alpha value
    int ms;       // the pause
    double shown; // the opacity the window system was given
};

// Records every pause of the splash's fades with the window's alpha at that moment, and lets
// the pause pass on the timers' clock instead of the wall clock.
class RecordedFades
{
public:
    explicit RecordedFades(const TAdvSmoothSplashScreen& splash) : previous_(qx::setSleeper(&pause))
    {
        current_ = this;
        splash_ = &splash;
        qx::setTimerClock(clock);
    }
    ~RecordedFades()
    {
        qx::setSleeper(previous_);
        qx::setTimerClock(qx::Clock::system());
        current_ = nullptr;
    }
    RecordedFades(const RecordedFades&) = delete;
    RecordedFades& operator=(const RecordedFades&) = delete;

    // The pauses recorded since the last call.
    std::vector<Pause> take() { return std::exchange(pauses_, {}); }

    qx::ManualClock clock;

private:
    static void pause(int ms)
    {
        const TSplashScreenWindow* window = current_->splash_->SplashWindow();
        const int alpha = window->ForcedTransparent() ? window->Opacity() : window->AlphaBlendValue();
        current_->pauses_.push_back({alpha, ms, window->Widget()->windowOpacity()});
        current_->clock.advance(ms);
    }

    static inline RecordedFades* current_ = nullptr;
    const TAdvSmoothSplashScreen* splash_ = nullptr;
    qx::Sleeper previous_;
    std::vector<Pause> pauses_;
};

// A run of fade steps: the alpha after the first step, after the last, the change per step and
// the pause after each.
struct Steps
{
    int first, last, step, ms;
};

void expectSteps(const std::vector<Pause>& pauses, const Steps& steps, const char* what)
{
    const int count = (steps.last - steps.first) / steps.step + 1;
    ASSERT_EQ(static_cast<int>(pauses.size()), count) << what;
    const bool shown = qx::windowOpacityShown();
    for (int i = 0; i < count; ++i) {
        const int alpha = steps.first + i * steps.step;
        EXPECT_EQ(pauses[i].alpha, alpha) << what << " step " << i;
        EXPECT_EQ(pauses[i].ms, steps.ms) << what << " step " << i;
        EXPECT_DOUBLE_EQ(pauses[i].shown, shown ? alpha / 255.0 : 1.0) << what << " step " << i;
    }
}

struct FadeCase
{
    const char* name;
    TDisplayStyle style;
    int fillOpacity; // below 255: a layered window
    int maxOpacity;
    std::optional<Steps> in; // none: no pause
    int shownAlpha;          // the alpha once shown
    std::optional<Steps> out;
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class SplashFades : public ::testing::TestWithParam<FadeCase>
{
};

// dsFadeInOut fades a window in five units every 5 ms to MaxOpacity and out twenty units
// every 15 ms to 10; a layered window fades in twenty units every 5 ms to full opacity,
// whatever MaxOpacity is, and out the same way; dsNormal shows it at once and closes it
// without a fade.
TEST_P(SplashFades, StepsOfTheFadeInAndOut)
{
    const FadeCase& c = GetParam();
    TAdvSmoothSplashScreen splash(nullptr);
    splash.SetDisplayStyle(c.style);
    splash.SetMaxOpacity(c.maxOpacity);
    splash.Fill().SetOpacity(c.fillOpacity);
    splash.SetCloseOnTimeout(true);
    splash.SetTimeOut(100);
    RecordedFades fades(splash);

    splash.Show();
    const TSplashScreenWindow* window = splash.SplashWindow();
    ASSERT_NE(window, nullptr);
    const bool layered = c.fillOpacity < 255;
    EXPECT_EQ(window->ForcedTransparent(), layered);
    EXPECT_EQ(window->Layered(), layered);
    const std::vector<Pause> in = fades.take();
    if (c.in)
        expectSteps(in, *c.in, "fade-in");
    else
        EXPECT_TRUE(in.empty());
    EXPECT_EQ(layered ? window->Opacity() : window->AlphaBlendValue(), c.shownAlpha);
    const bool blended = layered || c.style == dsFadeInOut;
    EXPECT_EQ(window->AlphaBlend(), blended);
    EXPECT_DOUBLE_EQ(window->Widget()->windowOpacity(),
                     blended && qx::windowOpacityShown() ? c.shownAlpha / 255.0 : 1.0);

    // The close timer starts once the fade-in is over.
    fades.clock.advance(99);
    qx::fireDueTimers();
    ASSERT_TRUE(splash.Showing());
    fades.clock.advance(1);
    qx::fireDueTimers();
    EXPECT_FALSE(splash.Showing());
    const std::vector<Pause> out = fades.take();
    if (c.out)
        expectSteps(out, *c.out, "fade-out");
    else
        EXPECT_TRUE(out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SplashFades,
    ::testing::Values(FadeCase{"Plain", dsFadeInOut, 255, 255, Steps{10, 255, 5, 5}, 255, Steps{235, 15, -20, 15}},
                      FadeCase{"PlainToMaxOpacity", dsFadeInOut, 255, 200, Steps{10, 200, 5, 5}, 200,
                               Steps{180, 20, -20, 15}},
                      FadeCase{"Layered", dsFadeInOut, 128, 200, Steps{25, 245, 20, 5}, 255, Steps{235, 15, -20, 5}},
                      FadeCase{"NormalPlain", dsNormal, 255, 200, std::nullopt, 200, std::nullopt},
                      FadeCase{"NormalLayered", dsNormal, 128, 200, std::nullopt, 255, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// The fades a program can call on a shown splash: a window that is not layered pauses three
// times Wait when fading in, a layered one Wait; a step below one unit still ends.
TEST(SplashFadeCalls, FadeInAndOutOfAShownWindow)
{
    for (const bool layered : {false, true}) {
        TAdvSmoothSplashScreen splash(nullptr);
        if (layered)
            splash.Fill().SetOpacityTo(100);
        RecordedFades fades(splash);
        splash.FadeIn(10, 10, 255); // no window: nothing
        splash.Show();
        fades.take();
        const char* what = layered ? "layered" : "plain";
        splash.FadeOut(50, 10, 100);
        expectSteps(fades.take(), {205, 105, -50, layered ? 10 : 30}, what);
        splash.FadeIn(60, 10, 255);
        expectSteps(fades.take(), {160, 220, 60, 30}, what);
        const TSplashScreenWindow* window = splash.SplashWindow();
        EXPECT_EQ(layered ? window->Opacity() : window->AlphaBlendValue(), 255) << what;
        splash.FadeOut(0, 1, 250); // a step of none moves one unit at a time
        expectSteps(fades.take(), {254, 251, -1, layered ? 1 : 3}, what);
        EXPECT_EQ(layered ? window->Opacity() : window->AlphaBlendValue(), 250) << what;
        splash.FadeIn(1, 1, 1000); // beyond the alpha range: ends at 255
        expectSteps(fades.take(), {251, 254, 1, 3}, what);
        EXPECT_EQ(layered ? window->Opacity() : window->AlphaBlendValue(), 255) << what;
        splash.SetDisplayStyle(dsNormal); // closed without a fade-out
    }
}

// Where the window system cannot show opacity the translucent window is drawn on the window's
// colour, as an opaque one: the program's splash is seen, never an invisible one.
TEST(SplashFadeCalls, ALayeredWindowIsOpaqueWhereTranslucencyCannotShow)
{
    TAdvSmoothSplashScreen splash(nullptr);
    splash.SetDisplayStyle(dsNormal);
    splash.Fill().SetOpacity(0);
    splash.Fill().SetOpacityTo(0);
    splash.Show();
    const QWidget* widget = splash.SplashWindow()->Widget();
    const bool shown = qx::windowOpacityShown();
    EXPECT_EQ(widget->testAttribute(Qt::WA_TranslucentBackground), shown);
    EXPECT_EQ(widget->autoFillBackground(), !shown);
    EXPECT_DOUBLE_EQ(widget->windowOpacity(), 1.0);
}

// A stand-in compositing manager: a window of the test that owns the screen's
// compositing selection, as a compositing manager does while it runs.
class CompositingSelection
{
public:
    explicit CompositingSelection(xcb_connection_t* connection) : connection_(connection)
    {
        window_ = qx::test::unmappedWindow(connection_);
        if (const xcb_atom_t atom = qx::test::x11Atom(connection_, "_NET_WM_CM_S0"); atom != XCB_ATOM_NONE)
            xcb_set_selection_owner(connection_, window_, atom, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }
    ~CompositingSelection()
    {
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
    }
    CompositingSelection(const CompositingSelection&) = delete;
    CompositingSelection& operator=(const CompositingSelection&) = delete;

private:
    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
};

// Under X11 with a compositing manager the fades show: the window system is
// given each step's opacity, and a translucent fill leaves the window's
// background transparent. Without one (the other tests) nothing of it shows.
TEST(SplashFadeCalls, OpacityShowsWhereACompositingManagerRuns)
{
    xcb_connection_t* connection = qx::x11Connection();
    if (!connection)
        GTEST_SKIP() << "not on X11";
    ASSERT_FALSE(qx::windowOpacityShown()) << "no compositing manager on the test's display";
    const CompositingSelection compositor(connection);
    ASSERT_TRUE(qx::windowOpacityShown());
    for (const bool layered : {false, true}) {
        TAdvSmoothSplashScreen splash(nullptr);
        splash.SetMaxOpacity(200);
        if (layered)
            splash.Fill().SetOpacity(128);
        RecordedFades fades(splash);
        splash.Show();
        const std::vector<Pause> in = fades.take();
        ASSERT_FALSE(in.empty());
        EXPECT_DOUBLE_EQ(in.front().shown, in.front().alpha / 255.0);
        const QWidget* widget = splash.SplashWindow()->Widget();
        EXPECT_DOUBLE_EQ(widget->windowOpacity(), (layered ? 255 : 200) / 255.0);
        EXPECT_EQ(widget->testAttribute(Qt::WA_TranslucentBackground), layered);
        splash.SetDisplayStyle(dsNormal);
    }
}

struct FillColours
{
    TColor color, to, mirror, mirrorTo, border;
    TAdvGradientType mirrorType;
};

void expectColours(const TGDIPFill& fill, const FillColours& c, const char* what)
{
    EXPECT_EQ(fill.Color(), c.color) << what;
    EXPECT_EQ(fill.ColorTo(), c.to) << what;
    EXPECT_EQ(fill.ColorMirror(), c.mirror) << what;
    EXPECT_EQ(fill.ColorMirrorTo(), c.mirrorTo) << what;
    EXPECT_EQ(fill.BorderColor(), c.border) << what;
    EXPECT_EQ(fill.GradientMirrorType(), c.mirrorType) << what;
}

// Colours set before a style is applied, so that what a style leaves alone shows.
constexpr FillColours kBefore{0x010101, 0x020202, 0x030303, 0x040404, 0x050505, gtHatch};

void paint(TGDIPFill& fill, const FillColours& c)
{
    fill.SetColor(c.color);
    fill.SetColorTo(c.to);
    fill.SetColorMirror(c.mirror);
    fill.SetColorMirrorTo(c.mirrorTo);
    fill.SetBorderColor(c.border);
    fill.SetGradientMirrorType(c.mirrorType);
    fill.SetGradientType(gtHatch);
}

TEST(SplashStyles, TheSplashFillTakesTheStylesColours)
{
    struct Case
    {
        TVokStyle style;
        FillColours fill;
    };
    const Case cases[] = {
        {tsOffice2003Blue, {0xFDEADA, 0xE4AE88, clNone, clNone, 0xDFD2C5, gtHatch}},
        {tsOffice2007Luna, {0xFAF1E9, 0xEDD8C7, 0xEDD8C7, 0xFFF2E7, 0xE3B28D, gtVertical}},
        {tsOffice2007Silver, {0xF6F1EE, 0xE7DCD5, 0xE7DCD5, 0xF4F4EE, 0x74706F, gtVertical}},
        {tsWindowsXP, {clBtnFace, clBtnFace, clNone, clNone, 0x000000, gtHatch}},
        {tsTerminal, {clBtnFace, clBtnFace, clNone, clNone, 0x808080, gtHatch}},
        {tsOffice2010Black, {0xBFBFBF, 0x919191, clNone, clNone, 0x6D6D6D, gtHatch}},
        {tsCustom, kBefore},
    };
    for (const Case& c : cases) {
        TAdvSmoothSplashScreen splash(nullptr);
        paint(splash.Fill(), kBefore);
        splash.SetComponentStyle(c.style);
        const std::string what = "style " + std::to_string(c.style);
        expectColours(splash.Fill(), c.fill, what.c_str());
        EXPECT_EQ(splash.Fill().GradientType(), gtVertical) << what << ": every style, tsCustom too";
    }
}

TEST(SplashStyles, TheProgressBarsFillsTakeTheStylesColours)
{
    struct Case
    {
        TVokStyle style;
        TColor background, backgroundTo, backgroundBorder;
        FillColours progress;
    };
    const Case cases[] = {
        {tsOffice2003Blue, 0xFFD2AF, 0xFFD2AF, 0xC0C0C0, {0xFCE1CB, 0xE0A57D, clNone, clNone, 0x962D00, gtVertical}},
        {tsOffice2007Luna,
         0xFFD2AF,
         0xFFD2AF,
         0xC0C0C0,
         {0xFFEFE3, 0xFFDDC4, 0xFFD1AD, 0xFFDBC0, 0xFFD1AD, gtVertical}},
        {tsWindowsXP, 0xB6B6B6, 0xB6B6B6, 0xC0C0C0, {0xFFFFFF, clBtnFace, clNone, clNone, 0x000000, gtVertical}},
        {tsWindows7, 0xFDF8F1, 0xFDF8F1, 0xFDDE99, {0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xCEA27D, gtVertical}},
        {tsTerminal, clBtnFace, clBtnFace, 0x808080, {0xFFFFFF, 0xFFFFFF, clNone, clNone, 0x808080, gtHatch}},
        {tsOffice2010Blue, 0xFDF6EF, 0xF0DAC7, 0xC7B29F, {0xEDDBCD, clNone, clNone, clNone, 0x5B391E, gtVertical}},
        {tsOffice2010Black, 0xBFBFBF, 0x919191, 0xD7D7D6, {0x828282, clNone, clNone, clNone, 0x6D6D6D, gtVertical}},
        {tsCustom, kBefore.color, kBefore.to, kBefore.border, kBefore},
    };
    for (const Case& c : cases) {
        TAdvSplashProgressBar bar(nullptr);
        paint(bar.Appearance().BackGroundFill(), kBefore);
        paint(bar.Appearance().ProgressFill(), kBefore);
        bar.SetComponentStyle(c.style);
        const std::string what = "style " + std::to_string(c.style);
        const TGDIPFill& background = bar.Appearance().BackGroundFill();
        EXPECT_EQ(background.Color(), c.background) << what;
        EXPECT_EQ(background.ColorTo(), c.backgroundTo) << what;
        EXPECT_EQ(background.BorderColor(), c.backgroundBorder) << what;
        EXPECT_EQ(background.ColorMirror(), kBefore.mirror) << what << ": the background's mirror stays";
        expectColours(bar.Appearance().ProgressFill(), c.progress, what.c_str());
    }
}

TEST(SplashStyles, ThemeCallsNameTheClassAndTouchNoFile)
{
    qx::test::TempDir folder;
    const std::filesystem::path theme = folder / "splash.theme";
    TAdvSmoothSplashScreen splash(nullptr);
    EXPECT_EQ(splash.GetThemeID(), "TAdvSmoothSplashScreen");
    splash.Fill().SetColor(0x123456);
    splash.SaveToTheme(theme.string());
    EXPECT_FALSE(std::filesystem::exists(theme));
    splash.LoadFromTheme(theme.string());
    EXPECT_EQ(splash.Fill().Color(), 0x123456U);
}

} // namespace
