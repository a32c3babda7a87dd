#pragma once
// Asks for the lock password while the state load of a locked processor
// waits. The processor checks it: its answer (reply 45) arrives through
// SetReplyState, and a check every 100 ms acts on it.

#include <cstdint>

#include "app/lock/PasswordCheck.h"
#include "platform/gui/Events.h"
#include "platform/gui/Form.h"

class TButton;
class TEdit;
class TLabel;
class TTimer;

class TfmLockPassWord : public TForm
{
public:
    explicit TfmLockPassWord(TComponent* Owner);

    void FormShow(TObject* Sender);
    void edNameKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void RzBmpButton1Click(TObject* Sender);
    void tmCheckTimer(TObject* Sender);
    void tmCmdTimer(TObject* Sender);
    void bnCancelClick(TObject* Sender);

    void SetReplyState(std::uint8_t value) { Check.ReplyState = value; }
    // The main window's tmPts: shows the dialog modally, unless it is
    // already open (a second lock-status answer must not stack a second
    // prompt on the first).
    void ShowForLockedLoad();

    TLabel* lblLockPassword = nullptr;
    TEdit* edName = nullptr;
    TButton* btnOK = nullptr;
    TButton* bnCancel = nullptr;
    TTimer* tmCheck = nullptr;
    TTimer* tmCmd = nullptr;

    // The answer check; after 30 checks without one the connection is given up.
    qx::PasswordCheck Check;

private:
    void resetEntry();
    void holdLink(bool hold);
};

extern TfmLockPassWord* fmLockPassWord;
