// Store, recall and factory default, preset files and unit transfers against
// the simulated processor, with the link lost in the middle of each and the
// simulator's fault switches.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SimHarness.h"
#include "TempDir.h"
#include "model/FactoryDefault.h"
#include "model/FirTapRule.h"
#include "model/NameText.h"
#include "model/PresetFile.h"
#include "model/UnitFile.h"

namespace {

using qx::ExchangeTimer;
using qx::FileDialog;

// Fixture over the simulator harness. It reads coefficient sets back from a simulated processor,
// checks that no trace of an exchange is left, puts an edited state and stored presets into the
// simulator, and drives a unit upload or download by presetting the file dialog's answer. Each
// test gets its own temporary folder in `dir`.
class TransferSimTest : public qxtest::SimHarness
{
protected:
    // Coefficient set `set` as the readback takes it: an end marker and what
    // follows read as zeros.
    static qx::FirBuffers coefficientsOf(const qx::sim::DeviceCore& processor, int set)
    {
        qx::FirBuffers buffers;
        // Only the first kFirImageSize bytes of the set are decoded, so the comparison covers
        // exactly the image a readback sees.
        qx::readFirImage(processor.Coefficients().Set(set).first<qx::kFirImageSize>(), buffers);
        return buffers;
    }
    // Set 0 is compared with the current buffers `fir`. Sets 1 to kStoredPresetCount are compared
    // with the stored presets in the tests below.
    qx::FirBuffers simCoefficients(int set) const { return coefficientsOf(core, set); }

    void expectLoadedFromSim()
    {
        // After a connection, the model must hold the simulator's whole current state: its record
        // and coefficient set 0.
        EXPECT_EQ(unit.record(), simRecord());
        EXPECT_EQ(fir, simCoefficients(0));
    }

    // Nothing of an exchange is left behind.
    void expectClean(const std::string& what)
    {
        // Every check carries `what`, so a failure inside a loop names its transfer and drop
        // point. Every part of an exchange must be back at rest: acknowledgement step, transfer
        // kind, preset slot, progress, both transfers, the main window and the two transfer
        // timers.
        const qx::ExchangeState& s = dispatcher.state();
        EXPECT_EQ(s.ackStep, 0) << what;
        EXPECT_EQ(s.transferKind, qx::kTransferNone) << what;
        EXPECT_EQ(s.presetFirSlot, 0) << what;
        EXPECT_FALSE(dispatcher.ProgressWanted()) << what;
        EXPECT_FALSE(dispatcher.upload().Active()) << what;
        EXPECT_FALSE(dispatcher.download().Active()) << what;
        EXPECT_TRUE(host.mainWindowEnabled) << what;
        EXPECT_FALSE(host.timer(ExchangeTimer::PresetLoadCount)) << what;
        EXPECT_FALSE(host.timer(ExchangeTimer::DownloadEnd)) << what;
    }

    // A current state that differs from the factory default: levels, a
    // name, coefficients in an input and an output. The input keeps the
    // factory tap count: nothing but the coefficient blocks' count field
    // tells the processor an input's count, and the simulator keeps its own.
    void editSimState()
    {
        // The state is written straight into the simulator's current image, not through the link,
        // so only a connection brings it into the model.
        auto image = core.MutableCurrentImage();
        qx::writeText(image, qx::rec::kPresetName, qx::rec::kPresetNameSize, "Edited");
        qx::writeWord(image, qx::rec::input(1) + qx::rec::kInGain, 200);
        qx::writeWord(image, qx::rec::output(2) + qx::rec::kOutDelay, 960);
        // 0x0004 sets a single bit of the input mute mask.
        qx::writeWord(image, qx::rec::kInputMuteMask, 0x0004);
        // Channel 6's count word is set to 100, matching the 100 coefficients written below.
        qx::writeWord(image, qx::rec::firCount(6), 100);
        for (std::size_t k = 0; k < 512; ++k) {
            // Input channel 1 gets 512 coefficients while its count word keeps the factory value:
            // 0.001 for k = 0 up to 0.512 for k = 511.
            core.Coefficients().SetCoefficient(0, 1, k, 0.001F * static_cast<float>(k + 1));
        }
        for (std::size_t k = 0; k < 100; ++k) {
            // Channel 6 runs from 0 at k = 0 down to -0.99 at k = 99.
            core.Coefficients().SetCoefficient(0, 6, k, -0.01F * static_cast<float>(k));
        }
    }

