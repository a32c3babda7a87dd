// Store, recall and factory default, and preset files opened and saved,
// over fake main-window services: the commands, the acknowledgement steps,
// the order of a preset's burst and refused files.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ExchangeFixture.h"
#include "TempDir.h"
#include "codec/CmMcs.h"
#include "model/FactoryDefault.h"
#include "model/NameText.h"
#include "model/PresetFile.h"

namespace {

using qx::ExchangeTimer;
using qx::FileDialog;
using qxtest::Sent;

using qxtest::codeOf;
using qxtest::payloadOf;

// Fixture for the preset commands. The model's and the window's commands are captured separately,
// and preset files are written into a temporary folder that the fake dialog hands back.
class PresetOpsTest : public qxtest::ExchangeFixture
{
protected:
    // The parameter model's commands (the burst) and then the window's.
    std::vector<Sent> allSent() const
    {
        std::vector<Sent> out = unitHost.sent;
        out.insert(out.end(), host.sent.begin(), host.sent.end());
        return out;
    }

    // Picks the commands with one code from both lists, keeping the model's first.
    std::vector<Sent> sentWithCode(std::uint8_t c) const
    {
        const std::vector<Sent> all = allSent();
        std::vector<Sent> out;
        std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                     [c](const Sent& s) { return codeOf(s) == c; });
        return out;
    }

    // Writes the preset file of the record and buffers and opens it.
    void open(const qx::UnitRecord& record, const qx::FirBuffers& buffers)
    {
        // The fake file dialog returns the written path, so OpenClick reads it as the user's
        // choice.
        qx::test::writeBytes(dir / "p.prs", qx::encodePresetFile(record, buffers));
        host.files[FileDialog::OpenPreset] = dir / "p.prs";
        dispatcher.presetFile().OpenClick();
    }

    qx::test::TempDir dir;
};

TEST_F(PresetOpsTest, StoreChainsTwoAcknowledgementsAndMarksThePresetAtTheEnd)
{
    goOnline();
    // Ten characters; the name command below pads them with four spaces to the fourteen of a
    // preset name.
    const qx::PresetName name = qx::presetNameFromText("Ten chars!");
    dispatcher.presets().StorePreset(4, name);
    // Slot 4 is shown and sent one-based: current preset 5, shown as U05.
    EXPECT_EQ(dispatcher.state().currentPreset, 5);
    EXPECT_EQ(host.presetNumber, "U05");
    EXPECT_EQ(host.presetName, name);
    const Sent nameCommand{EncodeFrame(CM_MCS_PRESETNAME(1, "Ten chars!    "), 1), true};
    EXPECT_EQ(takeSent(), std::vector<Sent>{nameCommand});
    EXPECT_EQ(host.linkTimeout, 10000);
    // Two steps on the progress bar, one for each acknowledgement the store waits for.
    EXPECT_EQ(host.maximum, 2);
    EXPECT_EQ(host.statusText, "SID_STORE_PRESET");
    EXPECT_EQ(host.calls.back(), "ShowProgressWindow modal");
    // The input level timer stops, and the meters are cleared once, while the store runs.
    EXPECT_FALSE(host.timer(ExchangeTimer::InLevelDet));
    EXPECT_EQ(host.meterClears, 1);
    EXPECT_FALSE(unit.IsPresetUsed(4)) << "not before the processor has stored it";
    EXPECT_TRUE(unitHost.rows.empty());

    // The first acknowledgement answers the name command and sends the store command for preset 5.
    deliver(1, {});
    EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x21, {5}, true)});
    EXPECT_EQ(host.position, 1);
    EXPECT_FALSE(unit.IsPresetUsed(4));
    // The second acknowledgement ends the store. A non-urgent 0x12 follows, the progress window
    // closes and the level timer restarts. Only now is slot 4 marked used and its row written with
    // number 5 and the name.
    deliver(1, {});
    EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x12, {}, false)});
    EXPECT_EQ(host.calls.back(), "CloseProgressWindow");
    EXPECT_TRUE(host.timer(ExchangeTimer::InLevelDet));
    EXPECT_TRUE(unit.IsPresetUsed(4));
    ASSERT_EQ(unitHost.rows.size(), 1U);
    EXPECT_EQ(unitHost.rows[0].first, 5);
    EXPECT_EQ(unitHost.rows[0].second, name);
}

