// The legend, the toolbar, the data cursors and the label of a plot.

#include "PlotControlSupport.h"
#include "RaisedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qx::test::plotPicture;

// ---- Legend ----

TEST(PlotLegend, WrapsIntoThreeRowsWithScrollButtons)
{
    // The plot starts with one channel, so three more give four legend items, indices 0 to 3.
    TiXYPlot plot(nullptr);
    plot.SetBounds(0, 0, 500, 200);
    for (int i = 0; i < 3; ++i)
        plot.AddChannel();
    TiPlotLegend& legend = plot.Legend(0);
    // Auto counting is off so the desired row count is the one used, which lets the three-row
    // minimum show.
    legend.SetWrapRowAutoCountEnabled(false);
    legend.SetWrapRowDesiredCount(2);
    TBitmap canvas(10, 10);
    // GetRequiredThickness lays the legend out; the row count, the view indices and the scroll
    // buttons' states read below come from this pass.
    const int plain = legend.GetRequiredThickness(canvas.Canvas());
    EXPECT_EQ(legend.ActualWrapRowCount(), 3) << "fewer than three rows become three";
    EXPECT_TRUE(legend.UpButton().Visible());
    EXPECT_TRUE(legend.DownButton().Visible());
    EXPECT_FALSE(legend.UpButton().Enabled());
    EXPECT_TRUE(legend.DownButton().Enabled());
    // Three rows show items 0 to 2, so item 3 is hidden and only the down button is enabled.
    EXPECT_EQ(legend.ItemViewStopIndex(), 2);
    // Scrolling down stops when the last item is the first one shown.
    for (int i = 0; i < 5; ++i) {
        // Five scrolls are more than the one the four items allow, which checks that the start
        // index stops at the last item instead of running past it.
        legend.ScrollDown();
        // The layout is redone after each scroll because the start index and the button states are
        // only brought up to date there.
        legend.GetRequiredThickness(canvas.Canvas());
    }
    EXPECT_EQ(legend.ItemViewStartIndex(), 3);
    EXPECT_TRUE(legend.UpButton().Enabled());
    EXPECT_FALSE(legend.DownButton().Enabled());
    (void)plain;
}

TEST(PlotLegend, CountsAndSpacingsNeverMakeAZeroDivisor)
{
    TiXYPlot plot(nullptr);
    for (int i = 0; i < 4; ++i)
        plot.AddChannel();
    TiPlotLegend& legend = plot.Legend(0);
    // A count of zero or below is stored as 1, so later layout never divides by a zero count.
    legend.SetWrapColDesiredCount(0);
    EXPECT_EQ(legend.WrapColDesiredCount(), 1);
    legend.SetWrapRowDesiredCount(-3);
    EXPECT_EQ(legend.WrapRowDesiredCount(), 1);
    TBitmap canvas(10, 10);
    // Both orientations are tried with negative spacings and auto-count maximums of zero; layout
    // and a full paint must not throw, and at least one column must remain.
    for (const bool horizontal : {false, true})
        for (const double spacing : {-1.0, -3.0, -100.0}) {
            legend.SetHorizontal(horizontal);
            legend.SetRowSpacing(spacing);
            legend.SetWrapColSpacingMin(spacing);
            legend.SetColumnSpacing(spacing);
            legend.SetWrapColAutoCountEnabled(true);
            legend.SetWrapColAutoCountMax(0);
            legend.SetWrapRowAutoCountMax(0);
            legend.SetWrapRowSpacingAuto(true);
            EXPECT_NO_THROW(legend.GetRequiredThickness(canvas.Canvas())) << spacing;
            EXPECT_GE(legend.ActualWrapColCount(), 1);
            EXPECT_NO_THROW(plotPicture(plot));
        }
}

TEST(PlotLegend, ListsChannelsByTitleOrName)
{
    TiXYPlot plot(nullptr);
    plot.AddChannel();
    // Channel 1 gets a title of blanks only, while channel 0 is left out of the legend.
    plot.GetChannel(1).SetTitleText("  ");
    plot.GetChannel(0).SetVisibleInLegend(false);
    plot.Legend(0).SetShowColumnYValue(true);
    // Painting builds the item list and the legend rectangles that are checked below.
    plotPicture(plot);
    ASSERT_EQ(plot.Legend(0).Items().size(), 1u);
    EXPECT_EQ(plot.Legend(0).Items()[0].Channel, &plot.GetChannel(1));
    EXPECT_NE(plot.GetChannel(1).LegendRect().Right, 0);
    // An unlisted channel keeps an empty legend rectangle, with Right at zero.
    EXPECT_EQ(plot.GetChannel(0).LegendRect().Right, 0);
}