    // Presets 3 and 7 are stored from different states. Preset 7 also carries output 0's gain of
    // 77 and one coefficient of 0.5 in channel 9. Then a 21-byte memory header is written, so
    // every part of a unit file has non-default content.
    void seedPresets()
    {
        editSimState();
        core.SeedPreset(3, "Third         ");
        qx::writeWord(core.MutableCurrentImage(), qx::rec::output(0) + qx::rec::kOutGain, 77);
        qx::writeWord(core.MutableCurrentImage(), qx::rec::firCount(9), 1);
        core.Coefficients().SetCoefficient(0, 9, 0, 0.5F);
        core.SeedPreset(7, "Seventh       ");
        std::vector<std::uint8_t> header(21);
        for (std::size_t k = 0; k < header.size(); ++k) {
            // Header bytes run from 0x30 at k = 0 to 0x44 at k = 20.
            header[k] = static_cast<std::uint8_t>(0x30 + k);
        }
        // The header goes in through a command frame at offset 0, 21 bytes long, rather than
        // through the image. run() delivers it.
        host.SendCommand(CM_MCS_WRITE_EEPROM(host.deviceId, 0, 21, header), true);
        linkOpen = true;
        run();
    }

    void upload(const std::filesystem::path& file)
    {
        // The save dialog answers with `file`. fireTimers then fires the upload timer, which
        // writes the file.
        host.files[FileDialog::SaveUnit] = file;
        dispatcher.upload().UploadUnit();
        fireTimers();
    }

    void download(const std::filesystem::path& file)
    {
        host.files[FileDialog::OpenUnit] = file;
        dispatcher.download().DownloadUnitFile();
        // run() carries the download to its end. fireTimers then fires the download-end timer,
        // which restarts the processor.
        run();
        fireTimers();
    }

