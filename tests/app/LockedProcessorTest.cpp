// A locked processor as a user meets it: the editor connects at start to the
// simulator program run with a lock, in real time; the lock-status question
// is asked once, the unlock prompt waits for the user as long as it takes,
// and the right password loads the processor's state.

#include "ProgramWithSimProgram.h"
#include "WindowSystemInput.h"
#include "app/lock/FLockPassWord.h"
#include "platform/gui/Edit.h"

#include <chrono>
#include <optional>

namespace {

constexpr std::uint8_t kLockStatus = 0x2C;
constexpr std::uint8_t kPasswordSubmit = 0x2D;
constexpr std::uint8_t kPresetFlags = 0x22;

class LockedProcessor : public ProgramWithSimProgram
{
};

// The lock-status answer "locked" ends its exchange before the prompt opens:
// the link asks nothing again while the prompt waits, however long. The
// processor takes 100 ms to answer, so the prompt opens (1 s after the answer)
// after the link's time-out (1 s after the question) would have come.
TEST_F(LockedProcessor, ThePromptWaitsWithoutAskingAgainAndTheRightPasswordLoadsTheState)
{
    startSimProgram({"--lock", "1234", "--latency", "0x2C=100"});
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> promptShown; // set by the first step's action, which runs after it is taken
    int askedWhilePromptWaits = -1;
    const bool loaded = take(
        {
            {"the unlock prompt", [] { return qx::test::readyForTheUser(*fmLockPassWord); },
             [&] { promptShown = Clock::now(); }},
            {"five seconds of the prompt open",
             [&] { return promptShown && Clock::now() - *promptShown >= std::chrono::seconds(5); },
             [&] {
                 EXPECT_TRUE(fmLockPassWord->Visible());
                 askedWhilePromptWaits = received(kLockStatus);
                 EXPECT_EQ(received(kPasswordSubmit), 0);
                 EXPECT_TRUE(qx::test::enterThroughWindow(*fmLockPassWord->edName, "1234"));
             }},
        },
        stateLoaded, "the state load after the password");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(askedWhilePromptWaits, 1) << "the lock status, asked once while the prompt waited 5 s";
    EXPECT_EQ(received(kLockStatus), 1);
    EXPECT_EQ(received(kPasswordSubmit), 1);
    EXPECT_GE(received(kPresetFlags), 1) << "the load asked for the preset flags";
    EXPECT_FALSE(fmLockPassWord->Visible());
}

} // namespace
