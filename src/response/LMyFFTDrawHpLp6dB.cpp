// The graph's properties, series and redraw cycle. The page layout, grid, axes
// and labels are in GraphLayout.cpp; handles, band text and overlays in
// GraphOverlays.cpp.

#include "response/LMyFFTDrawHpLp6dB.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdiplus/Graphics.h"

namespace {
using qx::BandTextClass;

// Sorts a band type into its text class. Types 2 and below give QFrequencyGain; 3, 5 and 7 give
// FrequencyOnly; 4, 6 and every type from 8 up give QAndFrequency.
BandTextClass ownTextClass(int type)
{
    if (type <= 2) {
        return BandTextClass::QFrequencyGain;
    }
    if (type == 3 || type == 5 || type == 7) {
        return BandTextClass::FrequencyOnly;
    }
    return BandTextClass::QAndFrequency;
}

// The same classification fills both members of the rules that the one-argument constructor uses.
constexpr qx::BandTextRules kOwnRules{ownTextClass, ownTextClass};
// The connected lines of a series, stroked as one polyline of width 2 (far
// quicker than a wide-pen line per point, the same pixels but for the ends).
class LineRun
{
public:
    // The pen is the series colour, fully opaque and 2 pixels wide, and is reused for every flush
    // of the run.
    LineRun(TCanvas& canvas, TColor colour)
        : canvas_(canvas), pen_(qx::gdiplus::argbFromColor(colour, 255), 2.0F)
    {
    }
    // Appends the segment from-to to the current polyline. A segment that does not start where the
    // polyline ends first draws what is held, then starts a new polyline at from.
    void add(TPoint from, TPoint to)
    {
        if (points_.empty() || points_.back().X != static_cast<float>(from.X) ||
            points_.back().Y != static_cast<float>(from.Y)) {
            flush();
            points_.push_back(point(from));
        }
        // A level line that goes on the way it went ends further on: the wide
        // pen's outline of the run is the same rectangle.
        const std::size_t n = points_.size();
        // Example: the run holds (0,5),(3,5) and to is (7,5), still rightward on row 5, so (3,5)
        // becomes (7,5). A to of (1,5) turns back and is appended as a new point instead.
        if (n > 1 && points_[n - 2].Y == points_[n - 1].Y && points_[n - 1].Y == static_cast<float>(to.Y) &&
            (points_[n - 1].X - points_[n - 2].X > 0) == (static_cast<float>(to.X) - points_[n - 1].X > 0)) {
            points_.back() = point(to);
            return;
        }
        points_.push_back(point(to));
    }
    // A run of a single point draws nothing. The points are cleared either way, so the next add
    // starts fresh.
    void flush()
    {
        if (points_.size() > 1) {
            qx::gdiplus::Graphics g(canvas_);
            g.DrawLines(pen_, points_);
        }
        points_.clear();
    }

private:
    static qx::gdiplus::PointF point(TPoint p) { return {static_cast<float>(p.X), static_cast<float>(p.Y)}; }

    TCanvas& canvas_;
    qx::gdiplus::Pen pen_;
    std::vector<qx::gdiplus::PointF> points_;
};
} // namespace

// A graph without rules of its own classifies band text with ownTextClass.
LMyFFTDrawHpLp6dB::LMyFFTDrawHpLp6dB(TComponent* AOwner) : LMyFFTDrawHpLp6dB(AOwner, kOwnRules) {}

LMyFFTDrawHpLp6dB::LMyFFTDrawHpLp6dB(TComponent* AOwner, const qx::BandTextRules& rules)
    : TPaintBox(AOwner), rules_(rules)
{
    // Keeps the position and sets a 500 by 250 size.
    SetBounds(Left(), Top(), 500, 250);
    SetColor(clBlack);
    plotTitleFont_.Color = clLime;
    axisTitleFont_.Color = clLime;
    axisLabelFont_.Color = clYellow;
    mouseCoordFont_.Color = clLime;
}

// The copy gets the same owner and rules, then AssignPlot copies the series and every setting that
// copyProperties carries.
LMyFFTDrawHpLp6dB::LMyFFTDrawHpLp6dB(const LMyFFTDrawHpLp6dB& other)
    : LMyFFTDrawHpLp6dB(other.Owner(), other.rules_)
{
    AssignPlot(other);
}

LMyFFTDrawHpLp6dB::~LMyFFTDrawHpLp6dB() = default;

// ---- series

bool LMyFFTDrawHpLp6dB::FFTDraw(const double* x, const double* y, int count, int number, TColor colour,
                                TMyPlotStyle style)
{
    takeOwedSeries(); // an owed series must not come after this one
    const bool replaced = plots_.AddOrReplace(x, y, count, number, colour, style);
    afterSeriesChange();
    return replaced;
}

// Each y is plotted at its own index: 0, 1, 2 and so on. A null y or a negative count gives an
// empty x.
bool LMyFFTDrawHpLp6dB::FFTDraw(const double* y, int count, int number, TColor colour, TMyPlotStyle style)
{
    std::vector<double> x(y ? static_cast<std::size_t>(std::max(count, 0)) : 0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = static_cast<double>(i);
    }
    return FFTDraw(x.data(), y, count, number, colour, style);
}

bool LMyFFTDrawHpLp6dB::FFTDraw(const double* y, int count, double xFirst, double xLast, int number,
                                TColor colour, TMyPlotStyle style)
{
    std::vector<double> x(y ? static_cast<std::size_t>(std::max(count, 0)) : 0);
    // Spaces x evenly from xFirst to xLast. Example: count 5 over 0..8 gives step 2 and x = 0, 2,
    // 4, 6, 8; a single point sits at xFirst.
    const double step = count > 1 ? (xLast - xFirst) / (count - 1) : 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = xFirst + static_cast<double>(i) * step;
    }
    return FFTDraw(x.data(), y, count, number, colour, style);
}

