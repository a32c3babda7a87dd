/*
 * Extends the toolkit combo box with state colours, a read-only mode, typed search and a Values
 * list kept parallel to Items. updateColor picks the colour from the enabled, focus and read-only
 * state, and ColorChanged records any other colour change as the normal one. KeyPress sends each
 * character through the read-only, Tab-on-Enter and MaxLength checks, then to the list-style
 * incremental search (searchString_, cleared by the timer) or to editable auto-completion. Click
 * and Change copy the selected item's value into value_ through setValue; inSetValue_ keeps
 * setValue's own SetItemIndex from re-entering them.
 */
#include "controls/buttons/rz/RzCmboBx.h"

#include "platform/gui/Keys.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Timer.h"
#include "platform/gui/canvas/Bitmap.h"
#include "platform/text/Unicode.h"

#include <algorithm>
#include <cctype>

namespace {

// Compares byte by byte, so case is folded only for single-byte characters; for example "Ap"
// matches "apple".
bool startsWithIgnoringCase(const std::string& item, const std::string& prefix)
{
    // Without this guard std::equal would read past the end of item.
    if (prefix.size() > item.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), item.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

/// Drops the last character, with the continuation bytes of a multi-byte one.
void dropLastCharacter(std::string& s)
{
    // UTF-8 continuation bytes have the top bits 10, so "né" (n, 0xC3, 0xA9) loses 0xA9 here and
    // then 0xC3 below, leaving "n".
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80)
        s.pop_back();
    if (!s.empty())
        s.pop_back();
}

/// Width of the drop button (the system's vertical scroll bar width).
constexpr int kDropButtonWidth = 17;

} // namespace

// The timer starts disabled and only runs once restartSearchTimer enables it; the unique_ptr
// destroys it with the control.
TRzComboBox::TRzComboBox(TComponent* AOwner) : TComboBox(AOwner), searchTimer_(std::make_unique<TTimer>(nullptr))
{
    searchTimer_->SetEnabled(false);
    searchTimer_->SetInterval(kSearchDelayMs);
    searchTimer_->OnTimer = [this](TObject*) { searchTimerFired(); };
    // Whatever colour the control has at construction becomes the one updateColor restores in the
    // plain state.
    normalColor_ = Color();
    // Editing Values re-applies the current value with force, so ItemIndex moves to the first item
    // whose new value matches.
    values_.OnChange = [this](TObject*) { setValue(Value(), true); };
}

TRzComboBox::~TRzComboBox() = default;

void TRzComboBox::Notification(TComponent* AComponent, TOperation Operation)
{
    // Every removed component is passed on to frameLink_ after the base handling.
    TComboBox::Notification(AComponent, Operation);
    if (Operation == opRemove)
        frameLink_.removed(AComponent);
}

void TRzComboBox::Dispatch(TMessage& Message)
{
    TComboBox::Dispatch(Message);
    if (Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE) {
        // mouseHot_ is true only between enter and leave; together with hasFocus_ it drives the
        // hot look.
        mouseHot_ = Message.Msg == CM_MOUSEENTER;
        hotChanged();
    }
}

void TRzComboBox::hotChanged()
{
    // Only flat buttons and a hot-tracked frame change with the hot state, so nothing else needs a
    // repaint, and none is done while the list is open.
    if ((flatButtons_ || frame_.hotTrack) && !DroppedDown())
        Invalidate();
    updateColor();
}

