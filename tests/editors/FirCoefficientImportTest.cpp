// FIR coefficient files imported through the main window's file buttons: a
// table of good and bad files with their outcome, the coefficient blocks on
// the wire, the link group, the tap budget, and the input FIR bypass.

#include "EqWindowFixture.h"
#include "TempDir.h"
#include "model/FirImage.h"
#include "platform/gui/ScriptedDialogService.h"
#include "platform/gui/SpeedButton.h"
#include "response/Plot.h"

#include <cstring>

namespace {

using qxtest::Sent;
namespace rec = qx::rec;

// The command byte of every coefficient block frame; the tests pick blocks out of the record by
// comparing byte 5 of a frame with it.
constexpr std::uint8_t kExtFir = 0x4E;
// The command the input FIR switch sends, with the channel and then 0 to switch the FIR on or 1 to
// bypass it, as the input tests expect.
constexpr std::uint8_t kCmd = 0x4F;

// Block b of a coefficient list as the processor takes it: channel, block,
// total count (low byte first), then each value's single-precision bits,
// most significant byte first.
Sent blockFrame(int c, int b, const std::vector<float>& values)
{
    // The whole list's count goes into every block as two bytes, low first: 13 values give 13, 0.
    const int total = static_cast<int>(values.size());
    std::vector<std::uint8_t> payload = {std::uint8_t(c), std::uint8_t(b), std::uint8_t(total & 0xFF),
                                         std::uint8_t(total >> 8)};
    // Block b carries values 12b to 12b+11, cut off at the end of the list. With 13 values, block
    // 0 carries indices 0 to 11 and block 1 carries only index 12.
    for (int k = 12 * b; k < std::min(total, 12 * b + 12); ++k) {
        std::uint32_t bits = 0;
        // memcpy takes the float's 4-byte bit pattern into an integer, so the bytes can be split
        // off by shifting.
        std::memcpy(&bits, &values[static_cast<std::size_t>(k)], 4);
        // The shifts 24, 16, 8 and 0 put the most significant byte first. For example, 0.5f has
        // the bits 0x3F000000 and goes out as 3F 00 00 00.
        for (const int shift : {24, 16, 8, 0})
            payload.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    // Each block is recorded as urgent, as the window sends an import.
    return {qxtest::commandFrame(1, kExtFir, payload), true};
}

std::vector<Sent> blockFrames(int c, const std::vector<float>& values)
{
    std::vector<Sent> frames;
    // There is one frame per started group of 12: 13 values give blocks 0 and 1, 2048 values give
    // 171 blocks, and an empty list gives none.
    for (int b = 0; 12 * b < static_cast<int>(values.size()); ++b)
        frames.push_back(blockFrame(c, b, values));
    return frames;
}

std::string textOf(const std::vector<float>& values)
{
    std::string text;
    // std::to_string prints a float with six fixed decimals, so 0.001f becomes "0.001000" and
    // digits past the sixth are lost; asRead expects exactly what this text holds.
    for (const float v : values)
        text += std::to_string(v) + "\n";
    return text;
}

std::vector<float> ramp(int count, float step = 0.001F)
{
    std::vector<float> values;
    // k % 100 makes the values repeat, so with the default step they stay between 0 and 0.099,
    // well inside the ±50 the import accepts.
    for (int k = 0; k < count; ++k)
        values.push_back(step * static_cast<float>(k % 100));
    return values;
}

class FirCoefficientImportTest : public eqtest::EqWindowTest
{
protected:
    // Chooses a file of that text in the dialog the button opens.
    void import(const std::string& button, const std::string& text, const std::string& name = "coeffs.txt")
    {
        // Every import with the default name writes the same file in the temporary directory,
        // replacing the one before.
        const auto path = dir / name;
        qx::test::writeBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        // Queues the path as the dialog's answer. With no answer queued, the dialog counts as
        // cancelled, as the first test shows.
        dialogs.fileAnswers.push_back(qx::FileDialogResult{{path.string()}, 1});
        auto* b = find<TSpeedButton>(button);
        // The handler is called directly, without a click through the window, so the button's page
        // need not be shown.
        b->OnClick(b);
    }
    // Values as the reader keeps them: the text's numbers in single precision.
    static std::vector<float> asRead(const std::vector<float>& values)
    {
        std::vector<float> read;
        // The round trip through to_string and stod gives the value the reader parses from
        // textOf's text. For example, 0.01f × 7 prints as "0.070000", so exact comparisons with
        // the window's buffer hold.
        for (const float v : values)
            read.push_back(static_cast<float>(std::stod(std::to_string(v))));
        return read;
    }
    void setOutputMode(int c, int mode)
    {
        // Only the mode changes; the rest of the output's filter is written back as it was read.
        qx::OutputFilter f = unit().GetOutputFilter(c);
        f.mode = static_cast<std::int16_t>(mode);
        unit().SetOutputFilter(c, f);
        // The form is reloaded so that the window takes the new mode, and the frames the reload
        // sends are dropped so that the test sees only its own.
        window->LoadUnitToForm();
        sent().clear();
    }

    qx::test::TempDir dir;
    qx::ScriptedDialogService dialogs;
};

TEST_F(FirCoefficientImportTest, TheDialogOffersCoefficientFiles)
{
    auto* b = find<TSpeedButton>("sbOpenFileOut1");
    b->OnClick(b);
    // A button click with no queued answer still makes exactly one file request.
    ASSERT_EQ(dialogs.fileRequests.size(), 1U);
    const auto& request = dialogs.fileRequests[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.fileName, "*.csv");
    ASSERT_EQ(request.filters.size(), 2U);
    EXPECT_EQ(request.filters[0].patterns, "*.Csv");
    EXPECT_EQ(request.filters[1].patterns, "*.Txt");
    EXPECT_TRUE(sent().empty()) << "a cancelled dialog changes nothing";
}

// Good and bad files into an output (FIR mode) and into an input: what is
// taken, the message of a refusal, and that a refusal changes nothing.
TEST_F(FirCoefficientImportTest, GoodAndBadFiles)
{
    // 2049 values, one more than the 2048 the refusal message names.
    const std::string tooMany = textOf(ramp(2049));
    // 60 is above 50 and the file has 2050 values. The two channels give different messages, which
    // shows the order of their checks.
    const std::string tooManyAndTooLarge = "60\n" + tooMany;
    // "0.5" followed by 48 zeros is 51 characters, the longest number text taken. One more digit
    // is refused, in the case "a number text past the buffer".
    const std::string longest = "0.5" + std::string(48, '0');
    struct Case
    {
        const char* what;
        std::string text;
        int count;                 // values taken, 0 when refused
        const char* outputMessage; // empty when taken
        const char* inputMessage;
    };
    const char* coeff = "FIR Coefficient Error!!";
    const char* over = "Taps Over Maximum 2048!!";
    const std::vector<Case> cases = {
        {"two values on two lines", "0.5,\n0.25\n", 2, "", ""},
        {"tabs and doubled commas", "0.5,,0.25\t0.125", 3, "", ""},
        {"CR LF lines, no end of line after the last", "0.5\r\n-0.25", 2, "", ""},
        {"a UTF-8 byte-order mark", "\xef\xbb\xbf" "1E-3\n1e-3\n", 2, "", ""},
        {"2048 values", textOf(ramp(2048)), 2048, "", ""},
        {"50.0 and -50.0", "50.0\n-50.0\n", 2, "", ""},
        {"the longest number text", longest, 1, "", ""},
        {"2049 values", tooMany, 0, over, over},
        {"a value above 50", "0.5\n50.1\n", 0, coeff, coeff},
        {"a value below -50", "0.5\n-50.1\n", 0, coeff, coeff},
        {"-1e30", "0.5\n-1e30\n", 0, coeff, coeff},
        {"the lowest float", "0.5,-3.4e38", 0, coeff, coeff},
        {"too many, and a value above 50: an output checks the values first", tooManyAndTooLarge, 0, coeff, over},
        {"a letter F in a comment", "# FIR\n0.5\n", 0, coeff, coeff},
        {"a byte above 0x7F", "0.5\n\x80", 0, coeff, coeff},
        {"a number text past the buffer", longest + "1", 0, coeff, coeff},
        {"a lone sign", "0.5\n-\n", 0, coeff, coeff},
        {"a lone E", "0.5\nE\n", 0, coeff, coeff},
        {"a tilde", "0.5\n~\n", 0, coeff, coeff},
        {"blanks only", "0.5\n   \n", 0, coeff, coeff},
        {"an empty file", "", 0, coeff, coeff},
        {"a CR-only file", "0.5\r0.25\r", 0, coeff, coeff},
        {"UTF-16", std::string("\xff\xfe" "1\0\n\0", 6), 0, coeff, coeff},
        {"beyond the float range", "1e39", 0, coeff, coeff},
    };
    // Out1 (channel 4) is put in FIR mode so that its imports go through the tap budget; the input
    // cases use InB, channel 1.
    setOutputMode(4, 1);
    for (const Case& k : cases)
        for (const bool output : {true, false}) {
            SCOPED_TRACE(std::string(k.what) + (output ? " (output)" : " (input)"));
            const int c = output ? 4 : 1;
            // Before each import, the test saves the channel's buffer, its tap count, the reserve
            // and the unit record; a refusal must leave all four as they were.
            window->LoadUnitToForm();
            const auto buffer = window->FirCoeffs[static_cast<std::size_t>(c)];
            const int taps = window->FirTaps[static_cast<std::size_t>(c)];
            const int reserved = window->FirTapsReserved;
            const qx::UnitRecord record = unit().record();
            sent().clear();
            window->messages.clear();
            import(output ? "sbOpenFileOut1" : "sbOpenFirFileInB", k.text);
            const std::string message = output ? k.outputMessage : k.inputMessage;
            if (!message.empty()) {
                EXPECT_EQ(window->messages, std::vector<std::string>{message});
                EXPECT_TRUE(sent().empty());
                EXPECT_EQ(window->FirCoeffs[static_cast<std::size_t>(c)], buffer);
                EXPECT_EQ(window->FirTaps[static_cast<std::size_t>(c)], taps);
                EXPECT_EQ(window->FirTapsReserved, reserved);
                EXPECT_EQ(unit().record(), record);
                continue;
            }
            EXPECT_TRUE(window->messages.empty());
            EXPECT_EQ(window->FirTaps[static_cast<std::size_t>(c)], k.count);
            EXPECT_EQ(find(output ? "lbNowFirTapsOut1" : "lbNowFirTapsInB")->Caption(), std::to_string(k.count));
            EXPECT_EQ(find(output ? "lbNowFirNameOut1" : "lbNowFirNameInB")->Caption(), "coeffs");
            // Out1 and InB are the only channels the cases fill, so the reserve is the taps those
            // two use.
            EXPECT_EQ(window->FirTapsReserved, window->FirTapsInUse(4) + window->FirTapsInUse(1));
            // This is the number of blocks rounded up: 2048 values need 171 blocks and 1 value
            // needs 1.
            const int blocks = (k.count + 11) / 12;
            // At least this many frames are expected, because further frames may follow the
            // blocks; only the first blocks are checked for the block command.
            ASSERT_GE(static_cast<int>(sent().size()), blocks);
            for (int b = 0; b < blocks; ++b)
                EXPECT_EQ(sent()[static_cast<std::size_t>(b)].frame[5], kExtFir);
        }
}

// 13 values: block 0 with 12, block 1 with 1, both with the total 13; then
// the output stores the count as a coefficient FIR (no 0x4B: the processor
// takes the blocks).
TEST_F(FirCoefficientImportTest, AnOutputImportSendsTheBlocksOfTheChosenOutput)
{
    // In mask 0x06, bits 1 and 2 stand for Out2 and Out3, which are channels 5 and 6. Out2 heads
    // the group and holds the mask, while Out3 holds 0.
    linkOutputs(5, 0x06); // Out2 and Out3
    setOutputMode(5, 2);
    // asRead makes the expected floats equal the ones the reader stores, so the buffer and the
    // frames compare exactly.
    const std::vector<float> values = asRead(ramp(13, 0.01F));
    import("sbOpenFirFileOut2", textOf(values), "thirteen.csv");
    // Only the head channel 5's blocks go out, although channel 6 takes the same coefficients.
    EXPECT_EQ(sent(), blockFrames(5, values));
    ASSERT_EQ(sent().size(), 2U);
    for (const int c : {5, 6}) {
        EXPECT_EQ(unit().GetOutputFilter(c).fir.type, 4) << c;
        EXPECT_EQ(unit().GetOutputFilter(c).fir.taps, 13) << c;
        EXPECT_EQ(window->FirTaps[static_cast<std::size_t>(c)], 13) << c;
        EXPECT_TRUE(std::equal(values.begin(), values.end(), window->FirCoeffs[static_cast<std::size_t>(c)].begin()))
            << c;
        EXPECT_FALSE(flat(curveOf(c, Plot::kOutputFirSection))) << c;
    }
    EXPECT_EQ(find("lbNowFirNameOut2")->Caption(), "thirteen");
    EXPECT_FALSE(find<TRzBmpButton>("rzbFirBypassOut2")->Down());
    EXPECT_EQ(window->FirTapsReserved, 2 * 13) << "counted once per member of the group";
    EXPECT_EQ(unit().GetOutputFilter(7).fir.type, 0) << "Out4 is not in the group";
}

TEST_F(FirCoefficientImportTest, AnOutputInIirModeTakesAFileWithoutTheBudget)
{
    setOutputMode(8, 0);
    // In IIR mode the reserve is neither checked nor changed, however high it is.
    window->FirTapsReserved = 12288;
    import("sbOpenFirFileOut5", textOf(ramp(2048)));
    EXPECT_TRUE(window->messages.empty());
    EXPECT_EQ(window->FirTapsReserved, 12288);
    // 2048 values need 171 blocks, since 12 × 171 = 2052.
    EXPECT_EQ(sent().size(), 171U) << "2048 values in 171 blocks";
    EXPECT_TRUE(flat(curveOf(8, Plot::kOutputFirSection))) << "IIR mode draws no FIR";
    // In FIR mode the same file is refused over the budget.
    setOutputMode(9, 1);
    // In FIR mode, 300 more taps on top of this reserve are refused.
    window->FirTapsReserved = 12000;
    window->messages.clear();
    import("sbOpenFirFileOut6", textOf(ramp(300)));
    EXPECT_EQ(window->messages, std::vector<std::string>{"Run Out of FIR Resource!!"});
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(unit().GetOutputFilter(9).fir.type, 0);
}

// An input takes the file for its link group, sends the blocks and then
// switches its FIR on (0x4F [channel, 0]).
TEST_F(FirCoefficientImportTest, AnInputImportSendsTheBlocksAndSwitchesTheFirOn)
{
    // In mask 0x0C, bits 2 and 3 stand for InC and InD. InC (channel 2) heads the group and InD
    // holds 0.
    qx::writeWord(unit().record(), rec::input(2) + rec::kInLinkMask, 0x0C); // InC and InD
    qx::writeWord(unit().record(), rec::input(3) + rec::kInLinkMask, 0);
    window->LoadUnitToForm();
    find<TRadioButton>("rbShowEqFirInC")->SetChecked(true);
    sent().clear();
    EXPECT_EQ(window->FirTapsReserved, 0) << "the factory inputs are bypassed";
    const std::vector<float> values = asRead(ramp(30, 0.02F));
    import("sbOpenFirFileInC", textOf(values));
    std::vector<Sent> expected = blockFrames(2, values);
    // The switch-on frame comes after all the blocks: channel 2 and then 0.
    expected.push_back({qxtest::commandFrame(1, kCmd, {2, 0}), true});
    EXPECT_EQ(sent(), expected);
    // Both members of the group take the count and leave bypass, though only channel 2's blocks
    // were sent.
    for (const int c : {2, 3}) {
        EXPECT_EQ(unit().GetInputFirTaps(c), 30) << c;
        EXPECT_FALSE(unit().GetInFirBypass(c)) << c;
        EXPECT_EQ(window->FirTaps[static_cast<std::size_t>(c)], 30) << c;
    }
    // Each of the group's two members counts its 30 taps: 2 × 30.
    EXPECT_EQ(window->FirTapsReserved, 60);
    EXPECT_FALSE(find<TRzBmpButton>("rzbFirBypassInC")->Down());
    // An input's FIR appears in the plot's high-pass section.
    EXPECT_FALSE(flat(curveOf(2, Plot::kHighPassSection)));
}

TEST_F(FirCoefficientImportTest, TheInputFirBypass)
{
    const std::vector<float> values = asRead(ramp(40, 0.01F));
    window->LoadUnitToForm();
    find<TRadioButton>("rbShowFirInA")->SetChecked(true);
    import("sbOpenFirFileInA", textOf(values));
    // The frames the import sent are dropped, so only the bypass frames are compared.
    sent().clear();
    EXPECT_EQ(window->FirTapsReserved, 40);
    // Bypassing sends [0, 1] and gives the 40 taps back to the reserve.
    toggle("rzbFirBypassInA");
    EXPECT_EQ(sent(), (std::vector<Sent>{{qxtest::commandFrame(1, kCmd, {0, 1}), true}}));
    EXPECT_EQ(window->FirTapsReserved, 0);
    EXPECT_TRUE(flat(curveOf(0, Plot::kHighPassSection)));
    sent().clear();
    toggle("rzbFirBypassInA");
    EXPECT_EQ(sent(), (std::vector<Sent>{{qxtest::commandFrame(1, kCmd, {0, 0}), true}}));
    EXPECT_EQ(window->FirTapsReserved, 40);
    EXPECT_FALSE(flat(curveOf(0, Plot::kHighPassSection)));
    // Over the budget the button goes down again and nothing is sent.
    toggle("rzbFirBypassInA");
    sent().clear();
    window->FirTapsReserved = 12288;
    toggle("rzbFirBypassInA");
    // The refused switch leaves the button down, that is, still bypassed.
    EXPECT_TRUE(find<TRzBmpButton>("rzbFirBypassInA")->Down());
    EXPECT_TRUE(sent().empty());
}

// Opening a preset file sends the coefficients of every channel that holds
// some, from the window's buffers.
TEST_F(FirCoefficientImportTest, OpeningAPresetFileResendsTheCoefficients)
{
    dialogs.fileAnswers.push_back(qx::FileDialogResult{{QX_SAMPLES_DIR "/busy.prs"}, 1});
    window->OpenClick(nullptr);
    std::vector<Sent> blocks;
    // Only the coefficient blocks are kept; the preset sends other frames too.
    std::copy_if(sent().begin(), sent().end(), std::back_inserter(blocks),
                 [](const Sent& s) { return s.frame[5] == kExtFir; });
    // The expected blocks are built from the window's own buffer, cut to InB's 100 coefficients.
    const std::vector<float> inB(window->FirCoeffs[1].begin(), window->FirCoeffs[1].begin() + 100);
    EXPECT_EQ(blocks, blockFrames(1, inB)) << "InB's 100 coefficients, the only ones in the file";
    // The buffer must hold more than a unit impulse, so the resent blocks carry real coefficients
    // from the file.
    EXPECT_FALSE(qx::isUnitImpulse(window->FirCoeffs[1], 100));
}

} // namespace
