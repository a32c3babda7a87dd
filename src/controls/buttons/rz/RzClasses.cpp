/*
 * Registers the Rz controls, their enumerations and their published properties with the property
 * registry, once per process, through registerRzClasses. Each registerClass call names a class and
 * its base. The returned builder chains property, color, font, picture, object, component, strings
 * and event entries, each binding a name to a getter and setter with an optional default.
 * borderProperties adds a shared border set to the panel, label and border builders before their
 * own entries. Legacy names stay readable through a getter with a converting or no-op setter, and
 * are marked stored(false).
 */
#include "controls/buttons/rz/RzClasses.h"

#include "controls/buttons/rz/RzBmpBtn.h"
#include "controls/buttons/rz/RzBorder.h"
#include "controls/buttons/rz/RzButton.h"
#include "controls/buttons/rz/RzCmboBx.h"
#include "controls/buttons/rz/RzFrameController.h"
#include "controls/buttons/rz/RzLabel.h"
#include "controls/buttons/rz/RzPanel.h"
#include "controls/buttons/rz/RzShapeButton.h"
#include "platform/gui/PropertyRegistry.h"
#include "platform/gui/StandardClasses.h"

#include <mutex>

using qx::rz::TGradientDirection;
using enum qx::rz::TGradientDirection;

