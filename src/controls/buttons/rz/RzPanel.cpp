/*
 * A panel control that draws its border by frame style, fills the inside with a solid colour or a
 * gradient, and then draws an optional grid, its caption and any OnPaint handler's drawing.
 * paintPanel builds a TRzPanelBorder from the panel's fields and draws it with DrawPanelBorder,
 * and the rectangle it returns receives the fill, grid and caption. AdjustClientRect computes the
 * matching inset for child layout. A see-through panel erases by painting its parent's background,
 * and a dock manager exists only while both the dock-site and use-dock-manager flags are on. The
 * group box subclass reserves room for its caption and draws a frame per group style.
 */
#include "controls/buttons/rz/RzPanel.h"

#include "controls/buttons/Accelerators.h"
#include "controls/buttons/rz/RzGrafx.h"
#include "controls/buttons/rz/RzPanelDockManager.h"
#include "platform/gui/canvas/Bitmap.h"
#include "platform/gui/PropertyRegistry.h"

#include <algorithm>

using qx::rz::TGradientDirection;
using enum qx::rz::TGradientDirection;

TRzCustomPanel::TRzCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Drops csSetCaption and csParentBackground and adds csOpaque. The default size is 185 by 41.
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption, csParentBackground} + TControlStyle{csOpaque});
    SetBounds(0, 0, 185, 41);
}

// Children with a true Transparent property show this panel's gradient through them, so they are
// repainted along with the panel.
void TRzCustomPanel::SetGradientColorStart(TColor Value)
{
    if (gradientColorStart_ == Value)
        return;
    gradientColorStart_ = Value;
    invalidateTransparentChildren();
    Invalidate();
}

void TRzCustomPanel::SetGradientColorStop(TColor Value)
{
    if (gradientColorStop_ == Value)
        return;
    gradientColorStop_ = Value;
    invalidateTransparentChildren();
    Invalidate();
}

void TRzCustomPanel::SetGradientDirection(TGradientDirection Value)
{
    if (gradientDirection_ == Value)
        return;
    gradientDirection_ = Value;
    invalidateTransparentChildren();
    Invalidate();
}

void TRzCustomPanel::SetGridSize(std::uint16_t XSize, std::uint16_t YSize)
{
    SetGridXSize(XSize);
    SetGridYSize(YSize);
}

void TRzCustomPanel::SetTransparent(bool Value)
{
    if (transparent_ == Value)
        return;
    transparent_ = Value;
    // Clearing csOpaque tells the framework the panel may not cover all its pixels. Every child is
    // repainted, not only see-through ones, since the background behind all of them changes.
    SetControlStyle(Value ? ControlStyle() - TControlStyle{csOpaque} : ControlStyle() + TControlStyle{csOpaque});
    // A see-through panel lets the toolkit show the parent's drawing beneath it.
    SetFillsBackground(!Value);
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->Invalidate();
    Invalidate();
}

// Finds each child's registered class and its "Transparent" property. Only children whose property
// is Boolean, readable and currently true are invalidated. Children with no registered class or no
// such property are skipped.
void TRzCustomPanel::invalidateTransparentChildren()
{
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        const qx::ClassInfo* info = qx::ClassRegistry::instance().classOf(*child);
        const qx::PropertyInfo* p = info ? info->findProperty("Transparent") : nullptr;
        if (p && p->type == qx::PropertyType::Boolean && p->get && std::get<bool>(p->get(*child)))
            child->Invalidate();
    }
}

void TRzCustomPanel::ApplyFrameControllerSettings()
{
    // Does nothing unless a frame controller is linked. Its settings are applied according to the
    // notification bits in notifications_.
    if (const TRzFrameController* fc = FrameController())
        qx::rz::applyPanelFrameSettings(*this, *fc, notifications_);
}

void TRzCustomPanel::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // On removal, frameLink_ is told about the component that is going away, so it can drop its
    // reference.
    if (Operation == opRemove)
        frameLink_.removed(AComponent);
}

void TRzCustomPanel::Dispatch(TMessage& Message)
{
    // A see-through panel erases itself by painting its parent's background onto the canvas that
    // PaintWindow passes in WParam. A Result of 1 marks the erase as done.
    if (Message.Msg == WM_ERASEBKGND && transparent_ && paintClientArea_) {
        if (auto* canvas = reinterpret_cast<TCanvas*>(Message.WParam))
            PaintParentBackgroundOnCanvas(*this, *canvas);
        Message.Result = 1;
        return;
    }
    if (Message.Msg == WM_PRINTCLIENT) {
        // The panel's own drawing for a see-through child: no erase of its own.
        const bool was = printing_;
        // printing_ makes PaintWindow skip its own erase during this paint. The previous value is
        // restored afterwards so that nested prints keep their state.
        printing_ = true;
        TCustomControl::Dispatch(Message);
        printing_ = was;
        return;
    }
    TCustomControl::Dispatch(Message);
}

