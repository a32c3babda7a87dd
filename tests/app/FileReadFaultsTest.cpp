// Files that must not reach the processor as they are, taken through the
// program's windows against the simulated processor: File > Open of a preset
// file and File > Download of a unit file whose parameters leave their
// fields' ranges are refused with the file's message and nothing is sent; a
// unit file holding a FIR coefficient the processor must not take is
// downloaded with that channel erased in its presets, the user told once.

#include "ProgramWithSimulator.h"
#include "TempDir.h"
#include "WindowSystemInput.h"
#include "app/SmallWindows.h"
#include "controls/buttons/rz/RzBmpBtn.h"
#include "model/FirImage.h"
#include "model/PresetFile.h"
#include "model/UnitFile.h"
#include "platform/gui/Label.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/ScriptedDialogService.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace rec = qx::rec;
using Frames = std::vector<std::vector<std::uint8_t>>;

constexpr std::uint8_t kMeterPoll = 0x40;
constexpr std::uint8_t kStatusPoll = 0x12;
constexpr std::uint8_t kErase = 0x58;
constexpr std::uint8_t kPresetCoefficients = 0x5A;

std::uint8_t codeOf(const std::vector<std::uint8_t>& frame) { return frame.at(5); }
std::vector<std::uint8_t> payloadOf(const std::vector<std::uint8_t>& frame)
{
    return {frame.begin() + 6, frame.end() - 3};
}

qx::Bytes sample(const char* name)
{
    qx::FileRead read = qx::readFileLimited(std::filesystem::path(QX_SAMPLES_DIR) / name, qx::kUnitFileSize);
    EXPECT_TRUE(read.result.ok()) << name;
    return std::move(read.bytes);
}

// Record bytes from offset 0 in a preset file (which holds them from 2 on,
// behind the marker) and in block k of a unit file (behind its number byte).
std::span<std::uint8_t> presetRecord(qx::Bytes& file)
{
    return std::span(file).subspan(qx::kFileMarkerSize - rec::kPresetParamsStart);
}
std::span<std::uint8_t> unitBlock(qx::Bytes& file, int k)
{
    return std::span(file).subspan(qx::kUnitFileHeaderEnd + qx::kPresetBlockSize * static_cast<std::size_t>(k));
}

class FileReadFaults : public ProgramWithSimulator
{
protected:
    void SetUp() override
    {
        ProgramWithSimulator::SetUp();
        qx::writeWord(core.MutableCurrentImage(), rec::input(1) + rec::kInGain, 200);
        startSimulator();
        ASSERT_TRUE(runUntil(stateLoaded, "the end of the state load"));
    }

    std::filesystem::path write(const char* name, const qx::Bytes& bytes)
    {
        qx::test::writeBytes(dir / name, bytes);
        return dir / name;
    }

    // The File menu's entry chosen with the mouse, the file dialog answering
    // `file`; the information window it brings up read and closed with OK.
    std::vector<qx::test::UserSteps::Step> chooseAndReadTheMessage(const char* entry,
                                                                   const std::filesystem::path& file,
                                                                   std::string* message)
    {
        return {{"the main window", [] { return qx::test::readyForTheUser(*fmMain); },
                 [this, entry, file] {
                     dialogs.fileAnswers.push_back(qx::FileDialogResult{{file.string()}, 1});
                     EXPECT_TRUE(qx::test::chooseMenuThroughWindow(*find<TMenuItem>(entry))) << entry;
                 }},
                {"the message", [] { return qx::test::readyForTheUser(*fmInformation); },
                 [message] {
                     *message = fmInformation->lbMessage->Caption();
                     qx::test::clickThroughWindow(*fmInformation->btnOK);
                 }}};
    }

    // The simulator's thread ended, so that its trace may be read.
    void stopSimulator()
    {
        server.Stop();
        serverThread.join();
    }

    qx::ScriptedDialogService dialogs;
    qx::test::TempDir dir;
};

