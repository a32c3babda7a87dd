// The PEQ band grid: typed values through the row handlers, the events it
// raises, the row highlight, bypass, layout, names and bad row numbers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "WindowSystemInput.h"
#include "controls/buttons/rz/RzButton.h"
#include "controls/buttons/rz/RzCmboBx.h"
#include "controls/buttons/rz/RzLabel.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Form.h"
#include "platform/gui/ItemStrings.h"
#include "platform/gui/Keys.h"
#include "platform/gui/PropertyRegistry.h"
#include "platform/gui/UpDown.h"
#include "response/PeqBoxRules.h"
#include "response/TMyPEQType8.h"

namespace {

// Tests of the PEQ band grid TMyPEQType8 and of its seven-type twin TMyPEQAllpass2Steps, driven
// through the grid's own row handlers and read back through its getters, boxes and widgets. The
// fixture owns one form that parents every grid a test makes. makeGrid sizes and colours a grid as
// an output grid and makes it record each Change sender in changes_, in order. type() writes text
// into one of a row's three boxes and passes it on through the Enter or exit handler of that box's
// column, the way a user's entry reaches the grid.
class PeqGrid : public ::testing::Test
{
protected:
    // The form is made without an owner and is the owner and parent of every grid made through
    // makeGrid.
    PeqGrid() : form_(std::make_unique<TForm>(nullptr)) {}

    // A grid as the forms load an output grid: 452 x 260, six rows.
    template <class Grid = TMyPEQType8> Grid& makeGrid()
    {
        auto* grid = new Grid(form_.get());
        grid->SetParent(form_.get());
        // Six rows are shown; the layout test expects rows 0 to 5 visible and row 6 hidden.
        grid->SetChannelNumber(6);
        // 452 x 260 gives the layout test's numbers: a column width of 76 and a row height of 38.
        grid->SetBounds(0, 0, 452, 260);
        grid->SetLabelColor(clBackground);
        grid->SetEditBackColor(14474460);
        grid->SetBypassBackColor(clSilver);
        // RePaint lays the rows out with the size and colours set above; the titles test needs
        // SetBounds and RePaint again after a change.
        grid->RePaint();
        // The sender is cast back to the grid, so the tests can check it against the grid itself;
        // a sender of another type would be recorded as null.
        grid->OnChange = [this](TObject* sender) { changes_.push_back(dynamic_cast<TMyPEQType8*>(sender)); };
        return *grid;
    }

    void type(TEdit* box, const std::string& text, bool enter = true)
    {
        box->SetText(text);
        // The box's owner is its grid, and its Tag holds its row, which is how the row's three
        // boxes are looked up to find the column.
        auto* grid = dynamic_cast<TMyPEQType8*>(box->Owner());
        // Passed by reference to the KeyDown handlers; only Enter makes them take the text, as the
        // Tab check shows.
        Word key = VK_RETURN;
        // A box that is neither the row's frequency box nor its Q box is treated as a gain box.
        if (box == grid->FrequencyBox(static_cast<int>(box->Tag()))) {
            // With enter false the Exit handler runs instead, as when focus leaves the box.
            enter ? grid->FrequencyKeyDown(box, key, {}) : grid->FrequencyExit(box);
        } else if (box == grid->QBox(static_cast<int>(box->Tag()))) {
            enter ? grid->QfactorKeyDown(box, key, {}) : grid->QfactorExit(box);
        } else {
            enter ? grid->GainKeyDown(box, key, {}) : grid->GainExit(box);
        }
    }