// See-through, without borders, caption, grid, dock grabbers or OnPaint, the
// panel's paint leaves its client area as it was.
bool TRzCustomPanel::DrawsNothingOfItsOwn() const
{
    return transparent_ && Caption().empty() && borderOuter_ == fsNone && borderInner_ == fsNone &&
           borderWidth_ == 0 && !showGrid_ && !OnPaint && !dockManager_;
}

void TRzCustomPanel::WndProc(TMessage& Message)
{
    // The dock manager sees each message before the base window procedure handles it.
    if (dockManager_)
        dockManager_->WindowProcHook(Message);
    TCustomControl::WndProc(Message);
}

void TRzCustomPanel::Resize()
{
    TCustomControl::Resize();
    // Once the new size is in effect, the dock manager recomputes its layout.
    if (dockManager_)
        dockManager_->ResetBounds();
}

void TRzCustomPanel::PaintWindow()
{
    // A paint of the panel's own window first erases its background, as the
    // window system does: a see-through panel so shows its parent's background
    // and hides any sibling that lies beneath it.
    TCanvas* canvas = Canvas();
    if (transparent_ && paintClientArea_ && !printing_ && canvas && CanvasOnOwnWindow())
        Perform(WM_ERASEBKGND, reinterpret_cast<std::uintptr_t>(canvas));
    TCustomControl::PaintWindow();
    // The dock site is painted after the panel's own drawing, so its parts lie on top.
    if (dockManager_ && Canvas())
        dockManager_->PaintSite(*Canvas());
}

void TRzCustomPanel::SetDockSite(bool Value)
{
    dockSite_ = Value;
    updateDockManager();
}

void TRzCustomPanel::SetUseDockManager(bool Value)
{
    useDockManager_ = Value;
    updateDockManager();
}

// Creates the dock manager once, only when both flags are set. Turning either flag off destroys
// it.
void TRzCustomPanel::updateDockManager()
{
    if (dockSite_ && useDockManager_) {
        if (!dockManager_)
            dockManager_ = CreateDockManager();
    } else {
        dockManager_.reset();
    }
}

std::unique_ptr<TDockTree> TRzCustomPanel::CreateDockManager()
{
    return std::make_unique<TRzPanelDockManager>(this);
}

TDockTree* TRzCustomPanel::DockManager()
{
    // Reading the dock manager also turns on double buffering while one exists.
    if (dockManager_)
        doubleBuffered_ = true;
    return dockManager_.get();
}

void TRzCustomPanel::AdjustClientRect(TRect& Rect) const
{
    // borderWidth_ is taken off all four sides, whatever borderSides_ holds, before the style
    // insets come off the chosen sides. With borderWidth 2, fsRaised outer, fsFlat inner and bevel
    // 1, each side loses 2 + 2 + 1 = 5 pixels.
    InflateRect(Rect, -borderWidth_, -borderWidth_);
    Rect = AdjustBorderRect(Rect, borderOuter_, borderInner_, borderSides_, bevelWidth_);
}

void TRzCustomPanel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // A bottom-aligned panel keeps its bottom edge when its height changes. Top 100 with height 40
    // resized to 60 gives a top of 80.
    if (Align() == alBottom && AHeight != Height())
        ATop = Top() + Height() - AHeight;
    if (Align() == alRight && AWidth != Width())
        ALeft = Left() + Width() - AWidth;
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TRzCustomPanel::SetParent(TWinControl* AParent)
{
    TCustomControl::SetParent(AParent);
    if (AParent)
        HandleNeeded();
}

void TRzCustomPanel::HandleNeeded()
{
    // windowCreated_ ensures CreateWnd runs at most once, however often a parent is set.
    if (windowCreated_)
        return;
    windowCreated_ = true;
    CreateWnd();
}

