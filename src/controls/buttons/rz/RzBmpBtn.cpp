/*
 * Draws a bitmap push button that can also toggle within a group of sibling buttons.
 * TRzButtonBitmaps keeps a picture per kind and raises its change handler on each edit; the button
 * then refits its size and repaints. Mouse and key handlers move a visual state between up,
 * pressed and stay-down; on release finishClick toggles grouped buttons through SetDown, and
 * notifyGroup tells the siblings on the same parent so only one stays down. Paint picks a picture
 * for the state, places it with the caption, and draws everything into an off-screen bitmap that
 * is then copied to the control.
 */
#include "controls/buttons/rz/RzBmpBtn.h"

#include "controls/buttons/rz/RzGrafx.h"
#include "controls/buttons/Accelerators.h"
#include "controls/buttons/ButtonArt.h"
#include "platform/gui/Keys.h"
#include "platform/gui/WindowFocus.h"
#include "platform/gui/canvas/Edges.h"

#include <algorithm>
#include <memory>

// ---- pictures ----

TRzButtonBitmaps::TRzButtonBitmaps() = default;

void TRzButtonBitmaps::SetPicture(Kind kind, const TBitmap& Value)
{
    pictures_[kind] = Value;
    changed();
}

void TRzButtonBitmaps::SetPictureName(Kind kind, const std::string& Value)
{
    TBitmap loaded;
    qx::buttons::loadPictureResource(loaded, Value);
    names_[kind] = Value;
    SetPicture(kind, loaded);
}

void TRzButtonBitmaps::SetTransparentColor(TColor Value)
{
    // An unchanged colour returns early so listeners do not refit and repaint for nothing.
    if (transparentColor_ == Value)
        return;
    transparentColor_ = Value;
    changed();
}

namespace qx::rz {

TBitmap embossedImage(const TBitmap& up)
{
    // The picture's dark pixels make the shape: a highlight one pixel down and right,
    // then the shadow in place, on the button face.
    const int w = up.Width(), h = up.Height();
    TBitmap e(w, h);
    auto dark = [&](int x, int y) {
        const TColor c = qx::colorFromRgbQuad(up.ScanLine(y)[x]);
        // A weighted brightness out of 32; e.g. pure red gives 255 * 11 / 32 = 87, below 128, so
        // it counts as dark.
        return (GetRValue(c) * 11 + GetGValue(c) * 16 + GetBValue(c) * 5) / 32 < 128;
    };
    for (int y = 0; y < h; ++y)
        std::ranges::fill(e.ScanLine(y), qx::rgbQuadFromColor(clBtnFace));
    // The loops stop one short of the right and bottom edges so the offset highlight stays inside
    // the bitmap; the shadow pass runs afterwards so shape pixels overwrite any highlight landing
    // on them.
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x)
            if (dark(x, y))
                e.ScanLine(y + 1)[x + 1] = qx::rgbQuadFromColor(clWhite);
    for (int y = 0; y < h; ++y) {
        const auto row = e.ScanLine(y);
        for (int x = 0; x < w; ++x)
            if (dark(x, y))
                row[x] = qx::rgbQuadFromColor(clBtnShadow);
    }
    return e;
}

const TBitmap& downPattern()
{
    // Built once on first use: an 8x8 checkerboard of white and button-face pixels, the brush for
    // a stay-down face.
    static const TBitmap pattern = [] {
        TBitmap p(8, 8);
        for (int y = 0; y < 8; ++y) {
            const auto row = p.ScanLine(y);
            for (int x = 0; x < 8; ++x)
                row[x] = qx::rgbQuadFromColor((x % 2) == (y % 2) ? clWhite : clBtnFace);
        }
        return p;
    }();
    return pattern;
}

} // namespace qx::rz

// ---- button ----

TRzBmpButton::TRzBmpButton(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetBounds(Left(), Top(), 80, 30);
    SetControlStyle({csCaptureMouse, csOpaque, csDoubleClicks});
    bitmaps_.OnChange = [this](TObject*) {
        if (buttonSize_ == bszButtonToBitmap)
            fitToBitmap();
        Invalidate();
    };
    SetColor(clBtnFace);
    SetParentFont(true);
    SetTabStop(true);
    SetFocusTakenInMouseDown(); // a press raises OnMouseDown, then focuses
    // Borderless: what lies beneath shows through the transparent colour.
    SetFillsBackground(false);
}

