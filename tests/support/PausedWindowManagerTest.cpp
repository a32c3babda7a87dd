// The paused window manager's watchdog at work, on a child process standing
// in for the manager: a pause the watchdog has to end at the limit fails the
// test, and a pause ended in time passes and lets the manager run again.

#include "PausedWindowManager.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child process that waits for signals, named to the helper as the window
// manager for as long as this object lives.
class StandInManager
{
public:
    StandInManager() : pid_(::fork())
    {
        if (pid_ == 0) {
            for (;;)
                ::pause();
        }
        ::setenv("QX_WINDOW_MANAGER_PID", std::to_string(pid_).c_str(), 1);
    }
    ~StandInManager()
    {
        ::unsetenv("QX_WINDOW_MANAGER_PID");
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    StandInManager(const StandInManager&) = delete;
    StandInManager& operator=(const StandInManager&) = delete;

    // Whether the process is, within 5 s, stopped or running as asked.
    bool becomes(bool stopped) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (qx::test::processStopped(pid_) != stopped) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

private:
    pid_t pid_;
};

TEST(PausedWindowManager, ThePauseTheWatchdogEndsFailsTheTest)
{
    StandInManager manager;
    ASSERT_TRUE(qx::test::PausedWindowManager::available());
    EXPECT_NONFATAL_FAILURE(
        {
            qx::test::PausedWindowManager pause(std::chrono::milliseconds(500));
            EXPECT_TRUE(pause.paused());
            EXPECT_TRUE(manager.becomes(true)) << "the manager stopped";
            EXPECT_TRUE(manager.becomes(false)) << "the watchdog let the manager run";
            EXPECT_TRUE(pause.resumedByWatchdog());
        },
        "the window manager was let run again at the limit (500 ms)");
}

TEST(PausedWindowManager, APauseEndedInTimePasses)
{
    StandInManager manager;
    qx::test::PausedWindowManager pause;
    ASSERT_TRUE(pause.paused());
    EXPECT_TRUE(manager.becomes(true)) << "the manager stopped";
    pause.resume();
    EXPECT_TRUE(manager.becomes(false)) << "the manager let run";
    EXPECT_FALSE(pause.resumedByWatchdog());
}

} // namespace
