// The graph's mapping between data and pixels and its repair of axis limits,
// checked with numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "response/GraphScale.h"
#include "response/ScreenColumns.h"

namespace {

using qx::GraphScale;

// Grid points 966..4096 across 1000 pixels, and -18..18 over 200 rows.
GraphScale channelScale()
{
    GraphScale s;
    s.xMin = 966;
    s.xMax = 4096;
    s.yMin = -18;
    s.yMax = 18;
    s.width = 1000;
    s.height = 200;
    return s;
}

TEST(GraphScale, LinearMappingOfTheChannelGraph)
{
    const GraphScale s = channelScale();
    struct Case
    {
        double x, screenX;
    };
    // screenX = (x - 966) * 1000 / 3130, so 2531 is the middle and gives 500. x = 0 gives about
    // -308.6, left of the plot and not clamped.
    for (const Case c : {Case{966, 0}, Case{4096, 1000}, Case{2531, 500}, Case{0, -966000.0 / 3130}}) {
        EXPECT_DOUBLE_EQ(s.screenX(c.x), c.screenX) << c.x;
    }
    struct YCase
    {
        double y, screenY;
    };
    // YMax maps to row 0, YMin to row H (one below the last row).
    for (const YCase c : {YCase{18, 0}, YCase{-18, 200}, YCase{0, 100}, YCase{6, 200 - 200 * 24.0 / 36}}) {
        // screenY = (18 - y) * 200 / 36, so 6 gives about 66.67.
        EXPECT_DOUBLE_EQ(s.screenY(c.y), c.screenY) << c.y;
    }
}

TEST(GraphScale, ControlPixelsMapBackToData)
{
    const GraphScale s = channelScale();
    const int left = 25;
    const int top = 10;
    // plotX undoes screenX after removing the control's left offset; plotY does the same with the
    // top offset.
    EXPECT_DOUBLE_EQ(s.plotX(left, left), 966);
    EXPECT_DOUBLE_EQ(s.plotX(left + 1000, left), 4096);
    EXPECT_DOUBLE_EQ(s.plotY(top, top), 18);
    EXPECT_DOUBLE_EQ(s.plotY(top + 200, top), -18);
    for (double x : {1000.0, 2805.3, 3999.0}) {
        EXPECT_NEAR(s.plotX(s.screenX(x) + left, left), x, 1e-9);
    }
    for (double y : {-12.0, 0.5, 17.0}) {
        EXPECT_NEAR(s.plotY(s.screenY(y) + top, top), y, 1e-9);
    }
}

TEST(GraphScale, LogAxesPlaceZeroAtATenthOfTheMinimum)
{
    GraphScale s;
    s.xFormat = s.yFormat = TMyAxisFormat::Log;
    s.xMin = 10;
    s.xMax = 1000;
    s.yMin = 1;
    s.yMax = 100;
    s.width = 200;
    s.height = 100;
    // After setting the limits, calculateLogMaxMin must run before mapping. Here x spans decades
    // 1..3 over 200 pixels, so 100 maps to pixel 100.
    s.calculateLogMaxMin();
    EXPECT_DOUBLE_EQ(s.screenX(100), 100);
    EXPECT_DOUBLE_EQ(s.screenX(1000), 200);
    // y spans decades 0..2 over 100 rows, so 10 lands on row 50.
    EXPECT_DOUBLE_EQ(s.screenY(10), 50);
    EXPECT_DOUBLE_EQ(s.screenY(0), s.screenY(0.1)); // 0.1 * YMin
    // A non-positive value maps like a tenth of yMin: 0.1 is decade -1, giving (2 - -1) / 2 * 100
    // = 150, below the last row.
    EXPECT_DOUBLE_EQ(s.screenY(-5), 150);
    EXPECT_NEAR(s.plotX(150, 50), 100, 1e-9);
}

TEST(GraphScale, EqualLimitsAreSeparatedAndLogLimitsRepaired)
{
    GraphScale s;
    s.yMin = s.yMax = 5;
    // Equal linear limits are separated by raising the maximum by 1.
    s.compareMaxMin();
    EXPECT_EQ(s.yMin, 5);
    EXPECT_EQ(s.yMax, 6);

    s.yFormat = TMyAxisFormat::Log;
    s.yMin = s.yMax = 5;
    // Equal log limits are separated by multiplying the maximum by 10.
    s.compareMaxMin();
    EXPECT_EQ(s.yMax, 50);

    // Through the limit setters a non-positive minimum is a hundredth of the
    // maximum; switching the axis to Log makes it a tenth.
    s.yMin = 0;
    s.yMax = 100;
    // With yMin 0, calculateLogMaxMin sets it to max / 100 = 1, giving log limits 0 and 2.
    s.calculateLogMaxMin();
    EXPECT_EQ(s.yMin, 1);
    EXPECT_DOUBLE_EQ(s.logYMin, 0);
    EXPECT_DOUBLE_EQ(s.logYMax, 2);
    s.yMin = 0;
    // repairLogY makes a non-positive minimum a tenth of the maximum instead, 10 here.
    s.repairLogY();
    EXPECT_EQ(s.yMin, 10);
    s.yMax = -3;
    // A non-positive maximum becomes 10 and the minimum a tenth of it.
    s.repairLogY();
    EXPECT_EQ(s.yMax, 10);
    EXPECT_EQ(s.yMin, 1);

    s.xFormat = TMyAxisFormat::Log;
    s.xMin = -1;
    s.xMax = 0;
    // On the x axis, max 0 becomes 10 and min -1 becomes 1.
    s.calculateLogMaxMin();
    EXPECT_EQ(s.xMax, 10);
    EXPECT_EQ(s.xMin, 1); // a tenth on the x axis
}

TEST(GraphScale, FrequencyIndexAndPixels)
{
    // The argument is log10 of the frequency: 3 means 1000 Hz, landing on the same 2805.3 as
    // logFrequencyIndex.
    EXPECT_NEAR(qx::frequencyIndex(3, TFFTNumber::n4096, TSampleRate::n48000), 2805.3, 0.05);
    EXPECT_DOUBLE_EQ(qx::frequencyIndex(std::log10(24000.0), TFFTNumber::n4096, TSampleRate::n48000), 4096);
    EXPECT_EQ(qx::pointsAcross(TFFTNumber::n256), 256);
    EXPECT_EQ(qx::pointsAcross(TFFTNumber::n1024), 1024);
    // The upper frequency is half the sample rate.
    EXPECT_EQ(qx::upperFrequency(TSampleRate::n96000), 48000);
    // 966 is 10.79 Hz, the constructor's range 1030..4130 is 12.6 Hz..26.1 kHz.
    EXPECT_NEAR(std::pow(24000.0, 966.0 / 4096), 10.79, 0.01);
    EXPECT_NEAR(std::pow(24000.0, 4130.0 / 4096), 26100, 100);

    struct Case
    {
        double v;
        int pixel;
    };
    // pixelOf drops the fraction toward zero and clamps to +-1000000.
    for (const Case c : {Case{12.9, 12}, Case{-12.9, -12}, Case{1e300, 1000000}, Case{-1e300, -1000000}}) {
        EXPECT_EQ(qx::pixelOf(c.v), c.pixel) << c.v;
    }
}

TEST(GraphScale, AxisValuesReadAsTheLabelsWriteThem)
{
    struct Case
    {
        double v;
        const char* text;
    };
    for (const Case c :
         {Case{18, "18"}, Case{-6, "-6"}, Case{0.5, "0.5"}, Case{180, "180"}, Case{20, "20"}}) {
        // The general format writes whole values without a decimal point.
        EXPECT_EQ(qx::FormatAxisValue(c.v, sffGeneral, 5, 4), c.text);
    }
}

// The kept pixel columns of a series: after any change of the x values (in place, in the
// same storage), of the axis or of the page width, the columns of the new mapping.
TEST(ScreenColumns, KeptColumnsFollowTheValuesTheAxisAndThePage)
{
    // Values in range, out of range, NaN and infinity, so the finite and far flags are all
    // exercised.
    std::vector<double> xs = {0, 966, 1500.25, 2600, 4096, 9000, -5000, NAN, INFINITY};
    GraphScale scale = channelScale();
    double page = 1000;
    qx::ScreenColumns columns;
    // Expected columns are recomputed from the current scale and page each time, so a stale kept
    // column shows up as a mismatch.
    const auto check = [&](const char* what) {
        const auto got = columns.Of(xs, scale, page);
        ASSERT_EQ(got.size(), xs.size()) << what;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double dx = scale.screenX(xs[i]);
            EXPECT_EQ(got[i].finite, std::isfinite(dx)) << what << " " << i;
            if (!std::isfinite(dx))
                continue;
            EXPECT_EQ(got[i].x, qx::pixelOf(dx)) << what << " " << i;
            // Far means left of -2 pages or at or beyond 3 pages. With page 1000, x = 9000 maps to
            // about 2567 and is not far.
            EXPECT_EQ(got[i].far, dx < -2 * page || dx >= 3 * page) << what << " " << i;
        }
    };
    const struct
    {
        const char* what;
        std::function<void()> change;
    } table[] = {
        {"first", [] {}},
        {"again, kept", [] {}},
        {"a value changed in place", [&] { xs[2] = 3100.5; }},
        {"the lower limit", [&] { scale.xMin = 1200; }},
        {"the upper limit", [&] { scale.xMax = 3000; }},
        {"a log axis", [&] {
             scale.xFormat = TMyAxisFormat::Log;
             scale.calculateLogMaxMin();
         }},
        {"the log limits", [&] {
             scale.xMin = 10;
             scale.calculateLogMaxMin();
         }},
        {"the scale's width", [&] { scale.width = 640; }},
        {"the page's width", [&] { page = 300; }},
        {"fewer values", [&] { xs.resize(4); }},
        {"back to the first axis", [&] {
             scale = channelScale();
             page = 1000;
         }},
    };
    // The changes build on each other in table order, and each is checked right after it is made.
    for (const auto& c : table) {
        c.change();
        check(c.what);
    }
}

} // namespace
