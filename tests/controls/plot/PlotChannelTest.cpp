// The channel base and the X-Y channel: points and statistics, axis binding, trace clipping
// and markers, fit extents, data cursor readings, and the data and log files.

#include "PlotControlSupport.h"
#include "RaisedText.h"
#include "TempDir.h"

#include "controls/plot/plot/iPlot.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qx::test::plotPicture;
using qx::test::raisedText;

std::string fileText(const std::string& path)
{
    // Files are read in binary mode so that the "\r\n" line ends reach the comparisons unchanged.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the full path of a file named name inside the temporary directory.
std::string at(const qx::test::TempDir& dir, const char* name) { return (dir / name).string(); }

void writeFile(const std::string& path, const std::string& text)
{
    // Binary mode writes the text byte for byte, so the loaders see exactly the separators and
    // line ends given.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

struct ChannelFixture : ::testing::Test
{
    ChannelFixture()
    {
        plot.SetBounds(0, 0, 400, 300);
        // The counter starts at zero before the hook is installed. Every OnChange of the master
        // adds one.
        changes = 0;
        plot.Master().OnChange = [this](TObject*) { ++changes; };
    }
    TiXYPlotChannel& channel() { return plot.GetChannel(0); }
    TiXYPlot plot{nullptr};
    int changes = 0;
};

// ---- Points and statistics ----

TEST_F(ChannelFixture, AddXYKeepsRunningStatisticsAndReturnsIndexes)
{
    // Tracking is turned off and the counter zeroed afterwards, so only notifications from the two
    // AddXY calls are counted.
    channel().SetXAxisTrackingEnabled(false);
    channel().SetYAxisTrackingEnabled(false);
    changes = 0;
    EXPECT_EQ(channel().AddXY(-100, -100), 0);
    EXPECT_EQ(channel().AddXY(20, 20), 1);
    EXPECT_EQ(channel().Count(), 2);
    EXPECT_EQ(channel().RunningXMin(), -100);
    EXPECT_EQ(channel().RunningXMax(), 20);
    // The running mean is (−100 + 20) / 2 = −40.
    EXPECT_EQ(channel().RunningXMean(), -40);
    EXPECT_EQ(channel().XFirst(), -100);
    EXPECT_EQ(channel().XLast(), 20);
    EXPECT_EQ(channel().IndexLast(), 1);
    EXPECT_EQ(changes, 2) << "each AddXY notifies once";
}

TEST_F(ChannelFixture, AnEmptyChannelAnswersMinusOne)
{
    // An empty channel reports −1 for its first and last values and indexes.
    for (double v : {channel().XFirst(), channel().XLast(), channel().YFirst(), channel().YLast()})
        EXPECT_EQ(v, -1);
    EXPECT_EQ(channel().IndexFirst(), -1);
    EXPECT_EQ(channel().IndexLast(), -1);
}

TEST_F(ChannelFixture, DeletingSomePointsKeepsTheStatistics)
{
    for (int i = 0; i < 3; ++i)
        channel().AddXY(i, 10 * i);
    // Deleting 2 of the points with X 0, 1 and 2 keeps only X = 2, so points are removed from the
    // front.
    channel().DeletePoints(2);
    EXPECT_EQ(channel().Count(), 1);
    EXPECT_EQ(channel().DataX(0), 2);
    EXPECT_EQ(channel().RunningXMin(), 0) << "not recomputed";
    // GetXMin scans the points still held and gives 2, while the running minimum keeps the 0 it
    // saw before the deletion.
    EXPECT_EQ(channel().GetXMin(), 2);
    EXPECT_EQ(raisedText([&] { channel().DeletePoints(-1); }), "Delete size out of Range");
}

TEST_F(ChannelFixture, NullPointsCountNowhere)
{
    channel().AddNull();
    // A null point leaves the running minimum at its starting value of 1e300, and GetYMin gives
    // the same value.
    EXPECT_EQ(channel().RunningXMin(), 1e300);
    EXPECT_TRUE(channel().DataNull(0));
    EXPECT_EQ(channel().GetYMin(), 1e300);
    channel().AddXY(3, 4);
    // After recalculation the mean is 4, the Y of the only valid point, so the null point is left
    // out.
    channel().ReCalcRunningMinMaxMean();
    EXPECT_EQ(channel().RunningYMean(), 4);
}

TEST_F(ChannelFixture, ADataStyleChangeDropsThePointsAndKeepsTheSettings)
{
    for (int i = 0; i < 10; ++i)
        channel().AddXY(i, i);
    channel().SetColor(clLime);
    channel().SetMarkersSize(7);
    channel().SetRingBufferSize(20);
    // Switching the data style empties the channel, while colour, marker size and ring buffer size
    // survive.
    channel().SetDataStyle(ipdsCompact);
    EXPECT_EQ(channel().Count(), 0);
    EXPECT_EQ(channel().Color(), clLime);
    EXPECT_EQ(channel().MarkersSize(), 7);
    EXPECT_EQ(channel().RingBufferSize(), 20);
}

TEST_F(ChannelFixture, AnUnchangedAxisNameNotifiesNobody)
{
    changes = 0;
    // The axis already has this exact name, so no change is reported.
    channel().SetXAxisName("X-Axis 1");
    EXPECT_EQ(changes, 0);
    // A name that differs only in case still counts as a change and notifies once. The lookup
    // ignores case and finds the same axis.
    channel().SetXAxisName("x-axis 1");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(channel().XAxis(), &plot.XAxis(0)) << "found without case";
    plot.XAxis(0).SetName("Input");
    EXPECT_EQ(channel().XAxisName(), "Input") << "a rename follows";
    // Once the bound axis is deleted, the channel reports no axis.
    plot.DeleteXAxis(0);
    EXPECT_EQ(channel().XAxis(), nullptr);
}

TEST_F(ChannelFixture, TrackingFollowsTheMarkersExtent)
{
    TiPlotAxis& x = plot.XAxis(0);
    x.SetTrackingStyle(iptsScaleMinMax);
    channel().SetMarkersVisible(true);
    channel().SetMarkersSize(5);
    plot.ReCalcLayout();
    channel().AddXY(0, 0);
    EXPECT_LE(x.Min(), 0);
    // A marker of size 5 widens the fit extent beyond the point itself, so the fit maximum exceeds
    // the point's X of 0.
    EXPECT_EQ(channel().GetFitXMax() > 0, true) << "widened by the markers";
}

// ---- Drawing ----

struct SegmentCase
{
    const char* what;
    // When set, ClipToAxes also cuts the segment at the Y axis limits.
    bool clip;
    double x1, y1, x2, y2;
    // Expected pixel ends in data units, or none.
    bool drawn;
    double ex1, ey1, ex2, ey2;
};

// Both axes run from 0 to 10. The first segment lies on y = x + 5, so cutting it at x = 0 gives
// the end (0, 5). The third lies on y = 2x − 10, which reaches y = 0 at x = 5. With reversed
// points the drawn segment still starts at (0, 5).
const SegmentCase kSegments[] = {
    {"cut at the X axis' minimum", false, -5, 0, 5, 10, true, 0, 5, 5, 10},
    {"beyond the X axis", false, 12, 0, 15, 5, false, 0, 0, 0, 0},
    {"cut at the Y axis' minimum with ClipToAxes", true, 0, -10, 10, 10, true, 5, 0, 10, 10},
    {"reversed ends", false, 5, 10, -5, 0, true, 0, 5, 5, 10},
};

TEST(PlotChannelDrawing, SegmentsAreCutInDataUnits)
{
    for (const SegmentCase& c : kSegments) {
        SCOPED_TRACE(c.what);
        auto plot = qx::test::makeTransferPlot(300, 300);
        for (TiPlotAxis* axis : {&plot->XAxis(0), &plot->YAxis(0)})
            axis->SetMinSpan(0, 10);
        TiXYPlotChannel& channel = plot->GetChannel(0);
        channel.SetColor(clFuchsia);
        channel.SetTraceLineWidth(1);
        channel.SetClipToAxes(c.clip);
        qx::test::replacePoints(channel, {{c.x1, c.y1}, {c.x2, c.y2}});
        // Channel 1 is emptied so that it cannot paint any pixel in the counted colour.
        qx::test::replacePoints(plot->GetChannel(1), {});
        plot->ReCalcLayout();
        TBitmap picture(plot->Width(), plot->Height());
        picture.Canvas().Brush().Color = clBlack;
        // The bitmap is cleared to black and only DrawTrace paints on it, so every fuchsia pixel
        // belongs to the segment.
        picture.Canvas().FillRect({0, 0, plot->Width(), plot->Height()});
        channel.PrepareDraw();
        channel.DrawTrace(picture.Canvas(), false, clBlack);
        int count = 0;
        for (int x = 0; x < plot->Width(); ++x)
            for (int y = 0; y < plot->Height(); ++y)
                count += picture.Canvas().Pixel(x, y) == clFuchsia;
        if (!c.drawn) {
            EXPECT_EQ(count, 0);
            continue;
        }
        const int x1 = plot->XAxis(0).PositionToPixels(c.ex1), y1 = plot->YAxis(0).PositionToPixels(c.ey1);
        const int x2 = plot->XAxis(0).PositionToPixels(c.ex2), y2 = plot->YAxis(0).PositionToPixels(c.ey2);
        EXPECT_EQ(picture.Canvas().Pixel(x1, y1), clFuchsia) << "first end";
        EXPECT_NE(picture.Canvas().Pixel(x2, y2), clFuchsia) << "the end pixel is not painted";
        // A line drawn without its end pixel covers exactly the larger of its pixel differences in
        // X and Y.
        EXPECT_EQ(count, std::max(std::abs(x2 - x1), std::abs(y2 - y1)));
    }
}

TEST(PlotChannelDrawing, TheTraceIsDrawnAtItsPenWidth)
{
    // The main window's curves are 2 wide; a width of 1 draws the thin line.
    for (const int width : {1, 2, 3, 5}) {
        auto plot = qx::test::makeTransferPlot(300, 300);
        for (TiPlotAxis* axis : {&plot->XAxis(0), &plot->YAxis(0)})
            axis->SetMinSpan(0, 10);
        TiXYPlotChannel& channel = plot->GetChannel(0);
        channel.SetColor(clFuchsia);
        channel.SetTraceLineWidth(width);
        qx::test::replacePoints(channel, {{1, 5}, {9, 5}});
        qx::test::replacePoints(plot->GetChannel(1), {});
        TBitmap picture = plotPicture(*plot);
        // The column at X = 5 lies in the middle of the level trace from 1 to 9, away from its
        // ends.
        const int column = plot->XAxis(0).PositionToPixels(5);
        int rows = 0;
        for (int y = 0; y < picture.Height(); ++y)
            rows += picture.Canvas().Pixel(column, y) == clFuchsia;
        EXPECT_EQ(rows, width) << "rows of a level trace " << width << " wide";
    }
}

TEST(PlotChannelDrawing, NullPointsBreakTheTraceAndEmptyOnesAreSkipped)
{
    for (const bool null : {true, false}) {
        auto plot = qx::test::makeTransferPlot(300, 300);
        for (TiPlotAxis* axis : {&plot->XAxis(0), &plot->YAxis(0)})
            axis->SetMinSpan(-1, 4);
        TiXYPlotChannel& channel = plot->GetChannel(0);
        channel.SetColor(clFuchsia);
        channel.SetTraceLineWidth(1);
        channel.DeletePoints(channel.Count());
        channel.AddXY(0, 0);
        null ? channel.AddNull() : channel.AddEmpty();
        channel.AddXY(2, 2);
        TBitmap picture = plotPicture(*plot);
        // The point (1, 1) lies halfway along the line from (0, 0) to (2, 2). A null point must
        // break the trace there, while an empty point is skipped so the line passes through.
        const int x = plot->XAxis(0).PositionToPixels(1), y = plot->YAxis(0).PositionToPixels(1);
        EXPECT_EQ(picture.Canvas().Pixel(x, y) == clFuchsia, !null) << (null ? "null" : "empty");
    }
}

TEST(PlotChannelDrawing, TwelveMarkerShapesEachDrawAroundTheirPoint)
{
    for (int s = ipmsCircle; s < ipmsCharacter; ++s) {
        auto plot = qx::test::makeTransferPlot(200, 200);
        TiXYPlotChannel& marker = plot->GetChannel(1);
        marker.SetMarkersAllowIndividual(false);
        marker.SetMarkersStyle(static_cast<TiPlotMarkerStyle>(s));
        marker.SetMarkersPenWidth(1);
        marker.SetColor(clFuchsia);
        qx::test::replacePoints(marker, {{-40, -40}});
        TBitmap picture = plotPicture(*plot);
        const int px = plot->XAxis(0).PositionToPixels(-40), py = plot->YAxis(0).PositionToPixels(-40);
        int inside = 0, outside = 0;
        // Fuchsia pixels are counted in a 25 by 25 square around the point. Inside means within 6
        // pixels of the point; anything further counts as outside and must not appear.
        for (int x = px - 12; x <= px + 12; ++x)
            for (int y = py - 12; y <= py + 12; ++y)
                if (picture.Canvas().Pixel(x, y) == clFuchsia)
                    ++(std::abs(x - px) <= 6 && std::abs(y - py) <= 6 ? inside : outside);
        EXPECT_GT(inside, 3) << "shape " << s;
        EXPECT_EQ(outside, 0) << "shape " << s;
    }
}

TEST(PlotChannelDrawing, MarkersTurnOffAboveTheirLimit)
{
    // With a limit of 10, eleven points still draw markers and twelve do not.
    for (const auto& [points, drawn] : {std::pair{11, true}, std::pair{12, false}}) {
        auto plot = qx::test::makeTransferPlot(300, 300);
        TiXYPlotChannel& channel = plot->GetChannel(1);
        channel.SetMarkersTurnOffLimit(10);
        // The trace is hidden so that only markers can paint the first point's pixel.
        channel.SetTraceVisible(false);
        channel.SetColor(clFuchsia);
        channel.DeletePoints(channel.Count());
        for (int i = 0; i < points; ++i)
            channel.AddXY(-90 + 5 * i, -50);
        TBitmap picture = plotPicture(*plot);
        const int x = plot->XAxis(0).PositionToPixels(-90), y = plot->YAxis(0).PositionToPixels(-50);
        EXPECT_EQ(picture.Canvas().Pixel(x, y) == clFuchsia, drawn) << points << " points";
    }
}

TEST_F(ChannelFixture, FitExtents)
{
    // An empty channel reports −1e300 as its fit maximum and 1e300 as its fit minimum.
    EXPECT_EQ(channel().GetFitXMax(), -1e300);
    EXPECT_EQ(channel().GetFitXMin(), 1e300);
    channel().AddXY(5, 5);
    EXPECT_EQ(channel().GetFitXMax(), 5);
    EXPECT_EQ(channel().GetFitYMin(), 5);
}

// ---- Data cursor readings ----

TEST(PlotChannelCursor, ReadingsOfTheSixStyles)
{
    auto plot = qx::test::makeTransferPlot();
    TiPlotDataCursor& cursor = plot->DataCursor(0);
    cursor.SetChannelName("Channel 1");
    // On the X scale from −100 to 20, pointer positions 50 and 60 percent read −100 + 0.5 × 120 =
    // −40 and −100 + 0.6 × 120 = −28. Their difference is 12.
    cursor.SetPointer1Position(50);
    cursor.SetPointer2Position(60);
    plot->ReCalcLayout();
    struct Case
    {
        TiPlotDataCursorStyle style;
        double x, y;
    };
    for (const Case& c : {Case{ipcsValueXY, -40, -28}, Case{ipcsValueX, -40, 0}, Case{ipcsValueY, 0, -28},
                          Case{ipcsDeltaX, 12, 0}, Case{ipcsDeltaY, 0, 12}}) {
        cursor.SetStyle(c.style);
        cursor.UpdateCursorValues();
        EXPECT_NEAR(cursor.ValueX(), c.x, 1e-9) << c.style;
        EXPECT_NEAR(cursor.ValueY(), c.y, 1e-9) << c.style;
    }
    // In the earlier styles the channel shows no X text. The inverse delta style below sets it.
    EXPECT_EQ(plot->GetChannel(0).DataCursorXText(), "");
    // The inverse of 12 is not on the -100..20 scale: its three significant digits come from
    // its own size, not from the span (which gives no decimals and would read "0").
    cursor.SetStyle(ipcsInverseDeltaX);
    cursor.UpdateCursorValues();
    EXPECT_NEAR(cursor.ValueX(), 1.0 / 12, 1e-9);
    EXPECT_EQ(cursor.CursorDisplayText(), "0.0833");
    EXPECT_EQ(plot->GetChannel(0).DataCursorXText(), "0.0833");
    plot->XAxis(0).SetLabelsPrecisionStyle(ipsFixedDecimalPoints);
    cursor.UpdateCursorValues();
    EXPECT_EQ(cursor.CursorDisplayText(), "0.083") << "fixed decimals stay fixed";
    plot->XAxis(0).SetLabelsPrecisionStyle(ipsSignificantDigits);
    // With both pointers at 50 percent the delta is 0, and the inverse reads "Infinite".
    cursor.SetPointer2Position(50);
    cursor.UpdateCursorValues();
    EXPECT_EQ(cursor.CursorDisplayText(), "Infinite");
}

// ---- Files ----

TEST_F(ChannelFixture, DataFilesWriteNullsAndSkipEmptyPoints)
{
    qx::test::TempDir dir;
    plot.SetDataFileColumnSeparator(ipdfcsComma);
    channel().AddXY(1, 2);
    channel().AddEmpty();
    channel().AddXY(3, 0);
    // Index 2 is the third point, (3, 0), because the empty point takes index 1. The empty point
    // is left out of the file and the null point is written as "Null".
    channel().SetDataNull(2, true);
    channel().AddXY(0.5, -1.25);
    const std::string path = at(dir, "data.txt");
    channel().SaveDataToFile(path);
    EXPECT_EQ(fileText(path), "1,2\r\n3,Null\r\n0.5,-1.25\r\n");
}

TEST_F(ChannelFixture, NumbersAreWrittenWithAPointWhateverTheLocale)
{
    qx::test::TempDir dir;
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // The locale in force is saved, or "C" if none is reported, and restored after the save.
    const std::string saved = before ? before : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where installed; the file must not change
    channel().AddXY(1.5, 2.25);
    const std::string path = at(dir, "data.txt");
    channel().SaveDataToFile(path);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(fileText(path), "1.5\t2.25\r\n");
}

TEST_F(ChannelFixture, LoadingReadsCommasNullsAndEmptyEntriesWithTheirFlags)
{
    qx::test::TempDir dir;
    const std::string path = at(dir, "data.txt");
    // With tab separating the columns, "1,5" and "2,5" read as 1.5 and 2.5. The line "\t7" has no
    // X and is not loaded, so four points remain: (1.5, 2.5), a null, an empty, and (4, 8).
    writeFile(path, "1,5\t2,5\r\n2\tNULL\r\n3\tempty\r\n\t7\r\n4\t8\r\n");
    channel().LoadDataFromFile(path, true);
    ASSERT_EQ(channel().Count(), 4);
    EXPECT_EQ(channel().DataX(0), 1.5);
    EXPECT_EQ(channel().DataY(0), 2.5);
    EXPECT_TRUE(channel().DataNull(1));
    EXPECT_TRUE(channel().DataEmpty(2));
    EXPECT_EQ(channel().RunningYMax(), 8) << "only the valid points count";
    EXPECT_EQ(channel().RunningXMin(), 1.5);
    writeFile(path, "1;2\r\n");
    // Loading replaces the earlier points. A line with neither tab nor comma yields no point,
    // leaving the channel empty.
    channel().LoadDataFromFile(path, true);
    EXPECT_EQ(channel().Count(), 0) << "no separator, no point";
}

TEST_F(ChannelFixture, ALogFlushNeverReadsPastThePointsHeld)
{
    qx::test::TempDir dir;
    // The ring holds 2 points and the log flushes every 5. At the flush only points 3 and 4 are
    // still held, and only those are written.
    channel().SetRingBufferSize(2);
    channel().SetLogFileName(at(dir, "log.txt"));
    channel().SetLogBufferSize(5);
    channel().LogActivate(false);
    EXPECT_EQ(raisedText([&] { channel().LogActivate(false); }), "Logging Already Active");
    // Five points into a ring of two: the flush writes the two it still holds.
    for (int i = 0; i < 5; ++i)
        EXPECT_NO_THROW(channel().AddXY(i, i));
    EXPECT_EQ(fileText(at(dir, "log.txt")), "3\t3\r\n4\t4\r\n");
    for (int i = 5; i < 7; ++i)
        EXPECT_NO_THROW(channel().AddXY(i, i));
    // Deactivating writes the points added since the last flush, here 5 and 6.
    channel().LogDeactivate();
    EXPECT_EQ(fileText(at(dir, "log.txt")), "3\t3\r\n4\t4\r\n5\t5\r\n6\t6\r\n");
    EXPECT_EQ(raisedText([&] { channel().LogDeactivate(); }), "Logging not Active");
}

TEST_F(ChannelFixture, ALogFailureStartsTheCountAgain)
{
    qx::test::TempDir dir;
    channel().SetLogFileName(at(dir, "log.txt"));
    channel().SetLogBufferSize(2);
    channel().LogActivate(false);
    // The log file is deleted after logging starts, so the flush on the second point fails.
    std::remove(at(dir, "log.txt").c_str());
    channel().AddXY(1, 1);
    EXPECT_NE(raisedText([&] { channel().AddXY(2, 2); }), "(nothing raised)") << "the file is gone";
    // The file is recreated. The next flush writes only points 3 and 4, so points 1 and 2 from the
    // failed batch are not written.
    writeFile(at(dir, "log.txt"), "");
    channel().AddXY(3, 3);
    EXPECT_NO_THROW(channel().AddXY(4, 4));
    EXPECT_EQ(fileText(at(dir, "log.txt")), "3\t3\r\n4\t4\r\n");
    EXPECT_EQ(raisedText([&] { channel().SetLogFileName("other.txt"); }),
              "Log File Name can not be changed while logging is active.");
}

TEST_F(ChannelFixture, PropertyFilesWriteNumbersWithAPointAndReadCommas)
{
    qx::test::TempDir dir;
    channel().SetTraceLineWidth(3);
    channel().SetMarkersStyle(ipmsDiamond);
    channel().SetTitleText("two\nlines");
    channel().SavePropertiesToFile(at(dir, "channel.txt"));
    const std::string text = fileText(at(dir, "channel.txt"));
    // rfind with position 0 checks that the text starts with the header line.
    EXPECT_EQ(text.rfind("File Type = Plot Channel Config\r\n", 0), 0u);
    EXPECT_NE(text.find("Channel.TraceLineWidth = 3\r\n"), std::string::npos);
    // The newline in the title is written as "#10", and Name is not saved at all.
    EXPECT_NE(text.find("Channel.TitleText = two#10lines\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Channel.Name"), std::string::npos);
    // The header is matched without regard to case. A comma in "1,5" reads as a decimal point, and
    // the stored style 3 loads as ipmsCross.
    writeFile(at(dir, "comma.txt"), "FILE TYPE = plot channel config\r\nChannel.TraceLineWidth = 4\r\n"
                                    "Channel.MarkersStyle = 3\r\nChannel.TitleText = two#10lines\r\n"
                                    "Channel.OPCScalar = 1,5\r\n");
    plot.AddChannel();
    TiXYPlotChannel& other = plot.GetChannel(1);
    other.LoadPropertiesFromFile(at(dir, "comma.txt"));
    EXPECT_EQ(other.TraceLineWidth(), 4);
    EXPECT_EQ(other.MarkersStyle(), ipmsCross);
    EXPECT_EQ(other.TitleText(), "two\nlines");
    EXPECT_EQ(other.OPCScalar(), 1.5);
    // A file whose type names a different configuration is refused with the message below.
    writeFile(at(dir, "other.txt"), "File Type = Plot Config\r\n");
    EXPECT_EQ(raisedText([&] { other.LoadPropertiesFromFile(at(dir, "other.txt")); }),
              "Error Loading Properties - Incompatible Plot Channel Configuration File Type");
}

// Both channel kinds keep their OPC settings in two items and write them in their own
// stream order; a file read back gives every value to the same item again.
template <class Plot>
void checkOPCSettingsRoundTrip(const std::vector<std::string>& StreamOrder)
{
    qx::test::TempDir dir;
    Plot source(nullptr);
    auto& channel = source.GetChannel(0);
    channel.SetOPCComputerName("Host");
    channel.SetOPCServerName("Server");
    channel.SetOPCItemName("First");
    channel.SetOPCItem2Name("Second");
    channel.SetOPCUpdateRate(250);
    channel.SetOPCScalar(2);
    channel.SetOPCOffset(3);
    channel.SetOPCScalar2(4);
    channel.SetOPCOffset2(5);
    channel.SetOPCAutoConnect(false);
    channel.SavePropertiesToFile(at(dir, "channel.txt"));

    std::vector<std::string> written;
    std::istringstream lines(fileText(at(dir, "channel.txt")));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Channel.OPC", 0) == 0)
            written.push_back(line.substr(8, line.find(' ') - 8));
    EXPECT_EQ(written, StreamOrder);

    Plot target(nullptr);
    auto& read = target.GetChannel(0);
    read.LoadPropertiesFromFile(at(dir, "channel.txt"));
    EXPECT_EQ(read.OPCComputerName(), "Host");
    EXPECT_EQ(read.OPCServerName(), "Server");
    EXPECT_EQ(read.OPCItemName(), "First");
    EXPECT_EQ(read.OPCItem2Name(), "Second");
    EXPECT_EQ(read.OPCUpdateRate(), 250);
    EXPECT_EQ(read.OPCScalar(), 2);
    EXPECT_EQ(read.OPCOffset(), 3);
    EXPECT_EQ(read.OPCScalar2(), 4);
    EXPECT_EQ(read.OPCOffset2(), 5);
    EXPECT_FALSE(read.OPCAutoConnect());
    // After loading, the channel is not active.
    EXPECT_FALSE(read.OPCActive());
}

TEST(PlotChannelOPC, TheXYChannelWritesItsSettingsInItsStreamOrder)
{
    // The XY channel writes OPCItem2Name last, after OPCAutoConnect.
    checkOPCSettingsRoundTrip<TiXYPlot>({"OPCComputerName", "OPCServerName", "OPCItemName", "OPCUpdateRate",
                                         "OPCScalar", "OPCOffset", "OPCScalar2", "OPCOffset2", "OPCAutoConnect",
                                         "OPCItem2Name"});
}

TEST(PlotChannelOPC, TheYTChannelWritesItsSettingsInItsStreamOrder)
{
    // The YT channel also writes OPCGroupName first and OPCXValueSource last, and places
    // OPCItem2Name right after OPCItemName.
    checkOPCSettingsRoundTrip<TiPlot>({"OPCGroupName", "OPCComputerName", "OPCServerName", "OPCItemName",
                                       "OPCItem2Name", "OPCUpdateRate", "OPCScalar", "OPCOffset", "OPCScalar2",
                                       "OPCOffset2", "OPCAutoConnect", "OPCXValueSource"});
}

} // namespace
