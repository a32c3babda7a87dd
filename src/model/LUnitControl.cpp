/*
 * Holds the processor's unit-state record and the transfer areas around it, and keeps the record
 * in step with the hardware; the anonymous helpers turn channel and band indexes into record
 * offsets. Group setters write into each channel of the group that GetLinkGroup finds, through
 * writeGroup, and then send one command for the edited channel through send. Single-channel and
 * unit-wide setters write one place. Reply handlers stage parameter pieces in staging_ and, on the
 * last piece, copy the staging area into the record or into a stored preset image. The qx encoders
 * build the preset and unit files from record_, presets_, presetUsed_ and memoryHeader_.
 */
#include "model/LUnitControl.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "codec/CmMcs.h"
#include "model/ExchangeCodes.h"
#include "model/FactoryDefault.h"
#include "model/PresetBurst.h"
#include "model/PresetFile.h"
#include "model/UnitHost.h"

namespace {
using qx::kChannelCount;
using qx::kInputCount;
using qx::kOutputCount;

constexpr std::string_view kDefaultPresetName = "Default Preset";

bool isChannel(int c)
{
    return c >= 0 && c < kChannelCount;
}
bool isInput(int c)
{
    return c >= 0 && c < kInputCount;
}
bool isOutput(int c)
{
    // Outputs follow the inputs, so output channels run from kInputCount to kChannelCount - 1.
    return c >= kInputCount && c < kChannelCount;
}
// Inputs and outputs have different numbers of PEQ bands, so a band index is valid only against
// its own side's count.
int bandCount(int c)
{
    return isInput(c) ? qx::kInputBandCount : qx::kOutputBandCount;
}
bool isBand(int c, int b)
{
    return isChannel(c) && b >= 0 && b < bandCount(c);
}
// Position on its side: c for an input, c - 4 for an output.
int sidePosition(int c)
{
    return isInput(c) ? c : c - kInputCount;
}
int sideFirst(int c)
{
    return isInput(c) ? 0 : kInputCount;
}
int sideSize(int c)
{
    return isInput(c) ? kInputCount : kOutputCount;
}
// Per-channel field offsets are the channel's base plus the input or output layout offset of that
// field.
std::size_t linkMaskAt(int c)
{
    return qx::rec::channel(c) + (isInput(c) ? qx::rec::kInLinkMask : qx::rec::kOutLinkMask);
}
std::size_t gainAt(int c)
{
    return qx::rec::channel(c) + (isInput(c) ? qx::rec::kInGain : qx::rec::kOutGain);
}
std::size_t delayAt(int c)
{
    return qx::rec::channel(c) + (isInput(c) ? qx::rec::kInDelay : qx::rec::kOutDelay);
}
std::size_t polarityAt(int c)
{
    return qx::rec::channel(c) + (isInput(c) ? qx::rec::kInPolarity : qx::rec::kOutPolarity);
}
std::size_t bandAt(int c, int b)
{
    // inputBand takes the channel number itself, while outputBand takes the position among the
    // outputs, c - kInputCount.
    return isInput(c) ? qx::rec::inputBand(c, b) : qx::rec::outputBand(c - kInputCount, b);
}
std::size_t filterAt(int c)
{
    // Valid only for an output; every caller checks isOutput before using it.
    return qx::rec::outputFilter(c - kInputCount);
}
std::size_t muteMaskAt(int c)
{
    // Mute and EQ bypass are unit-wide words, one per side, indexed by the channel's side
    // position.
    return isInput(c) ? qx::rec::kInputMuteMask : qx::rec::kOutputMuteMask;
}
std::size_t eqBypassMaskAt(int c)
{
    return isInput(c) ? qx::rec::kInputEqBypassMask : qx::rec::kOutputEqBypassMask;
}

// Read-modify-write of one record word. For example, word 0x0005 with bit 1 turned on becomes
// 0x0007, and with bit 0 turned off becomes 0x0004.
void setBit(qx::UnitRecord& record, std::size_t at, int bit, bool on)
{
    const unsigned word = qx::readWord(record, at);
    const unsigned mask = 1U << bit;
    qx::writeWord(record, at, on ? (word | mask) : (word & ~mask));
}

bool testBit(const qx::UnitRecord& record, std::size_t at, int bit)
{
    return ((qx::readWord(record, at) >> bit) & 1U) != 0;
}

// Writes a crossover filter's frequency word and slope byte into each output
// of a group; inputs have no crossover.
auto passFilterWriter(qx::UnitRecord& record, std::size_t frequencyAt, std::size_t slopeAt,
                      std::uint16_t frequency, std::uint8_t slope)
{
    // Captures the record by reference, so the returned lambda is used at once by writeGroup and
    // must not outlive the record.
    return [&record, frequencyAt, slopeAt, frequency, slope](int m) {
        if (isOutput(m)) {
            qx::writeWord(record, filterAt(m) + frequencyAt, frequency);
            record[filterAt(m) + slopeAt] = slope;
        }
    };
}

std::string_view nameText(std::span<const std::uint8_t> bytes)
{
    // The view spans the whole padded array, NUL bytes included; it does not stop at the first
    // NUL.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
constexpr std::size_t kPresetImageRecordBytes = qx::kStoredPresetImageSize - 1; // record bytes 0-1244

bool isLastPiece(std::span<const std::uint8_t> payload)
{
    // Byte 0 of every piece payload is the piece number.
    return !payload.empty() && payload[0] == LUnitControl::kLastPiece;
}
} // namespace

LUnitControl::LUnitControl(qx::UnitHost* host) : host_(host)
{
    // The model starts from the factory record; host_ may stay null.
    LoadFactoryDefault();
}

void LUnitControl::LoadFactoryDefault()
{
    record_ = qx::kFactoryDefaultRecord;
}

const qx::StoredPresetImage& LUnitControl::storedPresetImage(int preset) const
{
    // Built once at compile time and returned by reference, so an out-of-range preset still yields
    // a valid image.
    static constexpr qx::StoredPresetImage kEmptySlot = [] {
        qx::StoredPresetImage image{};
        image.fill(qx::kEmptyPresetByte);
        return image;
    }();
    if (preset < 1 || preset > qx::kStoredPresetCount) {
        return kEmptySlot;
    }
    // Preset numbers are 1-based here, while presetUsed_ is indexed from 0.
    return presets_[static_cast<std::size_t>(preset - 1)];
}

void LUnitControl::stagePiece(std::span<const std::uint8_t> payload)
{
    // An empty payload, or a piece number beyond the last piece, has no place in staging_ and is
    // ignored.
    if (payload.empty() || payload[0] > kLastPiece) {
        return;
    }
    // Piece n lands at n * kPieceSize, so piece 3 starts at 3 * kPieceSize. A short payload
    // overwrites fewer bytes and leaves the rest of staging_ as it was.
    const std::size_t at = kPieceSize * payload[0];
    const auto data = payload.subspan(1, std::min(payload.size() - 1, kPieceSize));
    std::copy(data.begin(), data.end(), staging_.begin() + static_cast<std::ptrdiff_t>(at));
}

void LUnitControl::StoreParameterPiece(std::span<const std::uint8_t> payload)
{
    stagePiece(payload);
    // Only the last piece commits the data; pieces never sent keep whatever staging_ held before.
    // Both store paths share staging_, so one transfer must end before another begins.
    if (isLastPiece(payload)) {
        // Record bytes 0-1 are kept; only bytes from 2 up to kRecordSize come from staging, at the
        // same offsets.
        std::copy(staging_.begin() + 2, staging_.begin() + qx::kRecordSize, record_.begin() + 2);
    }
}

void LUnitControl::StorePresetPiece(int preset, std::span<const std::uint8_t> payload)
{
    if (preset < 1 || preset > qx::kStoredPresetCount) {
        return;
    }
    stagePiece(payload);
    if (isLastPiece(payload)) {
        qx::StoredPresetImage& image = presets_[static_cast<std::size_t>(preset - 1)];
        // Image byte 0 holds the preset number and the staged record bytes follow it; preset 7,
        // for example, fills presets_[6] with image[0] = 7.
        image[0] = static_cast<std::uint8_t>(preset);
        std::copy_n(staging_.begin(), kPresetImageRecordBytes, image.begin() + 1);
    }
}

void LUnitControl::StoreMemoryHeader(std::span<const std::uint8_t> payload)
{
    // A shorter payload leaves the rest of the header unchanged.
    std::copy_n(payload.begin(), std::min(payload.size(), memoryHeader_.size()), memoryHeader_.begin());
}

void LUnitControl::SetPresetFlags(std::span<const std::uint8_t> payload)
{
    for (std::size_t p = 0; p < presetUsed_.size(); ++p) {
        // Flags past the payload's end are cleared, and only 0xFF marks a preset used.
        presetUsed_[p] = p < payload.size() && payload[p] == 0xFF;
    }
}

bool LUnitControl::IsPresetUsed(int p) const
{
    return p >= 0 && p < qx::kStoredPresetCount && presetUsed_[static_cast<std::size_t>(p)];
}

void LUnitControl::MarkPresetUsed(int p)
{
    if (p >= 0 && p < qx::kStoredPresetCount) {
        presetUsed_[static_cast<std::size_t>(p)] = true;
    }
}

void LUnitControl::SetPresetName(std::span<const std::uint8_t> bytes)
{
    for (std::size_t k = 0; k < qx::rec::kPresetNameSize; ++k) {
        // Extra input bytes are ignored, and missing ones become 0.
        record_[qx::rec::kPresetName + k] = k < bytes.size() ? bytes[k] : 0;
    }
}

void LUnitControl::ShowDefaultPresetNames()
{
    if (host_ == nullptr) {
        return;
    }
    // The array is zero-initialised, so bytes after the default text stay 0.
    qx::PresetName name{};
    std::copy(kDefaultPresetName.begin(), kDefaultPresetName.end(), name.begin());
    for (int r = 1; r <= qx::kStoredPresetCount; ++r) {
        host_->ShowPresetRowName(r, name);
    }
}

void LUnitControl::ShowPresetName(int r, std::span<const std::uint8_t> payload)
{
    if (host_ == nullptr || r < 1 || r > qx::kStoredPresetCount ||
        payload.size() < 1 + qx::rec::kPresetNameSize) {
        return;
    }
    qx::PresetName name{};
    // Payload byte 0 is skipped; the name bytes follow it.
    std::transform(payload.begin() + 1, payload.begin() + 1 + qx::rec::kPresetNameSize, name.begin(),
                   [](std::uint8_t b) { return b == 0 ? std::uint8_t{' '} : b; });
    host_->ShowPresetRowName(r, name);
}

qx::Bytes LUnitControl::EncodeFirBlock(int k, const qx::FirBuffers& buffers) const
{
    if (k < 0 || k >= qx::kStoredPresetCount) {
        return qx::emptyFirImage();
    }
    // k is 0-based and maps to stored preset k + 1.
    const qx::StoredPresetImage& image = storedPresetImage(k + 1);
    // Dropping the preset-number byte lines the image up with record offsets, where firCountsOf
    // reads the tap counts.
    return qx::encodeFirImage(buffers, qx::firCountsOf(std::span(image).subspan(1)));
}

qx::Bytes LUnitControl::EncodeEmptyFirBlock()
{
    return qx::emptyFirImage();
}

qx::Bytes LUnitControl::EncodePresetFile(const qx::FirBuffers& buffers) const
{
    return qx::encodePresetFileWithoutEnd(record_, buffers);
}

std::optional<std::array<qx::FirAreaRead, qx::kChannelCount>>
LUnitControl::ApplyPresetFile(std::span<const std::uint8_t> body, qx::FirBuffers& buffers,
                              const std::function<void()>& onFirError)
{
    // The body must hold the preset parameters followed by the whole FIR image; bytes beyond that
    // are ignored.
    constexpr std::size_t kBodyRead = qx::rec::kPresetParamsSize + qx::kFirImageSize;
    if (body.size() < kBodyRead) {
        return std::nullopt;
    }
    // Parameters are applied before the FIR image is read, and both are in place before the burst
    // is sent.
    qx::applyPresetParameters(record_, body.first<qx::rec::kPresetParamsSize>());
    const auto reads = qx::readFirImage(body.subspan(qx::rec::kPresetParamsSize).first<qx::kFirImageSize>(), buffers);
    if (host_ != nullptr) {
        qx::UnitHost& host = *host_;
        // Calls host.SendCommand directly rather than send(), so the busy check is skipped.
        qx::sendPresetBurst([&host](const LCmd& command, bool urgent) { host.SendCommand(command, urgent); },
                            deviceId(), record_, buffers, reads, onFirError);
    } else if (onFirError) {
        // Without a host the error callback still runs once for each channel read as Error.
        for (const qx::FirAreaRead& channel : reads) {
            if (channel.kind == qx::FirAreaKind::Error) {
                onFirError();
            }
        }
    }
    return reads;
}

qx::FileResult
LUnitControl::WriteUnitFile(const std::filesystem::path& chosen,
                            const std::array<qx::Bytes, qx::kStoredPresetCount>& firImages) const
{
    const qx::Bytes file = qx::encodeUnitFile({memoryHeader_, presets_, presetUsed_, firImages});
    return qx::writeFileReplacing(qx::unitFileName(chosen), file);
}

// ---- host services ----

std::uint8_t LUnitControl::deviceId() const
{
    // Commands built without a host carry device id 0.
    return host_ != nullptr ? host_->GetDeviceId() : 0;
}

void LUnitControl::send(const LCmd& command, bool urgent) const
{
    // The record has already been changed by the caller, so a dropped command updates only the
    // model.
    if (host_ != nullptr && !host_->IsBusy()) {
        host_->SendCommand(command, urgent);
    }
}

void LUnitControl::markCurve(int c) const
{
    if (host_ != nullptr) {
        host_->MarkCurveChanged(c);
    }
}

template <typename Write> void LUnitControl::writeGroup(int c, Write write)
{
    // Group bits are side positions. For output c = 6 and group 0b0101, the writes go to channels
    // 4 and 6; bits at or above sideSize are ignored.
    const unsigned group = GetLinkGroup(c);
    for (int k = 0; k < sideSize(c); ++k) {
        if (((group >> k) & 1U) != 0) {
            write(sideFirst(c) + k);
        }
    }
}

// ---- reading ----

std::uint16_t LUnitControl::GetGain(int c) const
{
    return isChannel(c) ? qx::readWord(record_, gainAt(c)) : 0;
}

std::uint16_t LUnitControl::GetDelay(int c) const
{
    return isChannel(c) ? qx::readWord(record_, delayAt(c)) : 0;
}

int LUnitControl::GetPolarity(int c) const
{
    // Any nonzero polarity word reads as 1.
    return isChannel(c) && qx::readWord(record_, polarityAt(c)) != 0 ? 1 : 0;
}

bool LUnitControl::IsMuted(int c) const
{
    // Output 5 is side position 1, so it reads bit 1 of the output mute mask.
    return isChannel(c) && testBit(record_, muteMaskAt(c), sidePosition(c));
}

bool LUnitControl::IsPeqBandBypassed(int c, int b) const
{
    // Each channel has its own bypass word, with one bit per band.
    return isBand(c, b) && testBit(record_, qx::rec::peqBypassMask(c), b);
}

qx::PeqBand LUnitControl::GetPeqBand(int c, int b) const
{
    return isBand(c, b) ? qx::readPeqBand(record_, bandAt(c, b)) : qx::PeqBand{};
}

qx::PeqBand LUnitControl::GetDefaultPeqBand(int c, int b) const
{
    // Reads the factory record, not the current one.
    return isBand(c, b) ? qx::readPeqBand(qx::kFactoryDefaultRecord, bandAt(c, b)) : qx::PeqBand{};
}

qx::Dynamics LUnitControl::GetCompressor(int c) const
{
    return isOutput(c) ? qx::readDynamics(record_, qx::rec::channel(c) + qx::rec::kOutCompressor)
                       : qx::Dynamics{};
}

qx::Dynamics LUnitControl::GetLimiter(int c) const
{
    return isOutput(c) ? qx::readDynamics(record_, qx::rec::channel(c) + qx::rec::kOutLimiter)
                       : qx::Dynamics{};
}

qx::OutputFilter LUnitControl::GetOutputFilter(int c) const
{
    return isOutput(c) ? qx::readOutputFilter(record_, filterAt(c)) : qx::OutputFilter{};
}

bool LUnitControl::GetInFirBypass(int n) const
{
    return isInput(n) && qx::readWord(record_, qx::rec::input(n) + qx::rec::kInFirBypass) != 0;
}

std::uint16_t LUnitControl::GetLinkMask(int c) const
{
    return isChannel(c) ? qx::readWord(record_, linkMaskAt(c)) : 0;
}

std::span<const std::uint8_t> LUnitControl::ChannelRecord(int c) const
{
    if (!isChannel(c))
        return {};
    const std::size_t size = c < qx::kInputCount ? qx::rec::kInputSize : qx::rec::kOutputSize;
    return std::span<const std::uint8_t>(record_).subspan(qx::rec::channel(c), size);
}

int LUnitControl::GetInputFirTaps(int n) const
{
    return n >= 0 && n < qx::kInputCount ? qx::readWord(record_, qx::rec::input(n) + qx::rec::kInFirTapCount) : 0;
}

int LUnitControl::GetEqBypassMask(int c) const
{
    return qx::readWord(record_, c < qx::kInputCount ? qx::rec::kInputEqBypassMask : qx::rec::kOutputEqBypassMask);
}

void LUnitControl::SetEqBypassMask(int c, std::uint16_t mask)
{
    if (c < 0 || c >= qx::kChannelCount)
        return;
    qx::writeWord(record_, eqBypassMaskAt(c), mask);
}

int LUnitControl::GetMatrixRoute(int c) const
{
    return isOutput(c) ? qx::readWord(record_, qx::rec::output(c - qx::kInputCount) + qx::rec::kOutRouteMask) : 0;
}

int LUnitControl::GetMixLevel(int c, int input) const
{
    if (!isOutput(c) || input < 0 || input >= qx::kInputCount)
        return 0;
    // Mix levels are one word per input, two bytes apart, so input 2 sits at kOutMixLevels + 4.
    return qx::readWord(record_, qx::rec::output(c - qx::kInputCount) + qx::rec::kOutMixLevels +
                                     2 * static_cast<std::size_t>(input));
}

int LUnitControl::GetDelayUnit() const { return qx::readWord(record_, qx::rec::kDelayUnit); }
int LUnitControl::GetInputSelect() const { return qx::readWord(record_, qx::rec::kInputSelect); }
int LUnitControl::GetOutputSelect() const { return qx::readWord(record_, qx::rec::kOutputSelect); }
int LUnitControl::GetTestSignalKind() const { return qx::readWord(record_, qx::rec::kTestSignalKind); }
// The sine index and the attenuation are single bytes, not words.
int LUnitControl::GetTestSineIndex() const { return record_[qx::rec::kSineIndex]; }
int LUnitControl::GetTestAttenuation() const { return record_[qx::rec::kToneAttenuation]; }
int LUnitControl::GetSourceSelectMask() const { return qx::readWord(record_, qx::rec::kSourceSelectMask); }

std::uint16_t LUnitControl::GetLinkGroup(int c) const
{
    if (!isChannel(c)) {
        return 0;
    }
    const int k = sidePosition(c);
    // For example, output 6 has own = 0b100. If its mask lacks that bit, outputs 4 and 5 are
    // scanned, and a mask of 0b0111 at channel 4 is returned as the group.
    const unsigned own = 1U << k;
    // A channel holding its own bit heads its group; otherwise the lowest
    // channel below it that holds its bit does.
    if ((GetLinkMask(c) & own) != 0) {
        return GetLinkMask(c);
    }
    for (int j = 0; j < k; ++j) {
        const unsigned mask = GetLinkMask(sideFirst(c) + j);
        if ((mask & own) != 0) {
            return static_cast<std::uint16_t>(mask);
        }
    }
    // Masks that name no group for c: c stands alone.
    return static_cast<std::uint16_t>(own);
}

int LUnitControl::CountLinkedChannels(int c) const
{
    if (!isChannel(c)) {
        return 0;
    }
    // Bits outside c's side are not counted; with four inputs sideBits is 0xF, so a group of 0x13
    // counts 2.
    const unsigned sideBits = (1U << sideSize(c)) - 1U;
    return std::popcount(GetLinkGroup(c) & sideBits);
}

std::span<const std::uint8_t, qx::rec::kPresetNameSize> LUnitControl::PresetName() const
{
    return std::span(record_).subspan<qx::rec::kPresetName, qx::rec::kPresetNameSize>();
}

// ---- group setters ----

void LUnitControl::SetGain(int c, std::uint16_t word)
{
    if (!isChannel(c)) {
        return;
    }
    // Each group member m is written at its own offset, and the one command carries c.
    writeGroup(c, [&](int m) { qx::writeWord(record_, gainAt(m), word); });
    send(CM_MCS_GAIN(deviceId(), static_cast<std::uint8_t>(c), word), false);
}

void LUnitControl::SetDelay(int c, std::uint16_t samples)
{
    if (!isChannel(c)) {
        return;
    }
    writeGroup(c, [&](int m) { qx::writeWord(record_, delayAt(m), samples); });
    send(CM_MCS_DELAY(deviceId(), static_cast<std::uint8_t>(c), samples), false);
}

void LUnitControl::SetPolarity(int c, std::uint8_t value)
{
    if (!isChannel(c)) {
        return;
    }
    writeGroup(c, [&](int m) { qx::writeWord(record_, polarityAt(m), value); });
    send(CM_MCS_POLARITY(deviceId(), static_cast<std::uint8_t>(c), value), false);
}

void LUnitControl::SetPeqBand(int c, int b, const qx::PeqBand& band, std::uint8_t bypass)
{
    if (!isBand(c, b)) {
        return;
    }
    writeGroup(c, [&](int m) {
        qx::writePeqBand(record_, bandAt(m, b), band);
        // Band b's bypass bit is set or cleared in each member's own bypass word.
        setBit(record_, qx::rec::peqBypassMask(m), b, bypass != 0);
    });
    send(CM_MCS_PEQ(deviceId(), static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(b), band.gain,
                    band.frequency, band.q, band.type, bypass),
         false);
    // Only c's curve is marked, not those of the other group members.
    markCurve(c);
}

void LUnitControl::SetHighPass(int c, const qx::OutputFilter& filter)
{
    if (!isChannel(c)) {
        return;
    }
    // In a group of inputs nothing is stored, but the command is still sent.
    writeGroup(c, passFilterWriter(record_, qx::rec::kFilterHighPassFreq, qx::rec::kFilterHighPassSlope,
                                   filter.highPassFrequency, filter.highPassSlope));
    send(CM_MCS_HIGH_PASS(deviceId(), static_cast<std::uint8_t>(c), filter.highPassFrequency,
                          filter.highPassSlope),
         false);
    markCurve(c);
}

void LUnitControl::SetLowPass(int c, const qx::OutputFilter& filter)
{
    if (!isChannel(c)) {
        return;
    }
    writeGroup(c, passFilterWriter(record_, qx::rec::kFilterLowPassFreq, qx::rec::kFilterLowPassSlope,
                                   filter.lowPassFrequency, filter.lowPassSlope));
    send(CM_MCS_LOW_PASS(deviceId(), static_cast<std::uint8_t>(c), filter.lowPassFrequency,
                         filter.lowPassSlope),
         false);
    markCurve(c);
}

void LUnitControl::SetOutputFir(int c, const qx::OutputFirSettings& fir)
{
    if (!isChannel(c)) {
        return;
    }
    writeGroup(c, [&](int m) {
        if (isOutput(m)) {
            qx::writeFirSettings(record_, filterAt(m), fir);
        }
    });
    send(CM_MCS_FIR(deviceId(), static_cast<std::uint8_t>(c), fir.type, fir.window, fir.lowCut, fir.highCut,
                    fir.taps),
         true);
    markCurve(c);
}

void LUnitControl::SetOutputFilter(int c, const qx::OutputFilter& filter)
{
    if (!isOutput(c)) {
        return;
    }
    // Stores only: no command is sent and no curve is marked.
    writeGroup(c, [&](int m) { qx::writeOutputFilter(record_, filterAt(m), filter); });
}

void LUnitControl::SetInputFirTaps(int c, std::uint16_t count)
{
    if (!isInput(c)) {
        return;
    }
    // Stores only; no command is sent.
    writeGroup(c, [&](int m) { qx::writeWord(record_, qx::rec::input(m) + qx::rec::kInFirTapCount, count); });
}

void LUnitControl::SetInputFirBypass(int c, std::uint16_t value)
{
    if (!isChannel(c)) {
        return;
    }
    writeGroup(c, [&](int m) {
        if (isInput(m)) {
            qx::writeWord(record_, qx::rec::input(m) + qx::rec::kInFirBypass, value);
        }
    });
    // The record keeps the whole word, but only its low byte is sent.
    send(CM_MCS_CMD(deviceId(), qx::request::kInputFirBypass, static_cast<std::uint8_t>(c),
                    qx::lowByte(value)),
         true);
}

void LUnitControl::SetCompressor(int c, const qx::Dynamics& record)
{
    if (!isOutput(c)) {
        return;
    }
    writeGroup(
        c, [&](int m) { qx::writeDynamics(record_, qx::rec::channel(m) + qx::rec::kOutCompressor, record); });
    const auto words = record.words();
    send(CM_MCS_COMP(deviceId(), static_cast<std::uint8_t>(c), words), false);
}

void LUnitControl::SetLimiter(int c, const qx::Dynamics& record)
{
    if (!isOutput(c)) {
        return;
    }
    writeGroup(
        c, [&](int m) { qx::writeDynamics(record_, qx::rec::channel(m) + qx::rec::kOutLimiter, record); });
    const auto words = record.words();
    send(CM_MCS_LIMIT(deviceId(), static_cast<std::uint8_t>(c), words), false);
}

// ---- single-channel setters ----

void LUnitControl::SetMute(int c, std::uint8_t on)
{
    if (!isChannel(c)) {
        return;
    }
    // Mute touches c alone, never its group.
    setBit(record_, muteMaskAt(c), sidePosition(c), on != 0);
    send(CM_MCS_MUTE(deviceId(), static_cast<std::uint8_t>(c), on), false);
}

void LUnitControl::SetMatrixRoute(int c, int input, bool on)
{
    if (!isOutput(c) || !isInput(input)) {
        return;
    }
    const std::size_t at = qx::rec::channel(c) + qx::rec::kOutRouteMask;
    setBit(record_, at, input, on);
    // The whole updated mask is sent. With mask 0b0001, turning input 2 on sends 0b0101.
    send(CM_MCS_MATRIX(deviceId(), static_cast<std::uint8_t>(c), qx::readWord(record_, at)), false);
}

void LUnitControl::SetMixLevel(int c, int input, std::uint16_t level)
{
    if (!isOutput(c) || !isInput(input)) {
        return;
    }
    qx::writeWord(record_, qx::rec::channel(c) + qx::rec::kOutMixLevels + 2 * static_cast<std::size_t>(input),
                  level);
    send(CM_MCS_MIX(deviceId(), static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(input), level),
         false);
}

void LUnitControl::SetChannelName(int c, const qx::ChannelName& name)
{
    if (!isChannel(c)) {
        return;
    }
    // The name occupies the first bytes of the channel's record, and the command carries the full
    // padded name.
    std::copy(name.begin(), name.end(), record_.begin() + static_cast<std::ptrdiff_t>(qx::rec::channel(c)));
    send(CM_MCS_CHANNEL_NAME(deviceId(), static_cast<std::uint8_t>(c), nameText(name)), true);
}

void LUnitControl::SetLinkMask(int c, std::uint16_t mask)
{
    if (!isChannel(c)) {
        return;
    }
    // Only c's own mask changes; GetLinkGroup resolves the other members through the lowest
    // channel holding their bit. Only the mask's low byte is sent.
    qx::writeWord(record_, linkMaskAt(c), mask);
    send(CM_MCS_CMD(deviceId(), qx::request::kLinkMask, static_cast<std::uint8_t>(c), qx::lowByte(mask)),
         true);
}

// ---- unit-wide setters ----

void LUnitControl::SetDelayUnit(std::uint16_t unit)
{
    qx::writeWord(record_, qx::rec::kDelayUnit, unit);
    send(CM_MCS_DELAYUNIT(deviceId(), qx::lowByte(unit)), false);
}

void LUnitControl::SetInputSelect(std::uint8_t value)
{
    qx::writeWord(record_, qx::rec::kInputSelect, value);
    // The kIoSelect request takes 0 for the input side and 1 for the output side.
    send(CM_MCS_CMD(deviceId(), qx::request::kIoSelect, 0, value), true);
}

void LUnitControl::SetOutputSelect(std::uint8_t value)
{
    qx::writeWord(record_, qx::rec::kOutputSelect, value);
    send(CM_MCS_CMD(deviceId(), qx::request::kIoSelect, 1, value), true);
}

void LUnitControl::SetSourceSelect(int bit, std::uint8_t on)
{
    // The bit index is limited to the channel range.
    if (!isChannel(bit)) {
        return;
    }
    setBit(record_, qx::rec::kSourceSelectMask, bit, on != 0);
    send(CM_MCS_CMD(deviceId(), qx::request::kSourceSelect, static_cast<std::uint8_t>(bit), on), true);
}

// ---- record copy ----

void LUnitControl::CopyChannelRecord(int s, int t)
{
    // Copying needs two different channels on the same side; anything else changes nothing.
    if (!isChannel(s) || !isChannel(t) || isInput(s) != isInput(t) || s == t) {
        return;
    }
    qx::writeWord(record_, qx::rec::peqBypassMask(t), qx::readWord(record_, qx::rec::peqBypassMask(s)));
    // The EQ bypass bit moves from s's side position to t's.
    setBit(record_, eqBypassMaskAt(t), sidePosition(t), testBit(record_, eqBypassMaskAt(s), sidePosition(s)));
    // The words after the name up to the link mask; an output also keeps its
    // route mask and mix levels.
    const std::size_t first = isInput(s) ? qx::rec::kInBands : qx::rec::kOutFilter;
    const std::size_t end = isInput(s) ? qx::rec::kInLinkMask : qx::rec::kOutLinkMask;
    const auto from = record_.begin() + static_cast<std::ptrdiff_t>(qx::rec::channel(s) + first);
    // The end offset is exclusive, so the link mask is left alone, and so is the name that lies
    // before first.
    std::copy(from, from + static_cast<std::ptrdiff_t>(end - first),
              record_.begin() + static_cast<std::ptrdiff_t>(qx::rec::channel(t) + first));
}
