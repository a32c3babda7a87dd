// Scripted exchanges over the simulator's TCP and pseudo-terminal transports.

#include "DeviceCore.h"
#include "FrameLog.h"
#include "Responder.h"
#include "SimServer.h"
#include "StreamClient.h"
#include "WaitUntil.h"
#include "codec/CmMcs.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <thread>

namespace qx::sim::test {
namespace {
struct Step
{
    LCmd command;
    std::uint8_t replyCode;
};

// Each command with the reply code it must draw; the last line is a plain LCmd command.
const Step kScript[] = {
    {CM_MCS_CMD(1, 0x10), 16},    {CM_MCS_CMD(1, 0x13), 19}, {CM_MCS_CMD(1, 0x2C), 44},
    {CM_MCS_CMD(1, 0x27, 0), 36}, {LCmd(1, 0x12), 1},
};

class TransportTest : public ::testing::Test
{
protected:
    void Start()
    {
        // The server runs on its own thread until TearDown stops it.
        thread_ = std::thread([this] { server_.Run(); });
    }
    void TearDown() override
    {
        server_.Stop();
        // TearDown runs twice when StoppedLog is used, and the joinable check makes the second run
        // do nothing.
        if (thread_.joinable())
            thread_.join();
    }

    // Runs the script on fd and checks every reply.
    void RunScript(int fd)
    {
        for (const auto& step : kScript) {
            Write(fd, step.command);
            const auto read = ReadFrames(fd, 1);
            ASSERT_EQ(read.frames.size(), 1u) << "command " << int(step.command.Code());
            const LCmd reply(read.frames[0], 1);
            EXPECT_EQ(reply.Code(), step.replyCode);
            EXPECT_EQ(reply.DeviceId(), 1);
        }
    }

    // The log after the server stopped: one Recv and one Sent line per step.
    std::vector<TraceEntry> StoppedLog()
    {
        // Stopping and joining the server first means its thread no longer writes to logText_
        // while the log is read.
        TearDown();
        std::vector<TraceEntry> entries;
        std::istringstream in(logText_.str());
        for (std::string line; std::getline(in, line);)
            if (auto entry = ParseTraceLine(line))
                entries.push_back(std::move(*entry));
        return entries;
    }

    void ExpectScriptLogged()
    {
        const auto log = StoppedLog();
        // One received and one sent line per step, in the order of the script.
        ASSERT_EQ(log.size(), 2 * std::size(kScript));
        for (std::size_t i = 0; i < std::size(kScript); ++i) {
            EXPECT_EQ(log[2 * i].direction, TraceEntry::Direction::Received);
            // The received bytes are the encoded command as written.
            EXPECT_EQ(log[2 * i].bytes, EncodeFrame(kScript[i].command, 1));
            EXPECT_EQ(log[2 * i + 1].direction, TraceEntry::Direction::Sent);
            EXPECT_EQ(LCmd(log[2 * i + 1].bytes, 1).Code(), kScript[i].replyCode);
        }
        // The first reply, the device information answer, is 9 bytes.
        EXPECT_EQ(HexBytes(log[1].bytes), "10 02 01 00 01 10 10 03 11") << "device information reply";
    }

