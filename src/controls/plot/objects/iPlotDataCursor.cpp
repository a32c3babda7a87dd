/*
 * Draws a data cursor over a plot's data view: one or two pointer lines at percent positions (0 to
 * 100) of the view, and a hint box showing the cursor's display text, tied to one channel by name
 * or to every channel. UpdatePointerSet turns the style, the plot kind and axis reversal into
 * which pointers show and how they lie. Draw has the channels refresh the cursor values, draws the
 * pointers and stores their hit rectangles, which the mouse handlers use for dragging. With
 * snapping on Y-T plots, pointers jump to the nearest data point and keys step point by point,
 * scrolling the X axis as needed. The channel is resolved lazily by name and follows rename and
 * remove notifications.
 */
#include "controls/plot/objects/iPlotDataCursor.h"

#include "controls/plot/base/iDrawing.h"
#include "controls/plot/base/iPlotHost.h"
#include "controls/plot/base/iPlotManagers.h"
#include "controls/plot/base/iPlotMasterManager.h"
#include "controls/plot/objects/iPlotAxis.h"
#include "controls/plot/objects/iPlotChannel.h"
#include "controls/plot/objects/iPlotChannelCustom.h"
#include "controls/plot/objects/iPlotDataView.h"

#include "platform/gui/MenuItem.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/PropertyRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace {

// Key codes for Page Up, Page Down, End, Home and the arrow keys, with the Windows virtual-key
// values.
constexpr Word kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23, kVkHome = 0x24, kVkLeft = 0x25, kVkUp = 0x26,
               kVkRight = 0x27, kVkDown = 0x28;

// Integer midpoint, truncated by the division; e.g. Left 10 and Right 21 give X 15.
TPoint centre(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

} // namespace

TiPlotDataCursor::TiPlotDataCursor(TObject* AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                                   TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TiPlotManagerObject(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove),
                          std::move(AOnRename))
{
    // Calls the base setter directly, so the override's value refresh does not run during
    // construction.
    TiPlotObject::SetVisible(false);
    UpdatePointerSet();
}

TiPlotHost* TiPlotDataCursor::Host() const { return PlotHostOf(*this); }

// The all-channels name is matched without regard to case.
bool TiPlotDataCursor::IsAll() const { return qx::sameText(FChannelName, kAllChannels); }

// A new name drops the cached channel, so Channel() resolves the name again on its next use.
void TiPlotDataCursor::SetChannelName(const std::string& Value)
{
    if (Value == FChannelName)
        return;
    FChannelName = Value;
    FChannel = nullptr;
    DoChange();
}

void TiPlotDataCursor::SetStyle(TiPlotDataCursorStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    UpdatePointerSet();
    DoChange();
}

void TiPlotDataCursor::SetFont(const TFont& Value)
{
    if (Value == FFont)
        return;
    FFont = Value;
    DoChange();
}

// NaN becomes 0 and any other value is held to 0..100 before storing; e.g. 130 becomes 100 and -5
// becomes 0.
void TiPlotDataCursor::SetPointerPosition(double Value, double& Field)
{
    Value = std::isnan(Value) ? 0 : std::clamp(Value, 0.0, 100.0);
    SetDoubleField(Value, Field, &TiPlotObject::DoChange);
}

// Showing the cursor refreshes its values at once; hiding it leaves them as they were.
void TiPlotDataCursor::SetVisible(bool Value)
{
    TiPlotObject::SetVisible(Value);
    if (Value)
        UpdateCursorValues();
}

// Axis reversal swaps orientations, so the pointer set is rebuilt.
void TiPlotDataCursor::SetXYAxesReversed(bool Value)
{
    TiPlotObject::SetXYAxesReversed(Value);
    UpdatePointerSet();
}

bool TiPlotDataCursor::IsPlotOf(const char* ClassName) const
{
    return Owner() && qx::plot::isPlotObjectOf(*Owner(), ClassName);
}

// Starts from both pointers shown, pointer 1 vertical, pointer 2 horizontal and the hint vertical,
// then adjusts for the style; e.g. ValueY on an X-Y plot hides pointer 1 and lays the hint
// horizontal, while DeltaX makes both pointers vertical.
void TiPlotDataCursor::UpdatePointerSet()
{
    // An X-Y plot's set; a Y-T plot reads every value style on pointer 1 alone.
    const bool yt = IsPlotOf("TiPlot");
    FPointer1Show = FPointer2Show = true;
    FPointer1Orientation = ioVertical;
    FPointer2Orientation = ioHorizontal;
    FHintOrientation = ioVertical;
    switch (FStyle) {
    case ipcsValueXY:
        FPointer2Show = !yt;
        break;
    case ipcsValueX:
        FPointer2Show = false;
        break;
    case ipcsValueY:
        if (yt) {
            FPointer2Show = false;
            break;
        }
        FPointer1Show = false;
        FHintOrientation = ioHorizontal;
        break;
    case ipcsDeltaX:
    case ipcsInverseDeltaX:
        FPointer2Orientation = ioVertical;
        break;
    case ipcsDeltaY:
        FPointer1Orientation = ioHorizontal;
        FHintOrientation = ioHorizontal;
        break;
    }
    // The flip comes after the style's choice, so with reversed axes DeltaX gives two horizontal
    // pointers.
    if (XYAxesReversed()) {
        auto flip = [](TiOrientation& o) { o = o == ioVertical ? ioHorizontal : ioVertical; };
        flip(FPointer1Orientation);
        flip(FPointer2Orientation);
        flip(FHintOrientation);
    }
}