// Called after a series is added, replaced or removed. When a redraw could run now, it is
// postponed as an owed base, so several series changes in a row cost one redraw. That redraw is
// paid by the next payOwedBase, at the latest in Paint. While owed series are being taken, no
// redraw starts here, because payOwedRedraw redraws after taking them.
void LMyFFTDrawHpLp6dB::afterSeriesChange()
{
    const bool owe = !takingOwedSeries_ && canOweBase();
    if (owe) {
        // The redraw this change owes covers one owed before: nothing drawn
        // since would outlive it.
        baseOwed_ = false;
        drawsAfterBase_.clear();
    }
    // The limits are recomputed on both paths, so the owed or direct redraw uses the new ones.
    FindXMaxMin();
    FindYMaxMin();
    if (owe) {
        oweBase();
    } else if (!takingOwedSeries_) { // the redraw that takes them follows
        redrawIf(&LMyFFTDrawHpLp6dB::DrawPlotsAndLabelsNoUpdate);
    }
}

// If any of these is false, afterSeriesChange takes the direct redrawIf path instead.
bool LMyFFTDrawHpLp6dB::canOweBase() const
{
    // Only where the redraw would happen now: in sight, with nothing else owed.
    return autoRedraw_ && !Loading() && !painting_ && !redrawOwed_ && InSight() && !mainPage().Bitmap().Empty();
}

void LMyFFTDrawHpLp6dB::oweBase()
{
    // Marks the main page as owed. It is drawn by payOwedBase, which most public methods and Paint
    // call first.
    baseOwed_ = true;
    // What the labels' copy to the screen would have done now.
    const auto copied = [this](bool shown, PageIndex i) { return shown && !pages_[i].Bitmap().Empty(); };
    // Asks for a paint only when a label page is shown and has pixels, as the copy it stands in
    // for would have done. That paint then pays the owed base.
    if (!screen_.Empty() && (copied(showXLabel_, XLabelPage) || copied(showYLabel_, YLabelPage))) {
        blitPending_ = true;
        Invalidate();
    }
}

// This is const so that const readers such as Screen can pay it. The flag is cleared before
// drawing because the drawing methods call payOwedBase again and must find nothing owed. The
// queued draws are swapped out, so the list is empty while they run, and they replay on the main
// page after the redraw, in queue order.
void LMyFFTDrawHpLp6dB::payOwedBase() const
{
    if (!baseOwed_) {
        return;
    }
    auto& self = const_cast<LMyFFTDrawHpLp6dB&>(*this);
    self.baseOwed_ = false;
    std::vector<std::function<void(TCanvas&)>> draws;
    draws.swap(self.drawsAfterBase_);
    // Drawn as it would have been when owed, when the graph was in sight.
    const bool paying = payingBase_;
    // payingBase_ makes InSight true, so the redraw is not deferred even if the graph left sight
    // after the change. The old value is restored for nested calls.
    self.payingBase_ = true;
    self.DrawPlotsAndLabelsNoUpdate();
    for (const auto& draw : draws) {
        draw(self.mainPage().Canvas());
    }
    self.payingBase_ = paying;
}

// Stores a draw to run later, or runs it now if the graph is in sight. Each owner keeps only its
// latest entry; an earlier one from the same owner is dropped. The entry waits until
// takeOwedSeries or PaySeries runs it.
void LMyFFTDrawHpLp6dB::OweSeries(const void* owner, std::function<void()> draw)
{
    if (InSight()) {
        draw();
        return;
    }
    // An owed base is paid first, since it belongs before the series this draw will add.
    payOwedBase();
    const auto same = [owner](const OwedSeries& s) { return s.owner == owner; };
    std::erase_if(owedSeries_, same);
    owedSeries_.push_back({owner, std::move(draw)});
    // The graph is hidden, so its next redraw in sight must be a full one that takes the owed
    // series.
    redrawOwed_ = true;
}

// Runs one owner's owed draw at once; an owner with no entry does nothing. The function is moved
// out and its entry erased before it runs, so if the draw calls OweSeries or PaySeries it finds
// the list without its own entry.
void LMyFFTDrawHpLp6dB::PaySeries(const void* owner)
{
    const auto it = std::find_if(owedSeries_.begin(), owedSeries_.end(),
                                 [owner](const OwedSeries& s) { return s.owner == owner; });
    if (it == owedSeries_.end()) {
        return;
    }
    const std::function<void()> draw = std::move(it->draw);
    owedSeries_.erase(it);
    draw();
}

// An unknown number returns false and starts no redraw.
bool LMyFFTDrawHpLp6dB::RemovePlot(int number)
{
    takeOwedSeries();
    if (!plots_.Remove(number)) {
        return false;
    }
    afterSeriesChange();
    return true;
}

void LMyFFTDrawHpLp6dB::AssignPlot(const LMyFFTDrawHpLp6dB& other)
{
    // This is paid even when copying itself, which then changes nothing else.
    payOwedBase();
    if (&other == this) {
        return;
    }
    takeOwedSeries();
    // Pages, the background image and the drawn-label records are dropped, so nothing made for the
    // old settings is reused.
    pages_ = {};
    background_.reset();
    xLabelsDrawn_.reset();
    yLabelsDrawn_.reset();
    plots_ = other.Plots();
    copyProperties(other);
    afterPlotDataCopy();
}

void LMyFFTDrawHpLp6dB::AssignPlotProperties(const LMyFFTDrawHpLp6dB& other)
{
    payOwedBase();
    copyProperties(other);
    redrawIf(&LMyFFTDrawHpLp6dB::Redraw);
}