TRzBmpButton::~TRzBmpButton() = default;

void TRzBmpButton::SetDown(bool Value)
{
    // Outside a group (index 0) a button never stays down. Once down, a button whose allowAllUp is
    // off ignores a request to go up, so only a sibling going down releases it through
    // GroupChanged.
    if (groupIndex_ == 0)
        Value = false;
    if (Value == down_ || (down_ && !allowAllUp_))
        return;
    down_ = Value;
    state_ = Value ? stStayDown : stUp;
    Invalidate();
    // Only going down is broadcast; the siblings then release themselves.
    if (Value)
        notifyGroup();
}

void TRzBmpButton::SetAllowAllUp(bool Value)
{
    if (allowAllUp_ == Value)
        return;
    allowAllUp_ = Value;
    // Siblings in the group copy this value in GroupChanged, so the setting stays the same across
    // the group.
    notifyGroup();
}

void TRzBmpButton::SetGroupIndex(int Value)
{
    if (groupIndex_ == Value)
        return;
    groupIndex_ = Value;
    notifyGroup();
}

void TRzBmpButton::SetButtonBorder(TButtonBorder Value)
{
    if (buttonBorder_ == Value)
        return;
    buttonBorder_ = Value;
    SetFillsBackground(Value != bbNone);
    fitToBitmap();
    Invalidate();
}

void TRzBmpButton::SetButtonSize(TBtnSize Value)
{
    if (buttonSize_ == Value)
        return;
    buttonSize_ = Value;
    fitToBitmap();
    Invalidate();
}

void TRzBmpButton::SetButtonStyle(TButtonStyle Value)
{
    if (buttonStyle_ == Value)
        return;
    buttonStyle_ = Value;
    fitToBitmap();
    Invalidate();
}

void TRzBmpButton::SetMargin(int Value)
{
    if (Value >= -1)
        changePainted(margin_, Value);
}

void TRzBmpButton::notifyGroup()
{
    // Without a group or a parent there are no siblings to tell; the state just resets to up.
    if (groupIndex_ == 0 || !Parent()) {
        state_ = stUp;
        return;
    }
    TWinControl* parent = Parent();
    const int index = groupIndex_;
    // Every TRzBmpButton on the same parent gets the call, this one included, which GroupChanged
    // ignores.
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* sibling = dynamic_cast<TRzBmpButton*>(parent->Controls(i)))
            sibling->GroupChanged(index, this);
}

void TRzBmpButton::GroupChanged(int GroupIndex, TRzBmpButton* Sender)
{
    if (GroupIndex != groupIndex_ || Sender == this)
        return;
    // A sibling that went down releases this one; the sender's allowAllUp is copied either way.
    if (Sender->down_ && down_) {
        down_ = false;
        state_ = stUp;
        Invalidate();
    }
    allowAllUp_ = Sender->allowAllUp_;
}

void TRzBmpButton::Click()
{
    // The form's modal result is set before the base Click runs its handlers.
    if (TForm* form = GetParentForm(this))
        form->SetModalResult(modalResult_);
    TCustomControl::Click();
}

void TRzBmpButton::Loaded()
{
    TCustomControl::Loaded();
    fitToBitmap();
}

void TRzBmpButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Enabled() && !Focused() && Showing() && CanFocus())
        SetFocus();
    // The focus is asked of the window, not of the window system: a click can
    // arrive before the window manager has made the window the active one,
    // and until then no control of it counts as focused.
    if (Button == mbLeft && Enabled() && (qx::focusedInItsWindow(*this) || !CanFocus())) {
        // A button already down keeps its stay-down look while held; dragging_ is set either way
        // so MouseMove and MouseUp follow this press.
        if (!down_) {
            state_ = stPressed;
            Repaint();
        }
        dragging_ = true;
    }
}

void TRzBmpButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (!dragging_)
        return;
    // While held, the pointer inside shows pressed and outside shows up; a down button shows
    // stay-down throughout.
    VisualState s = down_ ? stStayDown : stUp;
    if (inside(X, Y))
        s = down_ ? stStayDown : stPressed;
    if (s != state_) {
        state_ = s;
        Repaint();
    }
}

void TRzBmpButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (!dragging_)
        return;
    dragging_ = false;
    const bool in = inside(X, Y);
    notifyGroup();
    finishClick(in);
}

void TRzBmpButton::KeyDown(Word& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if (Key == VK_RETURN) {
        Click();
        Key = 0; // taken here: no dialog key follows
    } else if (Key == VK_SPACE && Enabled()) {
        if (!down_) {
            state_ = stPressed;
            Repaint();
        }
        dragging_ = true;
    }
}

void TRzBmpButton::KeyUp(Word& Key, TShiftState Shift)
{
    TCustomControl::KeyUp(Key, Shift);
    if (!dragging_)
        return;
    dragging_ = false;
    // A space release always counts as inside, so it toggles a grouped button and clicks.
    state_ = stUp;
    finishClick(true);
}

void TRzBmpButton::finishClick(bool Inside)
{
    // For an ungrouped button the state is already up (notifyGroup or KeyUp set it), so a repaint
    // is enough. A grouped release inside toggles through SetDown; outside, a down button gets its
    // stay-down look back. Click runs only for an inside release.
    if (groupIndex_ == 0) {
        Repaint();
    } else if (Inside) {
        SetDown(!down_);
    } else {
        if (down_)
            state_ = stStayDown;
        Repaint();
    }
    if (Inside)
        Click();
}

void TRzBmpButton::DblClick()
{
    // Double clicks reach handlers only while the button is down.
    if (down_)
        TCustomControl::DblClick();
}

void TRzBmpButton::DoEnter()
{
    TCustomControl::DoEnter();
    hasFocus_ = true;
    Invalidate();
}

void TRzBmpButton::DoExit()
{
    TCustomControl::DoExit();
    hasFocus_ = false;
    Invalidate();
}

void TRzBmpButton::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        mouseOver_ = Message.Msg == CM_MOUSEENTER;
        TCustomControl::Dispatch(Message);
        // Enter and leave need a repaint only when a hot picture exists, since mouseOver_ only
        // selects that picture.
        if (!bitmaps_.Hot().Empty())
            Invalidate();
        return;
    case WM_SIZE:
        fitToBitmap();
        return;
    case WM_ERASEBKGND:
        // Marking the erase as done skips it; Paint covers the whole client area from its
        // off-screen bitmap.
        Message.Result = 1;
        return;
    case CM_DIALOGCHAR:
        // A key matching the caption's accelerator clicks the button and marks the message
        // handled.
        if (Enabled() && qx::buttons::IsAccel(static_cast<char16_t>(Message.WParam), Caption())) {
            Click();
            Message.Result = 1;
            return;
        }
        break;
    default:
        TCustomControl::Dispatch(Message);
    }
}

void TRzBmpButton::fitToBitmap()
{
    // Nothing is fitted while loading; Loaded calls this again once loading ends.
    if (Loading() || buttonSize_ == bszNeither || bitmaps_.Up().Empty())
        return;
    if (buttonSize_ == bszButtonToBitmap) {
        // Border width per side: 0 for none, 1 for single, 2 or 3 for the bevel depending on
        // newLook(); e.g. a 32x16 up picture with a border of 3 gives a 38x22 button.
        const int b = buttonBorder_ == bbNone ? 0 : buttonBorder_ == bbSingle ? 1 : newLook() ? 2 : 3;
        const int w = bitmaps_.Up().Width() + 2 * b, h = bitmaps_.Up().Height() + 2 * b;
        if (w != Width() || h != Height())
            SetBounds(Left(), Top(), w, h);
    }
    Invalidate();
}

