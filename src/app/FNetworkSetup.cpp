/*
 * A dialog for the device id and the device's IPv4 address. FormShow splits the host's packed
 * 32-bit address into the four octet edits and translates the captions. bnSetClick reads and
 * range-checks the id and the octets before it applies anything. It then hands the id to the host.
 * Only in manual mode with no live link does it rebuild the address and restart the host's network
 * socket on it. The edit handlers select the text on entry and pull values into range on leaving
 * or on Enter, and SetUpFor and the radio buttons decide which edits may be changed.
 */
#include "app/FNetworkSetup.h"

#include "app/ConnectionHost.h"
#include "platform/gui/Button.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GroupBox.h"
#include "platform/gui/Label.h"
#include "platform/gui/RadioButton.h"
#include "platform/net/ClientSocket.h"
#include "platform/text/NumberText.h"

#include <array>

TfmNetworkSetup* fmNetworkSetup = nullptr;

namespace {

// Character code of the Enter key as the key-press handlers receive it.
constexpr char16_t kEnter = 13;
// Device ids run from 1 to 250; bnSetClick and both edId handlers enforce this range.
constexpr int kMaxId = 250;
constexpr int kMaxOctet = 255;

// The octet handlers act on whichever edit raised the event, found through the sender.
TEdit* editOf(TObject* sender) { return dynamic_cast<TEdit*>(sender); }

// Leaving an edit or pressing Enter in it pulls a value over the limit back to it.
bool capAt(TEdit& edit, int limit)
{
    // Only the upper limit is enforced: "300" becomes "255", while "-5" stays as typed; the result
    // tells the caller whether the text was rewritten.
    if (StrToInt(edit.Text()) <= limit)
        return false;
    edit.SetText(std::to_string(limit));
    return true;
}

} // namespace

TfmNetworkSetup::TfmNetworkSetup(TComponent* Owner) : TForm(Owner) { LoadLayout("FNetworkSetup"); }

// Renders the host's packed 32-bit address as text.
std::string TfmNetworkSetup::FormatDeviceAddress() const { return qx::deviceAddressText(host_->GetDeviceAddress()); }

void TfmNetworkSetup::setCaption(TControl* control, const char* id)
{
    control->SetCaption(std::string(host_->Translate(id)));
}

void TfmNetworkSetup::FormShow(TObject*)
{
    if (!host_)
        return; // shown on its own (a screenshot): the layout's texts stay
    // The address is packed with the first octet in the high byte.
    const std::uint32_t a = host_->GetDeviceAddress();
    const std::array<TEdit*, 4> octets = {edIp1, edIp2, edIp3, edIp4};
    for (int i = 0; i < 4; ++i)
        octets[static_cast<std::size_t>(i)]->SetText(std::to_string(a >> (24 - 8 * i) & 0xFF));
    setCaption(this, "SID_SET_NETWORK");
    setCaption(rbManualSetting, "SID_MANU_NETWORK");
    setCaption(rbAutoSetting, "SID_AUTO_NETWORK");
    setCaption(gbIdSetting, "SID_INPUT_ID");
    setCaption(gbIpSetting, "SID_IP_ADDRESS");
    setCaption(lbMessage, "SID_NUMBER");
    setCaption(bnSet, "SID_SET");
    setCaption(bnExit, "SID_EXIT");
}

// Restores edId from the id the host holds, throwing away whatever was typed.
void TfmNetworkSetup::showCurrentId() { edId->SetText(std::to_string(host_->GetDeviceId())); }

