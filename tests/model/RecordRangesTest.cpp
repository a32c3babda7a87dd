// The ranges of the record's value fields, and the preset and unit file
// checks that refuse a file whose parameters leave them: each checked
// field's top passes and one more is refused by name; names, masks,
// polarity and bypass words take any value; files written elsewhere and by
// this editor pass; an all-0xFF parameter area is refused in both files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "model/FactoryDefault.h"
#include "model/FirTapRule.h"
#include "model/PresetFile.h"
#include "model/RecordRanges.h"
#include "model/UnitFile.h"

namespace {

namespace rec = qx::rec;

const std::filesystem::path kSamples = std::filesystem::path(QX_TEST_DATA_DIR) / "samples";

qx::Bytes sample(const char* name)
{
    qx::FileRead read = qx::readFileLimited(kSamples / name, qx::kUnitFileSize);
    EXPECT_TRUE(read.result.ok()) << name;
    return std::move(read.bytes);
}

// Record bytes 0-1244 of block k of a unit file: they follow its preset-number byte.
std::span<std::uint8_t> blockRecord(qx::Bytes& unitFile, int k)
{
    return std::span(unitFile).subspan(qx::kUnitFileHeaderEnd + qx::kPresetBlockSize * static_cast<std::size_t>(k) + 1,
                                       qx::kStoredPresetImageSize - 1);
}

struct FieldCase
{
    const char* field;
    std::size_t offset;
    bool isByte;
    unsigned max;
    // Set before the field, for the fields whose range hangs on another (the FIR taps on the FIR type).
    std::size_t setOffset = 0;
    std::uint8_t setByte = 0;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.field; }

void put(std::span<std::uint8_t> record, const FieldCase& c, unsigned value)
{
    if (c.isByte)
        record[c.offset] = static_cast<std::uint8_t>(value);
    else
        qx::writeWord(record, c.offset, value);
}

class FieldRange : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(FieldRange, ItsTopPassesAndOneMoreIsRefusedByName)
{
    const FieldCase& c = GetParam();
    qx::UnitRecord record = qx::kFactoryDefaultRecord;
    if (c.setOffset != 0)
        record[c.setOffset] = c.setByte;
    put(record, c, c.max);
    EXPECT_EQ(qx::firstFieldOutOfRange(record), std::nullopt);
    put(record, c, c.max + 1);
    const auto wrong = qx::firstFieldOutOfRange(record);
    ASSERT_TRUE(wrong.has_value());
    EXPECT_EQ(*wrong, (qx::FieldOutOfRange{c.offset, c.field, c.max + 1, c.max}));
    EXPECT_EQ(qx::describe(*wrong), std::string(c.field) + " " + std::to_string(c.max + 1) + " outside 0-" +
                                        std::to_string(c.max));
}

const std::size_t kOut4Filter = rec::outputFilter(3);
const std::size_t kOut5Filter = rec::outputFilter(4);

const FieldCase kFieldCases[] = {
    {"InA band 1 gain index", rec::inputBand(0, 0) + rec::kBandGain, false, 240},
    {"InB band 7 frequency index", rec::inputBand(1, 6) + rec::kBandFreq, false, 300},
    {"InC band 14 Q index", rec::inputBand(2, 13) + rec::kBandQ, true, 100},
    {"InD band 3 type", rec::inputBand(3, 2) + rec::kBandType, true, 8},
    {"InB FIR tap count", rec::input(1) + rec::kInFirTapCount, false, 2048},
    {"InC gain word", rec::input(2) + rec::kInGain, false, 400},
    {"InD delay", rec::input(3) + rec::kInDelay, false, 32640},
    {"Out1 mix level of InD", rec::output(0) + rec::kOutMixLevels + 6, false, 280},
    {"Out2 output mode", rec::outputFilter(1) + rec::kFilterMode, false, 2},
    {"Out3 high-pass frequency index", rec::outputFilter(2) + rec::kFilterHighPassFreq, false, 300},
    {"Out3 low-pass frequency index", rec::outputFilter(2) + rec::kFilterLowPassFreq, false, 300},
    {"Out4 high-pass slope code", kOut4Filter + rec::kFilterHighPassSlope, true, 20},
    {"Out4 low-pass slope code", kOut4Filter + rec::kFilterLowPassSlope, true, 20},
    {"Out5 FIR type", kOut5Filter + rec::kFilterFirType, true, 4},
    {"Out5 FIR window", kOut5Filter + rec::kFilterFirWindow, true, 10},
    {"Out6 FIR low-cut frequency index", rec::outputFilter(5) + rec::kFilterFirLowCut, false, 300},
    {"Out6 FIR high-cut frequency index", rec::outputFilter(5) + rec::kFilterFirHighCut, false, 300},
    {"Out7 FIR taps selection", rec::outputFilter(6) + rec::kFilterFirTaps, false, 24,
     rec::outputFilter(6) + rec::kFilterFirType, 2},
    {"Out7 FIR coefficient count", rec::outputFilter(6) + rec::kFilterFirTaps, false, 2048,
     rec::outputFilter(6) + rec::kFilterFirType, 4},
    {"Out8 band 6 gain index", rec::outputBand(7, 5) + rec::kBandGain, false, 240},
    {"Out1 compressor ratio", rec::output(0) + rec::kOutCompressor + rec::kDynRatio, false, 15},
    {"Out2 compressor attack", rec::output(1) + rec::kOutCompressor + rec::kDynAttack, false, 9998},
    {"Out3 limiter release", rec::output(2) + rec::kOutLimiter + rec::kDynRelease, false, 2999},
    {"Out4 limiter knee", rec::output(3) + rec::kOutLimiter + rec::kDynKnee, false, 12},
    {"Out8 limiter threshold word", rec::output(7) + rec::kOutLimiter + rec::kDynThreshold, false, 220},
    {"Out8 gain word", rec::output(7) + rec::kOutGain, false, 400},
    {"Out5 delay", rec::output(4) + rec::kOutDelay, false, 32640},
};

INSTANTIATE_TEST_SUITE_P(Table, FieldRange, ::testing::ValuesIn(kFieldCases));

// Names, masks, polarity, the input FIR bypass and a bypassed output FIR's
// taps word have no range to leave.
TEST(RecordRanges, FieldsWithoutARangeTakeAnyValue)
{
    qx::UnitRecord record = qx::kFactoryDefaultRecord;
    std::fill(record.begin() + rec::kPresetName, record.begin() + rec::kInputsStart, 0xFF);
    for (int n = 0; n < qx::kInputCount; ++n)
        for (const std::size_t field : {rec::kInName, rec::kInName + 6, rec::kInFirBypass, rec::kInPolarity,
                                        rec::kInLinkMask})
            qx::writeWord(record, rec::input(n) + field, 0xFFFF);
    for (int i = 0; i < qx::kOutputCount; ++i)
        for (const std::size_t field : {rec::kOutName, rec::kOutName + 6, rec::kOutRouteMask, rec::kOutPolarity,
                                        rec::kOutLinkMask, rec::kOutFilter + rec::kFilterFirTaps})
            qx::writeWord(record, rec::output(i) + field, 0xFFFF);
    std::fill(record.begin() + rec::kInputMuteMask, record.end(), 0xFF);
    EXPECT_EQ(qx::firstFieldOutOfRange(record), std::nullopt);
    EXPECT_TRUE(qx::checkPresetFile(qx::encodePresetFile(record, qx::unitImpulseBuffers())).ok());
}

// The files of a separate implementation, and files this editor writes,
// pass the checks whole.
TEST(RecordRanges, FilesWrittenElsewhereAndByThisEditorPass)
{
    EXPECT_EQ(qx::firstFieldOutOfRange(qx::kFactoryDefaultRecord), std::nullopt);
    EXPECT_TRUE(qx::checkPresetFile(sample("busy.prs")).ok());
    qx::Bytes unitFile = sample("two-presets.unt");
    EXPECT_TRUE(qx::checkUnitFile(unitFile).ok());
    for (const int k : {2, 4}) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(qx::unitFileBlockUsed(qx::unitFileBlock(unitFile, k)));
        EXPECT_EQ(qx::firstFieldOutOfRange(blockRecord(unitFile, k)), std::nullopt);
    }
    EXPECT_TRUE(qx::checkPresetFile(qx::encodePresetFile(qx::kFactoryDefaultRecord, qx::unitImpulseBuffers())).ok());
    qx::UnitRecord top = qx::kFactoryDefaultRecord;
    for (const FieldCase& c : kFieldCases) {
        if (c.setOffset != 0)
            continue;
        put(top, c, c.max);
    }
    EXPECT_TRUE(qx::checkPresetFile(qx::encodePresetFile(top, qx::unitImpulseBuffers())).ok())
        << "every field at its top";
}