const TBitmap* TRzBmpButton::choosePicture(TBitmap& embossed) const
{
    const TRzButtonBitmaps& p = bitmaps_;
    // Fallbacks: hot before focused when up, an embossed copy of the up picture when there is no
    // disabled one, and the down or else the up picture for pressed and stay-down. The embossed
    // bitmap lives in the caller's variable so the returned pointer stays valid.
    switch (state_) {
    case stUp:
        if (mouseOver_ && !p.Hot().Empty())
            return &p.Hot();
        if (hasFocus_ && showFocus_ && !p.UpAndFocused().Empty())
            return &p.UpAndFocused();
        return &p.Up();
    case stDisabled:
        if (!p.Disabled().Empty())
            return &p.Disabled();
        embossed = qx::rz::embossedImage(p.Up());
        return &embossed;
    case stPressed: return p.Down().Empty() ? &p.Up() : &p.Down();
    case stStayDown:
        if (!p.StayDown().Empty())
            return &p.StayDown();
        return p.Down().Empty() ? &p.Up() : &p.Down();
    }
    return &p.Up();
}

void TRzBmpButton::layout(TCanvas& canvas, const TRect& client, const TBitmap* picture, TRect& captionRect,
                          TRect& pictureRect) const
{
    const TPoint cs{client.Width(), client.Height()};
    TPoint ps{0, 0};
    // The picture takes layout room only when drawn at its own size; the other size modes fill the
    // client area.
    if (picture && !picture->Empty() && buttonSize_ == bszNeither)
        ps = {picture->Width(), picture->Height()};
    TRect text{0, 0, cs.X, 0};
    TPoint ts{0, 0};
    if (!Caption().empty()) {
        canvas.Font() = Font();
        canvas.DrawText(Caption(), text, DT_CALCRECT);
        ts = {text.Width(), text.Height()};
    }
    const bool horizontal = layout_ == blGlyphLeft || layout_ == blGlyphRight;
    auto axis = [horizontal](TPoint& p) -> int& { return horizontal ? p.X : p.Y; };
    auto cross = [horizontal](TPoint& p) -> int& { return horizontal ? p.Y : p.X; };
    TPoint pp{0, 0}, tp{0, 0};
    TPoint csv = cs, psv = ps, tsv = ts;
    cross(pp) = cross(csv) / 2 - cross(psv) / 2;
    cross(tp) = cross(csv) / 2 - cross(tsv) / 2;
    int s = spacing_, m = margin_;
    // Spacing only applies between a picture and a caption, so it drops to 0 when either has zero
    // width.
    if (ts.X == 0 || ps.X == 0)
        s = 0;
    // A value of -1 means automatic. With both automatic, the free length splits into three equal
    // gaps; e.g. 100 wide, picture 20, caption 40 gives margin and spacing 13. With only the
    // margin automatic the group is centred; with only the spacing automatic the caption is
    // centred in what remains after margin and picture.
    if (m == -1) {
        if (s == -1) {
            m = (axis(csv) - (axis(psv) + axis(tsv))) / 3;
            s = m;
        } else {
            m = axis(csv) / 2 - (axis(psv) + s + axis(tsv)) / 2;
        }
    } else if (s == -1) {
        s = (axis(csv) - (m + axis(psv))) / 2 - axis(tsv) / 2;
    }
    switch (layout_) {
    case blGlyphLeft:
    case blGlyphTop:
        axis(pp) = m;
        axis(tp) = m + axis(psv) + s;
        break;
    case blGlyphRight:
    case blGlyphBottom:
        // Right and bottom layouts put the picture m from the far edge and the caption before it.
        axis(pp) = axis(csv) - m - axis(psv);
        axis(tp) = axis(pp) - s - axis(tsv);
        break;
    }
    captionRect = text;
    OffsetRect(captionRect, client.Left + tp.X, client.Top + tp.Y);
    pictureRect = client;
    // With no picture size, the picture rectangle falls back to the whole client area.
    if (ps.X != 0 && ps.Y != 0)
        pictureRect = Bounds(client.Left + pp.X, client.Top + pp.Y, ps.X, ps.Y);
}