void TRzComboBox::PaintOver(TCanvas& canvas)
{
    const TRect client = ClientRect();
    // The drop button sits 2 px inside the right, top and bottom edges; for Width 121 and Height
    // 24 it is {102, 2, 119, 22}.
    const TRect b{Width() - kDropButtonWidth - 2, 2, Width() - 2, Height() - 2};
    // No desktop themes: the classic frame and drop button.
    if (frame_.visible)
        DrawSideRings(canvas, client, Color(), Color(), 2, kAllSides);
    canvas.Brush().Style = bsSolid;
    // A read-only box covers the button with the control colour and draws no arrow.
    if (readOnly_) {
        canvas.Brush().Color = Color();
        canvas.FillRect(b);
    } else if (flatButtons_) {
        const bool hot = mouseHot_ || hasFocus_;
        const bool dropped = DroppedDown();
        TRect inside = b;
        TColor face = Color();
        if (hot) {
            face = flatButtonColor_;
            // For clBtnFace, a raised 1 px ring is drawn, or a sunken one with shadow and
            // highlight swapped when dropped; other colours get coloured edges, and inside is the
            // area left inside them.
            if (flatButtonColor_ == clBtnFace)
                inside = dropped ? DrawSideRings(canvas, b, clBtnShadow, clBtnHighlight, 1, kAllSides)
                                 : DrawSideRings(canvas, b, clBtnHighlight, clBtnShadow, 1, kAllSides);
            else
                inside = DrawColoredFrameStyleEdges(canvas, b, flatButtonColor_, dropped ? fsStatus : fsPopup);
        }
        canvas.Brush().Color = face;
        canvas.FillRect(inside);
        DrawDropDownArrow(canvas, inside, 0, Enabled());
    }
    if (!frame_.visible)
        return;
    // Focus counts as hot as well as the mouse, so a focused box keeps its hot frame after the
    // mouse leaves.
    const bool hotFrame = frame_.hotTrack && (mouseHot_ || hasFocus_);
    const TFrameStyle style = hotFrame ? frame_.hotStyle : frame_.style;
    const TColor color = hotFrame ? frameHotColor_ : frameColor_;
    if (style == fsFlat)
        DrawSideLines(canvas, client, color, color, frame_.sides);
    else if (style == fsFlatBold)
        DrawSideRings(canvas, client, color, color, 2, frame_.sides);
    else if (Color() == clWindow)
        DrawFrameStyleEdges(canvas, client, style, frame_.sides);
    else
        DrawColoredFrameStyleEdges(canvas, client, Color(), style, frame_.sides);
}

void TRzComboBox::SetDisabledColor(TColor Value)
{
    disabledColor_ = Value;
    updateColor();
}

void TRzComboBox::SetFocusColor(TColor Value)
{
    focusColor_ = Value;
    updateColor();
}

void TRzComboBox::SetReadOnlyColor(TColor Value)
{
    readOnlyColor_ = Value;
    updateColor();
}

void TRzComboBox::SetFrameHotTrack(bool Value)
{
    if (frame_.hotTrack == Value)
        return;
    frame_.hotTrack = Value;
    // Turning hot tracking on also shows the frame; outside loading it also sets all sides, while
    // a streamed layout keeps its saved sides.
    if (Value) {
        frame_.visible = true;
        if (!Loading())
            frame_.sides = kAllSides;
    }
    Invalidate();
}

void TRzComboBox::ReadOldFrameFlat(bool Value)
{
    SetFrameHotTrack(Value);
    frame_.readOldFrameFlat(Value);
}

void TRzComboBox::SetReadOnly(bool Value)
{
    if (readOnly_ == Value)
        return;
    readOnly_ = Value;
    updateColor();
    Invalidate();
}

void TRzComboBox::updateColor()
{
    // While loading, the colour properties may not all be set yet, so the colour is left alone
    // until later.
    if (Loading())
        return;
    // This flag tells ColorChanged that the colour is computed, so it is not taken as the new
    // normal colour.
    updatingColor_ = true;
    TColor c = normalColor_;
    // Disabled beats focused, which beats read-only; a focused read-only box uses readOnlyColor_
    // only when readOnlyColorOnFocus_ is set.
    if (!Enabled())
        c = disabledColor_;
    else if (hasFocus_)
        c = readOnly_ && readOnlyColorOnFocus_ ? readOnlyColor_ : focusColor_;
    else if (readOnly_)
        c = readOnlyColor_;
    SetColor(c);
    updatingColor_ = false;
}

void TRzComboBox::ColorChanged()
{
    TComboBox::ColorChanged();
    if (updatingColor_)
        return;
    // A focus colour equal to the normal one follows it: with both clWindow, setting clYellow
    // makes both clYellow.
    if (focusColor_ == normalColor_)
        focusColor_ = Color();
    normalColor_ = Color();
}

void TRzComboBox::EnabledChanged()
{
    TComboBox::EnabledChanged();
    updateColor();
}

void TRzComboBox::DoEnter()
{
    hasFocus_ = true;
    hotChanged();
    TComboBox::DoEnter();
}

void TRzComboBox::DoExit()
{
    hasFocus_ = false;
    // Leaving the control starts the next search afresh.
    searchString_.clear();
    hotChanged();
    TComboBox::DoExit();
    // Only the editable drop-down style can hold text that is not an item, so only it raises
    // OnNotInList.
    if (Style() == csDropDown && !Text().empty() && Items()->IndexOf(Text()) < 0)
        qx::fire(OnNotInList, this);
}