// Series, rules_, showCoordinates_ and sampleRate_ are not copied. The limits are copied raw;
// CalculateLogMaxMin then derives the logarithms and replaces non-positive limits for the new
// formats.
void LMyFFTDrawHpLp6dB::copyProperties(const LMyFFTDrawHpLp6dB& other)
{
    autoRedraw_ = other.autoRedraw_;
    axisColor_ = other.axisColor_;
    axisStyle_ = other.axisStyle_;
    scale_.xFormat = other.scale_.xFormat;
    scale_.yFormat = other.scale_.yFormat;
    showXLabel_ = other.showXLabel_;
    showYLabel_ = other.showYLabel_;
    xAutoScale_ = other.xAutoScale_;
    yAutoScale_ = other.yAutoScale_;
    yLabelScale_ = other.yLabelScale_;
    scale_.yMax = other.scale_.yMax;
    scale_.yMin = other.scale_.yMin;
    scale_.xMax = other.scale_.xMax;
    scale_.xMin = other.scale_.xMin;
    CalculateLogMaxMin();
    yLabelPrecision_ = other.yLabelPrecision_;
    xLabelPrecision_ = other.xLabelPrecision_;
    xLabelDigits_ = other.xLabelDigits_;
    yLabelDigits_ = other.yLabelDigits_;
    yLabelFormat_ = other.yLabelFormat_;
    xLabelFormat_ = other.xLabelFormat_;
    pointSize_ = other.pointSize_;
    showVertGrid_ = other.showVertGrid_;
    showHorzGrid_ = other.showHorzGrid_;
    showVertTicks_ = other.showVertTicks_;
    showHorzTicks_ = other.showHorzTicks_;
    vertTickLength_ = other.vertTickLength_;
    horzTickLength_ = other.horzTickLength_;
    numVertGrid_ = other.numVertGrid_;
    numHorzGrid_ = other.numHorzGrid_;
    gridColor_ = other.gridColor_;
    mouseControl_ = other.mouseControl_;
    showXTitle_ = other.showXTitle_;
    showYTitle_ = other.showYTitle_;
    showPlotTitle_ = other.showPlotTitle_;
    xTitle_ = other.xTitle_;
    yTitle_ = other.yTitle_;
    yLabel_ = other.yLabel_;
    plotTitle_ = other.plotTitle_;
    plotTitleFont_ = other.plotTitleFont_;
    axisTitleFont_ = other.axisTitleFont_;
    axisLabelFont_ = other.axisLabelFont_;
    mouseCoordFont_ = other.mouseCoordFont_;
    fftNumber_ = other.fftNumber_;
}

// Replaces the series only; the settings stay.
void LMyFFTDrawHpLp6dB::AssignPlotData(const LMyFFTDrawHpLp6dB& other)
{
    payOwedBase();
    takeOwedSeries();
    plots_ = other.Plots();
    afterPlotDataCopy();
}

// Adds the other graph's series to these ones, then refits and redraws.
void LMyFFTDrawHpLp6dB::AppendPlotData(const LMyFFTDrawHpLp6dB& other)
{
    payOwedBase();
    takeOwedSeries();
    plots_.Append(other.Plots());
    afterPlotDataCopy();
}

// The limits are found again before the layout and redraw, so both use the new limits.
void LMyFFTDrawHpLp6dB::afterPlotDataCopy()
{
    FindXMaxMin();
    FindYMaxMin();
    ResizePaintPage();
    redrawIf(&LMyFFTDrawHpLp6dB::Redraw);
}

// Owed series are run first, so the list read includes them. Every getter returns false and leaves
// out untouched for an unknown number.
bool LMyFFTDrawHpLp6dB::GetPlotStyle(TMyPlotStyle& out, int number) const
{
    takeOwedSeries();
    const TPlotListMember* m = plots_.Find(number);
    if (m) {
        out = m->style;
    }
    return m != nullptr;
}

bool LMyFFTDrawHpLp6dB::GetPlotColor(TColor& out, int number) const
{
    takeOwedSeries();
    const TPlotListMember* m = plots_.Find(number);
    if (m) {
        out = m->colour;
    }
    return m != nullptr;
}

bool LMyFFTDrawHpLp6dB::GetPlotNumPoints(int& out, int number) const
{
    takeOwedSeries();
    const TPlotListMember* m = plots_.Find(number);
    if (m) {
        out = m->count();
    }
    return m != nullptr;
}

// out must have room for as many values as GetPlotNumPoints reports.
bool LMyFFTDrawHpLp6dB::GetPlotX(double* out, int number) const
{
    takeOwedSeries();
    const TPlotListMember* m = plots_.Find(number);
    if (m) {
        std::copy(m->x.begin(), m->x.end(), out);
    }
    return m != nullptr;
}

bool LMyFFTDrawHpLp6dB::GetPlotY(double* out, int number) const
{
    takeOwedSeries();
    const TPlotListMember* m = plots_.Find(number);
    if (m) {
        std::copy(m->y.begin(), m->y.end(), out);
    }
    return m != nullptr;
}

// Only the curves are redrawn, because the labels do not depend on the style.
bool LMyFFTDrawHpLp6dB::SetPlotStyle(TMyPlotStyle style, int number)
{
    payOwedBase();
    takeOwedSeries();
    TPlotListMember* m = plots_.Find(number);
    if (!m) {
        return false;
    }
    m->style = style;
    redrawIf(&LMyFFTDrawHpLp6dB::DrawAllPlots);
    return true;
}

// Draws only this series over the current main page, then copies every page to the screen. It does
// not go through redrawIf, so it draws even while autoRedraw_ is off or a layout is loading.
bool LMyFFTDrawHpLp6dB::SetPlotColor(TColor colour, int number)
{
    payOwedBase();
    takeOwedSeries();
    TPlotListMember* m = plots_.Find(number);
    if (!m) {
        return false;
    }
    m->colour = colour;
    DrawOnePlot(*m);
    RedrawScreen();
    return true;
}

