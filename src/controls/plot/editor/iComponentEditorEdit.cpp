/*
 * An edit box for a component editor form that keeps the last committed text in FOriginalText and
 * reports a change only when the current text differs from it. The setters come in two kinds: the
 * As-setters write silently and make the value the new committed text, while the WithEvent setters
 * write, notify the owner form and then Commit. Commit is reached from Enter, from leaving the box
 * and from the WithEvent setters; it clamps a number to an optional range and fires OnUpdate.
 * Escape puts the committed text back, and the readers parse the trimmed text, giving 0 for an
 * empty or unparsable number.
 */
#include "controls/plot/editor/iComponentEditorEdit.h"

#include "controls/plot/editor/iCustomEditorForm.h"
#include "platform/gui/Keys.h"
#include "platform/text/DateTime.h"
#include "platform/text/EConvertError.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

// Strips leading and trailing bytes up to and including the space, so tabs, line breaks and other
// control characters go too; e.g. "\t 42 \n" gives "42", and an all-blank text gives the empty
// string.
std::string Trimmed(const std::string& Text)
{
    std::size_t first = 0, last = Text.size();
    while (first < last && static_cast<unsigned char>(Text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(Text[last - 1]) <= ' ')
        --last;
    return Text.substr(first, last - first);
}

// Throws EConvertError quoting the text. It is declared noreturn, so EditorStrToDateTime needs no
// return statement after calling it.
[[noreturn]] void NotADateTime(const std::string& Text)
{
    throw EConvertError("'" + Text + "' is not a valid date and time");
}

} // namespace

namespace qx::plot {

std::string EditorFloatText(double Value) { return FloatToStr(Value); }

std::string EditorDateTimeText(TDateTime Value) { return FormatDateTime("c", Value); }

// Returns the parsed value, or throws when TryStrToDateTime yields nothing; there is no fallback
// value as there is for the number readers.
TDateTime EditorStrToDateTime(const std::string& Text)
{
    if (const std::optional<TDateTime> value = TryStrToDateTime(Text))
        return *value;
    NotADateTime(Text);
}

} // namespace qx::plot

// The box starts with the window colour; EnabledChanged switches it to the button face while the
// box is disabled.
TiComponentEditorEdit::TiComponentEditorEdit(TComponent* AOwner) : TEdit(AOwner)
{
    SetHeight(21);
    SetTabStop(true);
    SetColor(clWindow);
}

// Empty and unparsable text both read as 0, so a 0 cannot be told apart from bad input; e.g. " 12
// " is trimmed and reads as 12.
int TiComponentEditorEdit::GetAsInteger() const
{
    const std::string text = Trimmed(Text());
    if (text.empty())
        return 0;
    return TryStrToInt(text).value_or(0);
}

double TiComponentEditorEdit::GetAsFloat() const
{
    const std::string text = Trimmed(Text());
    if (text.empty())
        return 0;
    return TryStrToFloat(text).value_or(0);
}

// Unlike the number readers, text that is not a date and time throws EConvertError instead of
// giving a default.
TDateTime TiComponentEditorEdit::GetAsDateTime() const { return qx::plot::EditorStrToDateTime(Trimmed(Text())); }

// Writes with events blocked and makes the value the committed text, so a later Commit sees no
// change and fires no OnUpdate.
void TiComponentEditorEdit::WriteSilently(const std::string& Value)
{
    qx::plot::WithEventsBlocked(
        FBlockingEvents,
        [&] {
            SetText(Value);
            FOriginalText = Value;
        },
        OnChange);
}

void TiComponentEditorEdit::SetAsString(const std::string& Value) { WriteSilently(Value); }
void TiComponentEditorEdit::SetAsInteger(int Value) { WriteSilently(std::to_string(Value)); }
void TiComponentEditorEdit::SetAsFloat(double Value) { WriteSilently(qx::plot::EditorFloatText(Value)); }
void TiComponentEditorEdit::SetAsDateTime(TDateTime Value) { WriteSilently(qx::plot::EditorDateTimeText(Value)); }

// Writes the text, tells the owner form, then commits. Commit fires OnUpdate only when the text
// differs from the committed text, so writing the same value again reports nothing.
void TiComponentEditorEdit::WriteWithEvent(const std::string& Value)
{
    SetText(Value);
    qx::plot::NotifyOwnerForm(*this);
    Commit();
}

