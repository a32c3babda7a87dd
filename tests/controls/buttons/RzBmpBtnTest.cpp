/*
 * Exercises TRzBmpButton on a FormFixture form. Each button gets four 10 by 8 solid pictures (blue
 * up, red down, green stay-down, yellow hot), each with the transparent key in its corner pixel.
 * So the colour at (5, 5) of a render names the picture shown, and (0, 0) shows what lies beneath.
 * Its OnClick logs "click down" or "click up" from Down at click time. Input is mostly sent
 * straight to the widget; one test clicks through the window to check the order of mouse and focus
 * events.
 */
#include "ButtonsTestSupport.h"
#include "WindowSystemInput.h"

#include "controls/buttons/rz/RzBmpBtn.h"
#include "controls/buttons/rz/RzPanel.h"
#include "platform/gui/Edit.h"
#include "platform/sync/Sleep.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using qx::test::pixel;
using qx::test::render;

// Only pixel (0, 0) carries the key, so one render shows both the face and the transparency.
TBitmap face(TColor color, TColor key)
{
    TBitmap b(10, 8);
    b.Canvas().Brush().Color = color;
    b.Canvas().FillRect({0, 0, 10, 8});
    b.Canvas().SetPixel(0, 0, key);
    return b;
}

class BmpButtonTest : public testing::Test, protected qx::test::FormFixture
{
protected:
    // A white form differs from render's fuchsia fill, so a grab of the form tells what shows on
    // screen apart from what a render leaves unpainted.
    void SetUp() override { form->SetColor(clWhite); }

    /// A button with up (blue), down (red), stay-down (green) and hot (yellow) pictures.
    TRzBmpButton* button(TColor key = clTeal, TWinControl* parent = nullptr)
    {
        auto* b = make<TRzBmpButton>(parent);
        b->Bitmaps()->SetTransparentColor(key);
        b->Bitmaps()->SetPicture(TRzButtonBitmaps::kUp, face(clBlue, key));
        b->Bitmaps()->SetPicture(TRzButtonBitmaps::kDown, face(clRed, key));
        b->Bitmaps()->SetPicture(TRzButtonBitmaps::kStayDown, face(clGreen, key));
        b->Bitmaps()->SetPicture(TRzButtonBitmaps::kHot, face(clYellow, key));
        // Focus drawing is off so the focus never changes the sampled pixels.
        b->SetShowFocus(false);
        // Logged from Down at click time, so the log shows whether a group toggle latched.
        b->OnClick = [this, b](TObject*) { log.push_back(b->Down() ? "click down" : "click up"); };
        return b;
    }
    TColor faceOf(TRzBmpButton* b) { return pixel(render(*b), 5, 5); }
};

using Log = std::vector<std::string>;

TEST_F(BmpButtonTest, TakesThePictureSizeAndLeavesTheTransparentColourOut)
{
    // Two keys, so the transparent colour must come from the setting and not from a fixed colour.
    for (const TColor key : {clTeal, clOlive}) {
        TRzBmpButton* b = button(key);
        EXPECT_EQ(b->Width(), 10);
        EXPECT_EQ(b->Height(), 8);
        const TBitmap shown = render(*b);
        EXPECT_EQ(pixel(shown, 5, 5), clBlue);
        EXPECT_EQ(pixel(shown, 0, 0), clFuchsia) << "what lies beneath shows through " << key;
        // Grabbed from the form widget, so the corner shows the white form rather than the render
        // background.
        const QImage onForm = form->Widget()->grab(QRect(b->Left(), b->Top(), 10, 8)).toImage();
        EXPECT_EQ(QColor(onForm.pixel(0, 0)), QColor(Qt::white)) << "on the form: the form's colour";
        EXPECT_EQ(QColor(onForm.pixel(5, 5)), QColor(Qt::blue));
    }
    // A fresh set of pictures has clOlive as its key.
    EXPECT_EQ(TRzButtonBitmaps().TransparentColor(), clOlive);
}

TEST_F(BmpButtonTest, PressAndReleaseInsideClicksOnce)
{
    TRzBmpButton* b = button();
    qx::test::mousePress(*b, 5, 5);
    EXPECT_EQ(b->State(), TRzBmpButton::stPressed);
    EXPECT_EQ(faceOf(b), clRed);
    qx::test::mouseRelease(*b, 5, 5);
    EXPECT_EQ(b->State(), TRzBmpButton::stUp);
    EXPECT_EQ(log, (Log{"click up"}));
}

