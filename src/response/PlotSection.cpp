/*
 * Holds one filter stage's settings and computes its response curve only when read. Each setter
 * stores settings and calls setPending, which records the source and the current view and marks
 * the curve stale. A read calls update, which does nothing unless stale. It then skips the work
 * when computedFromCurrent finds the last computed origin equal bit for bit. Otherwise it
 * dispatches by source to a biquad, FIR-design or coefficient computation, or runs the derive
 * function, and records the new origin.
 */
#include "response/PlotSection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "response/FirResponse.h"

namespace {

// Equal to the last bit, so that -0.0 and 0.0 differ and a NaN equals itself:
// whatever may make the curve differ counts as a change.
template <class T>
    requires std::is_arithmetic_v<T>
bool sameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool sameSettings(const qx::BiquadSettings& x, const qx::BiquadSettings& y)
{
    // filterCode is an int and compared with ==, while every floating field goes through sameBits,
    // so re-setting a biquad whose Q is NaN to the same NaN counts as unchanged and computes
    // nothing again.
    return x.filterCode == y.filterCode && sameBits(x.frequency, y.frequency) && sameBits(x.gain, y.gain) &&
           sameBits(x.q, y.q) && sameBits(x.a, y.a) && sameBits(x.b, y.b);
}

bool sameSettings(const qx::FirSettings& x, const qx::FirSettings& y)
{
    // The int fields (type, window, tapCount) compare with ==, the two cut-offs by their bits.
    return x.type == y.type && x.window == y.window && sameBits(x.lowCut, y.lowCut) &&
           sameBits(x.highCut, y.highCut) && x.tapCount == y.tapCount;
}

bool sameTaps(std::span<const float> taps, const std::vector<float>& computed)
{
    // The sizes are checked first, so memcmp reads only as many bytes as both lists hold.
    return taps.size() == computed.size() && std::memcmp(taps.data(), computed.data(), taps.size_bytes()) == 0;
}

} // namespace

PlotSection::PlotSection()
{
    // Gives the section a Biquad source from the start, so its first read goes through the biquad
    // computation rather than leaving pending_ at None.
    SetPeq(0.0, 1000.0, 0.4, qx::kFilterHighShelf);
}

void PlotSection::SetPeq(double gain, double frequency, double q, int filterCode)
{
    biquad_.gain = gain;
    biquad_.frequency = frequency;
    biquad_.q = q;
    biquad_.filterCode = filterCode;
    setPending(Source::Biquad);
}

void PlotSection::SetBiquad(double gain, double frequency, double q, int filterCode, float a, float b)
{
    // a and b are stored first; SetPeq then sets the rest and marks the curve stale once.
    biquad_.a = a;
    biquad_.b = b;
    SetPeq(gain, frequency, q, filterCode);
}

std::optional<PlotSection::BiquadOrigin> PlotSection::biquadOrigin() const
{
    if (pending_ != Source::Biquad) {
        return std::nullopt;
    }
    // The view returned is the one the pending settings were taken in, not view_, which setView
    // may have changed since.
    return BiquadOrigin{biquad_, pendingView_};
}

bool PlotSection::holdsBiquad(const BiquadOrigin& origin) const
{
    // Source and view are checked before the settings, so an equal biquad pending in another view
    // does not match.
    return pending_ == Source::Biquad && pendingView_ == origin.view && sameSettings(biquad_, origin.settings);
}

void PlotSection::SetBiquadOrigin(const BiquadOrigin& origin)
{
    // view_ is set before setPending so that pendingView_ takes the origin's view.
    view_ = origin.view;
    biquad_ = origin.settings;
    setPending(Source::Biquad);
}

void PlotSection::SetFirDesign(int firType, int firWindow, double lowCut, double highCut, int tapCount)
{
    fir_ = {firType, firWindow, lowCut, highCut, tapCount};
    setPending(Source::FirDesign);
}

void PlotSection::SetFirCoefficients(std::span<const float> coefficients)
{
    // A longer list keeps only its first kMaxFirTaps values, and tapCount records the kept count,
    // so an empty span gives tapCount 0.
    const auto count = std::min(coefficients.size(), static_cast<std::size_t>(qx::kMaxFirTaps));
    fir_.tapCount = static_cast<int>(count);
    const std::span<const float> used = coefficients.first(count);
    taps_.assign(used.begin(), used.end());
    setPending(Source::FirCoefficients);
}

void PlotSection::setCurve(qx::CurveView points)
{
    // Unlike the other setters, the points are taken at once: stale_ is cleared and
    // computed_.source set to Points, so a later update finds nothing to do, and derive_ is
    // dropped so an earlier derivation cannot run over them.
    takePoints(points);
    pending_ = Source::Points;
    pendingView_ = view_;
    derive_ = nullptr;
    computed_.source = Source::Points;
    stale_ = false;
}

