// The unit upload and download step by step over fake main-window services:
// progress, the pieces and their slot, the coefficient burst, the ends, and
// refused files.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "ExchangeFixture.h"
#include "TempDir.h"
#include "model/FactoryDefault.h"
#include "model/PresetFile.h"
#include "model/UnitDownload.h"
#include "model/UnitFile.h"
#include "model/UnitUpload.h"

namespace {

using qx::ExchangeTimer;
using qx::FileDialog;
using qxtest::Frame;
using qxtest::Sent;

using qxtest::codeOf;
using qxtest::payloadOf;

// Fixture over the fake main-window services. It builds unit files in memory and starts a download
// up to its first piece.
class UnitTransferTest : public qxtest::ExchangeFixture
{
protected:
    // A unit file whose slots in `used` hold a preset image (status 0xFF,
    // byte 0 the given number) and whose other slots are empty.
    static qx::Bytes unitFile(const std::vector<int>& used, std::uint8_t numberByte = 0)
    {
        qx::Bytes file(qx::kFileMarker.begin(), qx::kFileMarker.end());
        for (std::size_t k = 0; k < qx::kMemoryHeaderSize; ++k) {
            // The 21 header bytes run from 0x40 upward.
            file.push_back(static_cast<std::uint8_t>(0x40 + k));
        }
        // Every block starts as 0xFF with an empty image. A used slot gets the factory record
        // named "Slot N", status 0xFF in byte 1, and 50 patterned coefficient bytes.
        for (int slot = 1; slot <= qx::kStoredPresetCount; ++slot) {
            qx::Bytes block(qx::kPresetBlockSize, 0xFF);
            std::fill_n(block.begin(), qx::kStoredPresetImageSize, qx::kEmptyPresetByte);
            if (std::find(used.begin(), used.end(), slot) != used.end()) {
                // The factory record, named after the slot, then bytes that
                // differ from their neighbours in the first pieces' reach.
                std::copy_n(qx::kFactoryDefaultRecord.begin(), qx::kStoredPresetImageSize - 1, block.begin() + 1);
                qx::writeText(std::span(block).subspan(1), qx::rec::kPresetName, qx::rec::kPresetNameSize,
                              "Slot " + std::to_string(slot));
                for (std::size_t b = qx::kStoredPresetImageSize; b < 1300; ++b) {
                    // Bytes 1246 to 1299 get b % 251 (1246 gives 242). The fill below turns bytes
                    // 1296 on back to 0xFF, so 50 patterned bytes remain. The 26 pieces cover
                    // block bytes 1 to 1295: 1245 image bytes plus these 50.
                    block[b] = static_cast<std::uint8_t>(b % 251);
                }
                // A nonzero `numberByte` gives every used block the same number, whatever its
                // slot.
                block[0] = numberByte != 0 ? numberByte : static_cast<std::uint8_t>(slot);
                block[1] = 0xFF;
                std::fill(block.begin() + qx::kStoredPresetImageSize + 50, block.end() - 2, 0xFF);
            }
            // CR LF ends every block, used or not.
            block[qx::kPresetBlockSize - 2] = '\r';
            block[qx::kPresetBlockSize - 1] = '\n';
            file.insert(file.end(), block.begin(), block.end());
        }
        return file;
    }

    // Online with a unit file chosen; the factory reset and the header are
    // acknowledged, so the first piece is out.
    void startDownload(const qx::Bytes& file)
    {
        goOnline();
        qx::test::writeBytes(dir / "u.unt", file);
        host.files[FileDialog::OpenUnit] = dir / "u.unt";
        dispatcher.download().DownloadUnitFile();
        // The first request is 0x23, and the main window is disabled for the transfer.
        EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x23, {}, true)});
        EXPECT_FALSE(host.mainWindowEnabled);
        EXPECT_EQ(host.maximum, 600);
        EXPECT_TRUE(host.timer(ExchangeTimer::PresetLoadCount));
        // Code 1 is an acknowledgement. The first answers 0x23 and brings the header write 0x1A,
        // with the bar's maximum raised to 38280; the second answers 0x1A.
        deliver(1, {});
        ASSERT_EQ(codeOf(takeSent().at(0)), 0x1A);
        EXPECT_EQ(host.maximum, 38280);
        deliver(1, {});
    }

    qx::test::TempDir dir;
};

