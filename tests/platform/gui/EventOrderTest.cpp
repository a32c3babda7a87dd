// The order of the events that the windows' layouts bind: a form with a
// control of each kind, every event written into one log, and for each case
// a show, a focus change, a change made by code or the user's input through
// the window system, compared with the events the case expects, in order.
// Each case is named by its id, so a failure names what broke.

#include "WindowSystemInput.h"
#include "platform/gui/Button.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Form.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutLoader.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/PaintBox.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/RadioButton.h"
#include "platform/gui/StandardClasses.h"
#include "platform/gui/Strings.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/ValueListEditor.h"
#include "platform/gui/canvas/Canvas.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Declared early so OrderCase::act can take the fixture by reference before the fixture class is
// defined.
class EventOrder;

struct OrderCase
{
    // Used as the instantiated test's name suffix, so each id must be unique and valid as a gtest
    // name.
    const char* id; // the test's name
    const char* name;
    std::function<void(EventOrder&)> act;
    // Compared to the log as a whole vector, so order, count and exact text all matter.
    Log expected;
    // When false, the test body does not show the form; the case starts with the form hidden and
    // the log cleared by the constructor.
    bool shownFirst = true; // the form shown, active, and the focus in edA before the case acts
};

// gtest calls this to print a parameter, so failures show the case's description instead of the
// struct's bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// A drawn control with a tab stop. One that takes the focus in its own
// handling of a press does so after its OnMouseDown; the other is focused by
// the click before the press arrives.
template <bool FocusInMouseDown> class DrawnControl : public TCustomControl
{
public:
    explicit DrawnControl(TComponent* AOwner) : TCustomControl(AOwner)
    {
        // A tab stop puts the control in the Tab order; the tabbing case expects Tab from the grid
        // to land on focusing.
        SetTabStop(true);
        if (FocusInMouseDown)
            SetFocusTakenInMouseDown();
    }

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        // The base handling comes first and is what raises OnMouseDown, so focusing logs
        // OnMouseDown before edA.OnExit and focusing.OnEnter.
        TCustomControl::MouseDown(Button, Shift, X, Y);
        // Checking the focus first stops a later press from moving the focus again, and CanFocus
        // keeps a control that cannot take it from being asked.
        if (FocusInMouseDown && !Focused() && CanFocus())
            SetFocus();
    }
};