// Nothing is drawn while the graph is out of sight, or for a series without y values.
void LMyFFTDrawHpLp6dB::DrawOnePlot(const TPlotListMember& member)
{
    if (!InSight() || member.y.empty()) {
        return;
    }
    TCanvas& c = mainPage().Canvas();
    const double w = GetPlotWidth();
    const double h = GetPlotHeight();
    c.Pen().Width = 2;
    c.Pen().Style = psSolid;
    c.Pen().Color = member.colour;
    // Filled styles fill the squares with the series colour; open styles fill them with the
    // control colour, the background.
    const bool filled =
        member.style == TMyPlotStyle::FilledSquares || member.style == TMyPlotStyle::LineFilledSquares;
    c.Brush().Style = bsSolid;
    c.Brush().Color = filled ? member.colour : Color();
    const int p = pointSize_;
    LineRun run(c, member.colour);
    bool penDown = false; // false after a point that could not be drawn: the next one starts anew
    // Gets a screen column for every x; n covers only indices present in both the columns and y.
    const auto columns = screenColumns_.Of(member.x, scale_, w);
    const std::size_t n = std::min(columns.size(), member.y.size());
    for (std::size_t i = 0; i < n; ++i) {
        const qx::ScreenColumns::Column& column = columns[i];
        const double dy = FFTScreenY(member.y[i]);
        // A point with a non-finite x or y is skipped and breaks the line, so the next point
        // starts anew.
        if (!column.finite || !std::isfinite(dy)) {
            penDown = false;
            continue;
        }
        const int X = column.x;
        const int Y = qx::pixelOf(dy);
        // A point far off the page only moves the pen, to its clamped position, so the line to the
        // next point leaves the page towards it; no square is drawn there. A point counts as far
        // when its column says so, or when dy is below -2h or at least 3h. Example: with h = 200,
        // dy = 700 is at least 600, so the point is far.
        const bool far = column.far || dy < -2 * h || dy >= 3 * h;
        // The first drawable point after a break only places the pen: the Line style then finds
        // the pen already there and adds no segment, while square styles still draw their square.
        if (far || !penDown) {
            c.MoveTo(X, Y);
            penDown = true;
            if (far) {
                continue;
            }
        }
        switch (member.style) {
        case TMyPlotStyle::Line:
            // Several points fall on one pixel: a line to where the pen is adds nothing.
            if (c.PenPos().X != X || c.PenPos().Y != Y) {
                // The segment goes to LineRun, not the canvas. MoveTo keeps the canvas pen
                // position current for the next test and for the start of the next segment.
                run.add(c.PenPos(), {X, Y});
                c.MoveTo(X, Y);
            }
            break;
        case TMyPlotStyle::FilledSquares:
        case TMyPlotStyle::OpenSquares:
            c.Rectangle(X - p, Y - p, X + p, Y + p);
            break;
        case TMyPlotStyle::LineFilledSquares:
        case TMyPlotStyle::LineOpenSquares:
            // Each segment is drawn before the square at its end, so squares lie over the line.
            // The pen goes back to the centre for the next segment.
            c.LineTo(X, Y);
            c.Rectangle(X - p, Y - p, X + p, Y + p);
            c.MoveTo(X, Y);
            break;
        }
    }
    // The last polyline held by the run is drawn here.
    run.flush();
    c.Pen().Width = 2;
}

// ---- redraw cycle

void LMyFFTDrawHpLp6dB::Paint()
{
    // painting_ makes page updates compose straight onto screen_. It also keeps copyToScreen from
    // asking for another paint while this one runs.
    painting_ = true;
    payOwedBase();
    // A changed size lays out the pages again and cancels a pending blit, so a full redraw
    // follows: either the owed one or Redraw.
    if (Width() != paintedWidth_ || Height() != paintedHeight_) {
        paintedWidth_ = Width();
        paintedHeight_ = Height();
        ResizePaintPage();
        blitPending_ = false;
    }
    // There are three cases. An owed redraw is paid. A pending blit means screen_ already holds
    // the pixels, so nothing is redrawn. Otherwise, with nothing requested, the whole graph is
    // redrawn.
    if (redrawOwed_) {
        blitPending_ = false;
        payOwedRedraw();
    } else if (blitPending_) {
        blitPending_ = false;
    } else {
        Redraw();
    }
    if (mainPageOwed_) {
        composeMainPage();
    }
    painting_ = false;
    // screen_ is copied to the control, with the zoom rectangle drawn over it.
    if (TCanvas* canvas = Canvas()) {
        canvas->Draw(0, 0, screen_);
        paintZoomRect(*canvas);
    }
    TPaintBox::Paint();
}

void LMyFFTDrawHpLp6dB::UpdateCurvePage()
{
    UpdatePaintPage(mainPage());
}

void LMyFFTDrawHpLp6dB::Redraw()
{
    DrawPlotsAndLabels();
    DrawTitles();
}

void LMyFFTDrawHpLp6dB::DrawPlotsAndLabels()
{
    DrawPlotsAndLabelsNoUpdate();
    UpdatePaintPage(mainPage());
}

bool LMyFFTDrawHpLp6dB::InSight() const
{
    // While an owed base is being paid, the graph counts as in sight.
    if (payingBase_) {
        return true;
    }
    if (!Visible()) {
        return false;
    }
    // Up to the window, which is not asked: a graph on a window not shown
    // yet draws as usual, ready for the first paint.
    for (const TControl* c = Parent(); c && c->Parent(); c = c->Parent()) {
        if (!c->Visible()) {
            return false;
        }
    }
    return true;
}

// When the graph is hidden, this pays any owed base, owes a full redraw and returns true, so the
// caller draws nothing. In sight, an owed full redraw is paid first, and false lets the caller
// draw on top of it.
bool LMyFFTDrawHpLp6dB::deferWhileHidden()
{
    if (!InSight()) {
        payOwedBase(); // drawn before the graph left sight
        redrawOwed_ = true;
        return true;
    }
    if (redrawOwed_) {
        payOwedRedraw();
    }
    return false;
}

