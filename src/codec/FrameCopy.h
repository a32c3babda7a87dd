#pragma once

#include "codec/Frame.h"
#include "codec/LCmd.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace qx {

/// A copy of a frame that needs no allocation when the frame is no longer
/// than an encoded command; a longer one goes to a vector.
class FrameCopy
{
public:
    static constexpr std::size_t kRoom = frame::kMaxPayload + frame::kMinSize;

    void assign(std::span<const std::uint8_t> bytes)
    {
        if (bytes.size() <= kRoom) {
            std::copy(bytes.begin(), bytes.end(), room_.begin());
            size_ = bytes.size();
            spill_.clear();
        } else {
            spill_.assign(bytes.begin(), bytes.end());
            size_ = 0;
        }
    }
    void clear() { assign({}); }

    std::span<const std::uint8_t> bytes() const
    {
        return spill_.empty() ? std::span<const std::uint8_t>(room_.data(), size_) : std::span<const std::uint8_t>(spill_);
    }

private:
    std::array<std::uint8_t, kRoom> room_;
    std::size_t size_ = 0;
    Frame spill_;
};

} // namespace qx