void TRzBmpButton::Paint()
{
    if (!Enabled()) {
        // Disabling also ends any drag in progress.
        state_ = stDisabled;
        dragging_ = false;
    } else if (state_ == stDisabled) {
        // A down button re-enabled shows pressed until its state is set again.
        state_ = down_ ? stPressed : stUp;
    }
    // At least 1x1, so a control of zero size still has a bitmap to draw into.
    TBitmap off(std::max(Width(), 1), std::max(Height(), 1));
    if (buttonBorder_ == bbNone) {
        // The toolkit composites the parent's drawing under the face's transparent pixels.
        off.SetPixelFormat(pf32bit);
        off.AlphaFormat = afPremultiplied;
        // Starts fully transparent so the pixels left undrawn show the parent.
        for (int y = 0; y < off.Height(); ++y)
            std::ranges::fill(off.ScanLine(y), TRGBQuad{});
    }
    TCanvas& canvas = off.Canvas();
    canvas.Font() = Font();
    TRect r = ClientRect();
    canvas.Brush().Color = Color();
    const int bevel = newLook() ? 1 : 2;
    switch (buttonBorder_) {
    case bbNone: break;
    case bbSingle:
        canvas.FillRect(r);
        canvas.Brush().Color = clBlack;
        canvas.FrameRect(r);
        canvas.Brush().Color = Color();
        InflateRect(r, -1, -1);
        break;
    case bbButton: {
        const bool sunken = state_ == stPressed || state_ == stStayDown;
        DrawEdge(canvas, r, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
        InflateRect(r, -1, -1);
        break;
    }
    }
    if (state_ == stStayDown && buttonBorder_ != bbNone) {
        const int k = newLook() ? 2 : 1;
        // The stay-down face gets the checker pattern when showDownPattern_ is set, otherwise the
        // plain button colour.
        if (showDownPattern_)
            canvas.Brush().Bitmap = &qx::rz::downPattern();
        canvas.FillRect({r.Left - bevel, r.Top - bevel, r.Right - k + bevel, r.Bottom - k + bevel});
        canvas.Brush().Bitmap = nullptr;
    }
    TBitmap embossed;
    // Without an up picture nothing is drawn, except a disabled picture while disabled.
    const bool noPicture = bitmaps_.Up().Empty() && !(state_ == stDisabled && !bitmaps_.Disabled().Empty());
    const TBitmap* picture = noPicture ? nullptr : choosePicture(embossed);
    TRect captionRect, pictureRect;
    layout(canvas, r, picture, captionRect, pictureRect);
    if (picture && !picture->Empty()) {
        const TColor key = bitmaps_.TransparentColor();
        const TRect whole{0, 0, picture->Width(), picture->Height()};
        switch (buttonSize_) {
        case bszNeither: BlitTransparent(canvas, *picture, pictureRect, whole, key); break;
        case bszButtonToBitmap: StretchBlitTransparent(canvas, *picture, r, whole, key); break;
        case bszStretchToButton: StretchBitmapTransparent(canvas, *picture, r, key); break;
        case bszTileToButton: TileBitmapTransparent(canvas, *picture, r, key); break;
        }
    }
    canvas.Font() = Font();
    if (!Caption().empty()) {
        canvas.Brush().Style = bsClear;
        // A disabled caption is drawn twice: white one pixel down and right, then grey on top, for
        // an etched look.
        if (state_ == stDisabled) {
            TRect shifted = captionRect;
            OffsetRect(shifted, 1, 1);
            canvas.Font().Color = clWhite;
            DrawTextCentered(canvas, Caption(), shifted);
            canvas.Font().Color = clGray;
        } else if (state_ == stPressed || state_ == stStayDown) {
            OffsetRect(captionRect, captionDownOffset_, captionDownOffset_);
        }
        DrawTextCentered(canvas, Caption(), captionRect);
        canvas.Brush().Style = bsSolid;
    }
    if (hasFocus_ && showFocus_) {
        canvas.Brush().Color = clBtnFace;
        TRect focus = captionRect;
        InflateRect(focus, 2, 2);
        canvas.DrawFocusRect(focus);
    }
    canvas.Detach();
    // The finished image reaches the control in a single draw.
    Canvas()->Draw(0, 0, off);
}