TEST_F(UnitTransferTest, EveryPieceGoesToTheSlotBeingWritten)
{
    // Slots 2 and 5 are used, but both blocks carry the number 9.
    const qx::Bytes file = unitFile({2, 5}, 9); // number bytes that name another slot
    startDownload(file);
    // The empty slot 1 counts 24, and the first piece counts 1.
    EXPECT_EQ(host.position, 24 + 1);
    for (int piece = 0; piece <= 25; ++piece) {
        const std::vector<Sent> sent = takeSent();
        ASSERT_EQ(sent.size(), 1U) << piece;
        ASSERT_EQ(codeOf(sent[0]), 0x25);
        const std::vector<std::uint8_t> p = payloadOf(sent[0]);
        EXPECT_EQ(p[0], piece);
        // The slot byte comes from the slot being written (slot 2 is index 1), never from the
        // block's number byte.
        EXPECT_EQ(p[1], 1) << "slot 2 is preset index 1";
        // 25 pieces of 50 bytes plus one of 45 carry the 1295 bytes from block byte 1 on.
        const std::size_t size = piece < 25 ? 50 : 45;
        ASSERT_EQ(p.size(), 2 + size) << piece;
        for (std::size_t k = 0; k < size; ++k) {
            const std::size_t blockByte = 1 + 50 * static_cast<std::size_t>(piece) + k;
            ASSERT_EQ(p[2 + k], qx::unitFileBlock(file, 1)[blockByte]) << "piece " << piece << " byte " << k;
        }
        // Answer code 37 echoes the piece number. Each answer brings the next piece.
        deliver(37, {static_cast<std::uint8_t>(piece)});
    }
    // Slots 3 and 4 are empty: +24 each, then slot 5's first piece.
    const std::vector<Sent> next = takeSent();
    ASSERT_EQ(next.size(), 1U);
    EXPECT_EQ(payloadOf(next[0])[0], 0);
    EXPECT_EQ(payloadOf(next[0])[1], 4);
    EXPECT_EQ(dispatcher.state().downloadSlot, 5);
    // 25 before the loop, 26 for the acknowledged pieces, 48 for the two empty slots and 1 for
    // slot 5's first piece: 100.
    EXPECT_EQ(host.position, 25 + 26 + 48 + 1);
}

TEST_F(UnitTransferTest, PieceAnswersOtherThanTheLastAskedAreDropped)
{
    startDownload(unitFile({1}));
    takeSent();
    // Piece 0 is outstanding, so answers naming pieces 1, 25 or 200, or carrying no piece number,
    // move nothing.
    for (std::uint8_t stray : {1, 25, 200}) {
        deliver(37, {stray});
    }
    deliver(37, {});
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(host.position, 1);
    deliver(37, {0});
    deliver(37, {0});
    EXPECT_EQ(takeSent().size(), 1U) << "a repeated answer sends nothing more";
}

// With no slot used, the file's coefficient areas are erased or sent in one burst.
TEST_F(UnitTransferTest, AllSlotsEmptyStartsTheCoefficientBurstAtOnce)
{
    startDownload(unitFile({}));
    const std::vector<Sent> sent = takeSent();
    EXPECT_EQ(dispatcher.state().transferKind, qx::kTransferUnitDownloadFir);
    // Each preset sends two sector erases (0x58) for each of its 4 inputs and one for each of its
    // 8 outputs: 20 × 16 frames, plus the closing 0x10.
    ASSERT_EQ(sent.size(), 20U * (4 * 2 + 8) + 1);
    EXPECT_EQ(sent.back(), command(0x10, {}, true));
    EXPECT_EQ(sent[0], command(0x58, {24, 0}, true)) << "preset 1, input A: sectors 24 and 25";
    EXPECT_EQ(sent[1], command(0x58, {25, 0}, true));
    // Preset p starts at sector 24·p. Inputs take sectors 24p to 24p + 7, and output k starts at
    // 24p + 8 + 2k.
    EXPECT_EQ(sent[8], command(0x58, {32, 0}, true)) << "preset 1, output 1";
    // Preset 20's output 8: 480 + 8 + 14 = 502, sent little-endian as 246, 1.
    EXPECT_EQ(sent[sent.size() - 2], command(0x58, {(20 * 24 + 8 + 14) & 0xFF, (20 * 24 + 8 + 14) >> 8}, true));
    // Each preset counts 24, each input 155 and each output 156: 480 + 20 × 1868 = 37840.
    EXPECT_EQ(host.position, 20 * 24 + 20 * (4 * 155 + 8 * 156));
}