void LMyFFTDrawHpLp6dB::payOwedRedraw()
{
    // Cleared before Redraw, because Redraw reaches deferWhileHidden again, which would otherwise
    // pay it a second time.
    redrawOwed_ = false;
    if (pixelsOwed_) {
        ResizePaintPage();
    }
    // Owed series join plots_ before the single Redraw. Their own series changes start no redraw
    // while takingOwedSeries_ is set.
    takeOwedSeries();
    Redraw();
}

// This is const so const getters can call it; owedSeries_ and takingOwedSeries_ change here. The
// list is swapped out, so a draw that owes again adds to a fresh list. The outer flag is restored
// for nested calls.
void LMyFFTDrawHpLp6dB::takeOwedSeries() const
{
    if (owedSeries_.empty()) {
        return;
    }
    std::vector<OwedSeries> owed;
    owed.swap(owedSeries_);
    const bool outer = takingOwedSeries_;
    takingOwedSeries_ = true;
    for (const OwedSeries& s : owed) {
        s.draw();
    }
    takingOwedSeries_ = outer;
}

// Draws curves and labels into their pages without copying anything to the screen.
void LMyFFTDrawHpLp6dB::DrawPlotsAndLabelsNoUpdate()
{
    payOwedBase();
    if (deferWhileHidden()) {
        return;
    }
    DrawAllPlots();
    DrawXAxisLabels();
    DrawYAxisLabels();
}

// Draws the background first, then every series in list order, so later series lie over earlier
// ones.
void LMyFFTDrawHpLp6dB::DrawAllPlots()
{
    payOwedBase();
    if (deferWhileHidden()) {
        return;
    }
    drawBackground();
    for (const TPlotListMember& m : plots_.Members()) {
        DrawOnePlot(m);
    }
}

// Holds every setting the grid, ticks and axis lines depend on. Any change in it redraws the
// background instead of copying it; the series are not part of it.
LMyFFTDrawHpLp6dB::BackgroundKey LMyFFTDrawHpLp6dB::backgroundKey() const
{
    return {GetPlotWidth(), GetPlotHeight(), Color(),        gridColor_,     axisColor_,      axisStyle_,
            scale_.xMin,    scale_.xMax,     scale_.yMin,    scale_.yMax,    scale_.xFormat,  scale_.yFormat,
            showHorzGrid_,  showVertGrid_,   showHorzTicks_, showVertTicks_, horzTickLength_, vertTickLength_,
            numHorzGrid_,   numVertGrid_,    fftNumber_,     sampleRate_};
}

void LMyFFTDrawHpLp6dB::drawBackground()
{
    // The grid, ticks and axis lines change only with the settings; they are
    // drawn once and copied for every redraw of the curves.
    const BackgroundKey key = backgroundKey();
    if (background_ && *background_ == key) {
        TCanvas& c = mainPage().Canvas();
        // cmSrcCopy replaces every pixel, so the curves from the last redraw are gone.
        c.CopyMode = cmSrcCopy;
        c.Draw(0, 0, backgroundImage_);
        return;
    }
    mainPage().Fill(Color());
    DrawGrid();
    DrawTicks();
    DrawAxis();
    if (!mainPage().Bitmap().Empty()) { // a page without pixels leaves nothing to keep
        backgroundImage_ = mainPage().Bitmap(); // a deep copy: the page is being painted on
        background_ = key;
    }
}

// The order decides what lies on top: blocks, then the line when shown, then text, then the curve
// display last.
void LMyFFTDrawHpLp6dB::paintOverlays(TCanvas& canvas)
{
    BlockPaint(canvas);
    if (line_.shown) {
        LinePaint(canvas);
    }
    TextPaint(canvas);
    CuveDisplayPaint(canvas);
}

void LMyFFTDrawHpLp6dB::UpdatePaintPage(TPaintPage& page)
{
    if (&page != &mainPage()) {
        payOwedBase(); // the other pages come after it, as they did
    }
    if (deferWhileHidden()) {
        return;
    }
    if (&page == &mainPage()) {
        // Put together at the next paint (or read of the screen), once for
        // all the updates before it.
        if (screen_.Empty() || page.Bitmap().Empty()) {
            return;
        }
        // Composition is only flagged here. During a paint it happens at once; otherwise a paint
        // is requested, and several updates before that paint compose only once.
        mainPageOwed_ = true;
        if (painting_) {
            composeMainPage();
        } else {
            blitPending_ = true;
            Invalidate();
        }
    } else {
        // A page that lies over the main page (the coordinates do) comes
        // after the main page owed, as the two updates came; the others
        // share no pixel with it.
        const TRect& at = page.Placement();
        const TRect& main = mainPage().Placement();
        // Example: with the main page owed, an overlapping coordinates page first composes the
        // main page and is then copied over it. A page that does not overlap is copied straight
        // away.
        if (mainPageOwed_ && at.Left < main.Right && main.Left < at.Right && at.Top < main.Bottom &&
            main.Top < at.Bottom) {
            composeMainPage();
        }
        copyToScreen(page.Bitmap(), page.Placement());
    }
}

void LMyFFTDrawHpLp6dB::composeMainPage()
{
    // An owed base is drawn first, since it changes the main page being composed.
    payOwedBase();
    mainPageOwed_ = false;
    // The overlays go straight onto the screen over the copied main page,
    // clipped to it, from a canvas that starts anew from the default font,
    // pen and brush: what one update leaves set (the free text's font)
    // cannot change what the next one shows.
    const TPaintPage& page = mainPage();
    // Without a screen or main-page pixels there is nothing to compose over, so no overlays are
    // drawn.
    if (!copyToScreen(page.Bitmap(), page.Placement())) {
        return;
    }
    screen_.ResetCanvas();
    TCanvas& canvas = screen_.Canvas();
    // Overlays draw in main-page coordinates: the origin moves to the page's place on the screen,
    // and drawing is clipped to the page's size.
    canvas.MoveOrigin(page.Placement().Left, page.Placement().Top);
    canvas.SetClipRect({0, 0, page.Width(), page.Height()});
    paintOverlays(canvas);
    screen_.ResetCanvas();
}

