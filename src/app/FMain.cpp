/*
 * Builds and tears down the main window and binds its layout handlers. The constructor loads the
 * layout and makes the connection devices. FormCreate sets the start state, makes the plots, the
 * unit control and the reply dispatcher, makes the window the host of the preset, lock and channel
 * dialogs and of the translator, loads the unit state into the controls and arms the start-connect
 * timer. The destructor undoes those registrations only where they still point here, then closes
 * the connection. Components are found by name, and each lookup is null-checked, so a component
 * missing from the layout only skips its step.
 */
#include "app/FMain.h"

#include "app/FHidData.h"
#include "app/SmallWindows.h"
#include "app/presets/DialogText.h"
#include "app/presets/PresetDialogs.h"
#include "app/strings/TextTables.h"
#include "codec/SharedConstants.h"
#include "link/LinkRouter.h"
#include "link/hid/ProcessorHidPort.h"
#include "link/hid/TJvHidDeviceController.h"
#include "model/LUnitControl.h"
#include "model/ReplyDispatcher.h"
#include "controls/buttons/rz/RzBmpBtn.h"
#include "editors/channel/ChannelNameEditor.h"
#include "editors/channel/DelayEditor.h"
#include "editors/channel/GainEditor.h"
#include "editors/channel/LinkEditor.h"
#include "editors/channel/MatrixEditor.h"
#include "editors/eq/CrossoverEditor.h"
#include "editors/eq/CurveOverlays.h"
#include "editors/eq/FirCoefficientEditor.h"
#include "editors/eq/GraphMouseEditor.h"
#include "editors/eq/GraphViewEditor.h"
#include "editors/eq/OutputFirEditor.h"
#include "editors/eq/PeqEditor.h"
#include "platform/gui/Application.h"
#include "platform/gui/Control.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/PropertyRegistry.h"
#include "platform/gui/PropertyBuilder.h"
#include "platform/gui/RadioButton.h"
#include "platform/gui/Timer.h"
#include "platform/text/AnsiCodePage.h"
#include "response/FrequencyGrid.h"
#include "response/Plot.h"

#include <string>

TfmMain* fmMain = nullptr;

namespace {

// One entry per preset in PresetFirBlocks, which is sized to this count at construction.
constexpr int kPresetCount = 20;
// Same address as kDefaultAddressText, packed with the first octet in bits 24-31: 192, 168, 1, 101
// are 0xC0, 0xA8, 0x01, 0x65, giving 0xC0A80165. deviceAddressText turns it back into the text.
constexpr std::uint32_t kDefaultAddress = (192U << 24) | (168U << 16) | (1U << 8) | 101U;
constexpr const char* kDefaultAddressText = "192.168.1.101";
// The TCP port given to ClientSocket in FormCreate.
constexpr int kProcessorPort = 9761;

} // namespace

TfmMain::TfmMain(TComponent* Owner) : TForm(Owner)
{
    // The layout goes first, so the named components exist for every later lookup.
    LoadLayout("FMain");
    PresetFirBlocks.resize(kPresetCount);
    makeConnectionDevices();
}

// The main window lives until the process ends; FormClose has closed the
// links by then.
TfmMain::~TfmMain()
{
    // Each global is cleared only while it still points at this window, so another window's
    // registration is left in place.
    if (fmMain == this)
        fmMain = nullptr;
    // The translator lambda set in FormCreate captures this window, so it is reset along with the
    // preset host and can never call into a destroyed window.
    if (qx::presetDialogHost() == this) {
        qx::setPresetDialogHost(nullptr);
        qx::setDialogTranslator({});
    }
    if (qx::lockDialogHost() == this)
        qx::setLockDialogHost(nullptr);
    if (qx::channelDialogHost() == this)
        qx::setChannelDialogHost(nullptr);
    if (fmHidData)
        fmHidData->OnShownChange = nullptr;
    qx::setThreadStopAtExit(nullptr);
    // Runs last, after every host pointer to this window has been dropped.
    closeConnection();
}

