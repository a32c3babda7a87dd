#pragma once
// HandleMarkCache: the pictures of the band handles' round marks, drawn once and copied at
// every paint of the graph. A mark's pixels are decided by the pen (colour, width, style),
// the brush (colour, style) and where the brush's hatch falls (the mark's device position
// modulo the hatch's 8 pixels); a picture is kept per such key and blended where the mark
// goes. A picture is used only when each of its pixels is fully drawn or left alone, so the
// blend gives the pixels drawing the ellipse there would.

#include "platform/gui/canvas/Canvas.h"

#include <QImage>

#include <vector>

namespace qx {

class HandleMarkCache
{
public:
    // What canvas.Ellipse(box) draws, with the canvas's pen and brush.
    void Ellipse(TCanvas& canvas, const TRect& box);

private:
    struct Key
    {
        TColor penColour;
        int penWidth;
        TPenStyle penStyle;
        TColor brushColour;
        TBrushStyle brushStyle;
        int width, height; // the box's
        int phaseX, phaseY; // the box's device position modulo 8
        bool operator==(const Key&) const = default;
    };
    struct Mark
    {
        Key key;
        QImage picture; // null when the mark's pixels do not blend back exactly
    };
    const Mark& markOf(const Key& key, const TCanvas& canvas);

    static constexpr std::size_t kMaxMarks = 128;
    std::vector<Mark> marks_;
};

} // namespace qx
