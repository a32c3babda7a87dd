// What the PEQ grid makes of typed texts and of values written by code:
// tables of inputs, bad ones included, with the steps and texts they give.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "codec/ValueScales.h"
#include "response/PeqBoxRules.h"

namespace {

namespace peq = qx::peq;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PeqBoxRules, TypedFrequencies)
{
    struct Case
    {
        const char* typed;
        std::optional<int> index; // frequency index 0..300, none when refused
        const char* shown;
    };
    // A step is the index minus 170. Numbers above the top clamp to 300, and "0.0" clamps to 0
    // while "0" is refused.
    const Case cases[] = {
        {"2kHz", 200, "2.00KHz"}, {"1.5K", 188, "1.52KHz"},   {"440", 134, "435.3Hz"},
        {"1000", 170, "1.00KHz"}, {"1000Hz", 170, "1.00KHz"}, {"1000HZ", 170, "1.00KHz"},
        {"0.0", 0, "19.7Hz"},     {"99999", 300, "20.16KHz"}, {"20", 1, "20.1Hz"},
        {"1,5k", 170, "1.00KHz"}, {"Hz", {}, nullptr},        {"2 k", {}, nullptr},
        {"1.2.3", {}, nullptr},   {"0", {}, nullptr},         {".", {}, nullptr},
        {"", {}, nullptr},        {"-50", {}, nullptr},       {"abc", {}, nullptr},
        {"1e5", {}, nullptr},     {"\xc2\xb5", {}, nullptr},  {"9999999", 300, "20.16KHz"},
    };
    for (const Case& c : cases) {
        const std::optional<int> step = peq::frequencyStepFromText(c.typed);
        ASSERT_EQ(step.has_value(), c.index.has_value()) << c.typed;
        if (step) {
            EXPECT_EQ(*step + 170, *c.index) << c.typed;
            // The text shown comes from the step's frequency, not the typed number: "440" rounds
            // to index 134, whose text is 435.3Hz.
            EXPECT_EQ(peq::frequencyText(peq::frequencyOfStep(*step)), c.shown) << c.typed;
        }
    }
}

TEST(PeqBoxRules, FrequencyIndexGoesUpOnlyAboveAHalf)
{
    // Index a = 30 log2(f / 1000) + 170: a fraction of exactly .5 goes down.
    struct Case
    {
        std::string typed;
        int step;
    };
    const Case cases[] = {
        {"1011.6194403019225", 0},                           // a computes to exactly 170.5
        {std::to_string(1000 * std::pow(2.0, 0.5 / 30)), 0}, // 170.49999998
        {std::to_string(1000 * std::pow(2.0, 0.52 / 30)), 1},
    };
    // value() throws on a refused text, so every case here must be accepted.
    for (const Case& c : cases)
        EXPECT_EQ(peq::frequencyStepFromText(c.typed).value(), c.step) << c.typed;
}