TRzPanelBorder TRzCustomPanel::border() const
{
    TRzPanelBorder b;
    b.outer = borderOuter_;
    b.inner = borderInner_;
    b.transparent = transparent_;
    // A panel without a parent uses the button face colour for the outer ring of a rounded frame.
    b.parentColor = Parent() ? Parent()->Color() : clBtnFace;
    b.color = Color();
    flatColor(b.flatColor, b.flatColorAdjustment);
    b.shadow = borderShadow_;
    b.highlight = borderHighlight_;
    b.borderColor = borderColor_;
    b.bevelWidth = bevelWidth_;
    b.sides = borderSides_;
    b.borderWidth = borderWidth_;
    return b;
}

void TRzCustomPanel::gradientColors(TColor& start, TColor& stop) const
{
    if (gradientColorStyle_ == gcsCustom) {
        start = gradientColorStart_;
        stop = gradientColorStop_;
    } else {
        SchemeGradientColors(gradientColorStyle_, start, stop);
    }
}

void TRzCustomPanel::flatColor(TColor& color, int& adjustment) const
{
    // Only the gradient visual style with a non-custom colour style uses the scheme frame colour,
    // and then with no adjustment.
    if (visualStyle_ != vsGradient || gradientColorStyle_ == gcsCustom) {
        color = flatColor_;
        adjustment = flatColorAdjustment_;
    } else {
        color = SchemeFrameColor(gradientColorStyle_);
        adjustment = 0;
    }
}

void TRzCustomPanel::Paint() { paintPanel(); }

void TRzCustomPanel::paintPanel()
{
    TCanvas& canvas = *Canvas();
    const TRzPanelBorder b = border();
    TRect r = DrawPanelBorder(canvas, {0, 0, Width(), Height()}, b);
    if (!transparent_ && paintClientArea_) {
        // A rounded frame is on the inside when the outer style is rounded and nothing lies within
        // it, or when the inner style is rounded.
        const bool rounded = (borderOuter_ == fsFlatRounded && borderInner_ == fsNone && borderWidth_ == 0) ||
                             borderInner_ == fsFlatRounded;
        TRect fill = r;
        // DrawRoundedFrame returns its rectangle inset by 2, so the fill grows back by 1 on each
        // drawn side to meet the rounded line.
        if (rounded) {
            if (borderSides_.Contains(sdLeft)) --fill.Left;
            if (borderSides_.Contains(sdTop)) --fill.Top;
            if (borderSides_.Contains(sdRight)) ++fill.Right;
            if (borderSides_.Contains(sdBottom)) ++fill.Bottom;
        }
        if (visualStyle_ == vsGradient) {
            TColor start, stop;
            gradientColors(start, stop);
            FillGradient(canvas, fill, gradientDirection_, start, stop, 1);
        } else {
            canvas.Brush().Style = bsSolid;
            canvas.Brush().Color = Color();
            canvas.FillRect(fill);
        }
        // The enlarged fill covers the rounded frame's diagonal corner pixels. They are set again
        // in the same flat colour that DrawPanelBorder used.
        if (rounded) {
            const TColor dot = ColorAdjustedBy(b.flatColor, b.flatColorAdjustment);
            const TSides s = borderSides_;
            if (s.Contains(sdLeft) && s.Contains(sdTop)) canvas.SetPixel(fill.Left, fill.Top, dot);
            if (s.Contains(sdTop) && s.Contains(sdRight)) canvas.SetPixel(fill.Right - 1, fill.Top, dot);
            if (s.Contains(sdRight) && s.Contains(sdBottom)) canvas.SetPixel(fill.Right - 1, fill.Bottom - 1, dot);
            if (s.Contains(sdLeft) && s.Contains(sdBottom)) canvas.SetPixel(fill.Left, fill.Bottom - 1, dot);
        }
    }
    // The grid and caption are drawn over the fill, and OnPaint fires last so that its drawing
    // lies on top of everything.
    if (showGrid_)
        DrawGrid(r);
    canvas.Brush().Style = bsClear;
    DrawCaption(r);
    canvas.Brush().Style = bsSolid;
    qx::fire(OnPaint, this);
}

