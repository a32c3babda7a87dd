// The editor's X server ends under it, as when the user's session ends or a
// desktop's XWayland stops: the program ends with an exit status of its own,
// not by a signal (a crash) and without a core, within a few seconds.

#include "SimProgram.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace {

// The X server's path, empty when it is not installed.
std::string xvfb()
{
    for (const char* folder : {"/usr/bin", "/usr/local/bin"})
        if (const std::string path = std::string(folder) + "/Xvfb"; ::access(path.c_str(), X_OK) == 0)
            return path;
    return {};
}

TEST(DisplayGone, TheProgramEndsWithAnExitStatusWhenItsXServerEnds)
{
    const std::string serverProgram = xvfb();
    if (serverProgram.empty())
        GTEST_SKIP() << "needs Xvfb";
    // A server of the test's own, on an abstract socket of this network
    // namespace; it prints the display number it took.
    qx::test::SimProgram server(serverProgram, {"-displayfd", "1", "-nolisten", "tcp", "-nolisten", "unix",
                                                "-screen", "0", "1280x1024x24"});
    ASSERT_TRUE(server.Started());
    const std::string display = server.ReadLine();
    ASSERT_FALSE(display.empty()) << "the X server printed no display number";
    ::setenv("DISPLAY", (":" + display).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    qx::test::SimProgram editor(QX_DISPLAY_GONE_PROGRAM, {});
    ASSERT_TRUE(editor.Started());
    ASSERT_EQ(editor.ReadLine(), "shown") << "the main window on the display";

    ::kill(server.Pid(), SIGTERM);
    // Stop waits up to 10 s for the program to end by itself: its exit
    // status, or -1 when it was ended by a signal or had to be killed.
    const int status = editor.Stop();
    EXPECT_GE(status, 0) << "the program crashed or did not end within 10 s once its display went away";
    EXPECT_NE(status, 0) << "the program reported success with its display gone";
    server.Stop();
}

} // namespace
