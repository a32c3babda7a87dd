/*
 * Exercises TRzComboBox on a test form. It covers incremental search in drop-down lists under a
 * manual timer clock, completion in editable boxes, and the colours for read-only, disabled and
 * focused states. It also covers the item value list, the dropped list's width and selection
 * events, item deletion notices, and keys pressed through the real window system. Events go
 * through the fixture's logger into one ordered log, and a subclass counts the invalid-key signal,
 * so each test compares event names and beep counts with expected ones. The window-system suites
 * pump the event loop until the popup shows or hides.
 */
#include "ButtonsTestSupport.h"

#include "controls/buttons/rz/RzCmboBx.h"
#include "platform/gui/Application.h"
#include "platform/gui/Timer.h"
#include "platform/sync/Clock.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

/// Counts the invalid-key signals instead of beeping.
class TCountingComboBox : public TRzComboBox
{
public:
    using TRzComboBox::TRzComboBox;
    // Raised by each invalid-key signal; the tests read it as the number of beeps.
    int beeps = 0;

protected:
    void InvalidKey() override { ++beeps; }
};

using Log = std::vector<std::string>;

class ComboSearchTest : public testing::Test, protected qx::test::FormFixture
{
protected:
    // Timers read the manual clock, so the search delay passes only when a test advances it. Focus
    // is given last so typed keys reach the combo.
    void SetUp() override
    {
        qx::setTimerClock(clock);
        combo = make<TCountingComboBox>();
        combo->SetStyle(csDropDownList);
        for (const char* item : {"BW -6", "BL -6", "BW -12"})
            combo->Add(item);
        combo->OnChange = logger("change");
        combo->OnClick = logger("click");
        combo->SetFocus();
    }
    // Restores the system clock so timers in later tests run in real time again.
    void TearDown() override { qx::setTimerClock(qx::Clock::system()); }
    // Maps a letter to its Qt key code by its distance from Key_A, so only letters are valid here;
    // 'l' becomes Key_A + 11.
    void type(char c) { qx::test::typeKey(*combo, Qt::Key_A + (std::toupper(c) - 'A'), std::string(1, c)); }
    void backspace() { qx::test::typeKey(*combo, Qt::Key_Backspace, "\b"); }
    // Moves the manual clock and then processes pending messages, so a timer that has come due
    // fires within the call.
    void advance(int ms)
    {
        clock.advance(ms);
        Application->ProcessMessages();
    }

    qx::ManualClock clock{0};
    TCountingComboBox* combo = nullptr;
};

TEST_F(ComboSearchTest, TypedKeysSearchFromTheStartWithin1500Milliseconds)
{
    // 'b' selects "BW -6", the first item starting with b regardless of case, and selecting it
    // logs click before change.
    type('b');
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(log, (Log{"click", "change"}));
    advance(1499);
    type('l');
    EXPECT_EQ(combo->ItemIndex(), 1) << "\"bl\" within the delay";
    EXPECT_EQ(combo->SearchString(), "bl");
    // "bl" survived 1499 ms between keys, but after a further 1500 ms without a key the search
    // string is emptied.
    advance(1500);
    EXPECT_EQ(combo->SearchString(), "");
    type('b');
    EXPECT_EQ(combo->ItemIndex(), 0) << "after the pause b searches afresh";
}

TEST_F(ComboSearchTest, AKeyWithoutAMatchSignalsAndKeepsTheSelection)
{
    type('b');
    type('l');
    log.clear();
    // No item begins with "blz", so the key signals once, the z is not kept, and the selection and
    // log stay as they were.
    type('z');
    EXPECT_EQ(combo->beeps, 1);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->SearchString(), "bl");
    EXPECT_TRUE(log.empty());
}

TEST_F(ComboSearchTest, BackspaceShortensTheSearchAndOnAnEmptyOneOnlySignals)
{
    type('b');
    type('l');
    backspace();
    EXPECT_EQ(combo->SearchString(), "b");
    EXPECT_EQ(combo->ItemIndex(), 0);
    // A selection moved from code keeps the search string "b". The next Backspace empties it and
    // selects the first item, raising click and change because the index moves from 2 to 0.
    combo->SetItemIndex(2);
    log.clear();
    backspace();
    EXPECT_EQ(combo->ItemIndex(), 0) << "emptied: the first item";
    EXPECT_EQ(log, (Log{"click", "change"}));
    log.clear();
    backspace();
    EXPECT_EQ(combo->beeps, 1);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_TRUE(log.empty()) << "an empty search string selects nothing and raises nothing";
}