class EventOrder : public ::testing::TestWithParam<OrderCase>
{
public:
    // Builds the form and wires each event to append a fixed entry to the log. The clear at the
    // end drops whatever setup itself raised.
    EventOrder()
    {
        qx::registerStandardClasses();
        form.SetBounds(120, 120, 440, 340);
        form.SetCaption("Event order");
        form.OnShow = note("form.OnShow");
        form.OnActivate = note("form.OnActivate");
        edA = place<TEdit>("edA", 10, 10, 100, 24);
        edB = place<TEdit>("edB", 10, 40, 100, 24);
        button = place<TButton>("button", 150, 10, 75, 25);
        radio1 = place<TRadioButton>("radio1", 150, 45, 100, 20);
        radio2 = place<TRadioButton>("radio2", 150, 70, 100, 20);
        label = place<TLabel>("label", 10, 80, 80, 20);
        // With autosize off the label keeps its 80 by 20 bounds, which the clicks and the pointer
        // moves onto it rely on.
        label->SetAutoSize(false);
        label->SetCaption("label");
        label->OnMouseLeave = note("label.OnMouseLeave");
        paint = place<TPaintBox>("paint", 10, 110, 100, 60);
        paint->OnMouseMove = [this](TObject*, TShiftState, int, int) { log.push_back("paint.OnMouseMove"); };
        combo = place<TComboBox>("combo", 150, 100, 100, 24);
        combo->SetStyle(csDropDownList);
        for (const char* item : {"one", "two", "three"})
            combo->Items()->Add(item);
        // Item 0 is picked before the log is cleared. Once OnDropDown adds its item, the list
        // holds three plus one, the 4 items the list cases expect.
        combo->SetItemIndex(0);
        combo->OnChange = note("combo.OnChange");
        combo->OnMouseWheel = [this](TObject*, TShiftState, int, TPoint, bool& Handled) {
            log.push_back("combo.OnMouseWheel");
            // Whatever the handler leaves in Handled decides whether the box still picks an item;
            // WheelHandledByOnMouseWheel sets wheelHandled to stop the pick.
            Handled = wheelHandled;
        };
        // Wired by hand because this OnClick takes a button type, not the TNotifyEvent that place
        // assigns.
        upDown = new TUpDown(&form);
        upDown->SetParent(&form);
        upDown->SetBounds(270, 10, 17, 40);
        upDown->SetMax(10);
        // Max 10 with position 5 leaves room for 7 from code and for a step up to 6 from the
        // arrow.
        upDown->SetPosition(5);
        upDown->OnChangingEx = [this](TObject*, bool&, std::int16_t NewValue, TUpDownDirection Direction) {
            // Names indexed by Direction, read as none, up and down.
            const char* direction[] = {"none", "up", "down"};
            log.push_back("upDown.OnChangingEx " + std::to_string(NewValue) + " " + direction[Direction]);
        };
        upDown->OnClick = [this](TObject*, TUDBtnType Button) {
            log.push_back(std::string("upDown.OnClick ") + (Button == btNext ? "next" : "prev"));
        };
        // Also wired by hand: only OnEnter, OnExit and OnSelectCell are logged, the cell as
        // column,row.
        grid = new TValueListEditor(&form);
        grid->SetParent(&form);
        grid->SetBounds(150, 140, 270, 180);
        // Four key=value rows. A grid row is one more than its model row: model row 2 is grid row
        // 3, and a freshly shown grid reports row 1.
        grid->Strings()->SetLines({"U01=one", "U02=two", "U03=three", "U04=four"});
        grid->OnEnter = note("grid.OnEnter");
        grid->OnExit = note("grid.OnExit");
        grid->OnSelectCell = [this](TObject*, int ACol, int ARow, bool&) {
            log.push_back("grid.OnSelectCell " + std::to_string(ACol) + "," + std::to_string(ARow));
        };
        focusing = place<DrawnControl<true>>("focusing", 300, 10, 40, 40);
        drawn = place<DrawnControl<false>>("drawn", 350, 10, 40, 40);
        popup = new TPopupMenu(&form);
        popupItem = new TMenuItem(&form);
        popupItem->SetCaption("Delete");
        popup->Items()->Add(popupItem);
        // Logs whether a popup is already up, then disables the item. The menu shown afterwards
        // reports the item disabled only if this ran before it opened.
        popup->OnPopup = [this](TObject*) {
            log.push_back(std::string("popup.OnPopup, menu open: ") +
                          (QApplication::activePopupWidget() ? "yes" : "no"));
            popupItem->SetEnabled(false);
        };
        label->SetPopupMenu(popup);
        // Logs visibility while closing, then answers with closeAction: caHide unless a case
        // changes it.
        form.OnClose = [this](TObject*, TCloseAction& Action) {
            log.push_back(std::string("form.OnClose, shown: ") + (form.Widget()->isVisible() ? "yes" : "no"));
            Action = closeAction;
        };
        form.OnHide = [this](TObject*) {
            log.push_back(std::string("form.OnHide, shown: ") + (form.Widget()->isVisible() ? "yes" : "no"));
        };
        // Makes edA the control that takes the focus on show, hence edA.OnEnter in FormShown.
        form.SetActiveControl(edA);
        log.clear();
    }

    ~EventOrder() override
    {
        // Hides both forms before the members are destroyed; other is shown by the activation and
        // modal cases.
        other.Hide();
        form.Hide();
    }

    // The form shown and active with the focus in edA, the log empty. False
    // when the form never came to hold the keys.
    bool showWithFocusInEdA()
    {
        // Returns false when the form never held the keys; the test then fails on that instead of
        // comparing a log with stray activation events.
        if (!showAndWait(form))
            return false;
        edA->SetFocus();
        // Delivers the focus events now, so the clear below removes them together with the show's
        // events.
        QApplication::processEvents();
        log.clear();
        return true;
    }

    // Shows a form, which asks for its activation, and waits (bounded) until
    // the window system has made it the active window and given it the
    // keyboard: an activation that lands after a case has begun to act would
    // come in the middle of the events it watches. False when it never does.
    static bool showAndWait(TForm& f)
    {
        f.Show();
        return qx::test::inputArrives([&] { return qx::test::holdsTheKeys(f.Widget()); });
    }