TEST(PlotLegend, WithoutListedChannelsItDrawsNothing)
{
    TiXYPlot plot(nullptr);
    plot.GetChannel(0).SetVisibleInLegend(false);
    // An opaque fuchsia background would show at the centre of the legend's rectangle if the empty
    // legend were painted.
    plot.Legend(0).SetBackGroundTransparent(false);
    plot.Legend(0).SetBackGroundColor(clFuchsia);
    TBitmap picture = plotPicture(plot);
    const TRect r = plot.Legend(0).DrawRect();
    EXPECT_NE(picture.Canvas().Pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), clFuchsia);
}

// ---- Toolbar ----

TEST(PlotToolBar, ShowSettersRaiseTheChangeNotification)
{
    TiXYPlot plot(nullptr);
    int changes = 0;
    // Each toolbar change reaches the master's OnChange, so the counter shows how many
    // notifications a setter raised.
    plot.Master().OnChange = [&](TObject*) { ++changes; };
    TiPlotToolBar& bar = plot.ToolBar(0);
    using Setter = void (TiPlotToolBar::*)(bool);
    // Each of these buttons starts shown, so setting false is a real change once and a no-op the
    // second time.
    for (Setter set : {&TiPlotToolBar::SetShowResumeButton, &TiPlotToolBar::SetShowPauseButton,
                       &TiPlotToolBar::SetShowAxesModeButtons, &TiPlotToolBar::SetShowZoomInOutButtons,
                       &TiPlotToolBar::SetShowZoomBoxButton, &TiPlotToolBar::SetShowCursorButton,
                       &TiPlotToolBar::SetShowEditButton, &TiPlotToolBar::SetShowCopyButton,
                       &TiPlotToolBar::SetShowSaveButton, &TiPlotToolBar::SetShowPrintButton}) {
        changes = 0;
        (bar.*set)(false);
        EXPECT_EQ(changes, 1);
        (bar.*set)(false);
        EXPECT_EQ(changes, 1) << "an unchanged value notifies nobody";
    }
    changes = 0;
    // Select and Preview start hidden, so showing each raises one notification, two in all.
    bar.SetShowSelectButton(true);
    bar.SetShowPreviewButton(true);
    EXPECT_EQ(changes, 2);
}

TEST(PlotToolBar, ZoomInPausesAndHalvesTheSpanAroundItsCentre)
{
    TiXYPlot plot(nullptr);
    // The axis starts at 0 with a span of 100, so halving around the centre 50 gives a span of 50
    // from 25.
    plot.XAxis(0).SetMinSpan(0, 100);
    std::vector<std::string> events;
    plot.OnBeforeToolBarButtonClick = [&](int, int type, bool&) { events.push_back("before " + std::to_string(type)); };
    plot.OnToolBarButtonClick = [&](int, int type) { events.push_back("after " + std::to_string(type)); };
    // Zoom-in runs a pause inside it, so the events nest: zoom-in's before, the pause's before and
    // after, then zoom-in's after.
    plot.ToolBar(0).DoButtonClickZoomIn();
    EXPECT_EQ(plot.XAxis(0).Span(), 50);
    EXPECT_EQ(plot.XAxis(0).Min(), 25);
    EXPECT_FALSE(plot.XAxis(0).TrackingEnabled());
    const std::string in = std::to_string(iptbbtZoomIn), pause = std::to_string(iptbbtPause);
    EXPECT_EQ(events, (std::vector<std::string>{"before " + in, "before " + pause, "after " + pause, "after " + in}));
}

TEST(PlotToolBar, ACancelledActionDoesNothing)
{
    TiXYPlot plot(nullptr);
    const double span = plot.XAxis(0).Span();
    bool after = false;
    // Only zoom-in is cancelled; because the pause runs inside it, the pause never happens and
    // tracking stays on.
    plot.OnBeforeToolBarButtonClick = [](int, int type, bool& cancel) { cancel = type == iptbbtZoomIn; };
    plot.OnToolBarButtonClick = [&](int, int) { after = true; };
    plot.ToolBar(0).DoButtonClickZoomIn();
    // The span is unchanged, and the after-click event never fires.
    EXPECT_EQ(plot.XAxis(0).Span(), span);
    EXPECT_TRUE(plot.XAxis(0).TrackingEnabled());
    EXPECT_FALSE(after);
}

