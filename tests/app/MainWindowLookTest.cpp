// The main window's look as loaded: see-through frameless containers (the link
// dialog's as well), every fader's range, page and start, no frame line through
// a caption, and an output's FIR design boxes and crossover boxes hiding each
// other.

#include "MainWindowFixture.h"

#include "controls/buttons/rz/RzPanel.h"
#include "editors/channel/FLinkSel.h"
#include "controls/skinned/AdvTrackBar.h"
#include "model/LUnitControl.h"
#include "model/RecordFields.h"

#include <QImage>
#include <QWidget>

#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string suffix(int c) { return qx::channelSuffix(c); }

// A group box as a plain container: the custom style without caption or frame,
// see-through (or opaque in its own colour).
void expectContainer(const TRzGroupBox& box, bool transparent = true)
{
    EXPECT_EQ(box.GroupStyle(), gsCustom) << box.Name();
    EXPECT_EQ(box.Caption(), "") << box.Name();
    EXPECT_EQ(box.Transparent(), transparent) << box.Name();
}

// Every group box is a plain container: the custom style without caption or
// frame, showing its parent's background; the preset bar alone is opaque in
// its own colour. The Rz panels are borderless and see-through as well.
TEST_F(MainWindowTest, EveryGroupBoxAndPanelIsASeeThroughContainer)
{
    int boxes = 0;
    int panels = 0;
    qx::test::walk(*window, [&](TControl& c) {
        if (c.ClassName() == "TRzGroupBox") {
            auto& box = static_cast<TRzGroupBox&>(c);
            ++boxes;
            const bool presetBar = c.Name() == "rzgPreset";
            expectContainer(box, !presetBar);
            if (presetBar) {
                EXPECT_EQ(box.Color(), TColor{3814710});
            }
        } else if (c.ClassName() == "TRzPanel") {
            auto& panel = static_cast<TRzPanel&>(c);
            ++panels;
            EXPECT_EQ(panel.BorderOuter(), fsNone) << c.Name();
            EXPECT_TRUE(panel.Transparent()) << c.Name();
        }
    });
    EXPECT_GT(boxes, 340);
    EXPECT_EQ(panels, 2) << "the page-button bar and the page area";
    EXPECT_EQ(find("rzgPreset")->ClassName(), "TRzGroupBox");
}

// The link dialog's group boxes are such containers too, all fourteen see-through;
// without their captions the column labels name each side's channels.
TEST(LinkDialogLook, EveryGroupBoxIsASeeThroughContainerAndTheLabelsNameTheSides)
{
    const std::unique_ptr<TfmLinkSel> dialog(qx::newForm<TfmLinkSel>(nullptr));
    int boxes = 0;
    qx::test::walk(*dialog, [&](TControl& c) {
        if (c.ClassName() == "TRzGroupBox") {
            ++boxes;
            expectContainer(static_cast<TRzGroupBox&>(c));
        }
    });
    EXPECT_EQ(boxes, 14) << "a box per side and a row box per channel";
    for (int c = 0; c < 12; ++c) {
        const std::string name = suffix(c); // "InA" .. "Out8": side and channel
        const TControl* label = qx::findComponent<TControl>(*dialog, "lbLinkSel" + name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->Caption(), name);
        EXPECT_TRUE(label->Visible()) << name;
    }
}

// Each kind of fader with its range, page and start position. kLoaded: the
// start is the loaded unit state's (gain, delay, band, dynamics values).
constexpr int kLoaded = INT_MIN;

struct FaderKind
{
    const char* prefix;
    const char* sides;
    int min, max, page, position;
};