TEST_F(PresetOpsTest, StoreLostOnTheWayMarksNothing)
{
    // The link closes after no acknowledgement and after one. The acknowledgements that arrive
    // after reconnecting must not finish the lost store.
    for (const int acknowledged : {0, 1}) {
        goOnline();
        dispatcher.presets().StorePreset(2, qx::presetNameFromText("Lost"));
        for (int k = 0; k < acknowledged; ++k) {
            deliver(1, {});
        }
        dispatcher.LinkClosed();
        goOnline();
        deliver(1, {});
        deliver(1, {});
        EXPECT_FALSE(unit.IsPresetUsed(2)) << acknowledged;
        EXPECT_TRUE(unitHost.rows.empty()) << acknowledged;
        EXPECT_TRUE(host.sent.empty()) << acknowledged;
    }
}

TEST_F(PresetOpsTest, OfflineOrOutOfRangeDoesNothing)
{
    dispatcher.presets().StorePreset(0, qx::presetNameFromText("x"));
    dispatcher.presets().RecallPreset(1);
    dispatcher.presets().LoadFactoryDefault();
    dispatcher.presets().FactoryDefaultClick();
    // Four calls made while offline give a single connect-first message between them.
    EXPECT_EQ(host.information, std::vector<std::string>{"SID_INFO_CON_FIRST"});
    goOnline();
    // Store refuses 20 and recall refuses 21, and both refuse -1. Nothing is sent, and no
    // acknowledgement step or progress window starts.
    dispatcher.presets().StorePreset(20, qx::presetNameFromText("x"));
    dispatcher.presets().StorePreset(-1, qx::presetNameFromText("x"));
    dispatcher.presets().RecallPreset(21);
    dispatcher.presets().RecallPreset(-1);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(dispatcher.state().ackStep, 0);
    EXPECT_EQ(host.progressShows, 0);
}

TEST_F(PresetOpsTest, RecallCountsUntilItsAcknowledgementThenReadsTheCoefficients)
{
    goOnline();
    // The MIPS flash timer is running beforehand, so the recall can be seen stopping it.
    host.timers[ExchangeTimer::MipsFlash] = true;
    dispatcher.presets().RecallPreset(0);
    EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x20, {0}, true)});
    EXPECT_EQ(dispatcher.state().currentPreset, 0);
    // A recall waits up to 50000 for its acknowledgement, while the count timer fills the bar.
    EXPECT_EQ(host.linkTimeout, 50000);
    EXPECT_FALSE(host.timer(ExchangeTimer::MipsFlash));
    EXPECT_EQ(host.dspStyle, qx::DspLabelStyle::Calm);
    EXPECT_TRUE(host.timer(ExchangeTimer::PresetLoadCount));
    // 450 ticks run past the bar's end to show the position is capped at 400.
    for (int tick = 0; tick < 450; ++tick) {
        dispatcher.presets().OnPresetLoadCountTimer();
    }
    EXPECT_EQ(host.position, 400) << "the bar stays full";
    // The acknowledgement stops the count, restores the 5000 timeout and asks for the coefficients
    // with 0x56.
    deliver(1, {});
    EXPECT_FALSE(host.timer(ExchangeTimer::PresetLoadCount));
    EXPECT_EQ(host.linkTimeout, 5000);
    EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x56, {0, 0, 0}, true)});
}

TEST_F(PresetOpsTest, FactoryDefaultSendsItsCommandAndLoadsOnTheAcknowledgement)
{
    goOnline();
    // The click only shows the confirming dialog; the command goes out when LoadFactoryDefault
    // runs.
    dispatcher.presets().FactoryDefaultClick();
    EXPECT_EQ(host.calls.back(), "ShowFactoryDialog");
    dispatcher.presets().LoadFactoryDefault();
    EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x23, {}, true)});
    EXPECT_EQ(host.linkTimeout, 10000);
    EXPECT_FALSE(host.timer(ExchangeTimer::InLevelDet));
    // The acknowledgement of 0x23 is followed by 0x22.
    deliver(1, {});
    EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x22, {}, true)});
}

