/*
 * Draws a configurable fill into a GDI+ surface in a fixed order: shadow, body, clipped
 * inside-fill background picture, anti-aliased border, glow, dotted focus outline, unclipped
 * outside-fill background picture, then the foreground picture. Fill resolves each per-call
 * opacity against the stored settings. drawShadow returns the shrunken body rectangle, and every
 * later step uses that rectangle. The body is drawn as one gradient area, or as an upper area and
 * a mirrored lower half, through DrawGradientBackGround or fillRadialHalf. Settings changes and
 * edits to the two owned pictures all go through Changed, which stays silent while a
 * BeginUpdate/EndUpdate bracket is open.
 */
#include "controls/skinned/GDIPFill.h"

#include "controls/skinned/Rounding.h"
#include "platform/gdiplus/Brush.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Pen.h"

#include <array>

using namespace qx::gdiplus;

TGDIPFill::TGDIPFill()
    : backGroundPicture_(std::make_unique<TAdvGDIPPicture>()), picture_(std::make_unique<TAdvGDIPPicture>())
{
    // Edits made directly to either owned picture are reported as a change of the fill; the
    // lambdas capture this, and the fill owns both pictures, so neither picture outlives its
    // lambda's target.
    backGroundPicture_->OnChange = [this] { Changed(); };
    picture_->OnChange = [this] { Changed(); };
}

TGDIPFill::~TGDIPFill() = default;

void TGDIPFill::Changed()
{
    // Suppressed while an update bracket is open; EndUpdate itself fires nothing, so callers that
    // bracket changes, such as Assign, call Changed afterwards.
    if (!updates_.Updating())
        qx::fire(OnChange, this);
}

void TGDIPFill::SetBackGroundPicture(const TAdvGDIPPicture& Value)
{
    // Passing the fill's own picture skips the self-copy, but a change is still reported.
    if (&Value != backGroundPicture_.get())
        backGroundPicture_->Assign(&Value);
    Changed();
}

void TGDIPFill::SetPicture(const TAdvGDIPPicture& Value)
{
    if (&Value != picture_.get())
        picture_->Assign(&Value);
    Changed();
}

void TGDIPFill::Assign(const TPersistent& Source)
{
    // Only another TGDIPFill is copied; any other source, or the fill itself, returns without
    // firing OnChange.
    const auto* s = dynamic_cast<const TGDIPFill*>(&Source);
    if (!s || s == this)
        return;
    // The bracket stops the two picture Assign calls, whose OnChange hooks call Changed, from
    // firing mid-copy; one notification follows once the bracket is closed.
    BeginUpdate();
    set_ = s->set_;
    backGroundPicture_->Assign(s->backGroundPicture_.get());
    picture_->Assign(s->picture_.get());
    EndUpdate();
    Changed();
}

// ---- drawing ----

namespace {

// 255 selects the stored value: resolved(255, 128) gives 128 and resolved(64, 128) gives 64.
int resolved(int given, int own)
{
    return given == 255 ? own : given;
}

// Position and size are rounded separately, and right and bottom are rebuilt from them: X 10.4 and
// Width 20.4 give left 10 and right 30, whereas rounding the right edge 30.8 directly would give
// 31.
TRect integerRect(const RectF& r)
{
    const int left = qx::roundEven(r.X), top = qx::roundEven(r.Y);
    return {left, top, left + qx::roundEven(r.Width), top + qx::roundEven(r.Height)};
}

// Keeps the smoothing mode for the duration of a scope.
class SmoothingScope
{
public:
    // The current mode is saved before switching, so the destructor restores it on every exit from
    // the scope; copying is deleted, so only one restore happens.
    SmoothingScope(Graphics& g, SmoothingMode mode) : g_(g), old_(g.GetSmoothingMode())
    {
        g.SetSmoothingMode(mode);
    }
    ~SmoothingScope() { g_.SetSmoothingMode(old_); }
    SmoothingScope(const SmoothingScope&) = delete;
    SmoothingScope& operator=(const SmoothingScope&) = delete;

private:
    Graphics& g_;
    SmoothingMode old_;
};

void drawFillPicture(Graphics& g, TAdvGDIPPicture& picture, TFillPicturePosition position, int w, int h,
                     const TRect& target, int left, int top, bool aspectRatio, TPictureMode aspectMode)
{
    // An empty picture draws nothing, and neither does tiled placement; DrawGradientBackGround
    // hands the background picture over as a texture for tiling instead.
    if (picture.Empty() || position == ppTiled)
        return;
    picture.GDIPDraw(g, qx::FillPictureRect(position, w, h, target, left, top, aspectRatio, aspectMode));
}

} // namespace