int TRzComboBox::FindPrefix(const std::string& Text) const
{
    // This is a linear scan that returns the first match, so item order decides between several
    // prefixes.
    for (int i = 0; i < Items()->Count(); ++i)
        if (startsWithIgnoringCase(Items()->Get(i), Text))
            return i;
    return -1;
}

bool TRzComboBox::FindItem(const std::string& S)
{
    const int i = Items()->IndexOf(S);
    if (i >= 0)
        SetItemIndex(i);
    return i >= 0;
}

bool TRzComboBox::FindClosestItem(const std::string& S)
{
    const int i = FindPrefix(S);
    if (i >= 0)
        SetItemIndex(i);
    return i >= 0;
}

void TRzComboBox::InvalidKey()
{
    if (beepOnInvalidKey_)
        MessageBeep();
}

void TRzComboBox::DeleteComboItem(TObject* Item)
{
    if (OnDeleteItem)
        OnDeleteItem(this, Item);
}

void TRzComboBox::SelEndOk() { qx::fire(OnSelEndOk, this); }

void TRzComboBox::SelEndCancel() { qx::fire(OnSelEndCancel, this); }

void TRzComboBox::SelectionEnded(bool Chosen)
{
    if (Chosen)
        SelEndOk();
    else
        SelEndCancel();
}

// Click runs before Change; both copy the selected item's value into value_, and the second call
// finds it unchanged.
void TRzComboBox::pick(int index)
{
    SetItemIndex(index);
    Click();
    Change();
}

bool TRzComboBox::listMatch(const std::string& text)
{
    const int i = FindPrefix(text);
    // On a miss, searchString_ keeps its old text, so the next key extends the last match.
    if (i < 0) {
        InvalidKey();
        return false;
    }
    searchString_ = text;
    pick(i);
    return true;
}

void TRzComboBox::searchBackspace()
{
    if (searchString_.empty()) {
        // Nothing left to take back: only the invalid-key signal.
        InvalidKey();
        return;
    }
    std::string shorter = searchString_;
    dropLastCharacter(shorter);
    // For "abc" the search becomes "ab"; a shorter search that matches nothing keeps the old
    // search string.
    if (!shorter.empty()) {
        listMatch(shorter);
        return;
    }
    // Erasing the last character returns to the first item and an empty search.
    pick(0);
    searchString_.clear();
}

void TRzComboBox::ForceText(const std::string& Value)
{
    if (Text() == Value)
        return;
    // autoComplete_ is cleared only for the SetText call and then restored to its earlier setting.
    const bool saved = autoComplete_;
    autoComplete_ = false;
    SetText(Value);
    autoComplete_ = saved;
}

bool TRzComboBox::autoCompleteMatch(const std::string& text)
{
    const int before = ItemIndex();
    const int i = FindPrefix(text);
    if (i < 0)
        return false;
    if (keepSearchCase_) {
        const std::string item = Items()->Get(i);
        // The typed case is kept and the item supplies the rest, so "ap" with "Apple" gives
        // "apple".
        SetText(text + item.substr(std::min(text.size(), item.size())));
    } else {
        // Passing through -1 sets the selection anew even when i is already selected.
        SetItemIndex(-1);
        SetItemIndex(i);
    }
    Click();
    Change();
    // The completed rest is selected, the caret after the typed part.
    const int typed = static_cast<int>(qx::Utf8ToUtf16(text).size());
    const int whole = static_cast<int>(qx::Utf8ToUtf16(Text()).size());
    SetSelStart(whole);
    SetSelLength(typed - whole);
    if (ItemIndex() != before)
        qx::fire(OnMatch, this);
    return true;
}

void TRzComboBox::editableBackspace(char16_t& Key)
{
    const std::u16string text = qx::Utf8ToUtf16(Text());
    const bool selected = SelLength() > 0;
    const int start = SelStart(); // the caret when nothing is selected
    // With "apple" and "ple" selected (start 2), search is "ap" and then "a"; with no selection it
    // is the whole text.
    std::u16string search = text.substr(0, selected ? static_cast<std::size_t>(start) : text.size());
    if (search.empty()) {
        InvalidKey();
        Key = 0;
        return;
    }
    if (start >= static_cast<int>(search.size()) || selected)
        search.pop_back();
    else if (allowEdit_ && start > 0)
        search.erase(static_cast<std::size_t>(start - 1), 1);
    searchString_ = qx::Utf16ToUtf8(search);
    // The key is handled here, so the toolkit never applies its own backspace.
    Key = 0;
    // Erasing everything clears both the selection and the text.
    if (searchString_.empty()) {
        SetItemIndex(-1);
        SetText({});
        Click();
        Change();
        return;
    }
    if (!autoCompleteMatch(searchString_)) {
        ForceText(searchString_);
        Change();
    }
}

