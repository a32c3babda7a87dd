#pragma once
// Reading a fuzz input as a stream of choices and pieces.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

namespace qxfuzz {

using Bytes = std::vector<std::uint8_t>;

/// Stops the run when a property of the reader does not hold; the fuzzer
/// keeps the input as a crash, the corpus replay fails on it.
inline void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

/// Takes the input from the front; once it is used up every read gives 0
/// or an empty piece.
class InputReader
{
public:
    InputReader(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}
    explicit InputReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool empty() const { return pos_ >= bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    std::uint8_t byte() { return empty() ? 0 : bytes_[pos_++]; }
    std::uint16_t word()
    {
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | byte() << 8);
    }
    bool flag() { return (byte() & 1) != 0; }
    /// Up to `count` bytes.
    std::span<const std::uint8_t> take(std::size_t count)
    {
        const std::size_t n = std::min(count, remaining());
        const auto piece = bytes_.subspan(pos_, n);
        pos_ += n;
        return piece;
    }
    /// A piece whose length is the next byte.
    std::span<const std::uint8_t> piece() { return take(byte()); }
    std::span<const std::uint8_t> rest() { return take(remaining()); }
    std::string_view restAsText()
    {
        const auto r = rest();
        return {reinterpret_cast<const char*>(r.data()), r.size()};
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

/// A part of a file: its offset and size.
struct Span
{
    std::size_t offset;
    std::size_t size;
};

} // namespace qxfuzz
