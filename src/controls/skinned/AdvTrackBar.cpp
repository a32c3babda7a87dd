/*
 * Implements the fader's value model, layout, and mouse, keyboard and wheel input. Every input
 * path computes a candidate value and hands it to SetPosition, which clamps it to Min..Max,
 * repaints only the areas that changed and raises OnChange. Geometry (inner rect, slide area,
 * slider, tick strips, label strip, thumb, rating cells) is recomputed from the current settings
 * on each call, and later rectangles are built from earlier ones. MouseDown, MouseMove, MouseUp,
 * the repeat timer and the mouse-leave handler share the hot, pressed and sliding flags. A press
 * sets these flags and may start the timer, ticks repeat the step while the mouse is captured, and
 * the release stops the timer and clears the flags.
 */
#include "controls/skinned/AdvTrackBar.h"

#include "controls/skinned/Rounding.h"
#include "controls/skinned/TrackHintWindow.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/InvalidateRegion.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Timer.h"
#include "platform/gui/canvas/Bitmap.h"
#include "platform/gui/canvas/Region.h"
#include "platform/text/EConvertError.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Returns a copy of r grown by d on every side. With d = 1 it gives the one-pixel margin round the
// old and new thumbs.
TRect inflated(TRect r, int d)
{
    InflateRect(r, d, d);
    return r;
}

} // namespace

// The control owns its pictures and setting objects. Any change to one of them repaints the whole
// control.
TCustomTrackBar::TCustomTrackBar(TComponent* AOwner)
    : TCustomControl(AOwner), backGround_(std::make_unique<TGDIPPicture>()),
      backGroundDisabled_(std::make_unique<TGDIPPicture>()), rateActive_(std::make_unique<TGDIPPicture>()),
      rateInActive_(std::make_unique<TGDIPPicture>()), thumb_(std::make_unique<TTrackBarThumb>(this)),
      slider_(std::make_unique<TTrackBarSlider>(this)), tickMark_(std::make_unique<TTrackBarTick>()),
      buttons_(std::make_unique<TTrackBarButtons>(this)), trackLabel_(std::make_unique<TTrackBarLabel>())
{
    // Only the size is set here; Left and Top keep their current values. The default shape is 150
    // by 26.
    SetBounds(Left(), Top(), 150, 26);
    SetTabStop(true);
    SetFocusTakenInMouseDown(); // a press raises OnMouseDown, then focuses
    SetColor(clNone);
    SetControlStyle(ControlStyle() >> csDoubleClicks);
    // The drag hint starts out on or off according to the control's ShowHint.
    trackHint_ = ShowHint();
    // All five setting objects share one handler that invalidates the control.
    const TNotifyEvent invalidate = [this](TObject*) { Invalidate(); };
    for (qx::TrackBarSettings* s : std::initializer_list<qx::TrackBarSettings*>{
             thumb_.get(), slider_.get(), tickMark_.get(), buttons_.get(), trackLabel_.get()})
        s->OnChange = invalidate;
    backGround_->OnChange = [this] { Invalidate(); };
    backGroundDisabled_->OnChange = [this] { Invalidate(); };
    rateActive_->OnChange = [this] { Invalidate(); };
    rateInActive_->OnChange = [this] { Invalidate(); };
}

TCustomTrackBar::~TCustomTrackBar() = default;

// Registers for a free notification on the new list and drops it on the old one, so only the
// current list reports its destruction.
void TCustomTrackBar::SetTickImages(TImageList* Value)
{
    if (tickImages_ == Value)
        return;
    if (tickImages_)
        tickImages_->RemoveFreeNotification(this);
    tickImages_ = Value;
    if (Value)
        Value->FreeNotification(this);
    Invalidate();
}

// When the referenced list is destroyed the pointer is cleared, so painting never uses a freed
// list.
void TCustomTrackBar::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == tickImages_) {
        tickImages_ = nullptr;
        Invalidate();
    }
}

// Runs after the base class has finished streaming, so PictureChanged sees the thumb and button
// properties as loaded.
void TCustomTrackBar::Loaded()
{
    TCustomControl::Loaded();
    thumb_->PictureChanged();
    buttons_->PictureChanged();
}

// ---- value model ----

int TCustomTrackBar::clampPosition(int v) const
{
    // With Max below Min every request lands on Min.
    if (max_ < min_ || v < min_)
        return min_;
    // For example, with Min 0 and Max 10, a request of 12 gives 10 and a request of -3 gives 0.
    return v > max_ ? max_ : v;
}