TEST(PlotToolBar, ModeButtonsExcludeEachOther)
{
    TiXYPlot plot(nullptr);
    TiPlotToolBar& bar = plot.ToolBar(0);
    // Select, zoom box and cursor are modes, so pressing one releases the others.
    bar.DoButtonClickSelect();
    EXPECT_TRUE(bar.SelectActive());
    EXPECT_TRUE(plot.ToolBarSelectMode());
    bar.DoButtonClickZoomBox();
    EXPECT_FALSE(bar.SelectActive());
    EXPECT_TRUE(bar.ZoomBoxActive());
    // Choosing zoom mode for the axes sets the axis mode and releases the scroll-mode button.
    bar.DoButtonClickZoomAxesMode();
    EXPECT_EQ(plot.XAxis(0).Mode(), ipamZoom);
    EXPECT_FALSE(bar.Button(iptbbtScrollAxesMode).Down());
    // Resume with the cursor down: the cursors go, selections clear, tracking resumes.
    bar.DoButtonClickCursor();
    EXPECT_TRUE(plot.DataCursor(0).Visible());
    EXPECT_FALSE(plot.XAxis(0).TrackingEnabled());
    // Resume with the cursor down hides the cursor, clears its selection and turns tracking back
    // on.
    bar.DoButtonClickResume();
    EXPECT_FALSE(plot.DataCursor(0).Visible());
    EXPECT_FALSE(plot.DataCursor(0).UserSelected());
    EXPECT_TRUE(plot.XAxis(0).TrackingEnabled());
}

TEST(PlotToolBar, FactorsAndSizes)
{
    TiXYPlot plot(nullptr);
    TiPlotToolBar& bar = plot.ToolBar(0);
    // Factors below 1 are raised to 1, which keeps zoom-out from enlarging the view.
    bar.SetZoomInOutFactor(0.5);
    EXPECT_EQ(bar.ZoomInOutFactor(), 1);
    TBitmap canvas(4, 4);
    // Normal buttons need 36 pixels of thickness; small ones need 28, and their images take the
    // SMALL prefix.
    EXPECT_EQ(bar.GetRequiredThickness(canvas.Canvas()), 36);
    bar.SetSmallButtons(true);
    EXPECT_EQ(bar.GetRequiredThickness(canvas.Canvas()), 28);
    EXPECT_EQ(bar.Button(iptbbtCopy).ImageName(), "SMALLCOPY");
    plotPicture(plot);
    // Button rectangles exist only after a paint; a small button is 22 pixels wide.
    EXPECT_EQ(bar.Button(iptbbtCopy).DrawRect().Right - bar.Button(iptbbtCopy).DrawRect().Left, 22);
}

TEST(PlotToolBar, TheSpacerAfterTheCursorFollowsZoomBoxAndCursorOnly)
{
    TiXYPlot plot(nullptr);
    TiPlotToolBar& bar = plot.ToolBar(0);
    // With zoom box and cursor both hidden, no spacer is placed after the select button, so its
    // right edge meets the edit button's left edge.
    bar.SetShowZoomBoxButton(false);
    bar.SetShowCursorButton(false);
    bar.SetShowSelectButton(true);
    plotPicture(plot);
    EXPECT_EQ(bar.Button(iptbbtSelect).DrawRect().Right, bar.Button(iptbbtEdit).DrawRect().Left);
}

// ---- Data cursor ----

TEST(PlotDataCursor, PointerPositionsAreHeldWithinTheView)
{
    TiXYPlot plot(nullptr);
    TiPlotDataCursor& cursor = plot.DataCursor(0);
    // Positions are clamped to the 0 to 100 range: 150 becomes 100 and -3 becomes 0.
    cursor.SetPointer1Position(150);
    EXPECT_EQ(cursor.Pointer1Position(), 100);
    cursor.SetPointer1Position(-3);
    EXPECT_EQ(cursor.Pointer1Position(), 0);
    // A NaN position is stored as 0 rather than kept.
    cursor.SetPointer2Position(std::nan(""));
    EXPECT_EQ(cursor.Pointer2Position(), 0);
}

TEST(PlotDataCursor, PointerSetsOfTheStyles)
{
    TiXYPlot plot(nullptr);
    TiPlotDataCursor& cursor = plot.DataCursor(0);
    // ValueY uses only pointer 2, laid horizontally, and its hint runs the same way.
    cursor.SetStyle(ipcsValueY);
    EXPECT_FALSE(cursor.Pointer1Show());
    EXPECT_TRUE(cursor.Pointer2Show());
    EXPECT_EQ(cursor.Pointer2Orientation(), ioHorizontal);
    EXPECT_EQ(cursor.HintOrientation(), ioHorizontal);
    // DeltaX uses two vertical pointers; swapping the X and Y axes turns them horizontal.
    cursor.SetStyle(ipcsDeltaX);
    EXPECT_EQ(cursor.Pointer1Orientation(), ioVertical);
    EXPECT_EQ(cursor.Pointer2Orientation(), ioVertical);
    plot.SetXYAxesReverse(true);
    EXPECT_EQ(cursor.Pointer1Orientation(), ioHorizontal);
}

