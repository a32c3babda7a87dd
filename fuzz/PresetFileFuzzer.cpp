// The preset file reader: a refused file changes nothing; an accepted one
// gives a record that every getter and value scale reads, coefficients
// within their limit, and a file that is accepted again once written, with
// the parameters read. When the input asks for it, the file is also opened
// through File > Open while connected: it goes out to the processor as
// whole frames, or, refused, changes nothing.
//
// The input edits a valid file of the full size (see EditedFile.h): its
// marker, parameter bytes, line end, coefficient areas and their counts,
// and its length.

#include "DispatcherSession.h"
#include "EditedFile.h"
#include "FuzzInput.h"

#include "codec/ValueScales.h"
#include "model/LUnitControl.h"
#include "model/PresetFile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr std::size_t kRoom = 4096;
constexpr std::size_t kImageAt = qx::kFileMarkerSize + qx::rec::kPresetParamsSize;

// A file as the editor writes it, from the factory default, with 100
// coefficients in InB.
qxfuzz::Bytes validFile()
{
    LUnitControl unit;
    unit.LoadFactoryDefault();
    qx::writeWord(unit.record(), qx::rec::firCount(1), 100);
    auto buffers = std::make_unique<qx::FirBuffers>(qx::unitImpulseBuffers());
    for (int s = 0; s < 100; ++s)
        (*buffers)[1][static_cast<std::size_t>(s)] = 0.01F * static_cast<float>(s % 7) - 0.02F;
    return qx::encodePresetFile(unit.record(), *buffers);
}

// Record byte r (2-1245) lies at file byte r + 14.
qxfuzz::FileLayout layout()
{
    constexpr std::size_t kRecordToFile = qx::kFileMarkerSize - qx::rec::kPresetParamsStart;
    qxfuzz::FileLayout l;
    l.markerSize = qx::kFileMarkerSize;
    l.parts = {{qx::kFileMarkerSize, qx::rec::kPresetParamsSize}, {qx::kPresetFileSize - 2, 2}};
    for (int c = 0; c < qx::kChannelCount; ++c) {
        l.areas.push_back(kImageAt + qx::kFirAreaSize * static_cast<std::size_t>(c));
        l.countFields.push_back(qx::rec::firCount(c) + kRecordToFile);
    }
    return l;
}

void readLikeTheWindow(const qx::UnitRecord& record)
{
    LUnitControl unit;
    unit.record() = record;
    volatile double sink = 0;
    for (int c = 0; c < qx::kChannelCount; ++c) {
        sink = qx::faderPositionToDb(qx::gainWordToPosition(unit.GetGain(c)));
        (void)GainText(qx::gainWordToPosition(unit.GetGain(c)));
        for (int u = 0; u < 3; ++u)
            sink = qx::samplesToDelay(unit.GetDelay(c), u);
        const int bands = c < qx::kInputCount ? qx::kInputBandCount : qx::kOutputBandCount;
        for (int b = 0; b < bands; ++b) {
            const qx::PeqBand band = unit.GetPeqBand(c, b);
            sink =
                IndexToFreq(band.frequency) + static_cast<double>(IndexToGain(band.gain)) + IndexToQ(band.q);
            (void)unit.IsPeqBandBypassed(c, b);
        }
        const qx::OutputFilter filter = unit.GetOutputFilter(c);
        sink = IndexToFreq(filter.highPassFrequency) + IndexToFreq(filter.lowPassFrequency);
        (void)unit.GetCompressor(c);
        (void)unit.GetLimiter(c);
        (void)unit.GetPolarity(c);
        (void)unit.IsMuted(c);
        const std::uint16_t group = unit.GetLinkGroup(c);
        const int side = c < qx::kInputCount ? c : c - qx::kInputCount;
        qxfuzz::check((group >> side & 1) != 0, "a channel's link group holds the channel");
        (void)unit.CountLinkedChannels(c);
    }
    (void)unit.PresetName();
    (void)sink;
}

void checkCoefficients(const qx::FirBuffers& buffers,
                       const std::array<qx::FirAreaRead, qx::kChannelCount>& reads)
{
    for (std::size_t c = 0; c < qx::kChannelCount; ++c) {
        if (reads[c].kind != qx::FirAreaKind::Coefficients) {
            qxfuzz::check(buffers[c] == qx::unitImpulse(), "a refused area reads as a unit impulse");
            continue;
        }
        for (float v : buffers[c])
            qxfuzz::check(std::isfinite(v) && std::abs(v) <= qx::kFirCoefficientLimit,
                          "coefficients read are within the limit");
    }
}

void openWhileConnected(const std::string& path, bool accepted)
{
    qxfuzz::Session s;
    s.goOnline();
    s.takeSent();
    const qx::UnitRecord before = s.unit.record();
    s.host.files[qx::FileDialog::OpenPreset] = path;
    s.dispatcher.presetFile().OpenPresetFile();
    if (!accepted) {
        qxfuzz::check(s.unit.record() == before, "a refused file opened changes nothing");
        qxfuzz::check(s.host.sent.empty() && s.unitHost.sent.empty(), "a refused file opened sends nothing");
    }
    s.takeSent();
}

} // namespace

// Bit 1 of the first byte asks for File > Open while connected as well.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static qxfuzz::EditedFile file(validFile(), layout(), kRoom);
    static const auto buffers = std::make_unique<qx::FirBuffers>();
    const qxfuzz::RestoreWhenDone restore{file};
    qxfuzz::InputReader in(data, size);
    const std::uint8_t mode = file.take(in);
    const std::span<const std::uint8_t> bytes = file.bytes();

    qx::UnitRecord record{};
    std::fill(record.begin(), record.end(), std::uint8_t{0xA5});
    const qx::UnitRecord before = record;
    const qx::PresetFileTake take = qx::takePresetFile(bytes, record, *buffers);
    if ((mode & 2) != 0)
        openWhileConnected(file.path(), take.result.ok());
    if (!take.result.ok()) {
        qxfuzz::check(record == before, "a refused file leaves the record");
        qxfuzz::check(!take.result.textId.empty(), "a refused file says why");
        return 0;
    }
    qxfuzz::check(std::equal(record.begin(), record.begin() + qx::rec::kPresetParamsStart, before.begin()) &&
                      std::equal(record.begin() + qx::rec::kTestSignalKind, record.end(),
                                 before.begin() + qx::rec::kTestSignalKind),
                  "a preset file changes only the preset parameters");
    checkCoefficients(*buffers, take.firReads);
    readLikeTheWindow(record);

    const qxfuzz::Bytes written = qx::encodePresetFile(record, *buffers);
    qxfuzz::check(qx::checkPresetFile(written).ok(), "a file written from what was read is accepted");
    qxfuzz::check(std::equal(written.begin() + qx::kFileMarkerSize, written.begin() + kImageAt,
                             bytes.begin() + qx::kFileMarkerSize),
                  "a file written from what was read has the parameters read");
    return 0;
}
