/*
 * Converts FIR coefficient buffers to and from the byte image of the coefficient memory. Encoding
 * clamps the count, fills the area with end markers and writes the first n coefficients low byte
 * first, unless they form a unit impulse, which stays all FF. Reading walks all 2048 slots of an
 * area, reading end markers as zeros, and turns the whole channel into a unit impulse when a
 * refused value appears. The image functions apply the area functions to the 12 consecutive
 * 8192-byte areas.
 */
#include "model/FirImage.h"

#include <algorithm>
#include <cmath>

namespace qx {

namespace {

// A negative count writes nothing, and a larger one never goes past the 2048 slots.
int clampCount(int count)
{
    return std::clamp(count, 0, kFirSlots);
}

} // namespace

bool isRefusedFirCoefficient(float value)
{
    // NaN fails isfinite, so it is refused even though every comparison with NaN is false.
    return !std::isfinite(value) || std::abs(value) > kFirCoefficientLimit;
}

void putFloatLe(std::span<std::uint8_t> bytes, std::size_t offset, float value)
{
    const std::uint32_t bits = floatBits(value);
    for (std::size_t k = 0; k < kFirSlotSize; ++k) {
        // Shifting by 8 x k stores the low byte first whatever the host's order: 1.0F (bits
        // 0x3F800000) becomes 00 00 80 3F.
        bytes[offset + k] = static_cast<std::uint8_t>(bits >> (8 * k));
    }
}

float getFloatLe(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return floatFromBits(getU32Le(bytes, offset));
}

bool isUnitImpulse(const FirChannelBuffer& coeffs, int count)
{
    count = clampCount(count);
    // A count of 0 is no impulse; its area still stays all FF because the encoding loop writes no
    // slot.
    if (count < 1 || coeffs[0] != 1.0F) {
        return false;
    }
    return std::all_of(coeffs.begin() + 1, coeffs.begin() + count, [](float v) { return v == 0.0F; });
}

FirChannelBuffer unitImpulse()
{
    FirChannelBuffer buffer{};
    buffer[0] = 1.0F;
    return buffer;
}

FirBuffers unitImpulseBuffers()
{
    FirBuffers buffers;
    buffers.fill(unitImpulse());
    return buffers;
}

FirCounts firCountsOf(std::span<const std::uint8_t> recordLayout)
{
    FirCounts counts{};
    for (int c = 0; c < kChannelCount; ++c) {
        counts[static_cast<std::size_t>(c)] = clampCount(readWord(recordLayout, rec::firCount(c)));
    }
    return counts;
}

void encodeFirArea(const FirChannelBuffer& coeffs, int count, std::span<std::uint8_t, kFirAreaSize> area)
{
    const int n = clampCount(count);
    std::fill(area.begin(), area.end(), std::uint8_t{0xFF});
    // Every slot keeps the end marker, which readFirArea reads back as a unit impulse from slot 0.
    if (isUnitImpulse(coeffs, n)) {
        return;
    }
    for (int k = 0; k < n; ++k) {
        putFloatLe(area, kFirSlotSize * static_cast<std::size_t>(k), coeffs[static_cast<std::size_t>(k)]);
    }
}

void encodeFirImage(const FirBuffers& buffers, const FirCounts& counts,
                    std::span<std::uint8_t, kFirImageSize> image)
{
    for (std::size_t c = 0; c < kChannelCount; ++c) {
        // Channel c's area starts at c x 8192 bytes.
        encodeFirArea(buffers[c], counts[c], image.subspan(kFirAreaSize * c).first<kFirAreaSize>());
    }
}

Bytes encodeFirImage(const FirBuffers& buffers, const FirCounts& counts)
{
    Bytes image(kFirImageSize);
    encodeFirImage(buffers, counts, std::span(image).first<kFirImageSize>());
    return image;
}

Bytes emptyFirImage()
{
    return Bytes(kFirImageSize, 0xFF);
}

FirAreaRead readFirArea(std::span<const std::uint8_t, kFirAreaSize> area, FirChannelBuffer& out)
{
    for (int s = 0; s < kFirSlots; ++s) {
        const std::size_t at = kFirSlotSize * static_cast<std::size_t>(s);
        const std::uint32_t bits = getU32Le(area, at);
        const float value = floatFromBits(bits);
        // Slot 0 decides alone: an end marker there means an impulse, not a zero first
        // coefficient, and a refused first value gives Impulse rather than Error.
        if (s == 0 && (bits == kFirEndMarker || isRefusedFirCoefficient(value))) {
            out = unitImpulse();
            return {FirAreaKind::Impulse, -1};
        }
        // A later end marker reads as zero and reading goes on, so coefficients after it are kept.
        if (bits == kFirEndMarker) {
            out[static_cast<std::size_t>(s)] = 0.0F;
        } else if (isRefusedFirCoefficient(value)) {
            out = unitImpulse();
            return {FirAreaKind::Error, s};
        } else {
            out[static_cast<std::size_t>(s)] = value;
        }
    }
    // The default result is Coefficients with errorSlot -1.
    return {};
}

std::array<FirAreaRead, kChannelCount> readFirImage(std::span<const std::uint8_t, kFirImageSize> image,
                                                    FirBuffers& out)
{
    std::array<FirAreaRead, kChannelCount> reads{};
    for (std::size_t c = 0; c < kChannelCount; ++c) {
        reads[c] = readFirArea(image.subspan(kFirAreaSize * c).first<kFirAreaSize>(), out[c]);
    }
    return reads;
}

} // namespace qx
