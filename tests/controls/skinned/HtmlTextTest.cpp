// The mini HTML text engine: a table of markup cases measured and drawn (tags, entities, line
// breaks, fonts, colours, wrapping, rules, alignment), with the extents they must give.

#include "controls/skinned/HtmlText.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gui/canvas/Bitmap.h"
#include "platform/gui/canvas/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using qx::HtmlTextExtent;
using qx::HtmlTextOptions;
using qx::PaintHtmlText;
using qx::gdiplus::Graphics;
namespace gptext = qx::gptext;

// The Bold case measures against sized(8, fsBold), so the expected extents take this base font to
// be 8 points.
TFont baseFont()
{
    TFont f;
    f.Name = "Tahoma";
    f.SetHeight(-11);
    f.Color = clBlack;
    return f;
}

// Copies the base font, so name and colour stay the same while size and style are replaced.
TFont sized(int points, TFontStyles style = 0)
{
    TFont f = baseFont();
    f.SetSize(points);
    f.Style = style;
    return f;
}

// Measures with the engine's own text routines, as the expected extents are stated.
struct Metrics
{
    // bitmap is declared before g, so it is built first; g wraps it and would otherwise get an
    // unbuilt surface.
    Metrics() : bitmap(8, 8), g(bitmap) {}
    // Draws in measure mode into a 10000-wide rectangle and reads back the right edge as the
    // text's width.
    int width(const std::string& text, const TFont& font)
    {
        TRect r{0, 0, 10000, 0};
        gptext::DrawText(g, text, r, font, gptext::kMeasure);
        return r.Right;
    }
    int height(const std::string& text, const TFont& font) { return gptext::TextHeight(g, text, font); }
    // "gh" has both an ascender and a descender, so its height is used as the minimum line height
    // in the expected extents.
    int gh(const TFont& font) { return height("gh", font); }

    TBitmap bitmap;
    Graphics g;
};

// A fresh 8×8 bitmap only supplies a Graphics. measureOnly means nothing is drawn and every line
// is laid out.
HtmlTextExtent measure(const std::string& markup, const TRect& r = {0, 0, 500, 300})
{
    TBitmap bitmap(8, 8);
    Graphics g(bitmap);
    HtmlTextOptions options;
    options.measureOnly = true;
    return PaintHtmlText(g, baseFont(), markup, r, options);
}

struct MarkupCase
{
    // Used as the instance name, so each one must be unique and a valid test name.
    const char* name;
    std::string markup;
    TRect rect;
    // The extent the case must give, worked out from plain text measures.
    std::function<HtmlTextExtent(Metrics&)> expected;
};

class HtmlMarkupCases : public ::testing::TestWithParam<MarkupCase>
{
};

TEST_P(HtmlMarkupCases, MeasureAsStated)
{
    const MarkupCase& c = GetParam();
    Metrics m;
    // Computes the expected extent with the same measuring routines before the engine runs on the
    // markup.
    const HtmlTextExtent want = c.expected(m);
    const HtmlTextExtent got = measure(c.markup, c.rect);
    EXPECT_EQ(got.width, want.width) << c.markup;
    EXPECT_EQ(got.height, want.height) << c.markup;
}

const TRect kWide{0, 0, 500, 300};

// One line of text in a font: its width + 2 and its height (at least the base "gh") + 2.
HtmlTextExtent oneLine(Metrics& m, const std::string& text, const TFont& font)
{
    // One pixel of padding on each side: "Plain" of width w gives w + 2, and the height is max(gh,
    // text height) + 2.
    const TFont base = baseFont();
    return {m.width(text, font) + 2, std::max(m.gh(base), m.height(text, font)) + 2};
}

