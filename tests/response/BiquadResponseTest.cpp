// Biquad stages checked against their analogue prototypes evaluated at
// s = j tan(w/2) / K over the whole grid, in both views, and against closed
// forms: the -3 dB point of a Butterworth low-pass, 0 dB for a bypassed
// band, shelf asymptotes. Then the guards against undefined designs.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "codec/SharedConstants.h"
#include "response/PlotSection.h"

namespace {

using Complex = std::complex<long double>;
// Long double pi, so the reference curves carry more precision than the double curves they are
// checked against.
const long double kPiL = std::acos(-1.0L);
constexpr float kBesselA = 1.3617F; // a Bessel order-2 stage
constexpr float kBesselB = 0.618F;

// The settings of one filter stage: code selects the prototype below, frequency is in Hz, gain is
// in dB, q is the quality factor, and a and b are the extra coefficients that codes 11 to 16 read.
struct Stage
{
    int code;
    double frequency;
    double gain;
    double q;
    float a;
    float b;
};

// Maps grid index i to a digital angle: 24000^(i/4096) runs logarithmically from 1 Hz at i = 0
// towards 24000 Hz, and times pi over 24000 turns that frequency into radians per sample, with
// 24000 Hz at pi.
long double gridAngle(int i)
{
    return kPiL * std::pow(24000.0L, i / 4096.0L) / 24000.0L;
}

// The analogue transfer function of each filter code.
Complex prototype(const Stage& st, Complex s)
{
    // v is the linear amplitude of the gain's size, for example about 1.995 for 6 dB, and sv is
    // its square root; base is the normalised second-order denominator s^2 + s/q + 1.
    const long double q = st.q;
    const long double v = std::pow(10.0L, std::fabs(st.gain) / 20.0L);
    const long double sv = std::sqrt(v);
    const Complex base = s * s + s / q + 1.0L;
    // For a cut the boost response is inverted, so a cut of g dB is the exact mirror in dB of a
    // boost of g dB.
    const auto boostOrCut = [&](Complex boost) { return st.gain >= 0 ? boost / base : base / boost; };
    const long double c = 0.7344008869083377L;
    // With q zero, a is used as given; otherwise it is divided by sqrt(2) q, so a = sqrt(2) x 0.71
    // with q 0.71 gives damping 1, the same as a = 1 with q 0. sCoefficient follows the same
    // q-zero rule.
    const long double damping = st.q == 0 ? st.a : st.a / (std::sqrt(2.0L) * q);
    const long double sCoefficient = st.q == 0 ? st.a : st.a * c / q;
    switch (st.code) {
    case 1:
        return boostOrCut(s * s + v * s / q + 1.0L);
    case 2:
        return boostOrCut(s * s + sv * s / q + v);
    case 3:
        return boostOrCut(v * s * s + sv * s / q + 1.0L);
    case 4:
        // Codes 4 to 6 are the high-pass, low-pass and band-pass forms over base; codes 7 to 9 are
        // first order.
        return s * s / base;
    case 5:
        return 1.0L / base;
    case 6:
        return (s / q) / base;
    case 7:
        return (1.0L - s) / (1.0L + s);
    case 8:
        return 1.0L / (1.0L + s);
    case 9:
        return -s / (1.0L + s);
    case 11:
        return 1.0L / (1.0L + static_cast<long double>(st.a) * s);
    case 12:
        return 1.0L / (1.0L + damping * s + s * s);
    case 13:
        return 1.0L / (1.0L + sCoefficient * s + static_cast<long double>(st.b) * s * s);
    case 14:
        // Codes 14 to 16 are codes 11 to 13 with s replaced by 1/s.
        return 1.0L / (1.0L + static_cast<long double>(st.a) / s);
    case 15:
        return 1.0L / (1.0L + damping / s + 1.0L / (s * s));
    case 16:
        return 1.0L / (1.0L + sCoefficient / s + static_cast<long double>(st.b) / (s * s));
    case 17:
        return (s * s - s / q + 1.0L) / base;
    case 18:
        return std::pow(10.0L, st.gain / 20.0L);
    // Any other code, including 10, gives unity, the flat stage.
    default:
        return 1.0L;
    }
}

// The shown phase: the principal arctangent in units of 10 degrees, moved
// onto the branch that each kind of stage follows.
double shownPhase(const Stage& st, Complex h, long double frequency)
{
    // atan of imag/real only spans -9 to 9 in these units, so each branch adds or subtracts 18
    // where the true phase lies beyond that. For example, a high-pass at low frequencies has h
    // near a negative real number, atan gives about 0, and code 4 lifts it to 18.
    double phi = static_cast<double>(std::atan(h.imag() / h.real()) * 18.0L / kPiL);
    switch (st.code) {
    case 4:
    case 9:
    case 15:
    case 16:
        return phi < 0 ? phi + 18 : phi;
    case 5:
    case 7:
    case 8:
    case 12:
    case 13:
        return phi > 0 ? phi - 18 : phi;
    case 17:
        // The all-pass is first folded below zero, then moved up by 18 above its own frequency, so
        // its shown phase jumps at f0.
        phi = phi > 0 ? phi - 18 : phi;
        return frequency > st.frequency ? phi + 18 : phi;
    // For the shelves the branch depends on the gain's sign, because a cut inverts the response
    // and with it the phase.
    case 2:
        if (st.gain > 0 && phi > 0)
            return phi - 18;
        return st.gain < 0 && phi < 0 ? phi + 18 : phi;
    case 3:
        if (st.gain > 0 && phi < 0)
            return phi + 18;
        return st.gain < 0 && phi > 0 ? phi - 18 : phi;
    default:
        return phi;
    }
}

std::vector<double> curveOf(const Stage& st, qx::PlotView view)
{
    // Any non-finite point the section had to replace fails the calling test here, before its
    // values are compared.
    PlotSection section;
    section.setView(view);
    section.SetBiquad(st.gain, st.frequency, st.q, st.code, st.a, st.b);
    EXPECT_EQ(section.nonFinitePoints(), 0);
    return {section.curve().begin(), section.curve().end()};
}

void expectMatchesPrototype(const Stage& st)
{
    SCOPED_TRACE(testing::Message() << "code " << st.code << " f0 " << st.frequency << " g " << st.gain
                                    << " Q " << st.q << " a " << st.a << " b " << st.b);
    const std::vector<double> magnitude = curveOf(st, qx::PlotView::Magnitude);
    const std::vector<double> phase = curveOf(st, qx::PlotView::Phase);
    // k prewarps for a 48 kHz rate, so s = j tan(w/2) / k is the bilinear-transform image of angle
    // w, and f0 lands at s = j, where the prototypes have their corner.
    const long double k = std::tan(kPiL * st.frequency / 48000.0L);
    int compared = 0;
    for (int i = 0; i < qx::kGridSize; ++i) {
        const long double w = gridAngle(i);
        const Complex h = prototype(st, Complex(0.0L, std::tan(w / 2) / k));
        const auto at = static_cast<std::size_t>(i);
        ASSERT_NEAR(magnitude[at], static_cast<double>(20.0L * std::log10(std::abs(h))), 1e-6)
            << "point " << i;
        const long double frequency = w * 24000.0L / kPiL;
        // Phase is skipped where the real part is nearly zero, since atan of imag/real jumps
        // between -9 and 9 there, and at f0, where the all-pass changes branch. At least 4000
        // points must still be compared, so a skip that grows too wide fails the test.
        const bool nearBranch = std::fabs(h.real()) < 1e-7L * std::abs(h) ||
                                std::fabs(frequency - st.frequency) < 1e-9L * st.frequency;
        if (!nearBranch) {
            ASSERT_NEAR(phase[at], shownPhase(st, h, frequency), 1e-5) << "point " << i;
            ++compared;
        }
    }
    EXPECT_GT(compared, 4000);
}

TEST(BiquadResponse, EveryCodeMatchesItsAnaloguePrototype)
{
    // 18 codes x 3 frequencies x 3 gains x 3 Q values give 486 stages, including the codes that
    // ignore gain or q.
    for (int code = 1; code <= 18; ++code) {
        for (double f0 : {20.0, 1000.0, 15000.0}) {
            for (double gain : {9.0, -7.5, 0.0}) {
                for (double q : {0.4, 0.71, 5.0}) {
                    expectMatchesPrototype({code, f0, gain, q, kBesselA, kBesselB});
                }
            }
        }
    }
}

// The curve a stage's coefficients give when every point is evaluated where
// it is used, its angle and that angle's sines and cosines included, in one
// pass: what the section must give bit for bit.
qx::Curve directCurve(const Stage& st, qx::PlotView view, int& nonFinite)
{
    // The same settings go through DesignBiquad, then each point evaluates B(e^-jw) / A(e^-jw)
    // from the coefficients, with no reused sines or cosines. ASSERT_EQ below needs the same
    // sequence of operations on both sides, so reordering this expression or the section's changes
    // the bits.
    const qx::BiquadSettings settings{st.code, st.frequency, st.gain, st.q, st.a, st.b};
    qx::BiquadCoefficients c;
    PlotSection::DesignBiquad(settings, c);
    qx::CurvePointGuard guard;
    qx::Curve curve{};
    const double decades = std::log10(qx::kNyquist);
    for (int i = 0; i < qx::kGridSize; ++i) {
        // decades = log10(kNyquist), so 10^(decades x i / kGridSize) runs from 1 at i = 0 up
        // towards kNyquist with logarithmic spacing.
        const double w = qx::kPi * std::pow(10.0, decades * i / qx::kGridSize) / qx::kNyquist;
        const double nr = c.b0 + c.b1 * std::cos(-w) + c.b2 * std::cos(-2.0 * w);
        const double ni = 0.0 + c.b1 * std::sin(-w) + c.b2 * std::sin(-2.0 * w);
        const double dr = c.a0 + c.a1 * std::cos(-w) + c.a2 * std::cos(-2.0 * w);
        const double di = 0.0 + c.a1 * std::sin(-w) + c.a2 * std::sin(-2.0 * w);
        double& point = curve[static_cast<std::size_t>(i)];
        if (view == qx::PlotView::Magnitude) {
            point = guard.decibels(std::sqrt(nr * nr + ni * ni) / std::sqrt(dr * dr + di * di));
            continue;
        }
        // H = N / D is formed as N conj(D) / |D|^2: its real part is (nr dr + ni di) / dd and its
        // imaginary part is (ni dr - nr di) / dd.
        const double dd = dr * dr + di * di;
        const double phi = guard.principalPhase((nr * dr + ni * di) / dd, (ni * dr - nr * di) / dd,
                                                qx::kPhaseDisplayFactor);
        // w x kNyquist / kPi turns the angle back into Hz for the branch rules that depend on the
        // stage frequency.
        point = guard.phase(qx::correctBiquadPhase(phi, settings, w * qx::kNyquist / qx::kPi));
    }
    nonFinite = guard.replaced();
    return curve;
}

TEST(BiquadResponse, SectionCurvesAreTheDirectFormulaBitForBit)
{
    std::vector<Stage> stages;
    for (int code = 1; code <= 18; ++code) {
        stages.push_back({code, 63.0, -9.5, 0.71, kBesselA, kBesselB});
        stages.push_back({code, 12500.0, 12.0, 6.0, kBesselA, kBesselB});
    }
    // Edge stages include corners at 1 Hz and near 24 kHz, very small and very large Q, a 1e300 dB
    // gain whose linear amplitude overflows a double, a 1e-300 Q, and a -400 dB flat gain; the
    // non-finite counts must agree as well as the values.
    const Stage edges[] = {
        {1, 1.0, 3.0, 0.4, 0, 0},         {1, 23900.0, -15.0, 20.0, 0, 0}, {2, 19000.0, 0.1, 0.05, 0, 0},
        {3, 31.5, -0.1, 3.0, 0, 0},        {17, 23000.0, 0, 0.4, 0, 0},     {6, 1000.0, 0, 40.0, 0, 0},
        {11, 500, 0, 0.71, 0, 0},          {13, 2000, 0, 0.71, 0, 0},       {16, 80, 0, 0, 0.9996F, 0.4772F},
        {1, 1000.0, 1e300, 1.0, 0, 0},     {5, 1000.0, 0, 1e-300, 0, 0},    {18, 1000.0, -400.0, 1.0, 0, 0},
    };
    stages.insert(stages.end(), std::begin(edges), std::end(edges));
    for (const Stage& st : stages) {
        for (qx::PlotView view : {qx::PlotView::Magnitude, qx::PlotView::Phase}) {
            SCOPED_TRACE(testing::Message() << "code " << st.code << " f0 " << st.frequency << " g " << st.gain
                                            << " Q " << st.q << " view " << static_cast<int>(view));
            PlotSection section;
            section.setView(view);
            section.SetBiquad(st.gain, st.frequency, st.q, st.code, st.a, st.b);
            int nonFinite = 0;
            const qx::Curve expected = directCurve(st, view, nonFinite);
            const qx::CurveView curve = section.curve();
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(curve[i], expected[i]) << "point " << i;
            }
            EXPECT_EQ(section.nonFinitePoints(), nonFinite);
        }
    }
}