void TCustomTrackBar::SetPosition(int Value)
{
    if (Value == position_)
        return;
    const int oldPosition = position_;
    // The old thumb and label rectangles depend on position_, so they are taken before it changes.
    const TRect oldThumb = GetThumbRect();
    const TRect oldLabel = labelArea();
    position_ = clampPosition(Value);
    // In rating mode only the cells between the old and new values are repainted, including both
    // ends.
    if (RatingMode()) {
        qx::InvalidateRegion(*this, ratingCellsBetween(oldPosition, position_));
    } else {
        qx::InvalidateRegion(*this, thumbStepRegion(oldThumb, GetThumbRect()));
        // The old text's place too: a shorter text leaves nothing of a longer one behind.
        qx::InvalidateRegion(*this, TRegion::FromRect(oldLabel));
        InvalidateLabel();
    }
    // Raised for every call that passes the equality test, whether the value came from code or
    // from the user.
    DoChange();
}

TRegion TCustomTrackBar::thumbStepRegion(const TRect& oldThumb, const TRect& newThumb) const
{
    TRegion region = TRegion::FromRect(inflated(oldThumb, 1)).United(TRegion::FromRect(inflated(newThumb, 1)));
    // The completed part of the track grows and shrinks with the thumb, so the whole slider is
    // repainted when it is coloured or has a picture.
    if (slider_->ColorCompleted() != clNone || !slider_->PictureCompleted().Empty())
        region = region.United(TRegion::FromRect(SliderRect()));
    // Ticks drawn only at the thumb move with it. For each thumb, a band across the whole slide
    // area, spanning that thumb's extent, is added.
    if (tickMark_->ShowImageAtThumbOnly()) {
        const TRect s = SlideArea();
        for (const TRect& t : {oldThumb, newThumb})
            region = region.United(TRegion::FromRect(vertical() ? Rect(s.Left, t.Top, s.Right, t.Bottom)
                                                                : Rect(t.Left, s.Top, t.Right, s.Bottom)));
    }
    return region;
}

TRegion TCustomTrackBar::ratingCellsBetween(int a, int b) const
{
    TRegion region;
    // The 64-bit counter lets ++v step past a maximum of INT_MAX without overflowing. Arguments in
    // either order work: (3, 1) covers the cells of values 1, 2 and 3.
    for (std::int64_t v = std::min(a, b); v <= std::max(a, b); ++v)
        region = region.United(TRegion::FromRect(RatingCellRect(static_cast<int>(v))));
    return region;
}

TRect TCustomTrackBar::labelArea() const
{
    if (!trackLabel_->Visible())
        return {};
    // With a text handler the unplaced strip is used, so the whole strip length is repainted.
    // Without one, only the placed text rectangle plus a margin is repainted.
    TRect r = GetLabelRect(!OnGetTrackLabelText);
    // The margin runs along the axis: 10 pixels at each end when vertical, 5 when horizontal.
    if (vertical())
        InflateRect(r, 0, 10);
    else
        InflateRect(r, 5, 0);
    return r;
}

void TCustomTrackBar::InvalidateLabel()
{
    qx::InvalidateRegion(*this, TRegion::FromRect(labelArea()));
}

void TCustomTrackBar::DoChange()
{
    // A virtual hook, so derived faders can react to each change before or instead of raising the
    // event.
    qx::fire(OnChange, this);
}

void TCustomTrackBar::SetMin(int Value)
{
    if (Value == min_)
        return;
    // Max is not adjusted here, so Min can exceed Max; clampPosition then maps every value to Min.
    // Example: with Min raised from 0 to 5, a Position of 3 becomes 5.
    min_ = Value;
    if (position_ < min_)
        SetPosition(min_);
    Invalidate();
}

void TCustomTrackBar::SetMax(int Value)
{
    if (Value == max_)
        return;
    // Example: with Min 0, Max 10 and Position 8, setting Max to 5 moves Position to 5. If the new
    // Max is below Min, SetPosition clamps to Min instead.
    max_ = Value;
    if (max_ < position_)
        SetPosition(max_);
    Invalidate();
}