    // These go through the window rather than calling handlers, so the toolkit produces the events
    // in its own order.
    void click(TControl& control) { qx::test::clickThroughWindow(control); }
    void key(Qt::Key k) { qx::test::pressThroughWindow(form, k); }
    void type(const std::string& text) { qx::test::typeThroughWindow(form, text); }

    // A wheel notch over the box, as the window system delivers it to the widget.
    void wheel(TControl& control, int delta)
    {
        QWidget* w = control.Widget();
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        // A delta of -120 is one notch down. The event is aimed at the widget's centre, with its
        // global point mapped from there.
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent delivers synchronously, so the handlers' entries are in the log when this
        // returns.
        QApplication::sendEvent(w, &event);
    }

    // The mouse moved to a point of a control, through its window.
    void moveTo(TControl& control, QPoint at)
    {
        QWidget* top = control.Widget()->window();
        // QTest moves the mouse in window coordinates, so the point is mapped from the control
        // into its top-level window. The processEvents that follows delivers the enter and leave
        // events.
        QTest::mouseMove(top->windowHandle(), control.Widget()->mapTo(top, at));
        QApplication::processEvents();
    }

    // Pressed at `from` inside the control, moved with the button held and
    // let go at `to`, through its window.
    void drag(TControl& control, QPoint from, QPoint to)
    {
        moveTo(control, from);
        // Clearing after the move to from drops the enter and move events of getting there, so
        // only the drag's own events are compared.
        log.clear();
        qx::test::dragThroughWindow(control.Widget(), from, to);
    }

    TNotifyEvent note(const std::string& entry)
    {
        // entry is captured by value, so the returned handler outlives the argument.
        return [this, entry](TObject*) { log.push_back(entry); };
    }

    TForm form{nullptr};
    // A second form that takes the activation away, and that the modal case runs.
    TForm other{nullptr};
    TEdit* edA = nullptr;
    TEdit* edB = nullptr;
    TButton* button = nullptr;
    TRadioButton* radio1 = nullptr;
    TRadioButton* radio2 = nullptr;
    TLabel* label = nullptr;
    TPaintBox* paint = nullptr;
    TComboBox* combo = nullptr;
    TUpDown* upDown = nullptr;
    TValueListEditor* grid = nullptr;
    DrawnControl<true>* focusing = nullptr;
    DrawnControl<false>* drawn = nullptr;
    TPopupMenu* popup = nullptr;
    TMenuItem* popupItem = nullptr;
    bool wheelHandled = false;
    TCloseAction closeAction = caHide;
    Log log;

private:
    // A control on the form whose click, mouse, focus and key events are logged.
    template <class T>
    T* place(const std::string& name, int left, int top, int width, int height)
    {
        auto* control = new T(&form);
        control->SetParent(&form);
        control->SetBounds(left, top, width, height);
        control->OnClick = note(name + ".OnClick");
        control->OnMouseDown = [this, name](TObject*, TMouseButton, TShiftState Shift, int, int) {
            // A second press that counts as a double click is logged with a " double" suffix.
            log.push_back(name + ".OnMouseDown" + (Shift.Contains(ssDouble) ? " double" : ""));
        };
        control->OnMouseUp = [this, name](TObject*, TMouseButton, TShiftState, int, int) {
            log.push_back(name + ".OnMouseUp");
        };
        // Focus and key events are wired only for controls derived from TWinControl.
        if constexpr (std::is_base_of_v<TWinControl, T>) {
            control->OnEnter = note(name + ".OnEnter");
            control->OnExit = note(name + ".OnExit");
            control->OnKeyDown = [this, name](TObject*, Word& Key, TShiftState) {
                log.push_back(name + ".OnKeyDown " + std::to_string(Key));
            };
            control->OnKeyPress = [this, name](TObject*, char16_t& Key) {
                log.push_back(name + ".OnKeyPress " + std::to_string(static_cast<int>(Key)));
            };
        }
        // Only edits get OnChange here; the combo's OnChange is wired in the constructor.
        if constexpr (std::is_same_v<T, TEdit>)
            control->OnChange = note(name + ".OnChange");
        return control;
    }
};