TEST(BiquadResponse, CrossoverStagesMatchPrototypesIncludingTheirZeroCases)
{
    // Crossover coefficients, including q 0 forms where a and b are used directly, plus rows with
    // a and b zero, for which prototypes 11, 13 and 14 reduce to 1, the flat stage.
    const Stage stages[] = {
        {11, 500, 0, 0.71, 0.756F, 0}, {14, 500, 0, 0.71, 0.756F, 0},      {12, 2000, 0, 0, 1.4142F, 0},
        {15, 2000, 0, 0, 0.7654F, 0},  {13, 2000, 0, 0, 1.3397F, 0.4889F}, {16, 80, 0, 0, 0.9996F, 0.4772F},
        {13, 2000, 0, 0.71, 1.0F, 0},  {13, 2000, 0, 0, 0.5937F, 0},       {16, 2000, 0, 0.71, 1.0F, 0},
        {11, 500, 0, 0.71, 0, 0},      {14, 500, 0, 0.71, 0, 0},           {13, 2000, 0, 0.71, 0, 0},
    };
    for (const Stage& st : stages) {
        expectMatchesPrototype(st);
    }
}

TEST(BiquadResponse, ButterworthLowPassIsThreeDecibelsDownAtItsCutOff)
{
    // The cut-off frequency is read from the grid at index 2805, so the -3 dB point falls exactly
    // on a curve point; 20 log10(sqrt(0.5)) is about -3.0103 dB.
    const std::size_t cut = 2805;
    const double f0 = qx::frequencyGrid().frequency[cut];
    const double minus3 = 20.0 * std::log10(std::sqrt(0.5));
    // All three are Butterworth: code 5 with Q = 1/sqrt(2), and codes 12 and 15 with q 0 and a =
    // sqrt(2), which the prototype then uses directly as the damping.
    for (const Stage& st : {Stage{5, f0, 0, 1.0 / std::sqrt(2.0), 0, 0}, Stage{12, f0, 0, 0, 1.41421356F, 0},
                            Stage{15, f0, 0, 0, 1.41421356F, 0}}) {
        const std::vector<double> magnitude = curveOf(st, qx::PlotView::Magnitude);
        EXPECT_NEAR(magnitude[cut], minus3, 1e-6) << "code " << st.code;
        // The pass band: 0 dB far below (low-pass) or far above (high-pass).
        EXPECT_NEAR(st.code == 15 ? magnitude.back() : magnitude.front(), 0.0, 1e-6) << "code " << st.code;
    }
    const std::vector<double> phase = curveOf({5, f0, 0, 1.0 / std::sqrt(2.0), 0, 0}, qx::PlotView::Phase);
    // At its cut-off a second-order low-pass lags by 90 degrees, -9 in these units, and its phase
    // is near 0 at the bottom of the grid.
    EXPECT_NEAR(phase[cut], -9.0, 1e-6);
    EXPECT_NEAR(phase[0], 0.0, 0.01);
    // 12 dB per octave above: 30 x 4096 / (log2(24000) x 30) points per octave.
    const std::vector<double> magnitude = curveOf({5, 1000, 0, 0.707, 0, 0}, qx::PlotView::Magnitude);
    // 4096 / log2(24000) = 4096 / 14.5507, about 281.498, which lround makes 281 points per
    // octave; one and two octaves above index 2805 lie on the 12 dB per octave slope.
    const auto octave = static_cast<std::size_t>(std::lround(4096 / std::log2(24000.0)));
    EXPECT_NEAR(magnitude[cut + octave] - magnitude[cut + 2 * octave], 12.0, 0.5);
}