void TCustomTrackBar::SetOrientation(TTrackBarOrientation Value)
{
    if (Value == orientation_)
        return;
    orientation_ = Value;
    // Swaps width and height, so a 150 by 26 horizontal fader becomes 26 by 150. The swap is
    // skipped while loading, because the streamed bounds already belong to the streamed
    // orientation.
    if (!Loading())
        SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TCustomTrackBar::SetTransparent(bool Value)
{
    storeAndInvalidate(transparent_, Value);
}

bool TCustomTrackBar::CanChangeThumbPointer(const TTrackBarThumb&, TThumbPointer)
{
    // By default any thumb pointer is accepted.
    return true;
}

void TCustomTrackBar::StepDown()
{
    // addSaturated keeps a large Step from overflowing, and SetPosition clamps the result.
    // Example: Position 2, Step 5 and Min 0 give -3, which is clamped to 0.
    if (position_ > min_)
        SetPosition(qx::addSaturated(position_, -buttons_->Step()));
}

void TCustomTrackBar::StepUp()
{
    if (position_ < max_)
        SetPosition(qx::addSaturated(position_, buttons_->Step()));
}

int TCustomTrackBar::GetThumbLength() const
{
    // The thumb's Width is its length along the axis, whatever the orientation.
    return thumb_->Width();
}

// ---- geometry ----

TRect TCustomTrackBar::axisRect(int alongStart, int alongEnd, int crossStart, int crossEnd) const
{
    // When vertical, "along" runs over Y and "across" over X. Otherwise it is the reverse.
    return vertical() ? Rect(crossStart, alongStart, crossEnd, alongEnd)
                      : Rect(alongStart, crossStart, alongEnd, crossEnd);
}

TRect TCustomTrackBar::InnerRect() const
{
    TRect r = ClientRect();
    // Removes the border and the offset, 3 pixels per side. A 150 by 26 client area gives (3, 3,
    // 147, 23).
    InflateRect(r, -(kBorderWidth + kOffset), -(kBorderWidth + kOffset));
    return r;
}

TRect TCustomTrackBar::MinButtonRect() const
{
    TRect r = InnerRect();
    // The min button sits at the bottom when vertical, because values grow upward, and at the left
    // when horizontal.
    if (vertical())
        r.Top = r.Bottom - buttons_->Size();
    else
        r.Right = r.Left + buttons_->Size();
    return r;
}

TRect TCustomTrackBar::MaxButtonRect() const
{
    TRect r = InnerRect();
    // The max button sits at the opposite end from the min button: top when vertical, right when
    // horizontal.
    if (vertical())
        r.Bottom = r.Top + buttons_->Size();
    else
        r.Left = r.Right - buttons_->Size();
    return r;
}

TRect TCustomTrackBar::SlideArea() const
{
    TRect r = InnerRect();
    // A reference to whichever edge is the cross-axis start, so one statement moves the left or
    // top edge.
    int& crossStart = vertical() ? r.Left : r.Top;
    crossStart += slider_->Offset();
    // A label shown on the top or left side takes its strip thickness plus a 1-pixel gap.
    if (trackLabel_->Visible() && trackLabel_->Position() <= lpTopRight) {
        const TRect strip = GetLabelRect(false);
        crossStart += (vertical() ? strip.Width() : strip.Height()) + 1;
    }
    // The buttons and their spacing are cut from both ends. Example: inner span 3..147, button
    // size 12 and spacing 2 give a slide area from 17 to 133.
    if (buttons_->Visible()) {
        const int spacing = buttons_->Spacing();
        if (vertical()) {
            r.Bottom = MinButtonRect().Top - spacing;
            r.Top = MaxButtonRect().Bottom + spacing;
        } else {
            r.Left = MinButtonRect().Right + spacing;
            r.Right = MaxButtonRect().Left - spacing;
        }
    }
    return r;
}

bool TCustomTrackBar::ticksOn(TTickMark side) const
{
    // tmBoth counts for both sides. Style tsNone hides the ticks whatever their position.
    return tickMark_->Style() != tsNone && (tickMark_->Position() == side || tickMark_->Position() == tmBoth);
}

namespace {
// A sentinel compared by value in the callers; a genuine layout rectangle would not have all four
// edges at -1.
constexpr TRect kNoRect{-1, -1, -1, -1};
}

TRect TCustomTrackBar::SliderRect() const
{
    // With no slider, callers fall back to the tick strips or the slide area.
    if (slider_->Size() <= 0 || !slider_->Visible())
        return kNoRect;
    const TRect s = SlideArea();
    int start = vertical() ? s.Left : s.Top;
    // With top-left ticks, the slider starts after their strip plus the tick spacing. Otherwise it
    // starts at the slide area's cross start.
    if (ticksOn(tmTopLeft)) {
        const TRect t = GetTopLeftTickRect();
        start = (vertical() ? t.Right : t.Bottom) + tickMark_->Spacing();
    }
    return vertical() ? axisRect(s.Top, s.Bottom, start, start + slider_->Size())
                      : axisRect(s.Left, s.Right, start, start + slider_->Size());
}

int TCustomTrackBar::tickStripThickness() const
{
    if (!tickMark_->ShowText())
        return tickMark_->Size();
    // A 1 by 1 bitmap only supplies a canvas that text can be measured on.
    TBitmap scratch(1, 1);
    scratch.Canvas().Font() = tickMark_->Font();
    // "gh" measures both ascender and descender height, and 2 pixels are added on each side.
    // Example: tick size 8 and text height 13 give 25.
    return tickMark_->Size() + scratch.Canvas().TextHeight("gh") + 2 * 2;
}

TRect TCustomTrackBar::GetTopLeftTickRect() const
{
    if (!ticksOn(tmTopLeft))
        return kNoRect;
    const TRect s = SlideArea();
    // The strip is shortened at both ends by the pointer offset, so tick positions line up with
    // where the thumb's pointer travels.
    const int offset = ThumbPointerOffset();
    const int start = vertical() ? s.Left : s.Top;
    const int thickness = tickStripThickness();
    return vertical() ? axisRect(s.Top + offset, s.Bottom - offset, start, start + thickness)
                      : axisRect(s.Left + offset, s.Right - offset, start, start + thickness);
}

TRect TCustomTrackBar::GetBottomRightTickRect() const
{
    if (!ticksOn(tmBottomRight))
        return kNoRect;
    const TRect s = SlideArea();
    const TRect slider = SliderRect();
    int start = vertical() ? s.Left : s.Top;
    // The strip starts after the slider plus the spacing, one pixel earlier with a 3D slider
    // border. Without a slider it starts after the top-left strip plus twice the spacing. With
    // neither, it starts at the slide area.
    if (slider != kNoRect)
        start = (vertical() ? slider.Right : slider.Bottom) + tickMark_->Spacing() -
                (slider_->Border3D() ? 1 : 0);
    else if (ticksOn(tmTopLeft))
        start = (vertical() ? GetTopLeftTickRect().Right : GetTopLeftTickRect().Bottom) +
                2 * tickMark_->Spacing();
    const int offset = ThumbPointerOffset();
    const int thickness = tickStripThickness();
    return vertical() ? axisRect(s.Top + offset, s.Bottom - offset, start, start + thickness)
                      : axisRect(s.Left + offset, s.Right - offset, start, start + thickness);
}

std::string TCustomTrackBar::GetTrackLabelText() const
{
    std::string text;
    try {
        // The label format may make Format throw EConvertError. In that case the pattern itself is
        // shown as text.
        text = ::Format(trackLabel_->Format(), position_);
    } catch (const EConvertError&) {
        text = trackLabel_->Format();
    }
    // The event takes a non-const Sender, so the const method casts it away. The handler can
    // replace the text.
    qx::fire(OnGetTrackLabelText, const_cast<TCustomTrackBar*>(this), position_, text);
    return text;
}

TSize TCustomTrackBar::labelTextSize(const std::string& text) const
{
    // A scratch 1 by 1 bitmap gives a canvas for measuring the text in the label's font.
    TBitmap scratch(1, 1);
    scratch.Canvas().Font() = trackLabel_->Font();
    return scratch.Canvas().TextExtent(text);
}

TRect TCustomTrackBar::GetLabelRect(bool placed) const
{
    std::string text = GetTrackLabelText();
    // When a handler is set and the text comes out empty, a placeholder text is measured, so the
    // strip still gets a nonzero size.
    if (text.empty() && OnGetTrackLabelText)
        text = "Pos";
    const TSize size = labelTextSize(text);
    // The strip is as thick as one text line plus the label spacing.
    const int thickness = size.cy + trackLabel_->Spacing();
    const TRect inner = InnerRect();
    // Positions up to lpTopRight are treated as top or left ones; the others go below or to the
    // right.
    const bool top = trackLabel_->Position() <= lpTopRight;
    int start = (vertical() ? inner.Left : inner.Top) + slider_->Offset();
    if (!top) {
        const TRect ticks = GetBottomRightTickRect();
        // A bottom label follows the bottom-right tick strip with a 1-pixel gap. Without that
        // strip (kNoRect, Right -1) it starts at 0.
        start = ticks.Right < 0 ? 0 : (vertical() ? ticks.Right : ticks.Bottom) + 1;
    }
    const int alongStart = vertical() ? inner.Top : inner.Left;
    const int alongEnd = vertical() ? inner.Bottom : inner.Right;
    TRect r = axisRect(alongStart, alongEnd, start, start + thickness);
    if (!placed)
        return r;
    // The text's length along the axis is its width plus 5 pixels.
    const int length = size.cx + 5;
    const TLabelPosition p = trackLabel_->Position();
    const bool atStart = p == lpTopLeft || p == lpBottomLeft;
    const bool atEnd = p == lpTopRight || p == lpBottomRight;
    int from;
    // Centred example: along span 3..147 and length 45 give from = 3 + (144 - 45) / 2 = 52.
    if (vertical()) // the text runs upward: its start is at the bottom
        from = atStart ? alongEnd - length
               : atEnd ? alongStart
                       : alongStart + (alongEnd - alongStart - length) / 2;
    else
        from = atStart ? alongStart
               : atEnd ? alongEnd - length
                       : alongStart + (alongEnd - alongStart - length) / 2;
    return axisRect(from, from + length, start, start + thickness);
}

// The distance from the thumb's leading edge to its pointer. A centre pointer on an 11-pixel thumb
// gives 5, a right pointer gives 11, and a left pointer gives 0.
int TCustomTrackBar::ThumbPointerOffset() const
{
    if (thumb_->Width() <= 0)
        return 0;
    switch (thumb_->ThumbPointer()) {
    case tpCenter:
        return thumb_->Width() / 2;
    case tpRight:
        return thumb_->Width();
    case tpLeft:
        break;
    }
    return 0;
}

int TCustomTrackBar::TravelLength() const
{
    const TRect s = SlideArea();
    // This can be zero or negative when the slide area is shorter than the thumb. Input handlers
    // check for a length above 0 before dividing by it.
    return (vertical() ? s.Height() : s.Width()) - thumb_->Width();
}

double TCustomTrackBar::pixelsPerUnit() const
{
    // Returns 0 when Max equals Min, which avoids a division by zero. Example: travel 100 over
    // 0..10 gives 10 pixels per unit.
    return max_ == min_ ? 0.0 : double(TravelLength()) / (double(max_) - min_);
}

TRect TCustomTrackBar::GetThumbRect() const
{
    const TRect s = SlideArea();
    const int width = thumb_->Width();
    // d is the thumb's pixel distance from the min end, computed in double so that Max - Min
    // cannot overflow. Example: travel 100, range 0..10 and Position 3 give d = 30. With a slide
    // area starting at 17, the thumb's left edge is 47.
    const int d =
        max_ == min_
            ? 0
            : qx::roundEven(double(TravelLength()) * (double(position_) - min_) / (double(max_) - min_));
    // When vertical, d is measured upward from the bottom edge, minus the thumb width.
    const int alongStart = vertical() ? s.Bottom - d - width : s.Left + d;
    const int size = thumb_->Size();
    // A line thumb without a picture spans across from the inner rect's start to the last client
    // pixel.
    if (thumb_->Shape() == tsLine && thumb_->Picture().Empty()) {
        const TRect inner = InnerRect();
        return vertical() ? axisRect(alongStart, alongStart + width, inner.Left, Width() - 1)
                          : axisRect(alongStart, alongStart + width, inner.Top, Height() - 1);
    }
    int cross;
    const TRect slider = SliderRect();
    // The thumb is centred on the slider. Example: slider top 10, slider size 4 and thumb size 16
    // give 10 + 2 - 8 = 4.
    if (slider != kNoRect) {
        const int start = vertical() ? slider.Left : slider.Top;
        cross = start + slider_->Size() / 2 - size / 2;
    } else if (tickMark_->Style() == tsNone) {
        cross = vertical() ? s.Left : s.Top;
    } else if (tickMark_->Position() == tmBottomRight) {
        const TRect t = GetBottomRightTickRect();
        cross = vertical() ? t.Left : t.Top;
    } else {
        const TRect t = GetTopLeftTickRect();
        cross = (vertical() ? t.Left : t.Top) + tickMark_->Spacing() - size / 2;
    }
    return axisRect(alongStart, alongStart + width, cross, cross + size);
}

// ---- keyboard and wheel ----

void TCustomTrackBar::KeyDown(Word& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    // With Shift held, no key moves the fader.
    if (Shift.Contains(ssShift))
        return;
    switch (Key) {
    // Page Up adds PageSize and Page Down subtracts it; saturation guards against overflow and
    // SetPosition clamps the result.
    case VK_PRIOR:
        return SetPosition(qx::addSaturated(position_, pageSize_));
    case VK_NEXT:
        return SetPosition(qx::addSaturated(position_, -pageSize_));
    // When vertical, Min is at the bottom, so End goes to Min and Home goes to Max.
    case VK_END:
        return SetPosition(vertical() ? GetMinPosition() : GetMaxPosition());
    case VK_HOME:
        return SetPosition(vertical() ? GetMaxPosition() : GetMinPosition());
    // Arrow keys move by 1, not by the buttons' Step, and do nothing at the ends of the range.
    case VK_LEFT:
    case VK_DOWN:
        if (position_ > min_)
            SetPosition(position_ - 1);
        return;
    case VK_UP:
    case VK_RIGHT:
        if (position_ < max_)
            SetPosition(position_ + 1);
        return;
    default:
        return;
    }
}

bool TCustomTrackBar::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos);
    // Each wheel event moves one unit, whatever the size of the delta.
    if (WheelDelta < 0 && position_ > min_)
        SetPosition(position_ - 1);
    else if (WheelDelta > 0 && position_ < max_)
        SetPosition(position_ + 1);
    // The wheel is reported as handled even at the ends of the range.
    return true;
}

