// The qx73b-sim program as the tests and a developer start it.

#include "SimProgram.h"
#include "TempDir.h"
#include "FrameLog.h"
#include "StreamClient.h"
#include "codec/CmMcs.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace qx::sim::test {
namespace {

using Program = qx::test::SimProgram;

// The program started with these switches.
std::unique_ptr<Program> Start(const std::vector<std::string>& args)
{
    // QX_SIM_PROGRAM is the path of the simulator program the tests start.
    return std::make_unique<Program>(QX_SIM_PROGRAM, args);
}

// Sends one command and reads one reply frame.
Bytes Ask(int fd, const LCmd& command)
{
    Write(fd, command);
    const auto read = ReadFrames(fd, 1);
    // An empty Bytes stands for no reply frame read.
    return read.frames.empty() ? Bytes{} : read.frames.front();
}

class ProgramTest : public ::testing::Test
{
protected:
    // A temporary folder, here holding the program's log file.
    qx::test::TempDir folder_;
};

TEST_F(ProgramTest, PrintsItsTransportsServesThemLogsAndEndsWithItsInput)
{
    const auto log = folder_ / "sim.log";
    // Port 0 lets the system choose a free port, which the program prints.
    const auto program =
        Start({"--tcp", "127.0.0.1:0", "--pty", "--model", "QX-73B V012 test", "--log", log.string()});
    ASSERT_TRUE(program->Started());
    // The program prints one line per transport, TCP first and then the pseudo-terminal.
    const std::string tcp = program->ReadLine();
    const std::string pty = program->ReadLine();
    ASSERT_EQ(tcp.rfind("tcp 127.0.0.1:", 0), 0u) << tcp;
    ASSERT_EQ(pty.rfind("pty /dev/pts/", 0), 0u) << pty;

    const int socket = ConnectLoopback(static_cast<std::uint16_t>(std::stoi(tcp.substr(14))));
    ASSERT_GE(socket, 0);
    // The model query's reply carries the text given with --model.
    const LCmd model(Ask(socket, CM_MCS_CMD(1, 0x13)), 1);
    EXPECT_EQ(std::string(model.Payload().begin(), model.Payload().end()), "QX-73B V012 test");
    ::close(socket);

    // substr(4) skips "pty " and leaves the terminal's path.
    const int serial = OpenTerminal(pty.substr(4));
    ASSERT_GE(serial, 0);
    EXPECT_EQ(LCmd(Ask(serial, CM_MCS_CMD(1, 0x14)), 1).Code(), 20);
    ::close(serial);

    EXPECT_EQ(program->Stop(), 0) << "closing the standard input ends the program";
    std::ifstream in(log);
    int received = 0;
    int sent = 0;
    // Counts the trace lines: two commands in and two answers out, one pair per transport.
    for (std::string line; std::getline(in, line);)
        if (const auto entry = ParseTraceLine(line))
            ++(entry->direction == TraceEntry::Direction::Received ? received : sent);
    EXPECT_EQ(received, 2);
    EXPECT_EQ(sent, 2);
}

TEST_F(ProgramTest, EndsOnSigterm)
{
    const auto program = Start({});
    ASSERT_TRUE(program->Started());
    // Waits until the program has printed its port, so the signal comes after it has started
    // serving.
    ASSERT_NE(program->ReadTcpPort(), 0);
    ::kill(program->Pid(), SIGTERM);
    EXPECT_EQ(program->Stop(), 0);
}

TEST_F(ProgramTest, RefusesAnAddressOtherThanLoopback)
{
    const auto program = Start({"--tcp", "0.0.0.0:9761"});
    ASSERT_TRUE(program->Started());
    // An address other than loopback makes the program exit with status 2.
    EXPECT_EQ(program->Stop(), 2);
}
} // namespace
} // namespace qx::sim::test