void TRzCustomPanel::DrawCaption(TRect r)
{
    if (Caption().empty())
        return;
    TCanvas& canvas = *Canvas();
    canvas.Font() = Font();
    InflateRect(r, -textMargin_, -textMarginVertical_);
    const unsigned align = alignment_ == taLeftJustify ? DT_LEFT : alignment_ == taRightJustify ? DT_RIGHT : DT_CENTER;
    const unsigned flags = DT_EXPANDTABS | DT_VCENTER | (wordWrap_ ? DT_WORDBREAK : 0u) | align;
    TRect measure = r;
    // The caption height is measured with DT_CALCRECT on a copy, so r keeps its size. If DrawText
    // returns 0, the height is taken as 0.
    const int h = canvas.DrawText(Caption(), measure, flags | DT_CALCRECT) ? measure.Height() : 0;
    switch (alignmentVertical_) {
    case avTop: r.Bottom = std::min(r.Bottom, r.Top + h); break;
    case avCenter:
        // Centres a block h pixels tall. With top 0, bottom 40 and h 14, the text gets rows 13 to
        // 27.
        r.Top = (r.Top + r.Bottom - h) / 2;
        r.Bottom = std::min(r.Bottom, r.Top + h);
        break;
    case avBottom: r.Top = std::max(r.Top, r.Bottom - h - 1); break;
    }
    canvas.Brush().Style = bsClear;
    if (!Enabled())
        canvas.Font().Color = clGrayText;
    canvas.DrawText(Caption(), r, flags);
}

void TRzCustomPanel::DrawGrid(const TRect& r)
{
    TCanvas& canvas = *Canvas();
    // A grid size of 0 gives no lines in that direction, so a division by zero never happens.
    const int nx = gridXSize_ ? r.Width() / gridXSize_ : 0;
    const int ny = gridYSize_ ? r.Height() / gridYSize_ : 0;
    canvas.Pen().Color = gridColor_;
    canvas.Pen().Style = psSolid;
    auto dotted = [&](int x0, int y0, int x1, int y1) {
        const bool horizontal = y0 == y1;
        for (int v = (horizontal ? x0 : y0) + 1; v < (horizontal ? x1 : y1); v += 2)
            canvas.SetPixel(horizontal ? v : x0, horizontal ? y0 : v, gridColor_);
    };
    auto gridLine = [&](int x0, int y0, int x1, int y1) {
        if (gridStyle_ == gsSolidLines) {
            canvas.MoveTo(x0, y0);
            canvas.LineTo(x1, y1);
        } else {
            dotted(x0, y0, x1, y1);
        }
    };
    // gsDots sets only one pixel where each column line would cross each row line.
    if (gridStyle_ == gsDots) {
        for (int i = 1; i <= nx; ++i)
            for (int j = 1; j <= ny; ++j)
                canvas.SetPixel(r.Left + gridXSize_ * i - 1, r.Top + gridYSize_ * j - 1, gridColor_);
        return;
    }
    for (int i = 1; i <= nx; ++i) {
        // Lines fall on the last pixel of each cell. A width of 20 with grid size 8 gives nx = 2,
        // so lines are drawn at Left+7 and Left+15.
        const int x = r.Left + gridXSize_ * i - 1;
        gridLine(x, r.Top, x, r.Bottom);
    }
    for (int j = 1; j <= ny; ++j) {
        const int y = r.Top + gridYSize_ * j - 1;
        gridLine(r.Left, y, r.Right, y);
    }
}

void TRzCustomPanel::EnabledChanged()
{
    Repaint();
    // Before disabling, each child's current state is stored as "1" or "0" with the child as its
    // object, so enabling can restore it.
    if (!Enabled()) {
        enabledList_.Clear();
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* child = Controls(i);
            enabledList_.AddObject(child->Enabled() ? "1" : "0", child);
        }
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->SetEnabled(false);
        return;
    }
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        // If the list holds several entries for a child, the last matching entry wins.
        int entry = -1;
        for (int k = 0; k < enabledList_.Count(); ++k)
            if (enabledList_.Objects(k) == child)
                entry = k;
        // Children recorded as "1", or added after the panel was disabled, are enabled again.
        // Children recorded as "0" stay disabled.
        if (entry < 0 || enabledList_.Get(entry) == "1")
            child->SetEnabled(true);
    }
}

// ---- group box ----

TRzCustomGroupBox::TRzCustomGroupBox(TComponent* AOwner) : TRzCustomPanel(AOwner)
{
    // Adds csSetCaption back and enables double clicks. By default the group box has no panel
    // borders, a top-left caption and a height of 105.
    SetControlStyle(ControlStyle() + TControlStyle{csSetCaption, csDoubleClicks});
    SetBorderOuter(fsNone);
    SetBorderInner(fsNone);
    SetAlignment(taLeftJustify);
    SetAlignmentVertical(avTop);
    SetHeight(105);
}

void TRzCustomGroupBox::ApplyFrameControllerSettings()
{
    // Frame controller settings apply only to the gsCustom style, which draws through the panel's
    // border code.
    if (groupStyle_ == gsCustom)
        TRzCustomPanel::ApplyFrameControllerSettings();
}