// Cases cover font size 3 read as 12 points and 20 as 20 points, sizes 0 or below keeping the base
// font, an unclosed tag dropping the rest of the text, and a long word kept on one line. The last
// lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Table, HtmlMarkupCases,
    ::testing::Values(
        MarkupCase{"SplashLine", "<FONT size=\"18\" color=\"clWhite\">Loading Program....</FONT><br>", kWide,
                   [](Metrics& m) {
                       // Word wrap measures word by word, the space with its word.
                       const HtmlTextExtent e = oneLine(m, "Program....", sized(18));
                       // "Loading " is measured with its trailing space and added to the second
                       // word's one-line extent.
                       return HtmlTextExtent{e.width + m.width("Loading ", sized(18)), e.height};
                   }},
        MarkupCase{"PlainText", "Plain", kWide, [](Metrics& m) { return oneLine(m, "Plain", baseFont()); }},
        MarkupCase{"AmpersandEntity", "A&amp;B", kWide, [](Metrics& m) { return oneLine(m, "A&B", baseFont()); }},
        MarkupCase{"AngleEntitiesAreNoTag", "&lt;B&gt;x", kWide,
                   [](Metrics& m) { return oneLine(m, "<B>x", baseFont()); }},
        MarkupCase{"DoubleEntityDecoding", "&amp;lt;B&amp;gt;", kWide,
                   [](Metrics& m) { return oneLine(m, "<B>", baseFont()); }},
        MarkupCase{"Bold", "<B>Bold</B>", kWide, [](Metrics& m) { return oneLine(m, "Bold", sized(8, fsBold)); }},
        MarkupCase{"FontSizeThreeIsTwelvePoints", "<FONT size=\"3\">Size</FONT>", kWide,
                   [](Metrics& m) { return oneLine(m, "Size", sized(12)); }},
        MarkupCase{"FontSizeTwentyIsPoints", "<FONT size=\"20\">Size</FONT>", kWide,
                   [](Metrics& m) { return oneLine(m, "Size", sized(20)); }},
        MarkupCase{"FontSizeZeroIsIgnored", "<FONT size=\"0\">Size</FONT>", kWide,
                   [](Metrics& m) { return oneLine(m, "Size", baseFont()); }},
        MarkupCase{"FontSizeNegativeIsIgnored", "<FONT size=\"-4\">Size</FONT>", kWide,
                   [](Metrics& m) { return oneLine(m, "Size", baseFont()); }},
        MarkupCase{"FontWithoutCloseDropsTheRest", "ab<FONT size=\"20\" cd", kWide,
                   [](Metrics& m) { return oneLine(m, "ab", baseFont()); }},
        MarkupCase{"UnknownTagDoesNothing", "a<QQ>b", kWide,
                   [](Metrics& m) { return HtmlTextExtent{m.width("a", baseFont()) + m.width("b", baseFont()) + 2,
                                                          m.gh(baseFont()) + 2}; }},
        MarkupCase{"LineBreak", "one<BR>two", kWide,
                   [](Metrics& m) {
                       // Two lines: the width of the wider one, and two line heights of gh + 2
                       // each.
                       const TFont f = baseFont();
                       return HtmlTextExtent{std::max(m.width("one", f), m.width("two", f)) + 2,
                                             m.gh(f) + 2 + m.gh(f) + 2};
                   }},
        MarkupCase{"CarriageReturnBreaksLineFeedIsDropped", "one\r\ntwo", kWide,
                   [](Metrics& m) {
                       // The carriage return ends a line like <BR>, while the line feed adds
                       // nothing, so the extent matches the LineBreak case.
                       const TFont f = baseFont();
                       return HtmlTextExtent{std::max(m.width("one", f), m.width("two", f)) + 2,
                                             m.gh(f) + 2 + m.gh(f) + 2};
                   }},
        MarkupCase{"LongWordStaysOnItsLine", "abcdefghijklmnop", TRect{0, 0, 20, 300},
                   [](Metrics& m) { return oneLine(m, "abcdefghijklmnop", baseFont()); }},
        MarkupCase{"RuleEndsTheLine", "one<HR>two", kWide,
                   [](Metrics& m) {
                       // The rule ends the line but adds no height to the extent.
                       const TFont f = baseFont();
                       return HtmlTextExtent{std::max(m.width("one", f), m.width("two", f)) + 2,
                                             m.gh(f) + 2 + m.gh(f) + 2};
                   }},
        MarkupCase{"EmptyTextIsOneBaseLine", "", kWide,
                   [](Metrics& m) { return HtmlTextExtent{0, m.gh(baseFont()) + 2}; }}),
    [](const ::testing::TestParamInfo<MarkupCase>& param) { return std::string(param.param.name); });