    // Temporary folder for the files a test writes.
    qx::test::TempDir dir;
};

TEST_F(TransferSimTest, StoreThenRecall)
{
    editSimState();
    connectAndRun();
    const qx::UnitRecord stored = unit.record();
    // Index 4 is preset number 5: the model counts presets from 0, the simulator and the list rows
    // from 1. The name is padded with spaces to 14 characters.
    dispatcher.presets().StorePreset(4, qx::presetNameFromText("Ten chars"));
    EXPECT_TRUE(core.IsPresetUsed(5));
    EXPECT_EQ(core.CurrentPreset(), 5);
    EXPECT_TRUE(unit.IsPresetUsed(4));
    ASSERT_FALSE(unitHost.rows.empty());
    EXPECT_EQ(unitHost.rows.back().first, 5);
    EXPECT_EQ(std::string(unitHost.rows.back().second.begin(), unitHost.rows.back().second.end()),
              "Ten chars     ");
    EXPECT_EQ(host.presetNumber, "U05");
    // The meter poll timer is running again after the store.
    EXPECT_TRUE(host.timer(ExchangeTimer::InLevelDet));
    expectClean("store");

    // The record is changed after the store, so the recall has something to undo. Gain 4 is read
    // back below against output 0's gain word.
    unit.SetGain(4, 3);
    run();
    ASSERT_NE(simRecord(), stored);
    const int loads = host.loadUnitToFormCount;
    // The recall reloads the form exactly once and takes the simulator's state, coefficients
    // included.
    dispatcher.presets().RecallPreset(5);
    EXPECT_EQ(host.loadUnitToFormCount, loads + 1);
    EXPECT_EQ(dispatcher.state().currentPreset, 5);
    EXPECT_EQ(unit.GetGain(4), qx::readWord(stored, qx::rec::output(0) + qx::rec::kOutGain));
    EXPECT_EQ(std::string(unit.PresetName().begin(), unit.PresetName().end()), "Ten chars     ");
    expectLoadedFromSim();
    expectClean("recall");

    // Recalling preset 0 gives the factory default record with unit impulse coefficients.
    dispatcher.presets().RecallPreset(0);
    EXPECT_EQ(dispatcher.state().currentPreset, 0);
    EXPECT_EQ(unit.record(), qx::kFactoryDefaultRecord);
    EXPECT_EQ(fir, qx::unitImpulseBuffers());
    EXPECT_TRUE(responder.ProtocolErrors().empty());
}

TEST_F(TransferSimTest, FactoryDefaultReloadsTheState)
{
    seedPresets();
    connectAndRun();
    ASSERT_TRUE(unit.IsPresetUsed(2));
    // The click only shows the confirmation dialog; LoadFactoryDefault does the reset and needs
    // run() to finish it.
    dispatcher.presets().FactoryDefaultClick();
    EXPECT_EQ(host.calls.back(), "ShowFactoryDialog");
    const int loads = host.loadUnitToFormCount;
    dispatcher.presets().LoadFactoryDefault();
    run();
    EXPECT_EQ(host.loadUnitToFormCount, loads + 1);
    EXPECT_EQ(unit.record(), qx::kFactoryDefaultRecord);
    EXPECT_EQ(fir, qx::unitImpulseBuffers());
    // Index 2 is the seeded preset 3. The factory default also clears the stored presets.
    EXPECT_FALSE(unit.IsPresetUsed(2));
    expectClean("factory default");
}

TEST_F(TransferSimTest, PresetFileSavedAndOpenedAgain)
{
    editSimState();
    connectAndRun();
    const qx::UnitRecord saved = unit.record();
    const qx::FirBuffers savedFir = fir;
    // The chosen name "state.PRS.bak" is saved as "state.prs", as the check below expects.
    host.files[FileDialog::SavePreset] = dir / "state.PRS.bak";
    dispatcher.presetFile().SavePresetFile();
    const auto written = dir / "state.prs";
    ASSERT_TRUE(std::filesystem::exists(written));
    EXPECT_EQ(std::filesystem::file_size(written), qx::kPresetFileSize);

    // The simulator is reset first, so the opened file alone can bring the state back.
    dispatcher.presets().LoadFactoryDefault();
    run();
    ASSERT_EQ(simRecord(), qx::kFactoryDefaultRecord);

    host.files[FileDialog::OpenPreset] = written;
    host.calls.clear();
    // Opening the file sends every parameter and coefficient in one burst. Byte 5 of a frame holds
    // its command code, and the last frame sent is 0x12.
    dispatcher.presetFile().OpenClick();
    EXPECT_EQ(unit.record(), saved);
    EXPECT_EQ(fir, savedFir);
    EXPECT_EQ(simRecord(), saved) << "the burst set every parameter in the processor";
    EXPECT_EQ(simCoefficients(0), savedFir);
    EXPECT_EQ(dispatcher.state().transferKind, qx::kTransferNone) << "the meter reply ended the transfer";
    EXPECT_EQ(host.sent.back().frame[5], 0x12);
    EXPECT_FALSE(host.busyFlag);
    // The opened coefficients are shown exactly once.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "ShowOpenedFirFilters"), 1);
    EXPECT_TRUE(host.information.empty());
    EXPECT_TRUE(responder.ProtocolErrors().empty());

    // The next connection reads the same state back.
    dispatcher.LinkClosed();
    connectAndRun();
    expectLoadedFromSim();
    EXPECT_EQ(unit.record(), saved);
}

TEST_F(TransferSimTest, UnitUploadedIntoAFileAndDownloadedIntoABlankProcessor)
{
    seedPresets();
    connectAndRun();
    const qx::FirBuffers current = fir;
    upload(dir / "unit");
    const auto file = dir / "unit.unt";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), qx::kUnitFileSize);
    // Two presets are used (3 and 7), so the bar's maximum is twice the per-preset progress.
    EXPECT_EQ(host.maximum, 2 * qx::kUploadProgressPerPreset);
    // The upload ends by selecting 21, one past the 20 stored presets.
    EXPECT_EQ(host.sent.back().frame, qxtest::commandFrame(1, 0x24, {21}));
    EXPECT_TRUE(host.timer(ExchangeTimer::InLevelDet));
    EXPECT_EQ(fir, current) << "the upload read into buffers of its own";
    expectClean("upload");

    // A later preset-file save writes the current coefficients.
    host.files[FileDialog::SavePreset] = dir / "after";
    dispatcher.presetFile().SavePresetFile();
    // The preset file holds the current record with the coefficients from before the upload.
    EXPECT_EQ(qx::test::readBytes(dir / "after.prs"), qx::encodePresetFile(unit.record(), current));

    // The seeded processor is kept as the reference, then replaced by a blank one for the
    // download.
    const qx::sim::DeviceCore original = core;
    core = qx::sim::DeviceCore();
    connectAndRun();
    ASSERT_FALSE(core.IsPresetUsed(3));
    download(file);
    EXPECT_FALSE(linkOpen) << "the processor restarted";
    EXPECT_TRUE(host.timer(ExchangeTimer::Disconnect));
    expectClean("download");
    // For every preset, used or not, the used flag and the coefficient set must match the
    // reference. For used presets, all but the last of the image's 1246 bytes must match too.
    for (int p = 1; p <= qx::kStoredPresetCount; ++p) {
        EXPECT_EQ(core.IsPresetUsed(p), original.IsPresetUsed(p)) << p;
        if (core.IsPresetUsed(p)) {
            EXPECT_TRUE(std::equal(core.StoredImage(p).begin(), core.StoredImage(p).begin() + 1245,
                                   original.StoredImage(p).begin()))
                << p;
        }
        EXPECT_EQ(simCoefficients(p), coefficientsOf(original, p)) << p;
    }
    // Header byte 0 is left out: the download writes only bytes 1 to 20.
    EXPECT_TRUE(std::equal(core.MemoryHeader().begin() + 1, core.MemoryHeader().end(),
                           original.MemoryHeader().begin() + 1));
    EXPECT_TRUE(responder.ProtocolErrors().empty());

    // Uploading the downloaded processor gives the same file.
    connectAndRun();
    upload(dir / "again.unt");
    // The download writes header bytes 1-20; byte 0 stays the processor's.
    std::vector<std::uint8_t> again = qx::test::readBytes(dir / "again.unt");
    std::vector<std::uint8_t> first = qx::test::readBytes(file);
    ASSERT_EQ(again.size(), first.size());
    // Header byte 0 sits right after the 16-byte marker. The blank processor's value there is 0,
    // so the file's byte is copied in before the whole files are compared.
    EXPECT_EQ(again[qx::kFileMarkerSize], 0);
    again[qx::kFileMarkerSize] = first[qx::kFileMarkerSize];
    EXPECT_TRUE(again == first);
}