void TGDIPFill::Fill(Graphics* graphics, const RectF& r, int borderOpacity, int opacity, int opacityTo,
                     int opacityMirror, int opacityMirrorTo, RectF* content)
{
    if (!graphics)
        return;
    Graphics& g = *graphics;
    borderOpacity = resolved(borderOpacity, set_.borderOpacity);
    opacity = resolved(opacity, set_.opacity);
    opacityTo = resolved(opacityTo, set_.opacityTo);
    opacityMirror = resolved(opacityMirror, set_.opacityMirror);
    opacityMirrorTo = resolved(opacityMirrorTo, set_.opacityMirrorTo);
    const bool border = set_.borderWidth > 0 && set_.borderColor != clNone;
    RectF body = r;
    // A rectangle one pixel high or wide is drawn only as a border line from its top-left to its
    // bottom-right corner, with no shadow, body or inside picture; body then stays equal to r.
    if (r.Height == 1 || r.Width == 1) {
        if (border)
            g.DrawLine(Pen(ArgbFromColorAlpha(borderOpacity, set_.borderColor), float(set_.borderWidth)), r.X,
                       r.Y, r.X + r.Width, r.Y + r.Height);
    } else {
        // The shadow takes its share first; the returned body rectangle is used by the border
        // path, the pictures, FocusRect and the content out-parameter.
        body = drawShadow(g, r);
        drawBody(g, body, opacity, opacityTo, opacityMirror, opacityMirrorTo);
        // Inside-fill pictures show only with texture gradients; they are clipped to the rounded
        // body outline, so they cover the gradient but lie under the border.
        if (set_.backGroundPictureMode == pmInsideFill && set_.gradientType == gtTexture) {
            g.SetClip(BuildRoundedPath(body, float(set_.rounding), set_.roundingType));
            // Sizes are refreshed before Width and Height are read for placement.
            backGroundPicture_->GetImageSizes();
            drawFillPicture(g, *backGroundPicture_, set_.backGroundPicturePosition,
                            backGroundPicture_->Width(), backGroundPicture_->Height(), integerRect(body),
                            set_.backGroundPictureLeft, set_.backGroundPictureTop,
                            set_.backGroundPictureAspectRatio, set_.backGroundPictureAspectMode);
            g.ResetClip();
        }
        if (border) {
            // Only the border path is anti-aliased; the previous smoothing mode returns at the end
            // of the block.
            const SmoothingScope smooth(g, SmoothingMode::AntiAlias);
            g.DrawPath(Pen(ArgbFromColorAlpha(borderOpacity, set_.borderColor), float(set_.borderWidth)),
                       BuildRoundedPath(body, float(set_.rounding), set_.roundingType));
        }
    }
    DrawGlow(g, body);
    const float b = float(set_.borderWidth);
    // Written on every call, even without Focus: a body of 100x40 with border width 2 gives a
    // 96x36 rectangle offset by 2.
    FocusRect = {body.X + b, body.Y + b, body.Width - 2 * b, body.Height - 2 * b};
    // When the border is wider than half the body, the rectangle has no positive size and no
    // outline is drawn.
    if (Focus && FocusRect.Width > 0 && FocusRect.Height > 0) {
        const SmoothingScope plain(g, SmoothingMode::Default);
        // The dotted pen uses the resolved body opacity with FocusColor; its corner radius shrinks
        // by the border width, clamped at 0, so it follows the inner edge.
        Pen pen(ArgbFromColorAlpha(opacity, FocusColor));
        pen.SetDashStyle(DashStyle::Dot);
        g.DrawPath(pen,
                   BuildRoundedPath(FocusRect, std::max(0.0f, float(set_.rounding) - b), set_.roundingType));
    }
    // Outside-fill pictures are drawn unclipped, after the border, glow and focus outline.
    if (set_.backGroundPictureMode == pmOutsideFill && set_.gradientType == gtTexture) {
        backGroundPicture_->GetImageSizes();
        drawFillPicture(g, *backGroundPicture_, set_.backGroundPicturePosition, backGroundPicture_->Width(),
                        backGroundPicture_->Height(), integerRect(body), set_.backGroundPictureLeft,
                        set_.backGroundPictureTop, set_.backGroundPictureAspectRatio,
                        set_.backGroundPictureAspectMode);
    }
    if (!picture_->Empty()) {
        picture_->GetImageSizes();
        // psOriginal places the picture at its own pixel size; psCustom uses PictureWidth and
        // PictureHeight for anchored placement and for the aspect fit of stretched placement.
        const bool own = set_.pictureSize == psOriginal;
        drawFillPicture(g, *picture_, set_.picturePosition, own ? picture_->Width() : set_.pictureWidth,
                        own ? picture_->Height() : set_.pictureHeight, integerRect(body), set_.pictureLeft,
                        set_.pictureTop, set_.pictureAspectRatio, set_.pictureAspectMode);
    }
    if (content)
        *content = body;
}

