/*
 * Tests the form class of a Qt-based GUI layer with GoogleTest. The areas covered are the close
 * box, modal loops and their results, the stacking and keyboard ownership of windows opened from
 * modal ones, AutoScroll bars, focus entry and exit, window sizing and constraints, the order of
 * form creation, and the application object. Most modal tests act as the user from a
 * one-millisecond TTimer, because that code has to run inside the loop that ShowModal runs, and
 * the timer ends the loop by setting a modal result. Window-system effects arrive later, so the
 * tests wait for them with pumpUntil before checking. Dialog keys are checked through small
 * controls that answer CM_DIALOGKEY, CM_DIALOGCHAR and WM_GETDLGCODE.
 */
#include "PumpUntil.h"
#include "TestControls.h"
#include "WindowManagerRequests.h"
#include "WindowSystemInput.h"

#include "platform/gui/Button.h"
#include "platform/gui/FormScroller.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Memo.h"
#include "platform/gui/ModalFocusKeeper.h"
#include "platform/gui/LayoutLoader.h"
#include "platform/gui/Timer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <memory>

namespace {

// The window system's close box.
void pressCloseBox(TForm& form)
{
    // A close event sent straight to the widget runs the form's close handling as the close box
    // would, with no round trip through a window manager.
    QCloseEvent close;
    // sendEvent delivers the event synchronously, so the handlers have run and the visibility is
    // settled when this returns.
    QApplication::sendEvent(form.Widget(), &close);
}

// One row of the close-box table: what OnCloseQuery answers, what OnClose sets the action to, and
// whether the form is still shown afterwards.
struct CloseCase
{
    const char* name;
    bool canClose;
    TCloseAction action;
    bool visibleAfter;
};

// Lets GoogleTest print each parameter by its name instead of as raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

// The first row hides the form through caHide. A refusal in OnCloseQuery means OnClose is never
// asked. caNone and caMinimize both leave Visible true.
const CloseCase kCloseCases[] = {
    {"default action hides", true, caHide, false},
    {"OnCloseQuery refuses", false, caHide, true},
    {"caNone keeps the form", true, caNone, true},
    {"caMinimize keeps it shown", true, caMinimize, true},
};

class CloseBoxTest : public ::testing::TestWithParam<CloseCase>
{
};

TEST_P(CloseBoxTest, DoesWhatTheHandlersSay)
{
    const CloseCase& c = GetParam();
    TForm form(nullptr);
    form.AfterConstruction();
    int queries = 0, closes = 0;
    // Counts how often the close is queried: exactly once per press in every row.
    form.OnCloseQuery = [&](TObject*, bool& canClose) {
        ++queries;
        canClose = c.canClose;
    };
    form.OnClose = [&](TObject*, TCloseAction& action) {
        ++closes;
        // Every row expects OnClose to be offered caHide before it overrides the action.
        EXPECT_EQ(action, caHide) << "the action offered is caHide";
        action = c.action;
    };
    form.Show();
    pressCloseBox(form);
    EXPECT_EQ(queries, 1);
    // OnClose runs only when the query allowed the close, so the refusing row expects no call.
    EXPECT_EQ(closes, c.canClose ? 1 : 0);
    EXPECT_EQ(form.Visible(), c.visibleAfter);
    // Checks the real Qt window as well as the form's own Visible flag, so the two cannot drift
    // apart.
    EXPECT_EQ(form.Widget()->isVisible(), c.visibleAfter) << "Qt does not hide the window by itself";
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseBoxTest, ::testing::ValuesIn(kCloseCases));

TEST(Modal, ModalResultFromAHandlerEndsTheLoopAfterCloseQuery)
{
    TForm dialog(nullptr);
    dialog.AfterConstruction();
    int queries = 0;
    // The first query refuses (1 > 1 is false) and the second allows (2 > 1), so the first mrOk
    // from the timer is turned down.
    dialog.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++queries > 1; };
    TTimer press(nullptr);
    // The timer stays enabled and fires again after the refused close, which is how the second
    // mrOk arrives.
    press.SetInterval(1);
    press.OnTimer = [&](TObject*) { dialog.SetModalResult(mrOk); }; // the OK button, twice
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    // Exactly two queries: the refused result did not end ShowModal, and the loop went on until
    // the allowed one.
    EXPECT_EQ(queries, 2) << "a refused close keeps the modal loop running";
    EXPECT_FALSE(dialog.Visible());
    // Once the loop is over, the dialog is neither shown nor counted as modal.
    EXPECT_FALSE(dialog.Modal());
}

TEST(Modal, EscDoesNotCloseADialogAndTheCloseBoxGivesCancel)
{
    // The TTest classes must be registered before a TTestForm is built.
    registerTestClasses();
    TTestForm dialog(nullptr);
    dialog.AfterConstruction();
    int escapes = 0;
    // Escape is answered by pressing the close box by hand. The test thereby checks that Esc alone
    // ends nothing and that the close box yields mrCancel.
    dialog.OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        if (key != VK_ESCAPE)
            return;
        ++escapes;
        pressCloseBox(dialog);
    };
    // The key is sent from OnShow, so it arrives while the modal loop runs.
    dialog.OnShow = [&](TObject*) { pressKey(&dialog, Qt::Key_Escape); };
    // mrCancel can only come from the close box here, and escapes == 1 shows that the key reached
    // OnKeyDown exactly once.
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(escapes, 1);
}

TEST(Modal, OnActivateRunsWhenTheDialogComesUp)
{
    TForm dialog(nullptr);
    dialog.AfterConstruction();
    std::vector<std::string> events;
    dialog.OnShow = [&](TObject*) { events.push_back("show"); };
    dialog.OnActivate = [&](TObject*) {
        events.push_back("activate");
        // Setting the result from OnActivate ends the loop right after the dialog comes up.
        dialog.SetModalResult(mrOk);
    };
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    // OnShow runs before OnActivate.
    EXPECT_EQ(events, (std::vector<std::string>{"show", "activate"}));
}

