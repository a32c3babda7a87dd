/*
 * Switches a channel's graph between magnitude and phase, and between EQ, FIR and both; it also
 * redraws the FIR section from the unit's stored settings. MagnitudeView and PhaseView share
 * showView, which sets the plot's phase mode, has the host refresh the sections, recolours the
 * radios, sets the axis and repaints. ContentChange recolours the content radios and reruns
 * whichever view is checked. UpdateFirSection takes the graph as its sender. For outputs it first
 * drops any FIR design pending in the shared pending array that differs from the stored one.
 * Buffers and counts are only read.
 */
#include "editors/eq/GraphViewEditor.h"

#include "codec/ValueScales.h"
#include "editors/eq/EqEditorHost.h"
#include "editors/eq/PeqEditor.h"
#include "model/ControlNames.h"
#include "model/FirTapRule.h"
#include "model/LUnitControl.h"
#include "platform/gui/RadioButton.h"
#include "response/LMyFFTDrawHpLp6dB.h"
#include "response/Plot.h"
#include "response/TMyPEQType8.h"

#include <algorithm>
#include <span>

namespace qx {

namespace {

constexpr TColor kChosenFont = 0x00FFFF; // yellow
constexpr TColor kOtherFont = 0xC0C0C0;  // silver
// HelpContext values of the content radios: 0 for EQ with FIR, 1 for FIR; any other value means EQ
// only.
constexpr int kContentEqFir = 0;
constexpr int kContentFir = 1;

// Number of horizontal grid lines, the Y label and the scale applied to label values.
struct Axis
{
    int horizontalLines;
    const char* label;
    double labelScale;
};
constexpr Axis kMagnitudeAxis{11, "dB", 1.0};
// The phase is kept in tenths of degrees: the same -18..18 axis reads degrees.
constexpr Axis kPhaseAxis{7, "", 10.0};
// Both views use the same -18..18 range; only the label scale differs.
constexpr double kAxisTop = 18.0;
constexpr double kAxisBottom = -18.0;

void setFontColour(TControl& control, TColor colour)
{
    TFont font = control.Font();
    font.Color = colour;
    control.SetFont(font);
}

template <class T>
T* partner(const TComponent& window, const char* prefix, int channel)
{
    return findComponent<T>(window, prefix + channelSuffix(channel));
}

// Draws the section flat with a biquad of the flat kind.
void flatten(PlotSection& section) { section.SetBiquad(0.0, 1000.0, 0.71, kFilterFlat, 0.0F, 0.0F); }

} // namespace

GraphViewEditor::GraphViewEditor(const TComponent& window, EqEditorHost& host, PendingFirDesigns& pending,
                                 const FirBuffers& buffers, const FirCounts& counts)
    : window_(window), host_(host), pending_(pending), buffers_(buffers), counts_(counts)
{
}

void GraphViewEditor::MagnitudeView(TObject* sender) { showView(sender, false); }
void GraphViewEditor::PhaseView(TObject* sender) { showView(sender, true); }

void GraphViewEditor::showView(TObject* sender, bool phase)
{
    auto* radio = dynamic_cast<TControl*>(sender);
    if (!radio)
        return;
    const int c = radio->Tag();
    Plot* plot = host_.ChannelPlot(c);
    if (!plot)
        return;
    // The phase mode is set before the host recomputes the sections below.
    plot->SetPhaseMode(phase ? 1 : 0);
    auto* graph = partner<LMyFFTDrawHpLp6dB>(window_, "fftDraw", c);
    auto* grid = partner<TMyPEQType8>(window_, "peqPeq", c);
    auto* box = partner<TControl>(window_, "rzgFft", c);
    auto* other = partner<TRadioButton>(window_, phase ? "rbShowGain" : "rbShowPhase", c);
    if (!graph || !grid || !box || !other)
        return;
    // Outputs also refresh their high-pass and low-pass sections; inputs refresh only the FIR
    // section before the PEQ sections.
    if (c >= kInputCount) {
        host_.UpdateFirSection(graph);
        host_.UpdateHighPassSection(graph);
        host_.UpdateLowPassSection(graph);
    } else {
        host_.UpdateFirSection(graph);
    }
    host_.UpdatePeqSections(graph);
    // The sender takes the chosen colour and the opposite view radio takes the other colour.
    setFontColour(*radio, kChosenFont);
    setFontColour(*other, kOtherFont);
    const Axis& axis = phase ? kPhaseAxis : kMagnitudeAxis;
    graph->SetNumHorzGrid(axis.horizontalLines);
    graph->SetYLabel(axis.label);
    graph->SetYLabelScale(axis.labelScale);
    graph->SetYMax(kAxisTop);
    graph->SetYMin(kAxisBottom);
    showCurrentBandCurve(*plot, *grid);
    graph->UpdateCurvePage();
    box->Repaint();
    host_.MarkCurveChanged(c);
    host_.RefreshChannelOverlays(c);
}

void GraphViewEditor::ContentChange(TObject* sender)
{
    auto* radio = dynamic_cast<TControl*>(sender);
    if (!radio)
        return;
    const int c = radio->Tag();
    auto* eq = partner<TRadioButton>(window_, "rbShowEq", c);
    auto* fir = partner<TRadioButton>(window_, "rbShowFir", c);
    auto* both = partner<TRadioButton>(window_, "rbShowEqFir", c);
    auto* magnitude = partner<TRadioButton>(window_, "rbShowGain", c);
    auto* phase = partner<TRadioButton>(window_, "rbShowPhase", c);
    if (!eq || !fir || !both || !magnitude || !phase)
        return;
    const int content = radio->HelpContext();
    setFontColour(*both, content == kContentEqFir ? kChosenFont : kOtherFont);
    setFontColour(*fir, content == kContentFir ? kChosenFont : kOtherFont);
    // The EQ radio is chosen for any content other than 0 or 1, for example 2.
    setFontColour(*eq, content != kContentEqFir && content != kContentFir ? kChosenFont : kOtherFont);
    // The view's own font stays as it is: the handlers are run with the
    // content radio as the sender.
    if (magnitude->Checked())
        MagnitudeView(sender);
    else
        PhaseView(sender);
}

void GraphViewEditor::UpdateFirSection(TObject* sender)
{
    auto* graph = dynamic_cast<LMyFFTDrawHpLp6dB*>(sender);
    if (!graph)
        return;
    // The graph's Tag is the channel index.
    const int c = graph->Tag();
    Plot* plot = host_.ChannelPlot(c);
    if (!plot || c < 0 || c >= kChannelCount)
        return;
    const auto& buffer = buffers_[static_cast<std::size_t>(c)];
    // The span covers only the coefficients counted for the channel, not the whole buffer.
    const int count = coefficientCount(counts_[static_cast<std::size_t>(c)]);
    const std::span<const float> coefficients(buffer.data(), static_cast<std::size_t>(count));
    LUnitControl& unit = host_.Unit();
    if (c >= kInputCount) {
        auto* eqOnly = partner<TRadioButton>(window_, "rbShowEq", c);
        if (!eqOnly || !partner<TControl>(window_, "rzcMode", c))
            return;
        const OutputFilter filter = unit.GetOutputFilter(c);
        // A design chosen in the FIR controls but not applied is dropped;
        // the controls show the stored design again, which OK would apply.
        OutputFirSettings& pending = pending_[static_cast<std::size_t>(c - kInputCount)];
        if (pending != filter.fir) {
            pending = filter.fir;
            host_.ShowStoredFirDesign(c);
        }
        PlotSection& section = plot->section(Plot::kOutputFirSection);
        // IIR mode, a bypass type or the EQ-only view draw flat. File types draw the buffer.
        // Designed types draw from the type, window, cut-off indices turned into frequencies, and
        // the designed length.
        if (filter.mode == kOutputModeIir || filter.fir.type == kFirDesignTypeBypass || eqOnly->Checked())
            flatten(section);
        else if (filter.fir.type >= kFirDesignTypeCoefficients)
            section.SetFirCoefficients(coefficients);
        else
            section.SetFirDesign(filter.fir.type, filter.fir.window, IndexToFreq(filter.fir.lowCut),
                                 IndexToFreq(filter.fir.highCut), designedFirTaps(filter.fir.taps));
    } else {
        auto* eqOnly = partner<TRadioButton>(window_, "rbShowEq", c);
        if (!eqOnly)
            return;
        PlotSection& section = plot->section(Plot::kHighPassSection);
        // An input draws flat when the unit has its FIR bypassed or the EQ-only view is on.
        if (unit.GetInFirBypass(c) || eqOnly->Checked())
            flatten(section);
        else
            section.SetFirCoefficients(coefficients);
    }
    // DrawSum runs after the section is set so the summed curve uses the new section.
    plot->DrawSum(c);
    graph->UpdateCurvePage();
}

} // namespace qx
