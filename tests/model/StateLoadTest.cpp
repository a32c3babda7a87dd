// The handshake (device information, model check, lock status) and the state
// load driven by a scripted processor: what is asked, in which order, what
// the model holds afterwards, and that stray, repeated or short answers
// change nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExchangeFixture.h"
#include "ScriptedUnit.h"
#include "codec/CmMcs.h"

namespace {

using qx::ExchangeTimer;
using qxtest::FakeExchangeHost;
using qxtest::Sent;

// Adds only a helper for building reply payloads, so each test drives the dispatcher through the
// fixture's deliver and goOnline and reads back what the fake host recorded.
class StateLoadTest : public qxtest::ExchangeFixture
{
protected:
    // Turns a string into payload bytes with no terminator added, so the empty model name in the
    // cases below arrives as an empty payload.
    std::vector<std::uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }
};

// While connecting, the device-information reply (16) ends the connecting state and asks for the
// model (0x13), with the link timeout at 5000 and one retry.
TEST_F(StateLoadTest, DeviceInfoConnectsAndAsksForTheModel)
{
    dispatcher.BeginConnect();
    deliver(16, {});
    EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x13, {}, true)});
    EXPECT_FALSE(dispatcher.state().connecting);
    EXPECT_TRUE(dispatcher.state().connected);
    EXPECT_EQ(host.linkTimeout, 5000);
    EXPECT_EQ(host.linkRetries, 1);
    EXPECT_FALSE(host.keepAliveSuppressed);
}

TEST_F(StateLoadTest, RightModelGoesOnlineAndAsksForTheLockStatus)
{
    // The same model reply is checked on both link kinds: after it the timeout drops to 1000 on a
    // non-USB link and stays 5000 on USB.
    for (const bool usb : {false, true}) {
        host.usb = usb;
        dispatcher.BeginConnect();
        deliver(16, {});
        // Clearing here leaves only what the model reply itself sends and calls.
        host.sent.clear();
        host.calls.clear();
        deliver(19, text("QX-73B V012 build 7"));
        EXPECT_EQ(host.calls, (std::vector<std::string>{"NotifyConnectResult 1", "ShowOnline"}));
        EXPECT_TRUE(dispatcher.state().online);
        EXPECT_EQ(host.linkTimeout, usb ? 5000 : 1000);
        EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x2C, {}, true)});
    }
}

// One model text sent as reply 19, and the error name the host must be shown for it.
struct ModelCase
{
    const char* model;
    const char* error;
};

TEST_F(StateLoadTest, WrongModelOrVersionClosesAndDropsTheLink)
{
    // A text that starts with the right model but lacks "V012" (another number, no version, or a
    // cut version such as "V01") gives the version error; any other model, a shorter text or an
    // empty one gives the unit error.
    const std::vector<ModelCase> cases = {
        {"QX-73B V013", "SID_INFO_ERROR_VERSION"}, {"QX-73B", "SID_INFO_ERROR_VERSION"},
        {"QX-73B V01", "SID_INFO_ERROR_VERSION"},  {"QX-73A V012", "SID_INFO_ERROR_UNIT"},
        {"QX-7", "SID_INFO_ERROR_UNIT"},           {"", "SID_INFO_ERROR_UNIT"}};
    for (const ModelCase& c : cases) {
        dispatcher.BeginConnect();
        deliver(16, {});
        host.sent.clear();
        host.calls.clear();
        // Timers are cleared so the Disconnect timer checked below can only have been started by
        // this reply.
        host.timers.clear();
        deliver(19, text(c.model));
        EXPECT_EQ(host.calls, (std::vector<std::string>{"NotifyConnectResult 1",
                                                        std::string("ShowModelError ") + c.error}))
            << c.model;
        // The wrong model sends exactly one 0x11 request, suppresses keep-alive and leaves the
        // dispatcher neither connected nor online.
        EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x11, {}, true)}) << c.model;
        EXPECT_TRUE(host.keepAliveSuppressed);
        EXPECT_FALSE(dispatcher.state().connected);
        EXPECT_FALSE(dispatcher.state().online);
        EXPECT_TRUE(host.timer(ExchangeTimer::Disconnect));
    }
}