// The word-wrap case needs a rectangle narrower than both words but wider than the second.
TEST(HtmlTextWrap, TwoWordsInANarrowRectangleGiveTwoLines)
{
    Metrics m;
    const TFont f = baseFont();
    // Two pixels narrower than the whole text forces "def" onto a second line. The expected width
    // counts "abc " with its space, as word wrap measures it.
    const int narrow = m.width("abc def", f) - 2;
    const HtmlTextExtent got = measure("abc def", TRect{0, 0, narrow, 300});
    EXPECT_EQ(got.height, m.gh(f) + 2 + m.gh(f) + 2);
    EXPECT_EQ(got.width, std::max(m.width("abc ", f), m.width("def", f)) + 2);
}

TEST(HtmlTextEntities, DecodedInPassesUntilNoneIsLeft)
{
    // Decoding repeats until nothing changes: "&amp;amp;" becomes "&amp;", then "&".
    EXPECT_EQ(qx::DecodeHtmlEntities("&amp;amp;"), "&");
    EXPECT_EQ(qx::DecodeHtmlEntities("&AMP;copy; &Euro;"), "\u00A9 \u20AC");
    EXPECT_EQ(qx::DecodeHtmlEntities("&quot;&sect;&permil;&reg;&para;&trade;"),
              "\"\u00A7\u2030\u00AE\u00B6\u2122");
    EXPECT_EQ(qx::DecodeHtmlEntities("&nbsp;&lt;"), "&nbsp;&lt;"); // decoded inside runs only
}