TEST(BiquadResponse, BypassedAndZeroGainStagesAreFlat)
{
    // Code 10 is flat whatever its settings, code 18 at 0 or -0 dB, and peak and shelf stages at
    // zero gain for any frequency and Q; code 11 with a zero is flat although its gain is 6. Every
    // point must be exactly 0.0 in both views, not merely close.
    const Stage flat[] = {{10, 1000, 0, 0.4, 0, 0},  {10, 32000, 0, 0.05, 0, 0}, {1, 1000, 0, 1, 0, 0},
                          {2, 100, 0, 0.71, 0, 0},   {3, 8000, 0, 3, 0, 0},      {10, 1000, 12, 2, 0, 0},
                          {18, 1000, 0, 0.4, 0, 0},  {18, 1000, -0.0, 1, 0, 0},  {1, 1000, 0, 0.71, 0, 0},
                          {1, 20, -0.0, 0.4, 0, 0},  {2, 19000, 0, 7.5, 0, 0},   {3, 23900, 0, 0.71, 0, 0},
                          {11, 1000, 6, 0.71, 0, 0}, {1, 1000, 0, 0, 0, 0}};
    for (const Stage& st : flat) {
        for (qx::PlotView view : {qx::PlotView::Magnitude, qx::PlotView::Phase}) {
            for (double v : curveOf(st, view)) {
                ASSERT_EQ(v, 0.0) << "code " << st.code;
            }
        }
    }
}

