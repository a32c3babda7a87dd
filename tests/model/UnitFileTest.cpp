// Unit file: layout of used and empty preset blocks, refusal of wrong files
// with nothing changed, and the saved name.

#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "model/FactoryDefault.h"
#include "model/UnitFile.h"

namespace {

// Inputs of encodeUnitFile for 20 preset slots. The header bytes run from 0xA0 upward, and every
// coefficient image starts empty.
struct Parts
{
    qx::MemoryHeader header{};
    std::array<qx::StoredPresetImage, 20> images{};
    std::array<bool, 20> used{};
    std::array<qx::Bytes, 20> fir;

    Parts()
    {
        for (std::size_t k = 0; k < header.size(); ++k) {
            header[k] = static_cast<std::uint8_t>(0xA0 + k);
        }
        fir.fill(qx::emptyFirImage());
    }
    // Members are passed in the order the encoder takes them: header, images, used flags,
    // coefficient images.
    qx::Bytes encode() const { return qx::encodeUnitFile({header, images, used, fir}); }
};

Parts onlyU03Used()
{
    Parts parts;
    // Index 2 is U03.
    parts.used[2] = true;
    // The factory record behind the number byte, held (status 0xFF), with
    // 0x11 in its last byte (a mask's).
    std::copy_n(qx::kFactoryDefaultRecord.begin(), qx::kStoredPresetImageSize - 1, parts.images[2].begin() + 1);
    parts.images[2][0] = 0x03;
    parts.images[2][1] = 0xFF;
    parts.images[2][qx::kStoredPresetImageSize - 1] = 0x11;
    // Every byte of U03's coefficient image is 0x22, so the coefficient area's first byte can be
    // told apart.
    parts.fir[2] = qx::Bytes(qx::kFirImageSize, 0x22);
    return parts;
}

TEST(UnitFile, OnlyPresetU03Used)
{
    const qx::Bytes file = onlyU03Used().encode();
    // 16 marker bytes + 21 header bytes + 20 blocks of 99552 = 37 + 1991040 = 1991077.
    ASSERT_EQ(file.size(), 1991077U);
    // The file opens with a 16-byte marker.
    EXPECT_EQ(std::string(file.begin(), file.begin() + 16), "***QX-73BV012***");
    EXPECT_EQ(file[16], 0xA0);
    // The header fills bytes 16 to 36: 0xA0 up to 0xA0 + 20 = 0xB4.
    EXPECT_EQ(file[36], 0xA0 + 20);
    for (std::size_t k = 0; k < 20; ++k) {
        SCOPED_TRACE("block " + std::to_string(k));
        // Block k starts at 37 + 99552·k. It holds 1246 image bytes, the coefficient area up to
        // byte 99549, then CR LF.
        const auto block = file.begin() + static_cast<std::ptrdiff_t>(37 + 99552 * k);
        if (k == 2) {
            EXPECT_EQ(block[0], 0x03);
            EXPECT_EQ(block[1], 0xFF);
            EXPECT_EQ(block[1245], 0x11);
            EXPECT_EQ(block[1246], 0x22);
        } else {
            // An unused slot's image is written as 1246 'd' bytes, whatever `images` holds, and
            // its coefficient area as 0xFF.
            EXPECT_TRUE(std::all_of(block, block + 1246, [](auto b) { return b == 'd'; }));
            EXPECT_TRUE(std::all_of(block + 1246, block + 99550, [](auto b) { return b == 0xFF; }));
        }
        EXPECT_EQ(block[99550], '\r');
        EXPECT_EQ(block[99551], '\n');
    }
}

TEST(UnitFile, ImagesOfWrongSizeKeepTheFileSize)
{
    Parts parts;
    // No slot is marked used, yet the coefficient area is still written from `fir`.
    parts.fir[0] = qx::Bytes{1, 2, 3};
    parts.fir[1] = qx::Bytes(qx::kFirImageSize + 100, 7);
    parts.fir[2].clear();
    const qx::Bytes file = parts.encode();
    ASSERT_EQ(file.size(), qx::kUnitFileSize);
    // A 3-byte image keeps its bytes and is padded with 0xFF.
    EXPECT_EQ(file[37 + 1246 + 2], 3);
    EXPECT_EQ(file[37 + 1246 + 3], 0xFF);
    // An image 100 bytes too long is cut at kFirImageSize, and CR LF still ends the block.
    EXPECT_EQ(file[37 + 99552 + 1246 + qx::kFirImageSize - 1], 7);
    EXPECT_EQ(file[37 + 99552 + 99550], '\r');
}

TEST(UnitFile, DecodeGivesHeaderAndBlocks)
{
    const qx::Bytes file = onlyU03Used().encode();
    const qx::UnitFileDecode decode = qx::decodeUnitFile(file);
    ASSERT_TRUE(decode.result.ok());
    EXPECT_EQ(decode.contents.header, onlyU03Used().header);
    EXPECT_EQ(decode.contents.block(2)[1], 0xFF);
    // block() spans the whole 99552 bytes, up to the closing LF at 99551.
    EXPECT_EQ(decode.contents.block(3)[1], 'd');
    EXPECT_EQ(decode.contents.block(19)[99551], '\n');
}

TEST(UnitFile, WrongFilesAreRefusedAndChangeNothing)
{
    const qx::Bytes good = onlyU03Used().encode();
    // Changing the first marker byte gives BadMarker.
    qx::Bytes corrupt = good;
    corrupt[0] = '#';
    qx::test::TempDir dir;
    const struct
    {
        const char* name;
        qx::Bytes bytes;
        qx::FileStatus status;
    } cases[] = {
        {"short.unt", qx::Bytes(good.begin(), good.end() - 1), qx::FileStatus::WrongSize},
        {"long.unt",
         [&] {
             qx::Bytes b = good;
             b.push_back('\n');
             return b;
         }(),
         qx::FileStatus::WrongSize},
        {"headers-only.unt", qx::Bytes(good.begin(), good.begin() + 24957), qx::FileStatus::WrongSize},
        {"corrupt.unt", corrupt, qx::FileStatus::BadMarker},
        {"gain-out-of-range.unt",
         [&] {
             qx::Bytes b = good;
             // U03's block: its number byte, then the record; InB's gain word one over 400.
             qx::writeWord(std::span(b).subspan(37 + 99552 * 2 + 1), qx::rec::input(1) + qx::rec::kInGain, 401);
             return b;
         }(),
         qx::FileStatus::OutOfRange},
    };
    // `held` is first filled from a good file, so each refusal can be shown to leave it as it was.
    qx::UnitFileContents held;
    ASSERT_TRUE(qx::openUnitFile(
                    [&] {
                        qx::test::writeBytes(dir / "good.unt", good);
                        return dir / "good.unt";
                    }(),
                    held)
                    .ok());
    const qx::UnitFileContents before = held;
    for (const auto& c : cases) {
        qx::test::writeBytes(dir / c.name, c.bytes);
        const qx::FileResult result = qx::openUnitFile(dir / c.name, held);
        EXPECT_EQ(result.status, c.status) << c.name;
        // Every refusal reports the same text id.
        EXPECT_EQ(result.textId, "SID_INFO_ERROR_DOWNLAOD") << c.name;
        EXPECT_EQ(held.header, before.header) << c.name;
        EXPECT_EQ(held.file, before.file) << c.name;
    }
    // A missing file reports CannotOpen and also leaves `held` as it was.
    EXPECT_EQ(qx::openUnitFile(dir / "missing.unt", held).status, qx::FileStatus::CannotOpen);
    EXPECT_EQ(held.file, before.file);
}

TEST(UnitFile, SavedName)
{
    const struct
    {
        const char* chosen;
        const char* saved;
    } cases[] = {
        {"live.unt", "live.unt"},
        {"live", "live.unt"},
        {"live.UNT", "live.unt"},
        {"live.Unt", "live.Unt.unt"},
        {"live.unt.bak", "live.unt"},
        {"a.b", "a.b.unt"},
        {"/home/x.unt/live", "/home/x.unt/live.unt"}, // a folder name never cuts the path
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qx::unitFileName(c.chosen), std::filesystem::path(c.saved)) << c.chosen;
    }
}

} // namespace
