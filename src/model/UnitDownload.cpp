/*
 * Runs a unit-file download as a chain of replies. DownloadUnitFile checks the file, sends the
 * factory-default request and opens the progress window. DownloadNextPreset and
 * OnDownloadPieceReply walk the used slots one piece at a time, and each accepts only the
 * acknowledgement of the piece sent last. Past slot 20, every preset's coefficients go out in one
 * burst. OnBurstEnd then arms the end timer, and OnDownloadEndTimer restarts the processor and
 * arms the disconnect. active_, awaitedPiece_ and file_ hold the run, and end() clears them
 * whether the run finishes or Abandon is called.
 */
#include "model/UnitDownload.h"

#include <algorithm>

#include "codec/CmMcs.h"
#include "model/ExchangeCodes.h"
#include "model/ExchangeHost.h"
#include "model/ExchangeState.h"
#include "model/FirCommands.h"
#include "model/MeterMonitor.h"

namespace qx {
namespace {
// Raised link timeout set for the factory-default request that opens the download.
constexpr int kTimeoutFactoryReset = 10000;
// Progress added for a slot the file leaves empty, so the bar still moves past it.
constexpr int kProgressEmptySlot = 24;
// Progress added for each erased input or output channel in DownloadPresetFir.
constexpr int kProgressErasedInput = 155;
constexpr int kProgressErasedOutput = 156;
// The pieces carry block bytes 1-1295: 25 of 50 bytes and a last one of 45.
constexpr std::size_t kLastPieceSize = 45;
// Index of the last piece: its acknowledgement moves on to the next slot instead of the next
// piece.
constexpr int kLastPiece = kParameterPieceCount - 1;
// A block's coefficient areas begin right behind its stored preset image.
constexpr std::size_t kFirImageAt = kStoredPresetImageSize;

// Channel c's coefficient area in a preset block.
std::span<const std::uint8_t, kFirAreaSize> firArea(std::span<const std::uint8_t, kPresetBlockSize> block, int c)
{
    return block.subspan(kFirImageAt + kFirAreaSize * static_cast<std::size_t>(c)).first<kFirAreaSize>();
}
} // namespace

UnitDownload::UnitDownload(ExchangeHost& host, ExchangeState& state, MeterMonitor& meters)
    : host_(host), state_(state), meters_(meters)
{
}

UnitDownload::~UnitDownload() = default;

void UnitDownload::DownloadUnitFile()
{
    if (!state_.connected) {
        host_.ShowInformation("SID_INFO_CON_FIRST");
        return;
    }
    // A second File > Download while one is running is ignored.
    if (active_) {
        return;
    }
    const auto chosen = host_.ChooseFile(FileDialog::OpenUnit);
    if (!chosen) {
        return;
    }
    // The file is read into its own buffer and becomes file_ only once every check has passed, so
    // a refused file starts nothing.
    auto contents = std::make_unique<UnitFileContents>();
    if (const FileResult opened = openUnitFile(*chosen, *contents); !opened.ok()) {
        host_.ShowInformation(opened.textId);
        return;
    }
    // A channel whose coefficients hold a refused value is erased in its
    // preset instead. The user is told once, before anything is sent; the
    // link may have gone while the message was up.
    if (hasRefusedCoefficient(*contents)) {
        host_.ShowInformation("SID_INFO_ERROR_FIR_COEFF");
        if (!state_.connected) {
            return;
        }
    }
    // From here the download counts as running. An awaitedPiece_ of -1 accepts no piece reply
    // until the first piece is sent, because a payload byte is never -1.
    file_ = std::move(contents);
    active_ = true;
    awaitedPiece_ = -1;
    state_.unitFileHeader = file_->header;
    state_.downloadSlot = 1;
    meters_.Stop();
    meters_.CalmDspLabel();
    host_.SetLinkTimeout(kTimeoutFactoryReset);
    state_.ackStep = kStepDownloadHeader;
    host_.SendCommand(CM_MCS_CMD(host_.GetDeviceId(), request::kFactoryDefault), true);
    host_.SetMainWindowEnabled(false);
    host_.ShowProgressWindow(false);
    host_.SetStatusText("SID_READ_UNIT_FILE");
    host_.SetProgressPosition(0);
    host_.SetProgressMax(kDownloadProgressReadFile);
    host_.SetTimerEnabled(ExchangeTimer::PresetLoadCount, true);
}

// Checks every block, used or not, and stops at the first refused channel, so the warning covers
// any preset whose coefficients DownloadPresetFir would erase.
bool UnitDownload::hasRefusedCoefficient(const UnitFileContents& file)
{
    for (int k = 0; k < kStoredPresetCount; ++k) {
        const auto block = file.block(k);
        for (int c = 0; c < kChannelCount; ++c) {
            if (readFirArea(firArea(block, c), scratch()).kind == FirAreaKind::Error) {
                return true;
            }
        }
    }
    return false;
}

FirChannelBuffer& UnitDownload::scratch()
{
    // Created on first use and kept afterwards. Each readFirArea overwrites it, so it holds the
    // channel read last.
    if (!scratch_) {
        scratch_ = std::make_unique<FirChannelBuffer>();
    }
    return *scratch_;
}

void UnitDownload::DownloadNextPreset(int slot)
{
    // Ignored when no download runs, so a late call after Abandon sends nothing.
    if (!active_) {
        return;
    }
    // Starts at slot 1 even for a smaller argument and skips empty slots. For example,
    // DownloadNextPreset(3) with slots 3 and 4 empty and slot 5 used adds 48, sets downloadSlot to
    // 5 and sends piece 0 of block 4.
    for (int s = std::max(slot, 1); s <= kStoredPresetCount; ++s) {
        // downloadSlot is set before the test because sendPiece reads its block from it.
        state_.downloadSlot = s;
        if (unitFileBlockUsed(file_->block(s - 1))) {
            sendPiece(0);
            host_.SetProgressPosition(host_.ProgressPosition() + 1);
            return;
        }
        host_.SetProgressPosition(host_.ProgressPosition() + kProgressEmptySlot);
    }
    // Every slot is done. Slot 21 marks the coefficient stage, and an awaitedPiece_ of -1 drops
    // any further piece reply.
    state_.downloadSlot = kStoredPresetCount + 1;
    awaitedPiece_ = -1;
    state_.transferKind = kTransferUnitDownloadFir;
    // Coefficients go out for all 20 presets, empty slots included, and the device-info request
    // after them closes the burst.
    for (int k = 0; k < kStoredPresetCount; ++k) {
        DownloadPresetFir(k, file_->block(k));
    }
    host_.SendCommand(CM_MCS_CMD(host_.GetDeviceId(), request::kDeviceInfo), true);
}

void UnitDownload::sendPiece(int piece)
{
    const auto block = file_->block(state_.downloadSlot - 1);
    // Piece k starts at block byte 1 + 50k. The last piece, 25, starts at byte 1251 and carries 45
    // bytes, up to byte 1295.
    const std::size_t size = piece < kLastPiece ? kParameterPieceSize : kLastPieceSize;
    const auto data = block.subspan(1 + kParameterPieceSize * static_cast<std::size_t>(piece), size);
    // Recorded before sending, so only this piece's acknowledgement moves the download on.
    awaitedPiece_ = piece;
    host_.SendCommand(CM_MCS_DOWNLOAD(host_.GetDeviceId(), static_cast<std::uint8_t>(state_.downloadSlot - 1),
                                      static_cast<std::uint8_t>(piece), static_cast<int>(size), data),
                      true);
}

void UnitDownload::OnDownloadPieceReply(std::span<const std::uint8_t> payload)
{
    // An empty reply, a reply naming another piece, or any reply while nothing is awaited is
    // dropped.
    if (!active_ || payload.empty() || payload[0] != awaitedPiece_) {
        return;
    }
    host_.SetProgressPosition(host_.ProgressPosition() + 1);
    if (awaitedPiece_ < kLastPiece) {
        sendPiece(awaitedPiece_ + 1);
        return;
    }
    // After the last piece, the search resumes from the following slot.
    DownloadNextPreset(state_.downloadSlot + 1);
}

void UnitDownload::DownloadPresetFir(int k, std::span<const std::uint8_t, kPresetBlockSize> block)
{
    // Indices outside 0-19 send nothing.
    if (k < 0 || k >= kStoredPresetCount) {
        return;
    }
    const int preset = k + 1;
    // Tap counts come from the stored image behind its preset-number byte, one per channel.
    const FirCounts counts = firCountsOf(block.subspan(1, kStoredPresetImageSize - 1));
    const CommandSender send = [this](const LCmd& command, bool urgent) { host_.SendCommand(command, urgent); };
    for (int c = 0; c < kChannelCount; ++c) {
        // readFirArea fills scratch(), and StoreFirCoefficientsToPreset reads it right after;
        // another read in between would replace those coefficients.
        if (readFirArea(firArea(block, c), scratch()).kind == FirAreaKind::Coefficients) {
            // Its blocks move the bar as they are acknowledged.
            StoreFirCoefficientsToPreset(send, host_.GetDeviceId(), preset, c, scratch(),
                                         counts[static_cast<std::size_t>(c)]);
            continue;
        }
        // Any other area kind, refused values included, erases the channel in that preset.
        EraseFirChannel(send, host_.GetDeviceId(), preset, c);
        host_.SetProgressPosition(host_.ProgressPosition() +
                                  (c < kInputCount ? kProgressErasedInput : kProgressErasedOutput));
    }
}

void UnitDownload::OnBurstEnd()
{
    state_.transferKind = kTransferNone;
    host_.SetTimerEnabled(ExchangeTimer::DownloadEnd, true);
}

// The download is over: the progress window goes, the main window takes
// input again. False when no download was running.
bool UnitDownload::end()
{
    // The timer is stopped first, so it fires at most once, even when end() finds nothing running.
    host_.SetTimerEnabled(ExchangeTimer::DownloadEnd, false);
    if (!active_) {
        return false;
    }
    active_ = false;
    awaitedPiece_ = -1;
    // Drops the file buffer; the scratch buffer stays for a later download.
    file_.reset();
    host_.CloseProgressWindow();
    host_.SetStatusText("");
    host_.SetMainWindowEnabled(true);
    return true;
}

void UnitDownload::OnDownloadEndTimer()
{
    // The restart and disconnect follow only a download that is still running. After Abandon, the
    // timer finds active_ false and sends nothing.
    if (!end()) {
        return;
    }
    host_.SendCommand(CM_MCS_MCU_RESET(host_.GetDeviceId()), true);
    host_.SetTimerEnabled(ExchangeTimer::Disconnect, true);
}

void UnitDownload::Abandon()
{
    // Only clears the run and restores the window; no reset command is sent.
    end();
}

} // namespace qx