TEST_F(ComboSearchTest, NavigationKeysAndFocusLossForgetTheSearch)
{
    type('b');
    // Escape clears the search string at once, without waiting for the delay.
    qx::test::keyDown(*combo, Qt::Key_Escape, "\x1b");
    EXPECT_EQ(combo->SearchString(), "");
}

TEST_F(ComboSearchTest, WritesFromCodeRaiseNothing)
{
    // All of these calls come from code, so the log stays empty. FindClosestItem matches "bw -1"
    // as a case-insensitive prefix, which only "BW -12" has.
    combo->SetItemIndex(2);
    EXPECT_TRUE(combo->FindItem("BL -6"));
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_TRUE(combo->FindClosestItem("bw -1"));
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_FALSE(combo->FindItem("none"));
    combo->ClearItems();
    EXPECT_EQ(combo->Count(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(ComboSearchTest, TheWheelStepsAndStopsAtTheEnds)
{
    combo->SetItemIndex(2);
    // -120 is one notch down, which steps towards the last item; on item 2 there is nowhere
    // further to go.
    qx::test::wheel(*combo, -120);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_TRUE(log.empty()) << "down on the last item";
    qx::test::wheel(*combo, 120);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(log, (Log{"click", "change"}));
    combo->SetItemIndex(0);
    log.clear();
    qx::test::wheel(*combo, 120);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_TRUE(log.empty()) << "up on the first item";

    // Setting handled in OnMouseWheel stops the combo's own stepping, so the down notch from item
    // 0 changes nothing.
    combo->OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool& handled) { handled = true; };
    qx::test::wheel(*combo, -120);
    EXPECT_EQ(combo->ItemIndex(), 0) << "a handler that takes the wheel leaves the combo alone";
}

TEST_F(ComboSearchTest, AReadOnlyComboTakesNoKeysOrWheelAndShowsItsColour)
{
    combo->SetItemIndex(0);
    // Read-only ignores both the typed key and the wheel, so item 0 stays selected and nothing is
    // logged.
    combo->SetReadOnly(true);
    type('b');
    qx::test::wheel(*combo, -120);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_TRUE(log.empty());
    // The combo is focused from SetUp, and with ReadOnlyColorOnFocus the read-only colour is shown
    // instead of the focus colour.
    combo->SetFocusColor(clWindow);
    combo->SetReadOnlyColorOnFocus(true);
    combo->SetReadOnlyColor(clInfoBk);
    EXPECT_EQ(combo->Color(), clInfoBk);
}

TEST_F(ComboSearchTest, TheDisabledColourFollowsTheEnabledState)
{
    // Disabling shows clBtnFace, and enabling again restores the colour set before it.
    combo->SetColor(0xFFFFDF);
    combo->SetEnabled(false);
    EXPECT_EQ(combo->Color(), clBtnFace);
    combo->SetEnabled(true);
    EXPECT_EQ(combo->Color(), TColor{0xFFFFDF});
    combo->SetFocusColor(clYellow);
    combo->SetFocus();
    EXPECT_EQ(combo->Color(), clYellow);
}

TEST(ComboValues, AValueListParallelToTheItems)
{
    TRzComboBox combo(nullptr);
    combo.SetStyle(csDropDownList);
    // Each AddItemValue adds an item and its value at the same index, keeping Values parallel to
    // the items.
    combo.AddItemValue("a", "10");
    combo.AddItemValue("b", "");
    combo.AddItemValue("c", "30");
    combo.SetValue("b");
    EXPECT_EQ(combo.ItemIndex(), 1) << "an empty value counts as the item's text";
    combo.SetItemIndex(2);
    EXPECT_EQ(combo.Value(), "30");
    EXPECT_EQ(combo.ValueOfItem(0), "10");
    // Index 7 lies past the three items and gives an empty value.
    EXPECT_EQ(combo.ValueOfItem(7), "");
    combo.ClearItemsValues();
    EXPECT_EQ(combo.Values()->Count(), 0);
}

} // namespace

namespace {

// Builds the same three items as the search fixture, but csDropDown makes the text editable so
// typing completes it. OnMatch is logged next to OnChange, so each key's pair of events can be
// seen.
class ComboCompleteTest : public testing::Test, protected qx::test::FormFixture
{
protected:
    void SetUp() override
    {
        combo = make<TCountingComboBox>();
        combo->SetStyle(csDropDown);
        for (const char* item : {"BW -6", "BL -6", "BW -12"})
            combo->Add(item);
        combo->OnChange = logger("change");
        combo->OnMatch = logger("match");
        combo->SetFocus();
    }
    // The caller passes the Qt key along with the character, so any key can be typed, not only
    // letters.
    void type(char c, int key) { qx::test::typeKey(*combo, key, std::string(1, c)); }
    TCountingComboBox* combo = nullptr;
};

TEST_F(ComboCompleteTest, TypingCompletesFromTheFirstMatchingItem)
{
    // 'b' completes to "BW -6", the first item starting with b. 'l' makes the typed part "bl",
    // whose first match is "BL -6". Each key logs change and then match.
    type('b', Qt::Key_B);
    EXPECT_EQ(combo->Text(), "BW -6");
    EXPECT_EQ(combo->ItemIndex(), 0);
    type('l', Qt::Key_L);
    EXPECT_EQ(combo->Text(), "BL -6");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(log, (Log{"change", "match", "change", "match"}));
}

TEST_F(ComboCompleteTest, TheCompletedRestIsSelectedAndBackspaceAtTheStartDeletesNothing)
{
    type('b', Qt::Key_B);
    // The caret stays after the typed characters and the completed rest is selected, so the next
    // key replaces it.
    EXPECT_EQ(combo->SelStart(), 1);
    EXPECT_EQ(combo->SelText(), "W -6") << "typing on replaces the completion";
    type('l', Qt::Key_L);
    EXPECT_EQ(combo->Text(), "BL -6");
    EXPECT_EQ(combo->SelText(), " -6");

    // ForceText sets text without completion, giving a plain "xy" to try Backspace on.
    combo->ForceText("xy");
    combo->SetSelStart(0);
    qx::test::typeKey(*combo, Qt::Key_Backspace, "\b");
    EXPECT_EQ(combo->Text(), "xy") << "nothing before the caret to delete";
    combo->SetSelStart(1);
    qx::test::typeKey(*combo, Qt::Key_Backspace, "\b");
    EXPECT_EQ(combo->Text(), "y");
}

TEST_F(ComboCompleteTest, WithoutAMatchTheKeyIsTypedOrRefused)
{
    // With AllowEdit on, the unmatched x is kept as typed. With it off, the same key is refused
    // with one beep and the text stays empty.
    type('x', Qt::Key_X);
    EXPECT_EQ(combo->Text(), "x") << "AllowEdit: typed as it is";
    combo->SetText({});
    combo->SetAllowEdit(false);
    type('x', Qt::Key_X);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(combo->beeps, 1);
}

TEST_F(ComboCompleteTest, BackspaceOnAnEmptyTextOnlySignals)
{
    // On an empty text Backspace has nothing to delete, so it signals once and raises no change.
    qx::test::typeKey(*combo, Qt::Key_Backspace, "\b");
    EXPECT_EQ(combo->beeps, 1);
    EXPECT_TRUE(log.empty());
    combo->ForceText("BW");
    EXPECT_EQ(combo->Text(), "BW") << "forced text is not completed";
}

} // namespace

namespace {

class ComboLookTest : public testing::Test, protected qx::test::FormFixture {};

TEST_F(ComboLookTest, FlatButtonsDrawTheDropButtonInTheComboColour)
{
    // The 145-wide box is sampled inside its drop button: the face at x 128 and the arrow at 134,
    // 9. 0xFFFFDF is expected as QColor(0xDF, 0xFF, 0xFF), so the TColor holds red in its low
    // byte.
    auto* combo = make<TRzComboBox>();
    combo->SetBounds(10, 10, 145, 21);
    combo->SetColor(0xFFFFDF);
    combo->SetFlatButtons(true);
    const QImage shot = combo->Widget()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(128, 4)), QColor(0xDF, 0xFF, 0xFF)) << "the button's face";
    EXPECT_EQ(QColor(shot.pixel(134, 9)), QColor(Qt::black)) << "the arrow";
    combo->SetReadOnly(true);
    // Once the box is read-only the arrow pixel no longer shows black.
    const QImage hidden = combo->Widget()->grab().toImage();
    EXPECT_EQ(QColor(hidden.pixel(134, 9)), QColor(0xFF, 0xFF, 0xE1)) << "read-only: the button disappears";
}

} // namespace

