/*
 * Tests how TRzPanel and TRzGroupBox draw, lay out and handle their children, and the dock manager
 * a panel creates when it becomes a dock site. Two group-box subclasses stand in for a derived
 * grid. One counts window creations and marks a pixel after the base paint. The other can fill its
 * client area, and its DrawsNothingOfItsOwn answer decides whether see-through children render it
 * behind them. Pixel checks either render a single control or grab the form's widget for the
 * on-screen result, comparing VCL colours with their Qt equivalents.
 */
#include "ButtonsTestSupport.h"

#include "controls/buttons/rz/RzPanel.h"
#include "controls/buttons/rz/RzPanelDockManager.h"
#include "platform/gui/Application.h"
#include "platform/gui/Messages.h"
#include "platform/gui/PropertyRegistry.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using qx::test::pixel;
using qx::test::render;

class PanelTest : public testing::Test, protected qx::test::FormFixture {};

/// A group box the way the editor's band grid extends it: its own window creation and
/// painting on top of the group box's.
class TGridLikeGroupBox : public TRzGroupBox
{
public:
    using TRzGroupBox::TRzGroupBox;
    // Counts CreateWnd calls, to show the window is created once even across reparenting.
    int created = 0;

protected:
    void CreateWnd() override
    {
        TRzGroupBox::CreateWnd();
        ++created;
    }
    void Paint() override
    {
        TRzGroupBox::Paint();
        // Marks a pixel after the base paint, so the test can see derived drawing on top.
        Canvas()->SetPixel(1, 1, clLime);
    }
    // Reports drawing of its own, which a transparent custom group box otherwise does not.
    bool DrawsNothingOfItsOwn() const override { return false; }
};

/// A see-through group box derived as the band grid is, which paints over the group box's
/// own drawing or not, and counts its paints.
class TDerivedGroupBox : public TRzGroupBox
{
public:
    TDerivedGroupBox(TComponent* AOwner, bool drawsOwn) : TRzGroupBox(AOwner), drawsOwn_(drawsOwn) {}
    int paints = 0;

protected:
    void Paint() override
    {
        ++paints;
        TRzGroupBox::Paint();
        if (drawsOwn_) {
            Canvas()->Brush().Color = clLime;
            Canvas()->FillRect(ClientRect());
        }
    }
    // Reports drawing of its own when it fills; otherwise it gives the base answer.
    bool DrawsNothingOfItsOwn() const override { return !drawsOwn_ && TRzGroupBox::DrawsNothingOfItsOwn(); }

private:
    bool drawsOwn_;
};

TEST_F(PanelTest, ATransparentCustomGroupBoxDrawsNothingAndRaisesOnPaintLast)
{
    auto* box = make<TRzGroupBox>();
    box->SetGroupStyle(gsCustom);
    box->SetTransparent(true);
    box->SetBounds(0, 0, 40, 30);
    int paints = 0;
    box->OnPaint = [&](TObject* sender) {
        EXPECT_EQ(sender, box);
        ++paints;
        box->Canvas()->SetPixel(5, 5, clNavy);
    };
    const TBitmap b = render(*box);
    EXPECT_EQ(paints, 1);
    // Corners still in clFuchsia show the box itself drew nothing over them.
    EXPECT_EQ(pixel(b, 0, 0), clFuchsia);
    EXPECT_EQ(pixel(b, 39, 29), clFuchsia);
    EXPECT_EQ(pixel(b, 5, 5), clNavy) << "OnPaint draws after the group box";
}

// Painted on its window, a see-through group box first erases with its
// parent's background, so a sibling beneath it does not show through.
TEST_F(PanelTest, ASeeThroughGroupBoxShowsItsParentsBackgroundOverASiblingBeneath)
{
    form->SetColor(clNavy);
    auto* beneath = make<TRzPanel>();
    beneath->SetBorderOuter(fsNone);
    beneath->SetColor(clLime);
    beneath->SetBounds(10, 10, 60, 40);
    auto* box = make<TRzGroupBox>();
    box->SetGroupStyle(gsCustom);
    box->SetTransparent(true);
    box->SetBounds(0, 0, 100, 80);
    // Grabbing the form's widget gives the composed on-screen image; clNavy and clLime compare as
    // Qt::darkBlue and Qt::green.
    const QImage shown = form->Widget()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(40, 30), QColor(Qt::darkBlue)) << "the form's background, not the panel beneath";
    // A point outside the box shows the form directly, for comparison.
    EXPECT_EQ(shown.pixelColor(150, 30), QColor(Qt::darkBlue));
    // With the box hidden the panel beneath shows through, so the box was what covered it.
    box->Hide();
    EXPECT_EQ(form->Widget()->grab().toImage().pixelColor(40, 30), QColor(Qt::green)) << "the panel beneath";
}

