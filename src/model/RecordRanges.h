#pragma once
// The ranges the unit-state record's value fields take: the scales of the
// band, gain, mix, delay, filter, FIR and dynamics fields and the codes of
// the lists. A preset or unit file whose parameters leave them is refused
// before anything is sent. Names, masks, polarity and bypass words take any
// value and are not checked.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/UnitRecord.h"

namespace qx {

struct FieldOutOfRange
{
    std::size_t offset = 0; // record offset of the field
    std::string field;      // e.g. "Out3 gain word"
    unsigned value = 0;
    unsigned max = 0; // every checked field starts at 0
    friend bool operator==(const FieldOutOfRange&, const FieldOutOfRange&) = default;
};

// The bytes in record layout from record offset 0 that the check reads: up to
// the end of the channel records, which hold every checked field.
inline constexpr std::size_t kRangeCheckedSize = rec::output(kOutputCount);

// The first field, in record order, whose value lies outside its range;
// nothing when all lie within. `record` holds at least kRangeCheckedSize
// bytes in record layout (a shorter one is reported at offset 0).
std::optional<FieldOutOfRange> firstFieldOutOfRange(std::span<const std::uint8_t> record);

// "Out3 gain word 65535 outside 0-400", for a refusal's detail.
std::string describe(const FieldOutOfRange& field);

} // namespace qx