void TRzComboBox::editableKey(char16_t& Key)
{
    if (Key == VK_BACK) {
        editableBackspace(Key);
        return;
    }
    // The base handler may change or zero Key; control characters then go no further.
    TComboBox::KeyPress(Key);
    if (Key < 32)
        return;
    // The text as the key would leave it: typed over the selection, or at the caret.
    std::u16string typed = qx::Utf8ToUtf16(Text());
    // For "apple" with start 2, length 3 and key 'r', typed becomes "apr".
    const auto caret = std::min(static_cast<std::size_t>(std::max(SelStart(), 0)), typed.size());
    typed.erase(caret, static_cast<std::size_t>(std::max(SelLength(), 0)));
    typed.insert(caret, 1, Key);
    const std::string before = searchString_;
    searchString_ = qx::Utf16ToUtf8(typed);
    // The match has already set the text, so the key is consumed; with allowEdit_ an unmatched key
    // passes through and is typed normally.
    if (autoCompleteMatch(searchString_)) {
        Key = 0;
    } else if (!allowEdit_) {
        InvalidKey();
        searchString_ = before;
        Key = 0;
    }
}

void TRzComboBox::KeyPress(char16_t& Key)
{
    if (readOnly_) {
        readOnlyCharacter(Key);
        return;
    }
    if (tabOnEnter_ && Key == VK_RETURN && !DroppedDown()) {
        // Enter in the closed box moves on to the next control, as Tab does.
        PostKeyDown(this, VK_TAB);
        Key = 0;
        return;
    }
    if (refusedByMaxLength(Key)) {
        InvalidKey();
        Key = 0;
        return;
    }
    const char16_t pressed = Key;
    searchOrComplete(Key);
    // With AutoDropDown, any key other than Backspace or Escape opens the list, and Tab closes it.
    if (!AutoDropDown())
        return;
    if (pressed == VK_TAB)
        SetDroppedDown(false);
    else if (pressed != VK_BACK && pressed != VK_ESCAPE && !DroppedDown())
        SetDroppedDown(true);
}

void TRzComboBox::readOnlyCharacter(char16_t& Key)
{
    // Only Ctrl+C (a copy) passes a read-only box; with TabOnEnter, Enter in the closed box
    // of an editable style still moves on to the next control.
    if (tabOnEnter_ && Key == VK_RETURN && !listStyle() && !DroppedDown())
        PostKeyDown(this, VK_TAB);
    // Every other character is dropped.
    if (Key != 3)
        Key = 0;
}

bool TRzComboBox::refusedByMaxLength(char16_t Key) const
{
    // Only the editable drop-down style and printable keys are checked; a selection would be typed
    // over, so it lets the key in.
    if (Style() != csDropDown || MaxLength() <= 0 || Key < 32)
        return false;
    // With MaxLength 5, "apple" and no selection, the key is refused.
    return static_cast<int>(qx::Utf8ToUtf16(Text()).size()) >= MaxLength() && SelLength() == 0;
}

void TRzComboBox::searchOrComplete(char16_t& Key)
{
    if (!listStyle()) {
        if (autoComplete_)
            editableKey(Key);
        else
            TComboBox::KeyPress(Key);
        return;
    }
    if (Key == VK_BACK) {
        searchBackspace();
        TComboBox::KeyPress(Key);
        Key = 0;
        return;
    }
    // Keys outside 32..255 skip the search and go straight to the toolkit.
    if (Key < 32 || Key > 255) {
        TComboBox::KeyPress(Key);
        return;
    }
    // While keyCount_ is nonzero, searchTimerFired leaves the search string alone.
    keyCount_ = 1;
    std::string text = searchString_;
    qx::AppendUtf8(text, Key);
    // The toolkit sees the key only when it matched an item.
    if (listMatch(text))
        TComboBox::KeyPress(Key);
    restartSearchTimer();
    keyCount_ = 0;
    // The search is ours: the toolkit's own keyboard search never sees the key.
    Key = 0;
}