TEST_F(PresetOpsTest, FactoryPresetFileBurstInOrder)
{
    goOnline();
    open(qx::kFactoryDefaultRecord, qx::unitImpulseBuffers());
    const std::vector<Sent> sent = allSent();
    // There are 322 commands in all, counting the model's and the window's together.
    ASSERT_EQ(sent.size(), 322U);
    // Each channel's 0x35 goes out with 1 at the start and with 0 at the end. The end ones sit at
    // indices 309 to 320, just before the meter poll at 321.
    for (std::size_t c = 0; c < 12; ++c) {
        EXPECT_EQ(sent[c], command(0x35, {static_cast<std::uint8_t>(c), 1}, true));
        EXPECT_EQ(sent[sent.size() - 13 + c], command(0x35, {static_cast<std::uint8_t>(c), 0}, true));
    }
    EXPECT_EQ(sent[12], (Sent{EncodeFrame(CM_MCS_PRESETNAME(1, "Default Preset"), 1), true}));
    EXPECT_EQ(sent.back(), command(0x40, {}, true)) << "the meter poll queued behind the burst";
    EXPECT_TRUE(std::all_of(sent.begin(), sent.end(), [](const Sent& s) { return s.urgent; }));

    std::map<std::uint8_t, int> counts;
    for (const Sent& s : sent) {
        ++counts[codeOf(s)];
    }
    EXPECT_EQ(counts[0x5B], 12);
    EXPECT_EQ(counts[0x33], 56 + 48);
    EXPECT_EQ(counts[0x4E], 0) << "impulses send no coefficient blocks";
    EXPECT_EQ(counts[0x4B], 8);
    std::vector<int> sectors;
    for (const Sent& s : sentWithCode(0x58)) {
        // The sector number is a little-endian word: low byte first, high byte second.
        sectors.push_back(payloadOf(s)[0] | (payloadOf(s)[1] << 8));
    }
    // Nine consecutive sectors, then every second one from 10 to 22, make sixteen erases.
    EXPECT_EQ(sectors, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 20, 22}));
    const std::vector<Sent> modes = sentWithCode(0x4C);
    ASSERT_EQ(modes.size(), 16U);
    EXPECT_EQ(payloadOf(modes[0]), (std::vector<std::uint8_t>{4, 0})) << "IIR while the preset loads";
    EXPECT_EQ(payloadOf(modes[15]), (std::vector<std::uint8_t>{11, 2})) << "the file's mode at the end";
    const std::vector<Sent> bypass = sentWithCode(0x4F);
    ASSERT_EQ(bypass.size(), 8U);
    EXPECT_EQ(payloadOf(bypass[4]), (std::vector<std::uint8_t>{0, 1}));

    EXPECT_EQ(dispatcher.state().transferKind, qx::kTransferPresetFile);
    // The whole burst takes 1910 progress steps. The link timeout stays at 5000, and the form is
    // loaded from the model once.
    EXPECT_EQ(host.maximum, 1910);
    EXPECT_EQ(host.statusText, "SID_DOWNLOAD_PARAMETER");
    EXPECT_EQ(host.linkTimeout, 5000);
    EXPECT_EQ(host.loadUnitToFormCount, 1);
    EXPECT_TRUE(host.timer(ExchangeTimer::InLevelDet));
}

