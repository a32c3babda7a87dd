// Value scales: the documented cases, round trips over every integer of a
// scale, and clamping of out-of-range or non-finite input.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "codec/SharedConstants.h"
#include "codec/ValueScales.h"

namespace {

// Non-finite inputs for the clamping cases.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ValueScales, FreqToIndexCases)
{
    struct Case
    {
        double hz;
        int index;
    };
    // The cases place 30 indexes per octave (500 Hz at 140, 1000 Hz at 170, 4000 Hz at 230) and
    // round to the nearest index. 1011.6 Hz lies just under half a step above 1000 and stays at
    // 170, while 1040 Hz reaches 172. Zero, negative and NaN input reads 0.
    const Case cases[] = {{1000, 170}, {20000, 300}, {20, 1},   {1040, 172}, {1011.6, 170},
                          {0, 0},      {-5, 0},      {kNaN, 0}, {19.686, 0}, {20158.737, 300}};
    for (const Case& c : cases) {
        EXPECT_EQ(FreqToIndex(c.hz), c.index) << c.hz << " Hz";
    }
    // Finite positive values outside the scale are not clamped: 19 Hz reads below 0 and 21000 Hz
    // reads above 300.
    EXPECT_LT(FreqToIndex(19.0), 0) << "not clamped: callers clamp";
    EXPECT_GT(FreqToIndex(21000.0), 300) << "not clamped: callers clamp";
    EXPECT_GT(FreqToIndex(kInf), 300) << "no overflow on infinity";
}

TEST(ValueScales, IndexToFreqCases)
{
    struct Case
    {
        int index;
        double hz;
    };
    const Case cases[] = {{0, 19.686}, {140, 500.0}, {170, 1000.0}, {230, 4000.0}, {300, 20158.737}};
    for (const Case& c : cases) {
        EXPECT_NEAR(IndexToFreq(c.index), c.hz, 0.001) << "index " << c.index;
    }
}

TEST(ValueScales, FrequencyIndexRoundTripsOverWholeRange)
{
    // Each index from 0 to kFreqIndexMax must come back unchanged after a trip through its
    // frequency.
    for (int i = 0; i <= qx::kFreqIndexMax; ++i) {
        EXPECT_EQ(FreqToIndex(IndexToFreq(i)), i);
    }
}

TEST(ValueScales, GainIndexCases)
{
    struct Case
    {
        double db;
        int index;
    };
    // The cases put 0.1 dB on each index, with 0 dB at 120 and -12 and +12 dB at the ends. -3.25
    // dB is exactly 87.5 indexes and reads 88, and -0.05 dB reads 120, so a half step rounds up.
    // NaN reads 120, the 0 dB index.
    const Case cases[] = {{12, 240}, {-12, 0}, {0, 120}, {-3.25, 88}, {2.35, 143}, {-0.05, 120}, {kNaN, 120}};
    for (const Case& c : cases) {
        EXPECT_EQ(GainToIndex(c.db), c.index) << c.db << " dB";
    }
    // 123 is three steps above the 0 dB index.
    EXPECT_NEAR(static_cast<double>(IndexToGain(123)), 0.3, 1e-12);
}

TEST(ValueScales, GainIndexRoundTripsOverWholeRange)
{
    for (int g = 0; g <= qx::kGainIndexMax; ++g) {
        EXPECT_EQ(GainToIndex(static_cast<double>(IndexToGain(g))), g);
    }
}

TEST(ValueScales, QToIndexCases)
{
    struct Case
    {
        double q;
        int index;
    };
    // Q indexes step unevenly (1.0 at 16, 1.3 at 21, 3.0 at 35, 7.1 at 50), as entries of a table.
    const Case cases[] = {{1.0, 16},
                          {0.4, 0},
                          {7.1, 50},
                          {1.3, 21},
                          {128, 100},
                          {3.0, 35},
                          {1.7, 25},
                          // clamped to 0.4-128 rather than read out of the table
                          {0.1, 0},
                          {-1, 0},
                          {500, 100},
                          {kNaN, 0},
                          {kInf, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(QToIndex(c.q), c.index) << "Q " << c.q;
    }
}

// Every table entry reads its own index, and so do its neighbours one bit
// away (which are not entries, so they take the rounding the entries' answers
// were made with once). Just below 128 the step count is about 2e-15, whose
// text ("1.9...e-15") rounds up a step: that neighbour reads 99.
TEST(ValueScales, QIndexRoundTripsOverWholeTable)
{
    for (int q = 0; q <= qx::kQIndexMax; ++q) {
        EXPECT_EQ(QToIndex(IndexToQ(q)), q);
        EXPECT_EQ(QToIndex(std::nextafter(IndexToQ(q), 0.0)), q == qx::kQIndexMax ? q - 1 : q) << "Q " << IndexToQ(q);
        // One bit above, every entry still reads its own index; above 128 that is the clamp to
        // 100.
        EXPECT_EQ(QToIndex(std::nextafter(IndexToQ(q), 1e9)), q) << "Q " << IndexToQ(q);
    }
}

TEST(ValueScales, DelayToSamplesCases)
{
    struct Case
    {
        double value;
        int unit;
        int samples;
    };
    // The cases take 48 samples per millisecond in unit 0 (1.5 gives 72, 680 gives 32640). An
    // unknown unit (7) gives 0 and NaN gives 0. Infinities saturate at INT_MAX and INT_MIN, and
    // negative values keep their sign.
    const Case cases[] = {{1.5, 0, 72},        {1, 1, 139},   {1, 2, 42},   {680, 0, 32640},
                          {10, 1, 1397},       {5, 7, 0},     {kNaN, 0, 0}, {kInf, 0, INT_MAX},
                          {-kInf, 1, INT_MIN}, {-1.5, 0, -72}};
    for (const Case& c : cases) {
        EXPECT_EQ(DelayToSamples(c.value, c.unit), c.samples) << c.value << " in unit " << c.unit;
    }
}

TEST(ValueScales, DelayRoundTripsOverWholeRangeInEveryUnit)
{
    for (int unit : {qx::kDelayUnitMs, qx::kDelayUnitMetres, qx::kDelayUnitFeet}) {
        for (int d = 0; d <= qx::kDelaySamplesMax; ++d) {
            // ASSERT stops at the first failing sample, so a broken unit reports once rather than
            // once per sample up to kDelaySamplesMax.
            ASSERT_EQ(DelayToSamples(qx::samplesToDelay(d, unit), unit), d) << "unit " << unit;
        }
    }
}

TEST(ValueScales, SamplesToDelayUnits)
{
    EXPECT_DOUBLE_EQ(qx::samplesToDelay(32640, qx::kDelayUnitMs), 680.0);
    // 48 samples, one millisecond at unit 0's rate, is 0.3435 m; feet multiply the metres by
    // 3.2808. An unknown unit gives 0.
    EXPECT_NEAR(qx::samplesToDelay(48, qx::kDelayUnitMetres), 0.3435, 1e-12);
    EXPECT_NEAR(qx::samplesToDelay(48, qx::kDelayUnitFeet), 0.3435 * 3.2808, 1e-12);
    EXPECT_EQ(qx::samplesToDelay(48, 9), 0.0);
}

TEST(ValueScales, GainTextCases)
{
    struct Case
    {
        int position;
        const char* text;
    };
    // Positions are tenths of a dB down to -200 (-20.0 dB); below that each step is half a dB, so
    // -201 is -20.5 dB and -280 reaches -60.0 dB. Positive positions carry a plus sign, and 0
    // shows as +0.0dB.
    const Case cases[] = {{0, "+0.0dB"},     {120, "+12.0dB"},  {-1, "-0.1dB"},  {-200, "-20.0dB"},
                          {-201, "-20.5dB"}, {-280, "-60.0dB"}, {-55, "-5.5dB"}, {5, "+0.5dB"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GainText(c.position), c.text) << "position " << c.position;
    }
}

TEST(ValueScales, GainWordsAndFaderPositionsAgreeWithTheirText)
{
    for (int w = 0; w <= qx::kGainWordMax; ++w) {
        // Words map one to one onto positions, offset by 280; words outside the range clamp, -5 to
        // -280 and 9999 to 120.
        const int p = qx::gainWordToPosition(w);
        ASSERT_EQ(p, w - 280);
        char expected[32];
        const double db = qx::faderPositionToDb(p);
        // The expected text is built independently with printf, with the sign written by hand so
        // that 0 dB gets a plus.
        std::snprintf(expected, sizeof expected, db >= 0 ? "+%3.1fdB" : "-%3.1fdB", std::fabs(db));
        ASSERT_EQ(GainText(p), expected) << "word " << w;
    }
    EXPECT_EQ(qx::gainWordToPosition(-5), -280);
    EXPECT_EQ(qx::gainWordToPosition(9999), 120);
    EXPECT_DOUBLE_EQ(qx::faderPositionToDb(-9999), -60.0);
}

TEST(ValueScales, StoredIndexesAreClampedWhenConverted)
{
    EXPECT_EQ(IndexToFreq(-1), IndexToFreq(0));
    EXPECT_EQ(IndexToFreq(65535), IndexToFreq(300));
    // Stored indexes out of range are clamped to the ends of each scale before conversion, so Q
    // reads from 0.4 to 128.
    EXPECT_EQ(IndexToQ(-1), 0.4);
    EXPECT_EQ(IndexToQ(255), 128.0);
    EXPECT_EQ(IndexToGain(-7), IndexToGain(0));
    EXPECT_EQ(IndexToGain(65535), IndexToGain(240));
}

TEST(ValueScales, IsNumericText)
{
    struct Case
    {
        const char* text;
        bool numeric;
    };
    // The cases show a check of characters rather than a parse: empty text, repeated dots, commas
    // and spaces pass, while a minus sign, an exponent or letters fail.
    const Case cases[] = {{"", true},    {"1.2.3", true}, {"1,5 ", true}, {"120", true},
                          {"-5", false}, {"5e3", false},  {"1k", false},  {"12 dB", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumericText(c.text), c.numeric) << '"' << c.text << '"';
    }
}

} // namespace
