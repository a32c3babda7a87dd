// The main window's layout as loaded: upright faders with room to drag,
// the band grids' sizes, the inputs' crossover boxes out of sight, the
// resize rule's places and no two visible controls on top of each other.

#include "MainWindowFixture.h"

#include "FaderDrag.h"

#include "app/MainLayout.h"
#include "controls/buttons/rz/RzBmpBtn.h"
#include "controls/skinned/AdvTrackBar.h"
#include "response/LProgressBar.h"
#include "response/TMyPEQType8.h"
#include "controls/buttons/rz/RzButton.h"

#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string suffix(int c) { return qx::channelSuffix(c); }

// Every fader of the main window, by family and the channels that have it:
// gain and its mirror, the band faders, the crossover and FIR cut-offs,
// delay, gate, compressor and limiter.
std::vector<std::string> mainWindowFaders()
{
    const std::vector<std::pair<const char*, const char*>> families = {
        {"isGain", "InOut"},          {"isGainBackup", "InOut"},     {"isEqFreq", "InOut"},
        {"isEqBw", "InOut"},          {"isEqGain", "InOut"},         {"isLowCutFreq", "InOut"},
        {"isHighCutFreq", "InOut"},   {"isFirLowCut", "Out"},        {"isFirHighCut", "Out"},
        {"isDelay", "InOut"},         {"isGateThreshold", "In"},     {"isGateAttack", "In"},
        {"isGateHold", "In"},         {"isGateRelease", "In"},       {"isCompThreshold", "Out"},
        {"isCompAttack", "Out"},      {"isCompRelease", "Out"},      {"isLimitThreshold", "Out"},
        {"isLimitAttack", "Out"},     {"isLimitRelease", "Out"}};
    std::vector<std::string> names;
    for (const auto& [prefix, sides] : families)
        for (int c = 0; c < 12; ++c) {
            const bool input = c < 4;
            if (std::string(sides) == "InOut" || (std::string(sides) == "In") == input)
                names.push_back(prefix + suffix(c));
        }
    return names;
}

using qx::test::walk;

TEST_F(MainWindowTest, EveryFaderStandsUprightWithEightyPixelsOfTravel)
{
    const std::vector<std::string> names = mainWindowFaders();
    ASSERT_EQ(names.size(), 176U);
    for (const std::string& name : names) {
        auto* fader = find<TAdvTrackBar>(name);
        ASSERT_NE(fader, nullptr) << name;
        EXPECT_EQ(fader->Orientation(), trVertical) << name;
        EXPECT_GT(fader->Height(), fader->Width()) << name;
        EXPECT_GE(fader->TravelLength(), 80) << name;
    }
    int faders = 0;
    walk(*window, [&](TControl& c) { faders += dynamic_cast<TAdvTrackBar*>(&c) != nullptr; });
    EXPECT_EQ(faders, 176) << "no fader besides those";
}

// The thumb of each threshold fader of the compressor and limiter pages
// (220 positions) dragged with the mouse through the window, one pixel at a
// time down its whole travel: no pixel moves it more than 3 positions.
TEST_F(MainWindowTest, AThresholdFaderMovesAtMostThreePositionsPerPixelOfDrag)
{
    for (const char* kind : {"Comp", "Limit"}) {
        ASSERT_TRUE(press(std::string("rzbMenu") + kind));
        for (int n = 1; n <= 8; ++n) {
            const std::string name = std::string("is") + kind + "ThresholdOut" + std::to_string(n);
            auto* fader = find<TAdvTrackBar>(name);
            ASSERT_EQ(fader->Max() - fader->Min(), 220) << name;
            ASSERT_TRUE(qx::test::inSightAtItsCentre(*fader)) << name;
            fader->SetPosition(fader->Max());
            QWidget* top = fader->Widget()->window();
            QWindow* handle = top->windowHandle();
            const QPoint grab = fader->Widget()->mapTo(top, qx::test::thumbCentre(*fader));
            QTest::mousePress(handle, Qt::LeftButton, {}, grab);
            int largest = 0;
            int before = fader->Position();
            for (int down = 1; down <= fader->TravelLength(); ++down) {
                QTest::mouseMove(handle, grab + QPoint(0, down));
                largest = std::max(largest, before - fader->Position());
                before = fader->Position();
            }
            QTest::mouseRelease(handle, Qt::LeftButton, {}, grab + QPoint(0, fader->TravelLength()));
            EXPECT_EQ(fader->Position(), fader->Min()) << name << ": the drag went the whole way";
            EXPECT_GT(largest, 0) << name;
            EXPECT_LE(largest, 3) << name;
        }
    }
}