const FaderKind kFaderKinds[] = {
    {"isGain", "InOut", -280, 120, 6, kLoaded},
    {"isGainBackup", "InOut", -280, 120, 6, kLoaded},
    {"isEqFreq", "InOut", 0, 300, 15, kLoaded},
    {"isEqBw", "InOut", 0, 100, 5, kLoaded},
    {"isEqGain", "InOut", 0, 240, 3, 120},
    {"isLowCutFreq", "InOut", 0, 300, 15, 0},
    {"isHighCutFreq", "InOut", 0, 300, 15, 300},
    {"isFirLowCut", "Out", 88, 299, 1, 110},
    {"isFirHighCut", "Out", 89, 300, 1, 300},
    {"isDelay", "InOut", 0, 32640, 1, kLoaded},
    {"isCompThreshold", "Out", -180, 40, 10, kLoaded},
    {"isCompAttack", "Out", 0, 9998, 10, kLoaded},
    {"isCompRelease", "Out", 0, 2999, 10, kLoaded},
    {"isLimitThreshold", "Out", -180, 40, 10, kLoaded},
    {"isLimitAttack", "Out", 0, 9998, 10, kLoaded},
    {"isLimitRelease", "Out", 0, 2999, 10, kLoaded},
    {"isGateThreshold", "In", -180, 0, 10, kLoaded},
    {"isGateAttack", "In", 0, 998, 10, kLoaded},
    {"isGateHold", "In", 9, 998, 10, kLoaded},
    {"isGateRelease", "In", 9, 2999, 10, kLoaded},
};

TEST_F(MainWindowTest, EveryFaderHasTheRangePageAndStartOfItsKind)
{
    int faders = 0;
    for (const FaderKind& kind : kFaderKinds)
        for (int c = 0; c < 12; ++c) {
            const bool input = c < 4;
            const std::string sides = kind.sides;
            if (sides != "InOut" && (sides == "In") != input)
                continue;
            const std::string name = kind.prefix + suffix(c);
            auto* fader = find<TAdvTrackBar>(name);
            ASSERT_NE(fader, nullptr) << name;
            ++faders;
            EXPECT_EQ(fader->Min(), kind.min) << name;
            EXPECT_EQ(fader->Max(), kind.max) << name;
            EXPECT_EQ(fader->PageSize(), kind.page) << name;
            if (kind.position != kLoaded) {
                EXPECT_EQ(fader->Position(), kind.position) << name;
            }
        }
    EXPECT_EQ(faders, 176) << "every fader of the window";
}

// The window as the user sees it.
QImage picture(TfmMain& window) { return window.Widget()->grab().toImage(); }

QRect placeIn(TfmMain& window, TControl& control)
{
    return {control.Widget()->mapTo(window.Widget(), QPoint(0, 0)), control.Widget()->size()};
}

// A row of a caption's rectangle without a single pixel of the caption's
// ground (the colour most of the rectangle has): something runs through the
// whole caption there, since text always leaves gaps between its letters.
std::vector<int> rowsCrossed(const QImage& image, const QRect& r)
{
    std::map<QRgb, int> count;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++count[image.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (const auto& [colour, n] : count)
        if (n > most) {
            most = n;
            ground = colour;
        }
    std::vector<int> crossed;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        bool groundSeen = false;
        for (int x = r.left(); x <= r.right() && !groundSeen; ++x)
            groundSeen = image.pixel(x, y) == ground;
        if (!groundSeen)
            crossed.push_back(y - r.top());
    }
    return crossed;
}

// On the compressor and limiter pages no frame line runs through or along a
// parameter caption or an output's caption.
TEST_F(MainWindowTest, NoLineRunsThroughTheDynamicsCaptions)
{
    for (const std::string kind : {"Comp", "Limit"}) {
        ASSERT_TRUE(press("rzbMenu" + kind));
        const QImage image = picture(*window);
        int captions = 0;
        for (int n = 1; n <= 8; ++n) {
            const std::string out = "Out" + std::to_string(n);
            for (const char* field : {"", "Threshold", "Attack", "Release", "Ratio", "Knee"}) {
                const std::string name = "lb" + kind + field + out;
                TControl* caption = find(name);
                ASSERT_NE(caption, nullptr) << name;
                ASSERT_TRUE(qx::test::inSightAtItsCentre(*caption)) << name;
                ++captions;
                for (int row : rowsCrossed(image, placeIn(*window, *caption)))
                    ADD_FAILURE() << name << " \"" << caption->Caption() << "\": a line through row " << row;
            }
        }
        EXPECT_EQ(captions, 48) << kind;
    }
}

