// The editor's X server ends under it, as when the user's session ends or a
// desktop's XWayland stops: the program ends with an exit status of its own,
// not by a signal (a crash) and without a core, within a few seconds. Offline,
// and online to the simulator program with its link's worker polling, where
// the process is held after the destructors exit() runs, so that a thread of
// the program still running then would surely meet what they destroyed.

#include "SimProgram.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The X server's path, empty when it is not installed.
std::string xvfb()
{
    for (const char* folder : {"/usr/bin", "/usr/local/bin"})
        if (const std::string path = std::string(folder) + "/Xvfb"; ::access(path.c_str(), X_OK) == 0)
            return path;
    return {};
}

// A start on a busy machine may take many seconds: a hang guard only.
constexpr int kStartLimitMs = static_cast<int>(std::chrono::milliseconds(qx::test::kWaitLimit).count());

class DisplayGone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string serverProgram = xvfb();
        if (serverProgram.empty())
            GTEST_SKIP() << "needs Xvfb";
        // A server of the test's own, on an abstract socket of this network
        // namespace; it prints the display number it took.
        server = std::make_unique<qx::test::SimProgram>(
            serverProgram,
            std::vector<std::string>{"-displayfd", "1", "-nolisten", "tcp", "-nolisten", "unix", "-screen", "0",
                                     "1280x1024x24"});
        ASSERT_TRUE(server->Started());
        const std::string display = server->ReadLine(kStartLimitMs);
        ASSERT_FALSE(display.empty()) << "the X server printed no display number";
        ::setenv("DISPLAY", (":" + display).c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

    // Starts the program with these switches and waits for each of the lines.
    void start(const std::vector<std::string>& switches, const std::vector<std::string>& lines)
    {
        editor = std::make_unique<qx::test::SimProgram>(QX_DISPLAY_GONE_PROGRAM, switches);
        ASSERT_TRUE(editor->Started());
        for (const std::string& line : lines)
            ASSERT_EQ(editor->ReadLine(kStartLimitMs), line);
    }

    // Ends the X server and requires the program to end by itself, with an
    // exit status that does not claim success.
    void endDisplay()
    {
        ::kill(server->Pid(), SIGTERM);
        // Stop waits up to 10 s for the program to end by itself: its exit
        // status, or -1 when it was ended by a signal or had to be killed.
        const int status = editor->Stop();
        EXPECT_GE(status, 0) << "the program crashed or did not end within 10 s once its display went away";
        EXPECT_NE(status, 0) << "the program reported success with its display gone";
    }

    std::unique_ptr<qx::test::SimProgram> server;
    std::unique_ptr<qx::test::SimProgram> editor;
};

TEST_F(DisplayGone, TheProgramEndsWithAnExitStatusWhenItsXServerEnds)
{
    ASSERT_NO_FATAL_FAILURE(start({}, {"shown"}));
    endDisplay();
}

TEST_F(DisplayGone, TheProgramOnlineEndsWithAnExitStatusWhenItsXServerEnds)
{
    qx::test::SimProgram simulator(QX_SIM_PROGRAM, {"--tcp", "127.0.0.1:0"});
    ASSERT_TRUE(simulator.Started());
    const std::uint16_t port = simulator.ReadTcpPort();
    ASSERT_NE(port, 0) << "the simulator names its port";
    ASSERT_NO_FATAL_FAILURE(
        start({"--sim-port", std::to_string(port), "--hold-at-exit", "1500"}, {"shown", "online"}));
    endDisplay();
}

} // namespace