// Returns the cached channel, or looks FChannelName up through the host's channel manager. In
// all-channels mode no lookup is made. A name that matches nothing, or matches an object that is
// not a custom channel, is looked up again on every call.
TiPlotChannelCustom* TiPlotDataCursor::Channel()
{
    if (FChannel || IsAll())
        return FChannel;
    if (TiPlotHost* host = Host())
        FChannel = dynamic_cast<TiPlotChannelCustom*>(
            host->MasterManager().ChannelManager()->GetObjectByName(FChannelName));
    return FChannel;
}

// The host's before-update hook runs first. In all-channels mode each custom channel then updates
// the cursor in manager order; otherwise only the resolved channel does. Without a host,
// all-channels mode does nothing.
void TiPlotDataCursor::UpdateCursorValues()
{
    TiPlotHost* host = Host();
    if (host)
        host->DoBeforeDataCursorUpdate(*this);
    if (IsAll()) {
        if (!host)
            return;
        TiPlotChannelManager& channels = *host->MasterManager().ChannelManager();
        for (int i = 0; i < channels.Count(); ++i)
            if (auto* channel = dynamic_cast<TiPlotChannelCustom*>(channels.GetItem(i)))
                channel->UpdateDataCursor(*this);
        return;
    }
    if (TiPlotChannelCustom* channel = Channel())
        channel->UpdateDataCursor(*this);
}

// The host's change event fires only when the status or one of the two values differs, so repeated
// updates with equal values raise nothing.
void TiPlotDataCursor::SetCursorValues(TiPlotDataPointStatus Status, double Y, double X)
{
    if (Status == FStatus && Y == FValueY && X == FValueX)
        return;
    FStatus = Status;
    FValueY = Y;
    FValueX = X;
    if (TiPlotHost* host = Host())
        host->DoDataCursorChange(*this);
}

// A vertical pointer sits at an X pixel and a horizontal one at a Y pixel.
int TiPlotDataCursor::PointerPixel(TiOrientation Orientation, double Percent) const
{
    return Orientation == ioVertical ? FDataView->PositionPercentToPixelsX(Percent)
                                     : FDataView->PositionPercentToPixelsY(Percent);
}

// The grab rectangle is 11 pixels across the pointer and spans the whole data view along it; e.g.
// a vertical pointer at pixel 200 gives Left 195 and Right 206.
TRect TiPlotDataCursor::PointerRect(TiOrientation Orientation, double Percent) const
{
    const TRect d = FDataView->DrawRect();
    const int p = PointerPixel(Orientation, Percent);
    return Orientation == ioVertical ? TRect{p - 5, d.Top, p + 6, d.Bottom} : TRect{d.Left, p - 5, d.Right, p + 6};
}

double TiPlotDataCursor::PercentAt(bool AlongX, int Pixel) const
{
    return AlongX ? FDataView->PixelsXToPositionPercent(Pixel) : FDataView->PixelsYToPositionPercent(Pixel);
}

// FHintShowing is cleared first, so hit tests ignore a hint that is not drawn this time. The
// values are refreshed before drawing, and the pointer rectangles stored here are the ones
// iMouseHitTest and DoMouseLeft test. The hint is drawn only for a single channel and, with
// HintHideOnRelease, only while something is being dragged.
void TiPlotDataCursor::Draw(TCanvas& Canvas, TColor)
{
    FHintShowing = false;
    if (!FDataView || !Visible())
        return;
    UpdateCursorValues();
    TiPlotChannelCustom* channel = Channel();
    // The channel's colour is used only with UseChannelColor and a resolved channel; otherwise the
    // cursor's own Color.
    const TColor color = FUseChannelColor && channel ? channel->Color() : FColor;
    Canvas.Pen().Color = color;
    Canvas.Pen().Style = psSolid;
    const TRect d = FDataView->DrawRect();
    auto pointer = [&](bool Show, TiOrientation Orientation, double Percent, bool Dragged, TRect& Rect) {
        if (!Show)
            return;
        Canvas.Pen().Width = Dragged ? 0 : FPointerPenWidth;
        const int p = PointerPixel(Orientation, Percent);
        const std::array<TPoint, 2> line = Orientation == ioVertical
                                               ? std::array<TPoint, 2>{TPoint{p, d.Top}, TPoint{p, d.Bottom}}
                                               : std::array<TPoint, 2>{TPoint{d.Left, p}, TPoint{d.Right, p}};
        Canvas.Polyline(line);
        Rect = PointerRect(Orientation, Percent);
    };
    pointer(FPointer1Show, FPointer1Orientation, FPointer1Position, FMouseDownPointer1, FPointer1Rect);
    pointer(FPointer2Show, FPointer2Orientation, FPointer2Position, FMouseDownPointer2, FPointer2Rect);
    const bool dragging = FMouseDownPointer1 || FMouseDownPointer2 || FMouseDownHint;
    if (FHintShow && !IsAll() && (!FHintHideOnRelease || dragging))
        DrawHint(Canvas, color);
}

