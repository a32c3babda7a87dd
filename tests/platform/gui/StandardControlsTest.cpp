/*
 * Drives the standard controls on a real, shown form, by code and by synthetic keyboard and mouse
 * input, and records which events each action raises. ControlsTest registers the standard classes,
 * shows a 400x300 form and offers make and logger. make creates a control with the form as owner,
 * and logger appends a name to log_ whenever an event fires. The combo box, radio button, up-down
 * and value grid fixtures extend this in their own SetUp, then compare the control's state, the Qt
 * widget behind it and the event log. The recurring rule is that writes from code raise no change
 * event where user input would; the tests name the exceptions, such as radio clicks, OnChangingEx
 * and OnSelectCell.
 */
#include "platform/gui/Button.h"
#include "platform/gui/CheckBox.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Form.h"
#include "platform/gui/GroupBox.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Label.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/RadioButton.h"
#include "platform/gui/StandardClasses.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/ValueListEditor.h"
#include "platform/gui/canvas/Canvas.h"

#include "WindowSystemInput.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTableWidget>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace {

/// A shown form to put controls on, and a log of the events they raise.
class ControlsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before any control is made, in every fixture's SetUp.
        qx::registerStandardClasses();
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBounds(0, 0, 400, 300);
        form_->Show();
    }

    template <class T>
    T* make(TWinControl* parent = nullptr)
    {
        auto* control = new T(form_.get());
        // The parent defaults to the form. A different parent puts the control in its own group,
        // which the radio test relies on.
        control->SetParent(parent ? parent : form_.get());
        return control;
    }

    TNotifyEvent logger(const std::string& name)
    {
        // The name is captured by value so the handler keeps its own copy. this is captured too,
        // so a handler must not outlive the fixture.
        return [this, name](TObject*) { log_.push_back(name); };
    }

    std::unique_ptr<TForm> form_;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

// ---- combo box ----

class ComboBoxTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        combo_ = make<TComboBox>();
        for (const char* item : {"IIR", "FIR", "Mixed"})
            combo_->Items()->Add(item);
        combo_->OnChange = logger("change");
        combo_->OnClick = logger("click");
    }
    QComboBox* widget() const { return static_cast<QComboBox*>(combo_->Widget()); }
    void wheel(int delta)
    {
        // The local point is (5,5) inside the box, and the global point is that same point mapped
        // to the screen through the control. The delta goes in as the vertical angle, and the
        // final false marks the event as not inverted.
        QWheelEvent event(QPointF(5, 5), QPointF(combo_->ClientToScreen({5, 5}).X, combo_->ClientToScreen({5, 5}).Y),
                          QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget(), &event);
    }

    TComboBox* combo_ = nullptr;
};

TEST_F(ComboBoxTest, AddingItemsPicksNothing)
{
    EXPECT_EQ(combo_->ItemIndex(), -1);
    EXPECT_EQ(combo_->Text(), "");
}

TEST_F(ComboBoxTest, WritesFromCodeRaiseNoEvent)
{
    for (const auto style : {csDropDown, csDropDownList}) {
        combo_->SetStyle(style);
        // The items are set again after each style switch, so every pass starts from the same
        // three items.
        combo_->Items()->SetLines({"IIR", "FIR", "Mixed"});
        combo_->SetItemIndex(1);
        EXPECT_EQ(combo_->ItemIndex(), 1);
        EXPECT_EQ(combo_->Text(), "FIR");
        combo_->SetText("Mixed");
        EXPECT_EQ(combo_->Text(), "Mixed");
        combo_->SetItemIndex(-1);
        EXPECT_EQ(combo_->Text(), "");
    }
    EXPECT_EQ(log_, Log{});
}

// The item written again from code after something else changed the text,
// the items or the pick: the box shows the item's text, in either style, and
// raises nothing.
TEST_F(ComboBoxTest, AnItemWrittenAgainShowsItsTextAsItStands)
{
    struct Case
    {
        const char* what;
        std::function<void(TComboBox&)> between;
        const char* expected;
    };
    // Each case runs between two writes of index 1, and expected is the text item 1 holds by then.
    // Inserting "None" at 0 moves "IIR" to index 1, deleting index 1 moves "Mixed" up, and the
    // rebuilt list has "B" at index 1.
    const Case cases[] = {
        {"nothing", [](TComboBox&) {}, "FIR"},
        {"a text from code", [](TComboBox& c) { c.SetText("Mixed"); }, "FIR"},
        {"the text in other letters", [](TComboBox& c) { c.SetText("fir"); }, "FIR"},
        {"the item replaced", [](TComboBox& c) { c.Items()->Put(1, "FIR 2"); }, "FIR 2"},
        {"an item inserted before it", [](TComboBox& c) { c.Items()->Insert(0, "None"); }, "IIR"},
        {"the item deleted", [](TComboBox& c) { c.Items()->Delete(1); }, "Mixed"},
        {"the items made again",
         [](TComboBox& c) {
             c.Items()->Clear();
             c.Items()->SetLines({"A", "B", "C"});
         },
         "B"},
        {"another item picked and back", [](TComboBox& c) { c.SetItemIndex(2); }, "FIR"},
    };
    for (const auto style : {csDropDownList, csDropDown}) {
        for (const Case& c : cases) {
            combo_->SetStyle(style);
            combo_->Items()->SetLines({"IIR", "FIR", "Mixed"});
            combo_->SetItemIndex(1);
            c.between(*combo_);
            combo_->SetItemIndex(1);
            EXPECT_EQ(combo_->ItemIndex(), 1) << c.what;
            EXPECT_EQ(combo_->Text(), c.expected) << c.what << ", style " << style;
            // The Qt widget's own text is checked too, so Text cannot disagree with what the box
            // shows.
            EXPECT_EQ(qx::fromQt(widget()->currentText()), c.expected) << c.what << ", style " << style;
        }
    }
    EXPECT_EQ(log_, Log{});
}