int TRzComboBox::ListWidth()
{
    if (dropDownWidth_ > 0)
        return dropDownWidth_;
    // A 1×1 bitmap supplies a canvas that measures text in the control's font.
    TBitmap measure(1, 1);
    measure.Canvas().Font() = Font();
    int widest = 0;
    for (int i = 0; i < Items()->Count(); ++i)
        widest = std::max(widest, measure.Canvas().TextWidth(Items()->Get(i)));
    // For a widest item of 90 and 10 items against DropDownCount 8: 90 + 17 + 8 = 115, raised to a
    // Width of 121.
    if (Items()->Count() > DropDownCount())
        widest += kDropButtonWidth;
    return std::max(widest + 8, Width());
}

void TRzComboBox::DropDown()
{
    TComboBox::DropDown();
    // The width is set after the base DropDown, once the list exists.
    SetDroppedWidth(ListWidth());
}

void TRzComboBox::KeyDown(Word& Key, TShiftState Shift)
{
    // A read-only box takes no key, but Tab still moves the focus on.
    if (readOnly_ && Key != VK_TAB) {
        Key = 0;
        return;
    }
    // Escape and the paging, Home/End and arrow keys clear the search, so the next letter starts a
    // new one.
    if (Key == VK_ESCAPE || (Key >= VK_PRIOR && Key <= VK_DOWN))
        searchString_.clear();
    TComboBox::KeyDown(Key, Shift);
}

void TRzComboBox::restartSearchTimer()
{
    // Disabling and re-enabling makes the 1500 ms count start again from this key.
    searchTimer_->SetEnabled(false);
    searchTimer_->SetInterval(kSearchDelayMs);
    searchTimer_->SetEnabled(true);
}

void TRzComboBox::searchTimerFired()
{
    if (keyCount_ != 0)
        return;
    searchTimer_->SetEnabled(false);
    searchString_.clear();
}

bool TRzComboBox::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    if (TComboBox::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    // The wheel is reported as handled even when it changes nothing, so it is not passed on.
    if (readOnly_ || DroppedDown())
        return true;
    const int last = Items()->Count() - 1;
    const int i = ItemIndex();
    if (last < 0)
        return true;
    // A negative delta steps down and stops at the last item; with no selection (-1) it picks item
    // 0.
    if (WheelDelta < 0) {
        if (i < last)
            pick(i + 1);
    } else if (i <= 0) {
        // Stepping up from item 0 or from no selection sets item 0 without Click or Change.
        SetItemIndex(0);
    } else {
        pick(i - 1);
    }
    return true;
}

void TRzComboBox::ClearItemsValues()
{
    Items()->Clear();
    values_.Clear();
}

void TRzComboBox::AddItemValue(const std::string& Item, const std::string& Value)
{
    Items()->Add(Item);
    values_.Add(Value);
}

std::string TRzComboBox::ValueOfItem(int Index) const
{
    // With Values {"", "X"}, item 0 yields its own text and item 1 yields "X".
    if (Index >= 0 && Index < values_.Count() && !values_.Get(Index).empty())
        return values_.Get(Index);
    if (Index >= 0 && Index < Items()->Count())
        return Items()->Get(Index);
    return {};
}

std::string TRzComboBox::Value() const
{
    // The editable styles map Text to an exact item, so an item's value is found only when the
    // text is typed out in full.
    const int i = listStyle() ? ItemIndex() : (Text().empty() ? -1 : Items()->IndexOf(Text()));
    if (i >= 0 && i < values_.Count() && !values_.Get(i).empty())
        return values_.Get(i);
    return Text();
}

void TRzComboBox::setValue(const std::string& v, bool force)
{
    // force re-applies even an unchanged value, as after an edit to Values.
    if (v == value_ && !force)
        return;
    inSetValue_ = true;
    int found = -1;
    // The first item with a matching value wins; when none matches, found stays -1 and the
    // selection is cleared.
    for (int i = 0; i < Items()->Count() && found < 0; ++i)
        if (ValueOfItem(i) == v)
            found = i;
    SetItemIndex(found);
    inSetValue_ = false;
    // value_ keeps v even when no item matched.
    value_ = v;
}

void TRzComboBox::Change()
{
    // Change is suppressed during setValue's own SetItemIndex and while forceSetValue_ is set.
    if (inSetValue_ || forceSetValue_)
        return;
    TComboBox::Change();
    // With no selection, value_ keeps its last value.
    if (ItemIndex() >= 0)
        setValue(ValueOfItem(ItemIndex()), false);
}

void TRzComboBox::Click()
{
    // Click is suppressed during setValue, so a programmatic value never reports a click.
    if (inSetValue_)
        return;
    TComboBox::Click();
    if (ItemIndex() >= 0)
        setValue(ValueOfItem(ItemIndex()), false);
}