TEST(BiquadResponse, ShelvesApproachTheirGainAtOneEndAndZeroAtTheOther)
{
    // A low shelf tends to v at s = 0 and to 1 for large s, so it shows 6 dB at the grid's low end
    // and 0 dB at its top; the high shelf does the reverse, and its cut reaches -6 dB.
    const auto low = curveOf({2, 1000, 6, 0.71, 0, 0}, qx::PlotView::Magnitude);
    EXPECT_NEAR(low.front(), 6.0, 1e-4);
    EXPECT_NEAR(low.back(), 0.0, 1e-3);
    const auto high = curveOf({3, 1000, 6, 0.71, 0, 0}, qx::PlotView::Magnitude);
    EXPECT_NEAR(high.front(), 0.0, 1e-4);
    EXPECT_NEAR(high.back(), 6.0, 1e-3);
    const auto cut = curveOf({3, 1000, -6, 0.71, 0, 0}, qx::PlotView::Magnitude);
    EXPECT_NEAR(cut.back(), -6.0, 1e-3);
}

TEST(BiquadResponse, PeakCutMirrorsBoost)
{
    const auto boost = curveOf({1, 1000, 6, 1, 0, 0}, qx::PlotView::Magnitude);
    const auto cut = curveOf({1, 1000, -6, 1, 0, 0}, qx::PlotView::Magnitude);
    // Index 2805 lies near 1000 Hz, so the boost reaches its full 6 dB there, and the cut must be
    // its exact negative at every point.
    EXPECT_NEAR(boost[2805], 6.0, 0.01);
    for (std::size_t i = 0; i < boost.size(); ++i) {
        ASSERT_NEAR(boost[i], -cut[i], 1e-9) << i;
    }
}