TEST_F(ComboBoxTest, PickingByTheUserRaisesClickThenSelectOrElseChange)
{
    combo_->SetStyle(csDropDownList);
    combo_->SetItemIndex(0);
    // Down on a list-style box moves one item. A pick by the user raises OnClick first, then
    // OnChange.
    QTest::keyClick(widget(), Qt::Key_Down);
    EXPECT_EQ(combo_->ItemIndex(), 1);
    EXPECT_EQ(combo_->Text(), "FIR");
    EXPECT_EQ(log_, (Log{"click", "change"}));

    log_.clear();
    combo_->OnSelect = logger("select");
    QTest::keyClick(widget(), Qt::Key_Down);
    EXPECT_EQ(combo_->ItemIndex(), 2);
    EXPECT_EQ(log_, (Log{"click", "select"})) << "OnSelect takes the place of OnChange";
}

TEST_F(ComboBoxTest, TypingRaisesChange)
{
    combo_->SetStyle(csDropDown);
    widget()->lineEdit()->setFocus();
    // Each typed character raises its own change, giving two.
    QTest::keyClicks(widget()->lineEdit(), "Fi");
    EXPECT_EQ(combo_->Text(), "Fi") << "no completion from the items";
    EXPECT_EQ(qx::fromQt(widget()->currentText()), "Fi");
    EXPECT_EQ(log_, (Log{"change", "change"}));
}

TEST_F(ComboBoxTest, AHandledWheelLeavesTheItemAlone)
{
    combo_->SetStyle(csDropDownList);
    combo_->SetItemIndex(1);
    struct Case { bool handled; int expectedIndex; Log expectedLog; };
    // When the handler marks the wheel as handled, the item stays at 1. Otherwise the box turns
    // the positive delta into a move up to item 0 and raises click and change as for a user's
    // pick.
    for (const Case& c : {Case{true, 1, {"wheel"}}, Case{false, 0, {"wheel", "click", "change"}}}) {
        log_.clear();
        combo_->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
            EXPECT_EQ(delta, 120);
            log_.push_back("wheel");
            // c is captured by reference. The handler is replaced on each pass, so it only ever
            // reads the current Case.
            handled = c.handled;
        };
        wheel(120);
        EXPECT_EQ(combo_->ItemIndex(), c.expectedIndex) << "handled " << c.handled;
        EXPECT_EQ(log_, c.expectedLog) << "handled " << c.handled;
    }
}

TEST_F(ComboBoxTest, TheEditFieldsSelectionCountsUtf16Units)
{
    combo_->SetStyle(csDropDown);
    combo_->SetText("\xC3\xA9t\xF0\x9F\x8E\xB5s"); // é t (a character beyond the basic plane) s
    combo_->SetSelStart(1);
    EXPECT_EQ(combo_->SelStart(), 1);
    EXPECT_EQ(combo_->SelLength(), 0);
    combo_->SetSelLength(3);
    // Start 1 and length 3 cover the second character plus the two UTF-16 units of the third.
    EXPECT_EQ(combo_->SelText(), "t\xF0\x9F\x8E\xB5") << "the pair of surrogates counts as two";
    combo_->SetSelStart(5);
    // A negative length selects backwards from 5 down to 1, so the reported start is 1 and the
    // length 4.
    combo_->SetSelLength(-4);
    EXPECT_EQ(combo_->SelStart(), 1) << "selected backwards: SelStart is the lower end";
    EXPECT_EQ(combo_->SelLength(), 4);
    EXPECT_EQ(widget()->lineEdit()->cursorPosition(), 1) << "the caret at the start of a backward selection";
    EXPECT_EQ(log_, Log{}) << "selecting raises nothing";

    // In list style there is no line edit: selection writes have no effect, and reads give zero
    // and an empty text.
    combo_->SetStyle(csDropDownList);
    combo_->SetSelStart(2);
    combo_->SetSelLength(1);
    EXPECT_EQ(combo_->SelStart(), 0) << "no edit field in the list styles";
    EXPECT_EQ(combo_->SelLength(), 0);
    EXPECT_EQ(combo_->SelText(), "");
}