void TiComponentEditorEdit::SetStringWithEvent(const std::string& Value) { WriteWithEvent(Value); }
void TiComponentEditorEdit::SetIntegerWithEvent(int Value) { WriteWithEvent(std::to_string(Value)); }
void TiComponentEditorEdit::SetDoubleWithEvent(double Value) { WriteWithEvent(qx::plot::EditorFloatText(Value)); }

// A Max below Min is raised to Min, so the range never inverts; e.g. SetRange(10, 5) allows only
// 10.
void TiComponentEditorEdit::SetRange(double Min, double Max)
{
    FHasRange = true;
    FRangeMin = Min;
    FRangeMax = std::max(Min, Max);
}

// With a range set, the text is read as a number (0 if it does not parse) and clamped, and the
// formatted result is written back silently only when it differs; e.g. with range 0..100 the text
// 150 becomes the text of 100.
void TiComponentEditorEdit::ClampToRange()
{
    if (!FHasRange)
        return;
    const std::string limited = qx::plot::EditorFloatText(std::clamp(GetAsFloat(), FRangeMin, FRangeMax));
    if (limited != Text())
        qx::plot::WithEventsBlocked(FBlockingEvents, [&] { SetText(limited); }, OnChange);
}

// Does nothing while the text equals the committed text, and checks again after clamping, because
// the clamp can turn the text back into it; e.g. committed 100, typed 150, range up to 100. Only
// then is the text stored and OnUpdate fired. The owner form is told only when events are not
// blocked.
void TiComponentEditorEdit::Commit()
{
    if (Text() == FOriginalText)
        return;
    // Only what the user changed is limited; a limited number may be the committed one.
    ClampToRange();
    if (Text() == FOriginalText)
        return;
    FOriginalText = Text();
    qx::fire(OnUpdate, this);
    if (!FBlockingEvents)
        qx::plot::NotifyOwnerForm(*this);
}

// Disables the box and clears both the text and the committed text without events, so the box
// starts from an empty committed value when it is enabled again.
void TiComponentEditorEdit::Disable()
{
    qx::plot::WithEventsBlocked(
        FBlockingEvents,
        [&] {
            SetEnabled(false);
            SetText({});
            FOriginalText.clear();
        },
        OnChange);
}

// Disables the box but keeps the text and the committed text.
void TiComponentEditorEdit::DisableNoClear()
{
    qx::plot::WithEventsBlocked(FBlockingEvents, [&] { SetEnabled(false); }, OnChange);
}

void TiComponentEditorEdit::Enable() { SetEnabled(true); }

void TiComponentEditorEdit::EnabledChanged()
{
    TEdit::EnabledChanged();
    SetColor(Enabled() ? clWindow : clBtnFace);
}

// A tab handled by HandleEditorTab ends processing first. Enter commits and selects all. Escape
// restores the committed text without events. Up and Down move focus to the next or previous
// sibling when there is one, and otherwise fall through to the edit box's own handling. Setting
// Key to 0 stops the key from going further.
void TiComponentEditorEdit::KeyDown(Word& Key, TShiftState Shift)
{
    if (qx::plot::HandleEditorTab(*this, Key, Shift))
        return;
    switch (Key) {
    case VK_RETURN:
        Key = 0;
        Commit();
        SelectAll();
        return;
    case VK_ESCAPE:
        Key = 0;
        qx::plot::WithEventsBlocked(FBlockingEvents, [&] { SetText(FOriginalText); }, OnChange);
        SelectAll();
        return;
    case VK_UP:
    case VK_DOWN:
        if (TWinControl* next = qx::plot::NextSiblingControl(*this, Key == VK_DOWN)) {
            Key = 0;
            next->SetFocus();
            return;
        }
        break;
    default:
        break;
    }
    TEdit::KeyDown(Key, Shift);
}

void TiComponentEditorEdit::KeyPress(char16_t& Key)
{
    // Enter, line feed, Tab and Escape were handled as keys; they type nothing.
    if (Key == u'\r' || Key == u'\n' || Key == u'\t' || Key == 27) {
        Key = 0;
        return;
    }
    TEdit::KeyPress(Key);
}

// Leaving the box commits, so typed text is not lost when focus moves; OnUpdate fires before the
// inherited exit handling runs.
void TiComponentEditorEdit::DoExit()
{
    Commit();
    TEdit::DoExit();
}

void TiComponentEditorEdit::Dispatch(TMessage& Message)
{
    if (Message.Msg == WM_GETDLGCODE) {
        // Enter and Escape are the box's own, not the form's default and cancel buttons'.
        Message.Result = DLGC_WANTALLKEYS | DLGC_WANTCHARS;
        return;
    }
    TEdit::Dispatch(Message);
}
