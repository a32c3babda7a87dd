// The input-FIR access dialog's processor check, which no control starts:
// its handler called on the program's windows online with the simulator
// program, the code submitted on the link, and the check timer's 100 ms
// ticks moved on the timers' clock. Nothing in the program sets the check's
// reply state, so the check ends in "Check Time Out!"; a reply state put in
// by hand takes the other roads.

#include "ProgramWithSimProgram.h"
#include "app/FInFirPassWord.h"
#include "platform/gui/Edit.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ScriptedDialogService.h"
#include "platform/sync/Clock.h"

#include <memory>

namespace {

constexpr std::uint8_t kPasswordSubmit = 0x2D;
constexpr std::uint8_t kPresetFlags = 0x22;

class InputFirCheck : public ProgramWithSimProgram
{
protected:
    // Online with the simulator; from then on the dialog's timers run on a
    // clock the test moves, and its code waits in the box.
    void SetUp() override
    {
        ProgramWithSimProgram::SetUp();
        startSimProgram({});
        ASSERT_TRUE(runUntil(stateLoaded, "the state load"));
        clock = std::make_unique<qx::ManualClock>(qx::Clock::system().nowMs()); // the timers keep their times
        qx::setTimerClock(*clock);
        fmInFirPassWord->Show();
        fmInFirPassWord->edName->SetText("2963");
    }
    void TearDown() override
    {
        qx::setTimerClock(qx::Clock::system());
        ProgramWithSimProgram::TearDown();
    }

    // The check submits the code; it reaches the processor.
    void startCheck()
    {
        const int submitted = received(kPasswordSubmit);
        fmInFirPassWord->RzBmpButton1Click(nullptr);
        EXPECT_EQ(fmInFirPassWord->Check.ReplyState, qx::PasswordCheck::kWaiting);
        EXPECT_EQ(fmInFirPassWord->Check.CheckCount, 0);
        EXPECT_TRUE(fmInFirPassWord->tmCheck->Enabled());
        EXPECT_TRUE(runUntil([&] { return received(kPasswordSubmit) == submitted + 1; }, "the code at the processor"));
    }
    // Lets 100 ms pass on the timers' clock.
    void tick()
    {
        clock->advance(100);
        qx::fireDueTimers();
    }

    std::unique_ptr<qx::ManualClock> clock;
    qx::ScriptedDialogService messages;
};

TEST_F(InputFirCheck, WithoutAReplyStateTheCheckTimesOutAfterThirtyChecks)
{
    startCheck();
    for (int check = 1; check <= qx::PasswordCheck::kMaxChecks; ++check)
        tick();
    EXPECT_TRUE(messages.messageBoxes.empty()) << "30 checks still wait";
    EXPECT_EQ(fmInFirPassWord->Check.CheckCount, 30);
    EXPECT_TRUE(fmInFirPassWord->tmCheck->Enabled());

    tick();
    ASSERT_EQ(messages.messageBoxes.size(), 1U);
    EXPECT_EQ(messages.messageBoxes[0].text, "Check Time Out!");
    EXPECT_FALSE(fmInFirPassWord->tmCheck->Enabled());
    EXPECT_FALSE(fmInFirPassWord->Visible()) << "Cancel was clicked";
}

TEST_F(InputFirCheck, AnAcceptedCodeAsksForThePresetFlagsAndCloses)
{
    startCheck();
    fmInFirPassWord->Check.ReplyState = qx::PasswordCheck::kAccepted;
    const int asked = received(kPresetFlags);
    tick();
    EXPECT_FALSE(fmInFirPassWord->tmCheck->Enabled());
    EXPECT_TRUE(fmInFirPassWord->tmCmd->Enabled());
    EXPECT_TRUE(fmInFirPassWord->Visible());
    tick();
    EXPECT_FALSE(fmInFirPassWord->tmCmd->Enabled());
    EXPECT_FALSE(fmInFirPassWord->Visible());
    EXPECT_TRUE(runUntil([&] { return received(kPresetFlags) == asked + 1; }, "0x22 at the processor"));
    EXPECT_TRUE(messages.messageBoxes.empty());
}

TEST_F(InputFirCheck, ARefusedCodeIsToldAndTheBoxResetForAnotherTry)
{
    startCheck();
    fmInFirPassWord->Check.ReplyState = qx::PasswordCheck::kRefused;
    tick();
    ASSERT_EQ(messages.messageBoxes.size(), 1U);
    EXPECT_EQ(messages.messageBoxes[0].text, "Password Error!!");
    EXPECT_EQ(messages.messageBoxes[0].flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(fmInFirPassWord->edName->Text(), "****");
    EXPECT_TRUE(fmInFirPassWord->Visible());
    EXPECT_FALSE(fmInFirPassWord->tmCheck->Enabled());
    EXPECT_FALSE(fmInFirPassWord->tmCmd->Enabled());
}

TEST_F(InputFirCheck, AnyOtherReplyStateEndsTheCheckQuietly)
{
    startCheck();
    fmInFirPassWord->Check.ReplyState = 7;
    tick();
    tick();
    EXPECT_TRUE(messages.messageBoxes.empty());
    EXPECT_TRUE(fmInFirPassWord->Visible());
    EXPECT_FALSE(fmInFirPassWord->tmCheck->Enabled());
    EXPECT_FALSE(fmInFirPassWord->tmCmd->Enabled());
}

} // namespace
