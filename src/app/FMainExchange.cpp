// The main window's side of the exchanges with the processor: its timers,
// the progress and information windows, the file dialogs and the meters.

#include "app/FMain.h"

#include "app/FNetWorkScan.h"
#include "app/SmallWindows.h"
#include "app/lock/FLockMode.h"
#include "app/lock/FLockPassWord.h"
#include "app/lock/FLockSetup.h"
#include "app/presets/FFactory.h"
#include "app/presets/FRecallPreset.h"
#include "app/presets/FStorePreset.h"
#include "app/presets/PresetDialogs.h"
#include "link/LinkRouter.h"
#include "model/LUnitControl.h"
#include "model/MeterMonitor.h"
#include "model/NameText.h"
#include "model/PresetCommands.h"
#include "model/PresetFileTransfer.h"
#include "model/ReplyDispatcher.h"
#include "model/UnitDownload.h"
#include "model/UnitUpload.h"
#include "platform/gui/Application.h"
#include "platform/gui/Control.h"
#include "platform/gui/Label.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/OpenDialog.h"
#include "platform/gui/StatusBar.h"
#include "platform/gui/Timer.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

namespace {

// SetTimerEnabled indexes this array with the ExchangeTimer value cast to int, so the names must
// stay in the enumerators' value order: the enumerator whose value is 4 reaches "tmDisconnect". A
// value of 9 or more has no name here.
constexpr const char* kTimerNames[] = {"tmComScan",    "tmProcessShow",     "tmPts",    "tmInLevelDet", "tmDisconnect",
                                       "tmDownloadEnd", "tmPresetLoadCount", "tmUpload", "tmMipsFlash"};

} // namespace

// Without a reply dispatcher this returns a value-initialised state shared by every call, so
// IsOnline and tmPtsTimer can read its fields before any exchange exists, with no null check.
const qx::ExchangeState& TfmMain::Exchange() const
{
    static const qx::ExchangeState kOffline{};
    return Replies ? Replies->state() : kOffline;
}

bool TfmMain::IsOnline() const { return Exchange().online; }

// A name with no timer found is skipped silently, as in stopTimer.
void TfmMain::SetTimerEnabled(qx::ExchangeTimer which, bool enabled)
{
    if (TTimer* t = timer(kTimerNames[static_cast<int>(which)]))
        t->SetEnabled(enabled);
}

void TfmMain::stopTimer(std::string_view name)
{
    if (TTimer* t = timer(name))
        t->SetEnabled(false);
}

// Shows the progress window unless the exchange that asked for it has
// already ended: a window shown after its transfer would have no way out.
void TfmMain::tmProcessShowTimer(TObject*)
{
    // The timer is stopped first, so it acts once per arming; ProgressWanted then tells whether
    // the exchange still wants the window.
    stopTimer("tmProcessShow");
    if (fmProcess && Replies && Replies->ProgressWanted())
        fmProcess->ShowModal();
}

void TfmMain::tmInLevelDetTimer(TObject*) { Replies->meters().OnMeterPollTimer(); }
void TfmMain::tmMipsFlashTimer(TObject*) { Replies->meters().OnMipsFlashTimer(); }

void TfmMain::tmPresetLoadCountTimer(TObject*) { Replies->presets().OnPresetLoadCountTimer(); }

void TfmMain::tmUploadTimer(TObject*)
{
    // Stopping the timer before the step makes each arming run OnUploadTimer once; tmDownloadEnd
    // below keeps the same order.
    stopTimer("tmUpload");
    Replies->upload().OnUploadTimer();
}

void TfmMain::tmDownloadEndTimer(TObject*)
{
    stopTimer("tmDownloadEnd");
    Replies->download().OnDownloadEndTimer();
}

void TfmMain::OpenClick(TObject*) { Replies->presetFile().OpenClick(); }
void TfmMain::SaveClick(TObject*) { Replies->presetFile().SavePresetFile(); }
void TfmMain::UploadClick(TObject*) { Replies->upload().UploadUnit(); }
void TfmMain::DownloadClick(TObject*) { Replies->download().DownloadUnitFile(); }
void TfmMain::FactoryDefaultClick(TObject*) { Replies->presets().FactoryDefaultClick(); }

// With no progress window both queries give 0, and the setters below do nothing.
int TfmMain::ProgressPosition() const { return fmProcess ? fmProcess->Position() : 0; }
int TfmMain::ProgressMax() const { return fmProcess ? fmProcess->Max() : 0; }

void TfmMain::SetProgressPosition(int position)
{
    if (fmProcess)
        fmProcess->SetPosition(position);
}

void TfmMain::SetProgressMax(int maximum)
{
    if (fmProcess)
        fmProcess->SetMax(maximum);
}

