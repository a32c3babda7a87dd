// What the pages show of a unit-state record: texts, positions, Down
// states, selected items, the FIR buffers' counts and the taps in use.

#include "model/LUnitControl.h"
#include "model/PresetFile.h"
#include "model/UnitView.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

namespace rec = qx::rec;
using qx::Shows;

// Wraps an id in angle brackets, so a caption such as "<SID_PHASE_OFF>" shows that the view passed
// that id through inputs.translate instead of producing a fixed text.
std::string translated(std::string_view id) { return std::string(1, '<').append(id).append(1, '>'); }

// What one control is expected to show, and how.
struct Expect
{
    // The window control to look for. find matches it together with shows, so one control can
    // carry several expectations: rzbPhaseInC is checked both as Down and as Caption.
    const char* control;
    // The alternative held here picks the comparison. const char* is compared with a std::string
    // in the Shown value, int with an int and bool with a bool. If the Shown value holds another
    // alternative, std::get throws and the test fails.
    std::variant<bool, int, const char*> value;
    Shows shows;
};

// Short names for the aspects the tables use most. Rarer aspects such as Hint, Checked, Visible
// and Enabled are written out in full.
constexpr auto T = Shows::Text;
constexpr auto C = Shows::Caption;
constexpr auto P = Shows::Position;
constexpr auto D = Shows::Down;
constexpr auto I = Shows::Item;

// gtest builds a fresh fixture for each TEST_F. Tests that loop over cases reuse one record, so
// every case must reset it or overwrite each field an earlier case wrote.
class UnitViewTest : public ::testing::Test
{
protected:
    // Set in the constructor, before any view() call, so every view this fixture builds translates
    // ids through translated.
    UnitViewTest() { inputs.translate = translated; }

    // The view is built from the record and inputs as they stand at this call, so every word, byte
    // and inputs change a test needs must come before it.
    qx::UnitView view() const { return qx::UnitView(unit, inputs); }
    // Stores value through qx::writeWord at record offset at. Tests use it for word fields, and
    // byte() for single-byte fields such as slope codes, FIR types and band Q.
    void word(std::size_t at, unsigned value) { qx::writeWord(unit.record(), at, value); }
    // Writes one raw record byte. Callers cast to std::uint8_t, so the values they pass (at most
    // 200 here) must fit in 8 bits.
    void byte(std::size_t at, std::uint8_t value) { unit.record()[at] = value; }

    // Searches every row and every entry and returns the first whose control and aspect both
    // match.
    static const qx::Shown* find(const qx::UnitView& v, std::string_view control, Shows shows)
    {
        for (const qx::ShownRow& row : v.rows())
            for (const qx::Shown& s : row)
                if (s.control == control && s.shows == shows)
                    return &s;
        // Returns null instead of failing, so each caller decides whether absence is an error
        // (expectShows) or is itself what is expected (EXPECT_EQ with nullptr).
        return nullptr;
    }

    // Checks one view against a table of expectations. Each message carries the control name, so a
    // failing row in a long table can be found.
    static void expectShows(const qx::UnitView& v, const std::vector<Expect>& table)
    {
        for (const Expect& e : table) {
            const qx::Shown* s = find(v, e.control, e.shows);
            // An ASSERT in a void helper returns only from the helper. A missing control therefore
            // skips the rest of this table, while the calling test goes on and records the
            // failure.
            ASSERT_NE(s, nullptr) << e.control;
            if (const auto* text = std::get_if<const char*>(&e.value))
                EXPECT_EQ(std::get<std::string>(s->value), *text) << e.control;
            else if (const auto* number = std::get_if<int>(&e.value))
                EXPECT_EQ(std::get<int>(s->value), *number) << e.control;
            else
                EXPECT_EQ(std::get<bool>(s->value), std::get<bool>(e.value)) << e.control;
        }
    }

    // The unit-state record under test. Tests read and patch its bytes through unit.record().
    LUnitControl unit;
    // The window-side inputs that the view combines with the record: translation, current preset,
    // gate fader positions, FIR buffer counts and the start-up flag.
    qx::UnitViewInputs inputs;
};

