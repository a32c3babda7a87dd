// FIR coefficient image: area encoding, reading with its refusal rules, and
// the readback block layout against the arithmetic of the 98304-byte image.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/FactoryDefault.h"
#include "model/FirImage.h"

namespace {

using Area = std::array<std::uint8_t, qx::kFirAreaSize>;

// Encodes into a zeroed area, so any byte the encoder leaves alone stays 0x00 and is not mistaken
// for an end marker.
Area encode(const qx::FirChannelBuffer& coeffs, int count)
{
    Area area{};
    qx::encodeFirArea(coeffs, count, area);
    return area;
}

// Values not given stay 0.0F.
qx::FirChannelBuffer buffer(std::initializer_list<float> values)
{
    qx::FirChannelBuffer b{};
    std::copy(values.begin(), values.end(), b.begin());
    return b;
}

// True when every byte from the given offset to the end of the area is 0xFF, the end-marker byte.
bool allFfFrom(const Area& area, std::size_t from)
{
    return std::all_of(area.begin() + static_cast<std::ptrdiff_t>(from), area.end(),
                       [](auto b) { return b == 0xFF; });
}

TEST(FirImage, ThreeCoefficientsLowByteFirstThenEndMarkers)
{
    // Three floats take four bytes each, low byte first, so bytes 0-11 hold them and 0xFF fills
    // the rest from byte 12 on.
    const Area area = encode(buffer({0.5F, 0.25F, 0.125F}), 3);
    const std::uint8_t expected[] = {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0x3E};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), area.begin()));
    EXPECT_TRUE(allFfFrom(area, 12));
}

TEST(FirImage, ImpulsesAndEmptyChannelsAreAllFf)
{
    struct Case
    {
        const char* name;
        qx::FirChannelBuffer coeffs;
        int count;
    };
    // Each case must encode as an area that is 0xFF throughout. The cases are a unit impulse over
    // 512, a count of 1 whose only coefficient is 1, and counts of 0 or below.
    const Case cases[] = {{"impulse of 512", qx::unitImpulse(), 512},
                          {"count 1", buffer({1.0F, 0.7F}), 1},
                          {"count 0", buffer({0.3F}), 0},
                          {"negative count", buffer({0.3F}), -4}};
    for (const Case& c : cases) {
        EXPECT_TRUE(allFfFrom(encode(c.coeffs, c.count), 0)) << c.name;
    }
    // A non-zero value after the leading 1 within the count stops the area from being treated as
    // an impulse.
    EXPECT_FALSE(allFfFrom(encode(buffer({1.0F, 0.0F, 0.1F}), 3), 0)) << "a later non-zero is no impulse";
}

TEST(FirImage, CountAboveBufferIsClampedTo2048)
{
    qx::FirChannelBuffer coeffs{};
    coeffs.fill(0.01F);
    // 65535 is cut to the buffer's 2048 floats, so the last float, 4 bytes before the area's end,
    // still holds 0.01.
    const Area area = encode(coeffs, 65535);
    EXPECT_EQ(qx::getFloatLe(area, qx::kFirAreaSize - 4), 0.01F);
}

TEST(FirImage, ReadingFollowsTheRefusalRules)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        std::size_t slot;
        float value;
        qx::FirAreaRead expected;
    };
    // A value above 50 in magnitude, or one that is not finite, is refused. In slot 0 the result
    // is Impulse with index -1; in a later slot it is Error with that slot's index. Exactly plus
    // or minus 50 is taken.
    const Case cases[] = {
        {"above 50 in slot 0", 0, 60.0F, {qx::FirAreaKind::Impulse, -1}},
        {"infinite in slot 0", 0, kInf, {qx::FirAreaKind::Impulse, -1}},
        {"above 50 later", 10, 60.0F, {qx::FirAreaKind::Error, 10}},
        {"NaN later", 3, kNaN, {qx::FirAreaKind::Error, 3}},
        {"minus infinity later", 7, -kInf, {qx::FirAreaKind::Error, 7}},
        {"exactly 50", 5, 50.0F, {qx::FirAreaKind::Coefficients, -1}},
        {"exactly minus 50", 5, -50.0F, {qx::FirAreaKind::Coefficients, -1}},
        {"below minus 50 in slot 0", 0, -60.0F, {qx::FirAreaKind::Impulse, -1}},
        {"below minus 50 later", 5, -50.5F, {qx::FirAreaKind::Error, 5}},
        {"minus 1e30 later", 9, -1e30F, {qx::FirAreaKind::Error, 9}},
        {"lowest float later", 2, std::numeric_limits<float>::lowest(), {qx::FirAreaKind::Error, 2}},
    };
    for (const Case& c : cases) {
        Area area =
            encode(buffer({0.5F, 0.25F, 0.125F, 0.0625F, 0.1F, 0.2F, 0.3F, 0.4F, 0.6F, 0.7F, 0.8F}), 11);
        qx::putFloatLe(area, 4 * c.slot, c.value);
        qx::FirChannelBuffer out{};
        out.fill(9.0F);
        EXPECT_EQ(qx::readFirArea(area, out), c.expected) << c.name;
        // On Impulse or Error the output is reset to the unit impulse, so none of the 9.0 fill
        // survives.
        if (c.expected.kind != qx::FirAreaKind::Coefficients) {
            EXPECT_EQ(out, qx::unitImpulse()) << c.name;
        } else {
            EXPECT_EQ(out[c.slot], c.value) << c.name;
        }
    }
}

