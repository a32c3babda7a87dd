// The operation-lock dialogs: their layouts and texts, what their buttons
// and timers send, and the unlock prompt against the simulated processor
// with a lock set, from the lock-status answer to the loaded state.

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SimHarness.h"
#include "WindowSystemInput.h"
#include "app/lock/FLockMode.h"
#include "app/lock/FLockPassWord.h"
#include "app/lock/FLockSetup.h"
#include "app/lock/LockDialogHost.h"
#include "app/lock/LockDialogs.h"
#include "app/presets/DialogText.h"
#include "app/strings/TextTables.h"
#include "model/FirImage.h"
#include "platform/gui/Application.h"
#include "platform/gui/Button.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Label.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ScriptedDialogService.h"
#include "platform/gui/Timer.h"
#include "platform/sync/Clock.h"

namespace qxtest {
namespace {

// The command codes are compared with the first byte of each command that sentCommands returns.
constexpr std::uint8_t kClose = 0x11;
constexpr std::uint8_t kSetLock = 0x2F;
constexpr std::uint8_t kPassSubmit = 0x2D;
constexpr std::uint8_t kPresetFlags = 0x22;

// The main window's part, over the simulated processor: sends go to the
// simulator, the state load is the dispatcher's, the disconnect drops the
// link.
class LockHarness : public SimHarness, public qx::LockDialogHost
{
protected:
    // The forms are made before this body runs, because members are built before the constructor
    // body. registerLockDialogs runs ahead of them because `registered` is declared before the
    // three forms.
    LockHarness()
    {
        // The dialogs' timers run on the harness's manual clock, so only tick() decides when they
        // fire.
        qx::setTimerClock(clock);
        qx::setLockDialogHost(this);
        // Dialog texts come out in English, which is what the tests compare against.
        qx::setDialogTranslator([](std::string_view id) { return qx::Translate(qx::kLanguageEnglish, id); });
        // The program's global dialog pointers aim at this harness's forms, so any code that
        // reaches the dialogs through them finds these ones. ptsTimer is one such caller.
        fmLockSetup = setup.get();
        fmLockMode = mode.get();
        fmLockPassWord = unlock.get();
        // The host hands the unlock answer's state to the prompt, narrowed to a byte.
        host.onUnlockReplyState = [this](int state) {
            fmLockPassWord->SetReplyState(static_cast<std::uint8_t>(state));
        };
    }
    // This body runs before the member forms are destroyed, so the globals and the host never
    // point at freed forms. Timers return to the system clock.
    ~LockHarness() override
    {
        fmLockSetup = nullptr;
        fmLockMode = nullptr;
        fmLockPassWord = nullptr;
        qx::setLockDialogHost(nullptr);
        qx::setDialogTranslator({});
        qx::setTimerClock(qx::Clock::system());
    }

    std::uint8_t GetDeviceId() const override { return host.deviceId; }
    void SendCommand(const LCmd& command, bool urgent) override
    {
        // The flag is recorded before the send, so each entry says whether the link was held at
        // that moment.
        sentWhileHeld.push_back(linkHeld);
        host.SendCommand(command, urgent);
    }
    void StartDisconnect() override
    {
        // A disconnect is counted and the link closed. Queued sends are dropped, and the
        // dispatcher learns the link is gone.
        ++disconnects;
        linkOpen = false;
        outgoing.clear();
        dispatcher.LinkClosed();
    }
    void SetLockModeVisible(bool visible) override { host.SetLockModeVisible(visible); }
    // The state load restarts in the dispatcher, as the main window does once the unlock has
    // succeeded.
    void ResumeStateLoad() override { dispatcher.StartStateLoad(false); }
    void HoldLinkForUser(bool hold) override { linkHeld = hold; }

    // The main window's tmPts handler.
    void ptsTimer()
    {
        // The timer flag is cleared first, as the one-shot handler does. The prompt opens only
        // while the answered step is still the locked one.
        host.timers[qx::ExchangeTimer::Pts] = false;
        if (dispatcher.state().ackStep == qx::kStepLocked) {
            fmLockPassWord->ShowForLockedLoad();
        }
    }

    // Lets 100 ms pass: the dialogs' timers that are due fire.
    static void tick(qx::ManualClock& c)
    {
        // The dialogs' timers all have a 100 ms interval, so each tick fires each enabled timer
        // once.
        c.advance(100);
        qx::fireDueTimers();
    }
    void tick() { tick(clock); }