TEST_F(StateLoadTest, HandshakeRepliesOutsideTheirMomentAreDropped)
{
    const std::vector<std::uint8_t> model = text("QX-73B V012");
    // Replies 16 and 19 are acted on only in their own step of the handshake; before BeginConnect
    // neither sends or calls anything.
    deliver(16, {});    // not connecting
    deliver(19, model); // not connected
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(host.calls.empty());

    goOnline();
    deliver(16, {});
    deliver(19, model);
    EXPECT_TRUE(host.sent.empty()) << "a second 16 or 19 while online";
    EXPECT_TRUE(host.calls.empty());
}

// A lock status whose last payload byte is 1 is taken as unlocked: lock mode is shown and the
// state load starts with a non-urgent 0x22.
TEST_F(StateLoadTest, UnlockedStatusStartsTheLoadAndShowsLockMode)
{
    goOnline();
    EXPECT_EQ(dispatcher.OnDeviceReply(qxtest::replyFrame(host.deviceId, 44, {0, 0, 0, 0, 0, 0, 1})),
              qx::ReplyVerdict::Answer);
    EXPECT_TRUE(host.lockModeVisible);
    EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x22, {}, false)});
    // The same status again finds no request outstanding and sends nothing.
    deliver(44, {0, 0, 0, 0, 0, 0, 1});
    EXPECT_TRUE(host.sent.empty()) << "no lock status request outstanding";
}

// The locked answer ends the lock-status exchange: nothing is asked until
// the user has given the password, so the link must not ask again meanwhile.
TEST_F(StateLoadTest, LockedStatusWaitsForThePassword)
{
    goOnline();
    const auto locked = qxtest::replyFrame(host.deviceId, 44, {0, 0, 0, 0, 0, 1, 0});
    // The first locked answer ends the exchange; the identical repeat is still recognised as an
    // answer but triggers nothing.
    EXPECT_EQ(dispatcher.OnDeviceReply(locked), qx::ReplyVerdict::ExchangeOver);
    EXPECT_EQ(dispatcher.OnDeviceReply(locked), qx::ReplyVerdict::Answer) << "a repeat is not acted on";
    EXPECT_TRUE(host.sent.empty());
    // The dispatcher parks at acknowledge step 8 with the Pts timer running until StartStateLoad
    // is called.
    EXPECT_EQ(dispatcher.state().ackStep, 8);
    EXPECT_TRUE(host.timer(ExchangeTimer::Pts));
    dispatcher.StartStateLoad(false); // the accepted password
    EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x22, {}, false)});
}

TEST_F(StateLoadTest, PresetNameRepliesFollowTheIndexAsked)
{
    goOnline();
    deliver(44, {0, 0, 0, 0, 0, 0, 0});
    // The replies to 0x2C, 0x22 and 0x14 bring the load to the name requests, with 3 as the
    // current preset.
    deliver(34, std::vector<std::uint8_t>(20, 0));
    deliver(20, {3});
    EXPECT_EQ(dispatcher.state().currentPreset, 3);
    host.sent.clear();
    std::vector<std::uint8_t> name(15, 'n');
    name[0] = 1;
    // The first name request asked for index 0, so a reply carrying index 1 is out of order and
    // sends nothing.
    deliver(41, name);
    EXPECT_TRUE(host.sent.empty()) << "index 0 was asked";
    // Replies for indexes 0 to 5 each ask for the next name, so the last request asks for index 6.
    for (std::uint8_t n = 0; n < 6; ++n) {
        name[0] = n;
        deliver(41, name);
    }
    EXPECT_EQ(host.sent.back(), command(0x29, {6}, true));
    name[0] = 20;
    deliver(41, name);
    name[0] = 200;
    deliver(41, name);
    // Six requests in all, for indexes 1 to 6; the replies carrying 20 and 200 add none.
    EXPECT_EQ(host.sent.size(), 6U) << "indexes of 20 or more are ignored";
}

// Once the twentieth name (index 19) arrives, the coefficient readback starts at block 0 with a
// progress maximum of 1891.
TEST_F(StateLoadTest, LastPresetNameStartsTheCoefficientReadback)
{
    goOnline();
    deliver(44, {0, 0, 0, 0, 0, 0, 0});
    deliver(34, std::vector<std::uint8_t>(20, 0));
    deliver(20, {0});
    std::vector<std::uint8_t> name(15, 'n');
    for (std::uint8_t n = 0; n < 20; ++n) {
        name[0] = n;
        deliver(41, name);
    }
    EXPECT_EQ(host.sent.back(), command(0x56, {0, 0, 0}, true));
    EXPECT_EQ(host.statusText, "SID_UPLOAD_FIR_COEFFICIENT");
    EXPECT_EQ(host.position, 0);
    EXPECT_EQ(host.maximum, 1891);
    EXPECT_TRUE(dispatcher.ProgressWanted());
}

