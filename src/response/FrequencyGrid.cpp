#include "response/FrequencyGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "codec/SharedConstants.h"

namespace qx {
namespace {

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

GoertzelGrid makeGoertzelGrid()
{
    const FrequencyGrid& grid = frequencyGrid();
    std::array<double, kGridSize> halfAngles{};
    std::transform(grid.angle.begin(), grid.angle.end(), halfAngles.begin(), [](double w) { return w / 2.0; });
    GoertzelGrid terms;
    fillGoertzelTerms(grid.angle, terms.full);
    fillGoertzelTerms(halfAngles, terms.half);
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