void TfmMain::FormCreate(TObject*)
{
    SetCaption(std::string(qx::kWindowTitle) + " " + std::string(qx::kVersionText));
    // Device ids run from 1 to 254, and the window starts on id 1.
    SetDeviceId(1);
    DragHandle = -1;
    CurrentPage = kPageGain;
    // Channels 0-3 are the inputs and 4 onward the outputs, so 4 is the first output and 0 the
    // first input.
    ShownCompOutput = 4;
    ShownGateInput = 0;
    ShownLimitOutput = 4;
    if (TControl* c = control("rzgFftInA"))
        c->Show();
    if (TControl* c = control("rzgParamGain"))
        c->Show();

    // Keeps the current position but forces the design size of 1125 by 727. ExtraHeight 0 means no
    // height has been added to the layout yet.
    SetBounds(Left(), Top(), kDesignWidth, kDesignHeight);
    if (TControl* preset = control("rzgPreset"))
        preset->SetTop(626);
    ExtraHeight = 0;

    // Index c below kChannelCount draws channel c's graph, kChannelCount the input gain overview,
    // and the next index the output gain overview.
    for (int c = 0; c < kPlotCount; ++c) {
        const std::string graph = c < qx::kChannelCount ? "fftDraw" + qx::channelSuffix(c)
                                                        : c == qx::kChannelCount ? "fftDrawGainIn" : "fftDrawGainOut";
        Plots[static_cast<std::size_t>(c)] = qx::makeMagnitudePlot(control(graph));
    }
    // The frequency grid every curve is computed on, made with the window (about
    // 1 ms): the first unit loaded, preset opened or band edited needs it, and
    // it would otherwise be made inside that first state load's fill.
    qx::frequencyGrid();

    // English is checked and the other two languages unchecked before ApplyLanguage sets the
    // captions from Language.
    Language = std::string(qx::kLanguageEnglish);
    for (const char* item : {"ChineseSimplified", "ChineseTraditional"})
        if (TMenuItem* m = menuItem(item))
            m->SetChecked(false);
    if (TMenuItem* m = menuItem("English"))
        m->SetChecked(true);
    ApplyLanguage();

    MipsFlashCount = 0;
    BypassImpulse = qx::unitImpulse();
    // Each channel starts with the coefficient 1.0 at tap 0, a pass-through like BypassImpulse.
    // Channels 0-3 get 2048 taps and the rest get 512.
    for (int c = 0; c < qx::kChannelCount; ++c) {
        FirCoeffs[c][0] = 1.0F;
        FirTaps[c] = c < 4 ? 2048 : 512;
    }
    qx::seedTransferPlots(control("ipComp"), control("ipLimit"), control("ipGate"));

    // These registrations are undone by the destructor only while they still name this window.
    qx::setPresetDialogHost(this);
    qx::setLockDialogHost(this);
    qx::setChannelDialogHost(this);
    qx::setDialogTranslator([this](std::string_view id) { return Translate(id); });
    // UnitControl must exist before Replies, which keeps a reference to it.
    UnitControl = std::make_unique<LUnitControl>(this);
    Replies = std::make_unique<qx::ReplyDispatcher>(*this, *UnitControl, FirCoeffs);
    // IsInitialising reports true for the whole first load, so the shown-state code can tell this
    // load apart from user edits.
    Initialising = true;
    ClearPeqSelection();
    LoadUnitToForm();
    Initialising = false;

    for (const char* box : {"rzgFftGain", "rzgParamGain"})
        if (TControl* c = control(box))
            c->BringToFront();

    // The timer's handler turns it off and presses the link button, which opens the connection
    // dialog.
    if (TTimer* start = timer("tmStartConnect"))
        start->SetEnabled(true);
    RefreshGainOverlays();
    // The gain overviews show In A's and Out 1's curves.
    Plots[qx::kChannelCount]->DrawSection(0, Plot::channelColour(0));
    Plots[qx::kChannelCount + 1]->DrawSection(qx::kInputCount, Plot::channelColour(qx::kInputCount));

    ClientSocket->SetPort(kProcessorPort);
    ClientSocket->SetAddress(kDefaultAddressText);
    DeviceAddress = kDefaultAddress;
    if (TMenuItem* m = menuItem("NetworkSetup"))
        m->SetVisible(true);
    Replies->meters().ResetMeters();

    // If picture sharing stopped at a missing button, FormCreate returns here and rbShowEqFirOut1
    // keeps the enabled state the layout gave it.
    if (!shareButtonPictures())
        return;
    if (auto* rb = qx::findComponent<TRadioButton>(*this, "rbShowEqFirOut1"))
        rb->SetEnabled(true);
}

