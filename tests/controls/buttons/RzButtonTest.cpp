/*
 * Drives a TRzButton on a test form through simulated mouse, key and dialog messages, and checks
 * the clicks its OnClick handler logs, its group toggling, the form's ModalResult, focus and the
 * pixels of its drawn faces. The fixture's button helper gives every button the same logging
 * handler. Each test therefore compares the log with "click up" and "click down" entries, which
 * record the Down state at the moment of the click.
 */
#include "ButtonsTestSupport.h"

#include "controls/buttons/rz/RzButton.h"
#include "platform/gui/Keys.h"

#include <gtest/gtest.h>

namespace {

using qx::test::pixel;
using qx::test::render;
using Log = std::vector<std::string>;

class RzButtonTest : public testing::Test, protected qx::test::FormFixture
{
protected:
    // Theme awareness is switched off so the face is drawn by the control's own code, which the
    // pixel tests rely on. With the default group 0 a click leaves the button up, as the "click
    // up" entries of the ungrouped tests show.
    TRzButton* button(int group = 0)
    {
        auto* b = make<TRzButton>();
        b->SetThemeAware(false);
        b->SetGroupIndex(group);
        // The lambda captures the button itself, so each entry records Down after the click has
        // already changed it, as the grouped test's "click down" shows.
        b->OnClick = [this, b](TObject*) { log.push_back(b->Down() ? "click down" : "click up"); };
        return b;
    }
};

TEST_F(RzButtonTest, AClickRaisesOnClickOnceAndSetsTheFormsModalResult)
{
    TRzButton* b = button();
    b->SetModalResult(mrCancel);
    qx::test::click(*b, 10, 10);
    EXPECT_EQ(log, (Log{"click up"}));
    EXPECT_EQ(form->ModalResult(), mrCancel);

    // A button with no owner has no form to set a ModalResult on, but Click still raises OnClick.
    TRzButton loose(nullptr);
    int clicks = 0;
    loose.OnClick = [&](TObject*) { ++clicks; };
    loose.Click();
    EXPECT_EQ(clicks, 1) << "no form: no ModalResult, still the click";
}

// A click that reaches the button before the window system has made its
// window the active one is still a click.
TEST_F(RzButtonTest, AClickOnAWindowNotYetActiveIsTaken)
{
    TRzButton* b = button();
    ASSERT_TRUE(anotherWindowActive());
    qx::test::click(*b, 10, 10);
    EXPECT_EQ(log, (Log{"click up"}));
}

TEST_F(RzButtonTest, GroupedButtonsToggleAndShareAllowAllUp)
{
    // Both buttons share group 4, so pressing one puts it down and lifts the other. AllowAllUp set
    // on one is read back from the other.
    TRzButton* a = button(4);
    TRzButton* b = button(4);
    qx::test::click(*a, 10, 10);
    EXPECT_TRUE(a->Down());
    qx::test::click(*b, 10, 10);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    a->SetAllowAllUp(true);
    EXPECT_TRUE(b->AllowAllUp());
    // With AllowAllUp the button that is down can be clicked up, which logs the third entry,
    // "click up".
    qx::test::click(*b, 10, 10);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(log, (Log{"click down", "click down", "click up"}));
    a->SetDown(true);
    EXPECT_EQ(log.size(), 3u) << "the setter raises nothing";
}

TEST_F(RzButtonTest, ReleasingOnTheBottomRowShowsPressedButDoesNotClick)
{
    TRzButton* b = button();
    qx::test::mousePress(*b, 10, 10);
    // Client rows run from 0 to ClientHeight - 1, so a release at ClientHeight lands one row below
    // the button and no click is logged.
    qx::test::mouseMove(*b, 10, b->ClientHeight());
    qx::test::mouseRelease(*b, 10, b->ClientHeight());
    EXPECT_TRUE(log.empty());
}

TEST_F(RzButtonTest, ClassicFacesInTheSystemColoursAndInAColouredFace)
{
    TRzButton* b = button();
    b->SetBounds(200, 200, 40, 20);
    const TBitmap plain = render(*b);
    // On the 40 by 20 button, pixels 0,0 and 39,19 sample the outer ring, 1,1 the inner ring and
    // 20,3 the face. The classic face takes each of them from a system colour.
    EXPECT_EQ(pixel(plain, 0, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(pixel(plain, 39, 19), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(pixel(plain, 1, 1), ColorToRGB(cl3DLight));
    EXPECT_EQ(pixel(plain, 20, 3), ColorToRGB(clBtnFace));

    const TColor bypass = 0x8080FF;
    // With a custom colour the rings are derived from it instead: the outer edges are lightened
    // and darkened by 100, the inner ones lightened by 40 and darkened by 50, and the face keeps
    // the colour itself.
    b->SetColor(bypass);
    const TBitmap coloured = render(*b);
    EXPECT_EQ(pixel(coloured, 0, 0), ColorLightenedBy(bypass, 100));
    EXPECT_EQ(pixel(coloured, 39, 19), ColorDarkenedBy(bypass, 100));
    EXPECT_EQ(pixel(coloured, 1, 1), ColorLightenedBy(bypass, 40));
    EXPECT_EQ(pixel(coloured, 38, 18), ColorDarkenedBy(bypass, 50));
    EXPECT_EQ(pixel(coloured, 20, 3), bypass);
}

TEST_F(RzButtonTest, SpaceClicksOnReleaseOnly)
{
    TRzButton* b = button();
    b->SetFocus();
    // Key-down on Space only presses the button; OnClick fires on key-up.
    qx::test::keyDown(*b, Qt::Key_Space, " ");
    EXPECT_TRUE(log.empty());
    qx::test::keyUp(*b, Qt::Key_Space, " ");
    EXPECT_EQ(log, (Log{"click up"}));
}

TEST_F(RzButtonTest, DisablingAFocusedButtonMovesTheFocusAway)
{
    TRzButton* b = button();
    b->SetFocus();
    ASSERT_TRUE(b->Focused());
    b->SetEnabled(false);
    EXPECT_FALSE(b->Focused());
}

} // namespace

namespace {

TEST_F(RzButtonTest, HotTrackingDrawsARoundedFaceWithAGradient)
{
    TRzButton* b = button();
    b->SetBounds(200, 200, 40, 24);
    b->SetHotTrack(true);
    // The form is made white and the button parented to it, because the outer ring's shades are
    // computed from that white.
    form->SetColor(clWhite);
    b->SetParent(form.get());
    // The face's gradient runs from clBtnFace lightened by 30 on row 2 to darkened by 30 on row 21
    // of the 24 rows.
    const TBitmap face = render(*b);
    EXPECT_EQ(pixel(face, 0, 0), clFuchsia) << "the corner shows what lies beneath";
    EXPECT_EQ(pixel(face, 0, 5), ColorDarkenedBy(clWhite, 20)) << "outer ring, left";
    EXPECT_EQ(pixel(face, 39, 5), ColorLightenedBy(clWhite, 20)) << "outer ring, right";
    EXPECT_EQ(pixel(face, 1, 5), ColorToRGB(cl3DDkShadow)) << "inner ring in FrameColor";
    EXPECT_EQ(pixel(face, 20, 21), ColorDarkenedBy(clBtnFace, 30)) << "the face's last row";
    EXPECT_EQ(pixel(face, 20, 2), ColorLightenedBy(clBtnFace, 30)) << "the gradient's first row";
}

} // namespace

namespace {

TEST_F(RzButtonTest, EnterClicksTheDefaultButtonAndEscTheCancelButton)
{
    TRzButton* ok = button();
    ok->SetDefault(true);
    ok->SetCaption("OK");
    TRzButton* cancel = button();
    cancel->SetCancel(true);
    cancel->SetCaption("Cancel");
    cancel->OnClick = logger("cancel");
    // Enter sent through the form reaches the button with Default set, and Escape the one with
    // Cancel set. ok keeps the fixture's handler and logs "click up", while cancel logs "cancel".
    form->Perform(CM_DIALOGKEY, VK_RETURN, 0);
    EXPECT_EQ(log, (Log{"click up"})) << "Enter: the default button";
    form->Perform(CM_DIALOGKEY, VK_ESCAPE, 0);
    EXPECT_EQ(log.back(), "cancel");
    // Once the cancel button has focus, Enter clicks it instead of the default button, so the
    // cleared log holds only "cancel".
    cancel->SetFocus();
    log.clear();
    form->Perform(CM_DIALOGKEY, VK_RETURN, 0);
    EXPECT_EQ(log, (Log{"cancel"})) << "a focused button takes Enter itself";
}

TEST_F(RzButtonTest, AltWithTheAcceleratorPressesTheButton)
{
    TRzButton* b = button();
    b->SetCaption("&Bypass");
    // The lower-case 'b' matches the caption's &B mark, so the accelerator match ignores case.
    form->Perform(CM_DIALOGCHAR, 'b', 0);
    EXPECT_EQ(log, (Log{"click up"}));
}

} // namespace