// The factory-default record, a sample of controls of every page.
TEST_F(UnitViewTest, TheFactoryDefaultShowsItsValuesOnEveryPage)
{
    // InA's gate faders, in the order threshold, attack, release, hold. Per the expectations
    // below, threshold -180 shows "-90.0dB", attack 0 shows "1ms" and hold 9 shows "10ms".
    inputs.gates[0] = {-180, 0, 9, 9};
    // The view does not echo this input. With 2048 given here it still reports 512 for all twelve
    // buffers.
    inputs.firCounts.fill(2048);
    const qx::UnitView v = view();
    expectShows(v, {
                       // The title bar and the matrix page's names.
                       {"lbPstNum", "F00", C},
                       {"lbPstName", "Default Preset", C},
                       {"lbMatrixChNameInB", "InB", C},
                       {"lbMatrixChNameOut7", "Out7", C},
                       {"rzbMenuOut7", "Out7", Shows::Hint},
                       // Gain page.
                       {"isGainInA", 0, P},
                       {"isGainBackupInD", 0, P},
                       {"cvdGainInA", "+0.0dB", T},
                       {"cvdGainBackupOut3", "+0.0dB", T},
                       {"rzbPhaseInC", false, D},
                       {"rzbPhaseInC", "<SID_PHASE_OFF>", C},
                       {"rzbMuteOut2", false, D},
                       {"rzbMuteBackupOut2", false, D},
                       // Delay page.
                       {"isDelayOut8", 0, P},
                       // Gate page: texts of the faders' positions.
                       {"cvdGateThresholdInA", "-90.0dB", T},
                       {"cvdGateAttackInA", "1ms", T},
                       {"cvdGateHoldInA", "10ms", T},
                       {"lbGateName", "In A  <SID_GATE>", C},
                       // Input page.
                       {"lbNowFirTapsInA", "512", C},
                       {"rzbFirBypassInA", true, D},
                       // Output page: FIR, crossover.
                       {"lbNowFirTapsOut2", "512", C},
                       {"rzbFirBypassOut2", true, D},
                       {"rzcModeOut1", 2, I},
                       {"rzcFirTypeOut1", 0, I},
                       {"rzcFirWinOut1", 6, I},
                       {"isFirLowCutOut4", 110, P},
                       {"cvdFirLowCutOut4", "250.0Hz", T},
                       {"cvdFirHighCutOut4", "20.16KHz", T},
                       {"isLowCutFreqOut1", 0, P},
                       {"cvdLowCutFreqOut1", "19.7Hz", T},
                       {"rzbLowCutBypassOut1", true, D},
                       {"isHighCutFreqOut6", 300, P},
                       {"cvdHighCutFreqOut6", "20.16KHz", T},
                       {"rzbHighCutBypassOut6", true, D},
                       // Comp and Limit pages.
                       {"isCompThresholdOut1", 40, P},
                       {"cvdCompThresholdOut1", "+20.0dB", T},
                       {"cvdCompRatioOut1", "1:1.0", T},
                       {"cvdCompAttackOut1", "50.0ms", T},
                       {"cvdCompReleaseOut1", "500ms", T},
                       {"cvdCompKneeOut1", "0dB", T},
                       {"cvdLimitRatioOut8", "Limit", T},
                       {"udLimitRatioOut8", 15, P},
                       // Matrix page.
                       {"rzbAMatrixOut5", true, D},
                       {"rzbBMatrixOut5", false, D},
                       {"rzbDMatrixOut8", true, D},
                       {"udMixGainCOut3", 0, P},
                       // Delay unit and input/output select.
                       {"rzbUnit0", true, D},
                       {"InAnalog", true, Shows::Checked},
                       {"OutDigital", false, Shows::Checked},
                       {"lbInSelDigital", false, Shows::Visible},
                   });
    // Besides being Down, the selected unit button also gets a Click entry. Only its presence is
    // checked.
    EXPECT_NE(find(v, "rzbUnit0", Shows::Click), nullptr) << "the unit button is pressed to write the delay texts";
    EXPECT_EQ(find(v, "rzcLowCutSlopOut1", I), nullptr) << "slope code 0 leaves the list as it is";
    // gates[1] is never set in this test, yet InB's threshold row is still present.
    EXPECT_NE(find(v, "isGateThresholdInB", P), nullptr) << "no position given: the row names the fader, where a "
                                                           "window without it ends the showing";
    // Zero because every input FIR is bypassed and the outputs' FIR type 0 adds nothing. The taps
    // test below shows type 0 counting as bypassed.
    EXPECT_EQ(v.firTapsInUse(), 0) << "every FIR is bypassed";
    // The twelve counts run InA..InD at 0-3 and Out1..Out8 at 4-11. The busy test bears this out
    // with InB's 100 at index 1 and Out4's 7 at index 7.
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(v.firCounts()[static_cast<std::size_t>(c)], 512) << c;
}