// Out3 holding 2048 coefficients from a file, as an import leaves it: the
// preset file saved of it opens again and the unit file uploaded with it as
// U04 downloads into a blank processor, every coefficient reaching the
// processor; with 2049 counted, either file is refused and nothing is sent.
TEST_F(TransferSimTest, AnOutputOfTheLongestCoefficientListIsSavedAndTakenBack)
{
    // Channels 0 to 3 are inputs and 4 to 11 outputs, so channel 6 is output index 2, Out3.
    constexpr int kOut3 = 6;
    const auto image = core.MutableCurrentImage();
    image[qx::rec::outputFilter(2) + qx::rec::kFilterFirType] = qx::kFirDesignTypeCoefficients;
    qx::writeWord(image, qx::rec::firCount(kOut3), qx::kFirSlots);
    for (std::size_t k = 0; k < qx::kFirSlots; ++k)
        core.Coefficients().SetCoefficient(0, kOut3, k, 0.001F * static_cast<float>(k % 100 + 1));
    // The long list is stored as U04 and also stays in the current state for the preset file.
    core.SeedPreset(4, "Long          ");
    connectAndRun();
    const qx::UnitRecord saved = unit.record();
    const qx::FirBuffers savedFir = fir;
    ASSERT_EQ(savedFir, simCoefficients(0));
    host.files[FileDialog::SavePreset] = dir / "long";
    dispatcher.presetFile().SavePresetFile();
    upload(dir / "long");
    const auto presetFile = dir / "long.prs";
    const auto unitFile = dir / "long.unt";
    ASSERT_TRUE(std::filesystem::exists(presetFile));
    ASSERT_TRUE(std::filesystem::exists(unitFile));
    // Reference copy for comparing U04 after the download into a blank processor.
    const qx::sim::DeviceCore original = core;

    dispatcher.presets().LoadFactoryDefault();
    run();
    ASSERT_EQ(simCoefficients(0), qx::unitImpulseBuffers());
    host.files[FileDialog::OpenPreset] = presetFile;
    dispatcher.presetFile().OpenClick();
    run();
    EXPECT_TRUE(host.information.empty());
    EXPECT_EQ(unit.record(), saved);
    EXPECT_EQ(fir, savedFir);
    EXPECT_EQ(simRecord(), saved);
    EXPECT_EQ(simCoefficients(0), savedFir) << "all 2048 coefficients of Out3 sent";

    core = qx::sim::DeviceCore();
    connectAndRun();
    download(unitFile);
    EXPECT_TRUE(host.information.empty());
    ASSERT_TRUE(core.IsPresetUsed(4));
    EXPECT_TRUE(std::equal(core.StoredImage(4).begin(), core.StoredImage(4).begin() + 1245,
                           original.StoredImage(4).begin()));
    // Channel 6 of set 4 must carry all kFirSlots coefficients.
    EXPECT_EQ(simCoefficients(4)[kOut3], savedFir[kOut3]);

    // One coefficient more counted in each file.
    const auto oneMore = [this](const std::filesystem::path& file, std::size_t recordAt) {
        std::vector<std::uint8_t> bytes = qx::test::readBytes(file);
        qx::writeWord(std::span(bytes).subspan(recordAt), qx::rec::firCount(kOut3), qx::kFirSlots + 1);
        const auto copy = dir / ("more-" + file.filename().string());
        qx::test::writeBytes(copy, bytes);
        return copy;
    };
    // Record offset 0 lies two bytes before a preset file's parameters and
    // behind the number byte of U04's block in a unit file.
    const auto morePreset = oneMore(presetFile, qx::kFileMarkerSize - qx::rec::kPresetParamsStart);
    // U04 is the fourth block (index 3); the + 1 skips its number byte.
    const auto moreUnit = oneMore(unitFile, qx::kUnitFileHeaderEnd + qx::kPresetBlockSize * 3 + 1);
    // A fresh blank processor, so a refused download leaves U04 unused.
    core = qx::sim::DeviceCore();
    connectAndRun();
    const qx::UnitRecord before = unit.record();
    // Frames written so far, to show that neither refusal sends anything.
    const std::size_t written = writtenFrames.size();
    host.information.clear();
    host.files[FileDialog::OpenPreset] = morePreset;
    dispatcher.presetFile().OpenClick();
    download(moreUnit);
    // The preset file's refusal comes first, then the unit file's, each reported once.
    EXPECT_EQ(host.information,
              (std::vector<std::string>{"SID_INFO_ERROR_FILE", std::string(qx::kUnitFileErrorText)}));
    EXPECT_EQ(writtenFrames.size(), written) << "nothing sent";
    EXPECT_EQ(unit.record(), before);
    EXPECT_FALSE(core.IsPresetUsed(4));
    EXPECT_TRUE(responder.ProtocolErrors().empty());
}