// A click that reaches the button before the window system has made its
// window the active one (a slow window manager, a click just after a dialog
// closed) is still a click: the press takes the focus within the window.
TEST_F(BmpButtonTest, AClickOnAWindowNotYetActiveIsTaken)
{
    TRzBmpButton* b = button();
    // Asserted first, so the click really arrives while another window is active.
    ASSERT_TRUE(anotherWindowActive());
    qx::test::click(*b, 5, 5);
    EXPECT_EQ(log, (Log{"click up"}));
    EXPECT_EQ(b->State(), TRzBmpButton::stUp);
}

// A click through the window: the press raises OnMouseDown first and then
// takes the focus (the OnExit of the control left, the button's OnEnter);
// the release raises OnMouseUp, then the click.
TEST_F(BmpButtonTest, AClickRaisesOnMouseDownBeforeItTakesTheFocus)
{
    auto* edit = make<TEdit>();
    edit->SetBounds(100, 100, 80, 24);
    TRzBmpButton* b = button();
    edit->OnExit = logger("edit.OnExit");
    b->OnEnter = logger("button.OnEnter");
    b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        log.push_back(std::string("button.OnMouseDown, focused: ") + (b->Focused() ? "yes" : "no"));
    };
    b->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("button.OnMouseUp"); };
    // The edit takes the focus and queued events run before the log is cleared, so the setup's own
    // focus events are not compared.
    edit->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->Focused());
    log.clear();
    qx::test::clickThroughWindow(b->Widget(), QPoint(5, 5));
    // Queued focus events are delivered before the log is checked.
    QApplication::processEvents();
    EXPECT_EQ(log, (Log{"button.OnMouseDown, focused: no", "edit.OnExit", "button.OnEnter",
                        "button.OnMouseUp", "click up"}));
    EXPECT_TRUE(b->Focused());
}

TEST_F(BmpButtonTest, ReleaseOutsideRaisesNothingAndTheBottomRowCountsAsInside)
{
    TRzBmpButton* b = button();
    // A group index makes a click toggle Down, so a click shows in Down as well as in the log.
    b->SetGroupIndex(1);
    qx::test::mousePress(*b, 5, 5);
    // The picture is 10 wide, so column 10 lies just past it; by contrast row 8, just past the
    // height, still counts as inside.
    qx::test::mouseMove(*b, 10, 5);
    EXPECT_EQ(b->State(), TRzBmpButton::stUp) << "the column X = ClientWidth is outside";
    EXPECT_EQ(faceOf(b), clBlue);
    qx::test::mouseMove(*b, 5, 8);
    EXPECT_EQ(b->State(), TRzBmpButton::stPressed) << "the row Y = ClientHeight is inside";
    qx::test::mouseMove(*b, 5, 20);
    qx::test::mouseRelease(*b, 5, 20);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(b->Down());

    qx::test::mousePress(*b, 5, 5);
    // Released on that bottom row, the press completes a click and latches the button down.
    qx::test::mouseRelease(*b, 5, 8);
    EXPECT_TRUE(b->Down()) << "released on the bottom row: a click";
    EXPECT_EQ(log, (Log{"click down"}));
}

TEST_F(BmpButtonTest, AGroupToggleLatchesAndReleasesTheOtherMemberOfTheSameParentOnly)
{
    TRzBmpButton* first = button();
    TRzBmpButton* second = button();
    auto* panel = make<TRzPanel>();
    // Same group index as the others but a different parent, so it belongs to a separate group.
    TRzBmpButton* elsewhere = button(clTeal, panel);
    for (TRzBmpButton* b : {first, second, elsewhere})
        b->SetGroupIndex(3);
    // elsewhere starts down, to show that latching first does not release it.
    elsewhere->SetDown(true);

    qx::test::click(*first, 5, 5);
    EXPECT_TRUE(first->Down());
    EXPECT_EQ(faceOf(first), clGreen) << "stay-down picture";
    qx::test::click(*second, 5, 5);
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(first->Down());
    EXPECT_TRUE(elsewhere->Down()) << "another parent's group is left alone";
    qx::test::click(*second, 5, 5);
    EXPECT_TRUE(second->Down()) << "without AllowAllUp the down member stays down";
    EXPECT_EQ(log, (Log{"click down", "click down", "click down"}));

    first->SetAllowAllUp(true);
    EXPECT_TRUE(second->AllowAllUp()) << "the group shares AllowAllUp";
    qx::test::click(*second, 5, 5);
    EXPECT_FALSE(second->Down());
    EXPECT_EQ(log.back(), "click up");
}

