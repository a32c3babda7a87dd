// The FIR response against a direct DFT of the taps, closed-form properties
// of designed filters, and the flat fallbacks.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "response/FirResponse.h"
#include "response/PlotSection.h"

namespace {

using Complex = std::complex<long double>;
// Pi in long double, so the reference angles and sums carry more precision than the double results
// they are checked against.
const long double kPiL = std::acos(-1.0L);

// Reference response: adds taps[k] times e^(-i k w) one term at a time in long double, giving the
// plain DFT of the taps at angle w in radians per sample. An empty list gives 0. The cost is taps
// times points, which is why long lists are checked on a thinned set of points.
Complex directDft(const std::vector<double>& taps, long double w)
{
    Complex sum = 0;
    for (std::size_t k = 0; k < taps.size(); ++k) {
        sum += static_cast<long double>(taps[k]) * std::polar(1.0L, -static_cast<long double>(k) * w);
    }
    return sum;
}

// Point i's angle recomputed from the formula, independent of the grid's table. For example, i = 0
// gives pi/24000 and i = 4096 would give exactly pi.
long double gridAngle(int i)
{
    return kPiL * std::pow(24000.0L, i / 4096.0L) / 24000.0L;
}

// Every grid point for short lists; for long ones (where the direct sum is
// slow) a spread of points and the ends of the grid.
std::vector<int> checkedPoints(std::size_t tapCount)
{
    std::vector<int> points;
    // With more than 100 taps only every seventh point is kept, for example 35 but not 33. The
    // first 32 and last 32 points are always kept, so both ends of the grid are covered.
    const int step = tapCount > 100 ? 7 : 1;
    for (int i = 0; i < qx::kGridSize; ++i) {
        if (i % step == 0 || i < 32 || i >= qx::kGridSize - 32) {
            points.push_back(i);
        }
    }
    return points;
}

std::vector<double> randomTaps(std::size_t n, unsigned seed)
{
    // A fixed seed, so every run draws the same taps and a failure repeats.
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> taps(n);
    for (double& t : taps) {
        // Each tap is rounded through float. The list then survives the float conversion in
        // coefficientCurve unchanged, and the double reference sees the same taps as the section.
        t = static_cast<float>(value(generator));
    }
    return taps;
}

std::vector<double> designed(const qx::FirSettings& design)
{
    std::vector<double> taps;
    // EXPECT rather than ASSERT: a failed design records a failure, and the test goes on with
    // whatever taps came back.
    EXPECT_TRUE(DesignFirTaps(design, taps));
    // Fixes the length at tapCount, padding with zeros if DesignFirTaps returned fewer.
    taps.resize(static_cast<std::size_t>(design.tapCount));
    return taps;
}

std::vector<double> coefficientCurve(const std::vector<double>& taps, qx::PlotView view)
{
    // The section takes float coefficients, so the doubles are narrowed here.
    const std::vector<float> coefficients(taps.begin(), taps.end());
    PlotSection section;
    section.setView(view);
    section.SetFirCoefficients(coefficients);
    // Finite taps must give no non-finite points. The NaN case is tested on its own, where a whole
    // flat, flagged curve is expected.
    EXPECT_EQ(section.nonFinitePoints(), 0);
    return {section.curve().begin(), section.curve().end()};
}

std::vector<double> designCurve(const qx::FirSettings& d, qx::PlotView view)
{
    PlotSection section;
    section.setView(view);
    // Goes through the section's design path with the raw settings fields rather than through
    // taps. This also exercises how the section handles settings it cannot design.
    section.SetFirDesign(d.type, d.window, d.lowCut, d.highCut, d.tapCount);
    return {section.curve().begin(), section.curve().end()};
}

// The sums the curves come from, at every grid point.
TEST(FirResponse, SumsMatchTheDirectDft)
{
    // The lists are one tap, two taps, a symmetric three, random lists of odd length and of 2048,
    // a designed even-length low-pass and a designed odd-length high-pass.
    const std::vector<std::vector<double>> lists = {
        {1.0},
        {0.5, -0.25},
        {0.2, 0.6, 0.2},
        randomTaps(5, 1),
        randomTaps(33, 2),
        randomTaps(2048, 3),
        designed({qx::kFirLowPass, 9, 0, 1000, 2048}),
        designed({qx::kFirHighPass, 4, 50, 0, 1023}),
    };
    const qx::FrequencyGrid& grid = qx::frequencyGrid();
    const qx::GoertzelGrid& goertzel = qx::goertzelGrid();
    for (const auto& taps : lists) {
        // The sum of |taps| bounds |DFT| at every angle, so the tolerance scales with the largest
        // value the sum can take. For example, {0.5, -0.25} gives 0.75 and a bound of 7.5e-14.
        long double scale = 0;
        for (double t : taps) {
            scale += std::fabs(t);
        }
        for (const qx::GoertzelTerms* terms : {&goertzel.full, &goertzel.half}) {
            std::array<double, qx::kGridSize> re{};
            std::array<double, qx::kGridSize> im{};
            qx::evaluateFirSum(taps, *terms, re, im);
            for (int i : checkedPoints(taps.size())) {
                // At the grid's own angle: this checks the sum, not the grid.
                const long double angle = grid.angle[static_cast<std::size_t>(i)];
                // The half term set holds the sine and lambda of w/2, so its sums are compared
                // with the DFT at half the grid angle.
                const long double w = terms == &goertzel.full ? angle : angle / 2;
                const Complex expected = directDft(taps, w);
                const auto at = static_cast<std::size_t>(i);
                ASSERT_LT(std::abs(Complex(re[at], im[at]) - expected), 1e-13L * scale)
                    << taps.size() << " taps, point " << i;
            }
        }
    }
}

TEST(FirResponse, CurvesMatchTheDirectDftInBothViews)
{
    for (const auto& taps : {randomTaps(2048, 4), randomTaps(17, 5)}) {
        const auto magnitude = coefficientCurve(taps, qx::PlotView::Magnitude);
        const auto phase = coefficientCurve(taps, qx::PlotView::Phase);
        for (int i : checkedPoints(taps.size())) {
            const auto at = static_cast<std::size_t>(i);
            const Complex s = directDft(taps, gridAngle(i));
            // Magnitude view: 20 log10 |S| of the sum at the full angle.
            ASSERT_NEAR(magnitude[at], static_cast<double>(20 * std::log10(std::abs(s))), 1e-6) << i;
            const Complex half = directDft(taps, gridAngle(i) / 2);
            // Points where the half-angle sum's real part is near zero are skipped. There
            // atan(im/re) jumps between its two ends, and the comparison would be meaningless.
            if (std::fabs(half.real()) > 1e-6L * std::abs(half)) {
                // Expected phase: atan of the half-angle sum, scaled by 18/pi and doubled, so it
                // lies within (-18, 18). For example, half = 1 + 1i gives pi/4, then 4.5, then 9.
                const long double expected = std::atan(half.imag() / half.real()) * 18 / kPiL * 2;
                ASSERT_NEAR(phase[at], static_cast<double>(expected), 1e-6) << i;
            }
        }
    }
}

TEST(FirResponse, ImpulsesAreFlat)
{
    // An impulse at tap 0 has response 1 at every angle, so 0 dB and zero phase. The empty list is
    // expected to be flat as well.
    std::vector<double> impulse(2048, 0.0);
    impulse[0] = 1.0;
    for (const auto& taps : {std::vector<double>{1.0}, impulse, std::vector<double>{}}) {
        for (qx::PlotView view : {qx::PlotView::Magnitude, qx::PlotView::Phase}) {
            for (double v : coefficientCurve(taps, view)) {
                ASSERT_EQ(v, 0.0) << taps.size() << " taps";
            }
        }
    }
    // The impulse type is expected to be flat at every window index, whatever its cut values.
    for (int window = 0; window < qx::kFirWindowCount; ++window) {
        for (double v : designCurve({qx::kFirImpulse, window, 100, 9000, 512}, qx::PlotView::Magnitude)) {
            ASSERT_EQ(v, 0.0) << window;
        }
    }
}

TEST(FirResponse, DesignsWithNothingToDesignAreFlat)
{
    // Window indices 11 and -2, type 7, and tap counts 0 and -40 are each expected to leave both
    // views flat at 0.
    const qx::FirSettings flat[] = {
        {qx::kFirLowPass, 11, 0, 1000, 256}, {qx::kFirLowPass, -2, 0, 1000, 256}, {7, 0, 0, 1000, 256},
        {qx::kFirLowPass, 0, 0, 1000, 0},    {qx::kFirHighPass, 3, 500, 0, -40},
    };
    for (const auto& d : flat) {
        for (qx::PlotView view : {qx::PlotView::Magnitude, qx::PlotView::Phase}) {
            for (double v : designCurve(d, view)) {
                ASSERT_EQ(v, 0.0) << "type " << d.type << " window " << d.window << " N " << d.tapCount;
            }
        }
    }
}

TEST(FirResponse, LowPassDesignPassesBelowAndHalvesAtItsEdge)
{
    // Rectangular window: the ideal response's ripple; at the edge half the amplitude.
    const auto rect = designCurve({qx::kFirLowPass, 0, 0, 1000, 256}, qx::PlotView::Magnitude);
    const qx::FrequencyGrid& grid = qx::frequencyGrid();
    // The loop stops on the frequency test alone, relying on the grid rising from 1 Hz.
    for (std::size_t i = 0; grid.frequency[i] < 700; ++i) {
        // Below 700 Hz, with the cut at 1000 Hz, the rectangular window's ripple stays within 1 dB
        // of 0.
        ASSERT_NEAR(rect[i], 0.0, 1.0) << grid.frequency[i];
    }
    // logFrequencyIndex(1000) is about 2805.3. The high cut is set to point 2805's own frequency,
    // so the curve is sampled exactly at the edge.
    const std::size_t edge = 2805;
    const auto hann =
        designCurve({qx::kFirLowPass, 2, 0, grid.frequency[edge], 1023}, qx::PlotView::Magnitude);
    // Half the amplitude at the edge is 20 log10 0.5, about -6.02 dB.
    EXPECT_NEAR(hann[edge], 20 * std::log10(0.5), 0.01);
    // Point 0, at 1 Hz, must show the pass band's unit gain as 0 dB.
    EXPECT_NEAR(hann[0], 0.0, 1e-3);
    // One octave above the edge, with 1023 taps, the stop band must be more than 60 dB down.
    EXPECT_LT(hann[static_cast<std::size_t>(qx::logFrequencyIndex(2000.0))], -60.0);
}

TEST(FirResponse, NuttallAsBuiltLowersThePassBandByTheWindowPeak)
{
    // Window 7 peaks at 0.98 where window 9 peaks at 1.0.
    const auto nuttall = designCurve({qx::kFirLowPass, 7, 0, 5000, 1024}, qx::PlotView::Magnitude);
    const auto sine = designCurve({qx::kFirLowPass, 5, 0, 5000, 1024}, qx::PlotView::Magnitude);
    const auto reference = designCurve({qx::kFirLowPass, 9, 0, 5000, 1024}, qx::PlotView::Magnitude);
    const auto at = static_cast<std::size_t>(qx::logFrequencyIndex(1000.0));
    // A peak of 0.98 against 1.0 lowers the pass band by 20 log10 0.98, about -0.175 dB. This is
    // checked at 1000 Hz, well inside the 5000 Hz cut.
    EXPECT_NEAR(nuttall[at] - reference[at], 20 * std::log10(0.98), 0.01);
    // Windows 7 and 5 must give curves that are equal element for element.
    EXPECT_EQ(nuttall, sine);
}

TEST(FirResponse, HighPassDesignStopsBelowAndPassesAbove)
{
    const auto curve = designCurve({qx::kFirHighPass, 10, 1000, 0, 1023}, qx::PlotView::Magnitude);
    // Window 10 with 1023 taps, cut at 1000 Hz: more than 80 dB down at 300 Hz and within 0.01 dB
    // of 0 at 5000 Hz.
    EXPECT_LT(curve[static_cast<std::size_t>(qx::logFrequencyIndex(300.0))], -80.0);
    EXPECT_NEAR(curve[static_cast<std::size_t>(qx::logFrequencyIndex(5000.0))], 0.0, 0.01);
}

TEST(FirResponse, DesignPhaseIsTheTruePhaseOfALinearPhaseFilter)
{
    // Odd length: symmetric taps, delay (N - 1) / 2 samples.
    const int n = 255;
    // The phase view of an odd-length designed low-pass, compared below with the ideal linear
    // phase.
    const auto phase = designCurve({qx::kFirLowPass, 2, 0, 3000, n}, qx::PlotView::Phase);
    const qx::FrequencyGrid& grid = qx::frequencyGrid();
    int compared = 0;
    for (std::size_t i = 0; grid.frequency[i] < 2000; ++i) {
        // The delay phase -w (N - 1) / 2 in the curve's units of 18 per pi. At point 0, w =
        // pi/24000 gives -127 * 18 / 24000, about -0.095.
        const double truePhase = -grid.angle[i] * (n - 1) / 2 * 18 / std::acos(-1.0);
        // The curve's phase has period 36, since twice an atan range of 18 spans 36. remainder
        // folds the ideal phase into [-18, 18].
        const double wrapped = std::remainder(truePhase, 36.0);
        // Points within 1e-3 of +-18 are skipped, where the fold could land on either side.
        if (std::fabs(std::fabs(wrapped) - 18) > 1e-3) {
            ASSERT_NEAR(phase[i], wrapped, 1e-6) << grid.frequency[i];
            ++compared;
        }
    }
    // Makes sure the skips have not emptied the check: more than 2000 points must have been
    // compared.
    EXPECT_GT(compared, 2000);
    // The same as the coefficient response of the designed taps.
    const auto taps = designed({qx::kFirLowPass, 2, 0, 3000, n});
    qx::Curve fromTaps{};
    // The curve from the designed taps through computeFirResponse must equal the design path's
    // curve exactly.
    qx::computeFirResponse(taps, qx::PlotView::Phase, fromTaps);
    EXPECT_TRUE(std::equal(fromTaps.begin(), fromTaps.end(), phase.begin()));
}

TEST(FirResponse, EvenDesignLeavesItsLastTapOut)
{
    const auto taps = designed({qx::kFirBandPass, 3, 300, 3000, 256});
    ASSERT_EQ(taps.size(), 256U);
    qx::Curve fromTaps{};
    // The coefficient response of the 256 designed taps must equal the design path's curve bit for
    // bit.
    qx::computeFirResponse(taps, qx::PlotView::Magnitude, fromTaps);
    const auto curve = designCurve({qx::kFirBandPass, 3, 300, 3000, 256}, qx::PlotView::Magnitude);
    EXPECT_TRUE(std::equal(fromTaps.begin(), fromTaps.end(), curve.begin()));
}

TEST(FirResponse, ZeroResponseIsFlooredAndItsPhaseIsZero)
{
    for (qx::PlotView view : {qx::PlotView::Magnitude, qx::PlotView::Phase}) {
        // A zero response shows the floor value in the magnitude view rather than log10 of 0, and
        // 0 in the phase view.
        const double expected = view == qx::PlotView::Magnitude ? qx::kMagnitudeFloorDb : 0.0;
        // A band-pass whose low and high cuts are both 2000 Hz is expected to give an all-zero
        // response.
        for (double v : designCurve({qx::kFirBandPass, 0, 2000, 2000, 256}, view)) {
            ASSERT_EQ(v, expected);
        }
        for (double v : coefficientCurve(std::vector<double>(100, 0.0), view)) {
            ASSERT_EQ(v, expected);
        }
    }
}

TEST(FirResponse, CoefficientsWithoutValueGiveAFlaggedFlatCurve)
{
    // One NaN among finite coefficients flags every grid point and leaves the curve flat at 0.
    const float bad[] = {0.5F, std::numeric_limits<float>::quiet_NaN(), 0.25F};
    PlotSection section;
    section.SetFirCoefficients(bad);
    EXPECT_EQ(section.nonFinitePoints(), qx::kGridSize);
    for (double v : section.curve()) {
        ASSERT_EQ(v, 0.0);
    }
}

TEST(FirResponse, LongListsAreCutToTheBufferSize)
{
    // 5000 coefficients with unit values at 0 and 4500. Only the first kMaxFirTaps are kept,
    // leaving a lone impulse with a flat curve.
    std::vector<float> coefficients(5000, 0.0F);
    coefficients[0] = 1.0F;
    coefficients[4500] = 1.0F; // beyond 4097 taps: not part of the response
    PlotSection section;
    section.SetFirCoefficients(coefficients);
    EXPECT_EQ(section.fir().tapCount, qx::kMaxFirTaps);
    for (double v : section.curve()) {
        ASSERT_EQ(v, 0.0);
    }
}

} // namespace