class FullLoadTest : public StateLoadTest
{
protected:
    // The scripted processor gets distinct values (an output gain, a full-length name, a used flag
    // on preset 3, current preset 4) so a complete load can be told apart from the defaults.
    FullLoadTest()
    {
        processor.attach(host);
        qx::writeWord(processor.record, qx::rec::output(3) + qx::rec::kOutGain, 123);
        qx::writeText(processor.record, qx::rec::kPresetName, 14, "Loaded Preset!");
        processor.record[1259] = 0x5A;
        processor.flags[3] = 0xFF;
        processor.currentPreset = 4;
        // Channel 1 is encoded with a count of 2 and channel 6 with 1024; the remaining channels
        // have count 0 and keep their impulses.
        qx::FirBuffers source = qx::unitImpulseBuffers();
        source[1][0] = 0.5F;
        source[1][1] = 0.25F;
        source[6][0] = -1.5F;
        source[6][1023] = 0.125F;
        qx::FirCounts counts{};
        counts[1] = 2;
        counts[6] = 1024;
        processor.firImage = qx::encodeFirImage(source, counts);
        // Channel 1 is expected to be zero past its two coefficients, channel 6 to match all 1024
        // values, and the other channels to be impulses.
        expectedFir = qx::unitImpulseBuffers();
        expectedFir[1] = qx::FirChannelBuffer{};
        expectedFir[1][0] = 0.5F;
        expectedFir[1][1] = 0.25F;
        expectedFir[6] = source[6];
        fir = {}; // garbage would do as well: every slot is written
    }

    // Starts the handshake as connect does and returns the number of requests the scripted
    // processor answered.
    int connectAndLoad()
    {
        dispatcher.BeginConnect();
        host.SendCommand(CM_MCS_CMD(host.deviceId, 0x10), true);
        return processor.run(dispatcher);
    }

    qxtest::ScriptedUnit processor;
    qx::FirBuffers expectedFir{};
};

TEST_F(FullLoadTest, LoadsTheWholeState)
{
    const int requests = connectAndLoad();
    // The expected record is the processor's own with the two status bytes zeroed.
    EXPECT_EQ(unit.record(), [this] {
        qx::UnitRecord r = processor.record;
        r[0] = 0; // the status bytes are not taken from the image
        r[1] = 0;
        return r;
    }());
    EXPECT_EQ(fir, expectedFir);
    EXPECT_TRUE(unit.IsPresetUsed(3));
    EXPECT_FALSE(unit.IsPresetUsed(0));
    EXPECT_EQ(dispatcher.state().currentPreset, 4);
    ASSERT_EQ(unitHost.rows.size(), 40U) << "20 default names, then the 20 read";
    EXPECT_EQ(unitHost.rows[39].first, 20);
    EXPECT_EQ(std::string(unitHost.rows[39].second.begin(), unitHost.rows[39].second.end()),
              "Preset 20     ");
    EXPECT_EQ(host.loadUnitToFormCount, 1);
    EXPECT_EQ(host.calls.back(), "ReenableLinkControls");
    EXPECT_TRUE(host.timer(ExchangeTimer::InLevelDet));
    EXPECT_FALSE(host.timer(ExchangeTimer::ProcessShow)) << "a pending show is cancelled";
    // The progress position ends at 26, the number of parameter pieces.
    EXPECT_EQ(host.position, 26);
    EXPECT_EQ(host.sent.back(), command(0x12, {}, false));
    EXPECT_FALSE(dispatcher.ProgressWanted());
    // 0x10, 0x13, 0x2C, 0x22, 0x14, 20 names, 26 pieces and the blocks:
    // impulse channels skip to the next start, channel 1 ends early, channel
    // 6 ends at 1024 (its start block 945, marker in block 1102 - 157 / 2).
    EXPECT_GT(requests, 5 + 20 + 26);
    EXPECT_LT(requests, 5 + 20 + 26 + 200);
    // Every request is sent urgent except 0x22 and 0x12.
    for (const Sent& s : host.sent) {
        EXPECT_EQ(s.urgent, s.frame[5] != 0x22 && s.frame[5] != 0x12) << "code " << int(s.frame[5]);
    }
}

