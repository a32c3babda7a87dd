/*
 * Parses FIR coefficient blocks read back from the processor into the per-channel buffers, one
 * block at a time and strictly in order. Reset puts the cursor at block 0, offset 0. Accept takes
 * only the block that nextBlock_ names and starts at resumeOffset_. An end marker closes the
 * current channel, and jumpTo moves the cursor to the next channel's start, which may lie in the
 * same block, so that block has to be offered again.
 */
#include "model/FirReadback.h"

#include <algorithm>

namespace qx {
namespace {
// A slot of four 0xFF bytes ends a channel's coefficients.
constexpr std::uint32_t kEndMarker = 0xFFFFFFFF;
} // namespace

void FirReadback::Reset()
{
    nextBlock_ = 0;
    resumeOffset_ = 0;
    complete_ = false;
}

void FirReadback::jumpTo(int channel)
{
    if (channel >= kChannelCount) {
        complete_ = true;
        return;
    }
    const FirBlockPosition start = firChannelStart(channel);
    nextBlock_ = start.block;
    resumeOffset_ = start.offset;
}

bool FirReadback::Accept(int block, std::span<const std::uint8_t> data, FirBuffers& buffers)
{
    // Nothing changes when the readback is done, the block is out of order, or the data is shorter
    // than this block's share of the image.
    if (complete_ || block != nextBlock_ || data.size() < firBlockEndInImage(block) - firBlockBegin(block)) {
        return false;
    }
    const auto words = data.first(std::min(data.size(), kFirBlockSize));
    for (std::size_t p = static_cast<std::size_t>(resumeOffset_); p + kFirSlotSize <= words.size();
         p += kFirSlotSize) {
        const std::size_t memory = firBlockBegin(block) + p;
        if (memory >= kFirImageSize) {
            break;
        }
        const int channel = static_cast<int>(memory / kFirAreaSize);
        const std::size_t slot = (memory % kFirAreaSize) / kFirSlotSize;
        FirChannelBuffer& buffer = buffers[static_cast<std::size_t>(channel)];
        // Each slot's word read once, for the marker and the value.
        const std::uint32_t word = getU32Le(words, p);
        if (word == kEndMarker) {
            // A marker in slot 0 means the channel has no coefficients, so it becomes a unit
            // impulse; a later marker zeroes the slots after it.
            if (slot == 0) {
                buffer = unitImpulse();
            } else {
                std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(slot), buffer.end(), 0.0F);
            }
            // Parsing of this block stops here, because its remaining slots belong to the next
            // channel, which resumes from its own start offset.
            jumpTo(channel + 1);
            return true;
        }
        buffer[slot] = floatFromBits(word);
    }
    resumeOffset_ = 0;
    if (block >= kFirBlockCount - 1) {
        complete_ = true;
    } else {
        nextBlock_ = block + 1;
    }
    return true;
}

} // namespace qx