// A form with one button that counts its clicks.
struct ClickableForm
{
    // Builds a 200×120 form holding one 80×30 button at (20, 20). Tests click the button through
    // the window system and read the count of clicks.
    ClickableForm() : form(nullptr)
    {
        form.AfterConstruction();
        form.SetBounds(0, 0, 200, 120);
        // The form owns the button and frees it; SetParent is what places the button inside the
        // form's window.
        button = new TButton(&form);
        button->SetParent(&form);
        button->SetBounds(20, 20, 80, 30);
        button->OnClick = [this](TObject*) { ++clicks; };
    }
    TForm form;
    TButton* button = nullptr;
    int clicks = 0;
};

// The QWindow is what Qt uses for transient parents and keyboard focus, so the tests compare these
// handles.
QWindow* windowOf(TForm& form) { return form.Widget()->windowHandle(); }

// Windows opened while a modal window runs, by Show or ShowModal, lie on top
// of it and take the user's clicks; a window that was open before stays
// blocked until the modal window closes.
TEST(Modal, AWindowOpenedFromAModalWindowIsOnTopOfItAndUsable)
{
    // `before` is open before the modal loop, `dialog` is the modal window, `shown` is opened with
    // Show inside the loop, and `nested` is opened with ShowModal inside it.
    ClickableForm before;
    ClickableForm dialog;
    ClickableForm shown;
    ClickableForm nested;
    before.form.Show();
    std::vector<std::string> steps;
    TTimer script(nullptr);
    script.SetInterval(1);
    script.OnTimer = [&](TObject*) {
        // Disabled first, so the script does not run again while it waits inside the nested
        // ShowModal below.
        script.SetEnabled(false);
        // This click lands while `dialog` is modal and must be blocked; before.clicks is expected
        // to stay 0.
        qx::test::clickThroughWindow(*before.button);
        shown.form.Show();
        qx::test::clickThroughWindow(*shown.button);
        // The window shown from the modal dialog should have the dialog's window as its transient
        // parent, which keeps it on top of the dialog.
        steps.push_back(shown.form.Widget()->windowHandle()->transientParent() == windowOf(dialog.form)
                            ? "shown on top of the dialog"
                            : "shown elsewhere");
        // A second timer drives the nested modal loop, because the outer handler is stuck inside
        // nested.form.ShowModal until that loop ends.
        TTimer inner(nullptr);
        inner.SetInterval(1);
        inner.OnTimer = [&](TObject*) {
            inner.SetEnabled(false);
            qx::test::clickThroughWindow(*nested.button);
            // While `nested` is modal, `shown` is blocked in turn, so its count stays at 1, the
            // click it took on the line above the inner timer.
            qx::test::clickThroughWindow(*shown.button); // blocked by the nested dialog
            steps.push_back(windowOf(nested.form)->transientParent() == windowOf(dialog.form)
                                ? "nested on top of the dialog"
                                : "nested elsewhere");
            nested.form.SetModalResult(mrOk);
        };
        inner.SetEnabled(true);
        // Returns once the inner timer has set mrOk; only then does the outer dialog get its
        // result.
        nested.form.ShowModal();
        dialog.form.SetModalResult(mrOk);
    };
    script.SetEnabled(true);
    EXPECT_EQ(dialog.form.ShowModal(), mrOk);
    EXPECT_EQ(steps, (std::vector<std::string>{"shown on top of the dialog", "nested on top of the dialog"}));
    EXPECT_EQ(before.clicks, 0) << "the window open before the dialog was blocked";
    EXPECT_EQ(shown.clicks, 1) << "the window shown from the dialog took its click, and not while blocked";
    EXPECT_EQ(nested.clicks, 1);
    // After the loop has ended, the window opened before it must take clicks again.
    qx::test::clickThroughWindow(*before.button);
    EXPECT_EQ(before.clicks, 1) << "usable again once the dialog has closed";
}

