// Preset and unit files taken through the program's windows against the
// simulated processor: File > Open of a preset file and File > Download of a
// unit file whose parameters leave their fields' ranges are refused with the
// file's message and nothing is sent; a unit file holding a FIR coefficient
// the processor must not take is downloaded with that channel erased in its
// presets, the user told once; files this editor wrote of an output holding
// 2048 coefficients are taken back whole.

#include "NameDialogUp.h"
#include "PresetRowClick.h"
#include "ProgramWithSimulator.h"
#include "TempDir.h"
#include "WindowSystemInput.h"
#include "app/SmallWindows.h"
#include "app/presets/FStoreName.h"
#include "app/presets/FStorePreset.h"
#include "controls/buttons/rz/RzBmpBtn.h"
#include "model/FirImage.h"
#include "model/FirTapRule.h"
#include "model/LUnitControl.h"
#include "model/PresetFile.h"
#include "model/UnitFile.h"
#include "platform/gui/Button.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Label.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/ScriptedDialogService.h"
#include "platform/gui/Timer.h"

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
constexpr std::uint8_t kCoefficients = 0x4E;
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

// Every information window that comes up while it lives, read and closed
// with OK from inside the window's own loop.
class MessagesRead
{
public:
    MessagesRead()
    {
        timer_.SetInterval(1);
        timer_.OnTimer = [this](TObject*) {
            if (!qx::test::readyForTheUser(*fmInformation))
                return;
            messages.push_back(fmInformation->lbMessage->Caption());
            qx::test::clickThroughWindow(*fmInformation->btnOK);
        };
        timer_.SetEnabled(true);
    }