// ---- mouse ----

int TCustomTrackBar::positionFromPixels(double pixels, int length) const
{
    // Example: 30 pixels on a 100-pixel travel over 0..10 gives 3. IsValidPosition may reject the
    // clamped value, which keeps the current position.
    const int v = qx::roundEven(pixels / length * (double(max_) - min_) + min_);
    const int clamped = clampPosition(v);
    return IsValidPosition(clamped) ? clamped : position_;
}

void TCustomTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Focus and capture come first, so the repeat timer's capture check holds for any press that
    // follows.
    if (!Focused() && CanFocus())
        SetFocus();
    if (ControlStyle().Contains(csCaptureMouse))
        SetMouseCapture(true);
    TRect track = SlideArea();
    // The track is grown by 4 pixels so that presses just beside the line count as track presses.
    InflateRect(track, 4, 4);
    const TPoint p{X, Y};
    const bool inMin = buttons_->Visible() && MinButtonRect().Contains(p);
    const bool inMax = buttons_->Visible() && MaxButtonRect().Contains(p);
    const TRect thumb = GetThumbRect();
    // A jump happens only outside rating mode, outside the thumb and both buttons, with the left
    // button, and when MoveOnClick is not mcStep.
    if (!RatingMode() && !thumb.Contains(p) && Button == mbLeft && moveOnClick_ != mcStep && !inMin &&
        !inMax) {
        const int length = TravelLength();
        if (length > 0) {
            const TRect s = SlideArea();
            // The pixel offset is measured from the min end: upward from the bottom less the thumb
            // width when vertical, or from the left edge less the pointer offset when horizontal.
            const double pixels =
                vertical() ? s.Bottom - thumb_->Width() - Y : X - s.Left - ThumbPointerOffset();
            SetPosition(positionFromPixels(pixels, length));
        }
        // With mcMoveSlide the jump also starts a drag, so the thumb follows the pointer until
        // release.
        if (moveOnClick_ == mcMoveSlide)
            thumbDown_ = sliding_ = true;
        return;
    }
    if (Button != mbLeft || RatingMode())
        return;
    if (thumb.Contains(p)) {
        if (CanDragThumb()) {
            sliding_ = thumbDown_ = true;
            repaintThumb();
            // The grab point's offset from the thumb centre, used so a drag keeps the same spot of
            // the thumb under the pointer.
            thumbCenterOffsetX_ = X - (thumb.Left + thumb.Width() / 2);
            thumbCenterOffsetY_ = Y - (thumb.Top + thumb.Height() / 2);
        }
        return;
    }
    // A press on the track steps by a page toward the press at once. The repeat timer then keeps
    // stepping from the stored point.
    if (track.Contains(p) && CanPageStep()) {
        sliderButtonDown_ = true;
        sliderDownPt_ = p;
        PageStepToPress();
        startRepeatTimer();
        return;
    }
    // Button presses only mark the button as down; the step itself happens on release. With
    // RepeatClick, the timer also steps while the button is held.
    if (inMin && !minButtonDown_) {
        minButtonDown_ = true;
        Invalidate();
        if (buttons_->RepeatClick())
            startRepeatTimer();
    }
    if (inMax && !maxButtonDown_) {
        maxButtonDown_ = true;
        Invalidate();
        if (buttons_->RepeatClick())
            startRepeatTimer();
    }
}