const TBitmap& LMyFFTDrawHpLp6dB::Screen() const
{
    // Brings screen_ up to date before returning it: first the owed base, then the owed
    // composition.
    payOwedBase();
    if (mainPageOwed_) {
        const_cast<LMyFFTDrawHpLp6dB*>(this)->composeMainPage();
    }
    return screen_;
}

// Returns false and copies nothing when either bitmap is empty. Outside a paint it marks a blit
// pending, so the next Paint shows screen_ without redrawing.
bool LMyFFTDrawHpLp6dB::copyToScreen(const TBitmap& bitmap, const TRect& placement)
{
    if (screen_.Empty() || bitmap.Empty()) {
        return false;
    }
    screen_.Canvas().Draw(placement.Left, placement.Top, bitmap);
    if (!painting_) {
        blitPending_ = true;
        Invalidate();
    }
    return true;
}

void LMyFFTDrawHpLp6dB::RedrawScreen()
{
    // Copies each shown page, then the right margin and the main page, which are always copied;
    // the main page comes last.
    if (showXLabel_) {
        UpdatePaintPage(pages_[XLabelPage]);
    }
    if (showXTitle_) {
        UpdatePaintPage(pages_[XTitlePage]);
    }
    if (showYLabel_) {
        UpdatePaintPage(pages_[YLabelPage]);
    }
    if (showYTitle_) {
        UpdatePaintPage(pages_[YTitlePage]);
    }
    if (showPlotTitle_) {
        UpdatePaintPage(pages_[PlotTitlePage]);
    }
    UpdatePaintPage(pages_[RightMarginPage]);
    UpdatePaintPage(mainPage());
}

// Fills the shown pages with the control colour, and always the right margin and main page too. It
// forgets which labels were drawn, so the next drawing writes them again. The screen is not
// updated here.
void LMyFFTDrawHpLp6dB::ClearPlot()
{
    payOwedBase();
    xLabelsDrawn_.reset();
    yLabelsDrawn_.reset();
    const TColor c = Color();
    if (showXLabel_) {
        pages_[XLabelPage].Fill(c);
    }
    if (showXTitle_) {
        pages_[XTitlePage].Fill(c);
    }
    if (showYLabel_) {
        pages_[YLabelPage].Fill(c);
    }
    if (showYTitle_) {
        pages_[YTitlePage].Fill(c);
        // The Y title's scratch page is cleared along with the Y title page.
        pages_[YTitleScratchPage].Fill(c);
    }
    if (showPlotTitle_) {
        pages_[PlotTitlePage].Fill(c);
    }
    pages_[RightMarginPage].Fill(c);
    mainPage().Fill(c);
}

bool LMyFFTDrawHpLp6dB::SetPlotWidth(int width)
{
    payOwedBase();
    TBitmap& b = mainPage().Bitmap();
    // Only the width changes, and a negative width gives 0. The result is always true.
    b.SetSize(std::max(width, 0), b.Height());
    return true;
}

// ---- property setters

void LMyFFTDrawHpLp6dB::Change()
{
    qx::fire(OnChange, this);
}

// Runs a redraw step only when autoRedraw_ is on. During loading it only notes that one redraw is
// due at Loaded.
void LMyFFTDrawHpLp6dB::redrawIf(void (LMyFFTDrawHpLp6dB::*step)())
{
    if (!autoRedraw_) {
        return;
    }
    if (Loading()) {
        redrawAfterLoading_ = true; // a layout sets many properties: one redraw at the end
        return;
    }
    (this->*step)();
}

void LMyFFTDrawHpLp6dB::Loaded()
{
    // Loading finishes first, then comes the single Redraw owed by any setters called while
    // loading.
    TPaintBox::Loaded();
    if (redrawAfterLoading_) {
        redrawAfterLoading_ = false;
        Redraw();
    }
}

// Pages are laid out even when autoRedraw_ is off, so their sizes follow the shown parts and
// fonts; only the redraw depends on redrawIf.
void LMyFFTDrawHpLp6dB::layoutAndRedraw(void (LMyFFTDrawHpLp6dB::*step)())
{
    ResizePaintPage();
    redrawIf(step);
}

void LMyFFTDrawHpLp6dB::SetAxisColor(TColor v)
{
    // Each setter pays an owed base first, so the owed redraw shows the settings it was owed for,
    // not the new one. Here the axis is drawn straight onto the main page, without redrawIf.
    payOwedBase();
    axisColor_ = v;
    DrawAxis();
}

void LMyFFTDrawHpLp6dB::SetAxisStyle(TMyAxisStyle v)
{
    payOwedBase();
    axisStyle_ = v;
    redrawIf(&LMyFFTDrawHpLp6dB::DrawPlotsAndLabels);
}

void LMyFFTDrawHpLp6dB::SetYLabelScale(double v)
{
    payOwedBase();
    // A non-finite scale is ignored, but the redraw still runs.
    if (std::isfinite(v)) {
        yLabelScale_ = v;
    }
    redrawIf(&LMyFFTDrawHpLp6dB::DrawPlotsAndLabels);
}

void LMyFFTDrawHpLp6dB::SetXAxisFormat(TMyAxisFormat v)
{
    payOwedBase();
    scale_.xFormat = v;
    FindXMaxMin();
    // Switching to Log repairs limits a logarithm cannot take. Example: limits of 0..4130 after
    // FindXMaxMin become 413..4130.
    if (v == TMyAxisFormat::Log) {
        scale_.repairLogX();
    }
    redrawIf(&LMyFFTDrawHpLp6dB::DrawPlotsAndLabels);
}