RectF TGDIPFill::drawShadow(Graphics& g, RectF r)
{
    const int o = set_.shadowOffset;
    // With no offset or no colour, nothing is drawn and the whole rectangle is the body.
    if (o <= 0 || set_.shadowColor == clNone)
        return r;
    // A bottom shadow is a radial band 2*offset high at the bottom edge, opaque at the centre of
    // its top edge and fading to transparent; only the height loses the offset: 100 high with
    // offset 4 gives a band from +92 and a body 96 high.
    if (set_.shadowType == stBottom) {
        fillRadialHalf(g, RectF{r.X, r.Y + r.Height - 2 * o, r.Width, 2.0f * o}, set_.shadowColor,
                       set_.shadowColor, 0, 255, true, rtBottom);
        r.Height -= o;
        return r;
    }
    const bool surround = set_.shadowType == stSurround;
    // A surround shadow is rounded by its own offset at both ends; a right-bottom shadow follows
    // the fill's rounding.
    const GraphicsPath outline = surround ? BuildRoundedPath(r, float(o), rtBoth)
                                          : BuildRoundedPath(r, float(set_.rounding), set_.roundingType);
    PathGradientBrush brush(outline);
    const Argb shadow = ArgbFromColorAlpha(180, set_.shadowColor);
    // In a path gradient, position 0 is the outline and 1 the centre, so the colour fades in from
    // transparent over the outer tenth and holds alpha 180 inside.
    const std::array<Argb, 3> colors{0x00000000u, shadow, shadow};
    const std::array<float, 3> positions{0.0f, 0.1f, 1.0f};
    brush.SetInterpolationColors(colors, positions);
    g.FillPath(brush, outline);
    // Surround trims the offset from every side; right-bottom trims it only from width and height,
    // leaving the shadow visible at right and bottom. With offset 3, 100x40 becomes 94x34 at +3,+3
    // or 97x37 at the origin.
    if (surround)
        return RectF{r.X + o, r.Y + o, r.Width - 2.0f * o, r.Height - 2.0f * o};
    return RectF{r.X, r.Y, r.Width - o, r.Height - o};
}