void TRzCustomGroupBox::AdjustClientRect(TRect& Rect) const
{
    TRzCustomPanel::AdjustClientRect(Rect);
    // Measures text with a 1×1 bitmap carrying the control's font, because this const method does
    // not use the control's own canvas.
    TBitmap measure(1, 1);
    measure.Canvas().Font() = Font();
    const int h = measure.Canvas().TextHeight("Yy");
    switch (groupStyle_) {
    case gsStandard:
    case gsFlat: {
        const int a = h / 2 - 1;
        // With a text height of 16, a is 7. With a BorderWidth of 0, the top moves down by 16;
        // with a BorderWidth of 10, it moves down by 7.
        Rect.Top += a < BorderWidth() ? a : h - BorderWidth();
        const int inset = groupStyle_ == gsStandard ? 2 : 1;
        InflateRect(Rect, -inset, -inset);
        break;
    }
    case gsCustom:
        if (!Caption().empty())
            Rect.Top += h;
        InflateRect(Rect, -2, -2);
        break;
    case gsTopLine: Rect.Top += h; break;
    case gsBanner: Rect.Top += bannerHeight_ ? bannerHeight_ : h + 8; break;
    case gsUnderline: Rect.Top += h + 4; break;
    }
}

void TRzCustomGroupBox::Dispatch(TMessage& Message)
{
    // When the caption's accelerator key is pressed, focus goes to the first child window control
    // that can take it. The message is marked handled even if no child can.
    if (Message.Msg == CM_DIALOGCHAR && CanFocus() && qx::buttons::IsAccel(static_cast<char16_t>(Message.WParam), Caption())) {
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* child = dynamic_cast<TWinControl*>(Controls(i)); child && child->CanFocus()) {
                child->SetFocus();
                break;
            }
        Message.Result = 1;
        return;
    }
    TRzCustomPanel::Dispatch(Message);
}

void TRzCustomGroupBox::SetCaptionFont(const TFont& Value)
{
    captionFont_ = Value;
    // Records that the caption font has been set explicitly.
    captionFontChanged_ = true;
    Invalidate();
}

TRect TRzCustomGroupBox::captionRect(TCanvas& canvas) const
{
    if (Caption().empty() || groupStyle_ == gsCustom)
        return {};
    // Width is measured without the accelerator marks. The caller must have set the canvas font
    // first, as Paint does with CaptionFont.
    const TSize size = canvas.TextExtent(StripAccelerators(Caption()));
    switch (groupStyle_) {
    case gsStandard:
    case gsFlat: return {8, 0, size.cx + 8, size.cy};
    case gsTopLine: return {0, 0, size.cx + 4, size.cy};
    case gsBanner: return {0, 0, Width(), bannerHeight_ ? bannerHeight_ : size.cy + 6};
    default: return {0, 0, Width(), size.cy + 2};
    }
}