void LMyFFTDrawHpLp6dB::SetYAxisFormat(TMyAxisFormat v)
{
    payOwedBase();
    scale_.yFormat = v;
    FindYMaxMin();
    if (v == TMyAxisFormat::Log) {
        scale_.repairLogY();
    }
    redrawIf(&LMyFFTDrawHpLp6dB::DrawPlotsAndLabels);
}

void LMyFFTDrawHpLp6dB::SetShowXLabel(bool v)
{
    payOwedBase();
    showXLabel_ = v;
    layoutAndRedraw(&LMyFFTDrawHpLp6dB::Redraw);
}

void LMyFFTDrawHpLp6dB::SetShowYLabel(bool v)
{
    payOwedBase();
    showYLabel_ = v;
    layoutAndRedraw(&LMyFFTDrawHpLp6dB::Redraw);
}

void LMyFFTDrawHpLp6dB::SetShowXTitle(bool v)
{
    payOwedBase();
    showXTitle_ = v;
    layoutAndRedraw(&LMyFFTDrawHpLp6dB::Redraw);
}

void LMyFFTDrawHpLp6dB::SetShowYTitle(bool v)
{
    payOwedBase();
    showYTitle_ = v;
    layoutAndRedraw(&LMyFFTDrawHpLp6dB::Redraw);
}

void LMyFFTDrawHpLp6dB::SetShowPlotTitle(bool v)
{
    payOwedBase();
    showPlotTitle_ = v;
    layoutAndRedraw(&LMyFFTDrawHpLp6dB::Redraw);
}

void LMyFFTDrawHpLp6dB::SetXLabelFormat(TStringFloatFormat v)
{
    payOwedBase();
    xLabelFormat_ = v;
    // Setting the show flag to its current value reruns the layout and redraw that showing the
    // labels does.
    SetShowXLabel(showXLabel_);
}

void LMyFFTDrawHpLp6dB::SetXLabelPrecision(int v)
{
    payOwedBase();
    xLabelPrecision_ = v;
    SetShowXLabel(showXLabel_);
}

void LMyFFTDrawHpLp6dB::SetXLabelDigits(int v)
{
    payOwedBase();
    xLabelDigits_ = v;
    SetShowXLabel(showXLabel_);
}

void LMyFFTDrawHpLp6dB::SetYLabelFormat(TStringFloatFormat v)
{
    payOwedBase();
    yLabelFormat_ = v;
    SetShowYLabel(showYLabel_);
}

void LMyFFTDrawHpLp6dB::SetYLabelPrecision(int v)
{
    payOwedBase();
    yLabelPrecision_ = v;
    SetShowYLabel(showYLabel_);
}

void LMyFFTDrawHpLp6dB::SetYLabelDigits(int v)
{
    payOwedBase();
    yLabelDigits_ = v;
    SetShowYLabel(showYLabel_);
}

void LMyFFTDrawHpLp6dB::SetShowCoordinates(bool v)
{
    payOwedBase();
    showCoordinates_ = v;
    // Acts only when the graph is visible and auto-redrawing: it clears the coordinate page,
    // copies it to the screen and redraws the curves.
    if (Visible() && autoRedraw_) {
        pages_[CoordinatePage].Fill(Color());
        UpdatePaintPage(pages_[CoordinatePage]);
        DrawAllPlots();
    }
}

void LMyFFTDrawHpLp6dB::SetXAutoScale(bool v)
{
    payOwedBase();
    xAutoScale_ = v;
    FindXMaxMin();
    redrawIf(&LMyFFTDrawHpLp6dB::DrawPlotsAndLabels);
}

void LMyFFTDrawHpLp6dB::SetYAutoScale(bool v)
{
    payOwedBase();
    yAutoScale_ = v;
    FindYMaxMin();
    redrawIf(&LMyFFTDrawHpLp6dB::DrawPlotsAndLabels);
}

namespace {
// A limit that is not a finite number is refused: the old one stays.
void storeLimit(double& limit, double v)
{
    if (std::isfinite(v)) {
        limit = v;
    }
}
} // namespace

void LMyFFTDrawHpLp6dB::SetYMax(double v)
{
    payOwedBase();
    storeLimit(scale_.yMax, v);
    // The changed limit is passed back with the others, so SetXYMinMax separates them, takes the
    // logarithms and redraws.
    SetXYMinMax(scale_.xMin, scale_.xMax, scale_.yMin, scale_.yMax);
}

void LMyFFTDrawHpLp6dB::SetYMin(double v)
{
    payOwedBase();
    storeLimit(scale_.yMin, v);
    SetXYMinMax(scale_.xMin, scale_.xMax, scale_.yMin, scale_.yMax);
}

void LMyFFTDrawHpLp6dB::SetXMax(double v)
{
    payOwedBase();
    storeLimit(scale_.xMax, v);
    SetXYMinMax(scale_.xMin, scale_.xMax, scale_.yMin, scale_.yMax);
}

void LMyFFTDrawHpLp6dB::SetXMin(double v)
{
    payOwedBase();
    storeLimit(scale_.xMin, v);
    SetXYMinMax(scale_.xMin, scale_.xMax, scale_.yMin, scale_.yMax);
}

// Non-finite arguments keep their old limits. Equal limits are pulled apart before the logarithms
// are taken: yMin = yMax = 5 on a Linear axis gives 5..6.
void LMyFFTDrawHpLp6dB::SetXYMinMax(double xMin, double xMax, double yMin, double yMax)
{
    payOwedBase();
    storeLimit(scale_.xMin, xMin);
    storeLimit(scale_.xMax, xMax);
    storeLimit(scale_.yMin, yMin);
    storeLimit(scale_.yMax, yMax);
    CompareMaxMin();
    CalculateLogMaxMin();
    redrawIf(&LMyFFTDrawHpLp6dB::DrawPlotsAndLabels);
}