void TCustomTrackBar::startRepeatTimer()
{
    // The timer is created on first use with this control as its owner and reused afterwards.
    if (!repeatTimer_) {
        repeatTimer_ = new TTimer(this);
        repeatTimer_->SetEnabled(false);
        repeatTimer_->OnTimer = [this](TObject*) { RepeatTimerTick(); };
    }
    // The first delay is InitRepeatPause; later ticks switch to RepeatPause. Negative pauses
    // become 0.
    repeatTimer_->SetInterval(static_cast<unsigned>(std::max(0, buttons_->InitRepeatPause())));
    repeatTimer_->SetEnabled(true);
}

void TCustomTrackBar::PageStepToPress()
{
    const TRect s = SlideArea();
    // k is the pixels per value. The thumb is considered to have reached the press once it is less
    // than one value's width away.
    const double k = pixelsPerUnit();
    const int offset = ThumbPointerOffset();
    const int moved = qx::roundEven((double(position_) - min_) * k);
    if (vertical()) {
        const int t = s.Bottom - moved;
        const int p = sliderDownPt_.Y;
        // In pixels, a press above the thumb (p < t) raises the value, because a vertical fader
        // grows upward. The pointer offset is added when the press is below.
        const int c = t > p ? p : p + offset;
        if (std::abs(c - t) < k)
            return;
        SetPosition(qx::addSaturated(position_, t > p ? pageSize_ : -pageSize_));
    } else {
        const int t = s.Left + moved;
        const int p = sliderDownPt_.X;
        // Example: slide area left 17, k 10 and Position 3 give t = 47. A press at X 90 gives |90
        // - 47| = 43 ≥ 10, so a page is added.
        const int c = t > p ? p - offset : p;
        if (std::abs(c - t) < k)
            return;
        SetPosition(qx::addSaturated(position_, t > p ? -pageSize_ : pageSize_));
    }
}

