/*
 * Imports a coefficient file into an output or input channel, and handles the input FIR bypass
 * button. An import runs choose to pick and read the file, checks the values and their count, and
 * asks the host to reserve the change in FIR taps for the whole link group. It then stores the
 * values with take, and uses spread to copy them to each linked channel and redraw that channel's
 * labels and graph. Last, send sends the channel's coefficients to the unit. The buffers, counts
 * and impulse buffer are held by reference, so every change lands in the window's own storage.
 */
#include "editors/eq/FirCoefficientEditor.h"

#include "controls/buttons/rz/RzBmpBtn.h"
#include "editors/eq/EqEditorHost.h"
#include "model/ControlNames.h"
#include "model/FileDialog.h"
#include "model/FirCoefficientFile.h"
#include "model/FirCommands.h"
#include "model/FirTapRule.h"
#include "model/LUnitControl.h"
#include "platform/gui/RadioButton.h"
#include "response/LMyFFTDrawHpLp6dB.h"
#include "response/Plot.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

namespace qx {

namespace {

// Text ids handed to the host's ShowInformation: one for a refused coefficient value, one for a
// file of too many values.
constexpr std::string_view kCoefficientError = "SID_INFO_ERROR_FIR_COEFF";
constexpr std::string_view kTooManyError = "SID_INFO_ERROR_TAP_OVER_2048";

// Joins the name prefix with the channel's suffix to find that channel's control; callers treat a
// null result as a missing control and stop.
template <class T>
T* part(const TComponent& window, const char* prefix, int channel)
{
    return findComponent<T>(window, prefix + channelSuffix(channel));
}

// Draws a section as a flat line by giving it a biquad of the flat kind; used wherever the FIR is
// not to be seen.
void flatten(PlotSection& section) { section.SetBiquad(0.0, 1000.0, 0.71, kFilterFlat, 0.0F, 0.0F); }

} // namespace

// The read result plus the name written into the channel labels.
struct FirCoefficientEditor::Chosen
{
    FirFileRead read;
    std::string name; // the file name without folder and extension
};

FirCoefficientEditor::FirCoefficientEditor(const TComponent& window, EqEditorHost& host, FirBuffers& buffers,
                                           FirCounts& counts, FirChannelBuffer& impulse)
    : window_(window), host_(host), buffers_(buffers), counts_(counts), impulse_(impulse)
{
}

// none_of is true for an empty list, so no values are never refused. Callers stop when this
// returns true.
bool FirCoefficientEditor::CheckCoefficients(std::span<const float> values)
{
    if (std::none_of(values.begin(), values.end(), isRefusedFirCoefficient))
        return false;
    host_.ShowInformation(kCoefficientError);
    return true;
}

// A file that cannot be read, or whose text is refused, says so once; a
// file of too many values comes back with its first 2048 and its count.
bool FirCoefficientEditor::choose(Chosen& chosen)
{
    // No path means the dialog was left without a file, and nothing is shown.
    const auto path = host_.ChooseFile(FileDialog::OpenFirCoefficients);
    if (!path)
        return false;
    chosen.read = readFirCoefficientFile(*path);
    // TooMany is let through here so each import can order its own count and value checks; any
    // other failure shows the reader's own text id.
    if (!chosen.read.ok() && chosen.read.status != FirFileStatus::TooMany) {
        host_.ShowInformation(chosen.read.textId);
        return false;
    }
    // stem drops folder and extension: "fir/room.txt" gives "room".
    chosen.name = path->stem().string();
    return true;
}

void FirCoefficientEditor::take(int c, std::span<const float> values)
{
    FirChannelBuffer& buffer = buffers_[static_cast<std::size_t>(c)];
    // The whole buffer is zeroed first so a shorter list leaves no tail behind; 300 values into a
    // buffer that held 1000 leave 700 zeros.
    buffer.fill(0.0F);
    std::copy(values.begin(), values.end(), buffer.begin());
    counts_[static_cast<std::size_t>(c)] = static_cast<int>(values.size());
}

void FirCoefficientEditor::spread(int c, const Chosen& chosen, const std::function<void(int, bool)>& drawFir)
{
    const std::span<const float> values = chosen.read.values;
    // Bit n of the group mask stands for the channel n places after the first channel of its side.
    const unsigned members = host_.Unit().GetLinkGroup(c);
    // Inputs and outputs are separate ranges. For c an output, first is kInputCount, so a mask of
    // 0b101 means outputs kInputCount and kInputCount+2.
    const int first = c < kInputCount ? 0 : kInputCount;
    const int end = c < kInputCount ? kInputCount : kChannelCount;
    for (int m = first; m < end; ++m) {
        if (((members >> (m - first)) & 1U) == 0)
            continue;
        // The caller has already taken the values into channel c.
        if (m != c)
            take(m, values);
        auto* name = part<TControl>(window_, "lbNowFirName", m);
        auto* taps = part<TControl>(window_, "lbNowFirTaps", m);
        auto* eqOnly = part<TRadioButton>(window_, "rbShowEq", m);
        auto* graph = part<LMyFFTDrawHpLp6dB>(window_, "fftDraw", m);
        Plot* plot = host_.ChannelPlot(m);
        // A member missing a control or plot is skipped, though its buffer and count were already
        // filled above.
        if (!name || !taps || !eqOnly || !graph || !plot)
            continue;
        name->SetCaption(chosen.name);
        taps->SetCaption(std::to_string(values.size()));
        // The member's FIR section is set before DrawSum so that the summed curve includes it.
        drawFir(m, eqOnly->Checked());
        plot->DrawSum(m);
        graph->UpdateCurvePage();
        host_.MarkCurveChanged(m);
    }
}

// Only channel c's buffer is sent, count values long; each command the routine builds goes to the
// host with its urgent flag.
void FirCoefficientEditor::send(int c, int count)
{
    ResendFirCoefficients([this](const LCmd& command, bool urgent) { host_.SendCommand(command, urgent); },
                          host_.GetDeviceId(), c, buffers_[static_cast<std::size_t>(c)], count);
}

void FirCoefficientEditor::OutputImport(TObject* sender)
{
    // The button's Tag carries the channel index.
    auto* button = dynamic_cast<TControl*>(sender);
    if (!button)
        return;
    const int c = button->Tag();
    // This import serves outputs only.
    if (c < kInputCount || c >= kChannelCount)
        return;
    LUnitControl& unit = host_.Unit();
    OutputFilter filter = unit.GetOutputFilter(c);
    // Every linked channel gets the same values, so the tap change is multiplied by the group
    // size.
    const int group = unit.CountLinkedChannels(c);
    auto* bypass = part<TRzBmpButton>(window_, "rzbFirBypass", c);
    // The controls are checked before the dialog opens, so a window lacking them never reads a
    // file.
    if (!part<TControl>(window_, "lbNowFirName", c) || !part<TControl>(window_, "lbNowFirTaps", c) ||
        !part<TRadioButton>(window_, "rbShowEq", c) || !bypass)
        return;
    Chosen chosen;
    if (!choose(chosen))
        return;
    // An output checks the values before the count.
    const std::vector<float>& values = chosen.read.values;
    if (CheckCoefficients(values))
        return;
    if (chosen.read.status == FirFileStatus::TooMany) {
        host_.ShowInformation(kTooManyError);
        return;
    }
    const int count = static_cast<int>(values.size());
    // IIR mode runs no FIR and reserves nothing. Otherwise a true result refuses the import: 1024
    // values against 512 in use, group 2, asks for 1024 more taps. A shorter file gives a negative
    // change.
    if (filter.mode != kOutputModeIir && host_.ReserveFirTaps((count - outputFirTapsInUse(filter)) * group))
        return;
    take(c, values);
    // Marks the output FIR as fed from coefficients rather than designed.
    filter.fir.type = kFirDesignTypeCoefficients;
    filter.fir.taps = static_cast<std::uint16_t>(count);
    unit.SetOutputFilter(c, filter);
    // The button is released so the imported file is heard and drawn.
    bypass->SetDown(false);
    host_.UpdateOutputFirPanel(c);
    const bool iir = filter.mode == kOutputModeIir;
    // In IIR mode or with the EQ-only view, the output FIR section is drawn flat; otherwise it is
    // drawn from the member's first count values.
    spread(c, chosen, [&](int m, bool eqOnly) {
        PlotSection& section = host_.ChannelPlot(m)->section(Plot::kOutputFirSection);
        if (eqOnly || iir)
            flatten(section);
        else
            section.SetFirCoefficients(std::span<const float>(buffers_[static_cast<std::size_t>(m)].data(),
                                                              static_cast<std::size_t>(count)));
    });
    send(c, count);
}

void FirCoefficientEditor::InputImport(TObject* sender)
{
    auto* button = dynamic_cast<TControl*>(sender);
    if (!button)
        return;
    const int c = button->Tag();
    // This import serves inputs only.
    if (c < 0 || c >= kInputCount)
        return;
    LUnitControl& unit = host_.Unit();
    const int group = unit.CountLinkedChannels(c);
    auto* bypass = part<TRzBmpButton>(window_, "rzbFirBypass", c);
    if (!part<TControl>(window_, "lbNowFirName", c) || !part<TControl>(window_, "lbNowFirTaps", c) || !bypass ||
        !part<TRadioButton>(window_, "rbShowEq", c))
        return;
    Chosen chosen;
    if (!choose(chosen))
        return;
    // An input checks the count before the values.
    if (chosen.read.status == FirFileStatus::TooMany) {
        host_.ShowInformation(kTooManyError);
        return;
    }
    const std::vector<float>& values = chosen.read.values;
    if (CheckCoefficients(values))
        return;
    const int count = static_cast<int>(values.size());
    // Inputs reserve in every case; the taps in use are read from the unit.
    if (host_.ReserveFirTaps((count - firTapsInUse(unit, c)) * group))
        return;
    take(c, values);
    unit.SetInputFirTaps(c, static_cast<std::uint16_t>(count));
    // With the EQ-only view, the first count values of the impulse buffer are drawn instead of the
    // file.
    spread(c, chosen, [&](int m, bool eqOnly) {
        // "EQ" shows the FIR flat: a unit impulse of the same length.
        const FirChannelBuffer& drawn = eqOnly ? impulse_ : buffers_[static_cast<std::size_t>(m)];
        host_.ChannelPlot(m)->section(Plot::kHighPassSection)
            .SetFirCoefficients(std::span<const float>(drawn.data(), static_cast<std::size_t>(count)));
    });
    send(c, count);
    // The bypass is released on channel c only, after the coefficients are sent.
    bypass->SetDown(false);
    unit.SetInputFirBypass(c, 0);
}

void FirCoefficientEditor::InputBypassClick(TObject* sender)
{
    auto* button = dynamic_cast<TRzBmpButton*>(sender);
    if (!button)
        return;
    const int c = button->Tag();
    auto* eqOnly = part<TRadioButton>(window_, "rbShowEq", c);
    // Only inputs get a plot here; any other Tag ends the handler.
    Plot* plot = c >= 0 && c < kInputCount ? host_.ChannelPlot(c) : nullptr;
    if (!eqOnly || !plot)
        return;
    LUnitControl& unit = host_.Unit();
    // Down already holds the state the click left.
    const bool bypassed = button->Down();
    const int taps = unit.GetInputFirTaps(c);
    // Taps this input would use in its new state, minus those it uses now; this is negative when
    // the new state uses fewer.
    const int delta = inputFirTapsInUse(bypassed, taps) - firTapsInUse(unit, c);
    if (host_.ReserveFirTaps(delta * unit.CountLinkedChannels(c))) {
        // When the host refuses, the button is pressed again, so the input stays bypassed.
        button->SetDown(true);
        return;
    }
    const std::size_t k = static_cast<std::size_t>(c);
    PlotSection& section = plot->section(Plot::kHighPassSection);
    if (bypassed) {
        // A bypassed input is drawn as a one-tap unit impulse, whose first value is set here.
        impulse_[0] = 1.0F;
        section.SetFirCoefficients(std::span<const float>(impulse_.data(), 1));
    } else if (isUnitImpulse(buffers_[k], counts_[k]) || eqOnly->Checked()) {
        flatten(section);
    } else {
        section.SetFirCoefficients(
            std::span<const float>(buffers_[k].data(), static_cast<std::size_t>(coefficientCount(counts_[k]))));
    }
    plot->DrawSum(c);
    if (auto* graph = part<LMyFFTDrawHpLp6dB>(window_, "fftDraw", c))
        graph->UpdateCurvePage();
    host_.MarkCurveChanged(c);
    // The unit's bypass changes only after the reservation has passed and the graph is redrawn.
    unit.SetInputFirBypass(c, bypassed ? 1 : 0);
}

} // namespace qx