// Sizes the box from the text plus the width of an "A": width is text width + A and height is A/2
// + text height; e.g. a 60x14 text with A of 8 gives a 68x18 box. The sizes are kept in FHintWidth
// and FHintHeight.
void TiPlotDataCursor::DrawHint(TCanvas& Canvas, TColor PointerColor)
{
    TiPlotHost* host = Host();
    TiPlotChannelCustom* channel = Channel();
    // Without a resolved channel the hint reads "No Channel", translated when there is a host, and
    // the host's customize hook may still rewrite the text.
    std::string text = channel ? FCursorDisplayText : (host ? host->TranslateText("No Channel") : "No Channel");
    if (host)
        host->DoDataCursorCustomizeHint(*this, text);
    Canvas.Font() = FFont;
    const int tw = TextWidthML(Canvas, text);
    const int th = TextHeightForWidth(Canvas, text, tw);
    const int a = Canvas.TextWidth("A");
    const int h = a / 2 + th;
    const int w = tw + a;
    FHintHeight = h;
    FHintWidth = w;
    const TRect d = FDataView->DrawRect();
    // The hint is placed beside pointer 1 when it shows, otherwise beside pointer 2.
    const bool onePointer = FPointer1Show;
    const TRect& rect = onePointer ? FPointer1Rect : FPointer2Rect;
    TRect hint{};
    // For a vertical hint the side flips to top-left when the box would pass the right edge and to
    // bottom-right when it would pass the left; the second check wins when both hold. The vertical
    // place comes from HintPosition as a Y percent, and delta styles centre the box between the
    // two pointers.
    if (FHintOrientation == ioVertical) {
        const int r = centre(rect).X;
        if (r + a + tw + 5 > d.Right)
            FHintOrientationSide = iosTopLeft;
        if (r - a - tw - 5 < d.Left)
            FHintOrientationSide = iosBottomRight;
        const int e = FDataView->PositionPercentToPixelsY(FHintPosition);
        if (IsDeltaStyle()) {
            const int cx = (FPointer1Rect.Left + FPointer1Rect.Right + FPointer2Rect.Left + FPointer2Rect.Right) / 4;
            hint = {cx - w / 2, e - h / 2, cx - w / 2 + w, e - h / 2 + h};
        } else if (FHintOrientationSide == iosBottomRight)
            hint = {r + 5, e - h / 2, r + tw + a + 5, e + h / 2};
        else
            hint = {r - tw - a - 5, e - h / 2, r - 5, e + h / 2};
    } else {
        // The horizontal case mirrors the vertical one, testing against the bottom and top edges
        // and taking the X place from HintPosition.
        const int r = centre(rect).Y;
        if (r + a + th > d.Bottom)
            FHintOrientationSide = iosTopLeft;
        if (r - a - th < d.Top)
            FHintOrientationSide = iosBottomRight;
        const int e = FDataView->PositionPercentToPixelsX(FHintPosition);
        if (IsDeltaStyle()) {
            const int cy = (FPointer1Rect.Top + FPointer1Rect.Bottom + FPointer2Rect.Top + FPointer2Rect.Bottom) / 4;
            hint = {e - w / 2, cy - h / 2, e - w / 2 + w, cy - h / 2 + h};
        } else if (FHintOrientationSide == iosBottomRight)
            hint = {e - w / 2, r + 5, e + w / 2, r + h + 5};
        else
            hint = {e - w / 2, r - h - 5, e + w / 2, r - 5};
    }
    // Shifted into the data view: left edge first, then right, top and bottom.
    if (hint.Left < d.Left) {
        hint.Right += d.Left - hint.Left;
        hint.Left = d.Left;
    }
    if (hint.Right > d.Right) {
        hint.Left -= hint.Right - d.Right;
        hint.Right = d.Right;
    }
    if (hint.Top < d.Top) {
        hint.Bottom += d.Top - hint.Top;
        hint.Top = d.Top;
    }
    // These checks run in order, so a box wider or taller than the view ends at the right or
    // bottom edge and reaches past the left or top.
    if (hint.Bottom > d.Bottom) {
        hint.Top -= hint.Bottom - d.Bottom;
        hint.Bottom = d.Bottom;
    }
    // Stored for hit testing and for drags that start on the hint.
    FHintRect = hint;
    // In delta styles with both pointers shown, a dotted line through the hint's centre joins the
    // two pointers, marking the measured span.
    if (IsDeltaStyle() && FPointer1Show && FPointer2Show) {
        Canvas.Pen().Color = PointerColor;
        Canvas.Pen().Style = psDot;
        Canvas.Pen().Width = 0;
        Canvas.Brush().Style = bsClear;
        const TPoint c1 = centre(FPointer1Rect), c2 = centre(FPointer2Rect), ch = centre(hint);
        const std::array<TPoint, 2> line = FPointer1Orientation == ioVertical
                                               ? std::array<TPoint, 2>{TPoint{c1.X, ch.Y}, TPoint{c2.X, ch.Y}}
                                               : std::array<TPoint, 2>{TPoint{ch.X, c1.Y}, TPoint{ch.X, c2.Y}};
        Canvas.Polyline(line);
    }
    TiPlotChannelCustom* own = Channel();
    Canvas.Pen().Style = psSolid;
    Canvas.Pen().Width = 1;
    Canvas.Pen().Color = FUseChannelColor && own ? own->Color() : clBlack;
    Canvas.Brush().Style = bsSolid;
    Canvas.Brush().Color = clInfoBk;
    Canvas.Rectangle(hint);
    TRect textRect{hint.Left + 2, hint.Top + 1, hint.Right, hint.Bottom};
    Canvas.Brush().Style = bsClear;
    DrawTextFlags(Canvas, text, textRect, iTextFlags::Left | iTextFlags::VCenter, true, clInfoText);
    // The rectangle is drawn again after the text, so its border lies on top of the text.
    Canvas.Rectangle(hint);
    FHintShowing = true;
    if (UserSelected())
        DrawFocusRectangle(Canvas, {hint.Left - 2, hint.Top - 2, hint.Right + 2, hint.Bottom + 2});
}