TEST(PeqBoxRules, TypedQ)
{
    struct Case
    {
        const char* typed;
        std::optional<int> step;
        const char* shown;
    };
    // Values above the top clamp to step 100 (128.00) and small positive values to step 0 (0.40).
    // Zero, negatives and letters are refused.
    const Case cases[] = {
        {"200", 100, "128.00"}, {"128", 100, "128.00"}, {"0.1", 0, "0.40"},  {"0.4", 0, "0.40"},
        {"1", 16, "1.00"},      {"0.71", 10, "0.71"},   {".", {}, nullptr},  {"1.2.3", {}, nullptr},
        {"0", {}, nullptr},     {"-1", {}, nullptr},    {"Q1", {}, nullptr}, {"", {}, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<int> step = peq::qStepFromText(c.typed);
        ASSERT_EQ(step.has_value(), c.step.has_value()) << c.typed;
        if (step) {
            EXPECT_EQ(*step, *c.step) << c.typed;
            EXPECT_EQ(peq::qText(*step), c.shown) << c.typed;
        }
    }
}

TEST(PeqBoxRules, TypedGains)
{
    struct Case
    {
        const char* typed;
        std::optional<int> step;
    };
    // 0.1 dB steps clamped to +-120. 3.45 gives 34 and -0.7 gives -7. A trailing minus in "3-"
    // gives 30, and a leading plus is refused.
    const Case cases[] = {
        {"3.45dB", 34}, {"-20", -120}, {"20", 120},   {"2.3", 23}, {"3-", 30},   {"-0.7", -7},
        {"0", 0},       {"6DB", 60},   {"5.", {}},    {"--3", {}}, {"-", {}},    {".", {}},
        {"", {}},       {"dB", {}},    {"1.2.3", {}}, {"+3", {}},  {"3 dB", {}},
    };
    for (const Case& c : cases) {
        const std::optional<int> step = peq::gainStepFromText(c.typed);
        ASSERT_EQ(step.has_value(), c.step.has_value()) << c.typed;
        if (step) {
            EXPECT_EQ(*step, *c.step) << c.typed;
        }
    }
    // The twin grid: 0.2 dB steps toward zero, limits +-20 dB.
    EXPECT_EQ(peq::gainStepFromText("3.3", peq::kFifthsScale).value(), 16);
    EXPECT_EQ(peq::gainStepFromText("25", peq::kFifthsScale).value(), 100);
}

TEST(PeqBoxRules, FrequenciesWrittenByCode)
{
    struct Case
    {
        double hz;
        int step;
    };
    // r is the frequency ratio of one step. At 12.55 steps the result is still 12, while 12.6
    // gives 13.
    const double r = 1.023373891996775;
    const Case cases[] = {
        {1000, 0},
        {1000 * std::pow(r, 12.55), 12},
        {1000 * std::pow(r, 12.6), 13},
        {1000 * std::pow(r, -3.7), -4},
        {19.7, -170},
        {20160, 130},
        {0, -170},
        {-5, -170},
        {kNaN, -170},
        {kInf, 130},
        {1e300, 130},
        {1e-300, -170},
    };
    // Steps clamp to -170..130. Zero, negative, NaN and tiny values go to the bottom; infinity and
    // huge values go to the top.
    for (const Case& c : cases) {
        EXPECT_EQ(peq::frequencyStepFromHz(c.hz), c.step) << c.hz;
    }
}

TEST(PeqBoxRules, GainsAndQWrittenByCode)
{
    struct Case
    {
        double db;
        int step;
    };
    // A NaN gain gives 0, and 0.06 dB, six tenths of a step, also gives 0. Gains outside +-12 dB
    // clamp to +-120.
    const Case cases[] = {{-0.7, -7}, {-3.4, -34},    {3.4, 34}, {12, 120},
                          {50, 120},  {-1e300, -120}, {kNaN, 0}, {0.06, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(peq::gainStepFromDb(c.db), c.step) << c.db;
    }
    // Drops the fraction: 3.45 gives 34. Out-of-range and infinite values clamp to +-120.
    EXPECT_EQ(peq::gainStepTruncated(3.45), 34);
    EXPECT_EQ(peq::gainStepTruncated(-99), -120);
    EXPECT_EQ(peq::gainStepTruncated(kInf), 120);
    struct QCase
    {
        double value;
        int step;
    };
    // 10.9 gives 10. Values clamp to 0..100, and NaN gives 0.
    for (const QCase c : {QCase{10.9, 10}, QCase{-4, 0}, QCase{250, 100}, QCase{kNaN, 0}, QCase{kInf, 100}}) {
        EXPECT_EQ(peq::qStepFromValue(c.value), c.step) << c.value;
    }
    EXPECT_EQ(peq::qText(-3), "0.40") << "the table is never read outside 0..100";
    EXPECT_EQ(peq::qText(300), "128.00");
}

// A loaded band's frequency (its index's frequency as a float) reads the
// same step as the values beside it, and a step shows its frequency's text.
TEST(PeqBoxRules, LoadedFrequenciesAndStepTexts)
{
    for (int i = 0; i <= qx::kFreqIndexMax; ++i) {
        // The table frequency is narrowed to float, as a loaded band holds it. The nearest doubles
        // on either side must give the same step, so no table frequency sits on a step boundary.
        const double hz = static_cast<float>(IndexToFreq(i));
        const int step = peq::frequencyStepFromHz(hz);
        EXPECT_EQ(step, peq::frequencyStepFromHz(std::nextafter(hz, kInf))) << i;
        EXPECT_EQ(step, peq::frequencyStepFromHz(std::nextafter(hz, 0.0))) << i;
    }
    // Two steps past each end are included, so out-of-range steps must also show the text of their
    // step's frequency.
    for (int step = peq::kFrequencyStepMin - 2; step <= peq::kFrequencyStepMax + 2; ++step) {
        EXPECT_EQ(peq::frequencyStepText(step), peq::frequencyText(peq::frequencyOfStep(step))) << step;
    }
}

} // namespace
