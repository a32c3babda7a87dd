/*
 * Caches the pixel columns of x series. Of builds an Axis key from the scale and page width, and
 * returns a kept entry whose axis and x values match bit for bit. Otherwise it fills a slot,
 * appending until kMaxKept entries exist and then reusing the slots in turn. A returned span
 * points into kept_ and holds only until its slot is reused.
 */
#include "response/ScreenColumns.h"

#include <cmath>
#include <cstring>

namespace qx {

std::span<const ScreenColumns::Column> ScreenColumns::Of(std::span<const double> xs, const GraphScale& scale,
                                                          double pageWidth)
{
    const Axis axis{scale.xMin, scale.xMax, scale.logXMin, scale.logXMax, scale.xFormat, scale.width, pageWidth};
    // The same bits give the same columns.
    for (const Kept& k : kept_) {
        if (k.axis == axis && k.xs.size() == xs.size() &&
            (xs.empty() || std::memcmp(k.xs.data(), xs.data(), xs.size_bytes()) == 0)) {
            return k.columns;
        }
    }
    std::size_t slot = next_;
    if (kept_.size() < kMaxKept) {
        slot = kept_.size();
        kept_.emplace_back();
    } else {
        next_ = (next_ + 1) % kMaxKept;
    }
    Kept& k = kept_[slot];
    k.axis = axis;
    k.xs.assign(xs.begin(), xs.end());
    k.columns.resize(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double dx = scale.screenX(xs[i]);
        Column& c = k.columns[i];
        c.finite = std::isfinite(dx);
        // With pageWidth 500, a column is far when dx < -1000 or dx >= 1500.
        c.far = c.finite && (dx < -2 * pageWidth || dx >= 3 * pageWidth);
        c.x = c.finite ? pixelOf(dx) : 0;
    }
    return k.columns;
}

} // namespace qx
