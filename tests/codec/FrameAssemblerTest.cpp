/*
 * Checks how FrameAssembler cuts a byte stream into frames that open with 10 02 and close on a
 * trailer placed by the length byte. The bytes are fed three ways: one at a time through feed, as
 * a whole span through feedAtOnce, or in random pieces through pushUntilFrame. Each completed
 * frame reaches the callback handed to push, so the helpers collect frames in arrival order. The
 * byte-at-a-time result is the reference that the other ways of feeding must match, both in the
 * frames found and in the bytes still buffered.
 */
#include "codec/FrameAssembler.h"

#include "FrameBuilder.h"
#include "codec/LCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <vector>

namespace {

using qx::Frame;
using qx::FrameAssembler;
using qx::test::replyFrame;

// One push per byte, so a frame boundary can fall between any two calls.
std::vector<Frame> feed(FrameAssembler& assembler, const std::vector<std::uint8_t>& bytes)
{
    std::vector<Frame> frames;
    for (const auto byte : bytes)
        assembler.push(byte, [&](const Frame& f) { frames.push_back(f); });
    return frames;
}

// The same bytes handed over in one piece, as a read delivers them.
std::vector<Frame> feedAtOnce(FrameAssembler& assembler, const std::vector<std::uint8_t>& bytes)
{
    std::vector<Frame> frames;
    assembler.push(std::span<const std::uint8_t>(bytes), [&](const Frame& f) { frames.push_back(f); });
    return frames;
}

// Concatenates the parts in order, to build streams such as junk followed by a frame.
std::vector<std::uint8_t> join(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(FrameAssembler, AFrameSplitAtEveryPositionCompletesOnce)
{
    // The payload holds both marker pairs, so the assembler must find the end through the length
    // byte, not at the first 10 03 it meets.
    const Frame frame = replyFrame(1, 0x24, {0x10, 0x02, 0x10, 0x03, 0x00}); // markers inside the payload
    // The split runs from 0 (an empty first part) to size - 1, so the second part always holds at
    // least the last byte and the frame can only complete there.
    for (std::size_t split = 0; split < frame.size(); ++split) {
        FrameAssembler assembler;
        const auto first = feed(assembler, {frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(split)});
        const auto second = feed(assembler, {frame.begin() + static_cast<std::ptrdiff_t>(split), frame.end()});
        EXPECT_TRUE(first.empty()) << "split at " << split;
        EXPECT_EQ(second, std::vector<Frame>{frame}) << "split at " << split;
        // After a complete frame nothing is kept, so the next frame starts from an empty buffer.
        EXPECT_EQ(assembler.buffered(), 0u);

        // The same split fed as two spans must give the same result as feeding byte by byte.
        FrameAssembler pieces;
        EXPECT_TRUE(feedAtOnce(pieces, {frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(split)}).empty());
        EXPECT_EQ(feedAtOnce(pieces, {frame.begin() + static_cast<std::ptrdiff_t>(split), frame.end()}),
                  std::vector<Frame>{frame})
            << "in two pieces, split at " << split;
    }
}

TEST(FrameAssembler, CutsStreamsIntoTheirFrames)
{
    const Frame a = replyFrame(1, 0x10, {});
    const Frame b = replyFrame(1, 0x13, {'Q', 'X'});
    const Frame other = replyFrame(7, 0x12, {0}); // another device's reply is still a frame
    // In the repeated-0x10 case, 05 is junk and the first 10 is dropped because another 10 follows
    // it rather than 02. The second 10 and its 02 then open the 9-byte frame that is reported. In
    // the missing-trailer case the header announces 9 bytes, which run into a's bytes. The scan
    // restarts inside them and finds a whole.
    const struct
    {
        const char* rule;
        std::vector<std::uint8_t> bytes;
        std::vector<Frame> frames;
    } cases[] = {
        {"several frames in one read", join({a, b, other}), {a, b, other}},
        {"junk before the start marker", join({{0x05, 0x03, 0xFF}, a}), {a}},
        {"a repeated 0x10 before 10 02",
         {0x05, 0x10, 0x10, 0x02, 0x00, 0x01, 0x01, 0x01, 0x10, 0x03, 0x12},
         {{0x10, 0x02, 0x00, 0x01, 0x01, 0x01, 0x10, 0x03, 0x12}}},
        {"10 then not 02 restarts the scan", join({{0x10, 0x05}, a}), {a}},
        {"length 0 is a false start", join({{0x10, 0x02, 0x00, 0x01, 0x00}, a}), {a}},
        {"the 8-byte frame with length 0 is not a reply", join({{0x10, 0x02, 0x00, 0x01, 0x00, 0x10, 0x03, 0x00}, a}), {a}},
        {"a frame without its trailer is dropped and the scan restarts inside it",
         join({{0x10, 0x02, 0x00, 0x00, 0x09}, a, {0x00}}), {a}},
        {"a wrong 03 marker is a false start too", join({{0x10, 0x02, 0x01, 0x00, 0x01, 0x12, 0x10, 0x04, 0x00}, b}), {b}},
    };
    // Fresh assemblers for each case, so no bytes left over from one case reach the next.
    for (const auto& c : cases) {
        FrameAssembler assembler;
        EXPECT_EQ(feed(assembler, c.bytes), c.frames) << c.rule;
        FrameAssembler atOnce;
        EXPECT_EQ(feedAtOnce(atOnce, c.bytes), c.frames) << c.rule << ", in one piece";
    }
}

// Streams of whole frames, frames cut short, frames with a wrong trailer, a
// zero length byte and loose bytes (often 10, 02 and 03), handed over in
// pieces of every size: the frames and the bytes left waiting are those of
// the same stream fed a byte at a time.
TEST(FrameAssembler, PiecesOfAnySizeCutAsSingleBytesDo)
{
    // A fixed seed, so a failing round reproduces with the same stream.
    std::mt19937 random(7331);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Half the bytes come from the marker and zero values, so false starts, stray markers and zero
    // length bytes are common rather than rare.
    const auto anyByte = [&] {
        static constexpr std::uint8_t kLikely[] = {0x10, 0x02, 0x03, 0x00};
        return below(2) == 0 ? kLikely[below(4)] : static_cast<std::uint8_t>(below(256));
    };
    for (int round = 0; round < 400; ++round) {
        std::vector<std::uint8_t> stream;
        for (int part = below(6) + 1; part > 0; --part) {
            // A quarter of the payloads are up to 253 bytes long and the rest under 12, so both
            // long frames and runs of short ones appear.
            std::vector<std::uint8_t> payload(static_cast<std::size_t>(below(below(4) == 0 ? 254 : 12)));
            for (auto& b : payload)
                b = anyByte();
            Frame frame = replyFrame(1, anyByte(), payload);
            // Each damage comes up with chance 1/6; values 4 and 5 leave the frame whole, one time
            // in three.
            switch (below(6)) {
            case 0:
                // Keeps 0 to size - 1 bytes, so the frame always loses at least its last byte.
                frame.resize(static_cast<std::size_t>(below(static_cast<int>(frame.size())))); // cut short
                break;
            case 1:
                // Flips bit 0x40 of the byte two or three places from the end.
                frame[frame.size() - 2 - static_cast<std::size_t>(below(2))] ^= 0x40; // a wrong trailer byte
                break;
            case 2:
                frame[qx::frame::kLengthOffset] = 0;
                break;
            case 3:
                // Replaces the frame with 0 to 4 loose bytes.
                frame.assign(static_cast<std::size_t>(below(5)), 0);
                for (auto& b : frame)
                    b = anyByte();
                break;
            default:
                break; // whole
            }
            stream.insert(stream.end(), frame.begin(), frame.end());
        }
        FrameAssembler bytewise;
        // The byte-at-a-time result is what the pieces must reproduce.
        const std::vector<Frame> expected = feed(bytewise, stream);

        FrameAssembler pieces;
        std::vector<Frame> frames;
        for (std::size_t at = 0; at < stream.size();) {
            // Pieces of 1 to 120 bytes, with the last one cut to what remains.
            const std::size_t size = std::min(stream.size() - at, static_cast<std::size_t>(below(120) + 1));
            std::span<const std::uint8_t> piece(stream.data() + at, size);
            while (!piece.empty())
                piece = piece.subspan(pieces.pushUntilFrame(piece, [&](const Frame& f) { frames.push_back(f); }));
            at += size;
        }
        ASSERT_EQ(frames, expected) << "round " << round;
        // Equal buffered counts mean the pieces left the same bytes waiting, so a later read would
        // go on the same way.
        ASSERT_EQ(pieces.buffered(), bytewise.buffered()) << "round " << round;
    }
}

TEST(FrameAssembler, TheChecksumIsNotChecked)
{
    Frame frame = replyFrame(1, 0x01, {0x00});
    // Inverting every bit of the last byte still yields the frame, with its bytes unchanged.
    frame.back() ^= 0xFF;
    FrameAssembler assembler;
    EXPECT_EQ(feed(assembler, frame), std::vector<Frame>{frame});
}

TEST(FrameAssembler, NeverHoldsMoreThanOneMaximalFrame)
{
    FrameAssembler assembler;
    // A header announcing 255 bytes, then noise that never brings the trailer.
    std::vector<std::uint8_t> bytes{0x10, 0x02, 0x00, 0x01, 0xFF};
    // The noise lies in 0x20 to 0x51, so it never holds 0x10, 0x02 or 0x03 and no new start can
    // appear in it.
    for (int i = 0; i < 2000; ++i)
        bytes.push_back(static_cast<std::uint8_t>(0x20 + i % 50));
    std::size_t largest = 0;
    for (const auto byte : bytes) {
        assembler.push(byte, [](const Frame&) {});
        largest = std::max(largest, assembler.buffered());
    }
    // The buffer never grows past what the largest length byte, 255, can announce plus the fixed
    // overhead.
    EXPECT_LE(largest, 255u + qx::frame::kOverhead);
    const Frame a = replyFrame(1, 0x10, {});
    // After the noise a whole frame is still found.
    EXPECT_EQ(feed(assembler, a), std::vector<Frame>{a}) << "the assembler recovers after the noise";
}

} // namespace