namespace qx {

namespace {

// Pairs each enumerator with its name string for every enum the Rz properties use. Prefixes repeat
// across enums: ts in TTextStyle and TTrapShape, gs in TRzGridStyle and TRzGroupBoxStyle, bs in
// TBrushStyle and TButtonStyle, and cp in TCenterPoint and TRzCaptionPosition. A name is therefore
// unique only within its own enum's list.
void registerEnums()
{
    // There are twelve frame styles. Several serve as defaults below: fsNone for BorderInner,
    // fsGroove for TRzBorder, fsStatus for TRzMeter and fsFlatBold for FrameHotStyle. fsLowered
    // and fsButtonUp are also the styles TRzButton's classic face passes to its edge painters.
    registerEnum<TFrameStyleEx>("TFrameStyleEx",
        {{"fsNone", fsNone}, {"fsFlat", fsFlat}, {"fsGroove", fsGroove}, {"fsBump", fsBump}, {"fsLowered", fsLowered},
         {"fsButtonDown", fsButtonDown}, {"fsRaised", fsRaised}, {"fsButtonUp", fsButtonUp}, {"fsStatus", fsStatus},
         {"fsPopup", fsPopup}, {"fsFlatBold", fsFlatBold}, {"fsFlatRounded", fsFlatRounded}});
    // BorderSides and FrameSides are built from these sides and default to kAllSides.
    registerEnum<TSide>("TSide", {{"sdLeft", sdLeft}, {"sdTop", sdTop}, {"sdRight", sdRight}, {"sdBottom", sdBottom}});
    // gdHorizontalEnd is the panel's default GradientDirection. It is also the direction
    // TRzButton's hot-track face passes to FillGradient and PaintGradientRing.
    registerEnum<TGradientDirection>("TGradientDirection",
        {{"gdDiagonalUp", gdDiagonalUp}, {"gdDiagonalDown", gdDiagonalDown}, {"gdHorizontalEnd", gdHorizontalEnd},
         {"gdHorizontalCenter", gdHorizontalCenter}, {"gdHorizontalBox", gdHorizontalBox},
         {"gdVerticalEnd", gdVerticalEnd}, {"gdVerticalCenter", gdVerticalCenter}, {"gdVerticalBox", gdVerticalBox},
         {"gdSquareBox", gdSquareBox}, {"gdBigSquareBox", gdBigSquareBox}});
    // TDirection feeds TRzMeter's Direction, which defaults to dirRight.
    registerEnum<TDirection>("TDirection", {{"dirUp", dirUp}, {"dirDown", dirDown}, {"dirLeft", dirLeft}, {"dirRight", dirRight}});
    // This is the panel's GradientColorStyle, which defaults to gcsSystem. GradientColorStart and
    // GradientColorStop default to clWhite and clBtnFace.
    registerEnum<TRzGradientColorStyle>("TRzGradientColorStyle",
        {{"gcsSystem", gcsSystem}, {"gcsMSOffice", gcsMSOffice}, {"gcsCustom", gcsCustom}});
    // vsWinXP is the panel default. vsGradient is the value the legacy UseGradients property reads
    // and writes.
    registerEnum<TRzVisualStyle>("TRzVisualStyle", {{"vsClassic", vsClassic}, {"vsWinXP", vsWinXP}, {"vsGradient", vsGradient}});
    // TTextStyle picks the caption effect in TRzCustomButton::DrawCaption. tsRaised, tsRecessed
    // and tsShadow add offset copies, while tsNormal draws the text once; TRzLabel and TRzButton
    // both default to tsNormal.
    registerEnum<TTextStyle>("TTextStyle",
        {{"tsNormal", tsNormal}, {"tsRaised", tsRaised}, {"tsRecessed", tsRecessed}, {"tsShadow", tsShadow}});
    // This drives DrawCaption's vertical placement. avTop keeps the top edge, avCenter centers the
    // measured height, and avBottom puts the text's top one pixel higher than its height alone
    // would need.
    registerEnum<TAlignmentVertical>("TAlignmentVertical", {{"avTop", avTop}, {"avCenter", avCenter}, {"avBottom", avBottom}});
    // fpXPThemes is the default on both TRzFrameController and TRzComboBox.
    registerEnum<TFramingPreference>("TFramingPreference", {{"fpCustomFraming", fpCustomFraming}, {"fpXPThemes", fpXPThemes}});
    // htctActual is TRzButton's default. In the hot-track face it rings with the hot-track color
    // itself, while the other value goes through a contrasting hue.
    registerEnum<TRzHotTrackColorType>("TRzHotTrackColorType", {{"htctComplement", htctComplement}, {"htctActual", htctActual}});
    // TTrapDirect and TTrapShape feed TRzMeter's trapezoid settings, which default to
    // tdLargeToSmall and tsCenter.
    registerEnum<TTrapDirect>("TTrapDirect", {{"tdLargeToSmall", tdLargeToSmall}, {"tdSmallToLarge", tdSmallToLarge}});
    registerEnum<TTrapShape>("TTrapShape", {{"tsLeft", tsLeft}, {"tsCenter", tsCenter}, {"tsRight", tsRight}});
    // The grid style applies to TRzPanel and defaults to gsDots. The group box styles below
    // default to gsFlat on TRzGroupBox.
    registerEnum<TRzGridStyle>("TRzGridStyle", {{"gsDots", gsDots}, {"gsDottedLines", gsDottedLines}, {"gsSolidLines", gsSolidLines}});
    registerEnum<TRzGroupBoxStyle>("TRzGroupBoxStyle",
        {{"gsStandard", gsStandard}, {"gsCustom", gsCustom}, {"gsTopLine", gsTopLine}, {"gsFlat", gsFlat},
         {"gsBanner", gsBanner}, {"gsUnderline", gsUnderline}});
    // The meter type and shape default to mtLED and msRectangular.
    registerEnum<TRzMeterType>("TRzMeterType", {{"mtNormal", mtNormal}, {"mtBar3D", mtBar3D}, {"mtLED", mtLED}});
    registerEnum<TRzMeterShape>("TRzMeterShape", {{"msRectangular", msRectangular}, {"msTrapezoidal", msTrapezoidal}});
    // This platform enum is registered here for TRzMeter's BrushStyle property. TRzButton's
    // drawing also switches between bsClear and bsSolid.
    registerEnum<TBrushStyle>("TBrushStyle",
        {{"bsSolid", bsSolid}, {"bsClear", bsClear}, {"bsHorizontal", bsHorizontal}, {"bsVertical", bsVertical},
         {"bsFDiagonal", bsFDiagonal}, {"bsBDiagonal", bsBDiagonal}, {"bsCross", bsCross}, {"bsDiagCross", bsDiagCross}});
    registerEnum<TButtonBorder>("TButtonBorder", {{"bbNone", bbNone}, {"bbSingle", bbSingle}, {"bbButton", bbButton}});
    // TBtnSize, TButtonStyle and TButtonLayout feed TRzBmpButton's ButtonSize, ButtonStyle and
    // Layout, which default to bszButtonToBitmap, bsAutoDetect and blGlyphLeft.
    registerEnum<TBtnSize>("TBtnSize",
        {{"bszNeither", bszNeither}, {"bszButtonToBitmap", bszButtonToBitmap}, {"bszStretchToButton", bszStretchToButton},
         {"bszTileToButton", bszTileToButton}});
    registerEnum<TButtonStyle>("TButtonStyle", {{"bsAutoDetect", bsAutoDetect}, {"bsWin31", bsWin31}, {"bsNew", bsNew}});
    registerEnum<TButtonLayout>("TButtonLayout",
        {{"blGlyphLeft", blGlyphLeft}, {"blGlyphRight", blGlyphRight}, {"blGlyphTop", blGlyphTop}, {"blGlyphBottom", blGlyphBottom}});
    // The nine positions serve TRzLabel's CenterPoint, which defaults to cpCenter.
    registerEnum<TCenterPoint>("TCenterPoint",
        {{"cpUpperLeft", cpUpperLeft}, {"cpUpperCenter", cpUpperCenter}, {"cpUpperRight", cpUpperRight},
         {"cpLeftCenter", cpLeftCenter}, {"cpCenter", cpCenter}, {"cpRightCenter", cpRightCenter},
         {"cpLowerLeft", cpLowerLeft}, {"cpLowerCenter", cpLowerCenter}, {"cpLowerRight", cpLowerRight}});
    // TRotation and TRzCondenseCaption back TRzLabel's Rotation and CondenseCaption. Both default
    // to their first listed value, roNone and ccNone.
    registerEnum<TRotation>("TRotation", {{"roNone", roNone}, {"roFlat", roFlat}, {"roCurve", roCurve}});
    registerEnum<TRzCondenseCaption>("TRzCondenseCaption", {{"ccNone", ccNone}, {"ccAtEnd", ccAtEnd}, {"ccWithinPath", ccWithinPath}});
    // TRzPathType selects TRzRegIniFile's PathType, which defaults to ptIniFile.
    registerEnum<TRzPathType>("TRzPathType", {{"ptIniFile", ptIniFile}, {"ptRegistry", ptRegistry}});
    // These feed TRzRegIniFile's RegKey and RegAccess. Their defaults below are hkeyCurrentUser
    // and a TRzRegAccess built from keyAllAccess.
    registerEnum<TRzRegKey>("TRzRegKey",
        {{"hkeyClassesRoot", hkeyClassesRoot}, {"hkeyCurrentUser", hkeyCurrentUser}, {"hkeyLocalMachine", hkeyLocalMachine},
         {"hkeyUsers", hkeyUsers}, {"hkeyPerformanceData", hkeyPerformanceData}, {"hkeyCurrentConfig", hkeyCurrentConfig},
         {"hkeyDynData", hkeyDynData}});
    registerEnum<TRzRegAccessKey>("TRzRegAccessKey",
        {{"keyQueryValue", keyQueryValue}, {"keySetValue", keySetValue}, {"keyCreateSubKey", keyCreateSubKey},
         {"keyEnumerateSubKeys", keyEnumerateSubKeys}, {"keyNotify", keyNotify}, {"keyCreateLink", keyCreateLink},
         {"keyRead", keyRead}, {"keyWrite", keyWrite}, {"keyExecute", keyExecute}, {"keyAllAccess", keyAllAccess}});
    // TRzSpecialFolder and TRzIniFileEncoding feed TRzRegIniFile's SpecialFolder and FileEncoding,
    // which default to sfNone and feDefault.
    registerEnum<TRzSpecialFolder>("TRzSpecialFolder",
        {{"sfNone", sfNone}, {"sfUserAppDataRoaming", sfUserAppDataRoaming}, {"sfUserAppDataLocal", sfUserAppDataLocal},
         {"sfUserDocuments", sfUserDocuments}, {"sfProgramData", sfProgramData}});
    registerEnum<TRzIniFileEncoding>("TRzIniFileEncoding", {{"feDefault", feDefault}, {"feUTF8", feUTF8}, {"feUnicode", feUnicode}});
    // cpCentered is TRzShapeButton's default CaptionPosition, and CaptionX and CaptionY default to
    // 0.
    registerEnum<TRzCaptionPosition>("TRzCaptionPosition", {{"cpCentered", cpCentered}, {"cpXY", cpXY}});
}

/// The border properties the panel, label and border share.
template <class C>
void borderProperties(ClassBuilder<C>& b)
{
    // C must provide every accessor named here. The template is applied to TRzCustomPanel,
    // TRzLabel and TRzBorder, so all three share these names and defaults, such as BevelWidth 1,
    // BorderWidth 0 and FlatColorAdjustment 30. The template keyword before component is required
    // because component is a member template called on the dependent ClassBuilder<C>.
    b.property("BevelWidth", &C::BevelWidth, &C::SetBevelWidth).defaultValue(1)
        .property("BorderInner", &C::BorderInner, &C::SetBorderInner).defaultValue(fsNone)
        .property("BorderSides", &C::BorderSides, &C::SetBorderSides).defaultValue(kAllSides)
        .color("BorderColor", &C::BorderColor, &C::SetBorderColor).colorDefault(clBtnFace)
        .color("BorderHighlight", &C::BorderHighlight, &C::SetBorderHighlight).colorDefault(clBtnHighlight)
        .color("BorderShadow", &C::BorderShadow, &C::SetBorderShadow).colorDefault(clBtnShadow)
        .property("BorderWidth", &C::BorderWidth, &C::SetBorderWidth).defaultValue(0)
        .color("FlatColor", &C::FlatColor, &C::SetFlatColor).colorDefault(clBtnShadow)
        .property("FlatColorAdjustment", &C::FlatColorAdjustment, &C::SetFlatColorAdjustment).defaultValue(30)
        .property("FrameControllerNotifications", &C::FrameControllerNotifications, &C::SetFrameControllerNotifications)
        .defaultValue(std::uint16_t{0xFFFF})
        .template component<TRzFrameController>("FrameController", &C::FrameController, &C::SetFrameController);
}

// Returns a setter that accepts a value of any type and discards it. A property can then be
// registered with a setter even though writes to it have no effect, as the FrameSides and
// ThemeAware entries do.
template <class C>
auto ignored()
{
    return [](C&, const auto&) {};
}

// Registers panels and group boxes, each base before the classes derived from it.
void registerPanels()
{
    // The builder is kept in a variable so borderProperties can add the shared set before the
    // panel's own chain continues on the same builder.
    auto panel = registerClass<TRzCustomPanel, TCustomControl>("TRzCustomPanel");
    borderProperties(panel);
    // The chain ends with three legacy entries, all marked stored(false). FrameSides reads
    // BorderSides and ignores writes. ThemeAware always reads true and ignores writes.
    // UseGradients reads true when VisualStyle is vsGradient; writing true sets vsGradient, and
    // writing false leaves the style unchanged.
    panel.property("GradientColorStyle", &TRzCustomPanel::GradientColorStyle, &TRzCustomPanel::SetGradientColorStyle).defaultValue(gcsSystem)
        .color("GradientColorStart", &TRzCustomPanel::GradientColorStart, &TRzCustomPanel::SetGradientColorStart).colorDefault(clWhite)
        .color("GradientColorStop", &TRzCustomPanel::GradientColorStop, &TRzCustomPanel::SetGradientColorStop).colorDefault(clBtnFace)
        .property("GradientDirection", &TRzCustomPanel::GradientDirection, &TRzCustomPanel::SetGradientDirection).defaultValue(gdHorizontalEnd)
        .property("ShowDockClientCaptions", &TRzCustomPanel::ShowDockClientCaptions, &TRzCustomPanel::SetShowDockClientCaptions).defaultValue(true)
        .property("DockSite", &TRzCustomPanel::DockSite, &TRzCustomPanel::SetDockSite).defaultValue(false)
        .property("DoubleBuffered", &TRzCustomPanel::DoubleBuffered, &TRzCustomPanel::SetDoubleBuffered).defaultValue(false)
        .property("Transparent", &TRzCustomPanel::Transparent, &TRzCustomPanel::SetTransparent).defaultValue(false)
        .property("VisualStyle", &TRzCustomPanel::VisualStyle, &TRzCustomPanel::SetVisualStyle).defaultValue(vsWinXP)
        .property("FrameSides", &TRzCustomPanel::BorderSides, ignored<TRzCustomPanel>()).stored(false)
        .property("ThemeAware", [](const TRzCustomPanel&) { return true; }, ignored<TRzCustomPanel>()).stored(false)
        .property("UseGradients", [](const TRzCustomPanel& p) { return p.VisualStyle() == vsGradient; },
                  [](TRzCustomPanel& p, bool v) { if (v) p.SetVisualStyle(vsGradient); }).stored(false)
        .event("OnPaint", &TRzCustomPanel::OnPaint);

    // TRzPanel adds its own Alignment, AlignmentVertical and BorderOuter, defaulting to taCenter,
    // avCenter and fsRaised. The grid size defaults are typed as std::uint16_t rather than int.
    registerClass<TRzPanel, TRzCustomPanel>("TRzPanel")
        .property("Alignment", &TRzPanel::Alignment, &TRzPanel::SetAlignment).defaultValue(taCenter)
        .property("AlignmentVertical", &TRzPanel::AlignmentVertical, &TRzPanel::SetAlignmentVertical).defaultValue(avCenter)
        .property("BorderOuter", &TRzPanel::BorderOuter, &TRzPanel::SetBorderOuter).defaultValue(fsRaised)
        .property("FullRepaint", &TRzPanel::FullRepaint, &TRzPanel::SetFullRepaint).defaultValue(true)
        .color("GridColor", &TRzPanel::GridColor, &TRzPanel::SetGridColor).colorDefault(clBtnShadow)
        .property("GridStyle", &TRzPanel::GridStyle, &TRzPanel::SetGridStyle).defaultValue(gsDots)
        .property("GridXSize", &TRzPanel::GridXSize, &TRzPanel::SetGridXSize).defaultValue(std::uint16_t{8})
        .property("GridYSize", &TRzPanel::GridYSize, &TRzPanel::SetGridYSize).defaultValue(std::uint16_t{8})
        .property("Locked", &TRzPanel::Locked, &TRzPanel::SetLocked).defaultValue(false)
        .property("PaintClientArea", &TRzPanel::PaintClientArea, &TRzPanel::SetPaintClientArea).defaultValue(true)
        .property("ShowGrid", &TRzPanel::ShowGrid, &TRzPanel::SetShowGrid).defaultValue(false)
        .property("TextMargin", &TRzPanel::TextMargin, &TRzPanel::SetTextMargin).defaultValue(0)
        .property("TextMarginVertical", &TRzPanel::TextMarginVertical, &TRzPanel::SetTextMarginVertical).defaultValue(0)
        .property("UseDockManager", &TRzPanel::UseDockManager, &TRzPanel::SetUseDockManager).defaultValue(true)
        .property("WordWrap", &TRzPanel::WordWrap, &TRzPanel::SetWordWrap).defaultValue(true);

    // Registers no properties. It sits between TRzCustomPanel and TRzGroupBox in the registered
    // hierarchy.
    registerClass<TRzCustomGroupBox, TRzCustomPanel>("TRzCustomGroupBox");
    // TRzGroupBox derives from TRzCustomGroupBox, not TRzPanel. It therefore registers its own
    // Alignment and BorderOuter with different defaults, taLeftJustify and fsNone, plus a Height
    // default of 105.
    registerClass<TRzGroupBox, TRzCustomGroupBox>("TRzGroupBox")
        .property("Alignment", &TRzGroupBox::Alignment, &TRzGroupBox::SetAlignment).defaultValue(taLeftJustify)
        .property("BorderOuter", &TRzGroupBox::BorderOuter, &TRzGroupBox::SetBorderOuter).defaultValue(fsNone)
        .property("BannerHeight", &TRzGroupBox::BannerHeight, &TRzGroupBox::SetBannerHeight).defaultValue(0)
        .font("CaptionFont", &TRzGroupBox::CaptionFont, &TRzGroupBox::SetCaptionFont)
        .property("GroupStyle", &TRzGroupBox::GroupStyle, &TRzGroupBox::SetGroupStyle).defaultValue(gsFlat)
        .property("Height", &TRzGroupBox::Height, &TRzGroupBox::SetHeight).defaultValue(105);
}

// Registers the label, the border and the meter, with TRzBorder registered before TRzMeter, which
// names it as base.
void registerLabelAndBorder()
{
    // TRzLabel builds on the platform TLabel and gets the shared border set first. Its FrameSides
    // is the same read-only BorderSides alias the panel uses.
    auto label = registerClass<TRzLabel, TLabel>("TRzLabel");
    borderProperties(label);
    label.property("Angle", &TRzLabel::Angle, &TRzLabel::SetAngle).defaultValue(0)
        .property("Blinking", &TRzLabel::Blinking, &TRzLabel::SetBlinking).defaultValue(false)
        .color("BlinkColor", &TRzLabel::BlinkColor, &TRzLabel::SetBlinkColor).colorDefault(clHighlight)
        .property("BlinkIntervalOff", &TRzLabel::BlinkIntervalOff, &TRzLabel::SetBlinkIntervalOff).defaultValue(std::uint16_t{500})
        .property("BlinkIntervalOn", &TRzLabel::BlinkIntervalOn, &TRzLabel::SetBlinkIntervalOn).defaultValue(std::uint16_t{500})
        .property("BorderOuter", &TRzLabel::BorderOuter, &TRzLabel::SetBorderOuter).defaultValue(fsNone)
        .property("CondenseCaption", &TRzLabel::CondenseCaption, &TRzLabel::SetCondenseCaption).defaultValue(ccNone)
        .property("CenterPoint", &TRzLabel::CenterPoint, &TRzLabel::SetCenterPoint).defaultValue(cpCenter)
        .color("FlyByColor", &TRzLabel::FlyByColor, &TRzLabel::SetFlyByColor).colorDefault(clHighlight)
        .property("FlyByEnabled", &TRzLabel::FlyByEnabled, &TRzLabel::SetFlyByEnabled).defaultValue(false)
        .property("LightTextStyle", &TRzLabel::LightTextStyle, &TRzLabel::SetLightTextStyle).defaultValue(false)
        .property("Rotation", &TRzLabel::Rotation, &TRzLabel::SetRotation).defaultValue(roNone)
        .color("HighlightColor", &TRzLabel::HighlightColor, &TRzLabel::SetHighlightColor).colorDefault(clBtnHighlight)
        .color("ShadowColor", &TRzLabel::ShadowColor, &TRzLabel::SetShadowColor).colorDefault(clBtnShadow)
        .property("ShadowDepth", &TRzLabel::ShadowDepth, &TRzLabel::SetShadowDepth).defaultValue(2)
        .property("TextMargin", &TRzLabel::TextMargin, &TRzLabel::SetTextMargin).defaultValue(0)
        .property("TextStyle", &TRzLabel::TextStyle, &TRzLabel::SetTextStyle).defaultValue(tsNormal)
        .color("Color", &TRzLabel::Color, &TRzLabel::SetColor).colorDefault(clBtnFace)
        .property("FrameSides", &TRzLabel::BorderSides, ignored<TRzLabel>()).stored(false);

    // TRzBorder is a TGraphicControl that gets the shared border set and adds only BorderOuter,
    // which defaults to fsGroove.
    auto border = registerClass<TRzBorder, TGraphicControl>("TRzBorder");
    borderProperties(border);
    border.property("BorderOuter", &TRzBorder::BorderOuter, &TRzBorder::SetBorderOuter).defaultValue(fsGroove);

    // TRzMeter derives from TRzBorder and re-registers BorderOuter with default fsStatus. The
    // three segment bands are stored by index: lambdas map Seg1 to Seg3 onto indices 0 to 2
    // through SegCount, SetSegCount, SegColor and SetSegColor, with defaults of 5 green, 3 yellow
    // and 2 red segments.
    registerClass<TRzMeter, TRzBorder>("TRzMeter")
        .property("Direction", &TRzMeter::Direction, &TRzMeter::SetDirection).defaultValue(dirRight)
        .picture("Bitmap", &TRzMeter::BitmapResource, &TRzMeter::SetBitmapResource)
        .property("BrushStyle", &TRzMeter::BrushStyle, &TRzMeter::SetBrushStyle)
        .property("Min", &TRzMeter::Min, &TRzMeter::SetMin).defaultValue(0)
        .property("Max", &TRzMeter::Max, &TRzMeter::SetMax).defaultValue(100)
        .property("Value", &TRzMeter::Value, &TRzMeter::SetValue).defaultValue(0)
        .color("BackColor", &TRzMeter::BackColor, &TRzMeter::SetBackColor).colorDefault(clBlack)
        .color("BarColor", &TRzMeter::BarColor, &TRzMeter::SetBarColor).colorDefault(clRed)
        .property("MeterType", &TRzMeter::MeterType, &TRzMeter::SetMeterType).defaultValue(mtLED)
        .property("MeterShape", &TRzMeter::MeterShape, &TRzMeter::SetMeterShape).defaultValue(msRectangular)
        .property("ShowPercent", &TRzMeter::ShowPercent, &TRzMeter::SetShowPercent).defaultValue(true)
        .property("SegSpacing", &TRzMeter::SegSpacing, &TRzMeter::SetSegSpacing).defaultValue(2)
        .color("SegOffColor", &TRzMeter::SegOffColor, &TRzMeter::SetSegOffColor).colorDefault(clBlack)
        .property("Seg1Count", [](const TRzMeter& m) { return m.SegCount(0); }, [](TRzMeter& m, int v) { m.SetSegCount(0, v); }).defaultValue(5)
        .color("Seg1Color", [](const TRzMeter& m) { return m.SegColor(0); }, [](TRzMeter& m, TColor v) { m.SetSegColor(0, v); }).colorDefault(clGreen)
        .property("Seg2Count", [](const TRzMeter& m) { return m.SegCount(1); }, [](TRzMeter& m, int v) { m.SetSegCount(1, v); }).defaultValue(3)
        .color("Seg2Color", [](const TRzMeter& m) { return m.SegColor(1); }, [](TRzMeter& m, TColor v) { m.SetSegColor(1, v); }).colorDefault(clYellow)
        .property("Seg3Count", [](const TRzMeter& m) { return m.SegCount(2); }, [](TRzMeter& m, int v) { m.SetSegCount(2, v); }).defaultValue(2)
        .color("Seg3Color", [](const TRzMeter& m) { return m.SegColor(2); }, [](TRzMeter& m, TColor v) { m.SetSegColor(2, v); }).colorDefault(clRed)
        .property("TrapezoidDir", &TRzMeter::TrapezoidDir, &TRzMeter::SetTrapezoidDir).defaultValue(tdLargeToSmall)
        .property("TrapezoidMin", &TRzMeter::TrapezoidMin, &TRzMeter::SetTrapezoidMin).defaultValue(6)
        .property("TrapezoidShape", &TRzMeter::TrapezoidShape, &TRzMeter::SetTrapezoidShape).defaultValue(tsCenter)
        .property("BorderOuter", &TRzMeter::BorderOuter, &TRzMeter::SetBorderOuter).defaultValue(fsStatus)
        .color("Color", &TRzMeter::Color, &TRzMeter::SetColor).colorDefault(clWindow)
        .property("Height", &TRzMeter::Height, &TRzMeter::SetHeight).defaultValue(30)
        .property("Width", &TRzMeter::Width, &TRzMeter::SetWidth).defaultValue(150)
        .property("ParentColor", &TRzMeter::ParentColor, &TRzMeter::SetParentColor).defaultValue(true);
}

// Registers the bitmap set, the bitmap button, TRzButton with its base, and the shape button.
void registerButtons()
{
    using K = TRzButtonBitmaps::Kind;
    // TRzButtonBitmaps is registered with no base class and is reached through TRzBmpButton's
    // Bitmaps object property.
    auto pictures = registerClass<TRzButtonBitmaps>("TRzButtonBitmaps");
    const std::pair<const char*, K> kinds[] = {{"Disabled", K::kDisabled}, {"Down", K::kDown}, {"StayDown", K::kStayDown},
                                               {"Hot", K::kHot}, {"Up", K::kUp}, {"UpAndFocused", K::kUpAndFocused}};
    for (const auto& [name, kind] : kinds) {
        // Each iteration copies the kind into k, and both lambdas capture k by value. Each picture
        // property therefore keeps its own kind for PictureName and SetPictureName after the loop
        // moves on.
        const K k = kind;
        pictures.picture(name, [k](const TRzButtonBitmaps& b) { return b.PictureName(k); },
                         [k](TRzButtonBitmaps& b, const std::string& v) { b.SetPictureName(k, v); });
    }
    pictures.color("TransparentColor", &TRzButtonBitmaps::TransparentColor, &TRzButtonBitmaps::SetTransparentColor);

    // TRzBmpButton registers group properties with the same names as TRzButton: AllowAllUp,
    // GroupIndex and Down. They default to false, 0 and false, so a new button starts ungrouped.
    // Margin defaults to -1 and Spacing to 4.
    registerClass<TRzBmpButton, TCustomControl>("TRzBmpButton")
        .property("AllowAllUp", &TRzBmpButton::AllowAllUp, &TRzBmpButton::SetAllowAllUp).defaultValue(false)
        .property("CaptionDownOffset", &TRzBmpButton::CaptionDownOffset, &TRzBmpButton::SetCaptionDownOffset).defaultValue(1)
        .property("ModalResult", &TRzBmpButton::ModalResult, &TRzBmpButton::SetModalResult).defaultValue(0)
        .property("GroupIndex", &TRzBmpButton::GroupIndex, &TRzBmpButton::SetGroupIndex).defaultValue(0)
        .property("Down", &TRzBmpButton::Down, &TRzBmpButton::SetDown).defaultValue(false)
        .object("Bitmaps", &TRzBmpButton::Bitmaps)
        .property("ButtonBorder", &TRzBmpButton::ButtonBorder, &TRzBmpButton::SetButtonBorder).defaultValue(bbNone)
        .property("ShowDownPattern", &TRzBmpButton::ShowDownPattern, &TRzBmpButton::SetShowDownPattern).defaultValue(true)
        .property("ShowFocus", &TRzBmpButton::ShowFocus, &TRzBmpButton::SetShowFocus).defaultValue(true)
        .property("ButtonSize", &TRzBmpButton::ButtonSize, &TRzBmpButton::SetButtonSize).defaultValue(bszButtonToBitmap)
        .property("ButtonStyle", &TRzBmpButton::ButtonStyle, &TRzBmpButton::SetButtonStyle).defaultValue(bsAutoDetect)
        .property("Layout", &TRzBmpButton::Layout, &TRzBmpButton::SetLayout).defaultValue(blGlyphLeft)
        .property("Margin", &TRzBmpButton::Margin, &TRzBmpButton::SetMargin).defaultValue(-1)
        .property("Spacing", &TRzBmpButton::Spacing, &TRzBmpButton::SetSpacing).defaultValue(4)
        .property("Height", &TRzBmpButton::Height, &TRzBmpButton::SetHeight).defaultValue(30)
        .property("Width", &TRzBmpButton::Width, &TRzBmpButton::SetWidth).defaultValue(80)
        .property("ParentFont", &TRzBmpButton::ParentFont, &TRzBmpButton::SetParentFont).defaultValue(true)
        .property("TabStop", &TRzBmpButton::TabStop, &TRzBmpButton::SetTabStop).defaultValue(true);

    // Registered with no properties, before TRzButton names it as base.
    registerClass<TRzCustomButton, TCustomControl>("TRzCustomButton");
    // The Width 75, Height 25, Color clBtnFace and TabStop true defaults match what the TRzButton
    // and TRzCustomButton constructors set. FrameFlat is a stored(false) alias that reads and
    // writes HotTrack, so writing it goes through SetHotTrack.
    registerClass<TRzButton, TRzCustomButton>("TRzButton")
        .property("Alignment", &TRzButton::Alignment, &TRzButton::SetAlignment).defaultValue(taCenter)
        .property("AllowAllUp", &TRzButton::AllowAllUp, &TRzButton::SetAllowAllUp).defaultValue(false)
        .property("Cancel", &TRzButton::Cancel, &TRzButton::SetCancel).defaultValue(false)
        .property("Default", &TRzButton::Default, &TRzButton::SetDefault).defaultValue(false)
        .property("DropDownOnEnter", &TRzButton::DropDownOnEnter, &TRzButton::SetDropDownOnEnter).defaultValue(true)
        .property("GroupIndex", &TRzButton::GroupIndex, &TRzButton::SetGroupIndex).defaultValue(0)
        .property("Down", &TRzButton::Down, &TRzButton::SetDown).defaultValue(false)
        .color("FrameColor", &TRzButton::FrameColor, &TRzButton::SetFrameColor).colorDefault(cl3DDkShadow)
        .property("ModalResult", &TRzButton::ModalResult, &TRzButton::SetModalResult).defaultValue(0)
        .property("ShowDownPattern", &TRzButton::ShowDownPattern, &TRzButton::SetShowDownPattern).defaultValue(true)
        .property("ShowFocusRect", &TRzButton::ShowFocusRect, &TRzButton::SetShowFocusRect).defaultValue(true)
        .property("AlignmentVertical", &TRzButton::AlignmentVertical, &TRzButton::SetAlignmentVertical).defaultValue(avCenter)
        .color("HighlightColor", &TRzButton::HighlightColor, &TRzButton::SetHighlightColor).colorDefault(clHighlight)
        .property("HotTrack", &TRzButton::HotTrack, &TRzButton::SetHotTrack).defaultValue(false)
        .color("HotTrackColor", &TRzButton::HotTrackColor, &TRzButton::SetHotTrackColor).colorDefault(0x149BF0)
        .property("HotTrackColorType", &TRzButton::HotTrackColorType, &TRzButton::SetHotTrackColorType).defaultValue(htctActual)
        .property("LightTextStyle", &TRzButton::LightTextStyle, &TRzButton::SetLightTextStyle).defaultValue(false)
        .color("TextHighlightColor", &TRzButton::TextHighlightColor, &TRzButton::SetTextHighlightColor).colorDefault(clBtnHighlight)
        .color("TextShadowColor", &TRzButton::TextShadowColor, &TRzButton::SetTextShadowColor).colorDefault(clBtnShadow)
        .property("TextShadowDepth", &TRzButton::TextShadowDepth, &TRzButton::SetTextShadowDepth).defaultValue(2)
        .property("TextStyle", &TRzButton::TextStyle, &TRzButton::SetTextStyle).defaultValue(tsNormal)
        .property("ThemeAware", &TRzButton::ThemeAware, &TRzButton::SetThemeAware).defaultValue(true)
        .color("Color", &TRzButton::Color, &TRzButton::SetColor).colorDefault(clBtnFace)
        .property("Height", &TRzButton::Height, &TRzButton::SetHeight).defaultValue(25)
        .property("Width", &TRzButton::Width, &TRzButton::SetWidth).defaultValue(75)
        .property("TabStop", &TRzButton::TabStop, &TRzButton::SetTabStop).defaultValue(true)
        .property("FrameFlat", &TRzButton::HotTrack, &TRzButton::SetHotTrack).stored(false);

    // TRzShapeButton is a TGraphicControl. AutoSize, PreciseClick and PreciseShowHint default to
    // true, and ParentFont follows the same pattern as TRzBmpButton.
    registerClass<TRzShapeButton, TGraphicControl>("TRzShapeButton")
        .property("AutoSize", &TRzShapeButton::AutoSize, &TRzShapeButton::SetAutoSize).defaultValue(true)
        .color("BevelHighlightColor", &TRzShapeButton::BevelHighlightColor, &TRzShapeButton::SetBevelHighlightColor).colorDefault(clBtnHighlight)
        .color("BevelShadowColor", &TRzShapeButton::BevelShadowColor, &TRzShapeButton::SetBevelShadowColor).colorDefault(clBtnShadow)
        .property("BevelWidth", &TRzShapeButton::BevelWidth, &TRzShapeButton::SetBevelWidth).defaultValue(2)
        .picture("Bitmap", &TRzShapeButton::BitmapResource, &TRzShapeButton::SetBitmapResource)
        .property("BorderStyle", &TRzShapeButton::BorderStyle, &TRzShapeButton::SetBorderStyle).defaultValue(bsSingle)
        .color("BorderColor", &TRzShapeButton::BorderColor, &TRzShapeButton::SetBorderColor).colorDefault(cl3DDkShadow)
        .property("PreciseClick", &TRzShapeButton::PreciseClick, &TRzShapeButton::SetPreciseClick).defaultValue(true)
        .property("PreciseShowHint", &TRzShapeButton::PreciseShowHint, &TRzShapeButton::SetPreciseShowHint).defaultValue(true)
        .property("CaptionPosition", &TRzShapeButton::CaptionPosition, &TRzShapeButton::SetCaptionPosition).defaultValue(cpCentered)
        .property("CaptionX", &TRzShapeButton::CaptionX, &TRzShapeButton::SetCaptionX).defaultValue(0)
        .property("CaptionY", &TRzShapeButton::CaptionY, &TRzShapeButton::SetCaptionY).defaultValue(0)
        .property("ParentFont", &TRzShapeButton::ParentFont, &TRzShapeButton::SetParentFont).defaultValue(true);
}

// TRzRegIniFile is registered ahead of TRzFrameController, whose RegIniFile component property
// refers to it.
void registerSettings()
{
    registerClass<TRzRegIniFile, TComponent>("TRzRegIniFile")
        .property("FileEncoding", &TRzRegIniFile::FileEncoding, &TRzRegIniFile::SetFileEncoding).defaultValue(feDefault)
        .property("Path", &TRzRegIniFile::Path, &TRzRegIniFile::SetPath).defaultValue(std::string())
        .property("PathType", &TRzRegIniFile::PathType, &TRzRegIniFile::SetPathType).defaultValue(ptIniFile)
        .property("RegKey", &TRzRegIniFile::RegKey, &TRzRegIniFile::SetRegKey).defaultValue(hkeyCurrentUser)
        .property("RegAccess", &TRzRegIniFile::RegAccess, &TRzRegIniFile::SetRegAccess).defaultValue(TRzRegAccess{keyAllAccess})
        .property("SpecialFolder", &TRzRegIniFile::SpecialFolder, &TRzRegIniFile::SetSpecialFolder).defaultValue(sfNone);

    using F = TRzFrameController;
    // TRzFrameController registers the framing properties that TRzComboBox also registers, with
    // matching names and matching defaults except FlatButtons, which is true here and false on the
    // combo box. The last three entries accept legacy names. FrameFlat and FrameFocusStyle read
    // FrameHotTrack and FrameHotStyle and write through ReadOldFrameFlat and
    // ReadOldFrameFocusStyle, while FrameFlatStyle reads FrameStyle and discards writes.
    registerClass<F, TComponent>("TRzFrameController")
        .color("Color", &F::Color, &F::SetColor).colorDefault(clWindow)
        .color("DisabledColor", &F::DisabledColor, &F::SetDisabledColor).colorDefault(clBtnFace)
        .color("ReadOnlyColor", &F::ReadOnlyColor, &F::SetReadOnlyColor).colorDefault(clInfoBk)
        .property("ReadOnlyColorOnFocus", &F::ReadOnlyColorOnFocus, &F::SetReadOnlyColorOnFocus).defaultValue(false)
        .color("FlatButtonColor", &F::FlatButtonColor, &F::SetFlatButtonColor).colorDefault(clBtnFace)
        .property("FlatButtons", &F::FlatButtons, &F::SetFlatButtons).defaultValue(true)
        .color("FocusColor", &F::FocusColor, &F::SetFocusColor).colorDefault(clWindow)
        .color("FrameColor", &F::FrameColor, &F::SetFrameColor).colorDefault(clBtnShadow)
        .color("FrameHotColor", &F::FrameHotColor, &F::SetFrameHotColor).colorDefault(clBtnShadow)
        .property("FrameHotStyle", &F::FrameHotStyle, &F::SetFrameHotStyle).defaultValue(fsFlatBold)
        .property("FrameHotTrack", &F::FrameHotTrack, &F::SetFrameHotTrack).defaultValue(false)
        .property("FrameSides", &F::FrameSides, &F::SetFrameSides).defaultValue(kAllSides)
        .property("FrameStyle", &F::FrameStyle, &F::SetFrameStyle).defaultValue(fsFlat)
        .property("FrameVisible", &F::FrameVisible, &F::SetFrameVisible).defaultValue(false)
        .property("FramingPreference", &F::FramingPreference, &F::SetFramingPreference).defaultValue(fpXPThemes)
        .property("ParentColor", &F::ParentColor, &F::SetParentColor).defaultValue(false)
        .component<TRzRegIniFile>("RegIniFile", &F::RegIniFile, &F::SetRegIniFile)
        .property("FrameFlat", &F::FrameHotTrack, &F::ReadOldFrameFlat).stored(false)
        .property("FrameFocusStyle", &F::FrameHotStyle, &F::ReadOldFrameFocusStyle).stored(false)
        .property("FrameFlatStyle", &F::FrameStyle, [](F&, TFrameStyle) {}).stored(false);
}

void registerComboBox()
{
    // TRzComboBox extends the platform TComboBox with the framing set, a FrameController link and
    // the same three legacy framing names as the controller. Values is registered as a string
    // list, the five events bind handler members by name, and Color is re-registered last with
    // default clWindow.
    registerClass<TRzComboBox, TComboBox>("TRzComboBox")
        .property("AllowEdit", &TRzComboBox::AllowEdit, &TRzComboBox::SetAllowEdit).defaultValue(true)
        .property("AutoComplete", &TRzComboBox::AutoComplete, &TRzComboBox::SetAutoComplete).defaultValue(true)
        .property("BeepOnInvalidKey", &TRzComboBox::BeepOnInvalidKey, &TRzComboBox::SetBeepOnInvalidKey).defaultValue(true)
        .color("DisabledColor", &TRzComboBox::DisabledColor, &TRzComboBox::SetDisabledColor).colorDefault(clBtnFace)
        .property("DropDownWidth", &TRzComboBox::DropDownWidth, &TRzComboBox::SetDropDownWidth).defaultValue(0)
        .color("FlatButtonColor", &TRzComboBox::FlatButtonColor, &TRzComboBox::SetFlatButtonColor).colorDefault(clBtnFace)
        .property("FlatButtons", &TRzComboBox::FlatButtons, &TRzComboBox::SetFlatButtons).defaultValue(false)
        .color("FocusColor", &TRzComboBox::FocusColor, &TRzComboBox::SetFocusColor).colorDefault(clWindow)
        .color("FrameColor", &TRzComboBox::FrameColor, &TRzComboBox::SetFrameColor).colorDefault(clBtnShadow)
        .property("FrameControllerNotifications", &TRzComboBox::FrameControllerNotifications,
                  &TRzComboBox::SetFrameControllerNotifications).defaultValue(std::uint16_t{0xFFFF})
        .color("FrameHotColor", &TRzComboBox::FrameHotColor, &TRzComboBox::SetFrameHotColor).colorDefault(clBtnShadow)
        .property("FrameHotTrack", &TRzComboBox::FrameHotTrack, &TRzComboBox::SetFrameHotTrack).defaultValue(false)
        .property("FrameHotStyle", &TRzComboBox::FrameHotStyle, &TRzComboBox::SetFrameHotStyle).defaultValue(fsFlatBold)
        .property("FrameSides", &TRzComboBox::FrameSides, &TRzComboBox::SetFrameSides).defaultValue(kAllSides)
        .property("FrameStyle", &TRzComboBox::FrameStyle, &TRzComboBox::SetFrameStyle).defaultValue(fsFlat)
        .property("FrameVisible", &TRzComboBox::FrameVisible, &TRzComboBox::SetFrameVisible).defaultValue(false)
        .property("FramingPreference", &TRzComboBox::FramingPreference, &TRzComboBox::SetFramingPreference).defaultValue(fpXPThemes)
        .property("KeepSearchCase", &TRzComboBox::KeepSearchCase, &TRzComboBox::SetKeepSearchCase).defaultValue(false)
        .property("ReadOnly", &TRzComboBox::ReadOnly, &TRzComboBox::SetReadOnly).defaultValue(false)
        .color("ReadOnlyColor", &TRzComboBox::ReadOnlyColor, &TRzComboBox::SetReadOnlyColor).colorDefault(clInfoBk)
        .property("ReadOnlyColorOnFocus", &TRzComboBox::ReadOnlyColorOnFocus, &TRzComboBox::SetReadOnlyColorOnFocus).defaultValue(false)
        .property("TabOnEnter", &TRzComboBox::TabOnEnter, &TRzComboBox::SetTabOnEnter).defaultValue(false)
        .strings("Values", &TRzComboBox::Values)
        .component<TRzFrameController>("FrameController", &TRzComboBox::FrameController, &TRzComboBox::SetFrameController)
        .property("FrameFlat", &TRzComboBox::FrameHotTrack, &TRzComboBox::ReadOldFrameFlat).stored(false)
        .property("FrameFocusStyle", &TRzComboBox::FrameHotStyle, &TRzComboBox::ReadOldFrameFocusStyle).stored(false)
        .property("FrameFlatStyle", &TRzComboBox::FrameStyle, [](TRzComboBox&, TFrameStyle) {}).stored(false)
        .event("OnMatch", &TRzComboBox::OnMatch)
        .event("OnNotInList", &TRzComboBox::OnNotInList)
        .event("OnSelEndCancel", &TRzComboBox::OnSelEndCancel)
        .event("OnSelEndOk", &TRzComboBox::OnSelEndOk)
        .event("OnDeleteItem", &TRzComboBox::OnDeleteItem)
        .color("Color", &TRzComboBox::Color, &TRzComboBox::SetColor).colorDefault(clWindow);
}

} // namespace

// This is the entry point for all registration, and callers may invoke it any number of times.
void registerRzClasses()
{
    // The function-local once_flag makes repeated and concurrent calls run the lambda a single
    // time. If the lambda throws, the flag stays unset and the next call runs it again.
    static std::once_flag once;
    std::call_once(once, [] {
        // This runs before any Rz class is registered against a platform base such as
        // TCustomControl, TLabel, TGraphicControl, TComponent or TComboBox.
        registerStandardClasses();
        // Enums come ahead of the classes whose properties use them. Within each later step, every
        // base class is registered before the classes that derive from it.
        registerEnums();
        registerPanels();
        registerLabelAndBorder();
        registerButtons();
        registerSettings();
        registerComboBox();
    });
}

} // namespace qx