// Uses the rectangles from the last Draw: a shown pointer's grab rectangle, or the hint if it was
// drawn.
bool TiPlotDataCursor::iMouseHitTest(const TiPlotMouseData& MouseData)
{
    if (!FDataView)
        return false;
    const TPoint p{MouseData.X, MouseData.Y};
    return (FPointer1Show && FPointer1Rect.Contains(p)) || (FPointer2Show && FPointer2Rect.Contains(p)) ||
           (FHintShowing && FHintRect.Contains(p));
}

// The hand cursor is the default, and the host may replace it.
TCursor TiPlotDataCursor::iGetMouseCursor(TPoint)
{
    TCursor cursor = crHandPoint;
    if (TiPlotHost* host = Host())
        host->DoObjectMouseCursor(*this, cursor);
    return cursor;
}

// The hint takes priority over the pointers, and pointer 1 over pointer 2. The press point and the
// item's current pixel are saved, so a drag moves the item by the mouse's travel instead of
// jumping to the mouse. A press on the hint starts its drag without refreshing values or
// repainting.
void TiPlotDataCursor::DoMouseLeft(const TiPlotMouseData& MouseData)
{
    if (!FDataView)
        return;
    FMouseDownX = MouseData.X;
    FMouseDownY = MouseData.Y;
    const TPoint p{MouseData.X, MouseData.Y};
    if (FHintShowing && FHintRect.Contains(p)) {
        FMouseDownHint = true;
        FMouseDownXPixels = FDataView->PositionPercentToPixelsX(FHintPosition);
        FMouseDownYPixels = FDataView->PositionPercentToPixelsY(FHintPosition);
        return;
    }
    if (FPointer1Show && FPointer1Rect.Contains(p)) {
        FMouseDownPointer1 = true;
        FMouseDownXPixels = FDataView->PositionPercentToPixelsX(FPointer1Position);
        FMouseDownYPixels = FDataView->PositionPercentToPixelsY(FPointer1Position);
    } else if (FPointer2Show && FPointer2Rect.Contains(p)) {
        FMouseDownPointer2 = true;
        FMouseDownXPixels = FDataView->PositionPercentToPixelsX(FPointer2Position);
        FMouseDownYPixels = FDataView->PositionPercentToPixelsY(FPointer2Position);
    } else
        return;
    UpdateCursorValues();
    RepaintNow();
}

// The new pixel is the item's pixel at the press plus the mouse's travel since then, turned into a
// percent and held to 0..100; e.g. a vertical pointer at pixel 300, pressed at x 302 and moved to
// x 320, lands at pixel 318.
void TiPlotDataCursor::DoMouseMove(const TiPlotMouseData& MouseData)
{
    if (!FDataView || !(FMouseDownPointer1 || FMouseDownPointer2 || FMouseDownHint))
        return;
    const bool alongX = FMouseDownHint ? FHintOrientation == ioHorizontal
                                       : (FMouseDownPointer1 ? FPointer1Orientation : FPointer2Orientation) ==
                                             ioVertical;
    const double percent =
        std::clamp(alongX ? PercentAt(true, MouseData.X + FMouseDownXPixels - FMouseDownX)
                          : PercentAt(false, MouseData.Y + FMouseDownYPixels - FMouseDownY),
                   0.0, 100.0);
    if (FMouseDownHint)
        FHintPosition = percent;
    else if (FMouseDownPointer1)
        FPointer1Position = percent;
    else
        FPointer2Position = percent;
    UpdateCursorValues();
    RepaintNow();
}

// Only a dragged pointer is snapped, never the hint, and SnapPointer does nothing unless snapping
// applies. The host gets a click only when MouseDown() reported a press and the release point hits
// the cursor.
void TiPlotDataCursor::DoMouseUp(const TiPlotMouseData& MouseData)
{
    const bool pressed = MouseDown();
    if (FMouseDownPointer1)
        SnapPointer(FPointer1Position);
    else if (FMouseDownPointer2)
        SnapPointer(FPointer2Position);
    FMouseDownPointer1 = FMouseDownPointer2 = FMouseDownHint = false;
    RepaintNow();
    if (pressed && iMouseHitTest(MouseData))
        if (TiPlotHost* host = Host())
            host->DoObjectClick(*this);
}