TEST(PlotDataCursor, OnAllChannelsTheLegendShowsTheReadings)
{
    TiXYPlot plot(nullptr);
    // One point gives the cursor a value to read.
    plot.GetChannel(0).AddXY(0, 0);
    TiPlotDataCursor& cursor = plot.DataCursor(0);
    // With "<All>" the legend shows each channel's readings in place of a hint, and after painting
    // the channel holds its X text.
    cursor.SetChannelName("<All>");
    cursor.SetVisible(true);
    plotPicture(plot);
    EXPECT_TRUE(plot.Legend(0).CursorAllChannels());
    EXPECT_FALSE(cursor.HintShowing()) << "no hint on <All>";
    EXPECT_FALSE(plot.GetChannel(0).DataCursorXText().empty());
}

TEST(PlotDataCursor, AHintFlipsAtTheRightEdgeAndStaysInside)
{
    TiXYPlot plot(nullptr);
    plot.GetChannel(0).AddXY(0, 0);
    TiPlotDataCursor& cursor = plot.DataCursor(0);
    cursor.SetVisible(true);
    cursor.SetStyle(ipcsValueX);
    // At 99 of 100 the pointer is near the right edge, so the hint flips to the top-left side and
    // its rectangle stays inside the data view.
    cursor.SetPointer1Position(99);
    plotPicture(plot);
    EXPECT_EQ(cursor.HintOrientationSide(), iosTopLeft);
    const TRect view = plot.DataView(0).DrawRect();
    EXPECT_LE(cursor.HintRect().Right, view.Right);
    EXPECT_GE(cursor.HintRect().Left, view.Left);
}

TEST(PlotDataCursor, ANewCursorWorksInTheFirstDataViewBeforeAnyPaint)
{
    TiXYPlot plot(nullptr);
    plot.SetBounds(0, 0, 300, 200);
    // A new cursor is bound to the first data view and the first channel at once, with no paint
    // needed.
    TiPlotDataCursor& cursor = plot.DataCursor(plot.AddDataCursor());
    EXPECT_EQ(cursor.DataView(), &plot.DataView(0));
    EXPECT_EQ(cursor.ChannelName(), "Channel 1");

    // Without a data view a new cursor has none.
    plot.MasterManager().DataViewManager()->Clear();
    EXPECT_EQ(cursor.DataView(), nullptr) << "the removed view is forgotten";
    EXPECT_EQ(plot.DataCursor(plot.AddDataCursor()).DataView(), nullptr);
}

TEST(PlotDataCursor, SelectingAChannelMovesASelectedCursorToIt)
{
    TiXYPlot plot(nullptr);
    plot.AddChannel();
    TiPlotDataCursor& cursor = plot.DataCursor(0);
    // A selected cursor moves to whichever channel the user selects next.
    cursor.SetUserSelected(true);
    plot.GetChannel(1).SetUserSelected(true);
    EXPECT_EQ(cursor.ChannelName(), "Channel 2");
}

// ---- Label ----

TEST(PlotLabel, MarginsAddCharacterHeightsToTheThickness)
{
    TiXYPlot plot(nullptr);
    TiPlotLabel& label = plot.Label(0);
    TBitmap canvas(4, 4);
    const int plain = label.GetRequiredThickness(canvas.Canvas());
    label.SetMarginTop(1);
    label.SetMarginBottom(1);
    // The canvas takes the label's font so that TextHeight measures the same characters the label
    // uses.
    canvas.Canvas().Font() = label.Font();
    const int h0 = canvas.Canvas().TextHeight("0");
    // A top and bottom margin of 1 each add one character height apiece; with a text height of 13,
    // the thickness grows by 26.
    EXPECT_EQ(label.GetRequiredThickness(canvas.Canvas()), plain + 2 * h0);
}

TEST(PlotLabel, AnEmptyImageListOrABadIndexDrawsTheCaption)
{
    TiXYPlot plot(nullptr);
    TiPlotLabel& label = plot.Label(0);
    // Wide letters and a fuchsia font make the caption's pixels easy to count.
    label.SetCaption("WWWWWW");
    label.Font();
    TFont font = label.Font();
    font.Color = clFuchsia;
    // The font is changed on a local copy, and SetFont applies it to the label.
    label.SetFont(font);
    // The cases are list 0 with image 0, no list with no image, and list 1 with no image; in each
    // one the caption must still be drawn.
    for (const auto& [list, index] : {std::pair{0, 0}, std::pair{-1, -1}, std::pair{1, -1}}) {
        label.SetImageListIndex(list);
        label.SetImageIndex(index);
        TBitmap picture = plotPicture(plot);
        const TRect r = label.DrawRect();
        int caption = 0;
        for (int x = r.Left; x < r.Right; ++x)
            for (int y = r.Top; y < r.Bottom; ++y)
                caption += picture.Canvas().Pixel(x, y) == clFuchsia;
        // More than ten fuchsia pixels inside the label's rectangle show that the caption text was
        // drawn.
        EXPECT_GT(caption, 10) << list << "," << index;
    }
}

} // namespace