// One transfer for the loss test: its name, how to start it, and the frame counts after the start
// at which the link is closed.
struct LossCase
{
    const char* transfer;
    std::function<void()> start;
    std::vector<int> dropAt; // frames after the start
};

// The link drops at each point of each transfer: nothing of it is left, and
// the next connection loads the processor's state as usual.
TEST_F(TransferSimTest, LinkLostInTheMiddleOfEachTransfer)
{
    seedPresets();
    connectAndRun();
    // The unit file and preset file exist before any case runs, and the dialogs answer with them,
    // so every case has real input.
    upload(dir / "unit.unt");
    host.files[FileDialog::SavePreset] = dir / "state.prs";
    dispatcher.presetFile().SavePresetFile();
    host.files[FileDialog::OpenPreset] = dir / "state.prs";
    host.files[FileDialog::OpenUnit] = dir / "unit.unt";

    const std::vector<LossCase> cases = {
        {"store", [this] { dispatcher.presets().StorePreset(9, qx::presetNameFromText("Lost")); },
         {1, 2}},
        {"recall", [this] { dispatcher.presets().RecallPreset(3); }, {1, 2, 30, 70}},
        {"preset file", [this] { dispatcher.presetFile().OpenClick(); }, {1, 100, 300}},
        {"upload", [this] { dispatcher.upload().UploadUnit(); }, {1, 2, 3, 20, 60, 120}},
        {"download",
         [this] {
             dispatcher.download().DownloadUnitFile();
             run();
         },
         {1, 2, 3, 10, 30, 200}},
        {"factory default",
         [this] {
             dispatcher.presets().LoadFactoryDefault();
             run();
         },
         {1, 2, 10, 30, 40}},
    };
    for (const LossCase& c : cases) {
        for (const int frame : c.dropAt) {
            const std::string what = std::string(c.transfer) + " at frame " + std::to_string(frame);
            // A case can start with the link down, so it reconnects first.
            if (!linkOpen) {
                connectAndRun();
            }
            dropLinkAtFrame(frame);
            c.start();
            EXPECT_FALSE(linkOpen) << what;
            // Timers still armed after the loss are fired, so expectClean also proves that none of
            // them brings the transfer back.
            fireTimers();
            expectClean(what);
            // No upload timer may be left, or a partly read unit would be written to a file.
            EXPECT_FALSE(host.timer(ExchangeTimer::Upload)) << what;

            // The close-at-frame fault is set back to 0 before reconnecting.
            responder.Faults().closeAtFrame = 0;
            // Reset so that exactly one form load by the reconnection can be counted.
            host.loadUnitToFormCount = 0;
            connectAndRun();
            EXPECT_EQ(host.loadUnitToFormCount, 1) << what;
            EXPECT_TRUE(dispatcher.state().online) << what;
            expectLoadedFromSim();
            expectClean(what + ", then connected again");
        }
    }
    EXPECT_FALSE(unit.IsPresetUsed(9)) << "the lost store marked nothing";
}