TEST_F(UnitTransferTest, CoefficientsGoIntoTheirPresetFromABufferOfTheDownloadsOwn)
{
    qx::Bytes file = unitFile({});
    const std::size_t block = qx::kUnitFileHeaderEnd + qx::kPresetBlockSize * 2; // preset 3
    // Preset 3 is block index 2. Its channel 5 is counted as 13 coefficients, each 0.5.
    qx::writeWord(std::span(file).subspan(block + 1), qx::rec::firCount(5), 13);
    for (int k = 0; k < 13; ++k) {
        qx::putFloatLe(file, block + qx::kStoredPresetImageSize + qx::kFirAreaSize * 5 + 4 * std::size_t(k),
                       0.5F);
    }
    // A value in the main window's buffers, to show the download leaves them alone.
    fir[5][0] = 0.25F;
    const qx::FirBuffers before = fir;
    startDownload(file);
    const std::vector<Sent> sent = takeSent();
    std::vector<Sent> blocks;
    std::copy_if(sent.begin(), sent.end(), std::back_inserter(blocks), [](const Sent& s) { return codeOf(s) == 0x5A; });
    ASSERT_EQ(blocks.size(), 2U);
    // 13 coefficients go in blocks of 12 and 1. Each payload has 5 header bytes and 4 bytes per
    // coefficient.
    EXPECT_EQ(payloadOf(blocks[0]).size(), 5 + 12 * 4U);
    EXPECT_EQ(payloadOf(blocks[1]).size(), 5 + 1 * 4U);
    const std::vector<std::uint8_t> last = payloadOf(blocks[1]);
    EXPECT_EQ((std::vector<std::uint8_t>(last.begin(), last.begin() + 5)),
              (std::vector<std::uint8_t>{3, 5, 1, 13, 0})) << "preset 3, channel 5, block 1 of 13";
    EXPECT_EQ(fir, before) << "the main window's buffers keep the current coefficients";
    // Channel 5 is an output, so its 156 is not added during the burst.
    EXPECT_EQ(host.position, 20 * 24 + 20 * (4 * 155 + 8 * 156) - 156)
        << "a channel with coefficients moves the bar only through its acknowledgements";
}

// A coefficient beyond +-50 in a stored preset's area: that channel is
// erased in the preset instead of being stored, as for an empty channel, and
// the user is told once, before anything is sent, however many channels err.
TEST_F(UnitTransferTest, ARefusedCoefficientErasesItsChannelInThePreset)
{
    struct Case
    {
        float value;
        std::size_t blocks; // 0x5A blocks of preset 3, channel 5
        bool erased;        // its sector cleared with 0x58
    };
    const Case cases[] = {
        {-50.0F, 2, false},
        {50.5F, 0, true},
        {-50.5F, 0, true},
        {-1e30F, 0, true},
        {std::numeric_limits<float>::lowest(), 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        qx::Bytes file = unitFile({});
        const std::size_t block = qx::kUnitFileHeaderEnd + qx::kPresetBlockSize * 2; // preset 3
        qx::writeWord(std::span(file).subspan(block + 1), qx::rec::firCount(5), 13);
        const std::size_t area = block + qx::kStoredPresetImageSize + qx::kFirAreaSize * 5;
        for (int s = 0; s < 13; ++s)
            qx::putFloatLe(file, area + 4 * std::size_t(s), s == 4 ? k.value : 0.5F);
        // The same channel of preset 4 holds the same value.
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(area), qx::kFirAreaSize,
                    file.begin() + static_cast<std::ptrdiff_t>(area + qx::kPresetBlockSize));
        host.information.clear();
        startDownload(file);
        EXPECT_EQ(host.information, k.erased ? std::vector<std::string>{"SID_INFO_ERROR_FIR_COEFF"}
                                             : std::vector<std::string>{});
        const std::vector<Sent> sent = takeSent();
        const auto blocks = std::count_if(sent.begin(), sent.end(), [](const Sent& s) {
            return codeOf(s) == 0x5A && payloadOf(s)[0] == 3 && payloadOf(s)[1] == 5;
        });
        EXPECT_EQ(static_cast<std::size_t>(blocks), k.blocks);
        // Set 3 starts at sector 3 x 24; output 2's area at 10 sectors further.
        const Sent erase = command(0x58, {3 * 24 + 10, 0}, true);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), erase), k.erased ? 1 : 0);
        // Code 16 ends the burst, the end timer restarts, and LinkClosed resets everything for the
        // next case.
        deliver(16, {});
        dispatcher.download().OnDownloadEndTimer();
        takeSent();
        dispatcher.LinkClosed();
    }
}