    // A text typed over what the box holds, as a user types it.
    static void type(TEdit& edit, const char* text)
    {
        // The check fails the test when the box did not take the focus, since the text then never
        // reached it.
        EXPECT_TRUE(qx::test::enterThroughWindow(edit, text, Qt::Key_unknown)) << "the box took the focus";
    }
    static void click(TControl& button) { qx::test::clickThroughWindow(button); }

    // The commands sent since the last call, by code and payload.
    std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> sentCommands()
    {
        std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> out;
        // takeSent drains what was sent, so each call returns only the commands sent after the
        // previous call.
        for (const Sent& s : takeSent()) {
            out.emplace_back(codeOf(s), payloadOf(s));
        }
        return out;
    }

    qx::ManualClock clock;
    qx::ScriptedDialogService messages;
    int disconnects = 0;
    bool linkHeld = false;
    std::vector<bool> sentWhileHeld; // for each command sent, whether the link was held
    // The comma expression registers the dialogs during member setup, before the forms below are
    // made.
    bool registered = (qx::registerLockDialogs(), true);
    std::unique_ptr<TfmLockSetup> setup{qx::newForm<TfmLockSetup>(nullptr)};
    std::unique_ptr<TfmLockMode> mode{qx::newForm<TfmLockMode>(nullptr)};
    std::unique_ptr<TfmLockPassWord> unlock{qx::newForm<TfmLockPassWord>(nullptr)};
};

using Command = std::pair<std::uint8_t, std::vector<std::uint8_t>>;
using Commands = std::vector<Command>;

// An empty subclass that gives the dialog tests their own fixture name.
class LockDialogsTest : public LockHarness
{
};

TEST_F(LockDialogsTest, LayoutsHoldTheBoxesAndTimers)
{
    // These are the layout captions before any show. The first show replaces them with the table
    // texts, as the next test shows.
    EXPECT_EQ(setup->Caption(), "Lock Setup");
    EXPECT_EQ(mode->Caption(), "Informaion");
    EXPECT_EQ(mode->lbExit->Caption(), "Select Lock Mode!");
    EXPECT_EQ(unlock->Caption(), "UnLock");
    for (TEdit* e : {setup->edName, unlock->edName}) {
        EXPECT_EQ(e->MaxLength(), 4);
        EXPECT_EQ(e->CharCase(), ecUpperCase);
    }
    EXPECT_EQ(setup->edName->Text(), "7481");
    EXPECT_EQ(unlock->edName->Text(), "****");
    EXPECT_EQ(unlock->edName->PasswordChar(), u'*');
    // The intervals match tick()'s 100 ms step.
    for (TTimer* t : {setup->tmClose, unlock->tmCheck, unlock->tmCmd}) {
        EXPECT_FALSE(t->Enabled()) << t->Name();
        EXPECT_EQ(t->Interval(), 100U) << t->Name();
    }
}

TEST_F(LockDialogsTest, EveryShowTakesItsTextsFromTheTables)
{
    // Each form loads its texts from the tables when it is shown, so one show and hide per form is
    // enough.
    for (TForm* f : std::initializer_list<TForm*>{setup.get(), mode.get(), unlock.get()}) {
        f->Show();
        f->Hide();
    }
    const std::vector<std::pair<std::string, std::string>> shown = {
        {setup->Caption(), "Lock Setting"},
        {setup->lblLockPassword->Caption(), "Lock Password"},
        {setup->btnOK->Caption(), "OK"},
        {setup->btnExit->Caption(), "Cancel"},
        {mode->Caption(), "Lock Mode"},
        {mode->lbExit->Caption(), "Select Lock Mode!"},
        {mode->btnOneTime->Caption(), "One Time"},
        {mode->btnPermanent->Caption(), "Permanent"},
        {mode->btnCancel->Caption(), "Cancel"},
        {unlock->Caption(), "UnLock Setting"},
        {unlock->lblLockPassword->Caption(), "UnLock Password"},
        {unlock->btnOK->Caption(), "OK"},
        {unlock->bnCancel->Caption(), "Cancel"},
    };
    for (const auto& [text, english] : shown) {
        EXPECT_EQ(text, english);
    }
}

TEST_F(LockDialogsTest, LockSetupSendsTheCodeClosesAndDropsTheLink)
{
    // Whatever the box holds, the show puts back the default code and selects all four characters.
    setup->edName->SetText("x");
    setup->Show();
    EXPECT_EQ(setup->edName->Text(), "7481") << "the default code at every show";
    EXPECT_EQ(setup->edName->SelLength(), 4);
    click(*setup->edName);
    // Return in the box acts as OK. It sends the code with a trailing 1, then the close command;
    // the disconnect waits for tmClose.
    qx::test::pressThroughWindow(*setup->edName, Qt::Key_Return);
    EXPECT_EQ(sentCommands(), (Commands{{kSetLock, {'7', '4', '8', '1', 1}}, {kClose, {}}}));
    EXPECT_TRUE(setup->Visible());
    EXPECT_EQ(disconnects, 0);

    // One tick fires tmClose: the link is dropped once, the dialog hides and the timer stops.
    tick();
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(setup->Visible());
    EXPECT_FALSE(setup->tmClose->Enabled());
}

TEST_F(LockDialogsTest, LockSetupTypedCodeIsUpperCaseAndAShortOnePadded)
{
    setup->Show();
    type(*setup->edName, "ab");
    click(*setup->btnOK);
    // The typed "ab" arrives upper-cased and is padded with two zero bytes up to the four-byte
    // code, still followed by 1.
    EXPECT_EQ(sentCommands(), (Commands{{kSetLock, {'A', 'B', 0, 0, 1}}, {kClose, {}}}));
}

TEST_F(LockDialogsTest, LockSetupCancelSendsNothing)
{
    setup->Show();
    click(*setup->btnExit);
    EXPECT_FALSE(setup->Visible());
    // The tick checks that no delayed close or disconnect follows a cancel.
    tick();
    EXPECT_TRUE(sentCommands().empty());
    EXPECT_EQ(disconnects, 0);
}

TEST_F(LockDialogsTest, OneTimeSendsTheDefaultCodeAndHidesTheMenuItemPermanentSendsNothing)
{
    host.lockModeVisible = true;
    mode->Show();
    // Permanent and Cancel each close the dialog without sending anything, and the menu item
    // stays.
    click(*mode->btnPermanent);
    EXPECT_FALSE(mode->Visible());
    mode->Show();
    click(*mode->btnCancel);
    EXPECT_TRUE(sentCommands().empty());
    EXPECT_TRUE(host.lockModeVisible);

    mode->Show();
    click(*mode->btnOneTime);
    EXPECT_FALSE(mode->Visible());
    EXPECT_FALSE(host.lockModeVisible);
    // One Time sends the default code with a trailing 0, where the setup dialog sends 1.
    EXPECT_EQ(sentCommands(), (Commands{{kSetLock, {'7', '4', '8', '1', 0}}}));
}

TEST_F(LockDialogsTest, UnlockWithoutAnAnswerTimesOutAndClosesTheConnection)
{
    unlock->Show();
    type(*unlock->edName, "1234");
    click(*unlock->btnOK);
    // The typed code follows a leading 0 byte.
    EXPECT_EQ(sentCommands(), (Commands{{kPassSubmit, {0, '1', '2', '3', '4'}}}));
    EXPECT_EQ(unlock->Check.ReplyState, qx::PasswordCheck::kWaiting);
    // kMaxChecks ticks still leave the check waiting. The next tick is the one that times out,
    // then sends close and drops the link.
    for (int check = 1; check <= qx::PasswordCheck::kMaxChecks; ++check) {
        tick();
    }
    EXPECT_TRUE(messages.messageBoxes.empty()) << "30 checks still wait";
    EXPECT_TRUE(unlock->tmCheck->Enabled());

    tick();
    ASSERT_EQ(messages.messageBoxes.size(), 1U);
    EXPECT_EQ(messages.messageBoxes[0].text, "Check Time Out!");
    EXPECT_EQ(sentCommands(), (Commands{{kClose, {}}}));
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(unlock->Visible());
    EXPECT_FALSE(unlock->tmCheck->Enabled());
}

TEST_F(LockDialogsTest, UnlockCancelClosesTheConnection)
{
    unlock->Show();
    // Cancel on the unlock prompt always ends the connection: close is sent and the link is
    // dropped.
    click(*unlock->bnCancel);
    EXPECT_EQ(sentCommands(), (Commands{{kClose, {}}}));
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(unlock->Visible());
}

TEST_F(LockDialogsTest, AnUnknownResultLeavesTheDialogWaitingForTheUser)
{
    unlock->Show();
    click(*unlock->btnOK);
    // State 7 is neither accepted nor refused. Both timers stop, the prompt stays open and no
    // message is shown.
    unlock->SetReplyState(7);
    tick();
    tick();
    EXPECT_TRUE(unlock->Visible());
    EXPECT_FALSE(unlock->tmCheck->Enabled());
    EXPECT_FALSE(unlock->tmCmd->Enabled());
    EXPECT_TRUE(messages.messageBoxes.empty());
}

// ---- against the simulated processor with a lock set ----

class LockedSimulatorTest : public LockHarness
{
protected:
    LockedSimulatorTest()
    {
        // The lock is set before connecting, so the lock-status answer reports locked. The sends
        // of the connection are then cleared.
        core.SetLock("1234");
        connectAndRun();
        host.sent.clear();
    }