TEST_F(BmpButtonTest, TheDownSetterRaisesNoEvent)
{
    TRzBmpButton* plain = button();
    plain->SetDown(true);
    // Without a group index the setter is ignored.
    EXPECT_FALSE(plain->Down()) << "no group: always up";
    TRzBmpButton* a = button();
    TRzBmpButton* b = button();
    a->SetGroupIndex(10);
    b->SetGroupIndex(10);
    a->SetDown(true);
    // Downing b releases a, as a click would, but nothing is logged.
    b->SetDown(true);
    EXPECT_FALSE(a->Down());
    b->SetDown(false);
    EXPECT_TRUE(b->Down()) << "a down button without AllowAllUp stays down";
    b->SetAllowAllUp(true);
    b->SetDown(false);
    EXPECT_FALSE(b->Down());
    EXPECT_TRUE(log.empty());
}

TEST_F(BmpButtonTest, ClickSetsTheFormsModalResultAndWorksWithoutAForm)
{
    TRzBmpButton* b = button();
    b->SetModalResult(mrOk);
    b->Click();
    EXPECT_EQ(form->ModalResult(), mrOk);
    form->SetModalResult(mrCancel);
    TRzBmpButton* zero = button();
    zero->Click();
    // mrNone (0) is copied too, overwriting mrCancel.
    EXPECT_EQ(form->ModalResult(), mrNone) << "0 is copied too";

    // A button with no owner has no form to set and still raises OnClick.
    TRzBmpButton loose(nullptr);
    int clicks = 0;
    loose.OnClick = [&](TObject*) { ++clicks; };
    loose.Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(BmpButtonTest, KeysClickEnterAtOnceAndSpaceOnRelease)
{
    TRzBmpButton* b = button();
    b->SetFocus();
    // Enter clicks on the key press alone.
    qx::test::keyDown(*b, Qt::Key_Return, "\r");
    EXPECT_EQ(log, (Log{"click up"}));
    qx::test::keyDown(*b, Qt::Key_Space, " ");
    // Space presses on the key press and clicks only on the release.
    EXPECT_EQ(b->State(), TRzBmpButton::stPressed);
    EXPECT_EQ(log.size(), 1u);
    qx::test::keyUp(*b, Qt::Key_Space, " ");
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(BmpButtonTest, HotDisabledAndReEnabledPictures)
{
    TRzBmpButton* b = button();
    // CM_MOUSEENTER shows the hot picture, and CM_MOUSELEAVE brings back the up one.
    b->Perform(CM_MOUSEENTER);
    EXPECT_EQ(faceOf(b), clYellow);
    b->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(faceOf(b), clBlue);

    b->SetEnabled(false);
    const TBitmap embossed = render(*b);
    // With no disabled picture the up picture is embossed, its face drawn in the button shadow
    // colour.
    EXPECT_EQ(pixel(embossed, 5, 5), ColorToRGB(clBtnShadow)) << "embossed from the Up picture";
    b->Bitmaps()->SetPicture(TRzButtonBitmaps::kDisabled, face(clGray, clTeal));
    EXPECT_EQ(faceOf(b), clGray);

    b->SetGroupIndex(2);
    b->SetEnabled(true);
    b->SetDown(true);
    b->SetEnabled(false);
    render(*b);
    b->SetEnabled(true);
    // After re-enabling, the down button shows the red down picture, not the green stay-down one.
    EXPECT_EQ(faceOf(b), clRed) << "a re-enabled down button shows pressed until its state is set again";
}

TEST_F(BmpButtonTest, SizesAndMargins)
{
    TRzBmpButton* b = button();
    b->SetButtonBorder(bbButton);
    // bbButton adds 4 to the picture width of 10; bsWin31 makes it 16.
    EXPECT_EQ(b->Width(), 14) << "new look: the picture plus 4";
    b->SetButtonStyle(bsWin31);
    EXPECT_EQ(b->Width(), 16);
    b->SetMargin(-2);
    // Margins below -1 clamp to -1.
    EXPECT_EQ(b->Margin(), -1);
    b->SetMargin(3);
    EXPECT_EQ(b->Margin(), 3);
}

} // namespace

namespace {

TEST_F(BmpButtonTest, PictureAndCaptionLayout)
{
    TRzBmpButton* b = button();
    b->SetButtonSize(bszNeither);
    b->SetBounds(0, 0, 80, 30);
    TBitmap alone = render(*b);
    // bszNeither keeps the 80 by 30 bounds. The 10 by 8 picture then sits at columns 35 to 44 ((80
    // - 10) / 2 = 35) and rows 11 to 18 ((30 - 8) / 2 = 11); the checks test both edges.
    EXPECT_EQ(pixel(alone, 35, 12), clBlue) << "no caption: the picture is centred";
    EXPECT_EQ(pixel(alone, 34, 12), clFuchsia);
    EXPECT_EQ(pixel(alone, 44, 18), clBlue);
    EXPECT_EQ(pixel(alone, 45, 18), clFuchsia);

    b->SetCaption("W");
    b->SetSpacing(-1);
    TBitmap measure(1, 1);
    measure.Canvas().Font() = b->Font();
    // The free width is split in thirds: for a "W" 12 pixels wide, (80 - 22) / 3 = 19, so the
    // picture starts at column 19.
    const int third = (80 - (10 + measure.Canvas().TextWidth("W"))) / 3;
    TBitmap thirds = render(*b);
    EXPECT_EQ(pixel(thirds, third, 12), clBlue) << "margin, picture, spacing and caption in thirds";
    EXPECT_EQ(pixel(thirds, third - 1, 12), clFuchsia);
}

} // namespace

namespace {

TEST_F(BmpButtonTest, AcceleratorsPressEnabledButtons)
{
    TRzBmpButton* b = button();
    b->SetCaption("&Mute");
    // CM_DIALOGCHAR with 'm' matches the & accelerator in the caption.
    form->Perform(CM_DIALOGCHAR, 'm', 0);
    EXPECT_EQ(log, (Log{"click up"}));
    b->SetEnabled(false);
    // A disabled button ignores its accelerator.
    form->Perform(CM_DIALOGCHAR, 'm', 0);
    EXPECT_EQ(log.size(), 1u);
}

} // namespace

namespace {

// Counts the calls to the installed sleeper; countSleep ignores the duration.
std::atomic<int> sleeps{0};
void countSleep(int) { ++sleeps; }

// Counts the pauses while in scope.
struct CountedSleeps
{
    // The previous sleeper is saved on entry and put back on exit, and the count is reset, so only
    // pauses inside the scope count.
    CountedSleeps() : previous(qx::setSleeper(&countSleep)) { sleeps = 0; }
    ~CountedSleeps() { qx::setSleeper(previous); }
    qx::Sleeper previous;
};

// A borderless button shows its parent's drawing under the face and never
// pauses while it paints, in any state: the paint runs on the GUI thread.
TEST_F(BmpButtonTest, ABorderlessButtonNeverSleepsWhilePainting)
{
    const CountedSleeps counted;
    // One qx::Sleep counts once, which shows the counter is in place before the button is tested.
    qx::Sleep(10);
    EXPECT_EQ(sleeps, 1) << "the stand-in sees a pause";
    sleeps = 0;

    TRzBmpButton* b = button();
    // bbNone is the borderless case this test is about.
    b->SetButtonBorder(bbNone);
    EXPECT_EQ(pixel(render(*b), 0, 0), clFuchsia) << "the transparent corner shows what lies beneath";
    b->SetDown(true);
    render(*b);
    b->SetEnabled(false);
    render(*b);
    b->SetEnabled(true);
    // Shown and grabbed, the button also paints through its widget, not only through render.
    form->Show();
    b->Widget()->grab();
    EXPECT_EQ(sleeps, 0);
}

} // namespace
