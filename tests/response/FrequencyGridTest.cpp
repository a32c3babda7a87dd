// The frequency grid against its defining formula, and the log axis position.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "response/FrequencyGrid.h"

namespace {

const double kPiValue = std::acos(-1.0);

TEST(FrequencyGrid, PointsFollowTheLogFormula)
{
    const qx::FrequencyGrid& grid = qx::frequencyGrid();
    // Point 0 is exactly 1 Hz.
    EXPECT_DOUBLE_EQ(grid.frequency[0], 1.0);
    // The last point is 24000^(4095/4096), about 23941, just short of 24000.
    EXPECT_LT(grid.frequency[4095], 24000.0);
    EXPECT_GT(grid.frequency[4095], 23900.0);
    for (std::size_t i = 0; i < grid.frequency.size(); ++i) {
        const double f = std::pow(24000.0, static_cast<double>(i) / 4096.0);
        ASSERT_NEAR(grid.frequency[i] / f, 1.0, 1e-13) << i;
        // The angle is pi f / 24000, so 24000 Hz would map to pi.
        ASSERT_NEAR(grid.angle[i] / (kPiValue * f / 24000.0), 1.0, 1e-14) << i;
        if (i > 0) {
            // Constant ratio between neighbours: 24000^(1/4096).
            ASSERT_NEAR(grid.frequency[i] / grid.frequency[i - 1], std::pow(24000.0, 1.0 / 4096.0), 1e-13);
        }
    }
}

// The recurrence's lambda of one angle, as the header defines it.
double lambdaOf(double a)
{
    // Both branches equal 2 cos a - 2 and 2 cos a + 2. They are written in half-angle form so that
    // neither subtracts nearly equal numbers near a = 0 or a = pi.
    if (std::cos(a) >= 0.0) {
        const double s = std::sin(a / 2.0);
        return -4.0 * s * s;
    }
    const double c = std::cos(a / 2.0);
    return 4.0 * c * c;
}

// Every term of every point is, bit for bit, the formula evaluated on its own.
TEST(FrequencyGrid, TrigonometricTermsAreThoseOfEachAngle)
{
    const qx::FrequencyGrid& grid = qx::frequencyGrid();
    const qx::GoertzelGrid& terms = qx::goertzelGrid();
    for (std::size_t i = 0; i < grid.angle.size(); ++i) {
        // Frequency written through log10 and pow(10, ...): in this form the grid's values match
        // bit for bit.
        const double f = std::pow(10.0, std::log10(24000.0) * static_cast<double>(i) / 4096.0);
        ASSERT_EQ(grid.frequency[i], f) << i;
        const double w = kPiValue * f / 24000.0;
        ASSERT_EQ(grid.angle[i], w) << i;
        ASSERT_EQ(grid.cos1[i], std::cos(-w)) << i;
        ASSERT_EQ(grid.sin1[i], std::sin(-w)) << i;
        ASSERT_EQ(grid.cos2[i], std::cos(-2.0 * w)) << i;
        ASSERT_EQ(grid.sin2[i], std::sin(-2.0 * w)) << i;
        ASSERT_EQ(terms.full.sine[i], std::sin(w)) << i;
        ASSERT_EQ(terms.full.lambda[i], lambdaOf(w)) << i;
        ASSERT_EQ(terms.half.sine[i], std::sin(w / 2.0)) << i;
        ASSERT_EQ(terms.half.lambda[i], lambdaOf(w / 2.0)) << i;
        // 2 cos(w) - 2 below pi / 2, 2 cos(w) + 2 above.
        const double expected = 2.0 * std::cos(w) + (w < kPiValue / 2 ? -2.0 : 2.0);
        EXPECT_NEAR(terms.full.lambda[i], expected, 1e-14) << i;
        // Half angles stay below pi/2, so the half set always uses the minus branch.
        EXPECT_NEAR(terms.half.lambda[i], 2.0 * std::cos(w / 2) - 2.0, 1e-14) << i;
    }
    // nearPiStart is the first point whose angle is at least pi/2. The half set never reaches that
    // angle, so its value is kGridSize.
    EXPECT_EQ(terms.half.nearPiStart, qx::kGridSize);
    ASSERT_LT(terms.full.nearPiStart, qx::kGridSize);
    EXPECT_GE(grid.angle[static_cast<std::size_t>(terms.full.nearPiStart)], kPiValue / 2);
    EXPECT_LT(grid.angle[static_cast<std::size_t>(terms.full.nearPiStart - 1)], kPiValue / 2);
}

TEST(FrequencyGrid, LogFrequencyIndexMatchesGridPositions)
{
    const qx::FrequencyGrid& grid = qx::frequencyGrid();
    for (int i : {0, 1, 966, 2805, 4095}) {
        EXPECT_NEAR(qx::logFrequencyIndex(grid.frequency[static_cast<std::size_t>(i)]), i, 1e-9);
    }
    EXPECT_NEAR(qx::logFrequencyIndex(1000.0), 4096.0 * 3.0 / std::log10(24000.0), 1e-12);
    // 1000 Hz lies at 4096 * 3 / log10 24000, about 2805.3.
    EXPECT_NEAR(qx::logFrequencyIndex(1000.0), 2805.3, 0.05);
    // 32000 Hz (a flat reset) lies beyond the right end.
    EXPECT_GT(qx::logFrequencyIndex(32000.0), 4096.0);
}

TEST(FrequencyGrid, LogFrequencyIndexStaysFiniteForBadFrequencies)
{
    // Zero, negative, NaN and infinite frequencies must all give a finite position. 0 Hz gives a
    // large negative one rather than -infinity.
    for (double hz : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        EXPECT_TRUE(std::isfinite(qx::logFrequencyIndex(hz))) << hz;
    }
    EXPECT_LT(qx::logFrequencyIndex(0.0), -100000.0);
}

} // namespace