// The sample preset file written by a separate implementation of the format.
TEST_F(UnitViewTest, TheBusyPresetFileShowsItsValuesOnEveryPage)
{
    // Receives the file's FIR buffers. This test checks only the record, and it takes its counts
    // from firCountsOf.
    qx::FirBuffers buffers{};
    // QX_TEST_DATA_DIR is pasted in front of the literal path. The assert stops the test if
    // loading fails, since every expectation below depends on the loaded record.
    ASSERT_TRUE(qx::openPresetFile(QX_TEST_DATA_DIR "/samples/busy.prs", unit.record(), buffers).result.ok());
    // Preset 3 shows as "U03". NamesAndPresetNumbers shows preset 0 as "F00" and other numbers
    // with a U.
    inputs.currentPreset = 3;
    // Counts are taken from the loaded record, so the window inputs agree with the file.
    inputs.firCounts = qx::firCountsOf(unit.record());
    const qx::UnitView v = view();
    expectShows(v, {
                       {"lbPstNum", "U03", C},
                       {"lbPstName", "Live Set 1    ", C},
                       {"lbMatrixChNameInA", "Kick", C},
                       {"lbMatrixChNameOut3", "Sub L", C},
                       {"rzbMenuInA", "Kick", Shows::Hint},
                       // Gain page: words 250, 300, 180, 400.
                       {"isGainInA", -30, P},
                       {"cvdGainInA", "-3.0dB", T},
                       {"isGainBackupInB", 20, P},
                       {"cvdGainBackupInB", "+2.0dB", T},
                       {"cvdGainOut2", "-10.0dB", T},
                       {"isGainOut8", 120, P},
                       {"cvdGainOut8", "+12.0dB", T},
                       {"rzbPhaseOut2", true, D},
                       {"rzbPhaseBackupOut2", "<SID_PHASE_ON>", C},
                       {"rzbPhaseOut1", false, D},
                       {"rzbMuteInC", true, D},
                       {"rzbMuteBackupInC", true, D},
                       {"rzbMuteInB", false, D},
                       {"rzbMuteOut6", true, D},
                       // Delay page. The file's record lists delay unit 1, but the unit
                       // (byte 1250) lies beyond the bytes a preset file carries.
                       {"isDelayInD", 4800, P},
                       {"isDelayOut7", 123, P},
                       {"rzbUnit0", true, D},
                       // Input pages: InB's 100 coefficients in use.
                       {"lbNowFirTapsInB", "100", C},
                       {"rzbFirBypassInB", false, D},
                       {"rzbFirBypassInA", true, D},
                       // Out1: FIR mode, crossover slopes 3 and 5.
                       {"rzcModeOut1", 1, I},
                       {"isLowCutFreqOut1", 60, P},
                       {"cvdLowCutFreqOut1", "78.7Hz", T},
                       {"rzcLowCutSlopOut1", 2, I},
                       {"rzbLowCutBypassOut1", false, D},
                       {"isHighCutFreqOut1", 200, P},
                       {"cvdHighCutFreqOut1", "2.00KHz", T},
                       {"rzcHighCutSlopOut1", 4, I},
                       {"rzbHighCutBypassOut1", false, D},
                       // Out4: a designed FIR; its low cut 80 lies below the fader's range.
                       {"rzcFirTypeOut4", 1, I},
                       {"rzcFirWinOut4", 2, I},
                       {"rzcFirTapsOut4", 7, I},
                       {"bnFirOKOut4", false, Shows::Enabled},
                       {"isFirLowCutOut4", 88, P},
                       {"cvdFirLowCutOut4", "150.4Hz", T},
                       {"isFirHighCutOut4", 250, P},
                       {"cvdFirHighCutOut4", "6.35KHz", T},
                       // Comp page: Out5.
                       {"isCompThresholdOut5", -30, P},
                       {"cvdCompThresholdOut5", "-15.0dB", T},
                       {"udCompRatioOut5", 7, P},
                       {"cvdCompRatioOut5", "1:3.0", T},
                       {"cvdCompAttackOut5", "10.1ms", T},
                       {"cvdCompReleaseOut5", "901ms", T},
                       {"cvdCompKneeOut5", "6dB", T},
                       // Limit page: Out6.
                       {"cvdLimitRatioOut6", "Limit", T},
                       {"cvdLimitThresholdOut6", "+5.0dB", T},
                       // Matrix page: Out3 routes A, B and D; InB's level 200.
                       {"rzbAMatrixOut3", true, D},
                       {"rzbBMatrixOut3", true, D},
                       {"rzbCMatrixOut3", false, D},
                       {"rzbDMatrixOut3", true, D},
                       {"udMixGainBOut3", -80, P},
                   });
    // Out4 has FIR type 1, a design, so its page shows type, window and taps lists instead of the
    // coefficient count label.
    EXPECT_EQ(find(v, "lbNowFirTapsOut4", C), nullptr) << "a designed FIR shows its lists, not a count";
    // InB's 100 coefficients, and Out4's design of 7 * 32 + 256 taps.
    EXPECT_EQ(v.firTapsInUse(), 100 + 480);
    // Index 7 (Out4) holds 7, the design's taps selection, not the 480 taps the design uses.
    const qx::FirCounts counts{512, 100, 512, 512, 512, 512, 512, 7, 512, 512, 512, 512};
    EXPECT_EQ(v.firCounts(), counts) << "as the file holds them; a designed FIR keeps its buffer's count";

    const std::vector<qx::PeqRowValues>& inA =
        std::get<std::vector<qx::PeqRowValues>>(find(v, "peqPeqInA", Shows::PeqRows)->value);
    // InA has 14 band rows, while Out3 below has 6, so the row count depends on the channel.
    ASSERT_EQ(inA.size(), 14U);
    EXPECT_NEAR(inA[0].frequencyHz, 49.6, 0.05);
    EXPECT_EQ(inA[0].qStep, 20);
    EXPECT_NEAR(inA[0].gainDb, 3.0, 1e-9);
    EXPECT_EQ(inA[0].type, 1);
    // Mask 5 is binary 101, so bands 0 and 2 are bypassed and band 1 is not.
    EXPECT_TRUE(inA[0].bypassed) << "bit 0 of InA's bypass mask 5";
    EXPECT_FALSE(inA[1].bypassed);
    EXPECT_TRUE(inA[2].bypassed);
    // Curves use the same twelve-channel index: 0 is InA, 1 is InB with 100 coefficients, and 7 is
    // Out4 with 7 * 32 + 256 = 480 designed taps. Band 0 is bypassed, so it is drawn with code 10
    // despite its type 1.
    EXPECT_EQ(v.curve(0).bands[0].filterCode, 10) << "a bypassed band is flat";
    EXPECT_EQ(v.curve(1).fir.kind, qx::CurveFir::Kind::Coefficients);
    EXPECT_EQ(v.curve(1).fir.coefficients, 100);
    EXPECT_EQ(v.curve(7).fir.kind, qx::CurveFir::Kind::Designed);
    EXPECT_EQ(v.curve(7).fir.taps, 480);
}