    // The user's part while the prompt is open: a password typed and OK
    // pressed, the answer dispatched, the checks that follow.
    void enterPassword(const char* password)
    {
        EXPECT_TRUE(qx::test::enterThroughWindow(*unlock->edName, password)) << "the box took the focus";
        // run() dispatches the processor's answer to the submitted password, and tick() lets
        // tmCheck act on the reply state.
        run();
        tick();
    }
};

TEST_F(LockedSimulatorTest, TheLockStatusWaitsForThePasswordOnce)
{
    EXPECT_TRUE(dispatcher.state().online);
    EXPECT_EQ(dispatcher.state().ackStep, qx::kStepLocked);
    EXPECT_TRUE(host.timer(qx::ExchangeTimer::Pts));
    EXPECT_EQ(host.loadUnitToFormCount, 0);

    // A repeated lock-status answer is not acted on: nothing asked for it.
    host.timers[qx::ExchangeTimer::Pts] = false;
    // The Pts flag stays off, so the dispatcher did not restart the prompt's timer for this
    // answer.
    deliver(44, {0, 0, 0, 0, 0, 1, 1});
    EXPECT_FALSE(host.timer(qx::ExchangeTimer::Pts));
}

// While the prompt waits for the user the link is held; each password, and
// the state load after the right one, go out with the link running as usual.
TEST_F(LockedSimulatorTest, AWrongPasswordIsRefusedTheRightOneLoadsTheState)
{
    bool promptReopened = false;
    // The body runs from the event loop while the prompt opened by ptsTimer below waits. It plays
    // the user, and the checks after ptsTimer run only once the prompt has closed.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(unlock->Visible());
        EXPECT_EQ(unlock->edName->Text(), "****");
        EXPECT_TRUE(linkHeld) << "the prompt waits for the user";
        // The timer may fire again while the prompt is open: no second prompt.
        ptsTimer();
        // This records whether the repeated handler call hid or replaced the open prompt.
        promptReopened = !unlock->Visible();

        enterPassword("9999");
        ASSERT_EQ(messages.messageBoxes.size(), 1U);
        EXPECT_EQ(messages.messageBoxes[0].text, "Password Error!!");
        EXPECT_EQ(messages.messageBoxes[0].flags, MB_OK | MB_ICONINFORMATION);
        EXPECT_EQ(unlock->edName->Text(), "****") << "the box is reset for another try";
        EXPECT_TRUE(unlock->Visible());
        EXPECT_TRUE(linkHeld) << "the prompt waits for the user again";
        EXPECT_EQ(host.loadUnitToFormCount, 0);

        enterPassword("1234");
        EXPECT_TRUE(unlock->tmCmd->Enabled());
        // tmCmd has not fired yet. The next tick sends the preset-flags request as an ordinary,
        // non-urgent command.
        EXPECT_EQ(host.loadUnitToFormCount, 0) << "the load resumes 100 ms after the check";
        host.sent.clear();
        tick();
        const auto resumed = takeSent();
        ASSERT_FALSE(resumed.empty());
        EXPECT_EQ(codeOf(resumed[0]), kPresetFlags);
        EXPECT_FALSE(resumed[0].urgent);
        // This dispatches the load's answers, so the prompt can close with the state loaded.
        run();
    });
    ptsTimer();

    EXPECT_FALSE(promptReopened);
    EXPECT_FALSE(unlock->Visible());
    EXPECT_FALSE(linkHeld);
    EXPECT_EQ(std::count(sentWhileHeld.begin(), sentWhileHeld.end(), true), 0)
        << "no password or request of the load was sent with the link held";
    EXPECT_EQ(messages.messageBoxes.size(), 1U);
    EXPECT_EQ(disconnects, 0);
    EXPECT_EQ(host.loadUnitToFormCount, 1);
    // The loaded unit must equal the simulator's record.
    EXPECT_EQ(unit.record(), simRecord());
}

TEST_F(LockedSimulatorTest, AnAcknowledgementBeforeTheTimerKeepsThePromptClosed)
{
    // The acknowledgement moves the exchange past the locked step before the timer fires, so
    // ptsTimer opens nothing.
    deliver(1, {});
    ptsTimer();
    EXPECT_FALSE(unlock->Visible());
}

} // namespace
} // namespace qxtest
