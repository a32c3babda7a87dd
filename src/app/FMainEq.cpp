// The main window's equaliser and crossover handlers: each hands its event
// to the page's editor in editors/eq.

#include "app/FMain.h"

#include "editors/eq/CrossoverEditor.h"
#include "editors/eq/PeqEditor.h"
#include "response/Plot.h"
#include "platform/gui/PropertyRegistry.h"

namespace {
// Key code the KeyDown handlers in this file test for: only this key commits a box, and no handler
// here changes Key.
constexpr Word kEnter = 13;
}

// Builds the PEQ editor on first use and returns the same one on every later call. Handlers need
// no setup step, and whatever the editor keeps carries from one event to the next. PeqEditing owns
// it.
qx::PeqEditor& TfmMain::PeqEdit()
{
    if (!PeqEditing)
        PeqEditing = std::make_unique<qx::PeqEditor>(*this, *this);
    return *PeqEditing;
}

// Same lazy creation as PeqEdit, for the crossover editor held in CrossoverEditing; the two
// editors are built independently, each on its own first use.
qx::CrossoverEditor& TfmMain::CrossoverEdit()
{
    if (!CrossoverEditing)
        CrossoverEditing = std::make_unique<qx::CrossoverEditor>(*this, *this);
    return *CrossoverEditing;
}

void TfmMain::peqPeqInAChange(TObject* Sender) { PeqEdit().GridChange(Sender); }

void TfmMain::peqPeqInAEditMouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    PeqEdit().GridEditMouseDown(Sender);
}

// Setting Handled marks the wheel event as consumed, so scrolling over a band's type box never
// changes the type.
void TfmMain::peqPeqInAPeqTypeMouseWheel(TObject*, TShiftState, int, TPoint, bool& Handled) { Handled = true; }

void TfmMain::rzbEq1InAClick(TObject* Sender) { PeqEdit().BandButtonClick(Sender); }
// The three fader handlers share one editor method; the BandFader argument says which band value
// the moved fader stands for.
void TfmMain::isEqFreqInAChange(TObject* Sender) { PeqEdit().FaderChange(Sender, qx::BandFader::Frequency); }
void TfmMain::isEqBwInAChange(TObject* Sender) { PeqEdit().FaderChange(Sender, qx::BandFader::Q); }
void TfmMain::isEqGainInAChange(TObject* Sender) { PeqEdit().FaderChange(Sender, qx::BandFader::Gain); }
void TfmMain::tmEqCurveTimer(TObject*) { PeqEdit().CurveTimer(); }

// Leaving a value box and pressing Enter in it both end in CommitBox with the same BandFader, so
// either way commits the typed value.
void TfmMain::cvdEqFreqInAExit(TObject* Sender) { PeqEdit().CommitBox(Sender, qx::BandFader::Frequency); }
void TfmMain::cvdEqBwInAExit(TObject* Sender) { PeqEdit().CommitBox(Sender, qx::BandFader::Q); }
void TfmMain::cvdEqGainInAExit(TObject* Sender) { PeqEdit().CommitBox(Sender, qx::BandFader::Gain); }

void TfmMain::cvdEqFreqInAKeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key == kEnter)
        PeqEdit().CommitBox(Sender, qx::BandFader::Frequency);
}

void TfmMain::cvdEqBwInAKeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key == kEnter)
        PeqEdit().CommitBox(Sender, qx::BandFader::Q);
}

void TfmMain::cvdEqGainInAKeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key == kEnter)
        PeqEdit().CommitBox(Sender, qx::BandFader::Gain);
}

// Unlike the three boxes above, this handler passes every key, Enter included, to KeyStep.
void TfmMain::cvdEqParamInAKeyDown(TObject* Sender, Word& Key, TShiftState) { PeqEdit().KeyStep(Sender, Key); }

void TfmMain::vrbEqBypassInAClick(TObject* Sender) { PeqEdit().EqBypassClick(Sender); }

void TfmMain::ShowPeqValues(int channel, bool enable, double q, double gainDb, double frequencyHz)
{
    PeqEdit().ShowPeqValues(channel, enable, q, gainDb, frequencyHz);
}

