/*
 * Checks every value field of the unit-state record against a range starting at 0 and reports the
 * first field above its top. Tables of Field entries describe each small record (band, input,
 * output mix, filter, dynamics, output) by offset, width and maximum. RangeWalk reads those fields
 * byte- or word-wise from a base offset and keeps only the first violation while still walking the
 * rest. firstFieldOutOfRange visits the inputs and then the outputs, picking each output's taps
 * rule from its FIR type. describe turns a finding into text.
 */
#include "model/RecordRanges.h"

#include "codec/SharedConstants.h"
#include "codec/ValueScales.h"
#include "model/FirImage.h"
#include "model/FirTapRule.h"
#include "model/UnitRecord.h"
#include "model/UnitView.h"

#include <array>

namespace qx {
namespace {

// A field of a small record: where it lies in it, its name, its size and the
// top of its range (every range starts at 0).
struct Field
{
    std::size_t offset;
    const char* name;
    bool isByte;
    unsigned max;
};

// The top code of a list of `items` entries.
constexpr unsigned lastItem(int items)
{
    // A list of 5 entries has codes 0-4, so its top is 4.
    return static_cast<unsigned>(items - 1);
}

// Offsets are relative to the start of one band, so the same table serves every band of every
// channel.
constexpr std::array<Field, 4> kBandFields = {{
    {rec::kBandGain, "gain index", false, kGainIndexMax},
    {rec::kBandFreq, "frequency index", false, kFreqIndexMax},
    {rec::kBandQ, "Q index", true, kQIndexMax},
    {rec::kBandType, "type", true, kPeqTypeMax},
}};

// There are four consecutive words at +0, +2, +4 and +6, one per input. Each is capped at
// kGainWordZeroDb, not at the full gain word top.
constexpr std::array<Field, kInputCount> kMixFields = {{
    {rec::kOutMixLevels, "mix level of InA", false, kGainWordZeroDb},
    {rec::kOutMixLevels + 2, "mix level of InB", false, kGainWordZeroDb},
    {rec::kOutMixLevels + 4, "mix level of InC", false, kGainWordZeroDb},
    {rec::kOutMixLevels + 6, "mix level of InD", false, kGainWordZeroDb},
}};

// The FIR type's top is kFirDesignTypeCoefficients, so that code is the highest type accepted.
constexpr std::array<Field, 9> kFilterFields = {{
    {rec::kFilterMode, "output mode", false, lastItem(shown::kModeItems)},
    {rec::kFilterHighPassFreq, "high-pass frequency index", false, kFreqIndexMax},
    {rec::kFilterLowPassFreq, "low-pass frequency index", false, kFreqIndexMax},
    {rec::kFilterHighPassSlope, "high-pass slope code", true, kSlopeCodeMax},
    {rec::kFilterLowPassSlope, "low-pass slope code", true, kSlopeCodeMax},
    {rec::kFilterFirType, "FIR type", true, kFirDesignTypeCoefficients},
    {rec::kFilterFirWindow, "FIR window", true, lastItem(shown::kFirWindowItems)},
    {rec::kFilterFirLowCut, "FIR low-cut frequency index", false, kFreqIndexMax},
    {rec::kFilterFirHighCut, "FIR high-cut frequency index", false, kFreqIndexMax},
}};

// The taps word is a taps selection for a design and a count for a file's
// coefficients, which fill at most every slot of a channel's coefficient
// area; a bypass keeps whatever the last one left.
constexpr Field kDesignedTaps = {rec::kFilterFirTaps, "FIR taps selection", false,
                                 lastItem(shown::kFirTapsItems)};
// A count may equal kFirSlots, a completely filled coefficient area. Both taps rules share one
// offset; firstFieldOutOfRange picks between them by FIR type.
constexpr Field kFileCoefficients = {rec::kFilterFirTaps, "FIR coefficient count", false, kFirSlots};

constexpr std::array<Field, 5> kDynamicsFields = {{
    {rec::kDynRatio, "ratio", false, kRatioIndexMax},
    {rec::kDynAttack, "attack", false, shown::kAttack.max},
    {rec::kDynRelease, "release", false, shown::kRelease.max},
    {rec::kDynKnee, "knee", false, shown::kKnee.max},
    // The word holds the threshold position less the range's bottom.
    {rec::kDynThreshold, "threshold word", false, shown::kThreshold.max - shown::kThreshold.min},
}};

// The input's tap count has the same kFirSlots top as a file's coefficient count.
constexpr std::array<Field, 3> kInputFields = {{
    {rec::kInFirTapCount, "FIR tap count", false, kFirSlots},
    {rec::kInGain, "gain word", false, kGainWordMax},
    {rec::kInDelay, "delay", false, kDelaySamplesMax},
}};

constexpr std::array<Field, 2> kOutputFields = {{
    {rec::kOutGain, "gain word", false, kGainWordMax},
    {rec::kOutDelay, "delay", false, kDelaySamplesMax},
}};

// Walks the fields in record order and keeps the first one out of range.
class RangeWalk
{
public:
    explicit RangeWalk(std::span<const std::uint8_t> record) : record_(record) {}