void TfmMain::SetStatusText(std::string_view stringId)
{
    if (fmProcess && fmProcess->StatusBar)
        fmProcess->StatusBar->SetSimpleText(std::string(Translate(stringId)));
}

// The transfer that opened the progress window has ended or failed: the
// window goes, also when it was still waiting for its show timer.
void TfmMain::CloseProgressWindow()
{
    stopTimer("tmProcessShow");
    if (fmProcess && fmProcess->Visible())
        fmProcess->Close();
}

void TfmMain::ShowProgressWindow(bool modal)
{
    // A window already showing is left alone, so a second request neither shows it again nor
    // switches it between modal and modeless.
    if (!fmProcess || fmProcess->Visible())
        return;
    if (modal)
        fmProcess->ShowModal();
    else
        fmProcess->Show();
}

// The result is narrowed to an unsigned char. The scan dialog's connect timer takes 1 as success
// and closes; any other value moves on to the next probe or ends the scan.
void TfmMain::NotifyConnectResult(int result)
{
    if (fmNetwork)
        fmNetwork->NotifyConnectResult(static_cast<unsigned char>(result));
}

void TfmMain::ShowOnline()
{
    setCaption("rzbMenuLink", "SID_ONLINE");
    setCaption("Connected", "SID_DISCONNECT");
    // This stays empty for any link kind other than these three, which blanks the lbShowIp label;
    // for a network link it reads "IP : " followed by the address text.
    std::string where;
    const qx::LinkKind kind = Router->Kind();
    if (kind == qx::LinkKind::Serial)
        where = ComPortName;
    else if (kind == qx::LinkKind::Usb)
        where = "USB";
    else if (kind == qx::LinkKind::Net)
        where = "IP : " + qx::deviceAddressText(DeviceAddress);
    if (TControl* status = control("lbShowIp"))
        status->SetCaption(where);
}

// The connection dialog is hidden first: the message shows over the main window.
void TfmMain::ShowModelError(std::string_view stringId)
{
    if (fmNetwork)
        fmNetwork->Hide();
    ShowInformation(stringId);
}

// The exchange waits while the user reads the message: the link neither
// times out nor polls meanwhile.
void TfmMain::ShowInformation(std::string_view stringId)
{
    if (!fmInformation)
        return;
    fmInformation->lbMessage->SetCaption(std::string(Translate(stringId)));
    // The pause lives until this function returns, so it covers the whole time the modal dialog is
    // open and ends as soon as the dialog closes.
    const qx::LinkRouter::TimeoutPause pause(*Router);
    fmInformation->ShowModal();
}

void TfmMain::ShowFactoryDialog()
{
    if (fmFactory)
        fmFactory->ShowModal();
}

void TfmMain::bStoreClick(TObject*)
{
    if (!fmStorePreset)
        return;
    fmStorePreset->lPresetSelect->SetCaption("Store Preset");
    fmStorePreset->ShowModal();
}

void TfmMain::bRecallClick(TObject*)
{
    if (!fmRecallPreset)
        return;
    fmRecallPreset->lPresetSelect->SetCaption("Recall Preset");
    fmRecallPreset->ShowModal();
}

void TfmMain::UnitClick(TObject*)
{
    if (fmLockSetup)
        fmLockSetup->ShowModal();
}

void TfmMain::LockModeClick(TObject*)
{
    if (fmLockMode)
        fmLockMode->ShowModal();
}

void TfmMain::tmPtsTimer(TObject*)
{
    stopTimer("tmPts");
    // The timer is stopped first, so it fires once per arming; the password dialog opens only if
    // the exchange is at the locked step when the timer fires.
    if (Exchange().ackStep != qx::kStepLocked || !fmLockPassWord)
        return;
    fmLockPassWord->ShowForLockedLoad();
}

// Unlike the scoped pauses, this one is kept in userHold_ between calls. Holding twice keeps the
// one pause, and a single release ends it whatever the number of holds, so calls do not nest.
void TfmMain::HoldLinkForUser(bool hold)
{
    if (!hold)
        userHold_.reset();
    else if (!userHold_)
        userHold_ = std::make_shared<qx::LinkRouter::TimeoutPause>(*Router);
}

void TfmMain::StorePreset(int row, const qx::PresetName& name) { Replies->presets().StorePreset(row, name); }
void TfmMain::RecallPreset(int row) { Replies->presets().RecallPreset(row); }
void TfmMain::LoadFactoryDefault() { Replies->presets().LoadFactoryDefault(); }
// This only arms the tmDisconnect timer; the link is not closed within this call.
void TfmMain::StartDisconnect() { SetTimerEnabled(qx::ExchangeTimer::Disconnect, true); }
void TfmMain::ResumeStateLoad() { Replies->StartStateLoad(false); }