// Stored values beyond a control's range show at the nearest end, text
// included; list indexes beyond their list select nothing.
TEST_F(UnitViewTest, StoredValuesAreShownClampedIntoTheControls)
{
    // One field write and what it must show. isByte selects byte() over word().
    struct Case
    {
        const char* what;
        std::size_t at;
        unsigned value;
        bool isByte;
        std::vector<Expect> shows;
    };
    // Offsets of Out1's block and Out1's filter block. The rec field constants are added to them.
    const std::size_t out1 = rec::output(0);
    const std::size_t filter1 = rec::outputFilter(0);
    // Gain positions follow word - 280 within -280..120: 400 gives 120 and 79 gives -201.
    // Threshold follows word - 180 within -180..40, with text at half the position in dB. Mix
    // level follows word - 280 capped at 0. A slope code shows item code - 1 capped at 19 (busy
    // file: codes 3 and 5 give items 2 and 4). Mode 9 gives item -1, selecting nothing.
    const Case cases[] = {
        {"gain word 400", rec::input(0) + rec::kInGain, 400, false, {{"isGainInA", 120, P}, {"cvdGainInA", "+12.0dB", T}}},
        {"gain word 80", rec::input(0) + rec::kInGain, 80, false, {{"isGainInA", -200, P}, {"cvdGainInA", "-20.0dB", T}}},
        {"gain word 79", rec::input(0) + rec::kInGain, 79, false, {{"isGainInA", -201, P}, {"cvdGainInA", "-20.5dB", T}}},
        {"gain word 0", rec::input(0) + rec::kInGain, 0, false, {{"isGainInA", -280, P}, {"cvdGainInA", "-60.0dB", T}}},
        {"gain word 999", out1 + rec::kOutGain, 999, false, {{"isGainBackupOut1", 120, P}, {"cvdGainBackupOut1", "+12.0dB", T}}},
        {"threshold 180", out1 + rec::kOutCompressor + rec::kDynThreshold, 180, false,
         {{"isCompThresholdOut1", 0, P}, {"cvdCompThresholdOut1", "+0.0dB", T}}},
        {"threshold 0", out1 + rec::kOutCompressor + rec::kDynThreshold, 0, false,
         {{"isCompThresholdOut1", -180, P}, {"cvdCompThresholdOut1", "-90.0dB", T}}},
        {"threshold 600", out1 + rec::kOutLimiter + rec::kDynThreshold, 600, false,
         {{"isLimitThresholdOut1", 40, P}, {"cvdLimitThresholdOut1", "+20.0dB", T}}},
        {"ratio 4", out1 + rec::kOutCompressor + rec::kDynRatio, 4, false,
         {{"udCompRatioOut1", 4, P}, {"cvdCompRatioOut1", "1:1.7", T}}},
        {"ratio 99", out1 + rec::kOutCompressor + rec::kDynRatio, 99, false,
         {{"udCompRatioOut1", 15, P}, {"cvdCompRatioOut1", "Limit", T}}},
        {"attack 20000", out1 + rec::kOutCompressor + rec::kDynAttack, 20000, false,
         {{"isCompAttackOut1", 9998, P}, {"cvdCompAttackOut1", "999.9ms", T}}},
        {"release 5000", out1 + rec::kOutLimiter + rec::kDynRelease, 5000, false,
         {{"isLimitReleaseOut1", 2999, P}, {"cvdLimitReleaseOut1", "3000ms", T}}},
        {"knee 40", out1 + rec::kOutCompressor + rec::kDynKnee, 40, false,
         {{"udCompKneeOut1", 12, P}, {"cvdCompKneeOut1", "12dB", T}}},
        {"high-pass index 170", filter1 + rec::kFilterHighPassFreq, 170, false, {{"cvdLowCutFreqOut1", "1.00KHz", T}}},
        {"high-pass index 999", filter1 + rec::kFilterHighPassFreq, 999, false,
         {{"isLowCutFreqOut1", 300, P}, {"cvdLowCutFreqOut1", "20.16KHz", T}}},
        {"slope code 20", filter1 + rec::kFilterHighPassSlope, 20, true,
         {{"rzcLowCutSlopOut1", 19, I}, {"rzbLowCutBypassOut1", false, D}}},
        {"slope code 77", filter1 + rec::kFilterLowPassSlope, 77, true,
         {{"rzcHighCutSlopOut1", 19, I}, {"rzbHighCutBypassOut1", false, D}}},
        {"mode 9", filter1 + rec::kFilterMode, 9, false, {{"rzcModeOut1", -1, I}}},
        {"FIR high cut 20", filter1 + rec::kFilterFirHighCut, 20, false,
         {{"isFirHighCutOut1", 89, P}, {"cvdFirHighCutOut1", "153.9Hz", T}}},
        {"delay 60000", rec::input(1) + rec::kInDelay, 60000, false, {{"isDelayInB", 32640, P}}},
        {"mix level 400", out1 + rec::kOutMixLevels, 400, false, {{"udMixGainAOut1", 0, P}}},
        {"mix level 100", out1 + rec::kOutMixLevels + 2, 100, false, {{"udMixGainBOut1", -180, P}}},
        {"input FIR count 60000", rec::input(3) + rec::kInFirTapCount, 60000, false,
         {{"lbNowFirTapsInD", "2048", C}}},
    };
    // SCOPED_TRACE tags every failure in this iteration, including those inside expectShows, with
    // the case name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before each case, so the record differs from the default only in the one field
        // under test.
        unit.LoadFactoryDefault();
        if (c.isByte)
            byte(c.at, static_cast<std::uint8_t>(c.value));
        else
            word(c.at, c.value);
        expectShows(view(), c.shows);
    }
}

