/*
 * Registers the standard controls, menus and dialogs through registerClass and registerEnum, each
 * under its class name and with a base class where one is given. Each registration lists what is
 * exposed by name: properties with getter, setter and default, colours, pictures, string lists,
 * sub-objects, links to other components and events. The enum types those properties use are
 * registered alongside. registerStandardClasses is the one entry point and runs every group once
 * per process. TShape's pen and brush are held by value, so their fields are reached through
 * generated lambdas that copy the whole pen or brush, change one field and write it back.
 */
#include "platform/gui/StandardClasses.h"

#include "platform/gui/Button.h"
#include "platform/gui/CheckBox.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/CoreClasses.h"
#include "platform/gui/ColorDialog.h"
#include "platform/gui/Edit.h"
#include "platform/gui/FontDialog.h"
#include "platform/gui/HintWindow.h"
#include "platform/gui/GroupBox.h"
#include "platform/gui/Image.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/Label.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/TreeView.h"
#include "platform/gui/MainMenu.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/Memo.h"
#include "platform/gui/OpenDialog.h"
#include "platform/gui/PageControl.h"
#include "platform/gui/PaintBox.h"
#include "platform/gui/Panel.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/PrintDialog.h"
#include "platform/gui/PropertyRegistry.h"
#include "platform/gui/RadioButton.h"
#include "platform/gui/RichEdit.h"
#include "platform/gui/ScrollBox.h"
#include "platform/gui/Shape.h"
#include "platform/gui/SpeedButton.h"
#include "platform/gui/ProgressBar.h"
#include "platform/gui/StatusBar.h"
#include "platform/gui/UpDown.h"
#include "platform/gui/ValueListEditor.h"

#include <mutex>

namespace qx {

namespace {

// Each enum goes in under its type name with one name-to-value pair per listed value. These names
// cover the defaults given further down, such as bvRaised, taCenter, tlCenter, psSolid and
// bsSolid.
void registerEnums()
{
    registerEnum<TAlignment>("TAlignment",
                             {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}});
    registerEnum<TTextLayout>("TTextLayout", {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}});
    registerEnum<TScrollStyle>("TScrollStyle",
                               {{"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}});
    registerEnum<TEditCharCase>("TEditCharCase",
                                {{"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}});
    // TImeMode names twelve values; TEdit's ImeMode takes imDontCare from them as its default.
    registerEnum<TImeMode>("TImeMode", {{"imDisable", imDisable}, {"imClose", imClose}, {"imOpen", imOpen},
                                        {"imDontCare", imDontCare}, {"imSAlpha", imSAlpha}, {"imAlpha", imAlpha},
                                        {"imHira", imHira}, {"imSKata", imSKata}, {"imKata", imKata},
                                        {"imChinese", imChinese}, {"imSHanguel", imSHanguel}, {"imHanguel", imHanguel}});
    registerEnum<TComboBoxStyle>("TComboBoxStyle",
                                 {{"csDropDown", csDropDown}, {"csSimple", csSimple}, {"csDropDownList", csDropDownList},
                                  {"csOwnerDrawFixed", csOwnerDrawFixed}, {"csOwnerDrawVariable", csOwnerDrawVariable}});
    registerEnum<TCheckBoxState>("TCheckBoxState",
                                 {{"cbUnchecked", cbUnchecked}, {"cbChecked", cbChecked}, {"cbGrayed", cbGrayed}});
    registerEnum<TUDOrientation>("TUDOrientation", {{"udHorizontal", udHorizontal}, {"udVertical", udVertical}});
    registerEnum<TBevelCut>("TBevelCut", {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}});
    // TShapeType, TPenStyle and TBrushStyle are used only by TShape's Shape, Pen.Style and
    // Brush.Style below.
    registerEnum<TShapeType>("TShapeType", {{"stRectangle", stRectangle}, {"stSquare", stSquare}, {"stRoundRect", stRoundRect},
                                            {"stRoundSquare", stRoundSquare}, {"stEllipse", stEllipse}, {"stCircle", stCircle}});
    registerEnum<TPenStyle>("TPenStyle", {{"psSolid", psSolid}, {"psDash", psDash}, {"psDot", psDot}, {"psDashDot", psDashDot},
                                          {"psDashDotDot", psDashDotDot}, {"psClear", psClear}, {"psInsideFrame", psInsideFrame}});
    registerEnum<TBrushStyle>("TBrushStyle", {{"bsSolid", bsSolid}, {"bsClear", bsClear}, {"bsHorizontal", bsHorizontal},
                                              {"bsVertical", bsVertical}, {"bsFDiagonal", bsFDiagonal}, {"bsBDiagonal", bsBDiagonal},
                                              {"bsCross", bsCross}, {"bsDiagCross", bsDiagCross}});
}

// A property of a pen or brush held by value: read, changed and written back.
template <class Object, class Value>
auto memberGetter(const Object& (TShape::*get)() const, Value Object::*field)
{
    // Returns a lambda that calls the getter on the shape and reads one field from the returned
    // pen or brush, giving that field back by value. Object is deduced from both the getter and
    // the field pointer, so the field must belong to the type the getter returns, or the call does
    // not compile.
    return [get, field](const TShape& s) { return (s.*get)().*field; };
}
// Returns a lambda that writes one field without losing the others. It copies the current pen or
// brush, changes the field and hands the whole copy to the setter. Setting Pen.Width to 3 on a
// shape with a red dashed pen calls SetPen with a red dashed pen of width 3. Every field written
// is a separate setter call, so writing all three pen fields calls SetPen three times.
template <class Object, class Value>
auto memberSetter(const Object& (TShape::*get)() const, void (TShape::*set)(const Object&), Value Object::*field)
{
    return [get, set, field](TShape& s, Value v) {
        Object o = (s.*get)();
        o.*field = v;
        (s.*set)(o);
    };
}

// Grouping, scrolling, paging and status controls. TGroupBox adds nothing beyond its base here.
void registerContainers()
{
    registerClass<TGroupBox, TWinControl>("TGroupBox");

    // A panel by default has a raised outer bevel, no inner bevel, bevel width 1, no border, and
    // its caption centred both ways.
    registerClass<TPanel, TCustomControl>("TPanel")
        .property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter).defaultValue(bvRaised)
        .property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner).defaultValue(bvNone)
        .property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).defaultValue(1)
        .property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).defaultValue(0)
        .property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment).defaultValue(taCenter)
        .property("VerticalAlignment", &TPanel::VerticalAlignment, &TPanel::SetVerticalAlignment).defaultValue(tlCenter);