void TfmMain::SetLockModeVisible(bool visible)
{
    if (TMenuItem* m = menuItem("LockMode"))
        m->SetVisible(visible);
}

void TfmMain::SetUnlockReplyState(int state)
{
    if (fmLockPassWord)
        fmLockPassWord->SetReplyState(static_cast<std::uint8_t>(state));
}

// Filling every control from the model comes with the channel editors.
void TfmMain::ReenableLinkControls()
{
    if (TControl* link = control("rzbMenuLink"))
        link->SetEnabled(true);
    if (TMenuItem* m = menuItem("Connected"))
        m->SetEnabled(true);
}

// The first file dialog of a run opens in the working folder the program was
// started in; each later one, of any kind, in the folder of the file last
// chosen. The working folder itself is never changed.
std::optional<std::filesystem::path> TfmMain::ChooseFile(qx::FileDialog dialog)
{
    // The dialog kind picks three things: open or save dialog, preset or unit filter and
    // extension, and the option added below. SaveUnit, for instance, gives a save dialog for *.unt
    // with extension unt and an overwrite prompt. OpenFirCoefficients gives an open dialog with a
    // csv and txt filter and no default extension.
    const bool preset = dialog == qx::FileDialog::OpenPreset || dialog == qx::FileDialog::SavePreset;
    const bool save = dialog == qx::FileDialog::SavePreset || dialog == qx::FileDialog::SaveUnit;
    std::unique_ptr<TOpenDialog> chooser = save ? std::make_unique<TSaveDialog>(nullptr)
                                                : std::make_unique<TOpenDialog>(nullptr);
    if (dialog == qx::FileDialog::OpenFirCoefficients) {
        chooser->SetFilter("FIR files (*.csv)|*.Csv|FIR files (*.txt)|*.Txt");
        chooser->SetFileName("*.csv");
    } else {
        chooser->SetFilter(preset ? "Preset file (*.prs)|*.prs" : "Unit file (*.unt)|*.unt");
        chooser->SetDefaultExt(preset ? "prs" : "unt");
    }
    TOpenOptions options = chooser->Options();
    // Save dialogs ask before overwriting an existing file; open dialogs accept only a file that
    // exists.
    options << (save ? ofOverwritePrompt : ofFileMustExist);
    chooser->SetOptions(options);
    std::filesystem::path start = lastFolder_;
    if (start.empty()) {
        std::error_code ec;
        // The error_code form throws nothing: if the working folder can't be read, start stays
        // empty and an empty initial folder is passed on.
        start = std::filesystem::current_path(ec);
    }
    chooser->SetInitialDir(start.string());
    const qx::LinkRouter::TimeoutPause pause(*Router);
    // Cancelling returns no path and leaves lastFolder_ as it was.
    if (!chooser->Execute())
        return std::nullopt;
    std::filesystem::path chosen(chooser->FileName());
    lastFolder_ = chosen.parent_path();
    return chosen;
}

void TfmMain::SetMainWindowEnabled(bool enabled)
{
    SetEnabled(enabled);
    if (enabled)
        SetFocus();
}

void TfmMain::ShowCurrentPreset(std::string_view number, const qx::PresetName& name)
{
    if (TControl* n = control("lbPstNum"))
        n->SetCaption(std::string(number));
    if (TControl* label = control("lbPstName"))
        label->SetCaption(qx::textOfName(name));
}

// The PEQ grids' selection comes with the equaliser editors.

void TfmMain::ShowOpenedFirFilters()
{
    // Walks the 12 channels in order and stops at the first whose graph or name label is missing,
    // leaving that channel and any later one as they were.
    for (int c = 0; c < 12; ++c) {
        const std::string s = qx::channelSuffix(c);
        TControl* graph = control("fftDraw" + s);
        TControl* name = control("lbNowFirName" + s);
        if (!graph || !name)
            return;
        graph->Invalidate();
        name->SetCaption("FirFilter");
    }
}

void TfmMain::Pause(int milliseconds)
{
    // Waits without blocking events. Each pass lets pending messages run, so timers and clicks are
    // handled during the wait, then sleeps 1 ms. A zero or negative time returns at once. Handlers
    // that run here run inside the caller.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TfmMain::SetDspText(std::string_view text)
{
    if (TControl* mips = control("lbDspMips"))
        mips->SetCaption(std::string(text));
}

void TfmMain::SetDspLabelStyle(qx::DspLabelStyle style)
{
    TControl* mips = control("lbDspMips");
    if (!mips)
        return;
    // The font is copied, changed and set back: Alarm gives red at size 12, Calm white at 10, and
    // any other style white at 12.
    TFont font = mips->Font();
    font.Color = style == qx::DspLabelStyle::Alarm ? clRed : clWhite;
    font.SetSize(style == qx::DspLabelStyle::Calm ? 10 : 12);
    mips->SetFont(font);
}