// Ctrl moves pointer 2 and is ignored while pointer 2 is hidden. With snapping, SnapKey takes the
// key. Otherwise Page Up and Page Down move five steps and Home and End go to 0 and 100. Left and
// Right shift a vertical pointer and, without Ctrl, a horizontal hint; Up and Down shift a
// horizontal pointer and a vertical hint.
void TiPlotDataCursor::iKeyDown(Word& CharCode, TShiftState Shift, TPopupMenu* PopupMenu)
{
    TiPlotObject::iKeyDown(CharCode, Shift, PopupMenu);
    if (!FDataView)
        return;
    const bool ctrl = Shift.Contains(ssCtrl);
    if (ctrl && !FPointer2Show)
        return;
    if (Snapping()) {
        if (SnapKey(CharCode, ctrl)) {
            FPointer1Position = std::clamp(FPointer1Position, 0.0, 100.0);
            FPointer2Position = std::clamp(FPointer2Position, 0.0, 100.0);
            FHintPosition = std::clamp(FHintPosition, 0.0, 100.0);
            RepaintNow();
        }
        return;
    }
    double& position = ctrl ? FPointer2Position : FPointer1Position;
    const TiOrientation orientation = ctrl ? FPointer2Orientation : FPointer1Orientation;
    // One step is one pixel of the data view in percent along the item's axis.
    const double stepX = PercentAt(true, FDataView->DrawRect().Left + 1) - PercentAt(true, FDataView->DrawRect().Left);
    // Taken as the top pixel's percent minus the next pixel down's, so Up adds it.
    const double stepY = PercentAt(false, FDataView->DrawRect().Top) - PercentAt(false, FDataView->DrawRect().Top + 1);
    const double step = orientation == ioVertical ? stepX : stepY;
    switch (CharCode) {
    case kVkPrior:
        position += 5 * step;
        break;
    case kVkNext:
        position -= 5 * step;
        break;
    case kVkHome:
        position = 0;
        break;
    case kVkEnd:
        position = 100;
        break;
    case kVkLeft:
    case kVkRight: {
        const double d = CharCode == kVkLeft ? -stepX : stepX;
        if (orientation == ioVertical)
            position += d;
        if (!ctrl && FHintOrientation == ioHorizontal)
            FHintPosition += d;
        break;
    }
    case kVkUp:
    case kVkDown: {
        const double d = CharCode == kVkUp ? stepY : -stepY;
        if (orientation == ioHorizontal)
            position += d;
        if (!ctrl && FHintOrientation == ioVertical)
            FHintPosition += d;
        break;
    }
    default:
        return;
    }
    // Every position is clamped, because the Page keys and the arrows can push past 0 or 100.
    FPointer1Position = std::clamp(FPointer1Position, 0.0, 100.0);
    FPointer2Position = std::clamp(FPointer2Position, 0.0, 100.0);
    FHintPosition = std::clamp(FHintPosition, 0.0, 100.0);
    RepaintNow();
}

// Focusing the cursor selects its channel as well.
void TiPlotDataCursor::DoGotFocus()
{
    if (TiPlotChannelCustom* channel = Channel())
        channel->SetUserSelected(true);
}

// When another object takes focus: the cursor's own channel changes nothing, a different channel
// becomes the cursor's channel while the cursor is selected, and in every other case the cursor
// loses its selection.
void TiPlotDataCursor::NotificationSetFocus(TObject* Sender)
{
    TiPlotObject* other = OtherSelected(Sender);
    if (!other)
        return;
    if (auto* channel = dynamic_cast<TiPlotChannelCustom*>(other)) {
        if (channel == Channel())
            return;
        if (UserSelected()) {
            SetChannelName(channel->Name());
            return;
        }
    }
    SetUserSelected(false);
}

void TiPlotDataCursor::AttachDataView(TiPlotObject* Value) { SetDataView(dynamic_cast<TiPlotDataView*>(Value)); }

// Drops references to a removed channel or data view. The name stays, so Channel() can later find
// a new channel with that name.
void TiPlotDataCursor::NotificationRemove(TObject* Sender)
{
    if (Sender && Sender == FChannel)
        FChannel = nullptr;
    if (Sender && Sender == FDataView)
        FDataView = nullptr;
}

// Follows a rename of the cached channel, so the link holds by object rather than by the old name.
void TiPlotDataCursor::NotificationRename(TObject* Sender)
{
    if (Sender && Sender == FChannel)
        FChannelName = FChannel->Name();
}

// ---- Snapping (Y-T plots) ----

bool TiPlotDataCursor::Snapping() const
{
    // Snapping needs the option on, a data view, a style other than DeltaY, and a Y-T plot.
    return FSnapToDataPoint && FDataView && FStyle != ipcsDeltaY && IsPlotOf("TiPlot");
}

// Snaps both pointers whether they are shown or not, then refreshes the values.
void TiPlotDataCursor::DoSnapToDataPoint()
{
    SnapPointer(FPointer1Position);
    SnapPointer(FPointer2Position);
    UpdateCursorValues();
}