// "#RRGGBB" is stored as TColor's 0xBBGGRR, so "#FF0000" gives 0x0000FF. A short "#12" gives
// 0x000012. Named colours match case-insensitively. Unknown or empty names give black, and system
// colour names give their constants.
TEST(HtmlTextColours, HexNamesSystemAndUnknown)
{
    struct
    {
        const char* value;
        TColor colour;
    } cases[] = {
        {"#FF0000", 0x0000FF}, {"#00ff80", 0x80FF00}, {"#12", 0x000012},       {"clRed", 0x0000FF},
        {"CLWHITE", 0xFFFFFF}, {"clNavy", 0x800000},  {"clmystery", 0x000000},  {"", 0x000000},
        {"clHighlight", clHighlight}, {"clBackground", clBackground}, {"clInfoBk", clInfoBk},
        {"clWindowText", clWindowText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qx::HtmlColor(c.value), c.colour) << c.value;
}

// Drawing: a white bitmap, the markup drawn in black, the dark pixels located.
class HtmlDrawing : public ::testing::Test
{
protected:
    // The bitmap starts white, so any dark pixel comes from the markup.
    HtmlDrawing() : bitmap(300, 200)
    {
        bitmap.Canvas().Brush().Color = clWhite;
        bitmap.Canvas().FillRect(TRect{0, 0, 300, 200});
    }
    // Default options draw rather than measure. Each call makes a new Graphics on the same bitmap,
    // so drawings accumulate.
    HtmlTextExtent draw(const std::string& markup, const TRect& r)
    {
        Graphics g(bitmap);
        return PaintHtmlText(g, baseFont(), markup, r, HtmlTextOptions{});
    }
    // Only the red channel is tested, so black text counts as dark and pure red would too.
    bool dark(int x, int y) { return GetRValue(ColorToRGB(bitmap.Canvas().Pixel(x, y))) < 128; }
    // The leftmost and lowest dark pixels in a region.
    int leftmostDark(int top, int bottom)
    {
        // Scans column by column from the left, so the first hit is the leftmost dark column; -1
        // means nothing was drawn.
        for (int x = 0; x < 300; ++x)
            for (int y = top; y < bottom; ++y)
                if (dark(x, y))
                    return x;
        return -1;
    }
    // The region is half-open: right and bottom are excluded.
    bool anyDark(int left, int top, int right, int bottom)
    {
        for (int x = left; x < right; ++x)
            for (int y = top; y < bottom; ++y)
                if (dark(x, y))
                    return true;
        return false;
    }
    TBitmap bitmap;
};

TEST_F(HtmlDrawing, TextStartsOnePixelInsideTheRectangle)
{
    // The rectangle's left edge is 20 and text starts one pixel in, so the first ink is at 21 or
    // later; the range up to 26 allows for glyph bearing. Nothing may appear above the top at 10.
    draw("Hello", TRect{20, 10, 280, 190});
    const int left = leftmostDark(0, 200);
    EXPECT_GE(left, 21);
    EXPECT_LE(left, 26);
    EXPECT_FALSE(anyDark(0, 0, 300, 10));
}

TEST_F(HtmlDrawing, RuleIsABlackLineUnderTheFirstLine)
{
    Metrics m;
    const int lineHeight = m.gh(baseFont()) + 2;
    draw("one<HR>two", TRect{0, 0, 200, 190});
    // The line's rectangle ends at its height; the rule lies one pixel below.
    const int y = lineHeight + 1;
    // The rule spans the 200-pixel rectangle: x 190 is dark, and 250 lies outside it.
    for (const int x : {5, 100, 190})
        EXPECT_TRUE(dark(x, y)) << x;
    EXPECT_FALSE(dark(250, y));
}

TEST_F(HtmlDrawing, ParagraphAlignRightHoldsForFollowingLines)
{
    // Both lines must lie in the rightmost 50 pixels, proving the alignment outlives </P>. The
    // second line's rows start at lineHeight + 2.
    draw("<P align=\"right\">one</P>two", TRect{0, 0, 200, 190});
    Metrics m;
    const int lineHeight = m.gh(baseFont());
    EXPECT_FALSE(anyDark(0, 0, 150, lineHeight));
    EXPECT_TRUE(anyDark(150, 0, 201, lineHeight));
    EXPECT_FALSE(anyDark(0, lineHeight + 2, 150, 2 * lineHeight + 4));
    EXPECT_TRUE(anyDark(150, lineHeight + 2, 201, 2 * lineHeight + 4));
}

TEST_F(HtmlDrawing, FontColourFromTheTag)
{
    draw("<FONT color=\"#FF0000\" size=\"5\">MMMM</FONT>", TRect{0, 0, 200, 190});
    bool red = false;
    // Looks for any strongly red pixel, since glyph edges are blended with white.
    for (int x = 0; x < 100 && !red; ++x)
        for (int y = 0; y < 30 && !red; ++y) {
            const TColor c = ColorToRGB(bitmap.Canvas().Pixel(x, y));
            red = GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
        }
    EXPECT_TRUE(red);
}

// Drawing stops once the next line would not fit; measuring lays out every line.
TEST_F(HtmlDrawing, DrawingDropsLinesBelowTheRectangleMeasuringKeepsThem)
{
    // Six lines, but the rectangle holds two plus 4 pixels.
    const std::string text = "1<BR>2<BR>3<BR>4<BR>5<BR>6";
    Metrics m;
    const int line = m.gh(baseFont()) + 2;
    const TRect r{0, 0, 200, 2 * line + 4};
    const HtmlTextExtent drawn = draw(text, r);
    const HtmlTextExtent measured = measure(text, r);
    // 5 * line + gh + 2 equals six full lines, since line is gh + 2.
    EXPECT_EQ(measured.height, 5 * line + m.gh(baseFont()) + 2);
    EXPECT_LT(drawn.height, measured.height);
    EXPECT_FALSE(anyDark(0, r.Bottom + 2, 300, 200));
}

// Markup that gives a line nothing to take would loop for ever; every case must end.
TEST(HtmlTextMalformed, EveryLineTakesAToken)
{
    // Each piece is measured at widths 0, 1, 30 and 500. Returning at all is the test; the extent
    // checks only ask for one padded line.
    const std::string cases[] = {
        "<",           "<a",           "</",          "<<<<",          "<>",                "</>x",
        "<B",          "<IND x=\"99999\">word word", "<OF x=\"-500\">x y z", "<OF x=\"900\">x y z",
        "<UL></UL></UL></UL>x", "<LI><LI><LI>", "<IMG src=\"IDX:3\">", "<IMG src=\"SSYS:1\">abc",
        "<P indent=\"400\">a b c", "<SUB>a</SU><SUP>b", "<Z>hidden</Z>shown", "a&amp;",
        std::string(2000, ' '), "&amp;amp;amp;amp;lt;",
    };
    for (const std::string& text : cases)
        for (const int width : {0, 1, 30, 500}) {
            const HtmlTextExtent e = measure(text, TRect{0, 0, width, 100});
            EXPECT_GE(e.height, 2) << text;
            EXPECT_GE(e.width, 0) << text;
        }
}

TEST(HtmlTextLists, ASecondListItemStartsANewLine)
{
    Metrics m;
    const TFont f = baseFont();
    // The three lines are the list tag's own line and one line for each item.
    const HtmlTextExtent e = measure("<UL><LI>a<LI>b</UL>");
    // The list tag ends its line, then one line per item.
    EXPECT_EQ(e.height, 3 * (m.gh(f) + 2));
}

} // namespace

