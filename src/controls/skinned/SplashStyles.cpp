// The colour presets a style of the control family gives the splash's fill and its progress
// bar's fills (tsCustom leaves them as they are).

#include "controls/skinned/AdvSmoothSplashScreen.h"
#include "controls/skinned/SplashProgress.h"

#include <array>
#include <cstddef>

namespace {

// Colour, colour to, mirror, mirror to, border; a vertical mirror gradient or none.
struct FillColours
{
    // Every member is copied into the fill by apply, with verticalMirror deciding whether the
    // mirror gradient type is set.
    TColor color, to, mirror, mirrorTo, border;
    bool verticalMirror = false;
};

// Writes all five colours. A false verticalMirror leaves the fill's mirror gradient type as it was
// rather than resetting it.
void apply(TGDIPFill& fill, const FillColours& c)
{
    fill.SetColor(c.color);
    fill.SetColorTo(c.to);
    fill.SetColorMirror(c.mirror);
    fill.SetColorMirrorTo(c.mirrorTo);
    fill.SetBorderColor(c.border);
    if (c.verticalMirror)
        fill.SetGradientMirrorType(gtVertical);
}

struct SplashStyle
{
    TVokStyle style;
    FillColours fill;
};

// One row per style, holding TColor values. A style with no row, such as tsCustom, is not found
// and its colours stay as they are.
const std::array<SplashStyle, 15> kSplashStyles{{
    {tsOffice2003Blue, {0xFDEADA, 0xE4AE88, clNone, clNone, 0xDFD2C5}},
    {tsOffice2003Silver, {0xF7F3F3, 0xE6D8D8, clNone, clNone, 0x927476}},
    {tsOffice2003Olive, {0xCFF0EA, 0x8CC0B1, clNone, clNone, 0x6B7760}},
    {tsOffice2003Classic, {0xFFFFFF, 0xC9D1D5, clNone, clNone, 0x808080}},
    {tsOffice2007Luna, {0xFAF1E9, 0xEDD8C7, 0xEDD8C7, 0xFFF2E7, 0xE3B28D, true}},
    {tsOffice2007Obsidian, {0xCFC6C1, 0xC5BBB4, 0xC5BBB4, 0xECECE5, 0x000000, true}},
    {tsWindowsXP, {clBtnFace, clBtnFace, clNone, clNone, 0x000000}},
    {tsWhidbey, {0xFFFFFF, 0xD9E9EC, clNone, clNone, 0x828F92}},
    {tsOffice2007Silver, {0xF6F1EE, 0xE7DCD5, 0xE7DCD5, 0xF4F4EE, 0x74706F, true}},
    {tsWindowsVista, {0xFDF8F1, 0xFCEFD5, clNone, clNone, 0xFDDE99}},
    {tsWindows7, {0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xCEA27D}},
    {tsTerminal, {clBtnFace, clBtnFace, clNone, clNone, 0x808080}},
    {tsOffice2010Blue, {0xFDF6EF, 0xF0DAC7, clNone, clNone, 0xC7B29F}},
    {tsOffice2010Silver, {0xFFFFFF, 0xEDE5E0, clNone, clNone, 0xD2CDC8}},
    {tsOffice2010Black, {0xBFBFBF, 0x919191, clNone, clNone, 0x6D6D6D}},
}};

// The background's colour, colour to and border; the progress fill's colours (its mirror
// gradient vertical for every style but tsTerminal).
struct ProgressStyle
{
    TVokStyle style;
    TColor background, backgroundTo, backgroundBorder;
    FillColours progress;
};

// The border colour shared by most background rows below.
constexpr TColor kSilver = 0xC0C0C0;

// Fifteen rows. The Office 2010 rows give clNone as the progress colour-to, and only the Office
// 2007 rows set mirror colours.
const std::array<ProgressStyle, 15> kProgressStyles{{
    {tsOffice2003Blue, 0xFFD2AF, 0xFFD2AF, kSilver, {0xFCE1CB, 0xE0A57D, clNone, clNone, 0x962D00, true}},
    {tsOffice2003Silver, 0xE6D8D8, 0xE6D8D8, kSilver, {0xECE2E1, 0xB39698, clNone, clNone, 0x947C7C, true}},
    {tsOffice2003Olive, 0xCFF0EA, 0xCFF0EA, kSilver, {0xCFF0EA, 0x8CC0B1, clNone, clNone, 0x588060, true}},
    {tsOffice2003Classic, 0xF2F2F2, 0xF2F2F2, kSilver, {0xFFFFFF, 0xC9D1D5, clNone, clNone, 0x808080, true}},
    {tsOffice2007Luna, 0xFFD2AF, 0xFFD2AF, kSilver, {0xFFEFE3, 0xFFDDC4, 0xFFD1AD, 0xFFDBC0, 0xFFD1AD, true}},
    {tsOffice2007Obsidian, 0x5C534C, 0x5C534C, kSilver, {0xF9F8F8, 0xE4E2DF, 0xD1CBC7, 0xE2DEDB, 0x000000, true}},
    {tsWindowsXP, 0xB6B6B6, 0xB6B6B6, kSilver, {0xFFFFFF, clBtnFace, clNone, clNone, 0x000000, true}},
    {tsWhidbey, 0xF5F9FA, 0xF5F9FA, kSilver, {0xF5F9FA, 0xA8C0C0, clNone, clNone, 0x962D00, true}},
    {tsOffice2007Silver, 0xCAC1BA, 0xCAC1BA, kSilver, {0xFAEEEB, 0xE5DBD7, 0xE2D8D4, 0xD1C7C5, 0x000000, true}},
    {tsWindowsVista, 0xFDF8F1, 0xFDF8F1, 0xFDDE99, {0xFEF9F0, 0xFDF0D7, clNone, clNone, 0xFEDF9A, true}},
    {tsWindows7, 0xFDF8F1, 0xFDF8F1, 0xFDDE99, {0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xCEA27D, true}},
    {tsTerminal, clBtnFace, clBtnFace, 0x808080, {0xFFFFFF, 0xFFFFFF, clNone, clNone, 0x808080, false}},
    {tsOffice2010Blue, 0xFDF6EF, 0xF0DAC7, 0xC7B29F, {0xEDDBCD, clNone, clNone, clNone, 0x5B391E, true}},
    {tsOffice2010Silver, 0xFFD2AF, 0xFFD2AF, kSilver, {0xEDE9E5, clNone, clNone, clNone, 0x7C6D66, true}},
    {tsOffice2010Black, 0xBFBFBF, 0x919191, 0xD7D7D6, {0x828282, clNone, clNone, clNone, 0x6D6D6D, true}},
}};

// Linear search that returns the first row whose style matches, or nullptr when none does.
template <class Style, std::size_t N>
const Style* find(const std::array<Style, N>& styles, TVokStyle style)
{
    for (const Style& s : styles)
        if (s.style == style)
            return &s;
    return nullptr;
}

} // namespace

void TAdvSmoothSplashScreen::SetComponentStyle(TVokStyle Style)
{
    // This runs before the lookup, so even a style without a row switches the splash fill to a
    // vertical gradient.
    fill_->SetGradientType(gtVertical);
    if (const SplashStyle* s = find(kSplashStyles, Style))
        apply(*fill_, s->fill);
}

// Unlike the splash version, an unknown style returns before anything is touched.
void TAdvSplashProgressBar::SetComponentStyle(TVokStyle Style)
{
    const ProgressStyle* s = find(kProgressStyles, Style);
    if (!s)
        return;
    // The background gets only its colour, colour-to and border. Its mirror colours and gradient
    // types keep their values.
    TGDIPFill& background = Appearance().BackGroundFill();
    background.SetColor(s->background);
    background.SetColorTo(s->backgroundTo);
    background.SetBorderColor(s->backgroundBorder);
    apply(Appearance().ProgressFill(), s->progress);
}
