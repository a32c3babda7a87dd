/*
 * Shows a whole LUnitControl in the window. It builds a UnitView from the unit plus inputs
 * gathered from the window (gate fader positions) and the host (preset, initialising state, FIR
 * tap counts, language). With the busy flag set, it then pushes overlay masks, FIR taps and the
 * view's rows, marks every channel's curves and invalidates the pbMatrix control. If writing the
 * rows fails, the function returns false, skips the curve marks and matrix repaint, and the guard
 * still restores the flag.
 */
#include "editors/UnitShow.h"

#include "controls/skinned/AdvTrackBar.h"
#include "editors/ShownRows.h"
#include "editors/UnitShowHost.h"
#include "model/ControlNames.h"
#include "model/UnitView.h"
#include "platform/gui/Control.h"

#include <string>

namespace qx {

namespace {

// Unit-wide overlay refresh marks: every channel of the side.
constexpr int kInputGraphMask = 0x0F;
constexpr int kOutputGraphMask = 0xFF;
constexpr int kOverviewMask = 0xFFF;

// The positions the gate faders hold: the record keeps no gate values.
GatePositions gatePositions(const TComponent& window, int c)
{
    // Faders are found by composed name, for example "isGateThreshold" plus the channel suffix. A
    // missing fader leaves that value default-constructed.
    static constexpr std::array<const char*, 4> kFields = {"Threshold", "Attack", "Release", "Hold"};
    GatePositions gate;
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (auto* fader = findComponent<TAdvTrackBar>(window, std::string("isGate") + kFields[i] + channelSuffix(c)))
            gate[i] = fader->Position();
    return gate;
}

UnitViewInputs viewInputs(const TComponent& window, const UnitShowHost& host)
{
    UnitViewInputs in;
    in.currentPreset = host.ShownPreset();
    in.initialising = host.IsInitialising();
    in.firCounts = host.FirTapCounts();
    for (int c = 0; c < kInputCount; ++c)
        in.gates[static_cast<std::size_t>(c)] = gatePositions(window, c);
    // Captures host by reference, so the inputs must not outlive the host. showUnitState uses them
    // only while the host exists.
    in.translate = [&host](std::string_view id) { return std::string(host.Translate(id)); };
    return in;
}

OverlayMasks wholeStateMasks()
{
    OverlayMasks masks{};
    for (int c = 0; c < kChannelCount; ++c)
        masks[static_cast<std::size_t>(c)] = c < kInputCount ? kInputGraphMask : kOutputGraphMask;
    // The two slots after the per-channel ones get the overview mask.
    masks[kChannelCount] = kOverviewMask;
    masks[kChannelCount + 1] = kOverviewMask;
    return masks;
}

} // namespace

bool showUnitState(const TComponent& window, UnitShowHost& host, const LUnitControl& unit)
{
    const UnitView view(unit, viewInputs(window, host));
    {
        // While busy, change handlers stay silent, so mirroring values into controls sends nothing
        // back to the model.
        const BusyGuard busy(host);
        host.SetOverlayMasks(wholeStateMasks());
        host.SetFirTaps(view.firCounts(), view.firTapsInUse());
        // The remaining steps are skipped on failure, and leaving the scope restores the busy flag
        // to its earlier value.
        if (!writeShownRows(window, view.rows()))
            return false;
        for (int c = 0; c < kChannelCount; ++c)
            host.MarkCurveChanged(c);
        if (auto* matrix = findComponent<TControl>(window, "pbMatrix"))
            matrix->Invalidate();
    }
    return true;
}

} // namespace qx
