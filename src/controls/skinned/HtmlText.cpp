/*
 * Lays out and paints a small HTML-like markup with GDI+: text runs, font, colour and background
 * tags, lists, images, links, sub- and superscript, shadowed and error-marked text, hidden runs
 * and rules. PaintHtmlText creates an HtmlLayout, and its run method flattens the text and then,
 * for each line, runs a measuring pass followed by a drawing pass unless only measuring. The
 * measuring pass cuts one line off the text, records its metrics and collects the markup it used;
 * the drawing pass replays exactly that markup into the aligned line rectangle. Each pass keeps
 * its own FormatState, so tag effects carry from line to line in step in both. The gptext
 * functions measure and draw strings with GDI+ fonts converted from TFont.
 */
#include "controls/skinned/HtmlText.h"

#include "controls/skinned/AdvGDIP.h"
#include "controls/skinned/GDIPPictureContainer.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Image.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/SystemIcons.h"
#include "platform/gui/canvas/Canvas.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

namespace qx {

using gdiplus::Graphics;
using gdiplus::RectF;

// --- the text routines --------------------------------------------------------------------

namespace gptext {

namespace {

// A negative TFont height is a pixel height, converted as -Height * 72 / kPixelsPerInch; with
// kPixelsPerInch at 96, -16 gives 12 points. Otherwise the point Size is used directly.
float pointSize(const TFont& font)
{
    if (font.Height() < 0)
        return static_cast<float>(-font.Height()) * 72.0f / static_cast<float>(kPixelsPerInch);
    return static_cast<float>(font.Size());
}

} // namespace

gdiplus::Font MakeFont(const TFont& font)
{
    int style = gdiplus::FontStyleRegular;
    if (font.Style & fsBold)
        style |= gdiplus::FontStyleBold;
    if (font.Style & fsItalic)
        style |= gdiplus::FontStyleItalic;
    if (font.Style & fsUnderline)
        style |= gdiplus::FontStyleUnderline;
    // An empty font name falls back to Arial; the size is always given in points.
    return gdiplus::Font(font.Name.empty() ? std::string("Arial") : font.Name, pointSize(font), style,
                         gdiplus::Unit::Point);
}

// Measures and/or draws at r's top-left. Measuring, or painting a background, computes a box and
// rewrites r's right and bottom to it; the return value is r's height.
int DrawText(Graphics& graphics, const std::string& text, TRect& r, const TFont& font, unsigned flags,
             TColor background)
{
    const gdiplus::Font gpFont = MakeFont(font);
    const bool measure = (flags & kMeasure) != 0;
    if (measure || background != clNone) {
        std::string measured = text;
        // Only the last character is swapped, and a one-character text is left as it is.
        if (measured.size() > 1 && measured.back() == ' ')
            measured.back() = 'i'; // trailing spaces count
        // The layout width is widened by 1000 so the measurement does not wrap within r.
        const RectF box = graphics.MeasureString(
            measured, gpFont,
            RectF{static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Right - r.Left + 1000),
                  static_cast<float>(r.Bottom - r.Top)});
        const float size = gpFont.GetSize();
        // The correction subtracted from the measured width grows with the font size: 8 points or
        // less gives 2, and 14 points gives 2 + 4 = 6.
        int correction = 2;
        if (size > 8)
            correction += static_cast<int>(std::lround((size - 8) / 1.5));
        if (background != clNone)
            graphics.FillRectangle(gdiplus::SolidBrush(ArgbFromColor(background)),
                                   RectF{static_cast<float>(r.Left + 1), static_cast<float>(r.Top),
                                         box.Width - static_cast<float>(correction) + 1, box.Height});
        r.Right = r.Left + static_cast<int>(std::lround(box.Width - static_cast<float>(correction)));
        r.Bottom = r.Top + static_cast<int>(std::lround(box.Height));
    }
    // A zero-size layout rectangle lets the string draw without clipping or wrapping.
    if (!measure)
        graphics.DrawString(text, gpFont, RectF{static_cast<float>(r.Left), static_cast<float>(r.Top), 0, 0},
                            gdiplus::StringFormat(), gdiplus::SolidBrush(ArgbFromColor(font.Color)));
    return r.Bottom - r.Top;
}

int TextHeight(Graphics& graphics, const std::string& text, const TFont& font)
{
    // Measured in a 10000-pixel box, so practical texts do not wrap, then rounded.
    return static_cast<int>(
        std::lround(graphics.MeasureString(text, MakeFont(font), RectF{0, 0, 10000, 10000}).Height));
}

int TextWidth(Graphics& graphics, const std::string& text, const TFont& font)
{
    return static_cast<int>(
        std::lround(graphics.MeasureString(text, MakeFont(font), RectF{0, 0, 10000, 10000}).Width));
}

} // namespace gptext