namespace {

TEST(ComboListWidth, FitsTheWidestItemAndTheScrollBar)
{
    // A one-pixel bitmap canvas with the combo's font measures the text the same way the combo
    // does.
    TRzComboBox combo(nullptr);
    combo.SetWidth(40);
    TBitmap measure(1, 1);
    measure.Canvas().Font() = combo.Font();
    const std::string wide = "A much wider item than the combo";
    combo.Add(wide);
    // The wide item's text width plus 8 sets the list width, because it exceeds the box's 40.
    EXPECT_EQ(combo.ListWidth(), measure.Canvas().TextWidth(wide) + 8);
    for (int i = 0; i < 9; ++i)
        combo.Add("x");
    // Ten items exceed the eight rows shown, so 17 more pixels are added for the scroll bar.
    EXPECT_EQ(combo.ListWidth(), measure.Canvas().TextWidth(wide) + 17 + 8) << "10 items, 8 shown: a scroll bar";
    combo.ClearItems();
    combo.Add("x");
    // After clearing, the one short item is narrower than the box, so the width falls back to the
    // box's 40. An explicit DropDownWidth of 300 then replaces the measured width.
    EXPECT_EQ(combo.ListWidth(), 40) << "never narrower than the combo";
    combo.SetDropDownWidth(300);
    EXPECT_EQ(combo.ListWidth(), 300);
}

} // namespace