// f is the frame rectangle, which begins half a caption height below the top, and c is the caption
// rectangle. Line and pixel drawing use the adjusted flat colour unless a branch sets its own.
void TRzCustomGroupBox::drawFrame(TCanvas& canvas, const TRect& f, const TRect& c)
{
    const TColor a = ColorAdjustedBy(FlatColor(), FlatColorAdjustment());
    auto line = [&](int x0, int y0, int x1, int y1) {
        canvas.MoveTo(x0, y0);
        canvas.LineTo(x1, y1);
    };
    canvas.Pen().Color = a;
    const TFrameStyleEx outer = BorderOuter();
    switch (groupStyle_) {
    case gsStandard:
        // gsStandard turns fsNone into a groove. Flat styles draw one or two rings in the flat
        // colour, and other styles draw their frame edges directly.
        if (outer == fsNone)
            DrawFrameStyleEdges(canvas, f, fsGroove);
        else if (outer == fsFlat)
            DrawSingleFrame(canvas, f, a);
        else if (outer == fsFlatBold)
            DrawSideRings(canvas, f, a, a, 2, kAllSides);
        else
            DrawFrameStyleEdges(canvas, f, outer);
        break;
    case gsTopLine:
        if (outer == fsNone) {
            DrawFrameStyleEdges(canvas, f, fsGroove, TSides{sdTop});
        } else if (outer == fsFlat || outer == fsFlatBold) {
            line(f.Left + 2, f.Top, f.Right - 2, f.Top);
            if (outer == fsFlatBold)
                line(f.Left + 2, f.Top + 1, f.Right - 2, f.Top + 1);
        } else {
            DrawFrameStyleEdges(canvas, f, outer, TSides{sdTop});
        }
        break;
    case gsFlat:
        // Draws a rounded frame the same way DrawRoundedFrame does: the lines stop 2 pixels short
        // of each corner, and a diagonal pixel closes it.
        line(f.Left, f.Top + 2, f.Left, f.Bottom - 2);
        line(f.Left + 2, f.Top, f.Right - 2, f.Top);
        line(f.Right - 1, f.Top + 2, f.Right - 1, f.Bottom - 2);
        line(f.Left + 2, f.Bottom - 1, f.Right - 2, f.Bottom - 1);
        canvas.SetPixel(f.Left + 1, f.Top + 1, a);
        canvas.SetPixel(f.Right - 2, f.Top + 1, a);
        canvas.SetPixel(f.Right - 2, f.Bottom - 2, a);
        canvas.SetPixel(f.Left + 1, f.Bottom - 2, a);
        break;
    case gsBanner: {
        TColor start, stop, frame = a;
        if (GradientColorStyle() == gcsCustom) {
            start = GradientColorStart();
            stop = GradientColorStop();
        } else {
            // Scheme colours arrive in the order stop, start, frame. The frame colour then
            // replaces the flat colour for the banner outline.
            SchemeBannerColors(GradientColorStyle(), stop, start, frame);
        }
        canvas.Pen().Color = frame;
        // The banner outline starts one pixel in from each corner so that the corners appear cut.
        // The gradient fills the area inside it.
        line(c.Left, c.Top + 1, c.Left, c.Bottom - 1);
        line(c.Left + 1, c.Top, c.Right - 1, c.Top);
        line(c.Right - 1, c.Top + 1, c.Right - 1, c.Bottom - 1);
        line(c.Left + 1, c.Bottom - 1, c.Right - 1, c.Bottom - 1);
        TRect inner = c;
        InflateRect(inner, -1, -1);
        FillGradient(canvas, inner, gdHorizontalEnd, start, stop, 1);
        break;
    }
    case gsUnderline: line(c.Left, c.Bottom, c.Right, c.Bottom); break;
    case gsCustom: break;
    }
}

bool TRzCustomGroupBox::DrawsNothingOfItsOwn() const
{
    return groupStyle_ == gsCustom && TRzCustomPanel::DrawsNothingOfItsOwn();
}

void TRzCustomGroupBox::Paint()
{
    TCanvas& canvas = *Canvas();
    // The caption font must be set before h and captionRect are measured, because both depend on
    // it.
    canvas.Font() = CaptionFont();
    const int h = canvas.TextHeight("Pp");
    TRect c = captionRect(canvas);
    // Puts the frame's top edge half the caption height down, so the frame's top line runs level
    // with the middle of the caption.
    const int t = h / 2 - 1;
    if (groupStyle_ == gsCustom) {
        // gsCustom paints as a plain panel and then restores the control font.
        paintPanel();
        canvas.Font() = Font();
        return;
    }
    canvas.SaveState();
    if (!Transparent()) {
        canvas.Brush().Style = bsSolid;
        canvas.Brush().Color = Color();
        canvas.FillRect({0, 0, Width(), Height()});
    } else if (groupStyle_ != gsBanner && !c.IsEmpty()) {
        canvas.ExcludeClipRect(c);
    }
    drawFrame(canvas, {0, t, Width(), Height()}, c);
    canvas.RestoreState();
    if (!Caption().empty()) {
        // An opaque box refills the caption rectangle after the frame is drawn, which erases the
        // frame line beneath the text.
        if (!Transparent() && groupStyle_ != gsBanner) {
            canvas.Brush().Style = bsSolid;
            canvas.Brush().Color = Color();
            canvas.FillRect(c);
        }
        // Inside a banner, the text is kept 4 pixels in from the sides and 1 pixel from the top
        // and bottom.
        if (groupStyle_ == gsBanner)
            InflateRect(c, -4, -1);
        canvas.Brush().Style = bsClear;
        canvas.Font() = CaptionFont();
        if (!Enabled())
            canvas.Font().Color = clGrayText;
        const unsigned align = Alignment() == taLeftJustify ? DT_LEFT : Alignment() == taRightJustify ? DT_RIGHT : DT_CENTER;
        canvas.DrawText(Caption(), c, DT_SINGLELINE | DT_VCENTER | align);
        canvas.Brush().Style = bsSolid;
    }
    canvas.Font() = Font();
}
