/*
 * Tests the link router: the trace line format, which device ids it takes, its busy state and
 * time-out, and the TCP, serial and HID paths. The fixture points a client socket at a loopback
 * listener that plays the processor, and sends the socket's read events into router.OnSocketRead.
 * Everything the router posts or hands over is collected by FakeOwner, which is how traces and
 * delivered frames are checked. Socket events are handled on this thread, so every wait goes
 * through pumpUntil to keep the event loop running. TCP tests must call connect() before sending.
 */
#include "LinkFakes.h"
#include "PseudoTerminal.h"

#include "codec/CmMcs.h"
#include "link/LinkRouter.h"
#include "link/hid/ProcessorHidPort.h"
#include "link/hid/TJvHidDeviceController.h"
#include "platform/hid/FakeHidBus.h"
#include "platform/net/ClientSocket.h"
#include "platform/sync/Clock.h"
#include "PumpUntil.h"
#include "tests/platform/net/LoopbackListener.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>

namespace qx::test {
namespace {

// The exact bytes the router writes for CM_MCS_CMD(1, 0x12). The serial test shows they equal
// EncodeFrame(CM_MCS_CMD(1, 0x12), 1), and the TCP tests read them back byte for byte.
const std::vector<std::uint8_t> kKeepAlive = {0x10, 0x02, 0x00, 0x01, 0x01, 0x12, 0x10, 0x03, 0x13};
// The answer the peer sends back. Once all of it has arrived, the router hands it to the owner as
// one frame and stops being busy.
const std::vector<std::uint8_t> kReply = {0x10, 0x02, 0x01, 0x00, 0x02, 0x14, 0x00, 0x10, 0x03, 0x16};

// The prefix is copied as given, then each byte follows as two upper-case hex digits and a blank.
// So an empty buffer yields the prefix alone, and 0x0F keeps its leading zero as "0F ".
TEST(TraceLine, PrefixThenEachByteAsTwoHexDigitsAndABlank)
{
    EXPECT_EQ(traceLine("NET W ", kKeepAlive), "NET W 10 02 00 01 01 12 10 03 13 ");
    EXPECT_EQ(traceLine("USB W 00  ", kKeepAlive), "USB W 00  10 02 00 01 01 12 10 03 13 ");
    EXPECT_EQ(traceLine("NET RW ", {}), "NET RW ");
    EXPECT_EQ(traceLine("COM R ", std::vector<std::uint8_t>{0xAB, 0x0F}), "COM R AB 0F ");
}

// The router with a TCP socket connected to a loopback listener that plays
// the processor.
class LinkRouterTest : public ::testing::Test
{
protected:
    // Forwarding OnRead to the router means incoming bytes are only handled when this thread pumps
    // its event loop.
    LinkRouterTest()
    {
        socket.SetAddress("127.0.0.1");
        socket.SetPort(listener.port());
        socket.OnRead = [this](TObject*, TCustomWinSocket* s) { router.OnSocketRead(*s); };
    }

    // The order matters. The listener can only accept once the socket is connected, and peer() is
    // only valid after accept. OpenNet makes TCP the open link, and the time-out is set after it
    // because the time-out belongs to the open link.
    void connect()
    {
        socket.SetActive(true);
        ASSERT_TRUE(pumpUntil([this] { return socket.Socket()->Connected(); }));
        ASSERT_GE(listener.accept(), 0);
        ASSERT_TRUE(router.OpenNet());
        router.SetLinkTimeout(60000); // no resend of the link's own in these tests
    }