TEST(FirImage, EndMarkerReadsAsZeroAndReadingGoesOn)
{
    Area area = encode(buffer({0.5F, 0.25F, 0.125F}), 3);
    // The 0xFF markers in slots 3 and 4 read as 0.0, and reading goes on, so the value in slot 5
    // is still taken.
    qx::putFloatLe(area, 4 * 5, 0.75F); // a value behind end markers
    qx::FirChannelBuffer out{};
    out.fill(9.0F);
    EXPECT_EQ(qx::readFirArea(area, out).kind, qx::FirAreaKind::Coefficients);
    EXPECT_EQ(out[2], 0.125F);
    EXPECT_EQ(out[3], 0.0F);
    EXPECT_EQ(out[5], 0.75F);
    EXPECT_EQ(out[2047], 0.0F);
}

TEST(FirImage, ImageTakesCountsFromTheRecord)
{
    qx::UnitRecord record = qx::kFactoryDefaultRecord;
    qx::writeWord(record, qx::rec::firCount(0), 3);
    // Above 2048, so it is cut to 2048 like any other oversized count.
    qx::writeWord(record, qx::rec::firCount(11), 40000); // clamped
    qx::FirBuffers buffers = qx::unitImpulseBuffers();
    buffers[0] = buffer({0.5F, 0.25F, 0.125F});
    buffers[11].fill(0.5F);
    const qx::FirCounts counts = qx::firCountsOf(record);
    EXPECT_EQ(counts[0], 3);
    // Channel 4's count was not written here, so it comes from the factory default record.
    EXPECT_EQ(counts[4], 512);
    EXPECT_EQ(counts[11], 2048);
    const qx::Bytes image = qx::encodeFirImage(buffers, counts);
    // Twelve areas of 8192 bytes each.
    ASSERT_EQ(image.size(), 98304U);
    // Offset 8 is channel 0's third coefficient, and byte 12 begins its end markers.
    EXPECT_EQ(qx::getFloatLe(image, 8), 0.125F);
    EXPECT_EQ(image[12], 0xFF);
    EXPECT_EQ(image[8192], 0xFF) << "channel 1 is an impulse";
    // Offset 98300 is the last float of channel 11, which was filled with 0.5.
    EXPECT_EQ(qx::getFloatLe(image, 98300), 0.5F);
}

// The readback table as the state load walks it. 98304 = 1890 x 52 + 24:
// the end entry is block 1890 at byte 24, and the blocks are 0-1890.
TEST(FirImage, BlockTableMatchesTheImageArithmetic)
{
    // Channel c starts at byte 8192 * c, split into 52-byte blocks. Channel 1 starts at 8192 = 157
    // * 52 + 28, so block 157 at offset 28. Channel 2 starts at 16384 = 315 * 52 + 4, so block 315
    // at offset 4.
    const int blocks[] = {0, 157, 315, 472, 630, 787, 945, 1102, 1260, 1417, 1575, 1732, 1890};
    const int offsets[] = {0, 28, 4, 32, 8, 36, 12, 40, 16, 44, 20, 48, 24};
    for (int c = 0; c <= 12; ++c) {
        EXPECT_EQ(qx::firChannelStart(c), (qx::FirBlockPosition{blocks[c], offsets[c]})) << "channel " << c;
    }
    EXPECT_EQ(qx::kFirBlockCount, 1891);
    EXPECT_EQ(qx::firBlockBegin(1890) + 24, qx::kFirImageSize);
    EXPECT_EQ(qx::firBlockEndInImage(1890), qx::kFirImageSize);
    // Blocks are contiguous: each one ends where the next begins.
    EXPECT_EQ(qx::firBlockEndInImage(1889), qx::firBlockBegin(1890));
}

TEST(FirImage, LastBlockOfAChannelHoldsItsLastByte)
{
    for (int c = 0; c < 12; ++c) {
        const int last = qx::firChannelLastBlock(c);
        const std::size_t lastByte = qx::kFirAreaSize * static_cast<std::size_t>(c + 1) - 1;
        EXPECT_LE(qx::firBlockBegin(last), lastByte) << "channel " << c;
        EXPECT_GT(qx::firBlockEndInImage(last), lastByte) << "channel " << c;
        // Every later channel starts inside a block, so the channel before it
        // ends in that very block, not in the one before.
        EXPECT_EQ(last, qx::firChannelStart(c + 1).block) << "channel " << c;
    }
    // Channel 11 ends where entry 12 sits: block 1890 at byte 24.
    EXPECT_EQ(qx::firChannelLastBlock(11), 1890);
}

TEST(FirImage, SectorsClearedForAnImpulseChannel)
{
    struct Case
    {
        int set;
        int channel;
        std::vector<int> sectors;
    };
    // In these cases each set covers 24 sectors and channel c starts at sector set * 24 + 2 * c.
    // Channels 0 to 3 clear two sectors, and channels 4, 6 and 11 clear one.
    const Case cases[] = {{0, 0, {0, 1}},   {0, 3, {6, 7}},          {0, 4, {8}}, {0, 6, {12}}, {0, 11, {22}},
                          {1, 0, {24, 25}}, {20, 11, {20 * 24 + 22}}};
    for (const Case& c : cases) {
        const qx::FirSectors s = qx::firChannelSectors(c.set, c.channel);
        EXPECT_EQ(std::vector<int>(s.sector.begin(), s.sector.begin() + s.count), c.sectors)
            << "set " << c.set << " channel " << c.channel;
    }
}

} // namespace
