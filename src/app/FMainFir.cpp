// The main window's FIR tap budget and FIR handlers: each hands its event to
// the FIR editors in editors/eq.

#include "app/FMain.h"

#include "editors/eq/FirCoefficientEditor.h"
#include "editors/eq/FirTapBudget.h"
#include "editors/eq/OutputFirEditor.h"
#include "model/FirTapRule.h"
#include "model/LUnitControl.h"
#include "platform/gui/PropertyRegistry.h"

#include <span>

// Without a unit model, no taps count as in use.
int TfmMain::FirTapsInUse(int channel) const { return UnitControl ? qx::firTapsInUse(*UnitControl, channel) : 0; }

// Returns true when the request is refused, after telling the user; false means the taps were
// reserved, so a caller must go on only on false.
bool TfmMain::ReserveFirTaps(int delta)
{
    if (qx::firTapsRefused(FirTapsReserved, delta)) {
        ShowInformation("SID_INFO_ERROR_FIR_TAPS");
        return true;
    }
    // The reserved count changes only when a request is accepted; SetFirTaps sets it outright to
    // the inUse value it is given.
    FirTapsReserved += delta;
    return false;
}

// Built on first use like the equaliser editors. It is handed FirDesign, FirCoeffs and FirTaps;
// the coefficient editor below is handed FirCoeffs and FirTaps as well, plus BypassImpulse.
qx::OutputFirEditor& TfmMain::OutputFirEdit()
{
    if (!OutputFirEditing)
        OutputFirEditing = std::make_unique<qx::OutputFirEditor>(*this, *this, FirDesign, FirCoeffs, FirTaps);
    return *OutputFirEditing;
}

qx::FirCoefficientEditor& TfmMain::FirCoefficientEdit()
{
    if (!FirCoefficientEditing)
        FirCoefficientEditing =
            std::make_unique<qx::FirCoefficientEditor>(*this, *this, FirCoeffs, FirTaps, BypassImpulse);
    return *FirCoefficientEditing;
}

namespace {
// This file's own key code for its KeyDown handlers: only this key commits a cutoff box, and Key
// is never changed.
constexpr Word kEnter = 13;
}

using Cut = qx::FirCut;

void TfmMain::rzcModeOut1Change(TObject* Sender) { OutputFirEdit().ModeChange(Sender); }
void TfmMain::rzcFirTypeOut1Change(TObject* Sender) { OutputFirEdit().TypeChange(Sender); }
void TfmMain::rzcFirWinOut1Change(TObject* Sender) { OutputFirEdit().WindowChange(Sender); }
void TfmMain::rzcFirTapsOut1Change(TObject* Sender) { OutputFirEdit().TapsChange(Sender); }
// The low and high cutoffs share CutoffChange and CommitCutoff; the FirCut value picks the edge.
void TfmMain::isFirLowCutOut1Change(TObject* Sender) { OutputFirEdit().CutoffChange(Sender, Cut::Low); }
void TfmMain::isFirHighCutOut1Change(TObject* Sender) { OutputFirEdit().CutoffChange(Sender, Cut::High); }
void TfmMain::cvdFirLowCutOut1Exit(TObject* Sender) { OutputFirEdit().CommitCutoff(Sender, Cut::Low); }
void TfmMain::cvdFirHighCutOut1Exit(TObject* Sender) { OutputFirEdit().CommitCutoff(Sender, Cut::High); }

// Enter commits through the same call as leaving the box.
void TfmMain::cvdFirLowCutOut1KeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key == kEnter)
        OutputFirEdit().CommitCutoff(Sender, Cut::Low);
}

void TfmMain::cvdFirHighCutOut1KeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key == kEnter)
        OutputFirEdit().CommitCutoff(Sender, Cut::High);
}

void TfmMain::rzbFirBypassOut1Click(TObject* Sender) { OutputFirEdit().BypassClick(Sender); }
void TfmMain::bnFirOKOut1Click(TObject* Sender) { OutputFirEdit().OkClick(Sender); }
void TfmMain::UpdateOutputFirPanel(int channel) { OutputFirEdit().UpdatePanel(channel); }
void TfmMain::ShowStoredFirDesign(int channel) { OutputFirEdit().ShowStoredDesign(channel); }
void TfmMain::sbOpenFileOut1Click(TObject* Sender) { FirCoefficientEdit().OutputImport(Sender); }
void TfmMain::sbOpenFirFileInAClick(TObject* Sender) { FirCoefficientEdit().InputImport(Sender); }
void TfmMain::rzbFirBypassInAClick(TObject* Sender) { FirCoefficientEdit().InputBypassClick(Sender); }

bool TfmMain::CheckFirCoefficients(const float* values, int count)
{
    // A null pointer or a count of 0 or less gives false before the editor is touched, so the
    // editor is not created for such a call. Otherwise the count becomes the span's length: a
    // count of 256 checks 256 values.
    return values && count > 0 &&
           FirCoefficientEdit().CheckCoefficients(std::span<const float>(values, static_cast<std::size_t>(count)));
}

// Registers this file's control handlers under the class name used by registerEqHandlers.
// UpdateOutputFirPanel, ShowStoredFirDesign and CheckFirCoefficients are called from code and are
// not listed.
void qx::registerFirHandlers()
{
    registerClass<TfmMain, TForm>("TfmMain")
        .method("rzcModeOut1Change", &TfmMain::rzcModeOut1Change)
        .method("rzcFirTypeOut1Change", &TfmMain::rzcFirTypeOut1Change)
        .method("rzcFirWinOut1Change", &TfmMain::rzcFirWinOut1Change)
        .method("rzcFirTapsOut1Change", &TfmMain::rzcFirTapsOut1Change)
        .method("isFirLowCutOut1Change", &TfmMain::isFirLowCutOut1Change)
        .method("isFirHighCutOut1Change", &TfmMain::isFirHighCutOut1Change)
        .method("cvdFirLowCutOut1Exit", &TfmMain::cvdFirLowCutOut1Exit)
        .method("cvdFirLowCutOut1KeyDown", &TfmMain::cvdFirLowCutOut1KeyDown)
        .method("cvdFirHighCutOut1Exit", &TfmMain::cvdFirHighCutOut1Exit)
        .method("cvdFirHighCutOut1KeyDown", &TfmMain::cvdFirHighCutOut1KeyDown)
        .method("rzbFirBypassOut1Click", &TfmMain::rzbFirBypassOut1Click)
        .method("bnFirOKOut1Click", &TfmMain::bnFirOKOut1Click)
        .method("sbOpenFileOut1Click", &TfmMain::sbOpenFileOut1Click)
        .method("sbOpenFirFileInAClick", &TfmMain::sbOpenFirFileInAClick)
        .method("rzbFirBypassInAClick", &TfmMain::rzbFirBypassInAClick);
}