void TGDIPFill::drawBody(Graphics& g, const RectF& r, int opacity, int opacityTo, int opacityMirror,
                         int opacityMirrorTo)
{
    // A missing end colour falls back to the start colour; these fallbacks feed only the radial
    // branches, because DrawGradientBackGround reads the raw settings itself.
    const TColor colorTo = set_.colorTo == clNone ? set_.color : set_.colorTo;
    const TColor mirrorTo = set_.colorMirrorTo == clNone ? set_.colorMirror : set_.colorMirrorTo;
    // Hatch, texture, or no mirror colour: one area covers the whole rectangle, and a radial fill
    // without a start colour draws nothing.
    if (set_.gradientType == gtHatch || set_.gradientType == gtTexture || set_.colorMirror == clNone) {
        if (set_.gradientType != gtRadial)
            DrawGradientBackGround(g, r, false, opacity, opacityTo, opacityMirror, opacityMirrorTo);
        else if (set_.color != clNone)
            fillRadialHalf(g, r, set_.color, colorTo, opacity, opacityTo, true, set_.roundingType);
        return;
    }
    // The halves overlap by two pixels around the middle: height 41 gives half 20.5, an upper area
    // 21.5 high, and a lower area from 19.5 that is also 21.5 high.
    const float half = r.Height / 2;
    const RectF upper{r.X, r.Y, r.Width, r.Height - half + 1};
    const RectF lower{r.X, r.Y + half - 1, r.Width, r.Height - half + 1};
    if (set_.gradientType == gtRadial)
        fillRadialHalf(g, upper, set_.color, colorTo, opacity, opacityTo, true, rtTop);
    else
        DrawGradientBackGround(g, upper, false, opacity, opacityTo, opacityMirror, opacityMirrorTo);
    // The lower radial half has its centre on the bottom edge and uses the mirror colours and
    // opacities.
    if (set_.gradientMirrorType == gtRadial)
        fillRadialHalf(g, lower, set_.colorMirror, mirrorTo, opacityMirror, opacityMirrorTo, false, rtBottom);
    else
        DrawGradientBackGround(g, lower, true, opacity, opacityTo, opacityMirror, opacityMirrorTo);
}

namespace {

// Splits the fill's rounding between the two halves so that only outer corners are rounded: rtBoth
// gives rtTop above and rtBottom below, rtTop rounds only the upper area, rtBottom only the lower
// one, and other types pass through.
TFillRoundingType areaRounding(TFillRoundingType type, bool lower)
{
    switch (type) {
    case rtBoth:
        return lower ? rtBottom : rtTop;
    case rtTop:
        return lower ? rtNone : rtTop;
    case rtBottom:
        return lower ? rtBottom : rtNone;
    default:
        return type;
    }
}

} // namespace

void TGDIPFill::DrawGradientBackGround(Graphics& g, const RectF& r, bool mirror, int opacity, int opacityTo,
                                       int opacityMirror, int opacityMirrorTo)
{
    TFillParameters p;
    p.graphics = &g;
    p.rect = r;
    // Each parameter is taken from either the mirror or the main settings, so one routine serves
    // both halves.
    p.gradientType = mirror ? set_.gradientMirrorType : set_.gradientType;
    p.colorFrom = mirror ? set_.colorMirror : set_.color;
    p.colorTo = mirror ? set_.colorMirrorTo : set_.colorTo;
    p.opacityFrom = mirror ? opacityMirror : opacity;
    p.opacityTo = mirror ? opacityMirrorTo : opacityTo;
    p.hatchStyle = mirror ? set_.hatchStyleMirror : set_.hatchStyle;
    p.angle = set_.angle;
    p.mirror = mirror;
    // Tiled placement routes the background picture through the texture parameter instead of
    // drawFillPicture.
    if (set_.backGroundPicturePosition == ppTiled)
        p.texture = backGroundPicture_.get();
    // No start colour disables the area; a start colour without an end colour overrides the chosen
    // type with a solid fill.
    if (p.colorFrom == clNone)
        p.gradientType = gtNone;
    else if (p.colorTo == clNone)
        p.gradientType = gtSolid;
    // Without rounding the plain rectangle is filled and the smoothing mode is left as it is.
    if (set_.rounding == 0)
        return FillAreaByGradient(p);
    // With no mirror colour the area is the whole body, so it keeps the full rounding type.
    const TFillRoundingType type =
        set_.colorMirror == clNone ? set_.roundingType : areaRounding(set_.roundingType, mirror);
    const GraphicsPath outline = BuildRoundedPath(r, float(set_.rounding), type);
    // p.path points at the local outline, which lives until FillAreaByGradient returns.
    p.path = &outline;
    p.usePath = true;
    const SmoothingScope smooth(g, SmoothingMode::AntiAlias);
    FillAreaByGradient(p);
}