namespace {

using Kind = TRzButtonBitmaps::Kind;

// Gives `target` the pictures `kinds` of `source`; false when either is missing.
bool takePictures(const TComponent& owner, const std::string& target, const std::string& source,
                  std::initializer_list<Kind> kinds)
{
    // Both buttons are looked up first, so nothing is copied when either is missing.
    auto* to = qx::findComponent<TRzBmpButton>(owner, target);
    auto* from = qx::findComponent<TRzBmpButton>(owner, source);
    if (!to || !from)
        return false;
    for (Kind kind : kinds)
        to->Bitmaps()->SetPicture(kind, from->Bitmaps()->Picture(kind));
    return true;
}

// The channel buttons' four pictures; the disabled one is the source's stay-down picture.
bool takeChannelPictures(const TComponent& owner, const std::string& target, const std::string& source)
{
    if (!takePictures(owner, target, source, {TRzButtonBitmaps::kDown, TRzButtonBitmaps::kHot,
                                              TRzButtonBitmaps::kStayDown}))
        return false;
    // Looked up again without a check, which is only sound because takePictures above already
    // found both buttons.
    auto* to = qx::findComponent<TRzBmpButton>(owner, target);
    auto* from = qx::findComponent<TRzBmpButton>(owner, source);
    to->Bitmaps()->SetPicture(TRzButtonBitmaps::kDisabled, from->Bitmaps()->StayDown());
    return true;
}

} // namespace

// The page and channel buttons share the pictures of a few of them; a
// missing button ends the sharing there (false).
bool TfmMain::shareButtonPictures()
{
    const auto all = {TRzButtonBitmaps::kDown, TRzButtonBitmaps::kHot, TRzButtonBitmaps::kStayDown};
    const auto hotAndStay = {TRzButtonBitmaps::kHot, TRzButtonBitmaps::kStayDown};
    // Each step is joined with &&, so after the first failure every later copy is skipped and
    // false is returned.
    bool ok = takePictures(*this, "rzbMenuComp", "rzbMenuGain", all) &&
              takePictures(*this, "rzbMenuDelay", "rzbMenuGain", all);
    // Matrix, Gate and Limit take only the hot and stay-down pictures from Gain. Gate and Limit
    // then take their down picture from Matrix.
    for (const char* name : {"rzbMenuMatrix", "rzbMenuGate", "rzbMenuLimit"})
        ok = ok && takePictures(*this, name, "rzbMenuGain", hotAndStay);
    for (const char* name : {"rzbMenuGate", "rzbMenuLimit"})
        ok = ok && takePictures(*this, name, "rzbMenuMatrix", {TRzButtonBitmaps::kDown});
    // Channels 1-11 copy from channel 0's buttons. Input menu buttons (c below 4) copy from
    // rzbMenuInA and outputs from rzbMenuGain, so c = 5 copies its menu pictures from rzbMenuGain.
    for (int c = 1; c < 12 && ok; ++c) {
        const std::string s = qx::channelSuffix(c);
        ok = takeChannelPictures(*this, "rzbMenu" + s, c < 4 ? "rzbMenuInA" : "rzbMenuGain") &&
             takeChannelPictures(*this, "rzbPhaseBackup" + s, "rzbPhaseBackupInA") &&
             takeChannelPictures(*this, "rzbMuteBackup" + s, "rzbMuteBackupInA");
    }
    // Covers 4 letters by 8 outputs, 32 buttons in all, including rzbAMatrixOut1 copying from
    // itself.
    for (char letter = 'A'; letter <= 'D' && ok; ++letter)
        for (int n = 1; n <= 8 && ok; ++n)
            ok = takePictures(*this, std::string("rzb") + letter + "MatrixOut" + std::to_string(n), "rzbAMatrixOut1",
                              all);
    return ok;
}