// For each channel in play (every channel, or only the cursor's), the pointer's pixel becomes an X
// value on that channel's X axis. The nearest index is the first or last point when X lies beyond
// either end, otherwise CalcIndex's index or a nearer neighbour. The channel at the smallest
// distance wins, the earliest on ties; e.g. distances 0.4 and 0.2 pick the second. Returns false,
// leaving the position unchanged, when no channel qualifies.
bool TiPlotDataCursor::SnapPointer(double& Position)
{
    TiPlotHost* host = Host();
    if (!Snapping() || !host)
        return false;
    auto& channels = *host->MasterManager().ChannelManager();
    const bool alongX = !XYAxesReversed();
    const int pixel = alongX ? FDataView->PositionPercentToPixelsX(Position) : FDataView->PositionPercentToPixelsY(Position);
    int bestChannel = -1, bestIndex = -1;
    double bestDistance = 0;
    for (int c = 0; c < channels.Count(); ++c) {
        auto* channel = dynamic_cast<TiPlotChannel*>(channels.GetItem(c));
        if (!channel || (!IsAll() && channel != Channel()) || channel->Count() == 0 || !channel->XAxis())
            continue;
        const double x = channel->XAxis()->PixelsToPosition(pixel);
        const int last = channel->Count() - 1;
        // The direction comes from the first and last X alone; e.g. X running from 10 down to 0
        // counts as decreasing, so x = 12 picks index 0.
        const bool increasing = channel->DataX(last) >= channel->DataX(0);
        int index = -1;
        if (increasing ? x <= channel->DataX(0) : x >= channel->DataX(0)) {
            index = 0;
        } else if (increasing ? x >= channel->DataX(last) : x <= channel->DataX(last)) {
            index = last;
        } else {
            const int k = channel->CalcIndex(x);
            // A negative index skips this channel.
            if (k < 0)
                continue;
            // The reported point wins a tie with either neighbour; the lower neighbour a tie
            // with the upper one.
            index = k;
            auto distance = [&](int i) { return std::abs(channel->DataX(i) - x); };
            if (k > 0 && distance(k - 1) < distance(index))
                index = k - 1;
            if (k < last && distance(k + 1) < distance(index))
                index = k + 1;
        }
        const double d = std::abs(channel->DataX(index) - x);
        if (bestChannel == -1 || d < bestDistance) {
            bestChannel = c;
            bestIndex = index;
            bestDistance = d;
        }
    }
    if (bestChannel == -1)
        return false;
    FSnapToIndexChannel = bestChannel;
    MovePointerToPoint(Position, bestIndex);
    return true;
}

// Clamps the index to the channel's points, then scrolls the X axis when the point lies outside
// it, keeping a fortieth of the span as a margin; e.g. span 40, max 100 and a point at 105 set min
// to 66, which with the same span puts the point 1 below the max of 106.
void TiPlotDataCursor::MovePointerToPoint(double& Position, int Index)
{
    TiPlotHost* host = Host();
    if (!host || FSnapToIndexChannel < 0 || FSnapToIndexChannel >= host->MasterManager().ChannelManager()->Count())
        return;
    auto* channel = dynamic_cast<TiPlotChannel*>(host->MasterManager().ChannelManager()->GetItem(FSnapToIndexChannel));
    if (!channel || channel->Count() == 0 || !channel->XAxis())
        return;
    Index = std::clamp(Index, 0, channel->Count() - 1);
    FSnapToIndexData = Index;
    TiPlotAxis& axis = *channel->XAxis();
    const double x = channel->DataX(Index);
    const double span = axis.Span();
    if (x > axis.Max())
        axis.SetMin(x - span + span / 40);
    else if (x < axis.Min())
        axis.SetMin(x - span / 40);
    // The pointer moves to the point's own pixel, so it sits exactly on the data point.
    Position = PercentAt(!XYAxesReversed(), axis.PositionToPixels(x));
}

// Page keys step five points, arrows along the X direction step one point, and Home and End go to
// the first and last point; the step is negated when the X axis has a reversed scale. Arrows
// across that direction move the hint by a pixel instead. The pointer is snapped first to find its
// current point, and the result is true for every handled key even when nothing snaps.
bool TiPlotDataCursor::SnapKey(Word CharCode, bool Ctrl)
{
    double& position = Ctrl ? FPointer2Position : FPointer1Position;
    const bool reversed = XYAxesReversed();
    const double stepX = PercentAt(true, FDataView->DrawRect().Left + 1) - PercentAt(true, FDataView->DrawRect().Left);
    const double stepY = PercentAt(false, FDataView->DrawRect().Top) - PercentAt(false, FDataView->DrawRect().Top + 1);
    // The keys along the pointers move the hint by a pixel instead of stepping.
    auto moveHint = [&](double d) {
        if (!Ctrl)
            FHintPosition += d;
    };
    int steps = 0;
    bool toFirst = false, toLast = false;
    switch (CharCode) {
    case kVkPrior:
        steps = 5;
        break;
    case kVkNext:
        steps = -5;
        break;
    case kVkHome:
        toFirst = true;
        break;
    case kVkEnd:
        toLast = true;
        break;
    case kVkLeft:
    case kVkRight:
        if (reversed) {
            moveHint(CharCode == kVkLeft ? -stepX : stepX);
            return true;
        }
        steps = CharCode == kVkLeft ? -1 : 1;
        break;
    case kVkUp:
    case kVkDown:
        if (!reversed) {
            moveHint(CharCode == kVkUp ? stepY : -stepY);
            return true;
        }
        steps = CharCode == kVkDown ? -1 : 1;
        break;
    default:
        return false;
    }
    if (!SnapPointer(position))
        return true;
    // The host and this channel were just used by a successful SnapPointer, which set
    // FSnapToIndexChannel.
    auto* channel =
        dynamic_cast<TiPlotChannel*>(Host()->MasterManager().ChannelManager()->GetItem(FSnapToIndexChannel));
    int index = FSnapToIndexData;
    if (toFirst)
        index = 0;
    else if (toLast)
        index = channel->Count() - 1;
    else
        index += channel->XAxis()->ReverseScale() ? -steps : steps;
    MovePointerToPoint(position, index);
    UpdateCursorValues();
    return true;
}