// A see-through child shows what its container draws of its own: a derived container that
// draws shows behind the child; one that draws nothing is not rendered for the child at all,
// derived or not, and the form's background shows.
TEST_F(PanelTest, ASeeThroughChildShowsItsContainersOwnDrawingAndSkipsAContainerThatDrawsNothing)
{
    form->SetColor(clNavy);
    for (const bool drawsOwn : {true, false}) {
        SCOPED_TRACE(drawsOwn ? "draws" : "draws nothing");
        auto* container = new TDerivedGroupBox(form.get(), drawsOwn);
        container->SetParent(form.get());
        container->SetGroupStyle(gsCustom);
        container->SetTransparent(true);
        container->SetBounds(0, 0, 100, 80);
        auto* child = make<TRzGroupBox>(container);
        child->SetGroupStyle(gsCustom);
        child->SetTransparent(true);
        child->SetBounds(20, 10, 40, 30);
        const QImage shown = form->Widget()->grab().toImage();
        const QColor expected = drawsOwn ? QColor(Qt::green) : QColor(Qt::darkBlue);
        EXPECT_EQ(shown.pixelColor(40, 25), expected) << "inside the child";
        EXPECT_EQ(shown.pixelColor(80, 60), expected) << "beside the child";
        // Resetting the count isolates the paints caused by grabbing the child alone: a container
        // that draws is rendered once behind it, and one that draws nothing is skipped.
        container->paints = 0;
        const QImage childAlone = child->Widget()->grab().toImage();
        EXPECT_EQ(childAlone.pixelColor(20, 15), expected);
        EXPECT_EQ(container->paints, drawsOwn ? 1 : 0) << "the container rendered for the child";
        // The child is deleted before its container, so each pass of the loop starts from a form
        // without them.
        delete child;
        delete container;
    }
}

TEST_F(PanelTest, AnOpaqueCustomGroupBoxFillsItsClientAreaWithItsColour)
{
    auto* box = make<TRzGroupBox>();
    box->SetGroupStyle(gsCustom);
    // The colour covers the whole client area up to the corners, so the custom style draws no
    // frame there.
    box->SetColor(3814710);
    box->SetBounds(0, 0, 40, 30);
    const TBitmap b = render(*box);
    EXPECT_EQ(pixel(b, 0, 0), TColor{3814710});
    EXPECT_EQ(pixel(b, 39, 29), TColor{3814710});
}

TEST_F(PanelTest, AFlatGroupBoxDrawsItsFrameWithCutCorners)
{
    auto* box = make<TRzGroupBox>();
    box->SetBounds(0, 0, 60, 40);
    const TBitmap b = render(*box);
    // The default flat style draws a frame in the shadow colour adjusted by 30: one-pixel lines, a
    // dot set in at each corner, and the corner pixel itself left in the face colour.
    const TColor frame = ColorAdjustedBy(clBtnShadow, 30);
    EXPECT_EQ(pixel(b, 0, 37), frame) << "left line";
    EXPECT_EQ(pixel(b, 59, 37), frame) << "right line";
    EXPECT_EQ(pixel(b, 30, 39), frame) << "bottom line";
    EXPECT_EQ(pixel(b, 1, 38), frame) << "corner dot";
    EXPECT_EQ(pixel(b, 0, 39), ColorToRGB(clBtnFace)) << "cut corner";
}

TEST_F(PanelTest, SubclassesHookWindowCreationOnceAndPaintAfterTheGroupBox)
{
    auto* grid = new TGridLikeGroupBox(form.get());
    EXPECT_EQ(grid->created, 0);
    grid->SetParent(form.get());
    // The window is created on first parenting, not on construction.
    EXPECT_EQ(grid->created, 1);
    auto* panel = make<TRzPanel>();
    grid->SetParent(panel);
    // Moving to another parent and asking for the handle again does not call CreateWnd a second
    // time.
    grid->HandleNeeded();
    EXPECT_EQ(grid->created, 1) << "the window is created once";
    grid->SetGroupStyle(gsCustom);
    grid->SetTransparent(true);
    const TBitmap b = render(*grid);
    EXPECT_EQ(pixel(b, 1, 1), clLime);
}

