#pragma once
// A fader moved as a user moves it: its thumb dragged with the mouse through
// the fader's window. Needs Qt6::Test and the skinned controls.

#include "WindowSystemInput.h"
#include "controls/skinned/AdvTrackBar.h"

#include <QPoint>

#include <algorithm>
#include <cmath>

namespace qx::test {

// The thumb taken at its centre and let go where the fader reads
// `position`, in one move: the fader takes the new position once, as from
// a quick drag. The target is reckoned from the fader's own geometry.
inline void dragFaderThroughWindow(TCustomTrackBar& fader, int position)
{
    const TRect thumb = fader.GetThumbRect();
    const TRect slide = fader.SlideArea();
    const bool vertical = fader.Orientation() == trVertical;
    const int travel = fader.TravelLength();
    const int thumbLength = (vertical ? slide.Height() : slide.Width()) - travel;
    const double span = double(fader.Max()) - fader.Min();
    const int along = span == 0 ? 0 : static_cast<int>(std::lround((position - fader.Min()) * travel / span));
    const QPoint from(thumb.Left + thumb.Width() / 2, thumb.Top + thumb.Height() / 2);
    const QPoint to = vertical ? QPoint(from.x(), slide.Bottom - thumbLength + thumbLength / 2 - along)
                               : QPoint(slide.Left + thumbLength / 2 + along, from.y());
    dragThroughWindow(fader.Widget(), from, to);
}

// The thumb's centre, where a click leaves the fader where it is.
inline QPoint thumbCentre(TCustomTrackBar& fader)
{
    const TRect thumb = fader.GetThumbRect();
    return {thumb.Left + thumb.Width() / 2, thumb.Top + thumb.Height() / 2};
}

// A fader set as a user sets it: the thumb dragged towards the position
// (past the fader's end for an end), then stepped there with Page Up/Down
// and the arrow keys, as a fader may be too short for every step of its
// range to lie under a pixel. The drag stops short of the position by what
// a pixel may hold, so the fader never passes it on the way. (A drag or a
// click on the thumb gives the fader the keys.) The keys stop where a step
// no longer moves the fader, as where the program holds it back; the
// position reached is returned.
inline int setFaderThroughWindow(TCustomTrackBar& fader, int position)
{
    const int span = fader.Max() - fader.Min();
    const int from = fader.Position();
    const int shortBy = span / std::max(1, fader.TravelLength()) + 1;
    const int target = position == fader.Min()   ? position - span
                       : position == fader.Max() ? position + span
                       : position > from         ? std::max(from, position - shortBy)
                                                 : std::min(from, position + shortBy);
    if (target != from)
        dragFaderThroughWindow(fader, target);
    else
        clickThroughWindow(fader.Widget(), thumbCentre(fader));
    for (int key = 0; key < 200 && fader.Position() != position; ++key) {
        const int before = fader.Position();
        const int gap = position - before;
        const bool page = std::abs(gap) >= fader.PageSize();
        pressThroughWindow(fader, gap > 0 ? (page ? Qt::Key_PageUp : Qt::Key_Up)
                                          : (page ? Qt::Key_PageDown : Qt::Key_Down));
        if (fader.Position() == before)
            break;
    }
    return fader.Position();
}

} // namespace qx::test
