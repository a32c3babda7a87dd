#include "platform/gui/NameIndex.h"

#include "platform/gui/Component.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace qx {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Up to eight bytes as one word (a whole word straight from memory; a
// shorter run the first byte lowest).
std::uint64_t loadWord(const char* p, std::size_t n)
{
    std::uint64_t w = 0;
    if (n == sizeof w) {
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    for (std::size_t i = 0; i < n; ++i)
        w |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return w;
}

// foldCase of eight ASCII bytes at once: the capitals 'A' to 'Z' get their
// 0x20 bit, every other byte stays as it is ('@', '[', '^' keep theirs).
std::uint64_t foldAsciiLetters(std::uint64_t w)
{
    const std::uint64_t low = w & ~kHighBits; // no byte carries into the next below
    const std::uint64_t fromA = low + kOnes * (0x80 - 'A');
    const std::uint64_t pastZ = low + kOnes * (0x80 - 'Z' - 1);
    const std::uint64_t capital = fromA & ~pastZ & ~w & kHighBits;
    return w | (capital >> 2);
}

// The word of up to eight bytes folded as foldCase folds each.
std::uint64_t foldWord(std::uint64_t w, const char* p, std::size_t n)
{
    if ((w & kHighBits) == 0)
        return foldAsciiLetters(w);
    char folded[8];
    std::transform(p, p + n, folded, foldCase);
    return loadWord(folded, n);
}

} // namespace

std::uint64_t foldedNameHash(std::string_view name)
{
    // The folded bytes eight at a time, each word multiplied in, then the
    // bits mixed once so the low ones the buckets use depend on all of them.
    const auto mix = [](std::uint64_t h, std::uint64_t w) {
        h ^= w;
        h *= 0xFF51AFD7ED558CCDULL;
        return h ^ (h >> 32);
    };
    const char* p = name.data();
    const std::size_t n = name.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
    std::size_t at = 0;
    for (; at + 8 <= n; at += 8)
        h = mix(h, foldWord(loadWord(p + at, 8), p + at, 8));
    if (const std::size_t tail = n - at; tail > 0) {
        // The tail as loadWord reads it: on a little-endian machine, the
        // name's last eight bytes moved down over the ones before the tail.
        std::uint64_t w = 0;
        if (std::endian::native == std::endian::little && n >= 8) {
            std::memcpy(&w, p + n - 8, sizeof w);
            w >>= 8 * (8 - tail);
        } else {
            w = loadWord(p + at, tail);
        }
        h = mix(h, foldWord(w, p + at, tail));
    }
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

bool NameIndex::FoldedEqual::operator()(std::string_view a, std::string_view b) const { return sameText(a, b); }

TComponent* NameIndex::find(std::string_view name) const
{
    const auto it = components_.find(name);
    return it == components_.end() ? nullptr : it->second;
}

void NameIndex::insert(TComponent* component)
{
    components_.emplace(component->Name(), component);
}

void NameIndex::erase(const TComponent* component)
{
    const auto it = components_.find(std::string_view(component->Name()));
    if (it != components_.end() && it->second == component)
        components_.erase(it);
}

} // namespace qx