TEST_F(TransferSimTest, RepeatedAnswersDoNotRepeatTheTransfers)
{
    seedPresets();
    connectAndRun();
    upload(dir / "plain.unt");
    // The duplicate switch stays on for the rest of the test, so the download and the store below
    // also get every answer twice.
    responder.Faults().duplicate.all = true;
    upload(dir / "twice.unt");
    // The upload under doubled answers must give the very same file.
    EXPECT_TRUE(qx::test::readBytes(dir / "twice.unt") == qx::test::readBytes(dir / "plain.unt"));

    const qx::sim::DeviceCore original = core;
    core = qx::sim::DeviceCore();
    connectAndRun();
    download(dir / "twice.unt");
    expectClean("download");
    EXPECT_TRUE(responder.ProtocolErrors().empty());
    for (int p : {3, 7}) {
        EXPECT_TRUE(core.IsPresetUsed(p));
        EXPECT_TRUE(std::equal(core.StoredImage(p).begin(), core.StoredImage(p).begin() + 1245,
                               original.StoredImage(p).begin()));
        EXPECT_EQ(simCoefficients(p), coefficientsOf(original, p));
    }

    connectAndRun();
    // Index 0 is preset 1.
    dispatcher.presets().StorePreset(0, qx::presetNameFromText("Twice"));
    EXPECT_TRUE(core.IsPresetUsed(1));
    expectClean("store");
}