    // Registered with no base class. It comes just before TScrollBox, whose two scroll bars are
    // exposed as sub-objects of this type through object().
    registerClass<TControlScrollBar>("TControlScrollBar")
        .property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition).defaultValue(0)
        .property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange).defaultValue(0)
        .property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement).defaultValue(8)
        .property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible).defaultValue(true);
    registerClass<TScrollBox, TWinControl>("TScrollBox")
        .object("VertScrollBar", &TScrollBox::VertScrollBar)
        .object("HorzScrollBar", &TScrollBox::HorzScrollBar);

    // TabVisible defaults to true, so a tab sheet shows its tab unless told otherwise.
    registerClass<TTabSheet, TWinControl>("TTabSheet")
        .property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).defaultValue(true);
    // ActivePage is a link to a TTabSheet component, given through component() with a getter and
    // setter, not a value property. OnChanging and OnChange are both exposed.
    registerClass<TPageControl, TWinControl>("TPageControl")
        .component<TTabSheet>("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
        .property("TabStop", &TPageControl::TabStop, &TPageControl::SetTabStop).defaultValue(true)
        .event("OnChange", &TPageControl::OnChange)
        .event("OnChanging", &TPageControl::OnChanging);

    // SimpleText has no default, like the other free-text properties in this file. Align defaults
    // to alBottom.
    registerClass<TStatusBar, TCustomControl>("TStatusBar")
        .property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).defaultValue(false)
        .property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
        .property("Align", &TStatusBar::Align, &TStatusBar::SetAlign).defaultValue(alBottom);
    // Position starts at 0 within a default range of 0 to 100, drawn in the non-smooth style.
    registerClass<TProgressBar, TCustomControl>("TProgressBar")
        .property("Min", &TProgressBar::Min, &TProgressBar::SetMin).defaultValue(0)
        .property("Max", &TProgressBar::Max, &TProgressBar::SetMax).defaultValue(100)
        .property("Position", &TProgressBar::Position, &TProgressBar::SetPosition).defaultValue(0)
        .property("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth).defaultValue(false);
}