TEST_F(PanelTest, DisablingAndEnablingRestoresTheChildrensOwnStates)
{
    auto* box = make<TRzGroupBox>();
    auto* first = make<TRzPanel>(box);
    auto* second = make<TRzPanel>(box);
    auto* third = make<TRzGroupBox>(box);
    // second is disabled on its own before the box, so its state must survive the box's disable
    // and enable.
    second->SetEnabled(false);
    box->SetEnabled(false);
    EXPECT_FALSE(first->Enabled());
    EXPECT_FALSE(third->Enabled());
    box->SetEnabled(true);
    EXPECT_TRUE(first->Enabled());
    EXPECT_FALSE(second->Enabled()) << "it was disabled before";
    EXPECT_TRUE(third->Enabled());
}

TEST_F(PanelTest, ABottomAlignedPanelKeepsItsBottomEdge)
{
    auto* panel = make<TRzPanel>();
    panel->SetAlign(alBottom);
    const int bottom = panel->Top() + panel->Height();
    // Changing the height of a bottom-aligned panel moves its top, so the bottom edge stays where
    // it was.
    panel->SetHeight(20);
    EXPECT_EQ(panel->Top() + panel->Height(), bottom);
}

TEST_F(PanelTest, PanelBordersGridAndCaption)
{
    auto* panel = make<TRzPanel>();
    panel->SetBounds(0, 0, 40, 30);
    const TBitmap raised = render(*panel);
    // The default raised border is light at the top left and darkest at the bottom right, with the
    // face colour inside.
    EXPECT_EQ(pixel(raised, 0, 0), ColorToRGB(cl3DLight));
    EXPECT_EQ(pixel(raised, 39, 29), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(pixel(raised, 20, 15), ColorToRGB(clBtnFace));

    panel->SetBorderOuter(fsNone);
    panel->SetShowGrid(true);
    panel->SetGridColor(clRed);
    const TBitmap grid = render(*panel);
    // Grid dots fall at 7, 15 and 23, every 8 pixels, with nothing between them, as (8,7) shows.
    EXPECT_EQ(pixel(grid, 7, 7), clRed);
    EXPECT_EQ(pixel(grid, 15, 23), clRed);
    EXPECT_EQ(pixel(grid, 8, 7), ColorToRGB(clBtnFace));
    panel->SetGridXSize(0);
    const TBitmap none = render(*panel);
    EXPECT_EQ(pixel(none, 7, 7), ColorToRGB(clBtnFace)) << "a zero grid size draws no grid";

    panel->SetShowGrid(false);
    panel->SetCaption("MMMM");
    TFont font = panel->Font();
    font.Color = clBlack;
    panel->SetFont(font);
    const TBitmap caption = render(*panel);
    int dark = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            dark += GetGValue(pixel(caption, x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 0) << "the caption is drawn";
}

TEST_F(PanelTest, OldPropertyNamesAreAcceptedWhenReading)
{
    auto* panel = make<TRzPanel>();
    // UseGradients true becomes the gradient visual style, and ThemeAware is accepted as well.
    qx::setProperty(*panel, "UseGradients", qx::PropertyValue(true), true);
    EXPECT_EQ(panel->VisualStyle(), vsGradient);
    qx::setProperty(*panel, "ThemeAware", qx::PropertyValue(false), true);
    qx::setProperty(*panel, "FrameSides", qx::IdentSet{{"sdLeft"}}, true);
    EXPECT_EQ(panel->BorderSides(), kAllSides) << "read and ignored";
}

} // namespace

namespace {

TEST_F(PanelTest, AlignedChildrenStayInsideTheBordersAndTheCaptionBand)
{
    auto* panel = make<TRzPanel>();
    panel->SetBounds(0, 0, 100, 80);
    auto* inside = make<TRzPanel>(panel);
    inside->SetAlign(alClient);
    // alClient fills the client area, which the default raised border narrows by 2 on each side:
    // 100x80 becomes 2..98 by 2..78.
    EXPECT_EQ(inside->BoundsRect(), (TRect{2, 2, 98, 78})) << "inside the raised border";
    panel->SetBorderOuter(fsNone);
    EXPECT_EQ(inside->BoundsRect(), (TRect{0, 0, 100, 80}));

    auto* box = make<TRzGroupBox>();
    box->SetBounds(0, 0, 100, 80);
    box->SetGroupStyle(gsCustom);
    auto* child = make<TRzPanel>(box);
    child->SetAlign(alClient);
    EXPECT_EQ(child->BoundsRect(), (TRect{2, 2, 98, 78})) << "custom style: 2 pixels in";
    box->SetCaption("Title");
    // Realign is called after the caption is set, so the child's bounds are worked out again.
    box->Realign();
    EXPECT_GT(child->Top(), 2) << "and below the caption";
}

} // namespace

namespace {

// ---- docking

TEST_F(PanelTest, ADockSiteMakesItsDockManagerAndAskingForItBuffersThePanel)
{
    auto* panel = make<TRzPanel>();
    // A panel wants a dock manager by default but gets none until it becomes a dock site.
    EXPECT_TRUE(panel->UseDockManager()) << "a panel's default";
    EXPECT_EQ(panel->DockManager(), nullptr);
    EXPECT_FALSE(panel->DoubleBuffered());
    panel->SetDockSite(true);
    TDockTree* manager = panel->DockManager();
    ASSERT_NE(dynamic_cast<TRzPanelDockManager*>(manager), nullptr);
    // Creating the manager also turns on double buffering.
    EXPECT_TRUE(panel->DoubleBuffered());
    const auto& rz = static_cast<TRzPanelDockManager&>(*manager);
    EXPECT_EQ(rz.Font().Name, "Verdana");
    EXPECT_EQ(rz.Font().Size(), 8);
    EXPECT_EQ(rz.CloseFont().Name, "Marlett");
    // Turning UseDockManager off on a dock site drops the manager, and turning it back on makes a
    // new one.
    panel->SetUseDockManager(false);
    EXPECT_EQ(panel->DockManager(), nullptr);
    panel->SetUseDockManager(true);
    EXPECT_NE(panel->DockManager(), nullptr);
}

TEST_F(PanelTest, DockedControlsLieUnderTheirGrabberOrBesideItInAStrip)
{
    auto* panel = make<TRzPanel>();
    panel->SetBorderOuter(fsNone);
    panel->SetBounds(0, 0, 200, 100);
    panel->SetDockSite(true);
    auto* first = make<TRzPanel>();
    auto* second = make<TRzPanel>();
    panel->DockManager()->InsertControl(first);
    panel->DockManager()->InsertControl(second);
    EXPECT_EQ(first->Parent(), panel);
    // Docked one above the other, the 100-pixel height splits into the zones 0..50 and 50..100.
    // Each zone begins with a 14-pixel grabber, so the controls take 14..50 and 64..100.
    EXPECT_EQ(first->BoundsRect(), (TRect{0, 14, 200, 50})) << "the grabber on top, 14 pixels";
    EXPECT_EQ(second->BoundsRect(), (TRect{0, 64, 200, 100}));

    panel->SetAlign(alTop);
    // Aligned to the top, the site becomes a strip: zones lie side by side with a grabber at each
    // zone's left, so the first control runs from 14 to half the width.
    panel->DockManager()->ResetBounds();
    const int w = panel->Width();
    EXPECT_EQ(first->BoundsRect(), (TRect{14, 0, w / 2, 100})) << "the grabber at the left";

    TRect zone{0, 0, 50, 50};
    // AdjustDockRect moves a drop zone's left edge past the grabber, so 0 becomes 14.
    panel->DockManager()->AdjustDockRect(first, zone);
    EXPECT_EQ(zone, (TRect{14, 0, 50, 50}));
    panel->DockManager()->RemoveControl(second);
    EXPECT_EQ(first->BoundsRect(), (TRect{14, 0, w, 100})) << "the rest takes the room";
}

// A grabber shows the docked control's caption in the caption colours: the
// active ones for a control without a window of its own or with the focus.
TEST_F(PanelTest, GrabbersCarryTheCaptionInTheCaptionColours)
{
    auto* panel = make<TRzPanel>();
    panel->SetBorderOuter(fsNone);
    panel->SetBounds(0, 0, 200, 80);
    panel->SetDockSite(true);
    auto* client = make<TRzPanel>();
    client->SetCaption("Meters");
    panel->DockManager()->InsertControl(client);
    // Counts the pixels in the 14-row grabber band that match the active and the inactive caption
    // colour. More than 1000 of its 2800 pixels means the band is in that colour.
    const auto band = [&] {
        const TBitmap b = render(*panel);
        int active = 0, inactive = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 200; ++x) {
                active += pixel(b, x, y) == ColorToRGB(clActiveCaption) ? 1 : 0;
                inactive += pixel(b, x, y) == ColorToRGB(clInactiveCaption) ? 1 : 0;
            }
        return std::pair{active, inactive};
    };
    EXPECT_GT(band().second, 1000) << "a windowed control without the focus";
    client->SetFocus();
    // Messages are processed so the focus change takes effect before the next render.
    Application->ProcessMessages();
    ASSERT_TRUE(client->Focused());
    EXPECT_GT(band().first, 1000) << "with the focus";
    // Without captions the band uses neither caption colour.
    panel->SetShowDockClientCaptions(false);
    EXPECT_EQ(band(), (std::pair{0, 0})) << "the plain grabber";
}

// In a strip (a site aligned to the top) the grabber stands at the left of
// the zone: the caption runs upward from its foot with its base line two
// pixels inside the band's right edge, and the close glyph sits in the
// band's top corner.
TEST_F(PanelTest, AStripsGrabberCarriesTheCaptionUpwardAndTheCloseGlyphOnTop)
{
    auto* panel = make<TRzPanel>();
    panel->SetBorderOuter(fsNone);
    panel->SetAlign(alTop);
    panel->SetHeight(120);
    panel->SetDockSite(true);
    auto* client = make<TRzPanel>();
    client->SetCaption("Meters");
    panel->DockManager()->InsertControl(client);
    const TBitmap b = render(*panel);
    const TColor band = ColorToRGB(clInactiveCaption);
    // Finds the bounds of every pixel in the 14-pixel band that differs from the band colour, from
    // row 14 down, below the close glyph. It also counts caption-text pixels just right of the
    // band.
    int left = 99, right = -1, top = 999, bottom = -1, inkBeside = 0;
    for (int y = 14; y < 120; ++y) {
        for (int x = 0; x < 14; ++x) {
            if (pixel(b, x, y) == band)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        for (int x = 14; x < 40; ++x)
            inkBeside += pixel(b, x, y) == ColorToRGB(clCaptionText) ? 1 : 0;
    }
    ASSERT_GE(right, 0) << "a caption in the band";
    // A shape more than twice as tall as it is wide means the text runs vertically.
    EXPECT_GT(bottom - top, 2 * (right - left)) << "the caption runs upward";
    EXPECT_LE(right, 12) << "its base line two pixels inside the band's right edge";
    EXPECT_GE(right, 10) << "the letters stand on the base line";
    EXPECT_GE(left, 2) << "the letters' height to the left of it";
    // The foot of the text lies 3 to 6 pixels above the zone's bottom at 120.
    EXPECT_GE(bottom, 120 - 3 - 3) << "it starts at the band's foot";
    EXPECT_LE(bottom, 120 - 3);
    EXPECT_EQ(inkBeside, 0) << "nothing drawn beside the band";
    int edge = 0;
    // Column 0 must be in the band colour for all 120 rows.
    for (int y = 0; y < 120; ++y)
        edge += pixel(b, 0, y) == band ? 1 : 0;
    EXPECT_EQ(edge, 120) << "the band in the caption colour down the whole zone";
    int glyph = 0;
    // Any pixel unlike the band in the top-left 11x11 square counts as the close glyph.
    for (int y = 1; y < 12; ++y)
        for (int x = 1; x < 12; ++x)
            glyph += pixel(b, x, y) != band ? 1 : 0;
    EXPECT_GT(glyph, 0) << "the close glyph";
}

TEST_F(PanelTest, TheDockManagerRepaintsThePanelOnCommandsAndMouseActivation)
{
    auto* panel = make<TRzPanel>();
    panel->SetBounds(0, 0, 60, 40);
    // Pending paints are flushed first, so the count covers only what each message causes.
    Application->ProcessMessages();
    int paints = 0;
    panel->OnPaint = [&](TObject*) { ++paints; };
    // Sends one message, flushes the queue and returns the number of paints that followed.
    const auto paintsAfter = [&](unsigned message) {
        paints = 0;
        panel->Perform(message);
        Application->ProcessMessages();
        return paints;
    };
    EXPECT_EQ(paintsAfter(WM_COMMAND), 0) << "no dock manager: no hook";
    panel->SetDockSite(true);
    EXPECT_GT(paintsAfter(WM_COMMAND), 0);
    EXPECT_GT(paintsAfter(WM_MOUSEACTIVATE), 0);
    // An unrelated message causes no repaint, so the counts above come from the manager's hook.
    EXPECT_EQ(paintsAfter(WM_USER), 0);
    panel->SetDockSite(false);
    EXPECT_EQ(paintsAfter(WM_COMMAND), 0) << "the hook goes with the manager";
}

} // namespace