// A dialog opened from a window that stays on top stays on top too (else a
// window manager stacks it beneath its opener); closing it hands the
// activation back to its opener.
TEST(Modal, ADialogOverAStayOnTopWindowStaysOnTopAndGivesTheActivationBack)
{
    ClickableForm opener;
    // fsStayOnTop on the opener is what should carry the stay-on-top hint over to the dialog
    // opened from it.
    opener.form.SetFormStyle(fsStayOnTop);
    ClickableForm dialog;
    bool onTop = false;
    bool openerActiveAfter = false;
    TTimer script(nullptr);
    script.SetInterval(1);
    script.OnTimer = [&](TObject*) {
        script.SetEnabled(false);
        TTimer inner(nullptr);
        inner.SetInterval(1);
        inner.OnTimer = [&](TObject*) {
            inner.SetEnabled(false);
            // Read inside the dialog's own modal loop, while it is shown over the stay-on-top
            // opener.
            onTop = dialog.form.Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // Closed once the user has it: active (a window manager activates a moment after showing).
            qx::test::pumpUntil([&] { return dialog.form.Widget()->isActiveWindow(); }, "the dialog active");
            dialog.form.SetModalResult(mrOk);
        };
        inner.SetEnabled(true);
        dialog.form.ShowModal();
        // After the dialog closes, the opener should become active again; the result of the wait
        // is kept for the check after the loop.
        openerActiveAfter = qx::test::pumpUntil([&] { return opener.form.Widget()->isActiveWindow(); },
                                                "the opener active again");
        opener.form.SetModalResult(mrOk);
    };
    script.SetEnabled(true);
    EXPECT_EQ(opener.form.ShowModal(), mrOk);
    EXPECT_TRUE(onTop);
    EXPECT_TRUE(openerActiveAfter);
    // Shown without a modal stay-on-top opener, the same form must not keep the hint from its
    // earlier showing.
    dialog.form.Show(); // opened with no stay-on-top window beneath it
    EXPECT_FALSE(dialog.form.Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// A modal form opened while no main window is shown belongs to the active
// form: it lies on top of it, takes the keyboard from it, also as the window
// system sees it (keys typed reach the dialog, not the blocked form beneath),
// and hands both back when it closes.
TEST(Modal, AModalFormWithNoMainWindowTakesTheKeyboardFromTheActiveFormAndGivesItBack)
{
    ClickableForm active;
    ClickableForm dialog;
    active.form.Show();
    // Qt's idea of the active window is not enough on its own; the window must also hold the
    // keyboard as the window system sees it.
    const auto holdsKeyboard = [](TForm& form) {
        return form.Widget()->isActiveWindow() && qx::holdsKeyboardFocus(*windowOf(form));
    };
    // Waits until the form really has the keyboard, so the dialog has an active form to take it
    // from.
    qx::test::pumpUntil([&] { return holdsKeyboard(active.form); }, "the form holding the keyboard");
    bool keptAbove = false;
    bool dialogHeldKeyboard = false;
    TTimer script(nullptr);
    script.SetInterval(1);
    script.OnTimer = [&](TObject*) {
        script.SetEnabled(false);
        // The dialog's transient parent is expected to be the active form, since no main window
        // exists to own it.
        keptAbove = windowOf(dialog.form)->transientParent() == windowOf(active.form);
        dialogHeldKeyboard = qx::test::pumpUntil([&] { return holdsKeyboard(dialog.form); },
                                                 "the dialog holding the keyboard");
        dialog.form.SetModalResult(mrOk);
    };
    script.SetEnabled(true);
    EXPECT_EQ(dialog.form.ShowModal(), mrOk);
    EXPECT_TRUE(keptAbove);
    EXPECT_TRUE(dialogHeldKeyboard);
    // Once the dialog has closed, the keyboard must come back to the form beneath it.
    EXPECT_TRUE(qx::test::pumpUntil([&] { return holdsKeyboard(active.form); }, "the form holding the keyboard again"));
}

// A window opened from a modal window stays above it, and above the window
// beneath the modal one, when the user clicks the modal window (which the
// window manager raises together with its opener).
TEST(Modal, AWindowOpenedFromAModalWindowStaysAboveItWhenTheModalWindowIsClicked)
{
    // The stacking order is only read through an X11 connection; elsewhere the test is skipped.
    if (!qx::x11Connection())
        GTEST_SKIP() << "the stacking is a window manager's";
    ClickableForm opener;
    ClickableForm dialog;
    ClickableForm over;
    opener.form.Show();
    ASSERT_TRUE(qx::test::pumpUntil([&] { return opener.form.Widget()->isActiveWindow(); }, "the opener active"));
    const auto above = [&](TForm& lower) {
        // stackedAbove gives no value when the order cannot be read, and value_or(false) counts
        // that as not above.
        return qx::test::stackedAbove(over.form.Widget(), lower.Widget()).value_or(false);
    };
    bool stayedAbove = false;
    TTimer script(nullptr);
    script.SetInterval(1);
    script.OnTimer = [&](TObject*) {
        script.SetEnabled(false);
        over.form.Show();
        qx::test::pumpUntil([&] { return over.form.Widget()->isActiveWindow(); }, "the window over the dialog active");
        // Does the activation a window manager performs on a click; the click itself follows.
        qx::test::activateAsForTheUser(dialog.form.Widget()); // the window manager's part of the click
        qx::test::clickThroughWindow(*dialog.button);
        qx::test::pumpUntil([&] { return dialog.form.Widget()->isActiveWindow(); }, "the dialog active");
        // The window opened from the dialog must end up above both the dialog and the dialog's
        // opener. The wait is up to five seconds, since the manager restacks late.
        stayedAbove = qx::test::pumpUntil([&] { return above(dialog.form) && above(opener.form); },
                                          "the window above the dialog and its opener", std::chrono::seconds(5));
        dialog.form.SetModalResult(mrOk);
    };
    script.SetEnabled(true);
    EXPECT_EQ(dialog.form.ShowModal(), mrOk);
    // The click on the modal dialog itself must still reach its button.
    EXPECT_EQ(dialog.clicks, 1);
    EXPECT_TRUE(stayedAbove);
}

// With AutoScroll the bars come while the controls reach past the client
// area; the user's scrolling moves the controls, and switching AutoScroll
// off or making room brings them back.
TEST(FormScrolling, BarsReachEveryControlAndGoWhenNotNeeded)
{
    ClickableForm f;
    // Moves the button to (250, 180), 100×60, so its right edge (350) and bottom edge (240) lie
    // outside the 200×120 form.
    f.button->SetBounds(250, 180, 100, 60);
    qx::FormScroller& scroller = f.form.Scroller();
    // Bar(true) and BarShown(true) stand for the vertical bar, as the name `down` below shows.
    EXPECT_FALSE(scroller.BarShown(true));
    EXPECT_FALSE(scroller.BarShown(false)) << "no bars without AutoScroll";

    f.form.SetAutoScroll(true);
    ASSERT_TRUE(scroller.BarShown(true));
    ASSERT_TRUE(scroller.BarShown(false));
    QScrollBar* down = scroller.Bar(true);
    QScrollBar* across = scroller.Bar(false);
    EXPECT_FALSE(down->isHidden());
    // Scrolling both bars to their maximum should bring the button's far edges to the edges of the
    // visible area.
    down->setValue(down->maximum());
    across->setValue(across->maximum());
    // The vertical bar sits at the right of the client area, so the distance from its left edge to
    // ClientWidth is its thickness. The horizontal bar is taken to be just as thick.
    const int thickness = f.form.ClientWidth() - down->geometry().left();
    EXPECT_EQ(f.button->Left() + f.button->Width(), f.form.ClientWidth() - thickness) << "the right edge in view";
    EXPECT_EQ(f.button->Top() + f.button->Height(), f.form.ClientHeight() - thickness) << "the bottom edge in view";
    // The scroll position is how far the content moved: the right edge of 350 minus the visible
    // width. For example, a visible width of 168 gives 182.
    EXPECT_EQ(scroller.Position(false), 350 - (f.form.ClientWidth() - thickness));

    // At 400×300 everything fits, so the bars must go and the scroll offset must be undone.
    f.form.SetBounds(0, 0, 400, 300); // room for everything
    EXPECT_FALSE(scroller.BarShown(true));
    EXPECT_TRUE(down->isHidden());
    // Back at its layout position (250, 180) now that nothing is scrolled.
    EXPECT_EQ(f.button->Left(), 250);
    EXPECT_EQ(f.button->Top(), 180);

    f.form.SetBounds(0, 0, 200, 120);
    // Scrolling down by 30 moves the button up by 30, from 180 to 150.
    down->setValue(30);
    EXPECT_EQ(f.button->Top(), 150);
    // Switching AutoScroll off must restore the position and hide the bar, even though the
    // controls still overflow.
    f.form.SetAutoScroll(false);
    EXPECT_EQ(f.button->Top(), 180) << "back in place without AutoScroll";
    EXPECT_TRUE(down->isHidden());
}

TEST(Focus, EnterAndExitFollowTheFocusInsideTheForm)
{
    registerTestClasses();
    TForm form(nullptr);
    auto* a = new TTestButton(&form);
    auto* b = new TTestButton(&form);
    std::string seen;
    for (auto [control, name] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
        control->SetParent(&form);
        control->SetTabStop(true);
        // The name is copied into each lambda as a std::string, because the pair the loop binds
        // does not outlive its iteration.
        control->OnEnter = [&seen, name = std::string(name)](TObject*) { seen += "enter " + name + " "; };
        control->OnExit = [&seen, name = std::string(name)](TObject*) { seen += "exit " + name + " "; };
    }
    // Runs inside ShowModal, so the focus moves while the form is shown and active.
    form.OnActivate = [&](TObject*) {
        a->SetFocus();
        b->SetFocus();
        form.SetModalResult(mrOk);
    };
    // Called after the handlers are set, so everything the form does when it is completed and
    // shown runs with them in place.
    form.AfterConstruction();
    form.ShowModal();
    // Moving the focus from a to b exits a before entering b, and nothing else fires.
    EXPECT_EQ(seen, "enter a exit a enter b ");
    // After ShowModal returns and the form hides, ActiveControl still names b.
    EXPECT_EQ(form.ActiveControl(), b) << "the form keeps its active control when hidden";
}

// A form with two controls that take the focus, `first` the first tab stop:
// each notes its OnEnter and OnExit ("enter a1") and the keys typed into it.
struct FocusForm
{
    // Registers the test classes itself and builds a 220×140 form, so each test can make several
    // of these forms.
    FocusForm(const std::string& name, std::vector<std::string>& log) : form(nullptr)
    {
        registerTestClasses();
        form.AfterConstruction();
        form.SetBounds(0, 0, 220, 140);
        int n = 0;
        // Iterating over the members' addresses assigns each new control to its field. n runs 1
        // and 2, giving the labels name+"1" and name+"2" and the tops 20 and 60.
        for (TTestButton** control : {&first, &second}) {
            const std::string label = name + std::to_string(++n);
            *control = new TTestButton(&form);
            (*control)->SetParent(&form);
            (*control)->SetBounds(20, 20 + 40 * (n - 1), 80, 30);
            (*control)->SetTabStop(true);
            (*control)->OnEnter = [&log, label](TObject*) { log.push_back("enter " + label); };
            (*control)->OnExit = [&log, label](TObject*) { log.push_back("exit " + label); };
            (*control)->OnKeyPress = [this](TObject*, char16_t& key) { typed += static_cast<char>(key); };
        }
    }
    // Active, with `control` holding the focus, once the window system has
    // acted. Qt counts a window active as soon as it has asked the window
    // manager to activate it, so the window must hold the X server's keyboard
    // too: a manager that lags behind acts on that request, and on the ones
    // made before it (the activation of a window shown since), only later.
    bool activeWith(TTestButton* control) const
    {
        // All three conditions are needed: Qt's active flag, the control's focus, and the window
        // system's keyboard grab.
        return form.Widget()->isActiveWindow() && control->Focused() &&
               qx::holdsKeyboardFocus(*form.Widget()->windowHandle());
    }
    // A click on the form's own area, beside its controls.
    void clickBeside() { qx::test::clickThroughWindow(form.Widget(), QPoint(200, 120)); }

    // Built before `first` and `second` are set, and owns both controls.
    TForm form;
    TTestButton* first = nullptr;
    TTestButton* second = nullptr;
    // Collects every key typed into either control, as one string.
    std::string typed;
};

// Showing a form focuses its active control, else its first tab stop, whose
// OnEnter runs once; the focus leaving and coming back with the window, when
// the user switches windows, raises no OnExit or OnEnter. Shown again after a
// hide, the form enters its control again.
TEST(ShownForm, TheFocusedControlIsEnteredOnceAtEachShowAndNotOnAWindowSwitch)
{
    std::vector<std::string> log;
    FocusForm a("a", log);
    FocusForm b("b", log);
    // b's active control is set to its second button before showing, so b should enter b2, not b1.
    b.form.SetActiveControl(b.second);
    a.form.Show();
    ASSERT_TRUE(qx::test::pumpUntil([&] { return a.activeWith(a.first); }, "a shown, its first tab stop focused"));
    // Only a's first tab stop has been entered at this point.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a1"}));
    b.form.Show();
    ASSERT_TRUE(qx::test::pumpUntil([&] { return b.activeWith(b.second); }, "b shown, its active control focused"));
    // Clicks the form's own area at (200, 120), beside its controls, so only the window switches
    // and no control is clicked.
    a.clickBeside();
    ASSERT_TRUE(qx::test::pumpUntil([&] { return a.activeWith(a.first); }, "a active again"));
    b.clickBeside();
    ASSERT_TRUE(qx::test::pumpUntil([&] { return b.activeWith(b.second); }, "b active again"));
    // Two window switches later the log has not grown: regaining activation enters nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a1", "enter b2"})) << "switching windows enters nothing";
    // A hide followed by a show counts as a new showing, so a1 is entered a second time.
    a.form.Hide();
    a.form.Show();
    ASSERT_TRUE(qx::test::pumpUntil([&] { return a.activeWith(a.first); }, "a shown again"));
    EXPECT_EQ(log, (std::vector<std::string>{"enter a1", "enter b2", "enter a1"}));
}

// Show on a form already shown, behind another window, brings it to the front
// and activates it: OnActivate runs and the keys typed go to it.
TEST(ShownForm, ShowingAShownFormActivatesItAndTakesTheKeys)
{
    std::vector<std::string> log;
    FocusForm a("a", log);
    FocusForm b("b", log);
    int activations = 0;
    int deactivations = 0;
    a.form.OnActivate = [&](TObject*) { ++activations; };
    a.form.OnDeactivate = [&](TObject*) { ++deactivations; };
    a.form.Show();
    ASSERT_TRUE(qx::test::pumpUntil([&] { return a.activeWith(a.first); }, "a shown"));
    b.form.Show();
    ASSERT_TRUE(qx::test::pumpUntil([&] { return b.activeWith(b.first); }, "b shown over it"));
    // Counts from this point only, since a was activated and deactivated while b was coming up.
    const int activationsBefore = activations;
    const int deactivationsBefore = deactivations;
    a.form.Show();
    EXPECT_TRUE(qx::test::pumpUntil([&] { return a.activeWith(a.first); }, "a active again", std::chrono::seconds(5)));
    EXPECT_GE(activations, activationsBefore + 1);
    // a ends active, so within this span the activations must exceed the deactivations by exactly
    // one, however many times the window system flipped it.
    EXPECT_EQ(activations - activationsBefore, deactivations - deactivationsBefore + 1)
        << "OnActivate once for each time the window system made a active";
    EXPECT_TRUE(qx::test::pumpUntil(
        [&] { return qx::test::stackedAbove(a.form.Widget(), b.form.Widget()).value_or(true); }, "a in front of b",
        std::chrono::seconds(5)));
    // Types real keys at the window system's keyboard, so the window that actually holds it
    // receives them.
    ASSERT_TRUE(qx::test::typeAtTheKeyboard("ok"));
    EXPECT_EQ(a.typed, "ok");
    EXPECT_EQ(b.typed, "");
}

// A form hidden before the window system has activated it is not activated:
// its OnActivate, which may focus one of its controls, does not run, nor is
// any of its controls entered.
TEST(ShownForm, AFormHiddenBeforeItsActivationCameRaisesNoOnActivate)
{
    std::vector<std::string> log;
    FocusForm a("a", log);
    FocusForm b("b", log);
    FocusForm c("c", log);
    std::vector<std::string> errors;
    // Catches any exception message the hidden form's handlers would show, so the test can require
    // that there is none.
    qx::setExceptionPresenter([&](const std::string&, const std::string& m) { errors.push_back(m); });
    int activations = 0;
    a.form.OnActivate = [&](TObject*) {
        ++activations;
        a.first->SetFocus();
    };
    b.form.Show();
    ASSERT_TRUE(qx::test::pumpUntil([&] { return b.activeWith(b.first); }, "b shown"));
    a.form.Show();
    // Hidden straight after Show, before the window system has had a chance to activate it.
    a.form.Hide();
    // Shown after a, c is activated after it.
    c.form.Show();
    // c being active proves that any request to activate a, which was made before c's, has been
    // dealt with.
    EXPECT_TRUE(qx::test::pumpUntil([&] { return c.activeWith(c.first); }, "c shown"));
    // Restores the default presenter before the checks, so a failing check does not leave this
    // lambda installed.
    qx::setExceptionPresenter(nullptr);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter a1"), 0) << "no control of the hidden form entered";
}

// A window closed while maximised, whose close handler gives it the normal
// state and the size of its next showing, keeps that size and opens again at
// it: the window system's answer to the restore comes after the window is
// hidden and must not overwrite it.
TEST(WindowSize, AWindowClosedWhileMaximisedOpensAgainAtTheSizeItWasGiven)
{
    ClickableForm window;
    window.form.SetBounds(40, 40, 300, 200);
    window.form.Show();
    qx::test::pumpUntil([&] { return window.form.Widget()->isActiveWindow(); }, "the window active");
    // Maximises the form and waits until it has grown past its normal 300-pixel width.
    window.form.SetWindowState(wsMaximized);
    qx::test::pumpUntil([&] { return window.form.Width() > 300; }, "the window maximised");
    // When closed, the handler sets the size of the next showing and then the normal state, while
    // the window is still maximised.
    window.form.OnClose = [&](TObject*, TCloseAction&) {
        window.form.SetHeight(260);
        window.form.SetWidth(420);
        window.form.SetWindowState(wsNormal);
    };
    pressCloseBox(window.form); // the user closes it
    // Another window shown and active: the window system has answered all
    // that came before it.
    ClickableForm other;
    // A second window shown and made active serves as a barrier: the window system has answered
    // everything requested before it, including the restore of the closed window.
    other.form.Show();
    qx::test::pumpUntil([&] { return other.form.Widget()->isActiveWindow(); }, "another window active");
    // The late answer to the restore must not have overwritten the 420×260 that the handler set.
    EXPECT_EQ(window.form.Width(), 420);
    EXPECT_EQ(window.form.Height(), 260);
    other.form.Hide();
    window.form.OnClose = nullptr;
    window.form.Show();
    qx::test::pumpUntil([&] { return window.form.Widget()->isActiveWindow(); }, "the window active again");
    // The Qt widget itself reopens at 420×260, not only the form's own fields.
    EXPECT_EQ(window.form.Widget()->size(), QSize(420, 260));
    EXPECT_EQ(window.form.Width(), 420);
    EXPECT_EQ(window.form.WindowState(), wsNormal);
}

TEST(Modal, AFormReleasedInsideItsModalLoopGoesAfterTheLoop)
{
    // Made on the heap because Release is expected to free it.
    auto* dialog = new TForm(nullptr);
    dialog->AfterConstruction();
    bool destroyed = false;
    dialog->OnDestroy = [&](TObject*) { destroyed = true; };
    int ticks = 0;
    TTimer timer(nullptr);
    timer.SetInterval(1);
    timer.OnTimer = [&](TObject*) {
        // The first tick releases the form and the third ends the loop, so at least one pass of
        // the modal loop runs with the release pending.
        if (++ticks == 1)
            dialog->Release();
        else if (ticks == 3)
            dialog->SetModalResult(mrOk);
    };
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    // The release is deferred while the modal loop of the released form still runs.
    EXPECT_FALSE(destroyed) << "not while its modal loop ran";
    // Stops the timer, so no handler touches the dialog once it has been freed.
    timer.SetEnabled(false);
    // Processing the pending messages carries out the deferred release.
    Application->ProcessMessages();
    EXPECT_TRUE(destroyed);
}

TEST(Focus, TheActiveControlOfALayoutHasTheFocusWhenTheFormShows)
{
    registerTestClasses();
    TTestForm form(nullptr);
    // ActiveControl names btnOK, although pnlTop also takes the tab stop and comes first, so the
    // layout, not the tab order, decides the focus.
    const std::string text = "object fmTest: TTestForm\n  ActiveControl = btnOK\n"
                             "  object pnlTop: TTestPanel\n    TabStop = True\n  end\n"
                             "  object btnOK: TTestButton\n    TabStop = True\n  end\nend\n";
    qx::loadLayoutText(form, text, "Active.layout");
    TWinControl* focused = nullptr;
    form.OnActivate = [&](TObject*) {
        focused = form.ActiveControl();
        form.SetModalResult(mrOk);
    };
    form.AfterConstruction();
    form.ShowModal();
    // btnOK is the TTestForm field that the layout loader bound to the button of that name.
    EXPECT_EQ(focused, form.btnOK);
}

TEST(Modal, AVisibleFormCannotBeShownModally)
{
    TForm form(nullptr);
    form.AfterConstruction();
    form.Show();
    // Showing a form modally while it is already visible throws std::logic_error.
    EXPECT_THROW(form.ShowModal(), std::logic_error);
}

TEST(FormCreation, OnCreateRunsOnceTheFormIsMadeAndVisibleFormsShow)
{
    registerTestClasses();
    TTestForm* form = nullptr;
    const std::string text = "object fmTest: TTestForm\n  Visible = True\n  OnCreate = FormCreate\n"
                             "  object pnlTop: TTestPanel\n    object btnOK: TTestButton\n    end\n  end\nend\n";
    // The unique_ptr owns the form, while the raw `form` pointer is kept for the calls below.
    std::unique_ptr<TTestForm> owner(form = new TTestForm(nullptr));
    qx::loadLayoutText(*form, text, "Visible.layout");
    // `created` counts runs of the FormCreate handler named in the layout; loading alone does not
    // run it.
    EXPECT_EQ(form->created, 0);
    // Visible = True in the layout takes effect only once the form is finished.
    EXPECT_FALSE(form->Widget()->isVisible()) << "not shown while it is being made";
    form->AfterConstruction();
    // AfterConstruction runs OnCreate once and then shows the form the layout marked visible.
    EXPECT_EQ(form->created, 1);
    EXPECT_TRUE(form->Widget()->isVisible());
}

TEST(FormCreation, AFormShownByCodeRightAfterNewIsFinishedFirst)
{
    TForm dialog(nullptr);
    int created = 0;
    dialog.OnCreate = [&](TObject*) { ++created; };
    dialog.OnShow = [&](TObject*) { dialog.SetModalResult(mrOk); };
    // No AfterConstruction was called, yet ShowModal first finishes the form, running OnCreate,
    // and then shows it.
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(created, 1);
    dialog.AfterConstruction();
    // A later AfterConstruction does not repeat OnCreate.
    EXPECT_EQ(created, 1) << "OnCreate runs once";
}

TEST(FormCreation, AnExceptionInOnCreateIsShownAndTheFormIsStillMade)
{
    std::vector<std::string> shown;
    qx::setExceptionPresenter([&](const std::string&, const std::string& m) { shown.push_back(m); });
    TForm form(nullptr);
    // The exception from OnCreate is shown through the presenter instead of escaping
    // AfterConstruction.
    form.OnCreate = [](TObject*) { throw std::runtime_error("No string table"); };
    form.AfterConstruction();
    // The message is shown with a full stop added, as the exception box does for text ending in a
    // letter.
    EXPECT_EQ(shown, std::vector<std::string>{"No string table."});
    qx::setExceptionPresenter(nullptr);
}

TEST(FormCreation, ScreenCentrePositionIsAppliedAtTheFirstShow)
{
    TForm dialog(nullptr);
    dialog.SetBounds(0, 0, 200, 100);
    dialog.SetPosition(poScreenCenter);
    dialog.AfterConstruction();
    dialog.Show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred with integer halves: on an available area of 1920×1040 at (0, 0) the rectangle is
    // (860, 470, 1060, 570).
    EXPECT_EQ(dialog.BoundsRect(), (TRect{screen.x() + (screen.width() - 200) / 2,
                                          screen.y() + (screen.height() - 100) / 2,
                                          screen.x() + (screen.width() - 200) / 2 + 200,
                                          screen.y() + (screen.height() - 100) / 2 + 100}));
}

// A shown window sized from code takes the new size, narrower or wider, and raises OnResize
// with it (moving the window first must not bring the old size back).
TEST(FormGeometry, AShownWindowTakesANewWidthFromCode)
{
    TForm form(nullptr);
    form.SetBounds(10, 10, 600, 300);
    form.AfterConstruction();
    form.Show();
    std::vector<int> widths;
    form.OnResize = [&](TObject*) { widths.push_back(form.Width()); };
    // The width is made both wider and narrower than the current one, one step after another.
    for (const int width : {700, 450, 520}) {
        form.SetWidth(width);
        // Lets the resize events through, so OnResize has run before the checks.
        QApplication::processEvents();
        EXPECT_EQ(form.Width(), width);
        EXPECT_EQ(form.Widget()->width(), width);
        ASSERT_FALSE(widths.empty());
        // OnResize sees the new width, not the one before.
        EXPECT_EQ(widths.back(), width);
    }
}

TEST(FormCreation, OnDestroyRunsWhileTheFormIsWhole)
{
    std::string seen;
    {
        // The application is scoped to this block; destroying it destroys the forms it created.
        TApplication app;
        TForm* dialog = nullptr;
        app.CreateForm(dialog);
        dialog->SetCaption("Progress");
        // Reads the caption during OnDestroy, which must still find the form intact.
        dialog->OnDestroy = [&](TObject*) { seen = dialog->Caption(); };
    }
    EXPECT_EQ(seen, "Progress");
}

TEST(ApplicationObject, TheExceptionBoxEndsAMessageWithAFullStopWhereTheClassLibraryDoes)
{
    struct Case
    {
        const char* thrown;
        const char* shown;
    };
    // Only the first row, which ends in a letter, gains a full stop. Text ending in '.', '!' or
    // ')' and the empty string are shown as thrown.
    const Case cases[] = {
        {"'' is not a valid integer value", "'' is not a valid integer value."},
        {"Ends with a stop.", "Ends with a stop."},
        {"Password Error!!", "Password Error!!"},
        {"(in brackets)", "(in brackets)"},
        {"", ""},
    };
    std::vector<std::string> shown;
    qx::setExceptionPresenter([&](const std::string&, const std::string& m) { shown.push_back(m); });
    for (const Case& c : cases) {
        try {
            throw std::runtime_error(c.thrown);
        } catch (...) {
            // Called inside the catch block, where the exception in flight is the one to report.
            Application->HandleException(nullptr);
        }
        EXPECT_EQ(shown.back(), c.shown);
    }
    try {
        // An object that is not a std::exception has no message to show.
        throw 42;
    } catch (...) {
        Application->HandleException(nullptr);
    }
    EXPECT_EQ(shown.back(), "") << "any other thrown object shows an empty message";
    qx::setExceptionPresenter(nullptr);
}

TEST(ApplicationObject, TerminateEndsTheModalLoopsWithCancel)
{
    TApplication app;
    // Points the global Application at the local one while the loops run, and restores it before
    // app goes out of scope.
    TApplication* saved = Application;
    Application = &app;
    TForm outer(nullptr);
    TForm inner(nullptr);
    outer.AfterConstruction();
    inner.AfterConstruction();
    int innerResult = -1;
    // The outer dialog's OnShow opens the inner modal loop, so both loops are running when
    // Terminate is called.
    outer.OnShow = [&](TObject*) { innerResult = inner.ShowModal(); };
    // Terminate from inside the innermost loop must end the inner loop and the outer one, each
    // with mrCancel.
    inner.OnShow = [&](TObject*) { app.Terminate(); };
    const int outerResult = outer.ShowModal();
    Application = saved;
    EXPECT_EQ(innerResult, mrCancel);
    EXPECT_EQ(outerResult, mrCancel);
}

TEST(FormCreation, OnlySizeableBorderStylesLetTheUserResize)
{
    const std::pair<TFormBorderStyle, bool> cases[] = {
        {bsSizeable, true}, {bsSizeToolWin, true}, {bsSingle, false}, {bsDialog, false}, {bsNone, false},
        {bsToolWindow, false}};
    for (const auto& [style, sizeable] : cases) {
        TForm form(nullptr);
        form.SetBorderStyle(style);
        form.SetBounds(10, 10, 300, 200);
        const QWidget* w = form.Widget();
        // A fixed border pins the minimum size to the maximum, so they differ only for styles that
        // let the user resize.
        EXPECT_EQ(w->minimumSize() != w->maximumSize(), sizeable) << "border style " << style;
        // Whatever the style, the size set from code is kept.
        EXPECT_EQ(form.Width(), 300);
    }
}

TEST(FormGeometry, ConstraintsHoldASizeableFormsSizeFromTheLayoutCodeAndUser)
{
    registerTestClasses();
    TForm form(nullptr);
    // The layout's ClientWidth of 200 lies below MinWidth, and no MaxHeight is given.
    const std::string text = "object fmTest: TForm\n  Constraints.MinWidth = 500\n  Constraints.MinHeight = 300\n"
                             "  Constraints.MaxWidth = 900\n  ClientWidth = 200\n  ClientHeight = 100\nend\n";
    qx::loadLayoutText(form, text, "Constraints.layout");
    // Raised to the minimum of 500×300.
    EXPECT_EQ(form.Width(), 500);
    EXPECT_EQ(form.Height(), 300);
    // Width is clamped to MaxWidth (1200 becomes 900), while the height of 700 passes because no
    // maximum height is set.
    form.SetBounds(0, 0, 1200, 700);
    EXPECT_EQ(form.Width(), 900);
    EXPECT_EQ(form.Height(), 700);
    form.AfterConstruction();
    form.Show();
    QApplication::processEvents();
    // As the window system resizes it for the user.
    form.Widget()->resize(100, 80);
    QApplication::processEvents();
    EXPECT_EQ(form.Widget()->width(), 500);
    EXPECT_EQ(form.Widget()->height(), 300);
    EXPECT_EQ(form.Width(), 500);
    // No limit on a form the user cannot resize: its size is its own.
    form.SetBorderStyle(bsDialog);
    form.SetBounds(0, 0, 120, 90);
    EXPECT_EQ(form.Width(), 120);
    form.Hide();
}

TEST(ApplicationObject, NumbersAreReadTheCWay)
{
    // The numeric locale is "C", so strtod reads '.' as the decimal point.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
}

TEST(ApplicationObject, TheFirstFormMadeIsTheMainFormAndClosingItEndsTheLoop)
{
    TApplication app;
    TForm* first = nullptr;
    TForm* second = nullptr;
    app.CreateForm(first);
    app.CreateForm(second);
    // The first form that CreateForm makes becomes the main form, and the application owns every
    // form it creates.
    EXPECT_EQ(app.MainForm(), first);
    EXPECT_EQ(first->Owner(), &app);
    EXPECT_EQ(app.ComponentCount(), 2);
    EXPECT_EQ(app.Components(1), second);
    // Closing the main form from its OnShow should end Run and mark the application terminated.
    first->OnShow = [&](TObject*) { first->Close(); };
    TApplication* saved = Application;
    Application = &app;
    app.Run();
    Application = saved;
    EXPECT_TRUE(app.Terminated());
}

} // namespace

namespace {

/// A push button as the control families write them: Enter clicks the
/// default button, Esc the cancel button, Alt with its letter any of them.
class TDialogButton : public TCustomControl
{
public:
    // Holds the result to set, whether the button is the default or the cancel button, and its
    // accelerator character.
    TDialogButton(TComponent* owner, TModalResult result, bool isDefault, bool isCancel, char16_t accelerator)
        : TCustomControl(owner), result_(result), default_(isDefault), cancel_(isCancel), accelerator_(accelerator)
    {
    }

    void WndProc(TMessage& m) override
    {
        // Only Enter on a default button or Esc on a cancel button, and only with no shift keys,
        // so Shift+Enter falls through.
        if (m.Msg == CM_DIALOGKEY && KeyDataToShiftState(m.LParam).Empty() &&
            ((m.WParam == VK_RETURN && default_) || (m.WParam == VK_ESCAPE && cancel_))) {
            // Ending the dialog goes through the parent form's modal result; Result = 1 reports
            // the key as taken, and the table expects nothing to be typed then.
            GetParentForm(this)->SetModalResult(result_);
            m.Result = 1;
            return;
        }
        // The accelerator matches by character code, with no test of shift state here.
        if (m.Msg == CM_DIALOGCHAR && m.WParam == accelerator_) {
            GetParentForm(this)->SetModalResult(result_);
            m.Result = 1;
            return;
        }
        // Any other message gets the normal handling.
        TCustomControl::WndProc(m);
    }

private:
    // The result this button sets on its parent form.
    TModalResult result_;
    bool default_, cancel_;
    char16_t accelerator_;
};

/// A control that keeps every key (as a multi-line memo keeps Enter).
class TKeyEater : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;
    void WndProc(TMessage& m) override
    {
        if (m.Msg == WM_GETDLGCODE) {
            // Answering DLGC_WANTALLKEYS tells the form that this control wants every key, so
            // Enter stays with it instead of becoming a dialog key.
            m.Result = DLGC_WANTALLKEYS;
            return;
        }
        TCustomControl::WndProc(m);
    }
};

struct DialogKeyCase
{
    const char* name;
    // Whether the key goes to the TKeyEater instead of the plain test button.
    bool focusEater;
    int qtKey;
    const char* text;
    Qt::KeyboardModifiers mods;
    TModalResult expected; // mrNone: the dialog stays
};

void PrintTo(const DialogKeyCase& c, std::ostream* os) { *os << c.name; }

// Each row sends one key with its text and modifiers, and names the result expected to be set.
const DialogKeyCase kDialogKeys[] = {
    {"Enter clicks the default button", false, Qt::Key_Return, "\r", Qt::NoModifier, mrOk},
    {"Esc clicks the cancel button", false, Qt::Key_Escape, "\x1b", Qt::NoModifier, mrCancel},
    {"Shift+Enter is no dialog key", false, Qt::Key_Return, "\r", Qt::ShiftModifier, mrNone},
    {"a control that wants all keys keeps Enter", true, Qt::Key_Return, "\r", Qt::NoModifier, mrNone},
    {"Alt with the accelerator clicks the button", false, Qt::Key_N, "n", Qt::AltModifier, mrNo},
    {"the accelerator letter alone is typed", false, Qt::Key_N, "n", Qt::NoModifier, mrNone},
};

class DialogKeyTest : public ::testing::TestWithParam<DialogKeyCase>
{
};

TEST_P(DialogKeyTest, GoesToTheFormsButtonsUnlessTheControlKeepsIt)
{
    const DialogKeyCase& c = GetParam();
    TForm dialog(nullptr);
    // The buttons sit on a panel, not on the form, so that the form's dialog-key broadcast is
    // shown to reach nested controls.
    auto* panel = new TTestPanel(&dialog);
    panel->SetParent(&dialog);
    // OK is the default button with 'o', Cancel is the cancel button with 'c', and No has 'n'
    // only.
    for (auto* button : {new TDialogButton(&dialog, mrOk, true, false, u'o'),
                         new TDialogButton(&dialog, mrCancel, false, true, u'c'),
                         new TDialogButton(&dialog, mrNo, false, false, u'n')})
        button->SetParent(panel); // nested: the form's broadcast reaches them
    auto* eater = new TKeyEater(&dialog);
    eater->SetParent(&dialog);
    auto* plain = new TTestButton(&dialog);
    plain->SetParent(&dialog);
    std::vector<char16_t> typed;
    // Both possible targets note the keys that reach them as typed characters.
    for (TWinControl* target : {static_cast<TWinControl*>(eater), static_cast<TWinControl*>(plain)})
        target->OnKeyPress = [&](TObject*, char16_t& key) { typed.push_back(key); };

    TWinControl* target = c.focusEater ? static_cast<TWinControl*>(eater) : plain;
    TModalResult result = mrNone;
    dialog.OnShow = [&](TObject*) {
        // Sent from OnShow, while the modal loop runs.
        pressKey(target, c.qtKey, QString::fromLatin1(c.text), c.mods);
        // Reads the result the key set, then sets mrAbort so the loop ends in every row.
        result = dialog.ModalResult();
        dialog.SetModalResult(mrAbort);
    };
    dialog.AfterConstruction();
    dialog.ShowModal();
    EXPECT_EQ(result, c.expected);
    // A key is typed only when no button took it.
    EXPECT_EQ(typed.empty(), c.expected != mrNone) << "a key taken by a button types nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogKeyTest, ::testing::ValuesIn(kDialogKeys));

} // namespace

namespace {

TEST(DialogButtons, EnterClicksTheDefaultOrFocusedButtonAndEscTheCancelButton)
{
    // Other focuses a plain test button, NoButton focuses the No button itself, and Memo focuses a
    // memo.
    enum class Focus { Other, NoButton, Memo };
    struct Case
    {
        const char* name;
        int qtKey;
        Focus focus;
        TModalResult expected;
    };
    const Case cases[] = {
        {"Enter from another control clicks the default button", Qt::Key_Return, Focus::Other, mrOk},
        {"Enter on a button clicks that button", Qt::Key_Return, Focus::NoButton, mrNo},
        {"Esc clicks the cancel button", Qt::Key_Escape, Focus::Other, mrCancel},
        {"a memo keeps Enter", Qt::Key_Return, Focus::Memo, mrNone},
    };
    for (const Case& c : cases) {
        TForm dialog(nullptr);
        auto* ok = new TButton(&dialog);
        ok->SetDefault(true);
        ok->SetModalResult(mrOk);
        auto* cancel = new TButton(&dialog);
        cancel->SetCancel(true);
        cancel->SetModalResult(mrCancel);
        auto* no = new TButton(&dialog);
        no->SetModalResult(mrNo);
        // A memo for the Memo row, otherwise a plain test button; either one is a tab stop.
        TWinControl* other = c.focus == Focus::Memo ? static_cast<TWinControl*>(new TMemo(&dialog))
                                                    : new TTestButton(&dialog);
        other->SetTabStop(true);
        for (TWinControl* control : {static_cast<TWinControl*>(ok), static_cast<TWinControl*>(cancel),
                                     static_cast<TWinControl*>(no), other})
            control->SetParent(&dialog);
        // Focuses the No button itself for the row that expects Enter to click the focused button.
        TWinControl* target = c.focus == Focus::NoButton ? static_cast<TWinControl*>(no) : other;
        TModalResult result = mrNone;
        dialog.OnActivate = [&](TObject*) {
            // Takes the focus first, so the key goes to the chosen control.
            target->SetFocus();
            pressKey(target, c.qtKey);
            result = dialog.ModalResult();
            // Read before forcing mrAbort, which ends the loop whatever the key did.
            dialog.SetModalResult(mrAbort);
        };
        dialog.AfterConstruction();
        dialog.ShowModal();
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

} // namespace