void TCustomTrackBar::RepeatTimerTick()
{
    repeatTimer_->SetInterval(static_cast<unsigned>(std::max(0, buttons_->RepeatPause())));
    // Ticks have no effect while the mouse is not captured.
    if (!MouseCapture())
        return;
    try {
        // A track press takes precedence over the min button, and the min button over the max.
        // With none of them down, the timer stops itself.
        if (sliderButtonDown_)
            PageStepToPress();
        else if (minButtonDown_)
            StepDown();
        else if (maxButtonDown_)
            StepUp();
        else
            repeatTimer_->SetEnabled(false);
    } catch (...) {
        // The timer is stopped before the exception is rethrown, so a failing step is not
        // repeated.
        repeatTimer_->SetEnabled(false);
        throw;
    }
}

void TCustomTrackBar::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (RatingMode())
        return;
    const TPoint p{X, Y};
    if (sliding_) {
        const TRect s = SlideArea();
        const int w = GetThumbLength();
        // The same travel computation as TravelLength, but using the virtual thumb length.
        const int length = (vertical() ? s.Height() : s.Width()) - w;
        if (length <= 0)
            return;
        // The grab offset and half the thumb length are removed so the thumb stays under the
        // grabbed spot. Example: X 60, left 17, offset 2 and length 10 give 60 - 17 - 2 - 5 = 36.
        const double pixels = vertical() ? s.Bottom - w - Y + thumbCenterOffsetY_ + w / 2
                                         : X - s.Left - thumbCenterOffsetX_ - w / 2;
        const int v = positionFromPixels(pixels, length);
        // The hint is refreshed only for a new value that was not the last one hinted.
        if (v != position_ && trackHint_ && v != hintTickIndex_)
            showDragHint(v, X, Y);
        // Clears the track press, so the repeat timer stops page-stepping during a drag.
        sliderButtonDown_ = false;
        SetPosition(v);
        return;
    }
    if (buttons_->Visible()) {
        const bool inMin = MinButtonRect().Contains(p), inMax = MaxButtonRect().Contains(p);
        if (inMin != minButtonHot_) {
            minButtonHot_ = inMin;
            // Leaving a button cancels its press, so a release elsewhere does not step.
            if (!inMin)
                minButtonDown_ = false;
            Invalidate();
        }
        if (inMax != maxButtonHot_) {
            maxButtonHot_ = inMax;
            if (!inMax)
                maxButtonDown_ = false;
            Invalidate();
        }
    }
    const bool inThumb = GetThumbRect().Contains(p);
    // The thumb is shown hot only when it can be dragged. Leaving it clears both its hot and
    // pressed states.
    if (inThumb && CanDragThumb() && !thumbHot_) {
        thumbHot_ = true;
        repaintThumb();
    } else if (!inThumb && (thumbHot_ || thumbDown_)) {
        thumbHot_ = thumbDown_ = false;
        repaintThumb();
    }
}