// Finds Y at XValue on the named channel by driving the cursor itself: the cursor is shown in
// ValueXY style on that channel, pointer 1 is placed, and the values the channel writes are read.
// With cached data, pointer 1 goes to XValue's place on the axis; otherwise the axis minimum moves
// to XValue with pointer 1 at 0 and the layout is recalculated. An unknown channel or one without
// an X axis gives ipdpsNull and 0.
TiPlotDataPointStatus TiPlotDataCursor::GetInterpolatedYValue(const std::string& ChannelName, double XValue,
                                                              double& YValue)
{
    YValue = 0;
    TiPlotHost* host = Host();
    auto* channel = host ? dynamic_cast<TiPlotChannel*>(
                               host->MasterManager().ChannelManager()->GetObjectByName(ChannelName))
                         : nullptr;
    if (!channel || !channel->XAxis())
        return ipdpsNull;
    TiPlotAxis& axis = *channel->XAxis();
    const bool blocked = axis.BlockMinSpanEvents();
    axis.SetBlockMinSpanEvents(true);
    const bool visible = Visible();
    const TiPlotDataCursorStyle style = FStyle;
    const std::string name = FChannelName;
    const double pointer1 = FPointer1Position;
    const double min = axis.Min();
    // Puts back visibility, style, channel, pointer 1, the axis minimum and the event block, both
    // on return and when an exception passes through.
    auto restore = [&] {
        FPointer1Position = pointer1;
        SetStyle(style);
        SetChannelName(name);
        TiPlotObject::SetVisible(visible);
        axis.SetMin(min);
        axis.SetBlockMinSpanEvents(blocked);
    };
    FStatus = ipdpsNull;
    FValueY = 0;
    try {
        TiPlotObject::SetVisible(true);
        SetStyle(ipcsValueXY);
        SetChannelName(ChannelName);
        if (FUseCachedInterpolatedData) {
            FPointer1Position = std::clamp(axis.PositionToPercent(XValue) * 100, 0.0, 100.0);
            UpdateCursorValues();
        } else {
            FPointer1Position = 0;
            axis.SetMin(XValue);
            host->ReCalcLayout();
            UpdateCursorValues();
        }
    } catch (...) {
        restore();
        throw;
    }
    // The status and value are taken before restore(), so the returned pair is the one computed
    // for XValue.
    const TiPlotDataPointStatus status = FStatus;
    YValue = FValueY;
    restore();
    return status;
}

// Adds a Channel submenu (the all-channels entry when allowed, then each visible custom channel
// with line breaks removed from its title), a Style submenu of six entries, an Options submenu
// when users may change options, and a snap toggle except on X-Y plots. Choosing all channels
// deselects every channel; choosing one channel selects it and snaps.
void TiPlotDataCursor::BuildPopupMenu(TPopupMenu& PopupMenu)
{
    TiPlotObject::BuildPopupMenu(PopupMenu);
    TiPlotHost* host = Host();
    auto translate = [&](const std::string& text) { return host ? host->TranslateText(text) : text; };
    auto add = [&](TMenuItem* parent, const std::string& caption, bool checked, TNotifyEvent click) {
        auto* item = new TMenuItem(&PopupMenu);
        item->SetCaption(translate(caption));
        item->SetChecked(checked);
        item->OnClick = std::move(click);
        parent->Add(item);
        return item;
    };
    TMenuItem* channels = add(PopupMenu.Items(), "Channel", false, nullptr);
    if (FChannelAllowAll)
        add(channels, kAllChannels, IsAll(), [this, host](TObject*) {
            SetChannelName(kAllChannels);
            if (host)
                for (int i = 0; i < host->MasterManager().ChannelManager()->Count(); ++i)
                    host->MasterManager().ChannelManager()->GetItem(i)->SetUserSelected(false);
        });
    if (host)
        for (int i = 0; i < host->MasterManager().ChannelManager()->Count(); ++i) {
            auto* channel = dynamic_cast<TiPlotChannelCustom*>(host->MasterManager().ChannelManager()->GetItem(i));
            if (!channel || !channel->Visible())
                continue;
            std::string caption = channel->TitleText();
            caption.erase(std::remove_if(caption.begin(), caption.end(), [](char c) { return c == '\r' || c == '\n'; }),
                          caption.end());
            add(channels, caption, channel == Channel(), [this, channel](TObject*) {
                SetChannelName(channel->Name());
                channel->SetUserSelected(true);
                DoSnapToDataPoint();
            });
        }
    TMenuItem* styles = add(PopupMenu.Items(), "Style", false, nullptr);
    // Entries are built for style values 0 to 5 in order, each with its configurable caption and
    // visibility.
    for (int s = 0; s < 6; ++s) {
        TMenuItem* item = add(styles, FMenuCaption[s], FStyle == s,
                              [this, s](TObject*) { SetStyle(static_cast<TiPlotDataCursorStyle>(s)); });
        item->SetVisible(FMenuVisible[s]);
    }
    if (FMenuUserCanChangeOptions) {
        TMenuItem* options = add(PopupMenu.Items(), "Options", false, nullptr);
        add(options, "Use Channel Color", FUseChannelColor, [this](TObject*) {
            FUseChannelColor = !FUseChannelColor;
            RepaintNow();
        });
        add(options, "Hide Hint On Release", FHintHideOnRelease, [this](TObject*) {
            FHintHideOnRelease = !FHintHideOnRelease;
            RepaintNow();
        });
        TMenuItem* flip = add(options, "Flip Alignment", false, [this](TObject*) {
            SetHintOrientationSide(FHintOrientationSide == iosBottomRight ? iosTopLeft : iosBottomRight);
        });
        // Flipping is offered only for a non-delta style on a single channel.
        flip->SetEnabled(!IsDeltaStyle() && !IsAll());
    }
    if (!IsPlotOf("TiXYPlot"))
        add(PopupMenu.Items(), "Snap to Data-Point", FSnapToDataPoint, [this](TObject*) {
            FSnapToDataPoint = !FSnapToDataPoint;
            if (FSnapToDataPoint)
                DoSnapToDataPoint();
            RepaintNow();
        });
    AddEditMenuItem(PopupMenu);
}