TEST_P(EventOrder, RaisesTheEventsTheTableGivesInItsOrder)
{
    const OrderCase& c = GetParam();
    if (c.shownFirst) {
        ASSERT_TRUE(showWithFocusInEdA()) << "the form active and holding the keys";
    }
    c.act(*this);
    // Lets events queued by the act reach their handlers before the log is compared.
    QApplication::processEvents();
    EXPECT_EQ(log, c.expected);
}

// The click's selection: a handler of OnMouseDown runs after the box placed
// its caret, so what it selects stays selected.
void clickIntoBoxThatSelectsOnMouseDown(EventOrder& t)
{
    t.edB->SetText("192");
    // Clearing after SetText drops the OnChange it raised.
    t.log.clear();
    const TMouseEvent logged = t.edB->OnMouseDown;
    // Wraps the logging handler: it logs first, then selects all. If the box placed its caret
    // after OnMouseDown, the selection read below would come out empty.
    t.edB->OnMouseDown = [&t, logged](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        logged(Sender, Button, Shift, X, Y);
        t.edB->SelectAll();
    };
    t.click(*t.edB);
    t.log.push_back("edB selected: " + t.edB->SelText());
}

// A form made from a layout that shows it: OnCreate once the layout is read
// (its controls are there), then the show; the size the layout gives raises
// no OnResize.
void makeFormFromALayout(EventOrder& t)
{
    // Local, so it is destroyed when the case returns.
    TForm made(nullptr);
    // The case expects yes, no: the edit has been read, yet the form is not visible, even though
    // the layout says Visible = True.
    made.OnCreate = [&](TObject*) {
        t.log.push_back(std::string("made.OnCreate, edit there: ") +
                        (made.FindComponent("edMade") ? "yes" : "no") +
                        ", shown: " + (made.Widget()->isVisible() ? "yes" : "no"));
    };
    made.OnShow = t.note("made.OnShow");
    // Wired only to show that the size the layout gives raises no OnResize.
    made.OnResize = t.note("made.OnResize");
    qx::loadLayoutText(made,
                       "object fmMade: TForm\n  Left = 40\n  Top = 40\n  Width = 300\n  Height = 200\n"
                       "  Visible = True\n  object edMade: TEdit\n    Left = 10\n    Top = 10\n  end\nend\n",
                       "Made.layout");
    made.AfterConstruction();
    // Hides the made form before it is destroyed; it has no OnHide, so the log is unchanged.
    made.Hide();
}

// The list of a combo box opened by `open`: OnDropDown comes before it opens,
// so the item its handler adds is in the list. The list is read once it is
// open as the window system has it, holding the keyboard (Qt grabs it for
// the list): a grab that arrives after the list has closed again would move
// the activation off the form and back. Once closed, the keyboard is back on
// the form before the case ends.
void openComboList(EventOrder& t, const std::function<void()>& open)
{
    auto* box = static_cast<QComboBox*>(t.combo->Widget());
    // The logged visibility must read no, which proves OnDropDown runs before the list opens. The
    // added item brings the list to 4 rows.
    t.combo->OnDropDown = [&t, box](TObject*) {
        t.log.push_back(std::string("combo.OnDropDown, list open: ") +
                        (box->view()->isVisible() ? "yes" : "no"));
        t.combo->Items()->Add("added");
    };
    open();
    // The view sits inside its own popup window, and that window is the one that must receive the
    // keyboard.
    QWidget* list = box->view()->window();
    if (!qx::test::inputArrives(
            [list] { return list->isVisible() && QGuiApplication::focusWindow() == list->windowHandle(); }))
        t.log.push_back("the list never held the keyboard");
    t.log.push_back(std::string("list open: ") + (box->view()->isVisible() ? "yes, " : "no, ") +
                    std::to_string(box->view()->model()->rowCount()) + " items");
    // Waiting for the form to hold the keys again keeps a late activation change out of this
    // case's log and out of the next case.
    box->hidePopup();
    QWidget* form = t.form.Widget();
    if (!qx::test::inputArrives([form] {
            return qx::test::holdsTheKeys(form) && QGuiApplication::focusWindow() == form->windowHandle();
        }))
        t.log.push_back("the keyboard never came back to the form");
}