// One case for short answers: its name, the command whose answer is shortened, and how to start
// the transfer.
struct ShortCase
{
    const char* transfer;
    std::uint8_t command; // whose answer loses a byte
    std::function<void()> start;
};

// An answer one byte short is no answer: the request is written again, the
// link fails after its resends, the model keeps what it had, and the next
// connection works.
TEST_F(TransferSimTest, ShortAnswersFailTheLinkWithoutDamage)
{
    seedPresets();
    connectAndRun();
    upload(dir / "unit.unt");
    host.files[FileDialog::OpenUnit] = dir / "unit.unt";
    const std::vector<ShortCase> cases = {
        {"upload header", 0x19, [this] { dispatcher.upload().UploadUnit(); }},
        {"upload piece", 0x28, [this] { dispatcher.upload().UploadUnit(); }},
        {"upload block", 0x56, [this] { dispatcher.upload().UploadUnit(); }},
        {"download piece", 0x25,
         [this] {
             dispatcher.download().DownloadUnitFile();
             run();
         }},
    };
    for (const ShortCase& c : cases) {
        if (!linkOpen) {
            connectAndRun();
        }
        const qx::UnitRecord before = unit.record();
        // The header answer (0x19) loses all 21 bytes of its payload; the other answers lose one
        // byte.
        responder.Faults().payloadDelta[c.command] = -(c.command == 0x19 ? 21 : 1);
        // writtenFrames starts empty for each case, so the write count below covers this case
        // only.
        writtenFrames.clear();
        c.start();
        fireTimers();
        EXPECT_TRUE(linkFailed) << c.transfer;
        ASSERT_EQ(host.sent.back().frame[5], c.command) << c.transfer;
        // The request is written once and then resent kResends times before the link fails.
        EXPECT_EQ(writesOf(host.sent.back().frame), 1 + kResends) << c.transfer;
        EXPECT_EQ(unit.record(), before) << c.transfer;
        EXPECT_FALSE(host.timer(ExchangeTimer::Upload)) << c.transfer;

        // Faults are cleared before reconnecting, so the check after it sees a normal connection.
        responder.Faults().payloadDelta.clear();
        connectAndRun();
        expectClean(c.transfer);
        expectLoadedFromSim();
    }
}

TEST_F(TransferSimTest, MeterPollShowsTheSimulatorsMeters)
{
    connectAndRun();
    ASSERT_TRUE(host.timer(ExchangeTimer::InLevelDet));
    // The hot pattern at 100.0 percent load must fill every meter field with its top value, 8, and
    // engage every compressor and limiter. The load label then turns to the alarm style.
    core.SetMeterPattern({qx::sim::MeterPattern::Levels::Hot, 100.0});
    dispatcher.meters().OnMeterPollTimer();
    run();
    ASSERT_TRUE(host.meterFrame.has_value());
    qx::MeterFrame hot;
    hot.level.fill(8);
    hot.compEngaged.fill(true);
    hot.limitEngaged.fill(true);
    hot.compReduction.fill(8);
    hot.limitReduction.fill(8);
    // The meter frame must equal this hand-built frame, field for field.
    EXPECT_EQ(*host.meterFrame, hot);
    EXPECT_EQ(host.dspText, "DSP:100.0%");
    EXPECT_EQ(host.dspStyle, qx::DspLabelStyle::Alarm);

    // At the quiet pattern and 35.0 percent, input 0's level is 1 and the label is calm.
    core.SetMeterPattern({qx::sim::MeterPattern::Levels::Quiet, 35.0});
    for (int k = 0; k < 3; ++k) {
        dispatcher.meters().OnMeterPollTimer();
        run();
    }
    EXPECT_EQ(host.meterFrame->level[0], 1);
    EXPECT_EQ(host.dspText, "DSP:35.0%");
    EXPECT_EQ(host.dspStyle, qx::DspLabelStyle::Calm);
}

} // namespace