// Shown names keep their written length and content: a 14-character preset name appears whole, and
// an empty channel name appears empty.
TEST_F(UnitViewTest, NamesAndPresetNumbers)
{
    struct Case
    {
        int preset;
        const char* presetName;
        const char* channelName;
        const char* number;
        const char* shownPreset;
        const char* shownChannel;
    };
    const Case cases[] = {
        {0, "Default", "InA", "F00", "Default", "InA"},
        {7, "FourteenChars!", "EightChr", "U07", "FourteenChars!", "EightChr"},
        {20, "Ab", "", "U20", "Ab", ""},
    };
    for (const Case& c : cases) {
        // Both names are overwritten on each case, so nothing is carried over from the previous
        // one. The channel name lives at the start of InA's block.
        qx::writeText(unit.record(), rec::kPresetName, rec::kPresetNameSize, c.presetName);
        qx::writeText(unit.record(), rec::input(0), rec::kChannelNameSize, c.channelName);
        inputs.currentPreset = c.preset;
        expectShows(view(), {{"lbPstNum", c.number, C},
                             {"lbPstName", c.shownPreset, C},
                             {"lbMatrixChNameInA", c.shownChannel, C}});
    }
}

TEST_F(UnitViewTest, TheTapsInUseAreSummedFromTheRecord)
{
    struct Case
    {
        const char* what;
        // Mode 0 is IIR only, 1 is FIR and 2 is IIR + FIR. FIR type 0 is bypassed, 4 is
        // coefficients and 1-3 are designs. inputBypass 0 turns InD's FIR on.
        int mode, type, taps, inputBypass, inputTaps, expected;
    };
    // A design counts taps * 32 + 256: 24 gives 1024, and 60000 also gives 1024, held at the
    // list's end. Coefficients count as written but at most 2048. Mode 0 counts no output FIR.
    const Case cases[] = {
        {"designed, FIR mode", 1, 2, 24, 1, 512, 1024},
        {"designed, IIR + FIR", 2, 3, 24, 1, 512, 1024},
        {"designed, IIR only", 0, 1, 24, 1, 512, 0},
        {"designed, a taps selection beyond the list", 2, 1, 60000, 1, 512, 1024},
        {"FIR bypassed", 2, 0, 24, 1, 512, 0},
        {"coefficients", 2, 4, 300, 1, 512, 300},
        {"coefficients beyond the buffer", 2, 4, 9000, 1, 512, 2048},
        {"coefficients, IIR only", 0, 4, 300, 1, 512, 0},
        {"input FIR on", 0, 0, 0, 0, 2048, 2048},
        {"input count beyond the buffer", 0, 0, 0, 0, 60000, 2048},
    };
    const std::size_t filter = rec::outputFilter(0);
    // Each case rewrites all five fields, so no reset is needed between cases. The other channels
    // keep the fixture's starting record.
    for (const Case& c : cases) {
        word(filter + rec::kFilterMode, static_cast<unsigned>(c.mode));
        byte(filter + rec::kFilterFirType, static_cast<std::uint8_t>(c.type));
        word(filter + rec::kFilterFirTaps, static_cast<unsigned>(c.taps));
        word(rec::input(3) + rec::kInFirBypass, static_cast<unsigned>(c.inputBypass));
        word(rec::input(3) + rec::kInFirTapCount, static_cast<unsigned>(c.inputTaps));
        const qx::UnitView v = view();
        EXPECT_EQ(v.firTapsInUse(), c.expected) << c.what;
        // counts[3] is InD and counts[4] is Out1. Both must stay within 2048 even when the record
        // holds 60000 or 9000.
        EXPECT_LE(v.firCounts()[3], 2048) << c.what;
        EXPECT_LE(v.firCounts()[4], 2048) << c.what;
    }
}