TEST_F(MainWindowTest, TheBandGridsHaveTheirSizesAndRowHeights)
{
    for (int c = 0; c < 12; ++c) {
        auto* grid = find<TMyPEQType8>("peqPeq" + suffix(c));
        const bool input = c < 4;
        EXPECT_EQ(grid->Width(), input ? 560 : 452) << suffix(c);
        EXPECT_EQ(grid->Height(), input ? 400 : 260) << suffix(c);
        EXPECT_EQ(grid->BypassButton(1)->Top() - grid->BypassButton(0)->Top(), input ? 26 : 38) << suffix(c);
        if (input) {
            EXPECT_EQ(grid->Parent()->Name(), "scbPeq" + suffix(c)) << "the inputs' grids scroll";
        }
    }
}

// Input A's crossover boxes lie below the bottom of their filter box and
// those of inputs B-D are hidden: on no input page does any of their
// controls show.
TEST_F(MainWindowTest, NothingOfTheInputsCrossoverBoxesShows)
{
    for (int c = 0; c < 4; ++c) {
        ASSERT_TRUE(press("rzbMenu" + suffix(c)));
        for (const char* side : {"LowCut", "HighCut"}) {
            TControl* box = find(std::string("rzg") + side + suffix(c));
            ASSERT_NE(box, nullptr) << side << suffix(c);
            if (c == 0)
                EXPECT_GE(box->Top(), box->Parent()->Height()) << "below the filter box";
            else
                EXPECT_FALSE(box->Visible()) << side << suffix(c);
            walk(*box, [&](TControl& control) {
                EXPECT_FALSE(qx::test::inSightAtItsCentre(control)) << control.Name();
            });
        }
    }
}

std::string text(const TRect& r)
{
    return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " + std::to_string(r.Width()) + " x " +
           std::to_string(r.Height()) + ")";
}

// Every control's rectangle, by its place in the tree.
std::map<std::string, TRect> rectangles(TControl& root)
{
    std::map<std::string, TRect> rects;
    std::function<void(TControl&, const std::string&)> add = [&](TControl& c, const std::string& path) {
        const std::string here = path + "/" + (c.Name().empty() ? c.ClassName() : c.Name());
        std::string key = here;
        for (int copy = 2; rects.count(key); ++copy)
            key = here + "#" + std::to_string(copy);
        rects[key] = c.BoundsRect();
        if (auto* parent = dynamic_cast<TWinControl*>(&c))
            for (int i = 0; i < parent->ControlCount(); ++i)
                add(*parent->Controls(i), key);
    };
    add(root, "");
    return rects;
}

TEST_F(MainWindowTest, AResizeAndBackLeavesEveryControlWhereItWas)
{
    const std::map<std::string, TRect> before = rectangles(*window);
    ASSERT_GT(before.size(), 3000U);
    window->SetBounds(0, 0, 900, 560);
    window->FormResize(window.get());
    window->SetBounds(0, 0, 1125, 727);
    window->FormResize(window.get());
    const std::map<std::string, TRect> after = rectangles(*window);
    ASSERT_EQ(after.size(), before.size());
    int moved = 0;
    for (const auto& [name, rect] : before) {
        const TRect now = after.at(name);
        if (now == rect)
            continue;
        ++moved;
        ADD_FAILURE() << name << " was " << text(rect) << ", is " << text(now);
    }
    EXPECT_EQ(moved, 0);
}

// A block-diagram caption's or shape's item and channel: both name labels
// of a row stand for its name shape.
std::string diagramItem(const std::string& name)
{
    std::string item = name.substr(2);
    if (item.rfind("MatrixChName", 0) == 0)
        item.replace(0, 12, "MatrixName");
    return item;
}