TEST(BiquadResponse, AllPassPhaseRunsThroughMinusEighteenAtItsFrequency)
{
    // Code 17's numerator has the same magnitude as its denominator at every frequency, so the
    // magnitude is 0 dB everywhere; the phase checks pin where the shown branch switches.
    const auto magnitude = curveOf({17, 1000, 0, 0.71, 0, 0}, qx::PlotView::Magnitude);
    const auto phase = curveOf({17, 1000, 0, 0.71, 0, 0}, qx::PlotView::Phase);
    for (double v : magnitude) {
        ASSERT_NEAR(v, 0.0, 1e-9);
    }
    EXPECT_NEAR(phase[0], 0.0, 0.05);
    EXPECT_NEAR(phase[2803], -18.0, 0.1); // just below 1000 Hz
    EXPECT_NEAR(phase[2806], 18.0, 0.1);  // just above: shown a whole turn higher
    // A high-pass at low frequencies is near a negative real number, which is shown as 18 rather
    // than 0 or -18.
    const auto highPass = curveOf({4, 1000, 0, 0.71, 0, 0}, qx::PlotView::Phase);
    EXPECT_NEAR(highPass[0], 18.0, 0.01);
}

TEST(BiquadResponse, DampedStagesWithScaledQEqualTheirUnscaledForm)
{
    // Codes 12 and 15 are the two that read the damping, so for them scaling a by sqrt(2) q must
    // cancel against the same q of 0.71.
    const float a = static_cast<float>(std::sqrt(2.0) * 0.71);
    for (int code : {12, 15}) {
        const auto scaled = curveOf({code, 1500, 0, 0.71, a, 0}, qx::PlotView::Magnitude);
        const auto plain = curveOf({code, 1500, 0, 0, 1.0F, 0}, qx::PlotView::Magnitude);
        for (std::size_t i = 0; i < scaled.size(); ++i) {
            ASSERT_NEAR(scaled[i], plain[i], 1e-6) << "code " << code << " point " << i;
        }
    }
}