void TGDIPFill::fillRadialHalf(Graphics& g, const RectF& r, TColor c1, TColor c2, int a1, int a2, bool upper,
                               TFillRoundingType type)
{
    // The area is first filled solid with the outer colour (c1 for an upper half, c2 for a lower
    // one) and then clipped, so the ellipse gradient cannot spill past the outline.
    const GraphicsPath outline = BuildRoundedPath(r, float(set_.rounding), type);
    g.FillPath(SolidBrush(upper ? ArgbFromColorAlpha(a1, c1) : ArgbFromColorAlpha(a2, c2)), outline);
    g.SetClip(outline);
    GraphicsPath ellipse;
    // The ellipse is 1.5 area heights tall: for an area 40 high at y 0 it spans -20 to 40 for an
    // upper half and 0 to 60 for a lower one.
    ellipse.AddEllipse(r.X, upper ? r.Y - r.Height / 2 : r.Y, r.Width, 1.5f * r.Height);
    PathGradientBrush brush(ellipse);
    // The centre sits at the middle of the top edge for an upper half and of the bottom edge for a
    // lower one, and it holds the inner colour (c2 above, c1 below).
    brush.SetCenterPoint(PointF{r.X + r.Width / 2, upper ? r.Y : r.Y + r.Height});
    brush.SetCenterColor(upper ? ArgbFromColorAlpha(a2, c2) : ArgbFromColorAlpha(a1, c1));
    const std::array<Argb, 1> surround{upper ? ArgbFromColorAlpha(a1, c1) : ArgbFromColorAlpha(a2, c2)};
    brush.SetSurroundColors(surround);
    g.FillRectangle(brush, r);
    // ResetClip leaves no clip at all, not any clip the caller had set before.
    g.ResetClip();
}

void TGDIPFill::DrawGlow(Graphics& g, const RectF& r)
{
    if (set_.glow == gmNone)
        return;
    // All glow drawing is clipped to r; gr is r inset by one pixel.
    g.SetClip(r);
    const RectF gr{r.X + 1, r.Y + 1, r.Width - 2, r.Height - 2};
    if (set_.glow == gmGradient || set_.glow == gmRadialGradient) {
        g.DrawPath(Pen(ArgbFromColorAlpha(200, set_.glowGradientColor)),
                   BuildRoundedPath(gr, float(set_.rounding), set_.roundingType));
        // Each highlight is a strip inset five pixels from both sides, plus two right triangles
        // that fill the corners between the strip and gr's sides; winding mode unites the
        // overlapping shapes. The brush rectangle is one pixel larger all round, so the end
        // colours sit just outside the strip.
        auto highlight = [&](float stripTop, float stripHeight, float edgeY, float innerY, int topAlpha,
                             int bottomAlpha) {
            const RectF strip{gr.X + 5, stripTop, gr.Width - 10, stripHeight};
            GraphicsPath area;
            area.AddRectangle(strip);
            const std::array<PointF, 3> left{PointF{gr.X, edgeY}, PointF{gr.X + 5, edgeY},
                                             PointF{gr.X + 5, innerY}};
            const std::array<PointF, 3> right{PointF{gr.X + gr.Width, edgeY},
                                              PointF{gr.X + gr.Width - 5, edgeY},
                                              PointF{gr.X + gr.Width - 5, innerY}};
            area.AddPolygon(left);
            area.AddPolygon(right);
            area.SetFillMode(FillMode::Winding);
            LinearGradientBrush brush(RectF{strip.X - 1, strip.Y - 1, strip.Width + 2, strip.Height + 2},
                                      ArgbFromColorAlpha(topAlpha, set_.glowGradientColor),
                                      ArgbFromColorAlpha(bottomAlpha, set_.glowGradientColor),
                                      LinearGradientMode::Vertical);
            g.FillPath(brush, area);
        };
        // The top highlight is 4 pixels high, fading from alpha 175 to transparent downward; the
        // bottom one is 7 pixels high, fading from transparent to alpha 220 at the bottom edge.
        highlight(gr.Y, 4, gr.Y, gr.Y + 4, 175, 0);
        const float bottom = gr.Y + gr.Height;
        highlight(bottom - 7, 7, bottom, bottom - 7, 0, 220);
    }
    if (set_.glow == gmRadial || set_.glow == gmRadialGradient) {
        GraphicsPath ellipse;
        // The ellipse is inset 10 pixels horizontally, starts half a height above gr and is three
        // heights tall, so its centre falls on gr's bottom edge; it fades from the radial colour
        // at alpha 150 to a transparent copy of the fill colour.
        ellipse.AddEllipse(gr.X + 10, gr.Y - gr.Height / 2, gr.Width - 20, 3 * gr.Height);
        PathGradientBrush brush(ellipse);
        brush.SetCenterColor(ArgbFromColorAlpha(150, set_.glowRadialColor));
        const std::array<Argb, 1> surround{ArgbFromColorAlpha(0, set_.color)};
        brush.SetSurroundColors(surround);
        g.FillPath(brush, ellipse);
    }
    g.ResetClip();
}