    std::vector<std::string> messages;

private:
    TTimer timer_{nullptr};
};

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

    // The File menu's entry chosen with the mouse, the file dialog answering `file`.
    std::vector<qx::test::UserSteps::Step> choose(const char* entry, const std::filesystem::path& file)
    {
        return {{"the main window", [] { return qx::test::readyForTheUser(*fmMain); }, [this, entry, file] {
                     dialogs.fileAnswers.push_back(qx::FileDialogResult{{file.string()}, 1});
                     EXPECT_TRUE(qx::test::chooseMenuThroughWindow(*find<TMenuItem>(entry))) << entry;
                 }}};
    }
    // The same, and the information window it brings up read and closed with OK.
    std::vector<qx::test::UserSteps::Step> chooseAndReadTheMessage(const char* entry,
                                                                   const std::filesystem::path& file,
                                                                   std::string* message)
    {
        std::vector<qx::test::UserSteps::Step> steps = choose(entry, file);
        steps.push_back({"the message", [] { return qx::test::readyForTheUser(*fmInformation); }, [message] {
                             *message = fmInformation->lbMessage->Caption();
                             qx::test::clickThroughWindow(*fmInformation->btnOK);
                         }});
        return steps;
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

// 2048 values imported into Out1 through its file button and saved with
// File > Save. After another file has been imported, File > Open takes the
// saved file back, count and values, and sends them all; stored as U05 and
// read into a unit file with File > Upload, File > Download sends U05 with
// all 2048 values.
TEST_F(FileReadFaults, AnOutputOfTheLongestCoefficientListIsSavedAndTakenBack)
{
    constexpr int kOut1 = 4;
    const std::filesystem::path presetFile = dir / "long.prs";
    const std::filesystem::path unitFile = dir / "long.unt";
    const auto fir = [] { return fmMain->UnitControl->GetOutputFilter(kOut1).fir; };
    const MessagesRead told;
    // The file of `count` values chosen in the dialog of Out1's file button;
    // its blocks sent.
    const auto import = [&](const char* name, int count) {
        take({{"the main window", [] { return qx::test::readyForTheUser(*fmMain); },
               [this, name] {
                   dialogs.fileAnswers.push_back(
                       qx::FileDialogResult{{std::string(QX_SAMPLES_DIR "/") + name}, 1});
                   qx::test::clickThroughWindow(*find("sbOpenFileOut1"));
               }}},
             [&] {
                 return !told.messages.empty() ||
                        (fmMain->FirTaps[kOut1] == count && !fmMain->Router->Busy());
             },
             "the coefficients imported and sent");
    };
    qx::test::clickThroughWindow(*find("rzbMenuOut1"));
    ASSERT_TRUE(qx::test::inSightAtItsCentre(*find("sbOpenFileOut1")));

    import("lowpass-2048.txt", 2048);
    ASSERT_EQ(told.messages, std::vector<std::string>{});
    ASSERT_EQ(fir().taps, 2048);
    ASSERT_EQ(fir().type, qx::kFirDesignTypeCoefficients);
    const qx::FirChannelBuffer imported = fmMain->FirCoeffs[kOut1];
    take(choose("Save", presetFile), [&] { return std::filesystem::exists(presetFile); },
         "the preset file saved");
    import("lowpass-100-crlf-no-final-newline.txt", 100);
    ASSERT_EQ(fir().taps, 100);

    const std::size_t atOpen = server.Traffic().framesTaken;
    take(choose("Open", presetFile),
         [&] {
             return !told.messages.empty() ||
                    (fmMain->FirTaps[kOut1] == 2048 && !fmProcess->Visible() && stateLoaded());
         },
         "the preset file opened");
    ASSERT_EQ(told.messages, std::vector<std::string>{});
    EXPECT_EQ(fir().taps, 2048);
    EXPECT_EQ(find("lbNowFirTapsOut1")->Caption(), "2048");
    EXPECT_EQ(fmMain->FirCoeffs[kOut1], imported);
    const std::size_t atStore = server.Traffic().framesTaken;

    auto* nameBox = fmStoreName->edName;
    take({{"the main window", [] { return qx::test::readyForTheUser(*fmMain); },
           [] { qx::test::clickThroughWindow(*find("bStore")); }},
          {"the store list", [] { return qx::test::readyForTheUser(*fmStorePreset); },
           [] { qx::test::clickRow(*fmStorePreset, 5); }},
          {"the name dialog", qx::test::nameDialogUp,
           [nameBox] {
               nameBox->SelectAll();
               qx::test::typeThroughWindow(*nameBox, "Long");
               qx::test::clickThroughWindow(*fmStoreName->btnOK);
           }}},
         [] { return !fmStorePreset->Visible() && stateLoaded() && find("lbPstNum")->Caption() == "U05"; },
         "U05 stored");
    take(choose("Upload", unitFile),
         [&] { return std::filesystem::exists(unitFile) && !fmProcess->Visible() && stateLoaded(); },
         "the unit file written");
    const std::size_t atDownload = server.Traffic().framesTaken;
    take(choose("Download", unitFile),
         [&] {
             return !told.messages.empty() || (!fmProcess->Visible() && !fmMain->IsOnline() &&
                                               fmMain->Router->Kind() == qx::LinkKind::None);
         },
         "the download ended, the processor restarted");
    EXPECT_EQ(told.messages, std::vector<std::string>{});

    stopSimulator();
    // The blocks of Out1's 2048 values (total 0x0800, low byte first) in
    // [from, to): from the opened file into the current settings, from the
    // unit file into U05.
    const auto blocks = [this](std::size_t from, std::size_t to, std::uint8_t code,
                               const std::vector<std::uint8_t>& head) {
        Frames frames = receivedFrames(from);
        frames.resize(std::min(to - from, frames.size()));
        return std::count_if(frames.begin(), frames.end(), [&](const auto& f) {
            const auto payload = payloadOf(f);
            const std::size_t total = head.size() + 1; // behind the block number
            return codeOf(f) == code && payload.size() > total + 1 &&
                   std::equal(head.begin(), head.end(), payload.begin()) && payload[total] == 0x00 &&
                   payload[total + 1] == 0x08;
        });
    };
    EXPECT_EQ(blocks(atOpen, atStore, kCoefficients, {kOut1}), 171);
    EXPECT_EQ(blocks(atDownload, server.Traffic().framesTaken, kPresetCoefficients, {5, kOut1}), 171);
    qx::FirBuffers stored{};
    qx::readFirImage(core.Coefficients().Set(5).first<qx::kFirImageSize>(), stored);
    EXPECT_EQ(stored[kOut1], imported);
    EXPECT_EQ(qx::readWord(core.StoredImage(5), rec::firCount(kOut1)), 2048);
    EXPECT_TRUE(responder.ProtocolErrors().empty());
}

} // namespace