void TfmMain::FormClose(TObject*, TCloseAction& Action)
{
    // The exit window is shown on every close attempt, whether or not the close goes ahead.
    if (fmExit)
        fmExit->Show();
    // The close is refused until SetExitConfirmed(true) has been called. After that the window is
    // hidden, not freed, and the links are closed.
    if (!ExitConfirmed) {
        Action = caNone;
        return;
    }
    Action = caHide;
    // Each close stops the link's worker (waiting at most 5 s) and drops
    // the frames still queued.
    Router->CloseAll();
}

// Runs 300 ms after start: presses the link button, whose handler opens the
// connection dialog.
void TfmMain::tmStartConnectTimer(TObject*)
{
    // Turned off first so the timer fires only once.
    if (TTimer* start = timer("tmStartConnect"))
        start->SetEnabled(false);
    if (auto* link = qx::findComponent<TRzBmpButton>(*this, "rzbMenuLink"))
        link->Click();
}

// Looks the id up in the table of the current Language, which ApplyLanguage and the language menu
// handlers depend on.
std::string_view TfmMain::Translate(std::string_view id) const { return qx::Translate(Language, id); }

std::unique_ptr<char[]> TfmMain::ToAnsiBuffer(std::string_view utf8) { return qx::ToAnsiBuffer(utf8); }

// A channel with a non-zero link mask leads its own group. Otherwise the same half (inputs 0-3 or
// outputs 4-11) is searched for a channel whose mask has c's bit, counted from the half's first
// channel. For example, c = 6 gives bit 1<<2 = 4, and the first h from 4 to 11 whose mask has 4
// set is returned. -1 means there is no unit control, c is out of range, or no channel holds the
// bit.
int TfmMain::GroupLeader(int c) const
{
    if (!UnitControl || c < 0 || c >= qx::kChannelCount)
        return -1;
    if (UnitControl->GetLinkMask(c) != 0)
        return c;
    const bool input = c < 4;
    const int first = input ? 0 : 4;
    const int last = input ? 3 : 11;
    const unsigned bit = 1U << (input ? c : c - 4);
    for (int h = first; h <= last; ++h)
        if (UnitControl->GetLinkMask(h) & bit)
            return h;
    return -1;
}

TControl* TfmMain::control(std::string_view name) const { return qx::findComponent<TControl>(*this, name); }

TMenuItem* TfmMain::menuItem(std::string_view name) const { return qx::findComponent<TMenuItem>(*this, name); }

TTimer* TfmMain::timer(std::string_view name) const { return qx::findComponent<TTimer>(*this, name); }

void TfmMain::ShowPresetRowName(int preset, const qx::PresetName& name) { qx::ShowPresetRowName(preset, name); }
// A menu item is preferred over a control of the same name. When neither exists, nothing changes.
void TfmMain::setCaption(std::string_view name, std::string_view id)
{
    if (TMenuItem* m = menuItem(name))
        m->SetCaption(std::string(Translate(id)));
    else if (TControl* c = control(name))
        c->SetCaption(std::string(Translate(id)));
}