// Controls registered on TGraphicControl, plus TImageList on TComponent. Pictures go through
// picture() with a getter and setter of the picture's name rather than of the image itself.
void registerGraphicControls()
{
    // All four display flags of TImage default to false.
    registerClass<TImage, TGraphicControl>("TImage")
        .picture("Picture", &TImage::PictureName, &TImage::SetPictureName)
        .property("Stretch", &TImage::Stretch, &TImage::SetStretch).defaultValue(false)
        .property("Center", &TImage::Center, &TImage::SetCenter).defaultValue(false)
        .property("Proportional", &TImage::Proportional, &TImage::SetProportional).defaultValue(false)
        .property("Transparent", &TImage::Transparent, &TImage::SetTransparent).defaultValue(false);

    // Images in the list are 16 by 16 by default. Bitmap is a named picture like TImage's Picture.
    registerClass<TImageList, TComponent>("TImageList")
        .property("Width", &TImageList::Width, &TImageList::SetWidth).defaultValue(16)
        .property("Height", &TImageList::Height, &TImageList::SetHeight).defaultValue(16)
        .picture("Bitmap", &TImageList::BitmapName, &TImageList::SetBitmapName);

    // TPaintBox exposes only its OnPaint event.
    registerClass<TPaintBox, TGraphicControl>("TPaintBox").event("OnPaint", &TPaintBox::OnPaint);

    // Pen and brush fields are registered under dotted names built from memberGetter and
    // memberSetter. The two colours use color() with colorDefault, and the other fields use
    // property() with defaultValue. The defaults are a black solid pen of width 1 and a white
    // solid brush.
    registerClass<TShape, TGraphicControl>("TShape")
        .property("Shape", &TShape::Shape, &TShape::SetShape).defaultValue(stRectangle)
        .color("Pen.Color", memberGetter(&TShape::Pen, &TPen::Color), memberSetter(&TShape::Pen, &TShape::SetPen, &TPen::Color))
        .colorDefault(clBlack)
        .property("Pen.Width", memberGetter(&TShape::Pen, &TPen::Width), memberSetter(&TShape::Pen, &TShape::SetPen, &TPen::Width))
        .defaultValue(1)
        .property("Pen.Style", memberGetter(&TShape::Pen, &TPen::Style), memberSetter(&TShape::Pen, &TShape::SetPen, &TPen::Style))
        .defaultValue(psSolid)
        .color("Brush.Color", memberGetter(&TShape::Brush, &TBrush::Color),
               memberSetter(&TShape::Brush, &TShape::SetBrush, &TBrush::Color))
        .colorDefault(clWhite)
        .property("Brush.Style", memberGetter(&TShape::Brush, &TBrush::Style),
                  memberSetter(&TShape::Brush, &TShape::SetBrush, &TBrush::Style))
        .defaultValue(bsSolid);

    // Glyph is a named picture; Flat defaults to false.
    registerClass<TSpeedButton, TGraphicControl>("TSpeedButton")
        .picture("Glyph", &TSpeedButton::GlyphName, &TSpeedButton::SetGlyphName)
        .property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).defaultValue(false);
}