// Each refused file: the file's message, the editor online as before, and
// nothing sent but the polls that run anyway.
TEST_F(FileReadFaults, AFileWithParametersOutOfRangeIsRefusedAndNothingIsSent)
{
    qx::Bytes presetAllFf = sample("busy.prs");
    std::fill_n(presetAllFf.begin() + qx::kFileMarkerSize, rec::kPresetParamsSize, 0xFF);
    qx::Bytes presetGain = sample("busy.prs");
    qx::writeWord(presetRecord(presetGain), rec::output(2) + rec::kOutGain, 401);
    qx::Bytes unitAllFf = sample("two-presets.unt");
    std::fill_n(unitBlock(unitAllFf, 4).begin() + 1, qx::kStoredPresetImageSize - 1, 0xFF); // U05, held
    const struct
    {
        const char* what;
        const char* entry;
        std::filesystem::path file;
        const char* message;
    } cases[] = {
        {"a preset file, every parameter byte 0xFF", "Open", write("all-ff.prs", presetAllFf), "Open File Error !!"},
        {"a preset file, Out3's gain word at 401", "Open", write("gain.prs", presetGain), "Open File Error !!"},
        {"a unit file, U05's parameter bytes all 0xFF", "Download", write("all-ff.unt", unitAllFf),
         "Download File Error !!"},
    };
    const std::size_t before = server.Traffic().framesTaken;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string message;
        take(chooseAndReadTheMessage(c.entry, c.file, &message),
             [] { return !fmInformation->Visible() && !fmProcess->Visible() && stateLoaded() && fmMain->Enabled(); },
             "the file refused");
        EXPECT_EQ(message, c.message);
    }
    stopSimulator();
    for (const auto& frame : receivedFrames(before))
        EXPECT_TRUE(codeOf(frame) == kMeterPoll || codeOf(frame) == kStatusPoll) << int(codeOf(frame));
    EXPECT_EQ(qx::readWord(core.CurrentImage(), rec::input(1) + rec::kInGain), 200) << "the processor's state kept";
    EXPECT_TRUE(responder.ProtocolErrors().empty());
}

// InB's 100 coefficients in U03 and U05 hold 60.0 at slot 10: the download
// says so once, before anything is sent, and then erases InB in both presets
// (set p's InB at sectors 24 p + 2 and + 3) instead of sending a block of it.
TEST_F(FileReadFaults, ARefusedCoefficientInAUnitFileIsToldOnceAndItsChannelErased)
{
    qx::Bytes unitFile = sample("two-presets.unt");
    for (const int k : {2, 4})
        qx::putFloatLe(unitBlock(unitFile, k), qx::kStoredPresetImageSize + qx::kFirAreaSize * 1 + 4 * 10, 60.0F);
    const std::filesystem::path file = write("coefficient.unt", unitFile);
    const std::size_t before = server.Traffic().framesTaken;
    std::string message;
    take(chooseAndReadTheMessage("Download", file, &message),
         [] {
             return !fmInformation->Visible() && !fmProcess->Visible() && !fmMain->IsOnline() &&
                    fmMain->Router->Kind() == qx::LinkKind::None;
         },
         "the download ended, the processor restarted");
    EXPECT_EQ(message, "FIR Coefficient Error!!");
    stopSimulator();
    const Frames frames = receivedFrames(before);
    const auto sent = [&](std::uint8_t code, const std::vector<std::uint8_t>& head) {
        return std::count_if(frames.begin(), frames.end(), [&](const auto& f) {
            const auto payload = payloadOf(f);
            return codeOf(f) == code && payload.size() >= head.size() && std::equal(head.begin(), head.end(), payload.begin());
        });
    };
    EXPECT_EQ(sent(0x23, {}), 1) << "the download ran";
    for (const std::uint8_t preset : {3, 5}) {
        SCOPED_TRACE(int(preset));
        EXPECT_EQ(sent(kPresetCoefficients, {preset, 1}), 0) << "no block of InB";
        EXPECT_EQ(sent(kErase, {std::uint8_t(24 * preset + 2), 0}), 1);
        EXPECT_EQ(sent(kErase, {std::uint8_t(24 * preset + 3), 0}), 1);
        EXPECT_TRUE(core.IsPresetUsed(preset));
    }
    EXPECT_TRUE(responder.ProtocolErrors().empty());
}

} // namespace