    // Reads what the router wrote while the GUI loop keeps running, so a
    // write made by a socket event on this thread can come at all.
    std::vector<std::uint8_t> receive(std::size_t count)
    {
        // Uses non-blocking receives: a negative result means nothing has arrived yet, so pumping
        // goes on. Zero means the peer closed, which also ends the wait. If the wait runs out, the
        // vector is cut to the bytes actually got, so the caller's comparison fails rather than
        // reading stale zeros.
        std::vector<std::uint8_t> got(count);
        std::size_t at = 0;
        pumpUntil([&] {
            const ssize_t n = ::recv(listener.peer(), got.data() + at, count - at, MSG_DONTWAIT);
            if (n > 0)
                at += static_cast<std::size_t>(n);
            return at == count || n == 0;
        });
        got.resize(at);
        return got;
    }
    void peerSends(const std::vector<std::uint8_t>& bytes)
    {
        // The send is blocking, and the assertion fails if the whole buffer did not go out in one
        // call.
        ASSERT_EQ(::send(listener.peer(), bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    bool peerHasNothing()
    {
        std::uint8_t b = 0;
        // A pending byte is consumed by this check. A closed peer returns 0, which also makes the
        // result false.
        return ::recv(listener.peer(), &b, 1, MSG_DONTWAIT) < 0;
    }
    // Picks out trace messages whose wParam is the given link kind; each message's data is the
    // text of one line.
    std::vector<std::string> traces(LinkKind kind) const
    {
        std::vector<std::string> lines;
        for (const auto& m : owner.posted())
            if (m.id == WM_LINK_TRACE && m.wParam == static_cast<std::uintptr_t>(kind))
                lines.emplace_back(m.data.begin(), m.data.end());
        return lines;
    }

    // Traces are posted asynchronously, so this pumps until the line shows up or pumpUntil gives
    // up.
    bool traced(LinkKind kind, const std::string& line)
    {
        return pumpUntil([&] {
            const auto lines = traces(kind);
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        });
    }

    // Members are built in declaration order and torn down in reverse. The router comes last
    // because it holds references to the owner, the socket and the HID port, so it is also
    // destroyed first.
    FakeOwner owner;
    LoopbackListener listener;
    TClientSocket socket{nullptr};
    hid::FakeHidBus bus;
    TJvHidDeviceController controller{owner, bus};
    ProcessorHidPort hidPort{controller};
    LinkRouter router{owner, socket, hidPort, Clock::system()};
};

// With no link open, SendCommand writes and traces nothing. Ids 0 and 255 are refused and leave
// DeviceId unchanged, while 254 and 1 are taken.
TEST_F(LinkRouterTest, WithoutALinkNothingIsSentAndOnlyValidIdsAreTaken)
{
    router.SendCommand(CM_MCS_CMD(1, 0x12), true);
    EXPECT_EQ(router.Kind(), LinkKind::None);
    EXPECT_TRUE(traces(LinkKind::Net).empty());
    const struct
    {
        int id;
        bool taken;
    } cases[] = {{0, false}, {255, false}, {254, true}, {1, true}};
    for (const auto& c : cases) {
        const int before = router.DeviceId();
        EXPECT_EQ(router.SetDeviceId(c.id), c.taken) << c.id;
        EXPECT_EQ(router.DeviceId(), c.taken ? c.id : before) << c.id;
    }
}

// Busy while the frame in flight waits for its answer; the time-out is the
// open link's.
TEST_F(LinkRouterTest, BusyUntilTheAnswerAndTheOpenLinksTimeOut)
{
    // LinkTimeout reads 0 while no link is open.
    EXPECT_FALSE(router.Busy());
    EXPECT_EQ(router.LinkTimeout(), 0) << "no link";
    connect();
    EXPECT_FALSE(router.Busy());
    EXPECT_EQ(router.LinkTimeout(), 60000);
    router.SendCommand(CM_MCS_CMD(1, 0x12), true);
    // Busy turns true as soon as SendCommand returns, before the peer has even read the frame.
    EXPECT_TRUE(router.Busy());
    ASSERT_EQ(receive(kKeepAlive.size()), kKeepAlive);
    peerSends(kReply);
    EXPECT_TRUE(pumpUntil([this] { return !router.Busy(); }, "the link to be idle"));
    // A single handed-over message shows the reply was delivered once.
    EXPECT_EQ(owner.sent().size(), 1u) << "the answer was handed over";
}

TEST_F(LinkRouterTest, TcpFramesGoToTheSocketAndAreTraced)
{
    connect();
    router.SendCommand(CM_MCS_CMD(1, 0x12), true);
    EXPECT_EQ(receive(kKeepAlive.size()), kKeepAlive);
    EXPECT_TRUE(traced(LinkKind::Net, "NET W 10 02 00 01 01 12 10 03 13 "));
}

// The five bytes do not begin a frame, so the router writes its last frame again. The read is
// traced as "NET R" and the rewrite as "NET RW".
TEST_F(LinkRouterTest, AShortReadOutsideAFrameAsksForTheLastFrameAgain)
{
    connect();
    router.SendCommand(CM_MCS_CMD(1, 0x12), true);
    ASSERT_EQ(receive(kKeepAlive.size()), kKeepAlive);
    peerSends({0x01, 0x02, 0x03, 0x04, 0x05});
    EXPECT_EQ(receive(kKeepAlive.size()), kKeepAlive) << "resent";
    EXPECT_TRUE(traced(LinkKind::Net, "NET R 01 02 03 04 05 "));
    EXPECT_TRUE(traced(LinkKind::Net, "NET RW 10 02 00 01 01 12 10 03 13 "));
}

// What the open link carried counts the frames the router writes for it on a
// short read and the bytes of that read, besides the link's own; a new link
// starts afresh.
TEST_F(LinkRouterTest, TheTrafficCarriedCountsTheShortReadsResends)
{
    // Worked counts: after the first write the traffic is {1, 0}. Three junk bytes and the rewrite
    // they cause make it {2, 3}. The 10-byte reply adds 10 to the second count, giving {2, 13}.
    // Opening the link again resets it to empty.
    EXPECT_EQ(router.Carried(), LinkRouter::Traffic{}) << "no link";
    connect();
    const auto carried = [this](LinkRouter::Traffic expected) {
        return pumpUntil([&] { return router.Carried() == expected; }, "the counts");
    };
    router.SendCommand(CM_MCS_CMD(1, 0x12), true);
    ASSERT_EQ(receive(kKeepAlive.size()), kKeepAlive);
    // The count is only updated after the write returns, so it is polled rather than read straight
    // away.
    EXPECT_TRUE(carried({1, 0})) << "counted once the write has returned";
    peerSends({0x01, 0x02, 0x03});
    ASSERT_EQ(receive(kKeepAlive.size()), kKeepAlive) << "resent";
    EXPECT_TRUE(carried({2, 3}));
    peerSends(kReply);
    EXPECT_TRUE(carried({2, 3 + kReply.size()}));
    EXPECT_FALSE(router.Busy()) << "taken once handled";
    ASSERT_TRUE(router.OpenNet());
    EXPECT_EQ(router.Carried(), LinkRouter::Traffic{}) << "a new link";
}

// The reply arrives as pieces 0-3, 3-6 and 6-10, and each piece is awaited on its own. This makes
// every piece a separate short read, none of which may trigger a resend.
TEST_F(LinkRouterTest, ShortReadsThatStartOrContinueAFrameAreDelivered)
{
    connect();
    router.SendCommand(CM_MCS_CMD(1, 0x12), true);
    ASSERT_EQ(receive(kKeepAlive.size()), kKeepAlive);
    // The reply in pieces of 3, 3 and 4 bytes, each read on its own.
    for (const auto& [from, to] : {std::pair{0, 3}, std::pair{3, 6}, std::pair{6, 10}}) {
        const std::vector<std::uint8_t> piece(kReply.begin() + from, kReply.begin() + to);
        peerSends(piece);
        ASSERT_TRUE(traced(LinkKind::Net, traceLine("NET R ", piece)));
    }
    ASSERT_TRUE(owner.waitForSent(1));
    EXPECT_EQ(owner.sent()[0].id, WM_LINK_FRAME);
    EXPECT_EQ(owner.sent()[0].data, kReply);
    EXPECT_TRUE(peerHasNothing()) << "no piece was taken for a resend request";
}

// Junk before an answer, read in short pieces: every piece that continues,
// completes or begins the frame is delivered, and the frame arrives; a short
// read of junk alone after it still asks for the last frame again.
TEST_F(LinkRouterTest, ShortReadsWithJunkBeforeAFrameKeepTheFrame)
{
    using Bytes = std::vector<std::uint8_t>;
    // Each case puts junk in front of one reply and sends the stream in fixed-size pieces. In the
    // last case 3 + 10 = 13 bytes arrive as a 9-byte read that ends inside the frame, then a
    // 4-byte short one.
    const struct
    {
        const char* name;
        Bytes junk;
        std::size_t piece;
    } cases[] = {
        {"three junk bytes, pieces of 4", {0x00, 0x05, 0xFF}, 4},
        {"junk holding 0x10, pieces of 4", {0x10, 0xFF, 0x10}, 4},
        {"junk ending in 0x10 0x02, pieces of 5", {0x7E, 0x10, 0x02}, 5},
        {"one junk byte, pieces of 2", {0x10}, 2},
        {"a long read ending inside the frame, then a short one", {0x10, 0xFF, 0x10}, 9},
    };
    // Keeps only the read traces. Writes and resends are left out so the count grows by exactly
    // one per piece.
    const auto reads = [this] {
        auto lines = traces(LinkKind::Net);
        std::erase_if(lines, [](const std::string& line) { return !line.starts_with("NET R "); });
        return lines;
    };
    connect();
    router.SendCommand(CM_MCS_CMD(1, 0x12), true);
    ASSERT_EQ(receive(kKeepAlive.size()), kKeepAlive);
    std::size_t frames = 0;
    for (const auto& c : cases) {
        Bytes stream = c.junk;
        stream.insert(stream.end(), kReply.begin(), kReply.end());
        // The last piece may be shorter than c.piece; std::min stops it at the end of the stream.
        for (std::size_t at = 0; at < stream.size(); at += c.piece) {
            const Bytes piece(stream.begin() + static_cast<std::ptrdiff_t>(at),
                              stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), at + c.piece)));
            // The count is taken before sending, so the wait ends only on this piece's own trace
            // line.
            const std::size_t before = reads().size();
            peerSends(piece);
            ASSERT_TRUE(pumpUntil([&] { return reads().size() > before; })) << c.name;
            EXPECT_EQ(reads().back(), traceLine("NET R ", piece)) << c.name << ": read on its own";
        }
        // Each case adds one handed-over frame, so the expected total grows by one per case.
        ASSERT_TRUE(owner.waitForSent(++frames)) << c.name;
        EXPECT_EQ(owner.sent().back().data, kReply) << c.name;
        EXPECT_TRUE(peerHasNothing()) << c.name << ": no piece was taken for a resend request";
    }
    // After the frames, three junk bytes on their own must still make the router resend its last
    // frame.
    peerSends({0x01, 0x02, 0x03});
    EXPECT_EQ(receive(kKeepAlive.size()), kKeepAlive) << "junk alone is still a resend request";
}

TEST_F(LinkRouterTest, TheSerialLinkComesFirstAndQueuesWhileAFrameAwaitsItsAnswer)
{
    connect();
    PseudoTerminal pty;
    // Opening the serial port while TCP is connected makes Serial the kind: the serial link wins.
    ASSERT_TRUE(router.OpenCom(pty.devicePath()));
    // Set again because the time-out belongs to the link just opened.
    router.SetLinkTimeout(60000);
    ASSERT_EQ(router.Kind(), LinkKind::Serial);

    const auto first = EncodeFrame(CM_MCS_CMD(1, 0x12), 1);
    const auto second = EncodeFrame(CM_MCS_CMD(1, 0x14), 1);
    router.SendCommand(CM_MCS_CMD(1, 0x12), false);
    router.SendCommand(CM_MCS_CMD(1, 0x14), false);
    EXPECT_EQ(pty.readAvailable(first.size()), first);
    // The second frame is held back until an answer to the first arrives over the pseudo terminal.
    EXPECT_TRUE(pty.drain().empty()) << "the second waits for the first one's answer";
    pty.write(kReply);
    EXPECT_EQ(pty.readAvailable(second.size()), second);

    router.CloseAll();
    EXPECT_TRUE(traces(LinkKind::Net).empty());
    EXPECT_TRUE(peerHasNothing()) << "nothing went to the TCP link";
}

// The serial link traces each frame as it takes it to send, the queued one
// too (taken on the worker once the first is answered), but not a resend.
TEST_F(LinkRouterTest, TheSerialLinkTracesEachFrameItTakesButNotItsResends)
{
    PseudoTerminal pty;
    ASSERT_TRUE(router.OpenCom(pty.devicePath()));
    // A short time-out, so the first frame is written again before its answer comes.
    router.SetLinkTimeout(300);
    const auto first = EncodeFrame(CM_MCS_CMD(1, 0x12), 1);
    const auto second = EncodeFrame(CM_MCS_CMD(1, 0x14), 1);
    router.SendCommand(CM_MCS_CMD(1, 0x12), false);
    router.SendCommand(CM_MCS_CMD(1, 0x14), false);
    ASSERT_EQ(pty.readAvailable(first.size()), first);
    ASSERT_EQ(pty.readAvailable(first.size()), first) << "written again at its time-out";
    pty.write(kReply);
    // Resends of the first may still come before the answer is taken.
    std::vector<std::uint8_t> next = pty.readAvailable(second.size());
    // Allows up to ten more rewrites of the first frame before the second must appear.
    for (int resends = 0; next == first && resends < 10; ++resends)
        next = pty.readAvailable(second.size());
    ASSERT_EQ(next, second);
    router.CloseAll();

    // Exactly two serial lines: the rewrites of the first frame are not traced.
    EXPECT_EQ(traces(LinkKind::Serial), (std::vector<std::string>{traceLine("COM W ", first), traceLine("COM W ", second)}));
    EXPECT_EQ(traces(LinkKind::Serial)[0], "COM W 10 02 00 01 01 12 10 03 13 ");
    EXPECT_TRUE(traces(LinkKind::Net).empty());
}

// A reply handled on the GUI thread may end the link from its handler: the
// link object outlives the delivery that is still running, and the next
// link works.
TEST_F(LinkRouterTest, AReplyHandlerMayCloseTheLinkWhileItsBytesAreDelivered)
{
    // The handler closes the link the first time a frame is handed over. Both replies arrive in
    // one TCP write, so the second reply is still being delivered when the link closes, and it
    // must be dropped.
    owner.ownCallingThread();
    owner.onSend = [this](const WindowMessage&) { router.CloseLink(); };
    connect();
    router.SendCommand(CM_MCS_CMD(1, 0x12), true);
    ASSERT_EQ(receive(kKeepAlive.size()), kKeepAlive);
    std::vector<std::uint8_t> twoReplies = kReply;
    twoReplies.insert(twoReplies.end(), kReply.begin(), kReply.end());
    peerSends(twoReplies);
    ASSERT_TRUE(pumpUntil([this] { return router.Kind() == LinkKind::None; }));
    EXPECT_EQ(owner.sent().size(), 1u) << "nothing is handed over after the close";

    owner.onSend = nullptr;
    // A fresh listener and connection show that a new TCP link still opens and sends after that
    // close.
    LoopbackListener next;
    socket.SetPort(next.port());
    socket.SetActive(true);
    ASSERT_TRUE(pumpUntil([this] { return socket.Socket()->Connected(); }));
    ASSERT_TRUE(router.OpenNet());
    router.SendCommand(CM_MCS_CMD(1, 0x12), true);
    EXPECT_TRUE(traced(LinkKind::Net, "NET W 10 02 00 01 01 12 10 03 13 "));
}

TEST_F(LinkRouterTest, HidReportsAreTracedWithTheirReportId)
{
    // HID data needs no open link. Report id 0 is printed after "USB R " as "00" followed by two
    // blanks.
    router.OnHidData(0, kReply);
    ASSERT_EQ(traces(LinkKind::Usb).size(), 1u);
    EXPECT_EQ(traces(LinkKind::Usb)[0], "USB R 00  10 02 01 00 02 14 00 10 03 16 ");
}

} // namespace
} // namespace qx::test