// The right button over a control with a popup menu: OnPopup comes before the
// menu opens, so what its handler sets shows in the menu.
void openPopupMenu(EventOrder& t)
{
    QWidget* w = t.label->Widget();
    QWidget* top = w->window();
    // A right click 5 pixels into the label, mapped into top-level window coordinates.
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, w->mapTo(top, QPoint(5, 5)));
    (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; },
                          qx::test::kInputWaitMs);
    // Null when no popup is active or it is not a QMenu, which logs menu open: no.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Enabled only when the menu exists and has at least one action whose first action is enabled.
    const bool enabled = menu && !menu->actions().isEmpty() && menu->actions().front()->isEnabled();
    t.log.push_back(std::string("menu open: ") + (menu ? "yes" : "no") +
                    ", item enabled: " + (enabled ? "yes" : "no"));
    if (menu)
        menu->close();
}

const OrderCase kCases[] = {
    // ---- show and activation ----
    {"FormShown",
     "a form shown: OnShow, OnActivate, then OnEnter of the control holding the focus",
     [](EventOrder& t) { EXPECT_TRUE(EventOrder::showAndWait(t.form)); },
     {"form.OnShow", "form.OnActivate", "edA.OnEnter"},
     false},
    {"FormShownAgainComesToTheFront",
     "a form shown again while another is active comes to the front and raises OnActivate alone",
     [](EventOrder& t) {
         // The fixture has already shown form; after other takes the activation, showing form
         // again should raise only OnActivate.
         EXPECT_TRUE(EventOrder::showAndWait(t.other));
         EXPECT_TRUE(EventOrder::showAndWait(t.form));
         t.log.push_back(qx::test::onTopAtItsCentre(t.form.Widget()) ? "form in front" : "form behind");
     },
     {"form.OnActivate", "form in front"}},
    {"FormMadeFromALayout",
     "a form made from a layout: OnCreate once it is read, then OnShow; no OnResize",
     makeFormFromALayout,
     {"made.OnCreate, edit there: yes, shown: no", "made.OnShow"},
     false},
    {"FormSizedFromCode",
     "a form sized from code raises OnResize, the new size the last; the same size again raises nothing",
     [](EventOrder& t) {
         // Under a window manager the window's former size can come back
         // once more on the way (one OnResize more); the handler reads the
         // size the form settles at.
         int resizes = 0;
         // The handler captures the local counter by reference, which is why it is reset to
         // nullptr before the lambda returns.
         t.form.OnResize = [&t, &resizes](TObject*) {
             ++resizes;
             t.log.push_back("form.OnResize " + std::to_string(t.form.Width()));
         };
         t.form.SetWidth(400);
         QApplication::processEvents();
         // Keeps only the last entry, so one extra OnResize through the old width cannot fail the
         // case: 440 then 400 reduces to form.OnResize 400.
         t.log = {t.log.empty() ? "no OnResize" : t.log.back()};
         resizes = 0;
         t.form.SetWidth(400);
         t.log.push_back("again: " + std::to_string(resizes));
         t.form.OnResize = nullptr;
     },
     {"form.OnResize 400", "again: 0"}},
    {"CloseHidesAfterOnClose",
     "Close: OnClose while the form shows, then it hides and OnHide",
     [](EventOrder& t) { t.form.Close(); },
     {"form.OnClose, shown: yes", "form.OnHide, shown: no"}},
    {"CloseKeptByCaNone",
     "Close with OnClose answering caNone: the form stays and raises no OnHide",
     [](EventOrder& t) {
         t.closeAction = caNone;
         t.form.Close();
         t.log.push_back(t.form.Widget()->isVisible() ? "form shown" : "form hidden");
     },
     {"form.OnClose, shown: yes", "form shown"}},
    {"HideFromCode",
     "Hide from code: OnHide alone",
     [](EventOrder& t) { t.form.Hide(); },
     {"form.OnHide, shown: no"}},
    {"ModalLoopEnded",
     "a modal loop ended by ModalResult: OnClose while it shows, then OnHide",
     [](EventOrder& t) {
         // Setting ModalResult inside OnShow ends the modal loop without any input.
         t.other.OnShow = [&t](TObject*) { t.other.SetModalResult(mrOk); };
         t.other.OnClose = [&t](TObject*, TCloseAction&) {
             t.log.push_back(std::string("other.OnClose, shown: ") +
                             (t.other.Widget()->isVisible() ? "yes" : "no"));
         };
         t.other.OnHide = [&t](TObject*) {
             t.log.push_back(std::string("other.OnHide, shown: ") +
                             (t.other.Widget()->isVisible() ? "yes" : "no"));
         };
         t.other.ShowModal();
     },
     {"other.OnClose, shown: yes", "other.OnHide, shown: no"}},

    // ---- focus ----
    {"TabMovesTheFocus",
     "Tab: OnKeyDown, then OnExit of the control left and OnEnter of the next",
     [](EventOrder& t) { t.key(Qt::Key_Tab); },
     {"edA.OnKeyDown 9", "edA.OnExit", "edB.OnEnter"}},
    {"SetFocusFromCode",
     "SetFocus from code: OnExit, then OnEnter",
     [](EventOrder& t) { t.edB->SetFocus(); },
     {"edA.OnExit", "edB.OnEnter"}},
    {"ClickIntoAnEdit",
     "a click into an edit: the focus moves first, then the box's own press, then OnMouseDown",
     clickIntoBoxThatSelectsOnMouseDown,
     {"edA.OnExit", "edB.OnEnter", "edB.OnMouseDown", "edB.OnMouseUp", "edB.OnClick", "edB selected: 192"}},

    // ---- changes made by code ----
    {"EditTextFromCode",
     "an edit's text from code raises OnChange",
     [](EventOrder& t) { t.edA->SetText("abc"); },
     {"edA.OnChange"}},
    {"SameEditTextFromCode",
     "the same text from code raises nothing",
     [](EventOrder& t) {
         t.edA->SetText("abc");
         t.log.clear();
         // Same text as before, so no OnChange is expected.
         t.edA->SetText("abc");
     },
     {}},
    {"RadioButtonCheckedFromCode",
     "a radio button checked from code raises its OnClick, once",
     [](EventOrder& t) {
         t.radio2->SetChecked(true);
         // Checked twice: only the first change counts, so one OnClick is expected.
         t.radio2->SetChecked(true);
     },
     {"radio2.OnClick"}},
    {"ComboItemFromCode",
     "a combo box's item from code raises nothing",
     [](EventOrder& t) { t.combo->SetItemIndex(2); },
     {}},
    {"UpDownPositionFromCode",
     "an up-down's position from code raises OnChangingEx first",
     [](EventOrder& t) { t.upDown->SetPosition(7); },
     {"upDown.OnChangingEx 7 none"}},

    // ---- keys ----
    {"TypedCharacter",
     "a typed character: OnKeyDown, OnKeyPress, then the text changes",
     [](EventOrder& t) { t.type("x"); },
     {"edA.OnKeyDown 88", "edA.OnKeyPress 120", "edA.OnChange"}},
    {"EnterWithoutADefaultButton",
     "Enter without a default button: OnKeyDown and OnKeyPress 13",
     [](EventOrder& t) { t.key(Qt::Key_Return); },
     {"edA.OnKeyDown 13", "edA.OnKeyPress 13"}},
    {"EnterWithADefaultButton",
     "Enter with a default button: the button's OnClick alone",
     [](EventOrder& t) {
         // With a default button, Return reaches only the button; edA logs no key events.
         t.button->SetDefault(true);
         t.key(Qt::Key_Return);
     },
     {"button.OnClick"}},
    {"EscWithACancelButton",
     "Esc with a cancel button: the button's OnClick alone",
     [](EventOrder& t) {
         t.button->SetCancel(true);
         t.key(Qt::Key_Escape);
     },
     {"button.OnClick"}},

    // ---- mouse ----
    {"ButtonClicked",
     "a button clicked: focus, OnMouseDown, then the button's own OnClick before OnMouseUp",
     [](EventOrder& t) { t.click(*t.button); },
     {"edA.OnExit", "button.OnEnter", "button.OnMouseDown", "button.OnClick", "button.OnMouseUp"}},
    {"RadioButtonClicked",
     "a radio button clicked: its OnClick comes from its own handling, before OnMouseUp",
     [](EventOrder& t) { t.click(*t.radio2); },
     {"edA.OnExit", "radio2.OnEnter", "radio2.OnMouseDown", "radio2.OnClick", "radio2.OnMouseUp"}},
    {"DisabledEditClicked",
     "a disabled edit clicked raises nothing",
     [](EventOrder& t) {
         t.edB->SetEnabled(false);
         t.click(*t.edB);
     },
     {}},
    {"DisabledLabelClicked",
     "a disabled label clicked raises nothing",
     [](EventOrder& t) {
         t.label->SetEnabled(false);
         t.click(*t.label);
     },
     {}},
    {"LabelDisabledByItsMouseDown",
     "a label that its OnMouseDown disables still ends the click",
     [](EventOrder& t) {
         // Wraps the logging handler, then disables the label. The first click still completes
         // with OnMouseUp and OnClick; the second click, on the disabled label, adds nothing.
         const TMouseEvent logged = t.label->OnMouseDown;
         t.label->OnMouseDown = [&t, logged](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
             logged(Sender, Button, Shift, X, Y);
             t.label->SetEnabled(false);
         };
         t.click(*t.label);
         t.click(*t.label);
     },
     {"label.OnMouseDown", "label.OnMouseUp", "label.OnClick"}},
    {"LabelClicked",
     "a label clicked: OnMouseDown, OnMouseUp, OnClick; the focus stays",
     [](EventOrder& t) { t.click(*t.label); },
     {"label.OnMouseDown", "label.OnMouseUp", "label.OnClick"}},
    {"DrawnControlFocusedByTheClick",
     "a drawn control clicked: the click focuses it first, then OnMouseDown, OnMouseUp, OnClick",
     [](EventOrder& t) { t.click(*t.drawn); },
     {"edA.OnExit", "drawn.OnEnter", "drawn.OnMouseDown", "drawn.OnMouseUp", "drawn.OnClick"}},
    {"DrawnControlTakingTheFocusInItsPress",
     "a drawn control that takes the focus in its own press: OnMouseDown, then OnExit and OnEnter",
     [](EventOrder& t) { t.click(*t.focusing); },
     {"focusing.OnMouseDown", "edA.OnExit", "focusing.OnEnter", "focusing.OnMouseUp", "focusing.OnClick"}},
    {"DrawnControlTakingTheFocusTabbedTo",
     "Tab from the grid to a drawn control that takes the focus in its press",
     [](EventOrder& t) {
         // Focusing the grid and clearing the log makes Tab the only input. No press is involved,
         // so focusing is entered by the Tab alone.
         t.grid->SetFocus();
         t.log.clear();
         t.key(Qt::Key_Tab);
     },
     {"grid.OnExit", "focusing.OnEnter"}},
    {"PaintBoxPainted",
     "a paint box painted raises OnPaint, which draws on its canvas",
     [](EventOrder& t) {
         // OnPaint fills the box red. grab() renders the widget, so pixel 50,30, the middle of the
         // 100 by 60 box, shows whether the handler's drawing reached the screen.
         t.paint->OnPaint = [&t](TObject*) {
             t.log.push_back("paint.OnPaint");
             t.paint->Canvas()->Brush().Color = clRed;
             t.paint->Canvas()->FillRect({0, 0, t.paint->Width(), t.paint->Height()});
         };
         const QImage shown = t.paint->Widget()->grab().toImage();
         t.log.push_back(shown.pixelColor(50, 30) == QColor(Qt::red) ? "shown red" : "not shown");
     },
     {"paint.OnPaint", "shown red"}},
    {"DragOutOfADrawnControl",
     "a drag out of a drawn control: moves while held, no click",
     [](EventOrder& t) { t.drag(*t.paint, QPoint(5, 5), QPoint(150, 5)); },
     {"paint.OnMouseDown", "paint.OnMouseMove", "paint.OnMouseUp"}},
    {"PointerLeavingALabel",
     "the pointer leaving a label raises OnMouseLeave",
     [](EventOrder& t) {
         t.moveTo(*t.label, QPoint(5, 5));
         t.log.clear();
         // Form point 50,250 lies below the label, the paint box and the up-down, and left of the
         // grid and the combo, so only OnMouseLeave is expected.
         t.moveTo(t.form, QPoint(50, 250));
     },
     {"label.OnMouseLeave"}},
    {"WheelOverAComboBox",
     "a wheel notch over a combo box: OnMouseWheel first, then the pick",
     [](EventOrder& t) { t.wheel(*t.combo, -120); },
     {"combo.OnMouseWheel", "combo.OnClick", "combo.OnChange"}},
    {"WheelHandledByOnMouseWheel",
     "a wheel notch that OnMouseWheel handles picks nothing",
     [](EventOrder& t) {
         t.wheelHandled = true;
         t.wheel(*t.combo, -120);
     },
     {"combo.OnMouseWheel"}},
    {"ComboListOpenedByAClick",
     "a click opens a combo box's list: OnDropDown before it opens",
     [](EventOrder& t) {
         // Focusing the combo first keeps edA.OnExit and combo.OnEnter out of the log, which
         // leaves OnDropDown coming before combo.OnMouseDown.
         t.combo->SetFocus();
         t.log.clear();
         openComboList(t, [&t] { t.click(*t.combo); });
     },
     {"combo.OnDropDown, list open: no", "combo.OnMouseDown", "list open: yes, 4 items"}},
    {"ComboListOpenedByF4",
     "F4 opens a combo box's list: OnDropDown before it opens",
     [](EventOrder& t) {
         t.combo->SetFocus();
         t.log.clear();
         openComboList(t, [&t] { t.key(Qt::Key_F4); });
     },
     {"combo.OnKeyDown 115", "combo.OnDropDown, list open: no", "list open: yes, 4 items"}},
    {"ComboItemPickedWithOnSelect",
     "an item picked by a key: OnClick, then OnSelect in place of OnChange",
     [](EventOrder& t) {
         // Down picks item 1, which raises OnClick and then OnSelect instead of OnChange.
         // SetItemIndex(0) afterwards adds nothing, since changes made from code are silent.
         t.combo->OnSelect = t.note("combo.OnSelect");
         t.combo->SetFocus();
         t.log.clear();
         t.key(Qt::Key_Down);
         t.combo->SetItemIndex(0);
     },
     {"combo.OnKeyDown 40", "combo.OnClick", "combo.OnSelect"}},
    {"PopupMenuOpenedByTheRightButton",
     "the right button opens a popup menu: OnPopup before it opens",
     openPopupMenu,
     {"label.OnMouseDown", "popup.OnPopup, menu open: no", "menu open: yes, item enabled: no"}},
    {"UpDownArrowClicked",
     "an up-down's arrow clicked: OnChangingEx before the step, then OnClick",
     [](EventOrder& t) {
         QWidget* w = t.upDown->Widget();
         // The upper quarter of the up-down is its up arrow, which steps the position from 5 to 6.
         qx::test::clickThroughWindow(w, QPoint(w->width() / 2, w->height() / 4));
     },
     {"upDown.OnChangingEx 6 up", "upDown.OnClick next"}},

    // ---- the key and value grid ----
    {"GridShown",
     "a grid shown has a current cell and raises no OnSelectCell",
     [](EventOrder& t) {
         EXPECT_TRUE(EventOrder::showAndWait(t.form));
         // Keeps only the grid's entries, so the show's own events do not matter here.
         std::erase_if(t.log, [](const std::string& entry) { return !entry.starts_with("grid"); });
         t.log.push_back("grid row " + std::to_string(t.grid->Row()));
     },
     {"grid row 1"},
     false},
    {"GridFocused",
     "a grid focused raises OnEnter and no OnSelectCell",
     [](EventOrder& t) { t.grid->SetFocus(); },
     {"edA.OnExit", "grid.OnEnter"}},
    {"GridRowFromCode",
     "a grid's row written from code raises OnSelectCell, with the current column",
     [](EventOrder& t) { t.grid->SetRow(3); },
     {"grid.OnSelectCell 0,3"}},
    {"ClickOnAGridCell",
     "a click on a grid's cell, also the current one, raises OnSelectCell",
     [](EventOrder& t) {
         auto* table = static_cast<QTableWidget*>(t.grid->Widget());
         // Model cell row 2, column 1 is grid cell 1,3. It is clicked twice, and each click is
         // expected to raise OnSelectCell, the second on the cell that is already current.
         const QPoint cell = table->visualRect(table->model()->index(2, 1)).center();
         qx::test::clickThroughWindow(table->viewport(), cell);
         qx::test::clickThroughWindow(table->viewport(), cell);
     },
     {"edA.OnExit", "grid.OnEnter", "grid.OnSelectCell 1,3", "grid.OnSelectCell 1,3"}},
};

// Each instance is named by its case's id, so a failure names the case that broke.
INSTANTIATE_TEST_SUITE_P(Table, EventOrder, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OrderCase>& p) {
                             return std::string(p.param.id);
                         });

} // namespace