// Controls that lie on each other by design:
bool onEachOtherByDesign(const TControl& a, const TControl& b)
{
    const std::string x = a.Name();
    const std::string y = b.Name();
    auto either = [&](const std::function<bool(const std::string&, const std::string&)>& rule) {
        return rule(x, y) || rule(y, x);
    };
    auto starts = [](const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; };
    static const std::regex background("im(Left|Right)(Up|Down)Base");
    static const std::regex firDesign("rzgFir(Type|Win|Taps|LowCut|HighCut)Out[1-8]");
    static const std::regex crossover("rzg(LowCut|HighCut)Out[1-8]");
    static const std::regex delayRow("(imDelay|lbDelayLine|lbFftDelayTime)(In[A-D]|Out[1-8])");
    std::smatch mx, my;
    if (std::regex_match(x, mx, delayRow) && std::regex_match(y, my, delayRow)) {
        // A delay line reaches over its marker and time label; the outputs'
        // markers and lines, 30 pixels high at a pitch of 28, touch the next row's.
        const bool sameChannel = mx[2] == my[2];
        return sameChannel || (mx[1] != "lbFftDelayTime" && my[1] != "lbFftDelayTime");
    }
    return
        // the main panel's background pictures, beneath the pages and each other
        std::regex_match(x, background) || std::regex_match(y, background) ||
        // the preset bar lies over the bottom of the main panel, as the resize rule keeps it
        either([](auto& p, auto& q) { return p == "rzgMain" && q == "rzgPreset"; }) ||
        // the Gate page button lies beneath the Comp page button
        either([](auto& p, auto& q) { return p == "rzbMenuGate" && q == "rzbMenuComp"; }) ||
        // the view and content choices sit in a response graph's corner
        either([&](auto& p, auto& q) {
            return starts(p, "fftDraw") && (starts(q, "rzgFftShowView") || starts(q, "rzgFftShowCurve"));
        }) ||
        // the routing area reaches the output rows' left edge, as the resize rule keeps it
        either([&](auto& p, auto& q) { return p == "pbMatrix" && starts(q, "plMatrixOut"); }) ||
        // an output's FIR design boxes share the place of its crossover boxes; its mode picks one
        either([&](auto& p, auto& q) { return std::regex_match(p, firDesign) && std::regex_match(q, crossover); }) ||
        // the block diagram's captions lie on their shapes, a row's name labels on each other
        either([&](auto& p, auto& q) {
            return starts(p, "lbMatrix") && (starts(q, "spMatrix") || starts(q, "lbMatrix")) &&
                   diagramItem(p) == diagramItem(q);
        });
}

// The visible controls of the page in front that overlap a sibling in
// sight, other than by design.
std::vector<std::string> overlaps(TfmMain& window, const std::string& page)
{
    std::vector<std::string> found;
    std::function<void(TWinControl&)> check = [&](TWinControl& parent) {
        std::vector<TControl*> shown;
        const TRect inside{0, 0, parent.Width(), parent.Height()};
        for (int i = 0; i < parent.ControlCount(); ++i) {
            TControl* c = parent.Controls(i);
            const std::string name = c->Name();
            const bool otherPage = (name.rfind("rzgFft", 0) == 0 || name.rfind("rzgParam", 0) == 0) &&
                                   parent.Name() == "rzgMain" && name != "rzgFft" + page &&
                                   name != "rzgParam" + page;
            if (!c->Visible() || otherPage || IntersectRect(c->BoundsRect(), inside).IsEmpty())
                continue;
            shown.push_back(c);
        }
        // A level bar's segments share their edge lines.
        const bool segments = dynamic_cast<LProgressBar*>(&parent) != nullptr;
        for (std::size_t i = 0; i < shown.size() && !segments; ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                if (!IntersectRect(shown[i]->BoundsRect(), shown[j]->BoundsRect()).IsEmpty() &&
                    !onEachOtherByDesign(*shown[i], *shown[j]))
                    found.push_back(page + ": " + parent.Name() + ": " + shown[i]->Name() + " " +
                                    text(shown[i]->BoundsRect()) + " and " + shown[j]->Name() + " " +
                                    text(shown[j]->BoundsRect()));
            }
        for (TControl* c : shown)
            if (auto* w = dynamic_cast<TWinControl*>(c))
                check(*w);
    };
    check(window);
    return found;
}

TEST_F(MainWindowTest, NoTwoVisibleControlsOverlapOnAnyPage)
{
    const std::vector<std::string> pages = {"Gain", "Comp", "Limit", "Delay", "Matrix", "Gate", "InA",  "InB",  "InC",
                                            "InD",  "Out1", "Out2",  "Out3",  "Out4",   "Out5", "Out6", "Out7", "Out8"};
    for (const std::string& page : pages) {
        if (page == "Gate")
            find<TRzBmpButton>("rzbMenuGate")->Click(); // beneath the Comp button: its handler opens it
        else
            ASSERT_TRUE(press("rzbMenu" + page)) << page;
        ASSERT_TRUE(find("rzgFft" + page)->Visible()) << page;
        for (const std::string& overlap : overlaps(*window, page))
            ADD_FAILURE() << overlap;
    }
}

} // namespace