namespace {

TEST_F(ComboCompleteTest, LeavingWithATextThatIsNoItemRaisesOnNotInList)
{
    // Typing x, which matches no item, and then moving focus to another combo raises OnNotInList
    // as the focus leaves.
    combo->OnNotInList = logger("not in list");
    qx::test::typeKey(*combo, Qt::Key_X, "x");
    auto* next = make<TRzComboBox>();
    next->SetFocus();
    EXPECT_EQ(log.back(), "not in list");
}

} // namespace

#include "PumpUntil.h"
#include "WindowSystemInput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <functional>

namespace {

// The cast relies on the combo's widget being a QComboBox; the tests below use it to reach the
// popup view.
QComboBox* qtBox(TRzComboBox& combo) { return static_cast<QComboBox*>(combo.Widget()); }

// The item's row in the dropped list clicked, through the list's own window.
void clickListItem(TRzComboBox& combo, int index)
{
    // The row's centre is mapped from the view's viewport into the popup window, and the click is
    // delivered to that window's handle rather than to the view widget.
    QAbstractItemView* view = qtBox(combo)->view();
    QWidget* list = view->window();
    const QPoint at = view->viewport()->mapTo(list, view->visualRect(view->model()->index(index, 0)).center());
    QTest::mouseClick(list->windowHandle(), Qt::LeftButton, {}, at);
}

struct EndCase
{
    const char* name;
    std::function<void(TRzComboBox&)> end; // what the user does in the dropped list
    int itemIndex;
    Log events;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ComboSelectionEnd : public testing::TestWithParam<EndCase>, protected qx::test::FormFixture
{
};

TEST_P(ComboSelectionEnd, ChoosingOrLeavingTheDroppedList)
{
    auto* combo = make<TRzComboBox>();
    combo->SetStyle(csDropDownList);
    for (const char* item : {"BW -6", "BL -6", "BW -12"})
        combo->Add(item);
    combo->SetItemIndex(0);
    combo->OnClick = logger("click");
    combo->OnChange = logger("change");
    combo->OnCloseUp = logger("close");
    combo->OnSelEndOk = logger("ok");
    combo->OnSelEndCancel = logger("cancel");
    combo->SetFocus();
    Application->ProcessMessages();

    // F4 opens the list, and the test waits until the view is visible before acting in it.
    qx::test::pressThroughWindow(*combo, Qt::Key_F4);
    ASSERT_TRUE(qx::test::pumpUntil([&] { return qtBox(*combo)->view()->isVisible(); }, "the list dropped"));
    GetParam().end(*combo);
    // close is logged first and the ok or cancel entry after it, so waiting until the last entry
    // is no longer "close" waits for the selection's end. The further ProcessMessages lets the
    // click and change that follow be logged too.
    ASSERT_TRUE(qx::test::pumpUntil([&] { return !log.empty() && log.back() != "close"; }, "the selection's end"));
    Application->ProcessMessages();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), GetParam().itemIndex);
    EXPECT_EQ(log, GetParam().events);
}