// Multi-line and list controls. Lines and Items are registered through strings() with only an
// accessor, and no setter is passed.
void registerLists()
{
    // WordWrap and TabStop default to true, and Color to clWindow, matching TRichEdit below.
    registerClass<TMemo, TWinControl>("TMemo")
        .strings("Lines", &TMemo::Lines)
        .property("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars).defaultValue(ssNone)
        .property("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly).defaultValue(false)
        .property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap).defaultValue(true)
        .property("TabStop", &TMemo::TabStop, &TMemo::SetTabStop).defaultValue(true)
        .color("Color", &TMemo::Color, &TMemo::SetColor).colorDefault(clWindow)
        .event("OnChange", &TMemo::OnChange);

    // Unlike TMemo, no Lines or OnChange is registered for TRichEdit here. PlainText defaults to
    // false.
    registerClass<TRichEdit, TWinControl>("TRichEdit")
        .property("PlainText", &TRichEdit::PlainText, &TRichEdit::SetPlainText).defaultValue(false)
        .property("WordWrap", &TRichEdit::WordWrap, &TRichEdit::SetWordWrap).defaultValue(true)
        .property("ReadOnly", &TRichEdit::ReadOnly, &TRichEdit::SetReadOnly).defaultValue(false)
        .property("ScrollBars", &TRichEdit::ScrollBars, &TRichEdit::SetScrollBars).defaultValue(ssNone)
        .property("TabStop", &TRichEdit::TabStop, &TRichEdit::SetTabStop).defaultValue(true)
        .color("Color", &TRichEdit::Color, &TRichEdit::SetColor).colorDefault(clWindow);

    // TSortType is registered here, just before TTreeView, the only class in this file whose
    // property uses it.
    registerEnum<TSortType>("TSortType", {{"stNone", stNone}, {"stData", stData}, {"stText", stText}, {"stBoth", stBoth}});
    // Images links to a TImageList component, the same class registered among the graphic
    // controls.
    registerClass<TTreeView, TWinControl>("TTreeView")
        .property("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly).defaultValue(false)
        .property("SortType", &TTreeView::SortType, &TTreeView::SetSortType).defaultValue(stNone)
        .component<TImageList>("Images", &TTreeView::Images, &TTreeView::SetImages);
    // ItemIndex defaults to -1, as on TComboBox, and ItemHeight to 13.
    registerClass<TListBox, TWinControl>("TListBox")
        .strings("Items", &TListBox::Items)
        .property("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex).defaultValue(-1)
        .property("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight).defaultValue(13)
        .property("ScrollWidth", &TListBox::ScrollWidth, &TListBox::SetScrollWidth).defaultValue(0)
        .property("TabStop", &TListBox::TabStop, &TListBox::SetTabStop).defaultValue(true);
}

// Labels, single-line edits and combo boxes.
void registerTextControls()
{
    // AutoSize, ShowAccelChar and ParentColor default to true. The others default to false or to
    // top-left placement.
    registerClass<TLabel, TGraphicControl>("TLabel")
        .property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment).defaultValue(taLeftJustify)
        .property("Layout", &TLabel::Layout, &TLabel::SetLayout).defaultValue(tlTop)
        .property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).defaultValue(true)
        .property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).defaultValue(false)
        .property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).defaultValue(false)
        .property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).defaultValue(true)
        .property("ParentColor", &TLabel::ParentColor, &TLabel::SetParentColor).defaultValue(true);

    // Text and TextHint have no default. MaxLength and PasswordChar default to 0, CharCase to
    // ecNormal and Color to clWindow.
    registerClass<TEdit, TWinControl>("TEdit")
        .property("Text", &TEdit::Text, &TEdit::SetText)
        .property("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength).defaultValue(0)
        .property("CharCase", &TEdit::CharCase, &TEdit::SetCharCase).defaultValue(ecNormal)
        .property("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar).defaultValue(0)
        .property("Alignment", &TEdit::Alignment, &TEdit::SetAlignment).defaultValue(taLeftJustify)
        .property("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly).defaultValue(false)
        .property("NumbersOnly", &TEdit::NumbersOnly, &TEdit::SetNumbersOnly).defaultValue(false)
        .property("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect).defaultValue(true)
        .property("ImeMode", &TEdit::ImeMode, &TEdit::SetImeMode).defaultValue(imDontCare)
        .property("TextHint", &TEdit::TextHint, &TEdit::SetTextHint)
        .property("TabStop", &TEdit::TabStop, &TEdit::SetTabStop).defaultValue(true)
        .color("Color", &TEdit::Color, &TEdit::SetColor).colorDefault(clWindow)
        .event("OnChange", &TEdit::OnChange);

    // Style defaults to csDropDown, one of the five TComboBoxStyle values, and DropDownCount to 8.
    // Four events are exposed, from OnChange to OnCloseUp.
    registerClass<TComboBox, TWinControl>("TComboBox")
        .property("Style", &TComboBox::Style, &TComboBox::SetStyle).defaultValue(csDropDown)
        .strings("Items", &TComboBox::Items)
        .property("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex).defaultValue(-1)
        .property("Text", &TComboBox::Text, &TComboBox::SetText)
        .property("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount).defaultValue(8)
        .property("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength).defaultValue(0)
        .property("AutoDropDown", &TComboBox::AutoDropDown, &TComboBox::SetAutoDropDown).defaultValue(false)
        .property("AutoCloseUp", &TComboBox::AutoCloseUp, &TComboBox::SetAutoCloseUp).defaultValue(false)
        .property("TabStop", &TComboBox::TabStop, &TComboBox::SetTabStop).defaultValue(true)
        .event("OnChange", &TComboBox::OnChange)
        .event("OnSelect", &TComboBox::OnSelect)
        .event("OnDropDown", &TComboBox::OnDropDown)
        .event("OnCloseUp", &TComboBox::OnCloseUp);
}

// Push, check and radio buttons, and the up-down control.
void registerButtons()
{
    // ModalResult defaults to 0; Default and Cancel both default to false.
    registerClass<TButton, TWinControl>("TButton")
        .property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).defaultValue(0)
        .property("Default", &TButton::Default, &TButton::SetDefault).defaultValue(false)
        .property("Cancel", &TButton::Cancel, &TButton::SetCancel).defaultValue(false)
        .property("TabStop", &TButton::TabStop, &TButton::SetTabStop).defaultValue(true);

    // Checked and State are both registered, with defaults that agree: false and cbUnchecked.
    // Alignment defaults to taRightJustify, as on TRadioButton.
    registerClass<TCheckBox, TWinControl>("TCheckBox")
        .property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).defaultValue(false)
        .property("State", &TCheckBox::State, &TCheckBox::SetState).defaultValue(cbUnchecked)
        .property("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).defaultValue(false)
        .property("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment).defaultValue(taRightJustify)
        .property("TabStop", &TCheckBox::TabStop, &TCheckBox::SetTabStop).defaultValue(true);

    registerClass<TRadioButton, TWinControl>("TRadioButton")
        .property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).defaultValue(false)
        .property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment).defaultValue(taRightJustify)
        .property("TabStop", &TRadioButton::TabStop, &TRadioButton::SetTabStop).defaultValue(true);

    // By default Position is 0 within 0 to 100, the step is 1, the orientation is vertical and
    // there is no wrap. Three events are exposed, OnChangingEx among them.
    registerClass<TUpDown, TWinControl>("TUpDown")
        .property("Min", &TUpDown::Min, &TUpDown::SetMin).defaultValue(0)
        .property("Max", &TUpDown::Max, &TUpDown::SetMax).defaultValue(100)
        .property("Increment", &TUpDown::Increment, &TUpDown::SetIncrement).defaultValue(1)
        .property("Position", &TUpDown::Position, &TUpDown::SetPosition).defaultValue(0)
        .property("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation).defaultValue(udVertical)
        .property("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap).defaultValue(false)
        .event("OnChanging", &TUpDown::OnChanging)
        .event("OnChangingEx", &TUpDown::OnChangingEx)
        .event("OnClick", &TUpDown::OnClick);
}

void registerGrids()
{
    // Three string lists are exposed: Strings, TitleCaptions and ColWidths. OnSelectCell is the
    // only event.
    registerClass<TValueListEditor, TWinControl>("TValueListEditor")
        .strings("Strings", &TValueListEditor::Strings)
        .strings("TitleCaptions", &TValueListEditor::TitleCaptions)
        .strings("ColWidths", &TValueListEditor::ColWidths)
        .property("TabStop", &TValueListEditor::TabStop, &TValueListEditor::SetTabStop).defaultValue(true)
        .event("OnSelectCell", &TValueListEditor::OnSelectCell);
}

// Menu items, the two menu kinds, and the link from any control to its popup menu.
void registerMenus()
{
    // Caption and Hint have no default; Enabled and Visible default to true.
    registerClass<TMenuItem, TComponent>("TMenuItem")
        .property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
        .property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).defaultValue(false)
        .property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).defaultValue(true)
        .property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).defaultValue(true)
        .property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).defaultValue(false)
        .property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).defaultValue(0)
        .property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck).defaultValue(false)
        .property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
        .event("OnClick", &TMenuItem::OnClick);
    // TMainMenu and TPopupMenu both name TMenu as their base, which is registered just before them
    // with no properties of its own.
    registerClass<TMenu, TComponent>("TMenu");
    registerClass<TMainMenu, TMenu>("TMainMenu");
    registerClass<TPopupMenu, TMenu>("TPopupMenu")
        .property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).defaultValue(true)
        .event("OnPopup", &TPopupMenu::OnPopup);
    // PopupMenu is a link to a TPopupMenu component, registered only after TPopupMenu itself.
    registerClass<TControl, TComponent>("TControl")
        .component<TPopupMenu>("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    // Runs after TPopupMenu and TControl's PopupMenu link are registered.
    installPopupMenus();
}