TEST_F(UnitTransferTest, EndOfTheBurstRestartsTheProcessorOnce)
{
    // Either code 16 or code 89 with payload 1 ends the burst. The end itself leaves the bar where
    // it was.
    for (const std::uint8_t endCode : {16, 89}) {
        startDownload(unitFile({}));
        takeSent();
        deliver(1, {});
        const int position = host.position;
        if (endCode == 16) {
            deliver(16, {});
        } else {
            deliver(89, {1});
        }
        EXPECT_EQ(host.position, position);
        EXPECT_EQ(dispatcher.state().transferKind, qx::kTransferNone);
        EXPECT_TRUE(host.timer(ExchangeTimer::DownloadEnd));
        // A second code 16 must not start the end handshake again.
        deliver(16, {}); // the final answer after a transfer-end reply
        EXPECT_TRUE(host.sent.empty()) << "no second handshake";
        dispatcher.download().OnDownloadEndTimer();
        // The end timer sends 0x04 once, enables the window and arms the disconnect timer. A
        // second firing sends nothing.
        EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x04, {}, true)});
        EXPECT_TRUE(host.mainWindowEnabled);
        EXPECT_TRUE(host.timer(ExchangeTimer::Disconnect));
        EXPECT_FALSE(host.timer(ExchangeTimer::DownloadEnd));
        EXPECT_FALSE(dispatcher.download().Active());
        dispatcher.download().OnDownloadEndTimer();
        EXPECT_TRUE(host.sent.empty());
        dispatcher.LinkClosed();
    }
}

// A refused download case: its description, the file's size, and whether its marker is intact.
struct RefusedFile
{
    const char* what;
    std::size_t size;
    bool marker;
};

TEST_F(UnitTransferTest, RefusedUnitFilesSendNothing)
{
    goOnline();
    const std::vector<RefusedFile> cases = {{"the marker, header and images only", 24957, true},
                                            {"one byte short", qx::kUnitFileSize - 1, true},
                                            {"one byte long", qx::kUnitFileSize + 1, true},
                                            {"without the marker", qx::kUnitFileSize, false},
                                            {"empty", 0, true}};
    for (const RefusedFile& c : cases) {
        qx::Bytes file = unitFile({1});
        // resize cuts the file, or pads it with 0xFF.
        file.resize(c.size, 0xFF);
        if (!c.marker) {
            // Byte 3 lies inside the 16-byte marker.
            file[3] = 'q';
        }
        qx::test::writeBytes(dir / "bad.unt", file);
        host.files[FileDialog::OpenUnit] = dir / "bad.unt";
        host.information.clear();
        dispatcher.download().DownloadUnitFile();
        EXPECT_EQ(host.information, std::vector<std::string>{"SID_INFO_ERROR_DOWNLAOD"}) << c.what;
        EXPECT_TRUE(host.sent.empty()) << c.what;
        EXPECT_TRUE(host.mainWindowEnabled) << c.what;
        EXPECT_EQ(dispatcher.state().ackStep, 0) << c.what;
    }
    // A preset's parameters beyond their ranges: Out2's limiter knee at 13 dB.
    qx::Bytes outOfRange = unitFile({3});
    // U03 sits at block index 2, and the + 1 skips its number byte.
    qx::writeWord(std::span(outOfRange).subspan(qx::kUnitFileHeaderEnd + qx::kPresetBlockSize * 2 + 1),
                  qx::rec::output(1) + qx::rec::kOutLimiter + qx::rec::kDynKnee, 13);
    qx::test::writeBytes(dir / "bad.unt", outOfRange);
    host.information.clear();
    dispatcher.download().DownloadUnitFile();
    EXPECT_EQ(host.information, std::vector<std::string>{"SID_INFO_ERROR_DOWNLAOD"});
    EXPECT_TRUE(host.sent.empty());
    host.files[FileDialog::OpenUnit] = dir / "missing.unt";
    dispatcher.download().DownloadUnitFile();
    EXPECT_TRUE(host.sent.empty());
    // With no dialog answer the download is cancelled silently, with no message.
    host.files.clear(); // cancelled
    host.information.clear();
    dispatcher.download().DownloadUnitFile();
    EXPECT_TRUE(host.information.empty());
}