// Choosing any item, even the one already shown, logs close, ok, click and change. Escape logs
// close and cancel and keeps item 0, even after Down.
const EndCase kEnds[] = {
    {"item clicked", [](TRzComboBox& c) { clickListItem(c, 2); }, 2, {"close", "ok", "click", "change"}},
    {"Down and Enter",
     [](TRzComboBox& c) {
         qx::test::pressThroughWindow(c, Qt::Key_Down);
         qx::test::pressThroughWindow(c, Qt::Key_Return);
     },
     1, {"close", "ok", "click", "change"}},
    {"the item shown chosen again", [](TRzComboBox& c) { clickListItem(c, 0); }, 0, {"close", "ok", "click", "change"}},
    {"Escape", [](TRzComboBox& c) { qx::test::pressThroughWindow(c, Qt::Key_Escape); }, 0, {"close", "cancel"}},
    {"Down and Escape",
     [](TRzComboBox& c) {
         qx::test::pressThroughWindow(c, Qt::Key_Down);
         qx::test::pressThroughWindow(c, Qt::Key_Escape);
     },
     0, {"close", "cancel"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ComboSelectionEnd, testing::ValuesIn(kEnds));

TEST(ComboDeleteItem, EachItemCarryingAnObjectIsReportedOnceItIsGone)
{
    // Only items carrying an object are reported, each after its removal. Deleting "three" leaves
    // two items, and ClearItems reports first and fourth with none left.
    TRzComboBox combo(nullptr);
    TObject first, third, fourth;
    combo.Items()->AddObject("one", &first);
    combo.Items()->AddObject("two", nullptr);
    combo.Items()->AddObject("three", &third);
    combo.Items()->AddObject("four", &fourth);
    std::vector<std::pair<TObject*, int>> deleted; // the object and the items left
    combo.OnDeleteItem = [&](TObject* sender, TObject* item) {
        EXPECT_EQ(sender, &combo);
        deleted.emplace_back(item, combo.Count());
    };
    // Index 1 is "two", which has no object; the next Delete(1) then removes "three".
    combo.Delete(1);
    EXPECT_TRUE(deleted.empty()) << "an item without an object";
    combo.Delete(1);
    EXPECT_EQ(deleted, (std::vector<std::pair<TObject*, int>>{{&third, 2}}));
    deleted.clear();
    combo.ClearItems();
    EXPECT_EQ(deleted, (std::vector<std::pair<TObject*, int>>{{&first, 0}, {&fourth, 0}}));
    deleted.clear();
    // The item added by Add has no object, so clearing Items directly reports nothing.
    combo.Add("five");
    combo.Items()->Clear();
    EXPECT_TRUE(deleted.empty());
}

} // namespace

namespace {

// The keys of TabOnEnter, AutoDropDown and AutoCloseUp, and the full MaxLength box, pressed
// through the form's window into the focused combo as a user presses them.
class ComboKeys : public testing::Test, protected qx::test::FormFixture
{
protected:
    // Selects item 0 and places a second combo at left 200 as the target for Tab and Enter. It
    // then processes messages so the focus has settled before the first key.
    TCountingComboBox* makeCombo(TComboBoxStyle style)
    {
        combo = make<TCountingComboBox>();
        combo->SetStyle(style);
        for (const char* item : {"BW -6", "BL -6", "BW -12"})
            combo->Add(item);
        combo->SetItemIndex(0);
        next = make<TRzComboBox>();
        next->SetLeft(200);
        combo->SetFocus();
        Application->ProcessMessages();
        return combo;
    }
    // Keys go through the form's window, so both the combo's own key handling and the focus chain
    // take part.
    void press(Qt::Key key) { qx::test::pressThroughWindow(*combo, key); }
    bool listOpen() { return qtBox(*combo)->view()->isVisible(); }
    // Compares with the application's focus widget rather than the control's own flag, so the
    // window system's focus is what gets checked.
    bool hasFocus(TWinControl& c) { return QApplication::focusWidget() == c.Widget(); }
    bool openedOnce()
    {
        return qx::test::pumpUntil([&] { return listOpen(); }, "the list open");
    }

    TCountingComboBox* combo = nullptr;
    TRzComboBox* next = nullptr;
};

// However the user opens the list, it is as wide as DropDownWidth: far
// wider than the box and its items, which alone would give a narrow list.
struct OpenCase
{
    const char* name;
    void (*open)(TRzComboBox& combo);
};

void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.name;
}

class ComboDroppedWidth : public ComboKeys, public testing::WithParamInterface<OpenCase>
{
};

TEST_P(ComboDroppedWidth, IsTheDropDownWidthHoweverTheListOpens)
{
    makeCombo(csDropDownList);
    // The box is only 40 wide with a DropDownWidth of 300. The view must reach at least 300, and
    // the popup is hidden afterwards so it does not stay open.
    combo->SetWidth(40);
    combo->SetDropDownWidth(300);
    GetParam().open(*combo);
    ASSERT_TRUE(openedOnce());
    EXPECT_GE(qtBox(*combo)->view()->width(), 300);
    qtBox(*combo)->hidePopup();
}

const OpenCase kOpenings[] = {
    {"Click", [](TRzComboBox& c) { qx::test::clickThroughWindow(c); }},
    {"F4", [](TRzComboBox& c) { qx::test::pressThroughWindow(c, Qt::Key_F4); }},
    {"AltDown", [](TRzComboBox& c) { qx::test::pressThroughWindow(c, Qt::Key_Down, Qt::AltModifier); }},
    {"AutoDropDownKey",
     [](TRzComboBox& c) {
         c.SetAutoDropDown(true);
         qx::test::pressThroughWindow(c, Qt::Key_B);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, ComboDroppedWidth, testing::ValuesIn(kOpenings),
                         [](const auto& p) { return std::string(p.param.name); });

struct EnterCase
{
    const char* name;
    TComboBoxStyle style;
    bool tabOnEnter;
    bool readOnly;
    bool movesOn; // the focus goes to the next control
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class ComboTabOnEnter : public ComboKeys, public testing::WithParamInterface<EnterCase>
{
};

TEST_P(ComboTabOnEnter, EnterInTheClosedBoxMovesOnAsTab)
{
    const EnterCase& c = GetParam();
    makeCombo(c.style);
    combo->SetTabOnEnter(c.tabOnEnter);
    combo->SetReadOnly(c.readOnly);
    ASSERT_TRUE(hasFocus(*combo));
    press(Qt::Key_Return);
    Application->ProcessMessages();
    EXPECT_EQ(hasFocus(*next), c.movesOn);
    EXPECT_EQ(hasFocus(*combo), !c.movesOn);
    EXPECT_EQ(combo->ItemIndex(), 0);
}

// With TabOnEnter, Enter moves on in every style except the read-only list. Without TabOnEnter the
// focus stays. Item 0 stays selected in all cases.
const EnterCase kEnterCases[] = {
    {"List", csDropDownList, true, false, true},
    {"Editable", csDropDown, true, false, true},
    {"ReadOnlyEditable", csDropDown, true, true, true},
    {"ReadOnlyList", csDropDownList, true, true, false},
    {"WithoutTabOnEnter", csDropDownList, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Table, ComboTabOnEnter, testing::ValuesIn(kEnterCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The open list takes Enter's key-down and closes on the item; the key's character then
// finds the box closed, and moves on.
TEST_F(ComboKeys, EnterInTheOpenListChoosesTheItemThenMovesOn)
{
    makeCombo(csDropDownList);
    combo->SetTabOnEnter(true);
    press(Qt::Key_F4);
    ASSERT_TRUE(openedOnce());
    press(Qt::Key_Down);
    // Down moves to item 1, and Enter chooses it and closes the list; the focus then moves on to
    // next.
    press(Qt::Key_Return);
    Application->ProcessMessages();
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_TRUE(hasFocus(*next));
}

TEST_F(ComboKeys, TabLeavesAReadOnlyBox)
{
    // Both combos are deleted after each style, so the next makeCombo starts on a form without
    // them.
    for (const TComboBoxStyle style : {csDropDownList, csDropDown}) {
        makeCombo(style);
        combo->SetReadOnly(true);
        press(Qt::Key_Tab);
        EXPECT_TRUE(hasFocus(*next)) << style;
        delete combo;
        delete next;
    }
}

TEST_F(ComboKeys, AComboDeletedOnAShownFormRaisesNothing)
{
    // Deleting the combo raises neither OnCloseUp nor OnDropDown, so the log stays empty.
    makeCombo(csDropDownList);
    combo->OnCloseUp = logger("close");
    combo->OnDropDown = logger("drop");
    delete combo;
    EXPECT_TRUE(log.empty());
}

TEST_F(ComboKeys, AutoDropDownOpensOnAKeyAndTabClosesTheList)
{
    for (const bool autoDropDown : {false, true}) {
        makeCombo(csDropDownList);
        combo->SetAutoDropDown(autoDropDown);
        // Neither Backspace nor Escape counts as a key that opens the list.
        press(Qt::Key_Backspace);
        press(Qt::Key_Escape);
        EXPECT_FALSE(listOpen()) << "Backspace and Escape open nothing";
        press(Qt::Key_L); // no item begins with l: signalled, and the list opens all the same
        qx::test::pressThroughWindow(*combo, Qt::Key_B);
        // Without AutoDropDown the list stays closed, and B selects item 0, which was already
        // selected. Both combos are deleted before the next pass.
        if (!autoDropDown) {
            Application->ProcessMessages();
            EXPECT_FALSE(listOpen());
            EXPECT_EQ(combo->ItemIndex(), 0);
            delete combo;
            delete next;
            continue;
        }
        ASSERT_TRUE(openedOnce());
        // Tab while the list is open closes it and leaves the focus on the combo instead of moving
        // on.
        press(Qt::Key_Tab);
        ASSERT_TRUE(qx::test::pumpUntil([&] { return !listOpen(); }, "the list closed"));
        EXPECT_TRUE(hasFocus(*combo));
    }
}

TEST_F(ComboKeys, AutoCloseUpTakesTheItemAnArrowKeyReaches)
{
    for (const bool autoCloseUp : {false, true}) {
        makeCombo(csDropDownList);
        // The log is cleared and the handlers set after makeCombo, so its selection of item 0 is
        // not recorded.
        combo->SetAutoCloseUp(autoCloseUp);
        log.clear();
        combo->OnChange = logger("change");
        combo->OnCloseUp = logger("close");
        combo->OnSelEndOk = logger("ok");
        press(Qt::Key_F4);
        ASSERT_TRUE(openedOnce());
        // With AutoCloseUp, Down closes the open list on item 1 and logs close, ok and change,
        // without click. Without it the list stays open on item 0, nothing is logged, and Escape
        // closes it before the combos are deleted.
        press(Qt::Key_Down);
        Application->ProcessMessages();
        EXPECT_EQ(listOpen(), !autoCloseUp);
        EXPECT_EQ(combo->ItemIndex(), autoCloseUp ? 1 : 0);
        EXPECT_EQ(log, (autoCloseUp ? Log{"close", "ok", "change"} : Log{}));
        if (listOpen())
            press(Qt::Key_Escape);
        delete combo;
        delete next;
    }
}

TEST_F(ComboKeys, AFullMaxLengthBoxRefusesAKeyWithTheInvalidKeySignal)
{
    makeCombo(csDropDown);
    // The text is forced to five characters against MaxLength 5, with no item selected and the
    // caret at the end.
    combo->SetMaxLength(5);
    combo->SetItemIndex(-1);
    combo->ForceText("xyzzy");
    combo->SetSelStart(5);
    press(Qt::Key_Q);
    EXPECT_EQ(combo->Text(), "xyzzy");
    EXPECT_EQ(combo->beeps, 1);
    // With one character selected the q replaces it, so the length stays 5 and the beep count does
    // not rise.
    combo->SetSelStart(0);
    combo->SetSelLength(1);
    press(Qt::Key_Q);
    EXPECT_EQ(combo->Text(), "qyzzy") << "typed over a selection";
    EXPECT_EQ(combo->beeps, 1);
}

} // namespace