// Several names share one handler: LockSetupClick runs UnitClick, and SettingIDClick,
// BlockDiagramClick and ConnectHelpClick all run DoNothingClick. The editor groups then add their
// own handlers to the same registration.
void qx::registerMainWindow()
{
    registerClass<TfmMain, TForm>("TfmMain")
        .method("FormCreate", &TfmMain::FormCreate)
        .method("FormClose", &TfmMain::FormClose)
        .method("FormResize", &TfmMain::FormResize)
        .method("tmStartConnectTimer", &TfmMain::tmStartConnectTimer)
        .method("tmProcessShowTimer", &TfmMain::tmProcessShowTimer)
        .method("tmInLevelDetTimer", &TfmMain::tmInLevelDetTimer)
        .method("tmMipsFlashTimer", &TfmMain::tmMipsFlashTimer)
        .method("tmPresetLoadCountTimer", &TfmMain::tmPresetLoadCountTimer)
        .method("tmUploadTimer", &TfmMain::tmUploadTimer)
        .method("tmDownloadEndTimer", &TfmMain::tmDownloadEndTimer)
        .method("OpenClick", &TfmMain::OpenClick)
        .method("SaveClick", &TfmMain::SaveClick)
        .method("UploadClick", &TfmMain::UploadClick)
        .method("DownloadClick", &TfmMain::DownloadClick)
        .method("FactoryDefaultClick", &TfmMain::FactoryDefaultClick)
        .method("bStoreClick", &TfmMain::bStoreClick)
        .method("bRecallClick", &TfmMain::bRecallClick)
        .method("UnitClick", &TfmMain::UnitClick)
        .method("LockSetupClick", &TfmMain::UnitClick)
        .method("LockModeClick", &TfmMain::LockModeClick)
        .method("tmPtsTimer", &TfmMain::tmPtsTimer)
        .method("rzbMenuInAClick", &TfmMain::rzbMenuInAClick)
        .method("lbMatrixFirInAClick", &TfmMain::lbMatrixFirInAClick)
        .method("lbMatrixDeqInAClick", &TfmMain::lbMatrixDeqInAClick)
        .method("lbMatrixGainInAClick", &TfmMain::lbMatrixGainInAClick)
        .method("lbMatrixGateInAClick", &TfmMain::lbMatrixGateInAClick)
        .method("lbMatrixDelayInAClick", &TfmMain::lbMatrixDelayInAClick)
        .method("lbMatrixCompOut1Click", &TfmMain::lbMatrixCompOut1Click)
        .method("lbMatrixPhaseOut1Click", &TfmMain::lbMatrixPhaseOut1Click)
        .method("lbMatrixChNameInAMouseMove", &TfmMain::lbMatrixChNameInAMouseMove)
        .method("lbMatrixChNameInAMouseLeave", &TfmMain::lbMatrixChNameInAMouseLeave)
        .method("ExitClick", &TfmMain::ExitClick)
        .method("AboutClick", &TfmMain::AboutClick)
        .method("Rs232CodeClick", &TfmMain::Rs232CodeClick)
        .method("InFirClick", &TfmMain::InFirClick)
        .method("MemoShowClick", &TfmMain::MemoShowClick)
        .method("HidDataClick", &TfmMain::HidDataClick)
        .method("ConnectedClick", &TfmMain::ConnectedClick)
        .method("SettingIDClick", &TfmMain::DoNothingClick)
        .method("BlockDiagramClick", &TfmMain::DoNothingClick)
        .method("ConnectHelpClick", &TfmMain::DoNothingClick)
        .method("InAnalogClick", &TfmMain::InAnalogClick)
        .method("InDigitalClick", &TfmMain::InDigitalClick)
        .method("OutAnalogClick", &TfmMain::OutAnalogClick)
        .method("OutDigitalClick", &TfmMain::OutDigitalClick)
        .method("ChineseSimplifiedClick", &TfmMain::ChineseSimplifiedClick)
        .method("EnglishClick", &TfmMain::EnglishClick)
        .method("rzbMenuLinkClick", &TfmMain::rzbMenuLinkClick)
        .method("tmDisconnectTimer", &TfmMain::tmDisconnectTimer)
        .method("tmLinkBrokenTimer", &TfmMain::tmLinkBrokenTimer)
        .method("tmComScanTimer", &TfmMain::tmComScanTimer)
        .method("NetworkSetupClick", &TfmMain::NetworkSetupClick);
    registerEqHandlers();
    registerChannelHandlers();
    registerGraphHandlers();
    registerFirHandlers();
    registerDynamicsHandlers();
}