TEST_F(FullLoadTest, RepeatedAnswersLoadOnce)
{
    // With every answer delivered twice, the result must equal a second dispatcher's run on single
    // answers and send exactly as many requests.
    processor.copies = 2;
    connectAndLoad();
    const std::size_t sentTwice = host.sent.size();
    EXPECT_EQ(host.loadUnitToFormCount, 1);
    EXPECT_EQ(fir, expectedFir);
    EXPECT_EQ(qx::readWord(unit.record(), qx::rec::output(3) + qx::rec::kOutGain), 123);

    FakeExchangeHost single;
    qx::FirBuffers fir2{};
    LUnitControl unit2;
    qx::ReplyDispatcher other(single, unit2, fir2);
    // The copy carries over the same state the fixture built, so the two runs differ only in
    // copies.
    qxtest::ScriptedUnit once = processor;
    once.copies = 1;
    once.attach(single);
    other.BeginConnect();
    single.SendCommand(CM_MCS_CMD(1, 0x10), true);
    once.run(other);
    EXPECT_EQ(single.sent.size(), sentTwice) << "no request is sent twice";
}

struct ShortCase
{
    std::uint8_t code;
    std::uint8_t answeredRequest;
};

TEST_F(FullLoadTest, ShortAnswerStallsTheLoadWithoutHarm)
{
    // For each reply code, a shortened answer stops the load at the request it answered and never
    // loads the form.
    for (const ShortCase c : {ShortCase{44, 0x2C}, ShortCase{34, 0x22}, ShortCase{20, 0x14},
                              ShortCase{41, 0x29}, ShortCase{86, 0x56}, ShortCase{36, 0x27}}) {
        host.sent.clear();
        host.loadUnitToFormCount = 0;
        // The request queue and sent list are reset so each case starts from a fresh connection.
        processor.requests.clear();
        processor.shortenCode = c.code;
        connectAndLoad();
        EXPECT_EQ(host.loadUnitToFormCount, 0) << "code " << int(c.code);
        ASSERT_FALSE(host.sent.empty());
        EXPECT_EQ(host.sent.back().frame[5], c.answeredRequest) << "stalled at the request answered short";
    }
}

TEST_F(FullLoadTest, ReconnectAfterLossInTheMiddleLoadsCleanly)
{
    dispatcher.BeginConnect();
    host.SendCommand(CM_MCS_CMD(host.deviceId, 0x10), true);
    // Stops partway into the coefficient readback, with progress still wanted.
    processor.run(dispatcher, 100); // into the readback
    EXPECT_TRUE(dispatcher.ProgressWanted());
    dispatcher.LinkClosed();
    processor.requests.clear();
    EXPECT_FALSE(dispatcher.ProgressWanted());
    EXPECT_FALSE(host.timer(ExchangeTimer::ProcessShow));
    // A block arriving after LinkClosed is ignored; the next full connection loads the whole state
    // as usual.
    deliver(86, std::vector<std::uint8_t>(55, 0)); // a late block
    EXPECT_EQ(host.loadUnitToFormCount, 0);

    connectAndLoad();
    EXPECT_EQ(host.loadUnitToFormCount, 1);
    EXPECT_EQ(fir, expectedFir);
}

TEST_F(FullLoadTest, PieceBeforeTheLastAsksForTheLastAndTheLastShowsTheState)
{
    // Withholds the answer to the request for piece 25, the last of 26.
    processor.hold = [](const qxtest::Frame& request) { return request[5] == 0x27 && request[6] == 25; };
    connectAndLoad();
    EXPECT_EQ(host.sent.back(), command(0x27, {25}, true));
    EXPECT_EQ(host.position, 24);
    EXPECT_EQ(host.maximum, 26);
    EXPECT_EQ(host.statusText, "SID_UPLOAD_PARAMETER");
    EXPECT_EQ(host.loadUnitToFormCount, 0);
    // Pieces are decoded only after the last one, so before it arrives the record still equals the
    // factory default.
    EXPECT_EQ(unit.record(), qx::kFactoryDefaultRecord) << "decoded only with the last piece";

    processor.hold = nullptr;
    // Handing the held request back to the processor lets its answer finish the load.
    processor.requests.push_back(host.sent.back().frame);
    processor.run(dispatcher);
    EXPECT_EQ(host.loadUnitToFormCount, 1);
    EXPECT_EQ(qx::readWord(unit.record(), qx::rec::output(3) + qx::rec::kOutGain), 123);
}

} // namespace