TEST_F(UnitTransferTest, BothTransfersNeedAConnection)
{
    // Offline, both transfers refuse with SID_INFO_CON_FIRST and send nothing.
    dispatcher.upload().UploadUnit();
    dispatcher.download().DownloadUnitFile();
    EXPECT_EQ(host.information, (std::vector<std::string>{"SID_INFO_CON_FIRST", "SID_INFO_CON_FIRST"}));
    EXPECT_TRUE(host.sent.empty());

    goOnline();
    // Online with no stored preset, the upload refuses with SID_INFO_NO_SAVE_EXIST.
    dispatcher.upload().UploadUnit();
    EXPECT_EQ(host.information.back(), "SID_INFO_NO_SAVE_EXIST");
    EXPECT_TRUE(host.sent.empty());
}

// Answers every upload request from a fixed preset image whose coefficients
// all read as impulses.
class UploadTest : public UnitTransferTest
{
protected:
    // Requests are answered first in, first out. An answer can queue a new request, so the loop
    // runs until nothing is left, capped at 100000 rounds.
    void answerUpload()
    {
        for (int guard = 0; guard < 100000 && !host.sent.empty(); ++guard) {
            const Sent request = host.sent.front();
            host.sent.erase(host.sent.begin());
            const std::vector<std::uint8_t> p = payloadOf(request);
            switch (codeOf(request)) {
            case 0x19:
                // The header answer is 21 bytes of 0x33.
                deliver(25, std::vector<std::uint8_t>(21, 0x33));
                break;
            case 0x24:
                deliver(1, {});
                break;
            case 0x28: {
                // Every byte of a piece answer, its leading number included, is the asked piece
                // number.
                std::vector<std::uint8_t> piece(51, static_cast<std::uint8_t>(p[0]));
                piece[0] = p[0];
                deliver(40, piece);
                break;
            }
            case 0x56: {
                // Block answers are all 0xFF apart from bytes 1 and 2, which echo request bytes 2
                // and 1.
                std::vector<std::uint8_t> block(55, 0xFF);
                block[1] = p[2];
                block[2] = p[1];
                deliver(86, block);
                break;
            }
            default:
                break;
            }
        }
    }
};

TEST_F(UploadTest, ReadsEveryUsedPresetAndEnds)
{
    goOnline();
    std::vector<std::uint8_t> flags(20, 0);
    // Flags of 0xFF mark presets 3, 7 and 20 as used.
    flags[2] = flags[6] = flags[19] = 0xFF; // presets 3, 7 and 20
    unit.SetPresetFlags(flags);
    host.files[FileDialog::SaveUnit] = dir / "out";
    std::vector<int> selected;
    host.onSend = [&](const Frame& f) {
        if (f[5] == 0x24) {
            // Byte 6 of a select frame is the preset it selects.
            selected.push_back(f[6]);
        }
    };
    dispatcher.upload().UploadUnit();
    EXPECT_EQ(host.maximum, 3 * 1916);
    EXPECT_EQ(host.statusText, "SID_UPLOAD_PRESET");
    EXPECT_EQ(host.calls.back(), "ShowProgressWindow modal");
    answerUpload();
    EXPECT_EQ(selected, (std::vector<int>{3, 7, 20}));
    EXPECT_EQ(dispatcher.state().uploadSlot, 20);
    EXPECT_EQ(dispatcher.state().presetFirSlot, 0);
    EXPECT_EQ(host.position, host.maximum);
    EXPECT_EQ(host.calls.back(), "CloseProgressWindow");
    EXPECT_TRUE(host.timer(ExchangeTimer::Upload));
    EXPECT_EQ(unit.storedPresetImage(7)[0], 7);
    // Piece 3 starts at image byte 1 + 50 × 3 = 151 and carries the number 3.
    EXPECT_EQ(unit.storedPresetImage(7)[1 + 50 * 3], 3) << "piece 3 of preset 7";

    dispatcher.upload().OnUploadTimer();
    // The upload timer ends the reading by selecting 21, resumes the meters and writes the file.
    EXPECT_EQ(selected.back(), 21);
    EXPECT_TRUE(host.timer(ExchangeTimer::InLevelDet));
    EXPECT_EQ(std::filesystem::file_size(dir / "out.unt"), qx::kUnitFileSize);
}