void PlotSection::setDerivedCurve(std::function<void(qx::Curve&)> derive)
{
    derive_ = std::move(derive);
    setPending(Source::Derived);
}

void PlotSection::setPending(Source source)
{
    pending_ = source;
    // The view is captured here; a later setView changes nothing until the next setter.
    pendingView_ = view_;
    stale_ = true;
}

bool PlotSection::computedFromCurrent() const
{
    if (computed_.source != pending_ || computed_.view != pendingView_) {
        return false;
    }
    switch (pending_) {
    case Source::Biquad:
        return sameSettings(biquad_, computed_.biquad);
    case Source::FirDesign:
        return sameSettings(fir_, computed_.fir);
    case Source::FirCoefficients:
        return sameTaps(taps_, computed_.taps);
    default:
        return false; // given or derived points are taken anew each time
    }
}

void PlotSection::update() const
{
    if (!stale_) {
        return;
    }
    // Cleared before any computation, so a read of this section from inside derive_ returns
    // without starting another update.
    stale_ = false;
    if (computedFromCurrent()) {
        return;
    }
    // Emptied for every source; only the coefficient path stores taps again, so computed_.taps is
    // empty for any other origin.
    computed_.taps.clear();
    switch (pending_) {
    case Source::Biquad:
        ComputeBiquadResponse();
        computed_.biquad = biquad_;
        break;
    case Source::FirDesign:
        ComputeFirDesignResponse();
        computed_.fir = fir_;
        break;
    case Source::FirCoefficients: {
        // The float list is widened to double for the response routine.
        const std::vector<double> taps(taps_.begin(), taps_.end());
        ComputeFirCoefficientResponse(taps);
        computed_.taps = taps_;
        break;
    }
    case Source::Derived: {
        qx::Curve derived{};
        if (derive_) {
            // With no derive_ set, takePoints copies derived as it was initialised.
            derive_(derived);
        }
        takePoints(derived);
        break;
    }
    case Source::None:
    case Source::Points:
        break;
    }
    // Recorded for every source, None and Points included, so the next computedFromCurrent
    // compares against these.
    computed_.source = pending_;
    computed_.view = pendingView_;
}

qx::Curve& PlotSection::points() const
{
    if (!curve_) {
        curve_ = std::make_unique<qx::Curve>();
    }
    return *curve_;
}

qx::Curve& PlotSection::pointsToOverwrite() const
{
    if (!curve_) {
        curve_ = std::make_unique_for_overwrite<qx::Curve>();
    }
    return *curve_;
}

void PlotSection::setFlat() const
{
    // Only an existing curve is zeroed; with none, a later points() makes one, which is all 0.
    if (curve_) {
        curve_->fill(0.0);
    }
    flat_ = true;
}

void PlotSection::takePoints(qx::CurveView points) const
{
    // guard counts the values it replaces; each non-finite input becomes guard.phase(v). The curve
    // must hold at least as many points as the view.
    qx::CurvePointGuard guard;
    flat_ = false;
    std::transform(points.begin(), points.end(), this->pointsToOverwrite().begin(),
                   [&guard](double v) { return std::isfinite(v) ? v : guard.phase(v); });
    nonFinite_ = guard.replaced();
}

void PlotSection::ComputeFirDesignResponse() const
{
    std::vector<double> taps;
    // When DesignFirTaps reports failure, the single tap 1.0 stands in.
    if (!DesignFirTaps(fir_, taps)) {
        taps.assign(1, 1.0); // nothing designed: flat
    }
    // An even-length design has one tap more than the response uses.
    const auto used = std::min(taps.size(), static_cast<std::size_t>(std::max(fir_.tapCount, 1)));
    // used is at least 1 and at most taps.size(): tapCount 0 keeps one tap, and a 64-tap design
    // with tapCount 63 keeps the first 63.
    ComputeFirCoefficientResponse(std::span<const double>(taps).first(used));
}

void PlotSection::ComputeFirCoefficientResponse(std::span<const double> taps) const
{
    static constexpr double kImpulse[] = {1.0};
    const bool finite = std::all_of(taps.begin(), taps.end(), [](double t) { return std::isfinite(t); });
    if (taps.empty() || !finite) {
        // No taps (a tap count below 1), or taps without a value: the one-tap impulse.
        flat_ = false;
        qx::computeFirResponse(kImpulse, pendingView_, pointsToOverwrite());
        nonFinite_ = finite ? 0 : qx::kGridSize; // none of the points is the list's response
        return;
    }
    flat_ = false;
    // nonFinite_ is the count the response routine returns.
    nonFinite_ = qx::computeFirResponse(taps, pendingView_, pointsToOverwrite());
}