// ---- picture placement and hex text ----

namespace qx {

PictureSize AspectFitSize(double pw, double ph, double aw, double ah, TPictureMode mode)
{
    // Any non-positive dimension gives a zero size.
    if (pw <= 0 || ph <= 0 || aw <= 0 || ah <= 0)
        return {};
    // With pmNormal, a picture smaller than the area in both directions keeps its own size;
    // otherwise it is scaled.
    if (mode == pmNormal && pw < aw && ph < ah)
        return {pw, ph};
    // If the area is relatively wider than the picture, height limits the fit: a 100x50 picture in
    // 300x100 gives 200x100; in 100x100, width limits it and gives 100x50.
    if (aw / ah > pw / ph)
        return {pw * ah / ph, ah};
    return {aw, ph * aw / pw};
}

TRect FillPictureRect(TFillPicturePosition position, int w, int h, const TRect& t, int customLeft,
                      int customTop, bool aspectRatio, TPictureMode aspectMode)
{
    // Integer division truncates: a target 101 wide with w 50 gives an offset of 25; a picture
    // larger than the target gets a negative offset and overhangs both sides.
    const int centreX = t.Left + (t.Right - t.Left - w) / 2;
    const int middleY = t.Top + (t.Bottom - t.Top - h) / 2;
    switch (position) {
    case ppTopLeft:
        return Bounds(t.Left, t.Top, w, h);
    case ppTopCenter:
        return Bounds(centreX, t.Top, w, h);
    case ppTopRight:
        return Bounds(t.Right - w, t.Top, w, h);
    case ppBottomLeft:
        return Bounds(t.Left, t.Bottom - h, w, h);
    case ppBottomCenter:
        return Bounds(centreX, t.Bottom - h, w, h);
    case ppBottomRight:
        return Bounds(t.Right - w, t.Bottom - h, w, h);
    case ppCenterLeft:
        return Bounds(t.Left, middleY, w, h);
    case ppCenterCenter:
        return Bounds(centreX, middleY, w, h);
    case ppCenterRight:
        return Bounds(t.Right - w, middleY, w, h);
    case ppCustom:
        return Bounds(customLeft, customTop, w, h);
    case ppTiled:
        return {};
    case ppStretched: {
        // Without aspect ratio the picture fills the target; with it, the fitted size is centred:
        // a 100x50 picture in a 300x100 target at 0,0 gives 200x100 at 50,0.
        PictureSize size{double(t.Width()), double(t.Height())};
        if (aspectRatio)
            size = AspectFitSize(w, h, t.Width(), t.Height(), aspectMode);
        return Bounds(roundEven(t.Left + (t.Width() - size.width) / 2),
                      roundEven(t.Top + (t.Height() - size.height) / 2), roundEven(size.width),
                      roundEven(size.height));
    }
    }
    // A position value outside the enumeration gives an empty rectangle.
    return {};
}

} // namespace qx