void TfmMain::FocusPeqKeyBox(int channel) { PeqEdit().FocusKeyBox(channel); }
void TfmMain::UpdatePeqSections(TObject* graph) { PeqEdit().UpdatePeqSections(graph); }
void TfmMain::ClearPeqSelection() { PeqEdit().ClearSelection(); }
// fillSections calls this before the unit state is shown, and calls PayOwedPeqClears only when
// showing fails, so the two form a pair around a load.
void TfmMain::ClearPeqSelectionBeforeLoad() { PeqEdit().ClearSelectionBeforeLoad(); }
void TfmMain::PayOwedPeqClears() { PeqEdit().PayOwedClears(); }
void TfmMain::RebuildPeqCurves() { PeqEdit().RebuildCurves(); }
void TfmMain::ResetPeq(int channel) { PeqEdit().ResetPeq(channel); }

using Side = qx::CrossoverSide;

// A low cut removes the lows, so its controls drive the HighPass side, and the high cut's controls
// drive LowPass; every handler pair below keeps this crossing.
void TfmMain::isLowCutFreqInAChange(TObject* Sender) { CrossoverEdit().CutoffChange(Sender, Side::HighPass); }
void TfmMain::isHighCutFreqInAChange(TObject* Sender) { CrossoverEdit().CutoffChange(Sender, Side::LowPass); }
void TfmMain::rzcLowCutSlopInAChange(TObject* Sender) { CrossoverEdit().SlopeChange(Sender, Side::HighPass); }
void TfmMain::rzcHighCutSlopInAChange(TObject* Sender) { CrossoverEdit().SlopeChange(Sender, Side::LowPass); }
void TfmMain::rzbLowCutBypassInAClick(TObject* Sender) { CrossoverEdit().BypassClick(Sender, Side::HighPass); }
void TfmMain::rzbHighCutBypassInAClick(TObject* Sender) { CrossoverEdit().BypassClick(Sender, Side::LowPass); }
void TfmMain::cvdLowCutFreqInAExit(TObject* Sender) { CrossoverEdit().CommitCutoff(Sender, Side::HighPass); }
void TfmMain::cvdHighCutFreqInAExit(TObject* Sender) { CrossoverEdit().CommitCutoff(Sender, Side::LowPass); }
void TfmMain::tmHpLpCurveTimer(TObject*) { CrossoverEdit().CurveTimer(); }

// The wheel never changes a slope, mode or FIR list.
void TfmMain::rzcLowCutSlopInAMouseWheel(TObject*, TShiftState, int, TPoint, bool& Handled) { Handled = true; }
void TfmMain::rzcHighCutSlopInAMouseWheel(TObject*, TShiftState, int, TPoint, bool& Handled) { Handled = true; }

// As with the PEQ boxes, Enter commits the cutoff through the same call the Exit handler uses.
void TfmMain::cvdLowCutFreqInAKeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key == kEnter)
        CrossoverEdit().CommitCutoff(Sender, Side::HighPass);
}

void TfmMain::cvdHighCutFreqInAKeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key == kEnter)
        CrossoverEdit().CommitCutoff(Sender, Side::LowPass);
}

// The allow flag is left untouched, so this handler never vetoes a step; NewValue is handed on as
// the high-pass Q value.
void TfmMain::udLowCutBwOut1ChangingEx(TObject* Sender, bool&, std::int16_t NewValue, TUpDownDirection)
{
    CrossoverEdit().QChanging(Sender, NewValue, Side::HighPass);
}

void TfmMain::udHighCutBwOut1ChangingEx(TObject* Sender, bool&, std::int16_t NewValue, TUpDownDirection)
{
    CrossoverEdit().QChanging(Sender, NewValue, Side::LowPass);
}

// The side arrives as an int: 1 selects HighPass and any other value LowPass, so 0 and 2 both draw
// a low-pass curve. The unnamed int is ignored. ChannelPlot yields null for a channel below 0 or
// at or above kPlotCount, and then nothing is computed.
void TfmMain::ComputeCrossoverCurve(int side, int slopeRow, double frequencyHz, int, int channel)
{
    if (Plot* plot = ChannelPlot(channel))
        qx::computeCrossoverCurve(*plot, side == 1 ? Side::HighPass : Side::LowPass, slopeRow, frequencyHz);
}