// --- markup values ------------------------------------------------------------------------

namespace {

std::string upper(std::string_view s)
{
    std::string out(s);
    // Byte-wise through std::toupper; the cast to unsigned char keeps bytes above 127 valid
    // arguments.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct NamedColor
{
    const char* name;
    TColor color;
};

// Lookups use the lower-cased value, so entry names must stay lower case.
constexpr std::array<NamedColor, 16> kBasicColors = {{
    {"clred", 0x0000FF},     {"clblack", 0x000000}, {"clblue", 0xFF0000},   {"clgreen", 0x008000},
    {"claqua", 0xFFFF00},    {"clyellow", 0x00FFFF}, {"clfuchsia", 0xFF00FF}, {"clwhite", 0xFFFFFF},
    {"cllime", 0x00FF00},    {"clsilver", 0xC0C0C0}, {"clgray", 0x808080},   {"clolive", 0x008080},
    {"clnavy", 0x800000},    {"clpurple", 0x800080}, {"clteal", 0x808000},   {"clmaroon", 0x000080},
}};

// The system colours 1 to 24 in the platform's order.
constexpr std::array<const char*, 24> kSystemColorNames = {
    "clbackground",      "clactivecaption", "clinactivecaption", "clmenu",
    "clwindow",          "clwindowframe",   "clmenutext",        "clwindowtext",
    "clcaptiontext",     "clactiveborder",  "clinactiveborder",  "clappworkspace",
    "clhighlight",       "clhighlighttext", "clbtnface",         "clbtnshadow",
    "clgraytext",        "clbtntext",       "clinactivecaptiontext", "clbtnhighlight",
    "cl3ddkshadow",      "cl3dlight",       "clinfotext",        "clinfobk",
};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A hexadecimal pair at s[i]; a missing or bad pair reads 0.
int hexPair(std::string_view s, std::size_t i)
{
    // Both characters are needed: in "#FF80" the pair at 5 is missing and reads 0.
    if (i + 1 >= s.size())
        return 0;
    const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
    return hi < 0 || lo < 0 ? 0 : hi * 16 + lo;
}

// The leading digits of a value (an optional minus sign); an empty value reads 0.
int leadingNumber(std::string_view s)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    long long n = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
        n = std::min<long long>(n * 10 + (s[i] - '0'), 1'000'000);
    return static_cast<int>(negative ? -n : n);
}

// A whole number, nothing else: the value of IND.
bool validInteger(std::string_view s, int& out)
{
    if (s.empty())
        return false;
    // A leading minus is accepted but a plus is not; "-" alone and "12px" fail.
    std::size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size())
        return false;
    for (std::size_t k = i; k < s.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k])))
            return false;
    out = leadingNumber(s);
    return true;
}

} // namespace

TColor HtmlColor(const std::string& value)
{
    // A '#' value is read as RRGGBB and packed with red in the low byte: "#FF8000" gives red 255,
    // green 128 and blue 0, that is 0x0080FF; hex digits of either case work because the value is
    // upper-cased first.
    if (!value.empty() && value[0] == '#') {
        const std::string v = upper(value);
        const int red = hexPair(v, 1), green = hexPair(v, 3), blue = hexPair(v, 5);
        return static_cast<TColor>(blue << 16 | green << 8 | red);
    }
    // Names match case-insensitively, the basic colours first, then the system ones.
    const std::string name = lower(value);
    for (const NamedColor& c : kBasicColors)
        if (name == c.name)
            return c.color;
    for (std::size_t i = 0; i < kSystemColorNames.size(); ++i)
        if (name == kSystemColorNames[i])
            return kSystemColorBase | static_cast<TColor>(i + 1);
    // An unknown name gives black.
    return 0x000000;
}

std::string DecodeHtmlEntities(std::string text)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kEntities = {{
        {"&amp;", "&"},
        {"&quot;", "\""},
        {"&sect;", "\u00A7"},
        {"&permil;", "\u2030"},
        {"&reg;", "\u00AE"},
        {"&copy;", "\u00A9"},
        {"&para;", "\u00B6"},
        {"&trade;", "\u2122"},
        {"&euro;", "\u20AC"},
    }};
    // Every replacement shortens the text, so the passes end.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [entity, character] : kEntities) {
            // A lower-cased copy is made for each entity, so matching ignores case and the copy
            // reflects earlier replacements; each entity replaces one occurrence per pass, and the
            // outer loop repeats until a pass finds none.
            const std::string lowered = lower(text);
            const std::size_t at = lowered.find(entity);
            if (at == std::string::npos)
                continue;
            text.replace(at, entity.size(), character);
            found = true;
        }
    }
    return text;
}