    DeviceCore core_;
    std::ostringstream logText_;
    // Members are built in declaration order, and each one refers to those above it: the log
    // writes to logText_, the responder uses core_ and log_, and the server uses responder_.
    FrameLog log_{logText_};
    Responder responder_{core_, {}, &log_};
    SimServer server_{responder_};
    std::thread thread_;
};

TEST_F(TransportTest, TcpCarriesAScriptedExchangeAndLogsIt)
{
    // Port 0 lets the system pick a free port, and ListenTcp returns it.
    const std::uint16_t port = server_.ListenTcp(0);
    ASSERT_NE(port, 0);
    Start();
    const Descriptor client(ConnectLoopback(port));
    ASSERT_GE(client.get(), 0);
    RunScript(client.get());
    ExpectScriptLogged();
}

TEST_F(TransportTest, TcpAnswersInSmallSegmentsReassemble)
{
    // Answers go out in 5-byte pieces with 2 extra bytes, and each frame must still be read whole.
    responder_.Faults().chunkSize = 5;
    responder_.Faults().garbageBytes = 2;
    const std::uint16_t port = server_.ListenTcp(0);
    Start();
    const Descriptor client(ConnectLoopback(port));
    RunScript(client.get());
}

// A delayed answer holds back the answers behind it, so they keep the order
// of the commands. Only the lower bound of the wait is checked.
TEST_F(TransportTest, LatencyDelaysTheAnswerAndKeepsTheOrder)
{
    constexpr int kLatencyMs = 120;
    responder_.Faults().latencyByCode[0x10] = kLatencyMs;
    const std::uint16_t port = server_.ListenTcp(0);
    Start();
    const Descriptor client(ConnectLoopback(port));
    const auto sent = std::chrono::steady_clock::now();
    // Both commands are written before reading, so the second one's answer can only come after the
    // delayed one.
    Write(client.get(), CM_MCS_CMD(1, 0x10));
    Write(client.get(), LCmd(1, 0x12));
    const auto read = ReadFrames(client.get(), 2);
    const auto waited = std::chrono::steady_clock::now() - sent;
    ASSERT_EQ(read.frames.size(), 2u);
    EXPECT_EQ(LCmd(read.frames[0], 1).Code(), 16);
    EXPECT_EQ(LCmd(read.frames[1], 1).Code(), 1) << "the undelayed poll waits behind the delayed answer";
    EXPECT_GE(waited, std::chrono::milliseconds(kLatencyMs));
}

// What the connections carried, counted as it goes: a frame taken owes its
// answer's bytes until they are written; a silent one owes none; an answer
// whose connection is gone is owed no more.
TEST_F(TransportTest, CountsTheFramesTakenAndTheAnswerBytesOwedAndSent)
{
    responder_.Faults().latencyByCode[0x10] = 50;
    responder_.Faults().latencyByCode[0x12] = 60000;
    responder_.Faults().silent.codes.insert(0x13);
    const std::uint16_t port = server_.ListenTcp(0);
    Start();
    // Held in an optional so the connection can be closed partway through the test with reset.
    std::optional<Descriptor> client(std::in_place, ConnectLoopback(port));
    EXPECT_EQ(server_.Traffic().framesTaken, 0u);
    Write(client->get(), CM_MCS_CMD(1, 0x10));
    ASSERT_TRUE(qx::test::waitUntil([&] { return server_.Traffic().framesTaken == 1; }, "the frame taken"));
    const Carried taken = server_.Traffic();
    // Whether written yet or not, the answer's 9 bytes are counted once.
    EXPECT_EQ(taken.bytesOwed + taken.bytesSent, 9u) << "the device information answer, owed or sent";
    ASSERT_EQ(ReadFrames(client->get(), 1).frames.size(), 1u);
    ASSERT_TRUE(qx::test::waitUntil([&] { return server_.Traffic().bytesSent == 9; }, "the answer counted"));
    EXPECT_EQ(server_.Traffic().bytesOwed, 0u);

    Write(client->get(), CM_MCS_CMD(1, 0x13));
    ASSERT_TRUE(qx::test::waitUntil([&] { return server_.Traffic().framesTaken == 2; }, "the silent frame taken"));
    // The silent code 0x13 is taken as a frame but owes no answer bytes.
    EXPECT_EQ(server_.Traffic().bytesOwed, 0u);

    Write(client->get(), LCmd(1, 0x12));
    // The 60-second latency keeps this answer owed while the connection is still open.
    ASSERT_TRUE(qx::test::waitUntil([&] { return server_.Traffic().bytesOwed > 0; }, "the late answer owed"));
    client.reset();
    // Closing the client drops the owed answer; only the first 9 bytes were ever sent.
    ASSERT_TRUE(qx::test::waitUntil([&] { return server_.Traffic().bytesOwed == 0; }, "the connection gone"));
    EXPECT_EQ(server_.Traffic().framesTaken, 3u);
    EXPECT_EQ(server_.Traffic().bytesSent, 9u);
}

TEST_F(TransportTest, TcpConnectionDropsAtTheChosenFrame)
{
    // The first frame is answered, and the second makes the simulator close the connection.
    responder_.Faults().closeAtFrame = 2;
    const std::uint16_t port = server_.ListenTcp(0);
    Start();
    const Descriptor client(ConnectLoopback(port));
    Write(client.get(), LCmd(1, 0x12));
    EXPECT_EQ(ReadFrames(client.get(), 1).frames.size(), 1u);
    Write(client.get(), CM_MCS_CMD(1, 0x27, 0));
    const auto read = ReadFrames(client.get(), 1);
    EXPECT_TRUE(read.frames.empty());
    EXPECT_TRUE(read.closed) << "the simulator hung up mid-transfer";

    // The listener keeps accepting after a dropped connection.
    const Descriptor again(ConnectLoopback(port));
    Write(again.get(), LCmd(1, 0x12));
    EXPECT_EQ(ReadFrames(again.get(), 1).frames.size(), 1u) << "a new connection is served";
}

TEST_F(TransportTest, PseudoTerminalCarriesAScriptedExchangeAndLogsIt)
{
    // The pseudo-terminal's path starts with /dev/pts/.
    const std::string path = server_.OpenPty();
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    Start();
    const Descriptor port(OpenTerminal(path));
    ASSERT_GE(port.get(), 0);
    RunScript(port.get());
    ExpectScriptLogged();
}

TEST_F(TransportTest, PseudoTerminalSurvivesRestartAndReopen)
{
    const std::string path = server_.OpenPty();
    Start();
    {
        const Descriptor port(OpenTerminal(path));
        // A reset command and then a poll on the same open terminal; the poll is still answered.
        Write(port.get(), CM_MCS_MCU_RESET(1));
        Write(port.get(), LCmd(1, 0x12));
        EXPECT_EQ(ReadFrames(port.get(), 1).frames.size(), 1u) << "a serial line stays up across a restart";
    }
    // The first descriptor is closed when its block ends, and the same path opens again.
    const Descriptor reopened(OpenTerminal(path));
    Write(reopened.get(), LCmd(1, 0x12));
    EXPECT_EQ(ReadFrames(reopened.get(), 1).frames.size(), 1u) << "the port can be opened again";
}
} // namespace
} // namespace qx::sim::test