// What the load shows depends on the window's moment, not only the record.
TEST_F(UnitViewTest, StartUpUnknownDelayUnitAndMissingGateFaders)
{
    // On the start-up call the view leaves out the gate caption.
    inputs.initialising = true;
    // InB's release fader is absent (nullopt), while threshold -20, attack 4 and hold 99 are
    // given.
    inputs.gates[1] = {-20, 4, std::nullopt, 99};
    // Delay unit 5 matches none of rzbUnit0..2, so no unit button is shown Down.
    word(rec::kDelayUnit, 5);
    // Output select 1 checks OutDigital and makes its label visible. The default 0 showed analog.
    word(rec::kOutputSelect, 1);
    const qx::UnitView v = view();
    EXPECT_EQ(find(v, "lbGateName", C), nullptr) << "the start-up call leaves the gate caption";
    for (const char* unitButton : {"rzbUnit0", "rzbUnit1", "rzbUnit2"})
        EXPECT_EQ(find(v, unitButton, D), nullptr) << "unit 5 has no button";
    expectShows(v, {{"cvdGateThresholdInB", "-10.0dB", T},
                    {"cvdGateAttackInB", "5ms", T},
                    {"cvdGateHoldInB", "100ms", T},
                    {"OutDigital", true, Shows::Checked},
                    {"OutAnalog", false, Shows::Checked},
                    {"lbOutSelDigital", true, Shows::Visible}});
    // Given positions pass through unchanged. The texts above follow them: -20 reads -10.0dB and
    // 99 reads 100ms.
    expectShows(v, {{"isGateThresholdInB", -20, P}, {"isGateHoldInB", 99, P}});
    EXPECT_NE(find(v, "isGateReleaseInB", P), nullptr) << "a fader the window lacks keeps its row, where the "
                                                          "showing ends";
}