TEST_F(ComboBoxTest, TheDroppedListIsAtLeastTheDroppedWidth)
{
    combo_->SetWidth(60);
    combo_->SetDroppedWidth(250);
    combo_->SetDroppedDown(true);
    // The view's width must reach DroppedWidth even though the box itself is only 60 pixels wide.
    EXPECT_GE(widget()->view()->width(), 250);
    combo_->SetDroppedDown(false);
}

/// Draws a black column at its right edge and a red pixel at its bottom-right over the box.
class TMarkedComboBox : public TComboBox
{
public:
    using TComboBox::TComboBox;

protected:
    // Draws after the box's own painting. The marks land at the widget's true edges only if the
    // canvas spans the whole widget.
    void PaintOver(TCanvas& Canvas) override
    {
        Canvas.Brush().Color = clBlack;
        Canvas.FillRect({Width() - 3, 0, Width(), Height()});
        Canvas.SetPixel(Width() - 1, Height() - 1, clRed);
    }
};

TEST_F(ControlsTest, PaintOverCoversTheWholeBoxAtEverySizeAndStyle)
{
    auto* combo = make<TMarkedComboBox>();
    struct Case { int width, height; TComboBoxStyle style; };
    for (const Case& c : {Case{145, 21, csDropDown}, Case{300, 40, csDropDown}, Case{90, 24, csDropDownList},
                          Case{200, 30, csDropDown}}) {
        combo->SetStyle(c.style);
        combo->SetBounds(10, 10, c.width, c.height);
        const QImage shot = combo->Widget()->grab().toImage();
        // x = width-2 falls inside the three-pixel black column, and the corner must be the red
        // pixel. Together they check the right and bottom edges at each size and style.
        EXPECT_EQ(QColor(shot.pixel(c.width - 2, c.height / 2)), QColor(Qt::black)) << c.width << " x " << c.height;
        EXPECT_EQ(QColor(shot.pixel(c.width - 1, c.height - 1)), QColor(Qt::red)) << c.width << " x " << c.height;
    }
}

// ---- radio buttons and check boxes ----

class RadioButtonTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // All three radios have the form as parent, so they form one group. Their clicks log "a",
        // "b" and "c".
        for (const char* name : {"a", "b", "c"}) {
            auto* radio = make<TRadioButton>();
            radio->OnClick = logger(name);
            radios_.push_back(radio);
        }
    }
    std::vector<bool> checked() const
    {
        std::vector<bool> states;
        for (auto* r : radios_)
            states.push_back(r->Checked());
        return states;
    }

    std::vector<TRadioButton*> radios_;
};

TEST_F(RadioButtonTest, CheckingFromCodeUnchecksTheSiblingsAndRaisesClick)
{
    // Checking from code unchecks the siblings and raises the checked button's click. Writing the
    // state it already has, or unchecking, raises nothing.
    struct Step { int index; bool value; std::vector<bool> expected; Log log; };
    const Step steps[] = {
        {0, true, {true, false, false}, {"a"}},
        {2, true, {false, false, true}, {"c"}},
        {2, true, {false, false, true}, {}},   // already checked: nothing
        {2, false, {false, false, false}, {}}, // unchecking raises nothing
    };
    for (const Step& s : steps) {
        log_.clear();
        radios_[static_cast<std::size_t>(s.index)]->SetChecked(s.value);
        EXPECT_EQ(checked(), s.expected) << "radio " << s.index << " := " << s.value;
        EXPECT_EQ(log_, s.log) << "radio " << s.index << " := " << s.value;
    }
}