void TfmNetworkSetup::bnSetClick(TObject*)
{
    // Every field is read before anything is applied: a field that is not a
    // number stops here with the conversion error.
    const int id = StrToInt(edId->Text());
    // The octets are read and applied only in manual mode while the host reports no connection;
    // otherwise they stay zero and are ignored.
    const bool addressWanted = rbManualSetting->Checked() && !host_->IsConnected();
    std::array<int, 4> o{};
    if (addressWanted) {
        const std::array<TEdit*, 4> octets = {edIp1, edIp2, edIp3, edIp4};
        // Reads from the fourth octet back to the first, so of several non-numeric fields the last
        // one raises the conversion error.
        for (std::size_t i = 4; i-- > 0;)
            o[i] = StrToInt(octets[i]->Text());
        // One octet outside 0..255 rejects the whole submission before the id is touched, using
        // the same message as a bad id.
        for (int v : o)
            if (v < 0 || v > kMaxOctet) {
                host_->ShowInformation("SID_ID_NUMBER_ERROR");
                return;
            }
    }

    bool applied = false;
    // A bad id does not block the address: with id 0 and valid octets, edId is restored, the
    // address is still applied and the dialog closes.
    if (id < 1 || id > kMaxId) {
        host_->ShowInformation("SID_ID_NUMBER_ERROR");
        showCurrentId();
    } else {
        host_->SetDeviceId(id);
        applied = true;
    }
    if (addressWanted) {
        // Octets 10, 0, 0, 5 pack to 0x0A000005.
        const std::uint32_t address = static_cast<std::uint32_t>(o[0]) << 24 |
                                      static_cast<std::uint32_t>(o[1]) << 16 |
                                      static_cast<std::uint32_t>(o[2]) << 8 | static_cast<std::uint32_t>(o[3]);
        const std::string text = qx::deviceAddressText(address);
        TClientSocket& socket = host_->NetSocket();
        // The socket is switched off before the address changes and on again after, so it
        // reconnects to the new address.
        socket.SetActive(false);
        socket.SetAddress(text);
        host_->SetDeviceAddress(address);
        host_->ShowIpText("IP : " + text);
        applied = true;
        socket.SetActive(true);
    }
    if (applied) {
        // The mode is stored as 1 or 0 only when something was applied; when nothing was, the
        // dialog stays open.
        host_->SetAutoAddressMode(rbAutoSetting->Checked() ? 1 : 0);
        Close();
    }
}

void TfmNetworkSetup::bnExitClick(TObject*)
{
    showCurrentId();
    Close();
}

void TfmNetworkSetup::edIdEnter(TObject*) { edId->SelectAll(); }

void TfmNetworkSetup::edIdMouseDown(TObject*, TMouseButton, TShiftState, int, int) { edId->SelectAll(); }

void TfmNetworkSetup::edIdExit(TObject*)
{
    const int value = StrToInt(edId->Text());
    if (value > kMaxId || value < 1) {
        // The nearest bound replaces an out-of-range id: 300 becomes 250, and 0 or a negative
        // value becomes 1.
        edId->SetText(value > kMaxId ? std::to_string(kMaxId) : "1");
        edId->SelectAll();
    }
}

void TfmNetworkSetup::edIdKeyPress(TObject*, char16_t& Key)
{
    if (Key != kEnter)
        return;
    const int value = StrToInt(edId->Text());
    if (value > kMaxId)
        edId->SetText(std::to_string(kMaxId));
    else if (value <= 0)
        edId->SetText("1");
    // Unlike on leaving the edit, Enter selects the text even when nothing changed.
    edId->SelectAll();
}

void TfmNetworkSetup::edIp1Enter(TObject* Sender) { editOf(Sender)->SelectAll(); }

void TfmNetworkSetup::edIp1MouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    editOf(Sender)->SelectAll();
}

void TfmNetworkSetup::edIp1Exit(TObject* Sender)
{
    TEdit& edit = *editOf(Sender);
    if (capAt(edit, kMaxOctet))
        edit.SelectAll();
}

void TfmNetworkSetup::edIp1KeyPress(TObject* Sender, char16_t& Key)
{
    if (Key != kEnter)
        return;
    TEdit& edit = *editOf(Sender);
    capAt(edit, kMaxOctet);
    edit.SelectAll();
}

void TfmNetworkSetup::SetUpFor(bool online)
{
    gbIpSetting->SetEnabled(!online);
    rbManualSetting->SetEnabled(!online);
    rbAutoSetting->SetEnabled(!online);
    // The address and the id are editable only offline and in manual mode, so a live link also
    // locks the id edit.
    const bool editable = !online && !rbAutoSetting->Checked();
    SetAddressEditable(editable);
    SetIdEditable(editable);
}

void TfmNetworkSetup::SetAddressEditable(bool editable)
{
    for (TEdit* edit : {edIp1, edIp2, edIp3, edIp4}) {
        edit->SetEnabled(editable);
        // Disabled edits are greyed out.
        edit->SetColor(editable ? clWindow : clSilver);
    }
}

void TfmNetworkSetup::SetIdEditable(bool editable)
{
    edId->SetEnabled(editable);
    edId->SetColor(editable ? clWindow : clSilver);
}

// The radio buttons change only the address edits; the mode itself is stored when Set applies
// something.
void TfmNetworkSetup::rbManualSettingClick(TObject*) { SetAddressEditable(true); }

void TfmNetworkSetup::rbAutoSettingClick(TObject*) { SetAddressEditable(false); }