// File, colour, font and print dialogs, and the hint window.
void registerDialogs()
{
    // TOpenOption names twenty-two options, as used by TOpenDialog's Options just below.
    registerEnum<TOpenOption>(
        "TOpenOption",
        {{"ofReadOnly", ofReadOnly}, {"ofOverwritePrompt", ofOverwritePrompt}, {"ofHideReadOnly", ofHideReadOnly},
         {"ofNoChangeDir", ofNoChangeDir}, {"ofShowHelp", ofShowHelp}, {"ofNoValidate", ofNoValidate},
         {"ofAllowMultiSelect", ofAllowMultiSelect}, {"ofExtensionDifferent", ofExtensionDifferent},
         {"ofPathMustExist", ofPathMustExist}, {"ofFileMustExist", ofFileMustExist}, {"ofCreatePrompt", ofCreatePrompt},
         {"ofShareAware", ofShareAware}, {"ofNoReadOnlyReturn", ofNoReadOnlyReturn},
         {"ofNoTestFileCreate", ofNoTestFileCreate}, {"ofNoNetworkButton", ofNoNetworkButton},
         {"ofNoLongNames", ofNoLongNames}, {"ofOldStyleDialog", ofOldStyleDialog},
         {"ofNoDereferenceLinks", ofNoDereferenceLinks}, {"ofEnableIncludeNotify", ofEnableIncludeNotify},
         {"ofEnableSizing", ofEnableSizing}, {"ofDontAddToRecent", ofDontAddToRecent},
         {"ofForceShowHidden", ofForceShowHidden}});
    // Options defaults to the set of ofHideReadOnly and ofEnableSizing, and FilterIndex to 1.
    // FileName, Filter, InitialDir, DefaultExt and Title have no default.
    registerClass<TOpenDialog, TComponent>("TOpenDialog")
        .property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName)
        .property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter)
        .property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).defaultValue(1)
        .property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
        .property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
        .property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle)
        .property("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions)
        .defaultValue(TOpenOptions{ofHideReadOnly, ofEnableSizing});
    // TSaveDialog names TOpenDialog as its base and adds nothing of its own here.
    registerClass<TSaveDialog, TOpenDialog>("TSaveDialog");
    // Color defaults to clBlack.
    registerClass<TColorDialog, TComponent>("TColorDialog")
        .color("Color", &TColorDialog::Color, &TColorDialog::SetColor).colorDefault(clBlack);
    // Font goes through font() with a getter and setter and has no default.
    registerClass<TFontDialog, TComponent>("TFontDialog").font("Font", &TFontDialog::Font, &TFontDialog::SetFont);
    // THintWindow and TPrintDialog are registered with no properties or events of their own.
    registerClass<THintWindow, TCustomControl>("THintWindow");
    registerClass<TPrintDialog, TComponent>("TPrintDialog");
}

} // namespace

// Can be called from each place that needs the classes; only the first call does the registering.
void registerStandardClasses()
{
    // std::call_once runs the lambda once per process, and callers arriving meanwhile wait for it
    // to finish. If a group throws, the flag stays unset and the next call runs every group again
    // from the start.
    static std::once_flag once;
    std::call_once(once, [] {
        // Core classes come first, then the shared enums, then the groups in this order. TSortType
        // and TOpenOption are registered inside their own groups instead.
        registerCoreClasses();
        registerEnums();
        registerTextControls();
        registerButtons();
        registerContainers();
        registerGraphicControls();
        registerLists();
        registerMenus();
        registerGrids();
        registerDialogs();
    });
}

} // namespace qx