TEST_F(UploadTest, ProgressOfUnusedPresetsAfterARead)
{
    goOnline();
    std::vector<std::uint8_t> flags(20, 0);
    flags[2] = flags[6] = 0xFF;
    unit.SetPresetFlags(flags);
    std::vector<int> positionsAtSelect;
    host.onSend = [&](const Frame& f) {
        if (f[5] == 0x24) {
            positionsAtSelect.push_back(host.position);
        }
    };
    dispatcher.upload().UploadUnit();
    EXPECT_EQ(host.maximum, 3832);
    answerUpload();
    ASSERT_EQ(positionsAtSelect.size(), 2U);
    EXPECT_EQ(positionsAtSelect[0], 0);
    // Preset 3 was read as twelve impulses (12 blocks, 11 of them counted),
    // then presets 4 to 6 counted 1916 each: the bar is full.
    EXPECT_EQ(positionsAtSelect[1], 3832);
}

TEST_F(UploadTest, CancelledOrFailedFileStillClosesThePresetReading)
{
    goOnline();
    std::vector<std::uint8_t> flags(20, 0);
    flags[0] = 0xFF;
    unit.SetPresetFlags(flags);
    for (const bool cancelled : {true, false}) {
        host.files.clear();
        if (!cancelled) {
            host.files[FileDialog::SaveUnit] = dir / "missing-folder" / "out";
        }
        host.information.clear();
        dispatcher.upload().UploadUnit();
        answerUpload();
        dispatcher.upload().OnUploadTimer();
        // Whether the dialog is cancelled or the file cannot be written, the timer still sends the
        // closing select of 21; only the failed write reports an error.
        EXPECT_EQ(takeSent(), std::vector<Sent>{command(0x24, {21}, true)});
        EXPECT_EQ(host.information, cancelled ? std::vector<std::string>{}
                                              : std::vector<std::string>{"SID_INFO_ERROR_FILE"});
    }
}

TEST_F(UploadTest, LinkLostAfterTheLastBlockStillWritesTheFile)
{
    goOnline();
    std::vector<std::uint8_t> flags(20, 0);
    flags[4] = 0xFF;
    unit.SetPresetFlags(flags);
    host.files[FileDialog::SaveUnit] = dir / "kept";
    dispatcher.upload().UploadUnit();
    answerUpload();
    // The link closes after the last block but before the timer fires.
    dispatcher.LinkClosed();
    dispatcher.upload().OnUploadTimer();
    EXPECT_TRUE(std::filesystem::exists(dir / "kept.unt"));
    EXPECT_TRUE(host.sent.empty()) << "nothing to tell a processor that is gone";
    EXPECT_FALSE(host.timer(ExchangeTimer::InLevelDet));
}

TEST_F(UploadTest, AnswersOutsideTheUploadAreDropped)
{
    goOnline();
    deliver(25, std::vector<std::uint8_t>(21, 0x77));
    EXPECT_EQ(unit.memoryHeader()[0], 0) << "no header was asked for";
    // The state is forced to look mid-transfer, yet the answers still change nothing.
    dispatcher.state().ackStep = 4;
    deliver(1, {});
    deliver(40, std::vector<std::uint8_t>(51, 0));
    dispatcher.state().presetFirSlot = 2;
    deliver(86, std::vector<std::uint8_t>(55, 0));
    EXPECT_TRUE(host.sent.empty());
    // The coefficient buffers stay at their zero start.
    EXPECT_EQ(fir, qx::FirBuffers{});
}

} // namespace