#include "ColorNear.h"
#include "TempDir.h"
#include "platform/gui/SystemIcons.h"

#include <algorithm>

namespace {

using qx::SystemIconSize;

struct IconCase
{
    const char* name;
    std::string source; // what follows SSYS: or LSYS:
    SystemIconSize size;
};

// Gives failure output the case's name instead of raw bytes.
void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }

// Built on first use and kept for the whole run, so the folder exists when the case table is built
// and while the cases run.
const qx::test::TempDir& iconFolder()
{
    static const qx::test::TempDir folder;
    return folder;
}

class HtmlSystemIcon : public HtmlDrawing, public ::testing::WithParamInterface<IconCase>
{
protected:
    // SSYS: asks for a small icon and LSYS: for a large one.
    std::string markup() const
    {
        return std::string("<IMG src=\"") + (GetParam().size == SystemIconSize::Small ? "SSYS:" : "LSYS:") +
               GetParam().source + "\">";
    }
};

// The icon takes its room on the line and is drawn over what lies beneath at the line's top.
TEST_P(HtmlSystemIcon, DrawnFromTheDesktopAtTheSystemIconSize)
{
    const int extent = qx::SystemIconExtent(GetParam().size);
    EXPECT_EQ(extent, GetParam().size == SystemIconSize::Small ? 16 : 32);
    Metrics m;
    const HtmlTextExtent measured = measure(markup());
    // An icon is one unit on the line: its extent plus 2 wide, and the taller of icon and "gh"
    // plus 2 high.
    EXPECT_EQ(measured.width, extent + 2);
    EXPECT_EQ(measured.height, std::max(extent, m.gh(baseFont())) + 2);

    draw(markup(), TRect{20, 10, 280, 190});
    const QImage icon =
        qx::SystemIcon(GetParam().source, GetParam().size).Image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.width(), extent);
    int shown = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            // The icon sits one pixel in from the rectangle's left at x 21, and at the rectangle's
            // top at y 10.
            const int ix = x - 21, iy = y - 10; // one pixel in from the rectangle's left
            const bool inside = ix >= 0 && iy >= 0 && ix < extent && iy < extent;
            const QRgb p = inside ? icon.pixel(ix, iy) : 0;
            // Blends each channel over white with rounding: alpha 128 over 0 gives (0 + 255 * 127
            // + 127) / 255 = 127.
            const auto over = [&](int channel) { return (channel * qAlpha(p) + 255 * (255 - qAlpha(p)) + 127) / 255; };
            const TColor expected = RGB(over(qRed(p)), over(qGreen(p)), over(qBlue(p)));
            // Counts non-white expected pixels, so a blank icon fails the check below.
            shown += expected != clWhite;
            // Every pixel, inside or outside the icon, must match the blended value within 2 as
            // near judges it.
            ASSERT_TRUE(near(bitmap.Canvas().Pixel(x, y), expected, 2)) << x << "," << y;
        }
    EXPECT_GT(shown, extent) << "the icon shows";
}

// Covers icons by index, a real folder path, a file type by name, and an empty source after the
// colon.
INSTANTIATE_TEST_SUITE_P(Table, HtmlSystemIcon,
                         ::testing::Values(IconCase{"small folder by number", "3", SystemIconSize::Small},
                                           IconCase{"large file by number", "0", SystemIconSize::Large},
                                           IconCase{"a folder that exists", iconFolder().path().string(),
                                                    SystemIconSize::Small},
                                           IconCase{"a file type by name", "notes.txt", SystemIconSize::Large},
                                           IconCase{"nothing after the colon", "", SystemIconSize::Small}));

TEST(SystemIcons, AFolderAndAFileLookApart)
{
    const TBitmap folder = qx::SystemIcon("3", SystemIconSize::Small);
    const TBitmap file = qx::SystemIcon("0", SystemIconSize::Small);
    // Index 3 and index 0 must give different images, and a repeated call must give the same
    // image.
    EXPECT_NE(folder.Image(), file.Image());
    EXPECT_EQ(qx::SystemIcon("3", SystemIconSize::Small).Image(), folder.Image()) << "the same every time";
}

} // namespace