    std::unique_ptr<TForm> form_;
    // One entry per Change raised, in the order raised, so its size counts Change events.
    std::vector<TMyPEQType8*> changes_;
};

TEST_F(PeqGrid, LayoutOfAnOutputGrid)
{
    TMyPEQType8& g = makeGrid();
    // w = (452 - 68) / 5 = 76, h = (260 - 15 - 16) / 6 = 38.
    EXPECT_EQ(g.NumberLabel(0)->Top(), 15 + 8);
    EXPECT_EQ(g.NumberLabel(2)->Top(), 15 + 2 * 38 + 8);
    // The boxes sit one pixel above the number label: 15 + 76 + 7 = 98 against 99.
    EXPECT_EQ(g.FrequencyBox(2)->Top(), 15 + 2 * 38 + 7);
    EXPECT_EQ(g.FrequencyBox(0)->Left(), 40);
    EXPECT_EQ(g.FrequencyBox(0)->Width(), 76);
    // Q box at 124: one column width past the frequency box's column, plus its gap.
    EXPECT_EQ(g.QBox(0)->Left(), 76 + 48);
    EXPECT_EQ(g.GainBox(0)->Left(), 2 * 76 + 56);
    // The type list starts at 292, and its width of 84 does not follow the column width.
    EXPECT_EQ(g.TypeList(0)->Left(), 3 * 76 + 64);
    EXPECT_EQ(g.TypeList(0)->Width(), 84);
    // 4 * 76 + 78 = 382, and with a width of 62 the button ends at 444, inside the 452 pixels.
    EXPECT_EQ(g.BypassButton(0)->Left(), 4 * 76 + 78);
    EXPECT_EQ(g.BypassButton(0)->Width(), 62);
    EXPECT_TRUE(g.FrequencyBox(5)->Visible());
    // The grid holds rows past the channel number; those are hidden and parked at top 10000.
    EXPECT_FALSE(g.FrequencyBox(6)->Visible());
    EXPECT_EQ(g.FrequencyBox(6)->Top(), 10000);
    EXPECT_EQ(g.TypeList(0)->Items()->Count(), 9);
    EXPECT_EQ(g.BypassButton(0)->Caption(), "   BYPASS   ");
    EXPECT_EQ(g.NumberLabel(1)->Font().Color, clYellow) << "row colours follow the handle colours";
    // A fresh row starts with Q 0.40 and gain 0.0dB.
    EXPECT_EQ(g.QBox(0)->Text(), "0.40");
    EXPECT_EQ(g.GainBox(0)->Text(), "0.0dB");
}

TEST_F(PeqGrid, TitlesAndSteppersChangeTheLayout)
{
    TMyPEQType8& g = makeGrid();
    g.SetTitleVisable(true);
    // The 13 extra pixels hold the titles: (273 - 15 - 13 - 16) / 6 still gives 38 per row, so the
    // rows only move down.
    g.SetBounds(0, 0, 452, 273); // a new size lays the rows out again
    g.RePaint();
    EXPECT_TRUE(g.TitleLabel(1)->Visible());
    EXPECT_EQ(g.TitleLabel(1)->Caption(), "Frequency");
    EXPECT_EQ(g.TitleLabel(0)->Left(), 12);
    EXPECT_EQ(g.TitleLabel(2)->Left(), 16 + 76 + 33);
    // Title 2 sits at 125 and is 61 wide, 15 narrower than a column.
    EXPECT_EQ(g.TitleLabel(2)->Width(), 76 - 15);
    EXPECT_EQ(g.NumberLabel(0)->Top(), 15 + 13 + 8) << "13 pixels for the titles";
    g.SetUpdownVisable(true);
    g.SetBounds(0, 0, 452, 260);
    g.RePaint();
    // Shown steppers take 20 pixels from each box: 76 - 20 = 56.
    EXPECT_EQ(g.FrequencyBox(0)->Width(), 76 - 20);
}

TEST_F(PeqGrid, ChannelNumberIsClamped)
{
    TMyPEQType8& g = makeGrid();
    g.SetChannelNumber(60);
    // The channel number is kept within 1 to 50; 0 and negative values become 1.
    EXPECT_EQ(g.GetChannelNumber(), 50);
    g.SetChannelNumber(0);
    EXPECT_EQ(g.GetChannelNumber(), 1);
    g.SetChannelNumber(-7);
    EXPECT_EQ(g.GetChannelNumber(), 1);
    // Set by name through the property registry, a value in range is kept as given.
    qx::setProperty(g, "ChannelNumber", qx::PropertyValue(std::int64_t{14}));
    EXPECT_EQ(g.GetChannelNumber(), 14);
}

TEST_F(PeqGrid, TypedValuesAreNormalisedAndEveryEntryRaisesChange)
{
    TMyPEQType8& g = makeGrid();
    changes_.clear();
    // "2kHz" is taken as 2000 Hz and shown again as "2.00KHz"; typing into a row makes it current.
    type(g.FrequencyBox(2), "2kHz");
    EXPECT_NEAR(g.GetFreqValue(2), 2000, 1e-9);
    EXPECT_EQ(g.FrequencyBox(2)->Text(), "2.00KHz");
    EXPECT_EQ(g.GetNowIndex(), 2);
    // Through the exit handler, a Q of 200 is held at the top of the range, 128, and shown with
    // two decimals.
    type(g.QBox(2), "200", false);
    EXPECT_EQ(g.GetQValue(2), 128);
    EXPECT_EQ(g.QBox(2)->Text(), "128.00");
    // 3.45 dB is stored as 3.4, not rounded up to 3.5.
    type(g.GainBox(2), "3.45dB");
    EXPECT_DOUBLE_EQ(g.GetGainValue(2), 3.4);
    EXPECT_EQ(g.GainBox(2)->Text(), "3.4dB");

    // Refused entries restore the stored value, caret at the end, and still raise Change.
    type(g.FrequencyBox(2), "1.2.3");
    EXPECT_EQ(g.FrequencyBox(2)->Text(), "2.00KHz");
    // The restored text "2.00KHz" is 7 characters, so the caret sits after its last one.
    EXPECT_EQ(g.FrequencyBox(2)->SelStart(), 7);
    type(g.GainBox(2), "--3");
    EXPECT_EQ(g.GainBox(2)->Text(), "3.4dB");
    type(g.QBox(2), ".");
    EXPECT_EQ(g.QBox(2)->Text(), "128.00");
    // Three accepted and three refused entries, each raising exactly one Change.
    EXPECT_EQ(changes_.size(), 6U);
    for (TMyPEQType8* sender : changes_) {
        // The sender is the grid, not the box typed into.
        EXPECT_EQ(sender, &g);
    }

    // Other keys do nothing.
    g.GainBox(3)->SetText("5");
    // Tab is not Enter: the text stays in the box, the stored gain stays 0 and no Change is
    // raised.
    Word key = VK_TAB;
    g.GainKeyDown(g.GainBox(3), key, {});
    EXPECT_EQ(g.GetGainValue(3), 0);
    EXPECT_EQ(changes_.size(), 6U);
}

TEST_F(PeqGrid, RowsAreTrackedAsCurrentAndPrevious)
{
    TMyPEQType8& g = makeGrid();
    type(g.GainBox(1), "1");
    type(g.GainBox(4), "1");
    EXPECT_EQ(g.GetNowIndex(), 4);
    // Each row made current pushes the last one into the previous index.
    EXPECT_EQ(g.GetPreviousIndex(), 1);
    // Changing a row's type makes that row current as well.
    g.PeqTypeChange(g.TypeList(3));
    EXPECT_EQ(g.GetNowIndex(), 3);
}

TEST_F(PeqGrid, BypassTogglesAndColours)
{
    TMyPEQType8& g = makeGrid();
    changes_.clear();
    // A click toggles bypass from 0 to 1 and colours the button with kBypassedColour.
    g.ByPassClick(g.BypassButton(1));
    EXPECT_EQ(g.GetBypassValue(1), 1);
    EXPECT_EQ(g.BypassButton(1)->Color(), TMyPEQType8::kBypassedColour);
    g.ByPassClick(g.BypassButton(1));
    EXPECT_EQ(g.GetBypassValue(1), 0);
    // A second click sets bypass back to 0 and the colour back to the bypass colour given in
    // makeGrid.
    EXPECT_EQ(g.BypassButton(1)->Color(), clSilver);
    // Each click raises one Change.
    EXPECT_EQ(changes_.size(), 2U);

    g.OnChange = nullptr;
    // With no OnChange bound, SetBypassValue stores the value but leaves the button's colour as it
    // was.
    g.SetBypassValue(2, 1);
    EXPECT_EQ(g.BypassButton(2)->Color(), clSilver) << "without OnChange nothing is recoloured";
    g.ByPassClick(g.BypassButton(3));
    // A click still recolours its own button when OnChange is unbound.
    EXPECT_EQ(g.BypassButton(3)->Color(), TMyPEQType8::kBypassedColour) << "the clicked button is";
}

// A click into a row's box and a wheel notch over a row's type list, through
// the window: OnEditMouseDown comes after the box's own press, with the
// clicked row current; OnPeqTypeMouseWheel can keep the type.
TEST_F(PeqGrid, MouseDownAndWheelEvents)
{
    TMyPEQType8& g = makeGrid();
    form_->Show();
    form_->Widget()->activateWindow();
    // The window must be active for the click to reach the box and focus it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Widget(), qx::test::kInputWaitMs));
    TObject* mouseSender = nullptr;
    int mouseX = 0;
    int rowAtMouseDown = -1;
    bool boxFocused = false;
    g.OnEditMouseDown = [&](TObject* s, TMouseButton, TShiftState, int x, int) {
        mouseSender = s;
        mouseX = x;
        rowAtMouseDown = g.GetNowIndex();
        boxFocused = QApplication::focusWidget() == g.QBox(5)->Widget();
    };
    // A press through the window system at (7, 3) in row 5's Q box, so the box's own handling runs
    // before the grid's event.
    qx::test::clickThroughWindow(g.QBox(5)->Widget(), QPoint(7, 3));
    // Lets the queued press and its follow-on events be handled before the results are checked.
    QApplication::processEvents();
    EXPECT_EQ(mouseSender, &g) << "the grid is the sender";
    EXPECT_EQ(mouseX, 7);
    EXPECT_EQ(rowAtMouseDown, 5) << "the clicked row is current when the handler runs";
    EXPECT_TRUE(boxFocused) << "after the box's own press, which focused it";

    TObject* wheelSender = nullptr;
    g.OnPeqTypeMouseWheel = [&](TObject* s, TShiftState, int, TPoint, bool& handled) {
        wheelSender = s;
        // Marking the wheel handled is what keeps the list's selection where it was.
        handled = true;
    };
    const int type = g.TypeList(2)->ItemIndex();
    changes_.clear();
    QWidget* list = g.TypeList(2)->Widget();
    const QPointF at(list->width() / 2.0, list->height() / 2.0);
    // One notch of 120 units downward at the list's centre, with no buttons or modifiers held.
    QWheelEvent notch(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Sent straight to the type list, so no window activation is needed.
    QApplication::sendEvent(list, &notch);
    EXPECT_EQ(wheelSender, g.TypeList(2)) << "the type list is the sender";
    EXPECT_EQ(g.TypeList(2)->ItemIndex(), type) << "handled: the type stays";
    EXPECT_TRUE(changes_.empty());
    // The wheel over row 2 does not make that row current; row 5 from the click stays current.
    EXPECT_EQ(g.GetNowIndex(), 5);
}

TEST_F(PeqGrid, RowHighlight)
{
    TMyPEQType8& g = makeGrid();
    auto colourOf = [&](int row) { return g.FrequencyBox(row)->Font().Color; };
    g.SetNowIndex(2);
    // The current row's boxes take kHighlightColour while the others keep the label colour
    // clBackground.
    EXPECT_EQ(colourOf(2), TMyPEQType8::kHighlightColour);
    EXPECT_EQ(colourOf(0), clBackground);
    // A fresh grid starts with 0 as its previous row.
    EXPECT_EQ(g.GetPreviousIndex(), 0);
    g.SetNowIndex(2);
    // Making the current row current again records it as the previous row too.
    EXPECT_EQ(g.GetPreviousIndex(), 2);
    g.SetNowIndex(2);
    EXPECT_EQ(colourOf(2), TMyPEQType8::kHighlightColour);
    g.SetNowIndex(-1);
    // -1 takes the highlight off without changing the current row.
    EXPECT_EQ(colourOf(2), clBackground);
    EXPECT_EQ(g.GetNowIndex(), 2);
    // A row past the grid's rows is ignored and the current row stays 2.
    g.SetNowIndex(70); // no such row
    EXPECT_EQ(g.GetNowIndex(), 2);
    g.SetColor(3, clRed);
    EXPECT_EQ(g.GainBox(3)->Font().Color, clRed);
    // Row 6 is hidden at six channels, and its font is left as it was.
    g.SetColor(6, clRed); // not shown
    EXPECT_NE(g.GainBox(6)->Font().Color, clRed);
}

// A row made current unlit leaves the grid as lighting it and taking the
// light off again does: current and previous rows, every box's font and
// whether it follows its parent's, and the pixels, in both grids, from rows
// lit, unlit, coloured and current before, for any row asked for.
TEST_F(PeqGrid, ARowMadeCurrentUnlitIsLeftAsLitThenUnlit)
{
    // before puts both grids of a case into the same state; row is the row then asked for.
    struct Case
    {
        const char* what;
        std::function<void(TMyPEQType8&)> before;
        int row;
    };
    const Case cases[] = {
        {"a row not shown", [](TMyPEQType8&) {}, 15},
        {"another row from a lit one", [](TMyPEQType8& g) { g.SetNowIndex(2); }, 4},
        {"the current row, lit", [](TMyPEQType8& g) { g.SetNowIndex(3); }, 3},
        {"the current row after another",
         [](TMyPEQType8& g) {
             g.SetNowIndex(1);
             g.SetNowIndex(5);
             g.SetNowIndex(5);
         },
         5},
        {"the current row, the previous one lit by typing",
         [](TMyPEQType8& g) {
             g.SetNowIndex(2);
             // A mouse down in row 4's gain box after row 2 was made current, so the previous row
             // is one lit by that path.
             g.EditMouseDown(g.GainBox(4), mbLeft, {}, 1, 1);
         },
         4},
        {"a coloured row", [](TMyPEQType8& g) { g.SetColor(1, clRed); }, 1},
        {"a row beside a coloured current one",
         [](TMyPEQType8& g) {
             g.SetNowIndex(2);
             g.SetColor(2, clRed);
         },
         0},
        {"no such row", [](TMyPEQType8& g) { g.SetNowIndex(2); }, 70},
        {"the unlit mark", [](TMyPEQType8& g) { g.SetNowIndex(2); }, -1},
        {"unlit twice", [](TMyPEQType8& g) { g.SetNowIndexUnlit(15); }, 15},
    };
    // All that SetNowIndexUnlit leaves behind, compared member by member with the defaulted
    // operator==.
    struct Left
    {
        int now = 0, previous = 0;
        std::vector<TFont> fonts;
        std::vector<bool> parentFonts;
        QImage pixels;
        bool operator==(const Left&) const = default;
    };
    const auto leftOf = [](TMyPEQType8& g) {
        Left l{g.GetNowIndex(), g.GetPreviousIndex(), {}, {}, {}};
        // kRows covers the hidden rows too, so their fonts are compared as well.
        for (int r = 0; r < TMyPEQType8::kRows; ++r)
            for (TEdit* box : {g.FrequencyBox(r), g.QBox(r), g.GainBox(r)}) {
                l.fonts.push_back(box->Font());
                l.parentFonts.push_back(box->ParentFont());
            }
        // The grid's rendered pixels, so any difference in drawing also fails the case.
        l.pixels = g.Widget()->grab().toImage();
        return l;
    };
    for (const bool twin : {false, true}) {
        for (const Case& c : cases) {
            // Each case gets two new grids, made in the same way and put through the same before
            // step.
            TMyPEQType8& lit = twin ? makeGrid<TMyPEQAllpass2Steps>() : makeGrid();
            TMyPEQType8& unlit = twin ? makeGrid<TMyPEQAllpass2Steps>() : makeGrid();
            c.before(lit);
            c.before(unlit);
            // The lit path: highlight the row, then take the light off with -1.
            lit.SetNowIndex(c.row);
            lit.SetNowIndex(-1);
            unlit.SetNowIndexUnlit(c.row);
            // The message names the case and which grid type failed.
            EXPECT_TRUE(leftOf(unlit) == leftOf(lit)) << c.what << (twin ? ", the twin grid" : "");
            // Each pair is deleted before the next case makes its own.
            delete &lit;
            delete &unlit;
        }
    }
}

TEST_F(PeqGrid, ValuesWrittenByCodeAreClampedBeforeTheyIndexATable)
{
    TMyPEQType8& g = makeGrid();
    changes_.clear();
    // Five values set in one call raise a single Change.
    g.SetEqParamValue(0, 440, 10, -3.4, 4, 1);
    EXPECT_EQ(changes_.size(), 1U) << "one Change for all five";
    // Frequencies are held as whole steps of ratio 1.023373891996775 from 1000 Hz; 440 Hz is
    // -35.53 steps and is kept at -35, which is about 445.4 Hz.
    EXPECT_NEAR(g.GetFreqValue(0), 445.4, 0.05) << "-35.53 steps: a first decimal of 5 is truncated";
    EXPECT_EQ(g.GetQValue(0), 0.71);
    EXPECT_DOUBLE_EQ(g.GetGainValue(0), -3.4);
    EXPECT_EQ(g.GetTypeValue(0), 4);
    EXPECT_EQ(g.GetBypassValue(0), 1);
    EXPECT_EQ(g.GainBox(0)->Text(), "-3.4dB");

    g.SetEqParamValue(1, 1e9, 500, 99, 40, 7);
    // 1e9 Hz is held at the top frequency, about 20158.74 Hz, while Q, gain and type go to their
    // maximums and a bypass of 7 reads back as 1.
    EXPECT_NEAR(g.GetFreqValue(1), 20158.74, 0.01);
    EXPECT_EQ(g.GetQValue(1), 128);
    EXPECT_EQ(g.GetGainValue(1), 12);
    EXPECT_EQ(g.GetTypeValue(1), 8);
    EXPECT_EQ(g.GetBypassValue(1), 1);
    EXPECT_EQ(g.GainBox(1)->Text(), "12.0dB");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN values go to the bottom of each range: about 19.7 Hz, Q 0.4 and gain 0, and type -5
    // becomes 0.
    g.SetEqParamValue(2, nan, nan, nan, -5, 0);
    EXPECT_NEAR(g.GetFreqValue(2), 19.7, 0.05);
    EXPECT_EQ(g.GetQValue(2), 0.4);
    EXPECT_EQ(g.GetGainValue(2), 0);
    EXPECT_EQ(g.GetTypeValue(2), 0);

    // Each single setter clamps too: Q to 0.4 at the bottom, type to 8, gain to -12 and frequency
    // to the lowest step.
    g.SetQValue(3, -2);
    EXPECT_EQ(g.GetQValue(3), 0.4);
    g.SetTypeValue(3, 99);
    EXPECT_EQ(g.GetTypeValue(3), 8);
    g.SetGainValue(3, -30);
    EXPECT_EQ(g.GetGainValue(3), -12);
    g.SetFreqValue(3, -1);
    EXPECT_NEAR(g.GetFreqValue(3), 19.7, 0.05);

    // Rows outside 0..49 are ignored and read as nothing.
    changes_.clear();
    // Rows outside 0 to 49 are ignored and raise no Change; reads of them give 0 for frequency and
    // -1 for type.
    g.SetEqParamValue(50, 1000, 1, 1, 1, 1);
    g.SetFreqValue(-1, 1000);
    g.SetBypassValue(99, 1);
    EXPECT_TRUE(changes_.empty());
    EXPECT_EQ(g.GetFreqValue(50), 0);
    EXPECT_EQ(g.GetTypeValue(-1), -1);
}

TEST_F(PeqGrid, NamesAndLanguage)
{
    TMyPEQType8& g = makeGrid();
    g.SetTypeValue(0, 5);
    g.SetEqTypeString("Spitze", 0);
    // Index 9 is past the nine types and is ignored.
    g.SetEqTypeString("ignored", 9);
    g.SetBypassString("AUS");
    // A new name is only stored; the list keeps its text until the next ChangeLanguage.
    EXPECT_EQ(g.TypeList(0)->Items()->Strings(0), " Peak       ") << "shown from the next language change";
    g.ChangeLanguage();
    // After ChangeLanguage the list shows the new name, still has nine entries and keeps its
    // selection.
    EXPECT_EQ(g.TypeList(0)->Items()->Strings(0), "Spitze");
    EXPECT_EQ(g.TypeList(0)->Items()->Count(), 9);
    EXPECT_EQ(g.GetTypeValue(0), 5) << "the type is kept";
    EXPECT_EQ(g.BypassButton(0)->Caption(), "AUS");
    // A new size and RePaint lay the rows out again without resetting the types.
    g.SetBounds(0, 0, 560, 400);
    g.RePaint();
    EXPECT_EQ(g.GetTypeValue(0), 5) << "a later relayout keeps the types given";
    EXPECT_EQ(g.GetTypeValue(1), 0) << "and starts the others with type 0";
}

TEST_F(PeqGrid, TwinGrid)
{
    auto& g = makeGrid<TMyPEQAllpass2Steps>();
    // The twin has seven types, and its gain text shows no decimal when it is a whole number.
    EXPECT_EQ(g.TypeList(0)->Items()->Count(), 7);
    EXPECT_EQ(g.TypeList(0)->Items()->Strings(3), " Low Cut    ");
    EXPECT_EQ(g.TypeList(0)->Items()->Strings(4), " High Cut   ");
    EXPECT_EQ(g.GainBox(0)->Text(), "0dB");
    // 3.3 dB is stored as 3.2 in the twin.
    type(g.GainBox(0), "3.3");
    EXPECT_DOUBLE_EQ(g.GetGainValue(0), 3.2);
    EXPECT_EQ(g.GainBox(0)->Text(), "3.2dB");
    // The twin's gain tops out at 20 dB, against 12 in the nine-type grid.
    type(g.GainBox(0), "25");
    EXPECT_EQ(g.GetGainValue(0), 20);
    EXPECT_EQ(g.GainBox(0)->Text(), "20dB");
    // 12.56 steps in the twin reads as 12.6 and is rounded to step 13.
    g.SetEqParamValue(1, 1000 * std::pow(1.023373891996775, 12.56), 0, -12, 6, 0);
    EXPECT_NEAR(g.GetFreqValue(1), 1000 * std::pow(1.023373891996775, 13), 1e-9) << "12.56 reads 12.6";
    EXPECT_EQ(g.GetGainValue(1), -12);
    // The twin's type is held at 6, the last of its seven.
    g.SetTypeValue(1, 8);
    EXPECT_EQ(g.GetTypeValue(1), 6);
}

TEST_F(PeqGrid, FrequencyRoundingOfTheTwoGrids)
{
    TMyPEQType8& nine = makeGrid();
    auto& seven = makeGrid<TMyPEQAllpass2Steps>();
    const double hz = 1000 * std::pow(1.023373891996775, 12.56);
    nine.SetFreqValue(0, hz);
    seven.SetFreqValue(0, hz);
    // The nine-type grid drops the .56 and keeps step 12; the twin keeps step 13.
    EXPECT_NEAR(nine.GetFreqValue(0), 1000 * std::pow(1.023373891996775, 12), 1e-9);
    EXPECT_NEAR(seven.GetFreqValue(0), 1000 * std::pow(1.023373891996775, 13), 1e-9);
}

TEST_F(PeqGrid, TwinRestoresTheSnapshotColour)
{
    auto* g = new TMyPEQAllpass2Steps(form_.get());
    g->SetParent(form_.get());
    // The row colour is set before the grid is sized and laid out.
    g->SetColor(0, clRed);
    g->SetBounds(0, 0, 452, 260);
    g->RePaint();
    g->SetNowIndex(2);
    g->SetNowIndex(4);
    // Row 2, lit and then left for row 4, takes back the colour it had when it was lit, not the
    // label colour.
    EXPECT_EQ(g->FrequencyBox(2)->Font().Color, clRed);
}

} // namespace

namespace {

// The hidden steppers: nothing is made for them until asked for, they never appear, and a
// stepper's click shows its value in its row's box, makes the row current and raises Change.
struct StepperCase
{
    const char* name;
    bool twin;
    // Picks the stepper, the handler and the box: 0 for frequency, 1 for Q and 2 for gain.
    int which; // 0 frequency, 1 Q, 2 gain
    // The stepper's position before the click; the click moves it one step.
    int startStep;
    TUDBtnType button;
    std::string shown; // the box's text after the click
    double value;      // the row's value read back
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const StepperCase& c, std::ostream* os) { *os << c.name; }

class PeqGridSteppers : public PeqGrid, public ::testing::WithParamInterface<StepperCase>
{
};

TEST_P(PeqGridSteppers, AClickShowsTheSteppersValueInTheRowsBox)
{
    const StepperCase& c = GetParam();
    TMyPEQType8& g = c.twin ? makeGrid<TMyPEQAllpass2Steps>() : makeGrid();
    form_->Show();
    const auto steppersMade = [&g] {
        int made = 0;
        for (int i = 0; i < g.ComponentCount(); ++i)
            made += dynamic_cast<TUpDown*>(g.Components(i)) != nullptr;
        return made;
    };
    EXPECT_EQ(steppersMade(), 0) << "no stepper made with the grid";
    const int row = 3;
    // Row 1 is made current first, so the click's row should push it into the previous index.
    g.SetNowIndex(1);
    changes_.clear();
    // Asking for a stepper is what makes it: the count goes from 0 to 1.
    TUpDown* stepper = c.which == 0 ? g.FrequencyStepper(row) : c.which == 1 ? g.QStepper(row) : g.GainStepper(row);
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(steppersMade(), 1);
    EXPECT_EQ(stepper->Position(), 0) << "made with the row's step";
    EXPECT_EQ(stepper->Tag(), row);
    EXPECT_EQ(stepper->Parent(), nullptr);
    EXPECT_FALSE(stepper->Widget()->isVisible());
    // The stepper has no parent and is never shown, so no native window is made for it.
    EXPECT_FALSE(stepper->Widget()->testAttribute(Qt::WA_WState_Created)) << "no window made for it";
    stepper->SetPosition(c.startStep);
    // The stepper's own click is not bound to the grid, so on its own it raises no Change.
    stepper->ArrowClick(c.button);
    EXPECT_TRUE(changes_.empty()) << "no grid binds the steppers";

    using Handler = void (TMyPEQType8::*)(TObject*, TUDBtnType);
    // Indexed by which, in the same order as the steppers and boxes.
    const Handler handlers[] = {&TMyPEQType8::FrequencyUpDownClick, &TMyPEQType8::QfactorUpDownClick,
                                &TMyPEQType8::GainUpDownClick};
    (g.*handlers[c.which])(stepper, c.button);
    TEdit* box = c.which == 0 ? g.FrequencyBox(row) : c.which == 1 ? g.QBox(row) : g.GainBox(row);
    // Q: the table entry of the step, as the Q box shows every Q.
    const double expected = c.which == 1 ? qx::peq::qOfStep(c.startStep + 1) : c.value;
    EXPECT_EQ(box->Text(), c.which == 1 ? qx::peq::qText(c.startStep + 1) : c.shown);
    const double value = c.which == 0 ? g.GetFreqValue(row) : c.which == 1 ? g.GetQValue(row) : g.GetGainValue(row);
    EXPECT_NEAR(value, expected, 1e-9);
    EXPECT_EQ(g.GetNowIndex(), row);
    EXPECT_EQ(g.GetPreviousIndex(), 1);
    // Exactly one Change, raised by the grid.
    EXPECT_EQ(changes_, std::vector<TMyPEQType8*>{&g});
    EXPECT_FALSE(stepper->Widget()->isVisible());
    EXPECT_FALSE(stepper->Widget()->testAttribute(Qt::WA_WState_Created));

    // Another sender (another row's stepper, a box) changes nothing.
    changes_.clear();
    (g.*handlers[c.which])(g.GainBox(row), c.button);
    (g.*handlers[c.which])(nullptr, c.button);
    (g.*handlers[(c.which + 1) % 3])(stepper, c.button);
    EXPECT_TRUE(changes_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Steppers, PeqGridSteppers,
    ::testing::Values(StepperCase{"FrequencyUp", false, 0, 29, btNext, "2.00KHz", 2000.0},
                      StepperCase{"FrequencyDown", false, 0, -29, btPrev, "500.0Hz", 500.0},
                      StepperCase{"QUp", false, 1, 49, btNext, "", 0},
                      StepperCase{"GainDown", false, 2, -33, btPrev, "-3.4dB", -3.4},
                      StepperCase{"TwinGainUp", true, 2, 15, btNext, "3.2dB", 3.2}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