// --- the layout ---------------------------------------------------------------------------

namespace {

enum class Align
{
    Left,
    Right,
    Center,
};

// The formatting state one pass carries from line to line.
struct FormatState
{
    TFont font;
    // The current run background; savedBackground and savedColor hold the values that closing F, H
    // and BO-style tags restore.
    TColor background = clNone;
    TColor savedBackground = clNone;
    TColor savedColor = clNone;
    // Raised by any opening U tag other than <U> and lowered by the matching longer closing tag;
    // it sets the bullet indent and bullet glyph.
    int listLevel = 0;
    Align align = Align::Left;
    // From P INDENT; added to every line's left edge after alignment.
    int indent = 0;
    int offset = 0; // from OF, for the following lines
    bool link = false, shadow = false, subscript = false, superscript = false, error = false,
         hidden = false;
};

// What the measuring pass finds out about one line.
struct LineMetrics
{
    // Width in pixels, including list indents, IND and OF positions and images.
    int width = 0;
    // Starts at the "gh" height of the font in effect and grows to the tallest run or image.
    int height = 0;
    int r = 0; // superscript extra
    int s = 0; // subscript extra
    int q = 0; // picture offset
};

// The value of an attribute: searched in the upper-cased tag, written between double quotes.
// Values are cut from the tag itself, so SRC and FACE keep their case.
std::string attribute(const std::string& tag, const std::string& upperTag, std::string_view name)
{
    // The upper-cased tag makes names case-insensitive, but the first occurrence wins, so
    // "BGCOLOR" also matches inside "BGCOLORTO" and " COLOR" needs its leading space to skip
    // "BGCOLOR".
    const std::size_t at = upperTag.find(name);
    if (at == std::string::npos)
        return {};
    // Only double-quoted values are read; an unquoted value gives an empty string, and an unclosed
    // quote takes the rest of the tag.
    const std::size_t open = tag.find('"', at + name.size());
    if (open == std::string::npos)
        return {};
    const std::size_t close = tag.find('"', open + 1);
    if (close == std::string::npos)
        return tag.substr(open + 1);
    return tag.substr(open + 1, close - open - 1);
}

bool hasAttribute(const std::string& upperTag, std::string_view name)
{
    return upperTag.find(name) != std::string::npos;
}

std::string decodeRun(std::string run)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kRunEntities = {
        {{"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}}};
    for (const auto& [entity, character] : kRunEntities)
        for (std::size_t at = run.find(entity); at != std::string::npos; at = run.find(entity, at + 1))
            run.replace(at, entity.size(), character);
    return run;
}

class HtmlLayout
{
public:
    // Both passes start from the base font; every other FormatState field starts at its default.
    HtmlLayout(Graphics& graphics, const TFont& baseFont, const HtmlTextOptions& options)
        : g_(graphics), base_(baseFont), options_(options)
    {
        measureState_.font = baseFont;
        drawState_.font = baseFont;
    }

    HtmlTextExtent run(std::string text, const TRect& layout);

private:
    // One pass over one line. The measuring pass takes the line off the front of text and
    // returns its markup in markup; the drawing pass draws that markup.
    void renderLine(bool drawing, FormatState& st, std::string& text, TRect rect, LineMetrics& m,
                    std::string* markup);
    // Handles the tag at the front of text. False when the tag has to start the next line.
    // mayBreak: the line holds something already, so a tag may move to the next line.
    bool tag(bool drawing, FormatState& st, const std::string& tag, const TRect& rect, int& x, LineMetrics& m,
             bool& lineEnded, int& liCount, bool mayBreak);
    void drawRun(FormatState& st, const std::string& run, int& x, int top, int bottom, const LineMetrics& m,
                 bool appendUnderscore);
    int ghHeight(const TFont& font) { return gptext::TextHeight(g_, "gh", font); }

    Graphics& g_;
    // base_ and options_ are held by reference; PaintHtmlText keeps both alive for the whole
    // layout.
    const TFont& base_;
    const HtmlTextOptions& options_;
    FormatState measureState_;
    FormatState drawState_;
    // The widest line found by the measuring pass.
    int width_ = 0;
};

HtmlTextExtent HtmlLayout::run(std::string text, const TRect& layout)
{
    // Entities are decoded up front, except the three that decodeRun handles per run.
    text = DecodeHtmlEntities(std::move(text));
    // A marker written "<#name>" shows as "#name".
    if (const std::size_t at = text.find("<#"); at != std::string::npos) {
        text.erase(at, 1);
        if (const std::size_t gt = text.find('>', at); gt != std::string::npos)
            text.erase(gt, 1);
    }
    std::string flat;
    flat.reserve(text.size());
    // A carriage return becomes a line-break tag and line feeds are dropped, so "a\r\nb" reads as
    // "a<BR>b".
    for (const char c : text) {
        if (c == '\r')
            flat += "<BR>";
        else if (c != '\n')
            flat += c;
    }
    text = std::move(flat);

    TRect current = layout;
    // Lines start one pixel inside the layout's left edge.
    current.Left += 1;
    int height = 0;
    bool anyLine = false;
    while (!text.empty()) {
        anyLine = true;
        LineMetrics m;
        // Each line's height starts at the "gh" height of the font in effect when the line begins.
        m.height = ghHeight(measureState_.font);
        std::string markup;
        renderLine(false, measureState_, text, current, m, &markup);
        // Line spacing goes between lines, not after the last one.
        if (!text.empty())
            m.height += options_.lineSpacing;

        TRect line = current;
        if (measureState_.align == Align::Right) {
            if (line.Right - m.width > line.Left)
                line.Left = line.Right - m.width;
        } else if (measureState_.align == Align::Center) {
            if (line.Right - line.Left - m.width > 0)
                line.Left += (line.Right - line.Left - m.width) / 2;
        }
        line.Left += measureState_.indent;
        // The line's bottom includes the room reserved for subscript and superscript.
        line.Bottom = line.Top + m.height + m.s + m.r;

        // The drawing pass consumes only this line's markup copy, and drawState_ advances through
        // the same tags as measureState_.
        if (!options_.measureOnly)
            renderLine(true, drawState_, markup, line, m, nullptr);

        const int advance = m.height + m.s + m.r;
        current.Top += advance;
        height += advance;
        // Drawing stops once another line of the current font would not fit; measuring runs to the
        // end, so the full height comes back.
        if (!options_.measureOnly && current.Top + ghHeight(measureState_.font) > current.Bottom)
            break;
    }
    // Empty text still reports one line of the base font.
    if (!anyLine)
        height = ghHeight(base_);
    // The height gets 2 pixels of padding; the width is the widest measured line.
    return {width_, height + 2};
}

void HtmlLayout::renderLine(bool drawing, FormatState& st, std::string& text, TRect rect, LineMetrics& m,
                            std::string* markup)
{
    // In the drawing pass m.s holds the measured subscript reserve, so runs are drawn above that
    // reserved space.
    rect.Bottom -= m.s;
    // The pen starts at the OF offset carried over from earlier lines.
    int x = rect.Left + st.offset;
    const int available = rect.Right - x;
    int lineWidth = 0;
    std::string lineText; // the visible text of the line so far
    bool lineEnded = false;
    bool consumed = false; // every line takes at least one token, so the layout always ends
    int liCount = 0;
    while (!text.empty() && !lineEnded) {
        if (text[0] != '<') {
            // A run ends at the next tag. With word wrap it also ends just after the next space,
            // so each word with its trailing space becomes its own run and a possible break point.
            std::size_t end = text.find('<');
            if (options_.wordWrap) {
                const std::size_t space = text.find(' ');
                if (space != std::string::npos && (end == std::string::npos || space < end))
                    end = space + 1;
            }
            const std::string raw = end == std::string::npos ? text : text.substr(0, end);
            const std::string runText = decodeRun(raw);
            int w = 0;
            // A lone space, like any hidden run, is given no width.
            if (!st.hidden && runText != " ") {
                TRect box{0, 0, available, 0};
                gptext::DrawText(g_, runText, box, st.font, gptext::kMeasure);
                w = box.Right;
            }
            text.erase(0, raw.size());
            if (!drawing) {
                // A run moves to the next line only if the line already holds something, the run
                // overflows, the run would fit on an empty line, and the line so far is empty or
                // ends in a space: with 100 available, 70 used after "foo " and a word 40 wide,
                // the word starts the next line. A run wider than the whole line stays put.
                if (consumed && lineWidth + w > available && w < available &&
                    (lineText.empty() || lineText.back() == ' ')) {
                    text.insert(0, raw); // the run starts the next line
                    break;
                }
                if (!st.hidden) {
                    const int h = gptext::TextHeight(g_, runText, st.font);
                    // A subscript or superscript run reserves half its height unless at least a
                    // quarter is already reserved: h 20 sets the reserve to 10, and a later run
                    // with h 40 leaves it at 10.
                    if (st.subscript && m.s < h / 4)
                        m.s = h / 2;
                    if (st.superscript && m.r < h / 4)
                        m.r = h / 2;
                    m.height = std::max(m.height, h);
                }
                lineWidth += w;
                if (markup)
                    *markup += raw;
            } else if (!st.hidden) {
                // An underlined run of more than one character that ends in a space gets an
                // underscore appended while drawing, provided more text follows before the next
                // tag and a closing A tag appears later in the text.
                const bool underscore = (st.font.Style & fsUnderline) && runText.size() > 1 &&
                                        runText.back() == ' ' && !text.empty() && text[0] != '<' &&
                                        upper(text).find("</A") != std::string::npos;
                drawRun(st, runText, x, rect.Top, rect.Bottom, m, underscore);
            }
            lineText += runText;
            consumed = true;
            continue;
        }
        if (text.size() < 3) {
            text.clear(); // a "<" with at most one character after it at the end
            break;
        }
        const std::size_t gt = text.find('>');
        if (gt == std::string::npos) {
            text.clear(); // a tag without ">" drops the rest
            break;
        }
        const std::string tagText = text.substr(0, gt + 1);
        // The tag sees the width so far; in the measuring pass images, list indents, IND and OF
        // may change it.
        m.width = lineWidth;
        // Whether the line has consumed anything becomes mayBreak, so a tag at the start of a line
        // is never pushed to the next one.
        if (!tag(drawing, st, tagText, rect, x, m, lineEnded, liCount, consumed))
            break; // the tag starts the next line and stays in the text
        if (!drawing)
            lineWidth = m.width;
        if (markup)
            *markup += tagText;
        text.erase(0, gt + 1);
        consumed = true;
    }
    if (!drawing) {
        m.width = lineWidth;
        // width_ grows only when a line is wider than the widest seen so far.
        if (lineWidth > width_)
            width_ = lineWidth + 2;
    }
}

bool HtmlLayout::tag(bool drawing, FormatState& st, const std::string& tagText, const TRect& rect, int& x,
                     LineMetrics& m, bool& lineEnded, int& liCount, bool mayBreak)
{
    const std::string u = upper(tagText);
    // Characters past the end read as '\0', so short tags never index outside the string.
    const auto at = [&u](std::size_t i) { return i < u.size() ? u[i] : '\0'; };
    const auto value = [&](std::string_view name) { return attribute(tagText, u, name); };
    // The "gh" height of the current font is the baseline for image ALIGN offsets.
    const int gh = ghHeight(st.font);

    // Closing tags dispatch on their first letter and the character after it.
    if (at(1) == '/') {
        if (u.size() < 4)
            return true; // a closing tag needs a character after its letter
        const char c = at(2), next = at(3);
        switch (c) {
        case 'A':
            if (drawing)
                st.font.Style &= static_cast<TFontStyles>(~fsUnderline);
            // The colour returns to the base font colour, not to the colour in effect before the
            // link.
            st.font.Color = base_.Color;
            st.link = false;
            break;
        case 'B':
            // </B> clears bold; any longer closing B tag restores the base colour, which undoes
            // <BL...>.
            if (next == '>')
                st.font.Style &= static_cast<TFontStyles>(~fsBold);
            else
                st.font.Color = base_.Color;
            break;
        case 'E':
            st.error = false;
            break;
        case 'F':
            // Face and height are restored in both passes, because they affect measuring; colour
            // and background are restored only while drawing.
            st.font.Name = base_.Name;
            st.font.SetHeight(base_.Height());
            if (drawing) {
                st.font.Color = base_.Color;
                st.background = st.savedBackground;
            }
            break;
        case 'H':
            // Restores the colour and background that <HI> saved.
            if (drawing) {
                st.font.Color = st.savedColor;
                st.background = st.savedBackground;
            }
            break;
        case 'I':
            st.font.Style &= static_cast<TFontStyles>(~fsItalic);
            break;
        case 'L':
            // Any closing L tag, like </P>, ends the line.
            lineEnded = true;
            break;
        case 'O':
            st.offset = 0;
            break;
        case 'P':
            lineEnded = true;
            if (drawing)
                st.background = clNone;
            break;
        case 'S':
            // </SUB> and </SUP> both clear both flags; a closing SH tag clears the shadow; any
            // other closing S tag clears strike-out.
            if (next == 'U') {
                st.subscript = false;
                st.superscript = false;
            } else if (next == 'H') {
                st.shadow = false;
            } else {
                st.font.Style &= static_cast<TFontStyles>(~fsStrikeOut);
            }
            break;
        case 'U':
            // </U> clears underline; a longer closing U tag leaves one list level, or clears
            // underline when no list is open.
            if (next == '>') {
                st.font.Style &= static_cast<TFontStyles>(~fsUnderline);
            } else if (st.listLevel > 0) {
                --st.listLevel;
            } else {
                st.font.Style &= static_cast<TFontStyles>(~fsUnderline);
            }
            break;
        case 'Z':
            st.hidden = false;
            break;
        default:
            break;
        }
        return true;
    }

    const char c = at(1), next = at(2);
    switch (c) {
    // The link underline is applied only while drawing, so the measured width uses the style
    // without underline; both passes switch to the URL colour.
    case 'A':
        if (drawing)
            st.font.Style |= fsUnderline;
        st.font.Color = options_.urlColor;
        st.link = true;
        break;
    case 'B':
        if (next == '>') {
            st.font.Style |= fsBold;
        } else if (next == 'R') {
            lineEnded = true;
        } else if (next == 'O') {
            // BGCOLORTO is checked first because the BGCOLOR search would also match it; it clears
            // the background, while BGCOLOR saves the current one and sets a new one.
            if (drawing) {
                if (hasAttribute(u, "BGCOLORTO")) {
                    st.background = clNone;
                } else if (hasAttribute(u, "BGCOLOR")) {
                    st.savedBackground = st.background;
                    st.background = HtmlColor(value("BGCOLOR"));
                }
            }
        } else if (next == 'L') {
            // Any opening BL tag sets the font colour to white.
            st.font.Color = clWhite;
        }
        break;
    case 'E':
        st.error = true;
        break;
    case 'F':
        // FACE keeps its case because attribute values are cut from the original tag.
        if (hasAttribute(u, "FACE"))
            st.font.Name = value("FACE");
        if (hasAttribute(u, " COLOR"))
            st.font.Color = HtmlColor(value(" COLOR"));
        if (hasAttribute(u, "BGCOLOR") && drawing) {
            st.savedBackground = st.background;
            st.background = HtmlColor(value("BGCOLOR"));
        }
        // SIZE 1 to 5 maps to 8, 10, 12, 14 or 16 points; larger values are points capped at 500:
        // "3" gives 12, "20" gives 20, and "900" gives 500.
        if (hasAttribute(u, "SIZE")) {
            const int size = leadingNumber(value("SIZE"));
            static constexpr int kSizes[] = {8, 10, 12, 14, 16};
            // A size below 1 point would make no font: it is ignored.
            if (size >= 1 && size <= 5)
                st.font.SetSize(kSizes[size - 1]);
            else if (size >= 1)
                st.font.SetSize(std::min(size, 500));
        }
        break;
    case 'H':
        // <HI> saves colour and background, then switches to the system highlight colours while
        // drawing.
        if (next == 'I') {
            if (drawing) {
                st.savedColor = st.font.Color;
                st.savedBackground = st.background;
                st.font.Color = clHighlightText;
                st.background = clHighlight;
            }
        } else if (next == 'R') {
            // <HR> ends the line, and while drawing it draws a black line one pixel below the line
            // rectangle across its full width.
            lineEnded = true;
            if (drawing)
                g_.DrawLine(gdiplus::Pen(0xFF000000u), static_cast<float>(rect.Left),
                            static_cast<float>(rect.Bottom + 1), static_cast<float>(rect.Right),
                            static_cast<float>(rect.Bottom + 1));
        }
        break;
    case 'I':
        if (next == '>') {
            st.font.Style |= fsItalic;
        } else if (next == 'N') {
            int indent = 0;
            if (validInteger(value("X"), indent) && indent > m.width) {
                m.width = indent;
                x = rect.Left + indent;
            }
        } else if (next == 'M') {
            // Three kinds of source are handled: IDX:n from the image list, SSYS: or LSYS: system
            // icons by name, and a name without a colon from the picture container. Any other
            // source has zero size and draws nothing.
            int w = 0, h = 0;
            const std::string src = value("SRC");
            const std::string usrc = upper(src);
            const TAdvGDIPPicture* picture = nullptr;
            int imageIndex = -1;
            std::optional<SystemIconSize> iconSize;
            if (usrc.rfind("IDX:", 0) == 0) {
                const int n = leadingNumber(src.substr(4));
                if (options_.images && n >= 0 && options_.images->Count() > n) {
                    imageIndex = n;
                    w = options_.images->Width();
                    h = options_.images->Height();
                }
            } else if (usrc.rfind("SSYS:", 0) == 0 || usrc.rfind("LSYS:", 0) == 0) {
                iconSize = usrc[0] == 'S' ? SystemIconSize::Small : SystemIconSize::Large;
                w = h = SystemIconExtent(*iconSize);
            } else if (src.find(':') == std::string::npos && options_.pictures) {
                picture = options_.pictures->FindPicture(src);
                if (picture && !picture->Empty()) {
                    // WIDTH and HEIGHT apply only together and only when both are at least 1;
                    // otherwise the picture's own size is used.
                    const int ww = leadingNumber(value("WIDTH")), hh = leadingNumber(value("HEIGHT"));
                    w = ww >= 1 && hh >= 1 ? ww : picture->Width();
                    h = ww >= 1 && hh >= 1 ? hh : picture->Height();
                } else {
                    picture = nullptr;
                }
            }
            // In the measuring pass, an image that overflows a non-empty line but would fit on its
            // own returns false, so it starts the next line.
            if (!drawing && mayBreak && w > rect.Right - rect.Left - m.width && w < rect.Right - rect.Left)
                return false;
            if (drawing) {
                // Drawing from the image list needs a canvas; without one the image still advances
                // the pen by its width.
                if (imageIndex >= 0 && options_.canvas)
                    options_.images->Draw(*options_.canvas, x, rect.Top, imageIndex);
                if (iconSize)
                    g_.DrawImage(gdiplus::Image::FromQImage(SystemIcon(src.substr(5), *iconSize).Image()),
                                 static_cast<float>(x), static_cast<float>(rect.Top));
                if (picture)
                    const_cast<TAdvGDIPPicture*>(picture)->GDIPDraw(
                        g_, RectF{static_cast<float>(x), static_cast<float>(rect.Top), static_cast<float>(w),
                                  static_cast<float>(h)});
            } else {
                m.width += w;
                m.height = std::max(m.height, h);
            }
            x += w;
            // ALIGN sets q from the line's height above "gh": with height 40 and gh 16, TOP gives
            // 24 and MIDDLE gives 12.
            const std::string align = upper(value("ALIGN"));
            if (align.rfind("TOP", 0) == 0)
                m.q = m.height - gh;
            else if (align.rfind("MIDDLE", 0) == 0)
                m.q = (m.height - gh) / 2;
            // WRAP resets height to gh and q to 0 in the measuring pass, so the image does not
            // make the line taller.
            if (hasAttribute(u, "WRAP") && !drawing) {
                m.height = gh;
                m.q = 0;
            }
        }
        break;
    case 'L': {
        // A line holds one list item: in the measuring pass, a second LI on a non-empty line
        // starts the next line.
        if (!drawing && mayBreak && liCount > 0)
            return false; // a second item starts the next line
        ++liCount;
        const std::string colour = value("COLOR");
        const TColor bullet = colour.empty() ? st.font.Color : HtmlColor(colour);
        // Each level indents 12 pixels. The pen moves to level*12 - 12, the bullet is drawn there,
        // and the pen then steps 12 further: at level 2 that is 12 plus 12, matching the 24 that
        // was measured.
        if (!drawing)
            m.width += st.listLevel * 12;
        x += st.listLevel * 12 - 12;
        if (drawing && !st.hidden) {
            const std::string type = upper(value("TYPE"));
            const gdiplus::SolidBrush brush(ArgbFromColor(bullet));
            const RectF box{static_cast<float>(x), static_cast<float>(rect.Top + 2), 8, 8};
            // TYPE chooses a filled 8x8 square, a circle, a named picture, or a text bullet.
            if (type == "SQUARE") {
                g_.FillRectangle(brush, box);
            } else if (type == "CIRCLE") {
                g_.FillEllipse(brush, box);
            } else if (type == "IMAGE") {
                const TAdvGDIPPicture* picture =
                    options_.pictures ? options_.pictures->FindPicture(value("NAME")) : nullptr;
                if (picture && !picture->Empty()) {
                    const_cast<TAdvGDIPPicture*>(picture)->GDIPDraw(
                        g_, RectF{box.X, box.Y, static_cast<float>(picture->Width()),
                                  static_cast<float>(picture->Height())});
                    // An image bullet wider than 12 pixels pushes the following text right by the
                    // excess.
                    if (picture->Width() > 12)
                        x += picture->Width() - 12;
                }
            } else {
                TFont symbol = st.font;
                symbol.Color = bullet;
                TRect r{x, rect.Top, rect.Right, rect.Bottom};
                // Text bullets alternate with the list level: even levels draw "o", odd levels a
                // bullet dot.
                gptext::DrawText(g_, st.listLevel % 2 == 0 ? "o" : "\u2022", r, symbol, 0);
            }
        }
        x += 12;
        break;
    }
    case 'O':
        if (next == 'F') {
            // OF X sets an absolute pen position and width for this line; through st.offset it
            // also holds for the following lines until a closing O tag.
            const int offset = leadingNumber(value("X"));
            x = rect.Left + offset;
            m.width = offset;
            st.offset = offset;
        }
        break;
    case 'P':
        // ALIGN is matched by substring, with RIGHT, LEFT and CENTER checked in that order, so a
        // later match overwrites an earlier one.
        if (hasAttribute(u, "ALIGN")) {
            const std::string align = upper(value("ALIGN"));
            if (align.find("RIGHT") != std::string::npos)
                st.align = Align::Right;
            if (align.find("LEFT") != std::string::npos)
                st.align = Align::Left;
            if (align.find("CENTER") != std::string::npos)
                st.align = Align::Center;
        }
        // The indent takes effect at line placement in run, for this and the following lines.
        if (hasAttribute(u, "INDENT"))
            st.indent = leadingNumber(value("INDENT"));
        if (drawing && hasAttribute(u, "BGCOLORTO"))
            st.background = clNone;
        break;
    case 'S':
        // <SUB> and <SUP> are checked as full prefixes before <S> strike-out and the SH shadow
        // tag, which share the first letter.
        if (u.rfind("<SUB>", 0) == 0)
            st.subscript = true;
        else if (u.rfind("<SUP>", 0) == 0)
            st.superscript = true;
        else if (next == '>')
            st.font.Style |= fsStrikeOut;
        else if (next == 'H')
            st.shadow = true;
        break;
    case 'U':
        // <U> underlines; any longer U tag opens a list level and ends the line.
        if (next == '>') {
            st.font.Style |= fsUnderline;
        } else {
            ++st.listLevel;
            lineEnded = true;
        }
        break;
    case 'Z':
        st.hidden = true;
        break;
    default:
        break;
    }
    return true;
}

void HtmlLayout::drawRun(FormatState& st, const std::string& run, int& x, int top, int bottom,
                         const LineMetrics& m, bool appendUnderscore)
{
    int y = top;
    // Superscript rises by half of its reserve, and subscript drops by half of its reserve.
    if (st.superscript)
        y -= m.r / 2;
    if (st.subscript)
        y += m.s / 2;
    // runBottom, lifted by q, is the baseline for the error zigzag.
    const int runBottom = bottom - m.q;
    const std::string shown = appendUnderscore ? run + "_" : run;
    if (st.shadow) {
        TFont shade = st.font;
        shade.Color = options_.shadowColor;
        // The shadow copy is drawn first, at the shadow offset, so the text covers it.
        TRect r{x + options_.shadowOffset, y + options_.shadowOffset, x + options_.shadowOffset + 1,
                y + options_.shadowOffset + 1};
        gptext::DrawText(g_, shown, r, shade, 0, st.background);
    }
    TRect r{x, y, x + 1, y + 1};
    gptext::DrawText(g_, shown, r, st.font, 0, st.background);
    // The width is measured without the appended underscore, so the underscore never advances the
    // pen.
    TRect measured{x, y, x, y};
    gptext::DrawText(g_, run, measured, st.font, gptext::kMeasure);
    const int right = measured.Right;
    if (st.error) {
        const gdiplus::Pen red(0xFFFF0000u);
        // The zigzag starts at an even x and changes direction on each 2-pixel step through sx %
        // 4, with one extra segment past the end: from x 7 to right 13 it draws at 6, 8, 10, 12
        // and 14.
        int px = x & ~1;
        const auto segment = [&](int sx) {
            if (sx % 4 == 0)
                g_.DrawLine(red, static_cast<float>(sx), static_cast<float>(runBottom - 4),
                            static_cast<float>(sx + 2), static_cast<float>(runBottom - 2));
            else
                g_.DrawLine(red, static_cast<float>(sx), static_cast<float>(runBottom - 2),
                            static_cast<float>(sx + 2), static_cast<float>(runBottom - 4));
        };
        for (; px < right; px += 2)
            segment(px);
        segment(px);
    }
    // The pen advances to the measured right edge of the run.
    x = right;
}

} // namespace

HtmlTextExtent PaintHtmlText(Graphics& graphics, const TFont& baseFont, const std::string& text, const TRect& r,
                             const HtmlTextOptions& options)
{
    // A fresh layout is built for each call, so formatting state never carries over between calls.
    HtmlLayout layout(graphics, baseFont, options);
    return layout.run(text, r);
}

} // namespace qx