TEST(BiquadResponse, UndefinedDesignsGiveTheFlatStage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Undefined designs: codes outside 1 to 18 (0, 19 and -3), a zero or negative-zero Q in stages
    // whose prototype divides by q, a NaN frequency, gain or Q, and a 1e9 dB flat gain.
    const Stage undefined[] = {
        {0, 1000, 6, 1, 0, 0}, {19, 1000, 6, 1, 0, 0},   {-3, 1000, 6, 1, 0, 0},  {1, 1000, 6, 0, 0, 0},
        {4, 1000, 0, 0, 0, 0}, {5, 1000, 0, -0.0, 0, 0}, {6, 1000, 0, 0, 0, 0},   {17, 1000, 0, 0, 0, 0},
        {1, nan, 6, 1, 0, 0},  {2, 1000, nan, 1, 0, 0},  {3, 1000, 6, nan, 0, 0}, {18, 1000, 1e9, 1, 0, 0},
    };
    for (const Stage& st : undefined) {
        // The coefficients are preset to 2, so the checks show that DesignBiquad overwrites them
        // with the flat stage (b0 1, b1 and a1 0) when it returns false.
        qx::BiquadCoefficients c{2, 2, 2, 2, 2, 2};
        EXPECT_FALSE(PlotSection::DesignBiquad({st.code, st.frequency, st.gain, st.q, st.a, st.b}, c))
            << "code " << st.code;
        EXPECT_EQ(c.b0, 1.0);
        EXPECT_EQ(c.b1, 0.0);
        EXPECT_EQ(c.a1, 0.0);
        for (qx::PlotView view : {qx::PlotView::Magnitude, qx::PlotView::Phase}) {
            for (double v : curveOf(st, view)) {
                ASSERT_EQ(v, 0.0) << "code " << st.code;
            }
        }
    }
}

TEST(BiquadResponse, UnknownCodeDoesNotReuseAnotherSectionsStage)
{
    // The peak section exists while the code-42 section is built; the unknown code must still give
    // a flat curve of exact zeros, not another section's stage.
    PlotSection peak;
    peak.SetPeq(12, 1000, 1, 1);
    PlotSection unknown;
    unknown.SetPeq(12, 1000, 1, 42);
    for (double v : unknown.curve()) {
        ASSERT_EQ(v, 0.0);
    }
}

TEST(BiquadResponse, ZeroResponseIsFlooredAndHugeGainCapped)
{
    // A low-pass at 0 Hz passes nothing.
    PlotSection closed;
    // Code 5 at 0 Hz: every point must be finite, at or below -200 dB, and no lower than
    // kMagnitudeFloorDb.
    closed.SetPeq(0, 0, 0.71, 5);
    for (double v : closed.curve()) {
        ASSERT_TRUE(std::isfinite(v));
        ASSERT_LE(v, -200.0);
        ASSERT_GE(v, qx::kMagnitudeFloorDb);
    }
    PlotSection loud;
    // Code 18 with a 6000 dB gain must give exactly kMagnitudeCeilingDb at its first point.
    loud.SetPeq(6000, 1000, 1, 18);
    EXPECT_EQ(loud.curve()[0], qx::kMagnitudeCeilingDb);
}

} // namespace