// Every channel holding as many coefficients as its area has slots, as an
// import leaves it: the preset file this editor writes and a unit file
// holding it as a preset pass; one coefficient more is refused by name.
TEST(RecordRanges, FilesWithTheLongestCoefficientListsPassAndOneMoreIsRefused)
{
    qx::UnitRecord record = qx::kFactoryDefaultRecord;
    qx::FirBuffers buffers{};
    for (int c = 0; c < qx::kChannelCount; ++c) {
        if (c >= qx::kInputCount) {
            const std::size_t filter = rec::outputFilter(c - qx::kInputCount);
            record[filter + rec::kFilterFirType] = qx::kFirDesignTypeCoefficients;
        }
        qx::writeWord(record, rec::firCount(c), qx::kFirSlots);
        for (std::size_t k = 0; k < qx::kFirSlots; ++k)
            buffers[static_cast<std::size_t>(c)][k] = 0.001F * static_cast<float>(k % 100);
    }
    const auto unitFileOf = [](const qx::Bytes& presetFile) {
        qx::Bytes unitFile = sample("two-presets.unt");
        const auto block = std::span(unitFile).subspan(qx::kUnitFileHeaderEnd + qx::kPresetBlockSize * 4);
        std::copy_n(presetFile.begin() + qx::kFileMarkerSize, rec::kPresetParamsSize + qx::kFirImageSize,
                    block.begin() + 1 + rec::kPresetParamsStart);
        return unitFile;
    };
    qx::Bytes presetFile = qx::encodePresetFile(record, buffers);
    const qx::FileResult preset = qx::checkPresetFile(presetFile);
    EXPECT_TRUE(preset.ok()) << preset.detail;
    const qx::FileResult unit = qx::checkUnitFile(unitFileOf(presetFile));
    EXPECT_TRUE(unit.ok()) << unit.detail;

    for (const int c : {1, 7}) {
        SCOPED_TRACE(c);
        qx::Bytes oneMore = presetFile;
        const auto oneMoreRecord = std::span(oneMore).subspan(qx::kFileMarkerSize - rec::kPresetParamsStart);
        qx::writeWord(oneMoreRecord, rec::firCount(c), qx::kFirSlots + 1);
        const std::string field = c < qx::kInputCount ? "InB FIR tap count" : "Out4 FIR coefficient count";
        EXPECT_EQ(qx::checkPresetFile(oneMore).detail, "preset file: " + field + " 2049 outside 0-2048");
        EXPECT_EQ(qx::checkUnitFile(unitFileOf(oneMore)).detail,
                  "unit file preset 5: " + field + " 2049 outside 0-2048");
    }
}