void LMyFFTDrawHpLp6dB::SetPointSize(int v)
{
    payOwedBase();
    // 0 gives 1 and 25 gives 10. Squares are drawn 2 * pointSize_ pixels wide around each point.
    pointSize_ = std::clamp(v, 1, 10);
    redrawIf(&LMyFFTDrawHpLp6dB::DrawAllPlots);
}

void LMyFFTDrawHpLp6dB::SetShowHorzGrid(bool v)
{
    payOwedBase();
    showHorzGrid_ = v;
    // The grid setting is part of the background key, so DrawAllPlots draws a new background
    // rather than copying the cached one.
    redrawIf(&LMyFFTDrawHpLp6dB::DrawAllPlots);
}

void LMyFFTDrawHpLp6dB::SetShowVertGrid(bool v)
{
    payOwedBase();
    showVertGrid_ = v;
    redrawIf(&LMyFFTDrawHpLp6dB::DrawAllPlots);
}

void LMyFFTDrawHpLp6dB::SetShowHorzTicks(bool v)
{
    payOwedBase();
    showHorzTicks_ = v;
    redrawIf(&LMyFFTDrawHpLp6dB::DrawAllPlots);
}

void LMyFFTDrawHpLp6dB::SetShowVertTicks(bool v)
{
    payOwedBase();
    showVertTicks_ = v;
    redrawIf(&LMyFFTDrawHpLp6dB::DrawAllPlots);
}

void LMyFFTDrawHpLp6dB::SetGridColor(TColor v)
{
    payOwedBase();
    gridColor_ = v;
    redrawIf(&LMyFFTDrawHpLp6dB::DrawAllPlots);
}

void LMyFFTDrawHpLp6dB::SetVertTickLength(int v)
{
    payOwedBase();
    // Tick lengths stay between 0 and the control's height (its width for horizontal ticks).
    vertTickLength_ = std::clamp(v, 0, std::max(Height(), 0));
    redrawIf(&LMyFFTDrawHpLp6dB::DrawAllPlots);
}

void LMyFFTDrawHpLp6dB::SetHorzTickLength(int v)
{
    payOwedBase();
    horzTickLength_ = std::clamp(v, 0, std::max(Width(), 0));
    redrawIf(&LMyFFTDrawHpLp6dB::DrawAllPlots);
}

void LMyFFTDrawHpLp6dB::SetNumHorzGrid(int v)
{
    payOwedBase();
    // A negative count gives 0.
    numHorzGrid_ = std::max(v, 0);
    redrawIf(&LMyFFTDrawHpLp6dB::DrawPlotsAndLabels);
}

void LMyFFTDrawHpLp6dB::SetNumVertGrid(int v)
{
    payOwedBase();
    numVertGrid_ = std::max(v, 0);
    redrawIf(&LMyFFTDrawHpLp6dB::DrawPlotsAndLabels);
}

void LMyFFTDrawHpLp6dB::SetAutoRedraw(bool v)
{
    payOwedBase();
    autoRedraw_ = v;
    // Turning it on redraws everything at once; turning it off leaves the screen as it is.
    if (v) {
        Redraw();
    }
}

void LMyFFTDrawHpLp6dB::SetXTitle(const std::string& v)
{
    payOwedBase();
    xTitle_ = v;
    redrawIf(&LMyFFTDrawHpLp6dB::DrawTitles);
}

void LMyFFTDrawHpLp6dB::SetPlotTitle(const std::string& v)
{
    payOwedBase();
    plotTitle_ = v;
    redrawIf(&LMyFFTDrawHpLp6dB::DrawTitles);
}

void LMyFFTDrawHpLp6dB::SetYTitle(const std::string& v)
{
    payOwedBase();
    yTitle_ = v;
    // Unlike the X and plot titles, the Y title and Y label go through layoutAndRedraw, so the
    // pages are laid out again first.
    layoutAndRedraw(&LMyFFTDrawHpLp6dB::DrawTitles);
}

void LMyFFTDrawHpLp6dB::SetYLabel(const std::string& v)
{
    payOwedBase();
    yLabel_ = v;
    layoutAndRedraw(&LMyFFTDrawHpLp6dB::DrawPlotsAndLabels);
}

void LMyFFTDrawHpLp6dB::SetPlotTitleFont(const TFont& v)
{
    payOwedBase();
    plotTitleFont_ = v;
    // The font is set on the page it draws on, then the pages are laid out and redrawn.
    pages_[PlotTitlePage].SetFont(v);
    layoutAndRedraw(&LMyFFTDrawHpLp6dB::Redraw);
}

void LMyFFTDrawHpLp6dB::SetAxisTitleFont(const TFont& v)
{
    payOwedBase();
    axisTitleFont_ = v;
    pages_[XTitlePage].SetFont(v);
    pages_[YTitlePage].SetFont(v);
    layoutAndRedraw(&LMyFFTDrawHpLp6dB::Redraw);
}

void LMyFFTDrawHpLp6dB::SetAxisLabelFont(const TFont& v)
{
    payOwedBase();
    axisLabelFont_ = v;
    pages_[XLabelPage].SetFont(v);
    pages_[YLabelPage].SetFont(v);
    layoutAndRedraw(&LMyFFTDrawHpLp6dB::Redraw);
}

void LMyFFTDrawHpLp6dB::SetMouseCoordFont(const TFont& v)
{
    payOwedBase();
    mouseCoordFont_ = v;
    pages_[CoordinatePage].SetFont(v);
    layoutAndRedraw(&LMyFFTDrawHpLp6dB::DrawPlotsAndLabels);
}