    // The fields of a small record at `at`, named after `owner`.
    void check(std::size_t at, std::span<const Field> fields, const std::string& owner)
    {
        for (const Field& f : fields) {
            // A byte field reads one byte and any other field reads a word through readWord. Every
            // field is still read after a find, but found_ keeps only the first. For example, if a
            // Q index and then a later type are both too high, only the Q index is reported.
            const unsigned value = f.isByte ? record_[at + f.offset] : readWord(record_, at + f.offset);
            if (!found_ && value > f.max)
                found_ = FieldOutOfRange{at + f.offset, owner + " " + f.name, value, f.max};
        }
    }
    // A single field is checked as a one-element span, so it is reported just as a table entry
    // would be.
    void check(std::size_t at, const Field& field, const std::string& owner) { check(at, {&field, 1}, owner); }
    unsigned byteAt(std::size_t at) const { return record_[at]; }
    const std::optional<FieldOutOfRange>& found() const { return found_; }

private:
    std::span<const std::uint8_t> record_;
    std::optional<FieldOutOfRange> found_;
};

void bands(RangeWalk& walk, std::size_t first, int count, const std::string& channel)
{
    // Band b starts at first + b * kBandSize. Names are 1-based, so b = 0 is named "band 1".
    for (int b = 0; b < count; ++b)
        walk.check(first + rec::kBandSize * static_cast<std::size_t>(b), kBandFields,
                   channel + " band " + std::to_string(b + 1));
}

// n = 0 gives "InA" and n = 3 gives "InD".
std::string inputName(int n) { return std::string("In") + static_cast<char>('A' + n); }

} // namespace

std::optional<FieldOutOfRange> firstFieldOutOfRange(std::span<const std::uint8_t> record)
{
    // A record too short to hold every checked field is reported as a pseudo-field at offset 0
    // with value and max 0. None of its bytes are read.
    if (record.size() < kRangeCheckedSize)
        return FieldOutOfRange{0, "record of " + std::to_string(record.size()) + " bytes", 0, 0};
    RangeWalk walk(record);
    for (int n = 0; n < kInputCount; ++n) {
        bands(walk, rec::inputBand(n, 0), kInputBandCount, inputName(n));
        walk.check(rec::input(n), kInputFields, inputName(n));
    }
    for (int i = 0; i < kOutputCount; ++i) {
        const std::size_t at = rec::output(i);
        const std::string name = "Out" + std::to_string(i + 1);
        walk.check(at, kMixFields, name);
        const std::size_t filter = rec::outputFilter(i);
        walk.check(filter, kFilterFields, name);
        // The type byte is read raw here; it has already been checked against kFilterFields just
        // above. A type that is neither designed nor coefficients gets no taps rule at all.
        const unsigned type = walk.byteAt(filter + rec::kFilterFirType);
        if (isDesignedFir(static_cast<int>(type)))
            walk.check(filter, kDesignedTaps, name);
        else if (type == kFirDesignTypeCoefficients)
            walk.check(filter, kFileCoefficients, name);
        // The walk order is mix, filter, taps, bands, compressor, limiter, then gain and delay.
        // The reported field is the first one found in this order.
        bands(walk, rec::outputBand(i, 0), kOutputBandCount, name);
        walk.check(at + rec::kOutCompressor, kDynamicsFields, name + " compressor");
        walk.check(at + rec::kOutLimiter, kDynamicsFields, name + " limiter");
        walk.check(at, kOutputFields, name);
    }
    return walk.found();
}

std::string describe(const FieldOutOfRange& field)
{
    // The result is the field name, then the value, then "outside 0-" and the top, e.g. "InB delay
    // 9000 outside 0-" followed by kDelaySamplesMax.
    return field.field + " " + std::to_string(field.value) + " outside 0-" + std::to_string(field.max);
}

} // namespace qx