TEST_F(PresetOpsTest, CoefficientsOfAnOpenedFile)
{
    goOnline();
    qx::UnitRecord record = qx::kFactoryDefaultRecord;
    qx::FirBuffers buffers = qx::unitImpulseBuffers();
    // Channel 0 holds three coefficients and channel 7 holds two. Channels 6 and 9 each hold a
    // value above 50, and both will be refused.
    qx::writeWord(record, qx::rec::firCount(0), 3);
    buffers[0] = {0.5F, 0.25F, 0.125F};
    qx::writeWord(record, qx::rec::firCount(6), 20); // output 3
    buffers[6] = {};
    buffers[6][10] = 60.0F; // out of range: output 3 becomes an impulse
    qx::writeWord(record, qx::rec::firCount(7), 2);
    buffers[7] = {0.75F, -0.5F};
    buffers[9] = {};
    buffers[9][1] = 51.0F; // output 6 in error too
    // Each box comes when its channel's turn in the burst has come, and the
    // acknowledgements that arrive while it is open still count.
    std::vector<std::size_t> sentAtBox;
    // Each information box records how many model commands had gone out when it appeared. It then
    // delivers twenty acknowledgements, as the link would while the box is open.
    host.onInformation = [&] {
        sentAtBox.push_back(unitHost.sent.size());
        for (int n = 0; n < 20; ++n) {
            deliver(1, {});
        }
    };
    open(record, buffers);

    // Slot 3 lies past channel 0's count of three and reads zero.
    EXPECT_EQ(fir[0][0], 0.5F);
    EXPECT_EQ(fir[0][2], 0.125F);
    EXPECT_EQ(fir[0][3], 0.0F);
    EXPECT_EQ(fir[6], qx::unitImpulse());
    EXPECT_EQ(fir[7][1], -0.5F) << "the next output is read from its first slot";
    // One box appears for each refused channel, both with the same text.
    EXPECT_EQ(host.information, std::vector<std::string>(2, "SID_INFO_ERROR_FIR_COEFF"));
    ASSERT_EQ(sentAtBox.size(), 2U);
    // The command just before each box is the refused channel's sector erase: sector 12 for output
    // 3 and sector 18 for output 6.
    EXPECT_EQ(unitHost.sent[sentAtBox[0] - 1], command(0x58, {12, 0}, true)) << "after output 3's erase";
    EXPECT_EQ(unitHost.sent[sentAtBox[1] - 1], command(0x58, {18, 0}, true)) << "after output 6's erase";
    EXPECT_EQ(codeOf(unitHost.sent[sentAtBox[0]]), 0x4E) << "output 4's block follows the first box";
    // Two boxes of twenty acknowledgements each give position 40.
    EXPECT_EQ(host.position, 40) << "acknowledgements during the boxes are counted";

    const std::vector<Sent> blocks = sentWithCode(0x4E);
    ASSERT_EQ(blocks.size(), 2U);
    // Channel 0's block is four bytes ahead of three 4-byte coefficients: 4 + 12 = 16.
    EXPECT_EQ(payloadOf(blocks[0]).size(), 4 + 3 * 4U);
    EXPECT_EQ(payloadOf(blocks[0])[0], 0);
    // The second block is channel 7's; the refused channels 6 and 9 send none.
    EXPECT_EQ(payloadOf(blocks[1])[0], 7);
    std::vector<int> sectors;
    for (const Sent& s : sentWithCode(0x58)) {
        sectors.push_back(payloadOf(s)[0]);
    }
    EXPECT_TRUE(std::count(sectors.begin(), sectors.end(), 12) == 1) << "output 3's sector is erased";
    EXPECT_TRUE(std::count(sectors.begin(), sectors.end(), 0) == 0) << "input A holds coefficients";
}

struct Refused
{
    const char* what;
    std::ptrdiff_t sizeChange;
    // False makes the case overwrite a marker byte.
    bool marker;
    bool parametersAllFf = false; // every parameter byte 0xFF: values beyond their ranges
};

