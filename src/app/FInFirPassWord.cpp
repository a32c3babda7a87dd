/*
 * Runs the input-FIR access dialog, whose captions come from the main window's translations.
 * Typing the access code and pressing OK or Enter shows the four curve selectors on the main
 * window, hides its InFir menu item and closes the dialog. A wrong code opens the shared
 * information dialog instead. Each showing puts a masked placeholder in the entry box, already
 * selected.
 */
#include "app/FInFirPassWord.h"

#include "app/FMain.h"
#include "app/SmallWindows.h"
#include "codec/CmMcs.h"
#include "controls/buttons/rz/RzBmpBtn.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Label.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/PropertyRegistry.h"
#include "platform/gui/PropertyBuilder.h"
#include "platform/gui/Shape.h"
#include "platform/gui/Timer.h"

#include <string>

// Global instance pointer; it stays null until something outside this file sets it.
TfmInFirPassWord* fmInFirPassWord = nullptr;

namespace {

// Placeholder put in the entry box at each showing. It never matches the access code, so pressing
// OK without typing fails.
constexpr const char* kHiddenEntry = "****";
constexpr std::uint8_t kPresetFlagsRequest = 0x22;
// The four main-window controls that a correct code makes visible, looked up by name one at a
// time.
constexpr const char* kSelectors[] = {"rzgFftShowCurveInA", "rzgFftShowCurveInB", "rzgFftShowCurveInC",
                                      "rzgFftShowCurveInD"};

} // namespace

// The layout is loaded in the constructor, so the named components exist before any handler runs.
TfmInFirPassWord::TfmInFirPassWord(TComponent* Owner) : TForm(Owner) { LoadLayout("FInFirPassWord"); }

void TfmInFirPassWord::FormShow(TObject*)
{
    // Without a main window the captions keep the layout's text, but the entry is still reset.
    if (fmMain) {
        SetCaption(std::string(fmMain->Translate("SID_IN_FIR_TITLE")));
        lbInFirPassword->SetCaption(std::string(fmMain->Translate("SID_IN_FIR_PASSWORD")));
        btnOK->SetCaption(std::string(fmMain->Translate("SID_EXIT_OK")));
        bnCancel->SetCaption(std::string(fmMain->Translate("SID_EXIT_CANCEL")));
    }
    resetEntry();
}

// Select-all after the focus means the first key typed replaces the placeholder instead of adding
// to it.
void TfmInFirPassWord::resetEntry()
{
    edName->SetText(kHiddenEntry);
    edName->SetFocus();
    edName->SelectAll();
}

void TfmInFirPassWord::edNameKeyDown(TObject*, Word& Key, TShiftState)
{
    // Enter goes through the OK button's click, so both paths run the same check.
    if (Key == VK_RETURN)
        btnOK->Click();
}

void TfmInFirPassWord::btnOKClick(TObject*)
{
    // A selector or menu item that cannot be found is skipped, and the dialog closes either way.
    if (edName->Text() == qx::kInputFirAccessCode) {
        if (fmMain) {
            for (const char* name : kSelectors)
                if (auto* selector = qx::findComponent<TControl>(*fmMain, name))
                    selector->SetVisible(true);
            if (auto* item = qx::findComponent<TMenuItem>(*fmMain, "InFir"))
                item->SetVisible(false);
        }
        Close();
        return;
    }
    // A wrong code with no information dialog available does nothing: the dialog stays open and
    // the entry is left unchanged.
    if (!fmInformation)
        return;
    fmInformation->lbMessage->SetCaption("Password Error!!");
    // ShowModal returns only when the user closes the message box. The caption is then set back so
    // the shared dialog does not keep the password text for its next showing.
    fmInformation->ShowModal();
    fmInformation->lbMessage->SetCaption("You Must Connect First !!");
}

void TfmInFirPassWord::bnCancelClick(TObject*) { Close(); }

void TfmInFirPassWord::RzBmpButton1Click(TObject*)
{
    if (fmMain) {
        const auto code = TfmMain::ToAnsiBuffer(edName->Text());
        fmMain->SendCommand(CM_MCS_PASS_SUBMIT(fmMain->GetDeviceId(), 0, code.get()), true);
    }
    Check.Start();
    tmCheck->SetEnabled(true);
}

void TfmInFirPassWord::tmCheckTimer(TObject*)
{
    switch (Check.Tick(*tmCheck, *tmCmd)) {
    case qx::PasswordCheck::Step::Refused:
        qx::showPasswordRefused();
        resetEntry();
        break;
    case qx::PasswordCheck::Step::TimedOut:
        qx::showCheckTimedOut();
        bnCancel->Click();
        break;
    default:
        break;
    }
}

void TfmInFirPassWord::tmCmdTimer(TObject*)
{
    tmCmd->SetEnabled(false);
    if (fmMain)
        fmMain->SendCommand(CM_MCS_CMD(fmMain->GetDeviceId(), kPresetFlagsRequest), false);
    Close();
}

// Maps the handler and component names the layout refers to onto this dialog's members.
void qx::registerInFirPassWord()
{
    using T = TfmInFirPassWord;
    registerClass<T, TForm>("TfmInFirPassWord")
        .method("FormShow", &T::FormShow)
        .method("edNameKeyDown", &T::edNameKeyDown)
        .method("btnOKClick", &T::btnOKClick)
        .method("bnCancelClick", &T::bnCancelClick)
        .method("RzBmpButton1Click", &T::RzBmpButton1Click)
        .method("tmCheckTimer", &T::tmCheckTimer)
        .method("tmCmdTimer", &T::tmCmdTimer)
        .field("imBase", &T::imBase)
        .field("lbInFirPassword", &T::lbInFirPassword)
        .field("edName", &T::edName)
        .field("btnOK", &T::btnOK)
        .field("bnCancel", &T::bnCancel)
        .field("tmCheck", &T::tmCheck)
        .field("tmCmd", &T::tmCmd);
}
