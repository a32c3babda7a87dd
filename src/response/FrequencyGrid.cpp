#include "response/FrequencyGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "codec/SharedConstants.h"

namespace qx {
namespace {

// The recurrence terms of one point from the sine and cosine of its angle and
// of half its angle: lambda = -4 sin^2(a / 2) while cos(a) >= 0, else
// 4 cos^2(a / 2), whose start is the first point that takes the second form.
void setTerms(GoertzelTerms& terms, int i, double sinA, double cosA, double sinHalf, double cosHalf)
{
    const auto at = static_cast<std::size_t>(i);
    terms.sine[at] = sinA;
    if (cosA >= 0.0) {
        terms.lambda[at] = -4.0 * sinHalf * sinHalf;
    } else {
        terms.nearPiStart = std::min(terms.nearPiStart, i);
        terms.lambda[at] = 4.0 * cosHalf * cosHalf;
    }
}

// The angle's sine and cosine are taken once and shared: the library's cos(-x)
// is cos(x) and its sin(-x) is -sin(x) bit for bit, so every value is the one
// the grid's formula gives term by term.
FrequencyGrid makeGrid()
{
    FrequencyGrid grid;
    const double decades = std::log10(kNyquist);
    for (int i = 0; i < kGridSize; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const double f = std::pow(10.0, decades * i / kGridSize);
        const double w = kPi * f / kNyquist;
        const double sinW = std::sin(w);
        const double cosW = std::cos(w);
        grid.frequency[at] = f;
        grid.angle[at] = w;
        grid.cos1[at] = cosW;
        grid.sin1[at] = -sinW;
        grid.cos2[at] = std::cos(2.0 * w);
        grid.sin2[at] = -std::sin(2.0 * w);
    }
    return grid;
}

// The half angle's terms take the full angle's halved (an exact division by
// two), so each sine and cosine is taken once per point.
GoertzelGrid makeGoertzelGrid()
{
    const FrequencyGrid& grid = frequencyGrid();
    GoertzelGrid terms;
    for (int i = 0; i < kGridSize; ++i) {
        const double w = grid.angle[static_cast<std::size_t>(i)];
        const double sinHalf = std::sin(w / 2.0);
        const double cosHalf = std::cos(w / 2.0);
        setTerms(terms.full, i, std::sin(w), std::cos(w), sinHalf, cosHalf);
        setTerms(terms.half, i, sinHalf, cosHalf, std::sin(w / 4.0), std::cos(w / 4.0));
    }
    return terms;
}

} // namespace

const FrequencyGrid& frequencyGrid()
{
    static const FrequencyGrid grid = makeGrid();
    return grid;
}

const GoertzelGrid& goertzelGrid()
{
    static const GoertzelGrid terms = makeGoertzelGrid();
    return terms;
}

double logFrequencyIndex(double hz)
{
    const double f =
        hz > 0.0 ? std::min(hz, std::numeric_limits<double>::max()) : std::numeric_limits<double>::min();
    return kGridSize * std::log10(f) / std::log10(kNyquist);
}

} // namespace qx