void TfmMain::UpdateHighPassSection(TObject* graph) { CrossoverEdit().UpdateSection(graph, Side::HighPass); }
void TfmMain::UpdateLowPassSection(TObject* graph) { CrossoverEdit().UpdateSection(graph, Side::LowPass); }

// Lists each control event handler of this file under its own name for class TfmMain with base
// TForm; registerFirHandlers adds the FIR handlers under the same class name. Methods called from
// code, such as ShowPeqValues or ComputeCrossoverCurve, are not listed.
void qx::registerEqHandlers()
{
    registerClass<TfmMain, TForm>("TfmMain")
        .method("peqPeqInAChange", &TfmMain::peqPeqInAChange)
        .method("peqPeqInAEditMouseDown", &TfmMain::peqPeqInAEditMouseDown)
        .method("peqPeqInAPeqTypeMouseWheel", &TfmMain::peqPeqInAPeqTypeMouseWheel)
        .method("rzbEq1InAClick", &TfmMain::rzbEq1InAClick)
        .method("isEqFreqInAChange", &TfmMain::isEqFreqInAChange)
        .method("isEqBwInAChange", &TfmMain::isEqBwInAChange)
        .method("isEqGainInAChange", &TfmMain::isEqGainInAChange)
        .method("tmEqCurveTimer", &TfmMain::tmEqCurveTimer)
        .method("cvdEqFreqInAExit", &TfmMain::cvdEqFreqInAExit)
        .method("cvdEqFreqInAKeyDown", &TfmMain::cvdEqFreqInAKeyDown)
        .method("cvdEqBwInAExit", &TfmMain::cvdEqBwInAExit)
        .method("cvdEqBwInAKeyDown", &TfmMain::cvdEqBwInAKeyDown)
        .method("cvdEqGainInAExit", &TfmMain::cvdEqGainInAExit)
        .method("cvdEqGainInAKeyDown", &TfmMain::cvdEqGainInAKeyDown)
        .method("cvdEqParamInAKeyDown", &TfmMain::cvdEqParamInAKeyDown)
        .method("vrbEqBypassInAClick", &TfmMain::vrbEqBypassInAClick)
        .method("isLowCutFreqInAChange", &TfmMain::isLowCutFreqInAChange)
        .method("isHighCutFreqInAChange", &TfmMain::isHighCutFreqInAChange)
        .method("rzcLowCutSlopInAChange", &TfmMain::rzcLowCutSlopInAChange)
        .method("rzcHighCutSlopInAChange", &TfmMain::rzcHighCutSlopInAChange)
        .method("rzcLowCutSlopInAMouseWheel", &TfmMain::rzcLowCutSlopInAMouseWheel)
        .method("rzcHighCutSlopInAMouseWheel", &TfmMain::rzcHighCutSlopInAMouseWheel)
        .method("rzbLowCutBypassInAClick", &TfmMain::rzbLowCutBypassInAClick)
        .method("rzbHighCutBypassInAClick", &TfmMain::rzbHighCutBypassInAClick)
        .method("cvdLowCutFreqInAExit", &TfmMain::cvdLowCutFreqInAExit)
        .method("cvdLowCutFreqInAKeyDown", &TfmMain::cvdLowCutFreqInAKeyDown)
        .method("cvdHighCutFreqInAExit", &TfmMain::cvdHighCutFreqInAExit)
        .method("cvdHighCutFreqInAKeyDown", &TfmMain::cvdHighCutFreqInAKeyDown)
        .method("udLowCutBwOut1ChangingEx", &TfmMain::udLowCutBwOut1ChangingEx)
        .method("udHighCutBwOut1ChangingEx", &TfmMain::udHighCutBwOut1ChangingEx)
        .method("tmHpLpCurveTimer", &TfmMain::tmHpLpCurveTimer);
}