// An all-0xFF parameter area is refused with the file's error text and the
// first field named; in a unit file only the presets it holds count.
TEST(RecordRanges, AnAllFfParameterAreaIsRefusedByBothFiles)
{
    qx::Bytes preset = sample("busy.prs");
    std::fill_n(preset.begin() + qx::kFileMarkerSize, rec::kPresetParamsSize, 0xFF);
    qx::Bytes unitFile = sample("two-presets.unt");
    const auto used = blockRecord(unitFile, 4);
    std::fill(used.begin(), used.end(), 0xFF);
    const struct
    {
        qx::FileResult result;
        std::string_view textId;
        const char* detail;
    } cases[] = {
        {qx::checkPresetFile(preset), qx::kFileErrorText, "preset file: InA band 1 gain index 65535 outside 0-240"},
        {qx::checkUnitFile(unitFile), qx::kUnitFileErrorText,
         "unit file preset 5: InA band 1 gain index 65535 outside 0-240"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.status, qx::FileStatus::OutOfRange) << c.detail;
        EXPECT_EQ(c.result.textId, c.textId);
        EXPECT_EQ(c.result.detail, c.detail);
    }

    qx::Bytes emptySlot = sample("two-presets.unt");
    const auto unused = blockRecord(emptySlot, 0);
    std::fill(unused.begin() + 1, unused.end(), 0xFF); // status byte 0 left: the slot stays empty
    EXPECT_TRUE(qx::checkUnitFile(emptySlot).ok()) << "an empty slot is never sent";
}

} // namespace