void TCustomTrackBar::showDragHint(int value, int x, int y)
{
    hintTickIndex_ = value;
    // The default text is the value in decimal. OnGetTrackHint can replace it.
    std::string text = std::to_string(value);
    qx::fire(OnGetTrackHint, this, value, text);
    // The window is created on the first hint with this control as owner, then reused.
    if (!hintWindow_)
        hintWindow_ = new TTrackHintWindow(this);
    TRect r = hintWindow_->CalcHintRect(100, text);
    const TPoint screen = ClientToScreen(TPoint{x, y});
    // The hint is placed 10 pixels right of the pointer, in screen coordinates.
    OffsetRect(r, screen.X + 10, screen.Y);
    hintWindow_->ActivateHint(r, text);
    trackHintShow_ = true;
}

void TCustomTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The timer stops on any button release, which ends page and button repeats.
    if (repeatTimer_)
        repeatTimer_->SetEnabled(false);
    sliderButtonDown_ = false;
    const TPoint p{X, Y};
    // In rating mode a left release picks the cell under the pointer.
    if (RatingMode()) {
        if (Button == mbLeft)
            rateAt(p);
    } else if (Button == mbLeft) {
        // Hides the drag hint by releasing its window handle.
        if (trackHintShow_) {
            hintWindow_->ReleaseHandle();
            trackHintShow_ = false;
        }
        sliding_ = false;
        if (thumbDown_) {
            thumbDown_ = false;
            if (!GetThumbRect().Contains(p))
                thumbHot_ = false;
            repaintThumb();
        }
        if (buttons_->Visible()) {
            // A button steps only when the release lands on the button where the press began.
            // MouseMove has already cleared the press if the pointer left it.
            if (MinButtonRect().Contains(p) && minButtonDown_) {
                minButtonDown_ = false;
                Invalidate();
                StepDown();
            }
            if (MaxButtonRect().Contains(p) && maxButtonDown_) {
                maxButtonDown_ = false;
                Invalidate();
                StepUp();
            }
        }
    }
    // Capture is released and the base class is called last, so OnMouseUp sees the final position.
    SetMouseCapture(false);
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