TEST_F(PresetOpsTest, RefusedPresetFileChangesNothing)
{
    goOnline();
    // The model is moved off its defaults so any change from a refused open shows. Its earlier
    // commands are cleared so that only the open's commands count.
    unit.SetGain(3, 17);
    fir[2][5] = 0.5F;
    unitHost.sent.clear();
    const qx::UnitRecord record = unit.record();
    const qx::FirBuffers buffers = fir;
    qx::UnitRecord other = qx::kFactoryDefaultRecord;
    // The file differs from the defaults in input A's gain, so an accepted file would visibly
    // change the model.
    qx::writeWord(other, qx::rec::input(0) + qx::rec::kInGain, 99);
    const qx::Bytes good = qx::encodePresetFile(other, qx::unitImpulseBuffers());
    const std::vector<Refused> cases = {
        {"one byte short", -1, true}, {"one byte long", 1, true}, {"marker differs", 0, false}, {"empty", -99566, true},
        {"parameters all 0xFF", 0, true, true}};
    for (const Refused& c : cases) {
        qx::Bytes file = good;
        // A negative change truncates and a positive one appends zero bytes; -99566 leaves an
        // empty file.
        file.resize(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(file.size()) + c.sizeChange), 0);
        if (!c.marker) {
            file[10] = 'x';
        }
        if (c.parametersAllFf) {
            // Every parameter byte set to 0xFF takes values beyond their ranges, while the size
            // and marker stay right.
            std::fill_n(file.begin() + qx::kFileMarkerSize, qx::rec::kPresetParamsSize, 0xFF);
        }
        qx::test::writeBytes(dir / "bad.prs", file);
        host.files[FileDialog::OpenPreset] = dir / "bad.prs";
        host.information.clear();
        dispatcher.presetFile().OpenClick();
        EXPECT_EQ(host.information, std::vector<std::string>{"SID_INFO_ERROR_FILE"}) << c.what;
        EXPECT_TRUE(allSent().empty()) << c.what;
        EXPECT_EQ(unit.record(), record) << c.what;
        EXPECT_EQ(fir, buffers) << c.what;
        EXPECT_EQ(dispatcher.state().transferKind, qx::kTransferNone) << c.what;
        EXPECT_EQ(host.loadUnitToFormCount, 0) << c.what;
    }
    // OpenPresetFile, without the click, refuses a missing file with the same text.
    host.files[FileDialog::OpenPreset] = dir / "missing.prs";
    host.information.clear();
    dispatcher.presetFile().OpenPresetFile();
    EXPECT_EQ(host.information, std::vector<std::string>{"SID_INFO_ERROR_FILE"});
    EXPECT_EQ(unit.record(), record);
}

TEST_F(PresetOpsTest, OpeningOfflineChangesTheModelOnly)
{
    qx::UnitRecord record = qx::kFactoryDefaultRecord;
    // Output 5's gain is the value read back below as GetGain(9).
    qx::writeWord(record, qx::rec::output(5) + qx::rec::kOutGain, 222);
    open(record, qx::unitImpulseBuffers());
    EXPECT_EQ(unit.GetGain(9), 222);
    EXPECT_EQ(dispatcher.state().transferKind, qx::kTransferNone) << "nothing would end it";
    // Offline nothing is sent, so there is no progress, no busy flag and no meter poll; only the
    // form is reloaded.
    EXPECT_EQ(host.progressShows, 0);
    EXPECT_EQ(host.loadUnitToFormCount, 1);
    EXPECT_FALSE(host.busyFlag);
    EXPECT_TRUE(sentWithCode(0x40).empty());
}

TEST_F(PresetOpsTest, SavedFileNameAndFailedSave)
{
    // The cases map chosen names to saved names. .prs and .PRS are taken as the extension and
    // written as .prs, but .Prs is not. p.prs.old becomes p.prs, and a.b keeps its dot and gains
    // .prs.
    const struct
    {
        const char* chosen;
        const char* saved;
    } cases[] = {
        {"p", "p.prs"},       {"p.prs", "p.prs"},         {"p.PRS", "p.prs"},
        {"p.Prs", "p.Prs.prs"}, {"p.prs.old", "p.prs"}, {"a.b", "a.b.prs"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qx::presetFileName(c.chosen), std::filesystem::path(c.saved)) << c.chosen;
    }
    // A folder whose name looks like a preset does not count; only the last part of the path gains
    // the extension.
    EXPECT_EQ(qx::presetFileName("/x.prs/p"), std::filesystem::path("/x.prs/p.prs"));

    host.files[FileDialog::SavePreset] = dir / "p";
    dispatcher.presetFile().SavePresetFile();
    // The saved bytes are the model's record and buffers exactly as the encoder writes them.
    EXPECT_EQ(qx::test::readBytes(dir / "p.prs"), qx::encodePresetFile(unit.record(), fir));
    EXPECT_TRUE(host.information.empty());

    host.files[FileDialog::SavePreset] = dir / "no-such-folder" / "p";
    dispatcher.presetFile().SavePresetFile();
    EXPECT_EQ(host.information, std::vector<std::string>{"SID_INFO_ERROR_FILE"});
    // The failed save adds nothing, so the folder still holds only p.prs.
    EXPECT_EQ(qx::test::entryCount(dir.path()), 1U) << "no temporary file is left behind";
}

} // namespace