// An output's two sets of filter boxes: the crossover and the FIR design.
const std::vector<std::string> kCrossoverBoxes = {"rzgLowCut", "rzgHighCut"};
const std::vector<std::string> kFirDesignBoxes = {"rzgFirType", "rzgFirWin", "rzgFirTaps", "rzgFirLowCut",
                                                  "rzgFirHighCut"};

class FilterSetsTest : public MainWindowTest
{
protected:
    // Stores Out1's mode and FIR type as a loaded unit state and shows it.
    void load(int mode, int type)
    {
        qx::OutputFilter f = window->UnitControl->GetOutputFilter(kOut1);
        f.mode = static_cast<std::int16_t>(mode);
        f.fir.type = static_cast<std::uint8_t>(type);
        f.fir.taps = static_cast<std::uint16_t>(type >= 1 && type <= 3 ? 8 : 512);
        window->UnitControl->SetOutputFilter(kOut1, f);
        window->LoadUnitToForm();
    }
    std::vector<TControl*> boxes(const std::vector<std::string>& prefixes)
    {
        std::vector<TControl*> found;
        for (const std::string& prefix : prefixes)
            found.push_back(find(prefix + "Out1"));
        return found;
    }
    // The place both sets take, in the window.
    QRect area()
    {
        QRect r;
        for (const auto* set : {&kCrossoverBoxes, &kFirDesignBoxes})
            for (TControl* box : boxes(*set))
                r |= placeIn(*window, *box);
        return r;
    }
    // The area as shown, and as shown without the set behind.
    std::pair<QImage, QImage> withAndWithout(const std::vector<std::string>& behind)
    {
        const QImage shown = picture(*window).copy(area());
        for (TControl* box : boxes(behind))
            box->Hide();
        const QImage alone = picture(*window).copy(area());
        for (TControl* box : boxes(behind))
            box->Show();
        return {shown, alone};
    }

    static constexpr int kOut1 = 4;
};

// In every mode and FIR type the set in front covers the set behind: the
// area looks the same with the set behind taken away, and not the same
// without the set in front.
TEST_F(FilterSetsTest, TheSetInFrontHidesTheOtherCompletely)
{
    ASSERT_TRUE(press("rzbMenuOut1"));
    struct State
    {
        const char* name;
        int mode, type;
    };
    const State states[] = {{"IIR", 0, 0},          {"FIR bypass", 1, 0},  {"FIR low pass", 1, 1},
                            {"FIR high pass", 1, 2}, {"FIR band pass", 1, 3}, {"FIR from a file", 1, 4},
                            {"IIR + FIR", 2, 0}};
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        load(state.mode, state.type);
        const bool fir = state.mode == 1;
        const auto& front = fir ? kFirDesignBoxes : kCrossoverBoxes;
        const auto& behind = fir ? kCrossoverBoxes : kFirDesignBoxes;
        const auto [shown, withoutBehind] = withAndWithout(behind);
        EXPECT_TRUE(shown == withoutBehind) << "something of the set behind shows";
        const auto [again, withoutFront] = withAndWithout(front);
        EXPECT_FALSE(again == withoutFront) << "the set in front shows";
        if (const char* dir = std::getenv("QX_SCREENSHOT_DIR"))
            shown.save(QString::fromStdString(std::string(dir) + "/out1-filter-" + std::to_string(state.mode) +
                                              "-" + std::to_string(state.type) + ".png"),
                       "PNG");
    }
    // The user's road: FIR chosen in the mode list brings the design boxes to the front.
    load(0, 0);
    ASSERT_TRUE(qx::test::chooseThroughWindow(*find("rzcModeOut1"), 1));
    ASSERT_EQ(window->UnitControl->GetOutputFilter(kOut1).mode, 1);
    const auto [shown, withoutCrossover] = withAndWithout(kCrossoverBoxes);
    EXPECT_TRUE(shown == withoutCrossover) << "something of the crossover shows in FIR mode";
}

} // namespace