TPoint TCustomTrackBar::ratingCellSize() const
{
    // GetImageSizes is called on both pictures before their sizes are read.
    rateActive_->GetImageSizes();
    rateInActive_->GetImageSizes();
    // Each dimension takes the larger of the two pictures, so both fit in one cell.
    return {std::max(rateActive_->Width(), rateInActive_->Width()),
            std::max(rateActive_->Height(), rateInActive_->Height())};
}

TRect TCustomTrackBar::RatingCellRect(int value) const
{
    const TPoint cell = ratingCellSize();
    const TRect s = SlideArea();
    // Min has no cell: value Min + 1 is the first cell. Pictures without a size give no cells.
    if (value <= min_ || value > max_ || cell.X <= 0 || cell.Y <= 0)
        return {};
    // Cells wrap in rows as wide as the slide area, with at least one per row; 64-bit arithmetic
    // keeps value - Min - 1 and the row offset from overflowing. Example: Min 0, area at (10, 5)
    // and 100 wide, 24 by 24 cells: 4 per row, and value 6 (index 5) lands at left 34, top 29.
    const std::int64_t index = std::int64_t{value} - min_ - 1;
    const std::int64_t perRow = std::max<std::int64_t>(1, s.Width() / cell.X);
    const std::int64_t top = s.Top + index / perRow * cell.Y;
    // A row starting at or below the slide area's bottom gets no cell.
    if (top >= s.Bottom)
        return {};
    const int left = s.Left + static_cast<int>(index % perRow) * cell.X;
    return Bounds(left, static_cast<int>(top), cell.X, cell.Y);
}

void TCustomTrackBar::rateAt(TPoint p)
{
    // Cells are scanned in order and the scan stops at the first empty one, since every later
    // value lies past the area too.
    for (std::int64_t v = std::int64_t{min_} + 1; v <= max_; ++v) {
        const TRect r = RatingCellRect(static_cast<int>(v));
        if (r.IsEmpty())
            break;
        if (r.Contains(p))
            return SetPosition(static_cast<int>(v));
    }
    // A press within 4 pixels left of the first cell, and within its height, sets Min.
    const TRect first = RatingCellRect(min_ + 1);
    if (!first.IsEmpty() && p.X >= first.Left - 4 && p.X < first.Left && p.Y >= first.Top &&
        p.Y <= first.Bottom)
        SetPosition(min_);
}

void TCustomTrackBar::pointerLeft()
{
    // Leaving the control clears all button hover and press states.
    if (minButtonHot_ || minButtonDown_ || maxButtonHot_ || maxButtonDown_) {
        minButtonHot_ = minButtonDown_ = maxButtonHot_ = maxButtonDown_ = false;
        Invalidate();
    }
    // The thumb keeps its state during a drag, because capture goes on delivering moves.
    if ((thumbHot_ || thumbDown_) && !sliding_) {
        thumbHot_ = thumbDown_ = false;
        repaintThumb();
    }
}

void TCustomTrackBar::Dispatch(TMessage& Message)
{
    // The base class handles the message first; a mouse-leave then clears the hover states.
    TCustomControl::Dispatch(Message);
    if (Message.Msg == CM_MOUSELEAVE)
        pointerLeft();
}

void TCustomTrackBar::DoEnter()
{
    TCustomControl::DoEnter();
    // Repaints at once, rather than invalidating, when focus arrives, so drawing that depends on
    // focus updates immediately.
    Repaint();
}

void TCustomTrackBar::DoExit()
{
    TCustomControl::DoExit();
    // Repaints at once when focus leaves, for the same reason as on entry.
    Repaint();
}