namespace qx {

// Registers once per process, after the base plot object classes: the two enums, the cursor's
// published properties, one MenuItemVisible and one MenuItemCaption property for each style, and a
// creator under the class name.
void registerPlotDataCursorClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerPlotObjectClasses();
        registerEnum<TiPlotDataCursorStyle>(
            "TiPlotDataCursorStyle",
            {{"ipcsValueXY", ipcsValueXY}, {"ipcsValueX", ipcsValueX}, {"ipcsValueY", ipcsValueY},
             {"ipcsDeltaX", ipcsDeltaX}, {"ipcsDeltaY", ipcsDeltaY}, {"ipcsInverseDeltaX", ipcsInverseDeltaX}});
        registerEnum<TiOrientationSide>("TiOrientationSide",
                                        {{"iosBottomRight", iosBottomRight}, {"iosTopLeft", iosTopLeft}});
        using D = TiPlotDataCursor;
        auto b = registerClass<D, TiPlotManagerObject>("TiPlotDataCursor")
                      .property("ChannelName", &D::ChannelName, &D::SetChannelName)
                      .property("ChannelAllowAll", &D::ChannelAllowAll, &D::SetChannelAllowAll)
                      .property("ChannelShowAllInLegend", &D::ChannelShowAllInLegend, &D::SetChannelShowAllInLegend)
                      .property("Style", &D::Style, &D::SetStyle)
                      .font("Font", &D::Font, &D::SetFont)
                      .color("Color", &D::Color, &D::SetColor)
                      .property("UseChannelColor", &D::UseChannelColor, &D::SetUseChannelColor)
                      .property("HintShow", &D::HintShow, &D::SetHintShow)
                      .property("HintHideOnRelease", &D::HintHideOnRelease, &D::SetHintHideOnRelease)
                      .property("HintOrientationSide", &D::HintOrientationSide, &D::SetHintOrientationSide)
                      .property("HintPosition", &D::HintPosition, &D::SetHintPosition)
                      .property("Pointer1Position", &D::Pointer1Position, &D::SetPointer1Position)
                      .property("Pointer2Position", &D::Pointer2Position, &D::SetPointer2Position)
                      .property("PointerPenWidth", &D::PointerPenWidth, &D::SetPointerPenWidth)
                      .property("MenuUserCanChangeOptions", &D::MenuUserCanChangeOptions,
                                &D::SetMenuUserCanChangeOptions)
                      .defaultValue(true)
                      .property("SnapToDataPoint", &D::SnapToDataPoint, &D::SetSnapToDataPoint)
                      .defaultValue(false)
                      .property("UseCachedInterpolatedData", &D::UseCachedInterpolatedData,
                                &D::SetUseCachedInterpolatedData)
                      .defaultValue(false);
        // Names in style value order 0 to 5, the same order the popup menu's loop uses.
        static const char* const kStyleNames[6] = {"ValueXY", "ValueX", "ValueY", "DeltaX", "DeltaY", "InverseDeltaX"};
        for (int s = 0; s < 6; ++s) {
            const auto style = static_cast<TiPlotDataCursorStyle>(s);
            b.property(std::string("MenuItemVisible") + kStyleNames[s],
                       [style](const D& d) { return d.MenuItemVisible(style); },
                       [style](D& d, bool v) { d.SetMenuItemVisible(style, v); });
        }
        for (int s = 0; s < 6; ++s) {
            const auto style = static_cast<TiPlotDataCursorStyle>(s);
            b.property(std::string("MenuItemCaption") + kStyleNames[s],
                       [style](const D& d) { return d.MenuItemCaption(style); },
                       [style](D& d, const std::string& v) { d.SetMenuItemCaption(style, v); });
        }
        plot::registerPlotObjectCreator("TiPlotDataCursor", [](TObject* o, TNotifyEvent c, TNotifyEvent i,
                                                               TNotifyEvent r, TNotifyEvent n) -> TiPlotObject* {
            return new TiPlotDataCursor(o, std::move(c), std::move(i), std::move(r), std::move(n));
        });
    });
}

} // namespace qx