// A band whose indexes lie beyond their tables is shown and drawn as the
// band at the tables' ends.
TEST_F(UnitViewTest, PeqBandsBeyondTheirTablesAreHeldAtTheEnds)
{
    // Band 4 of Out3. Out3 is index 6 in the twelve-channel order used by peqBypassMask and curve.
    const std::size_t band = rec::outputBand(2, 4);
    word(band + rec::kBandGain, 999);
    word(band + rec::kBandFreq, 4000);
    byte(band + rec::kBandQ, 200);
    byte(band + rec::kBandType, 50);
    // Bit 4 bypasses exactly this band, so its drawn filter code becomes 10.
    word(rec::peqBypassMask(6), 1U << 4);
    const qx::UnitView v = view();
    const auto& rows = std::get<std::vector<qx::PeqRowValues>>(find(v, "peqPeqOut3", Shows::PeqRows)->value);
    ASSERT_EQ(rows.size(), 6U);
    // Frequency 4000 is held at the table's top, the same value shown elsewhere as "20.16KHz".
    // Gain 999 shows 12.0dB, Q 200 shows step 100 and type 50 shows 8.
    EXPECT_NEAR(rows[4].frequencyHz, 20158.7, 0.5);
    EXPECT_EQ(rows[4].qStep, 100);
    EXPECT_NEAR(rows[4].gainDb, 12.0, 1e-9);
    EXPECT_EQ(rows[4].type, 8);
    EXPECT_TRUE(rows[4].bypassed);
    const qx::CurveBand& drawn = v.curve(6).bands[4];
    EXPECT_EQ(drawn.filterCode, 10) << "bypassed";
    EXPECT_NEAR(drawn.frequencyHz, 20158.7, 0.5);
}

} // namespace
