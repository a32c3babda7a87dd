/*
 * Tests the program's HID side (bound by the fixture) against a simulated processor that joins the
 * fake bus and answers frames through a Responder backed by a DeviceCore. Each test sets any
 * responder faults first, then binds the program, creates the processor and pumps the bus so the
 * port finds the device. Frames are written through the port, and pumpUntil advances the bus until
 * the recorder holds the expected input reports or events.
 */
#include "FakeHidProcessor.h"
#include "HidFixture.h"

#include "DeviceCore.h"
#include "Responder.h"
#include "codec/LCmd.h"

#include <algorithm>

namespace qx::test {
namespace {

constexpr int kFramed = 1;

// The program's HID side (controller and processor port) against the
// simulated processor on the fake bus.
class FakeHidProcessorTest : public HidFixture
{
protected:
    sim::DeviceCore core;
    // Declared after core so that core is already built when the responder takes a reference to
    // it.
    sim::Responder responder{core};

    // Byte 5 of the frame carried in a report is the command code, so the answer to LCmd(1, 0x10)
    // reads 16.
    static std::uint8_t commandOf(const std::vector<std::uint8_t>& report) { return frameInReport(report)[5]; }
};

TEST_F(FakeHidProcessorTest, TheProcessorIsFoundAndAnswersTheHandshakeAsInputReports)
{
    bindProgram();
    sim::FakeHidProcessor processor(bus, responder);
    pump();
    ASSERT_NE(port.Device(), nullptr) << "vendor and product of the processor";
    EXPECT_EQ(port.Device()->GetCaps().OutputReportByteLength, 65) << "64 bytes and the report id";

    ASSERT_TRUE(port.Write(EncodeFrame(LCmd(1, 0x10), kFramed)));
    ASSERT_TRUE(pumpUntil([&] { return recorder.reports.size() == 1; }));
    ASSERT_TRUE(port.Write(EncodeFrame(LCmd(1, 0x13), kFramed)));
    ASSERT_TRUE(pumpUntil([&] { return recorder.reports.size() == 2; }));
    EXPECT_EQ(commandOf(recorder.reports[0].data), 16);
    EXPECT_EQ(commandOf(recorder.reports[1].data), 19);
    EXPECT_EQ(recorder.reports[0].data.size(), 64u);
    EXPECT_EQ(processor.ReportsWritten(), 2u);
    // What it carried: each output report a frame taken, and of each input
    // report the bytes of the frame the program reads from it.
    const std::size_t frameBytes =
        frameInReport(recorder.reports[0].data).size() + frameInReport(recorder.reports[1].data).size();
    // Only the frame bytes inside each 64-byte input report count as sent, not the padding. The
    // count can lag behind the recorder, so the test pumps until it matches.
    ASSERT_TRUE(pumpUntil([&] { return processor.Traffic().bytesSent == frameBytes; }, "the answers counted"));
    EXPECT_EQ(processor.Traffic().framesTaken, 2u);
    EXPECT_EQ(processor.Traffic().bytesOwed, 0u);
}

TEST_F(FakeHidProcessorTest, AnswersKeepTheirOrderThroughDelays)
{
    // Delays the answer to 0x10 so that 0x13's answer could overtake it if order were not kept.
    responder.Faults().latencyByCode[0x10] = 30;
    bindProgram();
    sim::FakeHidProcessor processor(bus, responder);
    pump();
    ASSERT_NE(port.Device(), nullptr);
    ASSERT_TRUE(port.Write(EncodeFrame(LCmd(1, 0x10), kFramed)));
    ASSERT_TRUE(port.Write(EncodeFrame(LCmd(1, 0x13), kFramed)));
    ASSERT_TRUE(pumpUntil([&] { return recorder.reports.size() == 2; }));
    EXPECT_EQ(commandOf(recorder.reports[0].data), 16);
    EXPECT_EQ(commandOf(recorder.reports[1].data), 19);
}

TEST_F(FakeHidProcessorTest, ADroppedConnectionUnplugsTheDevice)
{
    // With closeAtFrame set to 1, the responder drops the connection once a frame arrives; the
    // port must then lose its device and record an "unplug" event.
    responder.Faults().closeAtFrame = 1;
    bindProgram();
    sim::FakeHidProcessor processor(bus, responder);
    pump();
    ASSERT_NE(port.Device(), nullptr);
    port.Write(EncodeFrame(LCmd(1, 0x10), kFramed));
    ASSERT_TRUE(pumpUntil([&] { return port.Device() == nullptr; }));
    EXPECT_NE(std::find(recorder.events.begin(), recorder.events.end(), "unplug"), recorder.events.end());
}

} // namespace
} // namespace qx::test
