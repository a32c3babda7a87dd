#pragma once
// ScreenColumns: the pixel columns of a series' x values on the graph's x axis, kept from one
// redraw to the next. A band edit redraws the series with new y values over the same x grid;
// the columns are worked out again only when the x values, the axis or the page width changed.

#include <cstdint>
#include <span>
#include <vector>

#include "response/GraphScale.h"

namespace qx {

class ScreenColumns
{
public:
    struct Column
    {
        int x = 0;          // pixelOf the screen x
        bool finite = true; // the screen x is a number
        bool far = false;   // more than two page widths left of the page or three right of it
    };

    // The columns of xs on the scale's x axis, for a page pageWidth wide.
    std::span<const Column> Of(std::span<const double> xs, const GraphScale& scale, double pageWidth);

private:
    struct Axis
    {
        double xMin, xMax, logXMin, logXMax;
        TMyAxisFormat format;
        int width;
        double pageWidth;
        bool operator==(const Axis&) const = default;
    };
    struct Kept
    {
        Axis axis;
        std::vector<double> xs;
        std::vector<Column> columns;
    };
    static constexpr std::size_t kMaxKept = 4; // a graph's series share one or two x grids
    std::vector<Kept> kept_;
    std::size_t next_ = 0; // the one replaced when all are taken
};

} // namespace qx