TEST_F(RadioButtonTest, TheUsersClickChecksOnceAndKeepsTheButtonChecked)
{
    radios_[0]->SetChecked(true);
    log_.clear();
    QTest::mouseClick(radios_[1]->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(checked(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(log_, Log{"b"});

    log_.clear();
    // A second click on the checked radio changes no state and raises no click.
    QTest::mouseClick(radios_[1]->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(checked(), (std::vector<bool>{false, true, false})) << "a checked radio stays checked";
    EXPECT_EQ(log_, Log{});
}

TEST_F(RadioButtonTest, ButtonsOfAnotherParentAreNotTouched)
{
    // A bare TWinControl serves as a panel, giving inPanel another parent and so another group.
    // Checking in one group leaves the other group's checked button alone.
    auto* panel = make<TWinControl>();
    auto* inPanel = make<TRadioButton>(panel);
    radios_[0]->SetChecked(true);
    inPanel->SetChecked(true);
    EXPECT_TRUE(radios_[0]->Checked());
    radios_[1]->SetChecked(true);
    EXPECT_TRUE(inPanel->Checked());
}

TEST_F(ControlsTest, CheckBoxRaisesClickForEveryChangeOfState)
{
    auto* box = make<TCheckBox>();
    box->OnClick = logger("click");
    // The second write repeats the state and raises nothing. The mouse click then unchecks the box
    // and raises one more click.
    box->SetChecked(true);
    box->SetChecked(true);
    EXPECT_EQ(log_, Log{"click"});
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(log_, (Log{"click", "click"}));
}

TEST_F(ControlsTest, ButtonClickSetsTheFormsModalResultBeforeOnClick)
{
    auto* button = make<TButton>();
    button->SetModalResult(mrOk);
    // The handler reads the form's ModalResult. The expected "click 1" shows that mrOk's value was
    // already set when OnClick ran.
    button->OnClick = [&](TObject*) { log_.push_back("click " + std::to_string(form_->ModalResult())); };
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(log_, Log{"click 1"});
}

// ---- up-down ----

class UpDownTest : public ControlsTest
{
protected:
    struct Raised
    {
        int positionBefore;
        int newValue;
        TUpDownDirection direction;
        // Defaulted equality compares all three fields, so a whole vector of raised events can be
        // checked in one EXPECT_EQ.
        bool operator==(const Raised&) const = default;
    };

    void SetUp() override
    {
        ControlsTest::SetUp();
        upDown_ = make<TUpDown>();
        upDown_->SetMin(-280);
        upDown_->SetMax(0);
        upDown_->SetPosition(-10);
        // Records Position as it stands when the event is raised, which shows whether the event
        // comes before the change, and answers with allow_.
        upDown_->OnChangingEx = [this](TObject* sender, bool& allow, std::int16_t value, TUpDownDirection dir) {
            EXPECT_EQ(sender, upDown_);
            raised_.push_back({upDown_->Position(), value, dir});
            allow = allow_;
        };
        upDown_->OnClick = [this](TObject*, TUDBtnType button) { clicks_.push_back(button); };
    }

    TUpDown* upDown_ = nullptr;
    std::vector<Raised> raised_;
    std::vector<TUDBtnType> clicks_;
    bool allow_ = true;
};

TEST_F(UpDownTest, WritesFromCodeRaiseChangingExBeforeThePositionChanges)
{
    struct Case { int write; bool allow; int expectedPosition; std::vector<Raised> expectedRaised; };
    // 40000 does not fit in a signed 16-bit value, so the handler sees 40000-65536 = -25536. The
    // position is still clamped to Max, 0.
    const Case cases[] = {
        {-20, true, -20, {{-10, -20, updNone}}},
        {-10, true, -10, {}},                       // same position: nothing
        {-30, false, -10, {{-10, -30, updNone}}},   // refused: the old position stays
        {50, true, 0, {{-10, 50, updNone}}},        // kept in range
        {-1000, true, -280, {{-10, -1000, updNone}}},
        {40000, true, 0, {{-10, -25536, updNone}}}, // NewValue is a signed 16-bit number
    };
    for (const Case& c : cases) {
        // The handler is detached while the position is reset to -10, so the reset is not
        // recorded, and is then put back.
        const auto handler = std::exchange(upDown_->OnChangingEx, nullptr);
        upDown_->SetPosition(-10);
        upDown_->OnChangingEx = handler;
        raised_.clear();
        allow_ = c.allow;
        upDown_->SetPosition(c.write);
        EXPECT_EQ(upDown_->Position(), c.expectedPosition) << "write " << c.write;
        EXPECT_EQ(raised_, c.expectedRaised) << "write " << c.write;
        EXPECT_TRUE(clicks_.empty());
    }
}

TEST_F(UpDownTest, ArrowClicksStepByIncrementAndStayInRange)
{
    upDown_->SetIncrement(5);
    upDown_->SetPosition(-5);
    raised_.clear();
    // From -5, one step of 5 through the "next" button reaches Max, 0.
    QTest::mouseClick(upDown_->Widget()->findChild<QToolButton*>("next"), Qt::LeftButton);
    EXPECT_EQ(upDown_->Position(), 0);
    QTest::mouseClick(upDown_->Widget()->findChild<QToolButton*>("next"), Qt::LeftButton);
    EXPECT_EQ(upDown_->Position(), 0) << "at Max the position stays";
    upDown_->ArrowClick(btPrev);
    EXPECT_EQ(upDown_->Position(), -5);
    // At Max the second step still raises 0+5 = 5, beyond Max, before the position is held at 0.
    // ArrowClick(btPrev) then raises 0-5 with updDown.
    EXPECT_EQ(raised_, (std::vector<Raised>{{-5, 0, updUp}, {0, 5, updUp}, {0, -5, updDown}}))
        << "the value raised may lie outside Min..Max";
    EXPECT_EQ(clicks_, (std::vector<TUDBtnType>{btNext, btNext, btPrev}));

    allow_ = false;
    // With allow_ false the step is raised but refused: the position stays -5 and no OnClick
    // follows.
    upDown_->ArrowClick(btPrev);
    EXPECT_EQ(upDown_->Position(), -5);
    EXPECT_EQ(clicks_.size(), 3u) << "a refused step is no click";
}

// ---- edit and label ----

TEST_F(ControlsTest, EditKeepsItsRulesForTypedText)
{
    auto* edit = make<TEdit>();
    edit->SetMaxLength(4);
    edit->SetCharCase(ecUpperCase);
    edit->OnChange = logger("change");
    edit->SetFocus();
    // The first four characters are upper-cased and accepted. "x" would pass MaxLength 4 and is
    // dropped, so four changes are logged.
    QTest::keyClicks(edit->Widget(), "ab12x");
    EXPECT_EQ(edit->Text(), "AB12");
    EXPECT_EQ(log_.size(), 4u) << "one change per accepted character";

    edit->SetText("xy");
    EXPECT_EQ(edit->Text(), "XY") << "code's text is turned too";
    edit->SetText("longer than four");
    EXPECT_EQ(edit->Text(), "LONGER THAN FOUR") << "code may write past MaxLength";
    QTest::keyClick(edit->Widget(), Qt::Key_End);
    QTest::keyClicks(edit->Widget(), "z");
    EXPECT_EQ(edit->Text(), "LONGER THAN FOUR") << "typing may not";
    QTest::keyClick(edit->Widget(), Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "LONGER THAN FOU") << "deleting may";
    edit->SetText("xy");
    // The text is "XY" by now, so the caret goes to 2, its end.
    edit->SetSelStart(static_cast<int>(edit->Text().size()));
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 0);
    edit->SelectAll();
    EXPECT_EQ(edit->SelText(), "XY");

    Word seen = 0;
    edit->OnKeyDown = [&](TObject*, Word& key, TShiftState) { seen = key; };
    QTest::keyClick(edit->Widget(), Qt::Key_Return);
    // The Qt key reaches OnKeyDown as the platform's VK_RETURN code.
    EXPECT_EQ(seen, VK_RETURN);
}

// A text written while the box is out of sight (on a hidden page) is the
// box's text at once, with its change raised; the box shows it when it is
// shown, or painted while hidden, as a box written in sight shows it, with
// the caret put at its end, and typing goes on from there.
TEST_F(ControlsTest, AnEditOutOfSightShowsTheLastTextWrittenToIt)
{
    // The group box serves as a page. Hiding it keeps its two edits out of sight, while inSight
    // stays on the form.
    auto* page = make<TGroupBox>();
    page->SetBounds(0, 0, 300, 120);
    page->SetVisible(false);
    auto* hidden = make<TEdit>(page);
    auto* painted = make<TEdit>(page);
    auto* inSight = make<TEdit>();
    for (TEdit* box : {hidden, painted, inSight})
        box->SetBounds(10, 10, 120, 24);
    inSight->SetLeft(150);
    // Only hidden logs events, so its two writes must give two changes while it is not visible.
    hidden->OnChange = logger("change");
    for (TEdit* box : {hidden, painted, inSight}) {
        box->SetText("20.0Hz");
        box->SetText("1.50KHz");
    }
    EXPECT_EQ(hidden->Text(), "1.50KHz");
    EXPECT_EQ(log_, (Log{"change", "change"}));
    // 7 is the end of "1.50KHz". The caret placed there must still be there once the page is
    // shown.
    hidden->SetSelStart(7);
    // inSight has the same size and text as the two hidden edits, so its image is the reference
    // for both.
    const QImage expected = inSight->Widget()->grab().toImage();
    EXPECT_EQ(painted->Widget()->grab().toImage(), expected) << "painted while its page is hidden";

    page->SetVisible(true);
    EXPECT_EQ(hidden->Widget()->grab().toImage(), expected) << "its page shown";
    EXPECT_EQ(hidden->SelStart(), 7);
    EXPECT_EQ(hidden->SelLength(), 0);
    hidden->SetFocus();
    // Backspace from the kept caret removes the last character, which shows that typing resumes at
    // the end.
    QTest::keyClick(hidden->Widget(), Qt::Key_Backspace);
    EXPECT_EQ(hidden->Text(), "1.50KH");

    // The caret put inside a text written out of sight.
    page->SetVisible(false);
    // The caret placed inside a text written out of sight must also be kept when the page is
    // shown.
    painted->SetText("0.71");
    painted->SetSelStart(1);
    page->SetVisible(true);
    EXPECT_EQ(painted->SelStart(), 1);
    EXPECT_EQ(painted->SelLength(), 0);
}

// The box's text area shows its colour, enabled, on a dark form, and after a change.
TEST_F(ControlsTest, AnEditIsFilledWithItsColour)
{
    form_->SetColor(0x00503C28);
    auto* edit = make<TEdit>();
    edit->SetBounds(10, 10, 160, 26);
    const auto inside = [edit] {
        const QImage shown = edit->Widget()->grab().toImage();
        // A pixel 8 from the right edge at mid height lies inside the text area, clear of the
        // frame and of the text drawn from the left.
        const QRgb p = shown.pixel(shown.width() - 8, shown.height() / 2);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    };
    EXPECT_EQ(inside(), RGB(255, 255, 255)) << "clWindow";
    edit->SetColor(0x00C0FFFF);
    EXPECT_EQ(inside(), 0x00C0FFFFU) << "pale yellow";
}

TEST_F(ControlsTest, NumbersOnlyEditTakesDigitsOnly)
{
    auto* edit = make<TEdit>();
    edit->SetNumbersOnly(true);
    edit->SetMaxLength(3);
    edit->SetFocus();
    // The letter and the point are refused. Of the digits 1, 9, 2 and 5, only the first three fit
    // MaxLength 3, giving "192".
    QTest::keyClicks(edit->Widget(), "1a9.25");
    EXPECT_EQ(edit->Text(), "192");
}

TEST_F(ControlsTest, AutoSizedLabelFollowsItsText)
{
    auto* label = make<TLabel>();
    label->SetCaption("Short");
    const int shortWidth = label->Width();
    label->SetCaption("A much longer caption");
    EXPECT_GT(label->Width(), shortWidth);

    // With AutoSize off, a shorter caption leaves the width the long caption gave.
    label->SetAutoSize(false);
    label->SetCaption("x");
    EXPECT_GT(label->Width(), shortWidth) << "without AutoSize the size stays";
}

TEST_F(ControlsTest, AGroupBoxWritesItsCaptionInItsFontColour)
{
    auto* box = make<TGroupBox>();
    box->SetBounds(0, 0, 160, 60);
    box->SetColor(clNavy);
    box->SetCaption("WWWWWWWW");
    TFont font = box->Font();
    font.Color = clWhite;
    box->SetFont(font);
    // Only the top 20 pixels, where the caption is drawn, are grabbed.
    const QImage title = box->Widget()->grab(QRect(0, 0, 160, 20)).toImage();
    int white = 0;
    for (int y = 0; y < title.height(); ++y)
        for (int x = 0; x < title.width(); ++x)
            white += qGray(title.pixel(x, y)) > 230 ? 1 : 0;
    EXPECT_GT(white, 20) << "the caption's letters are white";
}

} // namespace

namespace {

// ---- key and value grid ----

class ValueListTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        grid_ = make<TValueListEditor>();
        grid_->SetBounds(0, 0, 250, 200);
        std::vector<std::string> lines;
        for (int i = 1; i <= 20; ++i)
            lines.push_back("     U" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=  Preset " + std::to_string(i));
        grid_->Strings()->SetLines(lines);
        // Logs the cell asked for and the cell current at that moment, then answers with allow_.
        grid_->OnSelectCell = [this](TObject*, int col, int row, bool& canSelect) {
            selected_.push_back({col, row});
            currentWhenRaised_.push_back({grid_->Col(), grid_->Row()});
            canSelect = allow_;
        };
    }
    // The grid's cell (col, row) clicked with `button` through the window.
    void clickCell(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        auto* table = static_cast<QTableWidget*>(grid_->Widget());
        // The grid counts rows from 1 below the title row, while the table model counts from 0,
        // hence row - 1.
        const QRect cell = table->visualRect(table->model()->index(row - 1, col));
        QWidget* top = table->window();
        top->activateWindow();
        // The click is sent to the top window at the mapped point, so it passes through the window
        // system the way a user's click would.
        QTest::mouseClick(top->windowHandle(), button, {}, table->viewport()->mapTo(top, cell.center()));
    }
    // The form active and the grid given the focus by code. (The offscreen
    // platform gives a form shown again the focus without making it the
    // active window of the widgets; that is done here.)
    void focusGrid()
    {
        QWidget* window = form_->Widget();
        window->activateWindow();
        const auto focused = [window] { return QGuiApplication::focusWindow() == window->windowHandle(); };
        // An ASSERT inside a void helper returns only from the helper on failure; the calling test
        // keeps running.
        ASSERT_TRUE(QTest::qWaitFor(focused));
        if (!window->isActiveWindow())
            QApplication::setActiveWindow(window);
        grid_->SetFocus();
        ASSERT_TRUE(grid_->Widget()->hasFocus());
    }
    // The grid's current cell moved by code, and the log cleared.
    void startAt(int col, int row)
    {
        // The logs are cleared after both writes, so the moves made here do not count toward a
        // case.
        grid_->SetRow(row);
        grid_->SetCol(col);
        selected_.clear();
        currentWhenRaised_.clear();
    }
    void clickRow(int row)
    {
        auto* table = static_cast<QTableWidget*>(grid_->Widget());
        const QRect cell = table->visualRect(table->model()->index(row - 1, 1));
        // Unlike clickCell, this sends the click straight to the viewport and always hits column
        // 1.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }

    TValueListEditor* grid_ = nullptr;
    std::vector<std::pair<int, int>> selected_;
    // The grid's (Col, Row) as each selection was raised.
    std::vector<std::pair<int, int>> currentWhenRaised_;
    bool allow_ = true;
};

using Cells = std::vector<std::pair<int, int>>;

TEST_F(ValueListTest, RowsCountFromTheTitleRow)
{
    // 20 lines plus the title row make 21 rows. Cells(0,0) is the title "Key", and a row past the
    // end reads as empty.
    EXPECT_EQ(grid_->RowCount(), 21);
    EXPECT_EQ(grid_->Keys(5), "     U05");
    EXPECT_EQ(grid_->Cells(1, 5), "  Preset 5");
    // Looks the key up without regard to case, leading spaces included.
    EXPECT_EQ(grid_->Values("     u07"), "  Preset 7");
    EXPECT_EQ(grid_->Cells(0, 0), "Key");
    EXPECT_EQ(grid_->Cells(1, 99), "");
}

// Rows 18 pixels high and the grid line under each, the title row too:
// a 200-pixel grid shows nine rows under its title.
TEST_F(ValueListTest, RowsHaveTheGridsRowHeight)
{
    auto* table = static_cast<QTableWidget*>(grid_->Widget());
    EXPECT_EQ(table->rowHeight(0), 19);
    EXPECT_EQ(table->horizontalHeader()->height(), 19);
    // Nine rows under the title need 19 + 9*19 = 190 of the 200 pixels, so row index 8 must still
    // be visible at the bottom.
    const int lastShown = table->rowAt(table->viewport()->height() - 1);
    EXPECT_GE(lastShown, 8) << "row " << lastShown << " at the bottom";
    TFont bold = grid_->Font();
    bold.SetHeight(-13);
    bold.Style = fsBold;
    // A larger bold font must leave the row height unchanged.
    grid_->SetFont(bold);
    EXPECT_EQ(table->rowHeight(0), 19) << "a font keeps the height";
}

TEST_F(ValueListTest, EverySelectionByTheUserIsRaisedOnce)
{
    clickRow(3);
    clickRow(3);
    QTest::keyClick(grid_->Widget(), Qt::Key_Down);
    // Two clicks on row 3 raise two selections, and Down raises one more.
    EXPECT_EQ(selected_, (Cells{{1, 3}, {1, 3}, {1, 4}})) << "a click on the selected cell counts again";
    EXPECT_EQ(grid_->Row(), 4);

    allow_ = false;
    clickRow(6);
    EXPECT_EQ(grid_->Row(), 4) << "a refused cell is not taken";
}

// The grid has its first cell from the start; showing it and giving it the
// focus, or taking the focus away, is no selection.
TEST_F(ValueListTest, ShowingAndTheFocusRaiseNothing)
{
    EXPECT_EQ(grid_->Row(), 1);
    EXPECT_EQ(grid_->Col(), 0);
    form_->Hide();
    form_->Show();
    focusGrid();
    auto* edit = make<TEdit>();
    edit->SetFocus();
    grid_->SetFocus();
    form_->Hide();
    form_->Show();
    focusGrid();
    EXPECT_EQ(selected_, Cells{});
    EXPECT_EQ(grid_->Row(), 1);
    EXPECT_EQ(grid_->Col(), 0);
}

// Each selection is raised once, with its cell, before the cell moves.
TEST_F(ValueListTest, EachSelectionIsRaisedWithItsCellBeforeTheCellMoves)
{
    struct Case
    {
        const char* what;
        std::pair<int, int> from;
        std::function<void()> input;
        std::pair<int, int> raised;
    };
    // Builds an input that presses the key through the window to the grid.
    const auto key = [this](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        return [this, k, mods] { qx::test::pressThroughWindow(*grid_, k, mods); };
    };
    const std::vector<Case> cases = {
        {"a click", {0, 1}, [this] { clickCell(1, 3); }, {1, 3}},
        {"a click on the current cell", {1, 3}, [this] { clickCell(1, 3); }, {1, 3}},
        {"Down", {1, 3}, key(Qt::Key_Down), {1, 4}},
        {"Up", {1, 3}, key(Qt::Key_Up), {1, 2}},
        {"Left", {1, 3}, key(Qt::Key_Left), {0, 3}},
        {"Right", {0, 3}, key(Qt::Key_Right), {1, 3}},
        {"Home", {1, 3}, key(Qt::Key_Home), {0, 3}},
        {"End", {0, 3}, key(Qt::Key_End), {1, 3}},
        {"Ctrl+End", {0, 3}, key(Qt::Key_End, Qt::ControlModifier), {1, 20}},
        {"Ctrl+Home", {1, 20}, key(Qt::Key_Home, Qt::ControlModifier), {0, 1}},
        {"Page Down", {1, 1}, key(Qt::Key_PageDown), {1, 9}},
        {"Page Up", {1, 12}, key(Qt::Key_PageUp), {1, 4}},
        {"Row written", {1, 3}, [this] { grid_->SetRow(7); }, {1, 7}},
        {"Col written", {1, 3}, [this] { grid_->SetCol(0); }, {0, 3}},
    };
    focusGrid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAt(c.from.first, c.from.second);
        c.input();
        EXPECT_EQ(selected_, Cells{c.raised});
        // Each handler call must still see the old cell as current, which shows the event comes
        // before the move.
        EXPECT_EQ(currentWhenRaised_, Cells{c.from}) << "raised while the old cell is current";
        EXPECT_EQ(std::make_pair(grid_->Col(), grid_->Row()), c.raised);
    }

    // A drag selects the cell it starts on and each cell it enters.
    startAt(1, 1);
    auto* table = static_cast<QTableWidget*>(grid_->Widget());
    const auto centre = [table](int col, int row) {
        return table->visualRect(table->model()->index(row - 1, col)).center();
    };
    // The drag is expected to raise exactly its start cell and its end cell, in that order.
    qx::test::dragThroughWindow(table->viewport(), centre(0, 2), centre(0, 5));
    EXPECT_EQ(selected_, (Cells{{0, 2}, {0, 5}}));
    EXPECT_EQ(grid_->Row(), 5);
}

// A handler that refuses keeps the old cell; input that selects no cell, a
// key that stays on its cell, and a Row written with the current row raise
// nothing.
TEST_F(ValueListTest, ARefusedCellAndInputThatSelectsNothingKeepTheCell)
{
    focusGrid();
    startAt(1, 1);
    const auto cellIs = [this](int col, int row) { return grid_->Col() == col && grid_->Row() == row; };
    allow_ = false;
    // Refused attempts are still raised: the click asks for (0,6), Down asks for (1,2) and SetRow
    // asks for (1,9). The cell stays (1,1) through all three.
    clickCell(0, 6);
    EXPECT_TRUE(cellIs(1, 1)) << "a refused click";
    qx::test::pressThroughWindow(*grid_, Qt::Key_Down);
    EXPECT_TRUE(cellIs(1, 1)) << "a refused key";
    grid_->SetRow(9);
    EXPECT_TRUE(cellIs(1, 1)) << "a refused Row";
    EXPECT_EQ(selected_, (Cells{{0, 6}, {1, 2}, {1, 9}}));

    allow_ = true;
    selected_.clear();
    // None of these selects a cell: a right click, Up on the first row, a letter, Space, Tab,
    // writing the current row, or a click on the header.
    clickCell(1, 5, Qt::RightButton);
    qx::test::pressThroughWindow(*grid_, Qt::Key_Up);
    qx::test::pressThroughWindow(*grid_, Qt::Key_A);
    qx::test::pressThroughWindow(*grid_, Qt::Key_Space);
    qx::test::pressThroughWindow(*grid_, Qt::Key_Tab);
    grid_->SetRow(1);
    auto* table = static_cast<QTableWidget*>(grid_->Widget());
    QWidget* top = table->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      table->horizontalHeader()->mapTo(top, table->horizontalHeader()->rect().center()));
    EXPECT_EQ(selected_, Cells{});
    EXPECT_TRUE(cellIs(1, 1));
}

TEST_F(ValueListTest, ACellTheGridDoesNotHaveIsAnError)
{
    // Row 0 is the title row and 21 is past the 20 data rows. Only columns 0 and 1 exist.
    EXPECT_THROW(grid_->SetRow(0), std::out_of_range) << "the title row";
    EXPECT_THROW(grid_->SetRow(21), std::out_of_range);
    EXPECT_THROW(grid_->SetCol(2), std::out_of_range);
    EXPECT_THROW(grid_->SetCol(-1), std::out_of_range);
    EXPECT_EQ(selected_, Cells{});

    grid_->Strings()->Clear();
    // Clearing the strings leaves no data rows, so Row reads 0 and row 1 is out of range until
    // lines are set again.
    EXPECT_EQ(grid_->Row(), 0) << "no rows, no current row";
    EXPECT_THROW(grid_->SetRow(1), std::out_of_range);
    grid_->Strings()->SetLines({"k=v", "k2=v2"});
    EXPECT_EQ(grid_->Row(), 1) << "rows again, the first cell current";
    EXPECT_EQ(grid_->Col(), 0);
}

} // namespace
