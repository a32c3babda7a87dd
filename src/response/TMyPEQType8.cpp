/*
 * Builds a group box of PEQ rows, each a number label, frequency, Q and gain boxes, a type
 * drop-down and a bypass button. madeRow makes each row when it is first shown or asked for.
 * Values are held per row as integer steps. Setters, typed entries and hidden steppers turn input
 * into steps, show its text, move any made steppers and call Change, which recolours bypass
 * buttons and fires OnChange. relayout places rows and records its layout and type-list fill, so
 * rows made later catch up. A PeqGridVariant supplies type names, gain scale, gain text and step
 * conversions; the twin class passes a seven-type variant.
 */
#include "response/TMyPEQType8.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "codec/SharedConstants.h"
#include "controls/buttons/rz/RzButton.h"
#include "controls/buttons/rz/RzCmboBx.h"
#include "controls/buttons/rz/RzLabel.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Keys.h"
#include "platform/gui/PropertyRegistry.h"
#include "platform/gui/UpDown.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/Format.h"

namespace {
namespace peq = qx::peq;

// Row numbers take colour r % 14, so row index 14 is red again like row 0.
constexpr std::array<TColor, 14> kRowColours = {clRed,   clYellow,  clFuchsia, clAqua, clLime,
                                                clBlue,  clSkyBlue, clPurple,  clTeal, clMaroon,
                                                clCream, clOlive,   clGray,    clNavy};
constexpr int kNumberFontSize = 12;
constexpr int kBoxMaxLength = 7;
constexpr int kStepperWidth = 20;
// Hidden rows are also moved down to this top.
constexpr int kHiddenTop = 10000;
constexpr int kTitleHeight = 13;

std::string tenthsGainText(double db)
{
    // Loads write the same few hundred gains again and again: each text is
    // kept per tenth of a dB with the exact value it was made from (-0.0
    // is not 0.0: it reads "-0.0dB").
    struct Made
    {
        std::uint64_t bits = 0;
        bool valid = false;
        std::string text;
    };
    constexpr int kLimitTenths = 10 * peq::kTenthsScale.limitDb;
    thread_local std::array<Made, 2 * kLimitTenths + 1> made;
    // NaN and out-of-range gains fail this test (the negated <= is false for NaN), skip the cache
    // and are formatted each time.
    if (!(std::abs(db) <= peq::kTenthsScale.limitDb))
        return Format("%1.1fdB", db);
    // The slot is the gain rounded to tenths, shifted by the limit: for a limit of L dB, -L maps
    // to 0 and +L to 20L. Gains that round to the same tenth share a slot, so the bits check
    // remakes the text when they differ.
    Made& m = made[static_cast<std::size_t>(std::lround(db * 10) + kLimitTenths)];
    const auto bits = std::bit_cast<std::uint64_t>(db);
    if (!m.valid || m.bits != bits)
        m = {bits, true, Format("%1.1fdB", db)};
    return m.text;
}

const qx::PeqGridVariant kNineTypes{{" Peak       ", " Low Shelf  ", " High Shelf ", " HPF -6dB   ",
                                     " HPF -12dB  ", " LPF -6dB   ", " LPF -12dB  ", " Allpass 1  ",
                                     " Allpass 2  "},
                                    "   BYPASS   ",
                                    peq::kTenthsScale,
                                    tenthsGainText,
                                    peq::gainStepFromDb,
                                    peq::frequencyStepFromHz,
                                    false};
} // namespace

TMyPEQType8::TMyPEQType8(TComponent* AOwner) : TMyPEQType8(AOwner, kNineTypes) {}

TMyPEQType8::TMyPEQType8(TComponent* AOwner, const qx::PeqGridVariant& variant)
    : TRzGroupBox(AOwner), variant_(variant), typeNames_(variant.typeNames), bypassName_(variant.bypassName)
{
    SetCaption("");
    const char* titles[] = {"EQ", "Frequency", "Q", "Gain", "Type", "Bypass"};
    // The titles start hidden; relayout shows them when titleVisible_ is set.
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        auto* label = new TRzLabel(this);
        label->SetParent(this);
        label->SetCaption(titles[i]);
        label->SetVisible(false);
        titles_[i] = label;
    }
    // Rows are made when first shown or asked for: a window's grids show
    // 6 or 14 of their 50 rows.
    rows_.resize(kRows);
    // relayout(false), when it lays out, makes no shown rows except row 0, which its last step
    // reads.
    SetBounds(Left(), Top(), 490, 420);
    relayout(false);
}

TMyPEQType8::~TMyPEQType8() = default;

TMyPEQType8::Row& TMyPEQType8::madeRow(int r)
{
    Row& row = rows_[static_cast<std::size_t>(r)];
    // row.number marks a made row: makeRow sets it first, and every check in the grid tests it.
    if (row.number) {
        return row;
    }
    makeRow(r);
    // What the grid did to its rows since it was made, as if this one had
    // been there: the last relayout and the last type list fill that took it.
    if (layout_.valid) {
        // Placed without filling the type list, since the recorded fills below do that.
        placeRow(r, false);
    }
    // The first entry covering r is the latest fill that reached it. With [(6,0),(50,1)], row 3
    // selects 0 and row 10 selects 1.
    for (const auto& [below, select] : typeListFills_) {
        if (r < below) {
            fillTypeList(row, select);
            break;
        }
    }
    // Coloured only under the same conditions Change would have coloured it.
    if (OnChange && r < channelNumber_) {
        colourBypass(row);
    }
    return row;
}

void TMyPEQType8::rememberTypeListFill(int rows, int select)
{
    // Later fills of as many rows or more replace the earlier ones.
    std::erase_if(typeListFills_, [rows](const auto& fill) { return fill.first <= rows; });
    // Newest first: (50,1) followed by (6,0) leaves [(6,0),(50,1)], and a later (50,0) would
    // replace both.
    typeListFills_.insert(typeListFills_.begin(), {rows, select});
}

void TMyPEQType8::makeRow(int r)
{
    Row& row = rows_[static_cast<std::size_t>(r)];
    row.number = new TRzLabel(this);
    row.number->SetParent(this);
    // The caption is 1-based: row index 0 shows "1".
    row.number->SetCaption(std::to_string(r + 1));
    row.number->SetTransparent(true);
    row.number->SetAlignment(taCenter);
    row.number->SetAutoSize(false);
    TFont font = row.number->Font();
    font.SetSize(kNumberFontSize);
    font.Color = kRowColours[static_cast<std::size_t>(r) % kRowColours.size()];
    row.number->SetFont(font);
    auto box = [&](void (TMyPEQType8::*keyDown)(TObject*, Word&, TShiftState),
                   void (TMyPEQType8::*exit)(TObject*)) {
        auto* edit = new TEdit(this);
        edit->SetParent(this);
        // The tag is the row index that rowOf reads back from Sender.
        edit->SetTag(r);
        edit->SetAlignment(taCenter);
        edit->SetMaxLength(kBoxMaxLength);
        edit->SetColor(editBackColor_);
        edit->OnKeyDown = [this, keyDown](TObject* s, Word& k, TShiftState sh) {
            (this->*keyDown)(s, k, sh);
        };
        edit->OnExit = [this, exit](TObject* s) { (this->*exit)(s); };
        edit->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            EditMouseDown(s, b, sh, x, y);
        };
        return edit;
    };
    row.frequency = box(&TMyPEQType8::FrequencyKeyDown, &TMyPEQType8::FrequencyExit);
    row.q = box(&TMyPEQType8::QfactorKeyDown, &TMyPEQType8::QfactorExit);
    row.gain = box(&TMyPEQType8::GainKeyDown, &TMyPEQType8::GainExit);
    // New boxes show step 0's Q and 0 dB; the frequency box stays empty until a value is set.
    row.q->SetText(peq::qText(0));
    row.gain->SetText(variant_.gainText(0.0));
    row.type = new TRzComboBox(this);
    row.type->SetParent(this);
    row.type->SetTag(r);
    // The list is filled later by fillTypeList, from madeRow or placeRow.
    row.type->SetStyle(csDropDownList);
    row.type->SetColor(editBackColor_);
    row.type->OnChange = [this](TObject* s) { PeqTypeChange(s); };
    row.type->OnMouseWheel = [this](TObject* s, TShiftState sh, int d, TPoint p, bool& h) {
        PeqTypeMouseWheel(s, sh, d, p, h);
    };
    row.bypass = new TRzButton(this);
    row.bypass->SetParent(this);
    row.bypass->SetTag(r);
    row.bypass->SetThemeAware(false);
    row.bypass->SetCaption(bypassName_);
    row.bypass->SetColor(bypassBackColor_);
    row.bypass->OnClick = [this](TObject* s) { ByPassClick(s); };
}

// ---- rows and their values

const TMyPEQType8::Row* TMyPEQType8::rowAt(int row) const
{
    // The const overload never makes a row: it returns an unmade row's stored steps, while the
    // non-const one below makes it.
    return validRow(row) ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

TMyPEQType8::Row* TMyPEQType8::rowAt(int row)
{
    return validRow(row) ? &madeRow(row) : nullptr;
}

const TMyPEQType8::Row& TMyPEQType8::controlsOf(int row) const
{
    if (!validRow(row)) {
        throw std::out_of_range("no PEQ grid row " + std::to_string(row));
    }
    // const_cast so that asking for a row's controls makes them; an invalid row throws first.
    return const_cast<TMyPEQType8*>(this)->madeRow(row);
}

int TMyPEQType8::rowOf(TObject* Sender) const
{
    // A null or non-component sender gives -1.
    const auto* c = dynamic_cast<TComponent*>(Sender);
    return c ? static_cast<int>(c->Tag()) : -1;
}

double TMyPEQType8::GetFreqValue(int row) const
{
    const Row* r = rowAt(row);
    return r ? peq::frequencyOfStep(r->frequencyStep) : 0.0;
}

double TMyPEQType8::GetQValue(int row) const
{
    const Row* r = rowAt(row);
    return r ? peq::qOfStep(r->qStep) : 0.0;
}

double TMyPEQType8::GetGainValue(int row) const
{
    const Row* r = rowAt(row);
    // With 10 steps per dB, a step of -35 reads -3.5 dB; an invalid row reads 0.0.
    return r ? r->gainStep / static_cast<double>(variant_.gainScale.stepsPerDb) : 0.0;
}

int TMyPEQType8::GetTypeValue(int row) const
{
    // controlsOf makes the row so its combo box exists to read.
    return validRow(row) ? controlsOf(row).type->ItemIndex() : -1;
}

int TMyPEQType8::GetBypassValue(int row) const
{
    const Row* r = rowAt(row);
    return r ? r->bypassed : 0;
}

void TMyPEQType8::showFrequency(Row& row)
{
    row.frequency->SetText(peq::frequencyStepText(row.frequencyStep));
}

void TMyPEQType8::showGain(Row& row, double db)
{
    row.gain->SetText(variant_.gainText(db));
}

void TMyPEQType8::SetFreqValue(int row, double hz)
{
    if (Row* r = rowAt(row)) {
        r->frequencyStep = variant_.frequencyStepFromHz(hz);
        showFrequency(*r);
        // Moves any made steppers so a later click starts from this value.
        syncSteppers(*r);
        Change();
    }
}

void TMyPEQType8::SetGainValue(int row, double db)
{
    if (Row* r = rowAt(row)) {
        // The step comes from peq::gainStepTruncated with the variant's scale, not from the
        // variant's gainStepFromDb used by SetEqParamValue.
        r->gainStep = peq::gainStepTruncated(db, variant_.gainScale);
        const double limit = variant_.gainScale.limitDb;
        // A finite, in-range db is shown as given; NaN, infinity or a value beyond the limit shows
        // the gain read back from the stored step.
        showGain(*r, std::isfinite(db) && std::abs(db) <= limit ? db : GetGainValue(row));
        syncSteppers(*r);
        Change();
    }
}

void TMyPEQType8::SetQValue(int row, double qStep)
{
    if (Row* r = rowAt(row)) {
        r->qStep = peq::qStepFromValue(qStep);
        r->q->SetText(peq::qText(r->qStep));
        syncSteppers(*r);
        Change();
    }
}

void TMyPEQType8::SetTypeValue(int row, int type)
{
    if (Row* r = rowAt(row)) {
        // Out-of-range types clamp to the list: with nine names, 12 gives 8 and -1 gives 0.
        r->type->SetItemIndex(std::clamp(type, 0, static_cast<int>(typeNames_.size()) - 1));
        // typeGiven makes placeRow keep this type when relayout refills the list.
        r->typeGiven = true;
        Change();
    }
}

void TMyPEQType8::SetBypassValue(int row, int bypass)
{
    if (Row* r = rowAt(row)) {
        // Any non-zero bypass is stored as 1.
        r->bypassed = bypass != 0 ? 1 : 0;
        Change();
    }
}

// Sets every field of the row before a single Change, so OnChange fires once rather than once per
// value.
void TMyPEQType8::SetEqParamValue(int row, double hz, double qStep, double db, int type, int bypass)
{
    Row* r = rowAt(row);
    if (!r) {
        return;
    }
    r->frequencyStep = variant_.frequencyStepFromHz(hz);
    showFrequency(*r);
    r->gainStep = variant_.gainStepFromDb(db);
    const double limit = variant_.gainScale.limitDb;
    showGain(*r, std::isfinite(db) && std::abs(db) <= limit ? db : GetGainValue(row));
    r->type->SetItemIndex(std::clamp(type, 0, static_cast<int>(typeNames_.size()) - 1));
    r->typeGiven = true;
    r->bypassed = bypass != 0 ? 1 : 0;
    r->qStep = peq::qStepFromValue(qStep);
    r->q->SetText(peq::qText(r->qStep));
    syncSteppers(*r);
    Change();
}

// ---- typed values

void TMyPEQType8::touchRow(int row)
{
    // previous_ keeps the row that was current, which SetNowIndex unlights.
    previous_ = current_;
    current_ = row;
}

namespace {
bool isEnter(Word key)
{
    return key == VK_RETURN;
}

// A refused entry: the box shows the stored value with the caret at the end.
void restore(TEdit& box, const std::string& text)
{
    box.SetText(text);
    box.SetSelStart(static_cast<int>(text.size()));
}
} // namespace

void TMyPEQType8::enterFrequency(TObject* Sender)
{
    Row* r = rowAt(rowOf(Sender));
    if (!r) {
        return;
    }
    // Text that does not parse is refused: the box shows the stored step again.
    if (const auto step = peq::frequencyStepFromText(r->frequency->Text())) {
        r->frequencyStep = *step;
        showFrequency(*r);
    } else {
        restore(*r->frequency, peq::frequencyStepText(r->frequencyStep));
    }
    // The row becomes current even when the entry was refused.
    touchRow(rowOf(Sender));
    syncSteppers(*r);
    Change();
}

void TMyPEQType8::enterQ(TObject* Sender)
{
    Row* r = rowAt(rowOf(Sender));
    if (!r) {
        return;
    }
    if (const auto step = peq::qStepFromText(r->q->Text())) {
        r->qStep = *step;
        r->q->SetText(peq::qText(r->qStep));
    } else {
        restore(*r->q, peq::qText(r->qStep));
    }
    touchRow(rowOf(Sender));
    syncSteppers(*r);
    Change();
}

void TMyPEQType8::enterGain(TObject* Sender)
{
    Row* r = rowAt(rowOf(Sender));
    if (!r) {
        return;
    }
    const double perDb = variant_.gainScale.stepsPerDb;
    if (const auto step = peq::gainStepFromText(r->gain->Text(), variant_.gainScale)) {
        r->gainStep = *step;
        showGain(*r, r->gainStep / perDb);
    } else {
        restore(*r->gain, variant_.gainText(r->gainStep / perDb));
    }
    touchRow(rowOf(Sender));
    syncSteppers(*r);
    Change();
}

void TMyPEQType8::FrequencyKeyDown(TObject* Sender, Word& Key, TShiftState)
{
    // Only Enter commits here; leaving the box commits through FrequencyExit.
    if (isEnter(Key)) {
        enterFrequency(Sender);
    }
}

void TMyPEQType8::FrequencyExit(TObject* Sender)
{
    enterFrequency(Sender);
}

void TMyPEQType8::QfactorKeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (isEnter(Key)) {
        enterQ(Sender);
    }
}

void TMyPEQType8::QfactorExit(TObject* Sender)
{
    enterQ(Sender);
}

void TMyPEQType8::GainKeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (isEnter(Key)) {
        enterGain(Sender);
    }
}

void TMyPEQType8::GainExit(TObject* Sender)
{
    enterGain(Sender);
}

// ---- the hidden steppers

TUpDown* TMyPEQType8::stepper(TUpDown* Row::*which, int row, int step)
{
    // Throws std::out_of_range for an invalid row, through controlsOf.
    Row& r = const_cast<Row&>(controlsOf(row));
    TUpDown*& made = r.*which;
    if (!made) {
        // Owned by the grid and given no parent: never shown, no window of its own.
        made = new TUpDown(this);
        made->SetTag(row);
        made->SetMin(INT16_MIN); // the steps are 16-bit and the stepper does not limit them
        made->SetMax(INT16_MAX);
        // The position is set only when the stepper is made; syncSteppers keeps it in step
        // afterwards.
        made->SetPosition(step);
    }
    return made;
}

TUpDown* TMyPEQType8::FrequencyStepper(int row)
{
    return stepper(&Row::frequencyStepper, row, controlsOf(row).frequencyStep);
}

TUpDown* TMyPEQType8::QStepper(int row)
{
    return stepper(&Row::qStepper, row, controlsOf(row).qStep);
}

TUpDown* TMyPEQType8::GainStepper(int row)
{
    return stepper(&Row::gainStepper, row, controlsOf(row).gainStep);
}

void TMyPEQType8::syncSteppers(Row& row)
{
    for (const auto& [made, step] : {std::pair{row.frequencyStepper, row.frequencyStep},
                                     std::pair{row.qStepper, row.qStep}, std::pair{row.gainStepper, row.gainStep}}) {
        if (made) {
            made->SetPosition(step);
        }
    }
}

TMyPEQType8::Row* TMyPEQType8::stepperRow(TObject* Sender, TUpDown* Row::*which)
{
    Row* r = rowAt(rowOf(Sender));
    // Only the row's own stepper counts: another control with the same tag is ignored.
    return r && Sender && r->*which == Sender ? r : nullptr;
}

void TMyPEQType8::FrequencyUpDownClick(TObject* Sender, TUDBtnType)
{
    if (Row* r = stepperRow(Sender, &Row::frequencyStepper)) {
        // The step is read back from the stepper, which has no limits of its own beyond the 16-bit
        // range.
        r->frequencyStep = r->frequencyStepper->Position();
        showFrequency(*r);
        touchRow(rowOf(Sender));
        Change();
    }
}

void TMyPEQType8::QfactorUpDownClick(TObject* Sender, TUDBtnType)
{
    if (Row* r = stepperRow(Sender, &Row::qStepper)) {
        r->qStep = r->qStepper->Position();
        r->q->SetText(peq::qText(r->qStep));
        touchRow(rowOf(Sender));
        Change();
    }
}

void TMyPEQType8::GainUpDownClick(TObject* Sender, TUDBtnType)
{
    if (Row* r = stepperRow(Sender, &Row::gainStepper)) {
        r->gainStep = r->gainStepper->Position();
        showGain(*r, r->gainStep / static_cast<double>(variant_.gainScale.stepsPerDb));
        touchRow(rowOf(Sender));
        Change();
    }
}

void TMyPEQType8::PeqTypeChange(TObject* Sender)
{
    Row* r = rowAt(rowOf(Sender));
    if (!r) {
        return;
    }
    // Marks the type as chosen, so relayout's refill keeps it.
    r->typeGiven = true;
    touchRow(rowOf(Sender));
    Change();
}

void TMyPEQType8::ByPassClick(TObject* Sender)
{
    Row* r = rowAt(rowOf(Sender));
    if (!r) {
        return;
    }
    touchRow(rowOf(Sender));
    // Toggles between 0 and 1.
    r->bypassed = r->bypassed ? 0 : 1;
    colourBypass(*r);
    Change();
}

void TMyPEQType8::EditMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!rowAt(rowOf(Sender))) {
        return;
    }
    touchRow(rowOf(Sender));
    // Fires with the grid, not the edit box, as sender.
    qx::fire(OnEditMouseDown, this, Button, Shift, X, Y);
}

void TMyPEQType8::PeqTypeMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos,
                                    bool& Handled)
{
    // Forwards the combo box as sender, unlike EditMouseDown.
    qx::fire(OnPeqTypeMouseWheel, Sender, Shift, WheelDelta, MousePos, Handled);
}

void TMyPEQType8::colourBypass(Row& row)
{
    row.bypass->SetColor(row.bypassed ? kBypassedColour : bypassBackColor_);
}

void TMyPEQType8::Change()
{
    if (!OnChange) {
        return;
    }
    // Only made rows below channelNumber_ are recoloured.
    for (int r = 0; r < channelNumber_; ++r) {
        if (Row& row = rows_[static_cast<std::size_t>(r)]; row.number) {
            colourBypass(row); // a row made later is coloured then
        }
    }
    OnChange(this);
}

// ---- highlight and colours

void TMyPEQType8::colourBoxes(int row, TColor colour)
{
    Row* r = rowAt(row);
    if (!r) {
        return;
    }
    // The font colour of all three boxes changes; the type and bypass controls keep theirs.
    for (TEdit* box : {r->gain, r->q, r->frequency}) {
        TFont f = box->Font();
        f.Color = colour;
        box->SetFont(f);
    }
}

void TMyPEQType8::SetNowIndex(int row)
{
    // The unlit colour is the snapshot of row 0's font colour when the variant asks for it, else
    // the label colour.
    const TColor plain = variant_.restoreSnapshotColour ? snapshotColour_ : labelColor_;
    // -1 unlights the current row and keeps it current.
    if (row == -1) {
        colourBoxes(current_, plain);
        return;
    }
    if (!validRow(row)) {
        return;
    }
    // When typing already made row current, previous_ still holds the lit row. Typing in row 3
    // while row 1 is lit gives previous_ 1 and current_ 3, so row 1 is unlit and row 3 lit.
    // previous_ = 3 then makes a repeat call return early.
    if (row == current_) {
        if (current_ == previous_) {
            return;
        }
        colourBoxes(previous_, plain);
        previous_ = current_;
        colourBoxes(current_, kHighlightColour);
        return;
    }
    // Another row: the light moves from the current row to it.
    colourBoxes(current_, plain);
    current_ = row;
    colourBoxes(current_, kHighlightColour);
}

void TMyPEQType8::SetNowIndexUnlit(int row)
{
    // SetNowIndex(row) then SetNowIndex(-1), without lighting the row only
    // to take its light off again.
    const TColor plain = variant_.restoreSnapshotColour ? snapshotColour_ : labelColor_;
    if (validRow(row)) {
        if (row != current_) {
            colourBoxes(current_, plain);
            current_ = row;
        } else if (current_ != previous_) {
            colourBoxes(previous_, plain);
            previous_ = current_;
        }
    }
    colourBoxes(current_, plain);
}

void TMyPEQType8::SetColor(int row, TColor colour)
{
    // Only shown rows are coloured; colourBoxes makes the row if needed.
    if (row >= 0 && row < channelNumber_) {
        colourBoxes(row, colour);
    }
}

// ---- names

void TMyPEQType8::SetEqTypeString(const std::string& name, int n)
{
    // An out-of-range n is ignored; a new name shows at the next fill of the list.
    if (n >= 0 && n < static_cast<int>(typeNames_.size())) {
        typeNames_[static_cast<std::size_t>(n)] = name;
    }
}

void TMyPEQType8::SetBypassString(const std::string& name)
{
    bypassName_ = name;
}

void TMyPEQType8::fillTypeList(Row& row, int select)
{
    row.type->Items()->Clear();
    for (const std::string& name : typeNames_) {
        row.type->Items()->Add(name);
    }
    // Clearing the list drops the selection, so it is set again after the names are added.
    row.type->SetItemIndex(select);
}

void TMyPEQType8::ChangeLanguage()
{
    for (int r = 0; r < channelNumber_; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        if (!row.number) {
            continue; // made later with the names of then
        }
        // Each row keeps its selected type across the new names.
        fillTypeList(row, row.type->ItemIndex());
        row.bypass->SetCaption(bypassName_);
    }
}

void TMyPEQType8::CreateWnd()
{
    TRzGroupBox::CreateWnd();
    // Names set by SetEqTypeString and SetBypassString are replaced by the variant's own.
    typeNames_ = variant_.typeNames;
    bypassName_ = variant_.bypassName;
    for (int r = 0; r < channelNumber_; ++r) {
        if (Row& row = rows_[static_cast<std::size_t>(r)]; row.number) {
            fillTypeList(row, 1);
        }
    }
    // Recorded so rows made later also start with type 1.
    rememberTypeListFill(channelNumber_, 1);
}

// ---- layout and properties

void TMyPEQType8::Paint()
{
    // Each paint calls relayout, which does nothing unless the size changed.
    TRzGroupBox::Paint();
    RePaint();
}

void TMyPEQType8::RePaint()
{
    relayout(true);
}

void TMyPEQType8::relayout(bool makeShownRows)
{
    // Returns at once unless Width or Height changed since the last layout.
    if (Width() == laidOutWidth_ && Height() == laidOutHeight_) {
        return;
    }
    laidOutWidth_ = Width();
    laidOutHeight_ = Height();
    const int t = titleVisible_ ? kTitleHeight : 0;
    // Five columns share the width less 68 px: 490 wide gives w = 84. With TopBottomSpace 15, no
    // titles and 6 channels, 420 high gives h = (420 - 15 - 16) / 6 = 64. SetChannelNumber keeps
    // the divisor at least 1.
    const int w = (Width() - 68) / 5;
    const int h = (Height() - topBottomSpace_ - t - 16) / channelNumber_;
    for (int i = 0; i < static_cast<int>(titles_.size()); ++i) {
        TRzLabel* label = titles_[static_cast<std::size_t>(i)];
        label->SetVisible(titleVisible_);
        label->SetAlignment(taCenter);
        if (titleVisible_) {
            // Title 0 sits over the numbers; title i sits over column i-1. With w 84, title 1
            // starts at 41, next to the frequency box at 40.
            label->SetBounds(i == 0 ? 12 : 8 * i + (i - 1) * w + 33, topBottomSpace_, i == 0 ? 20 : w - 15,
                             h);
        }
    }
    // The box width shrinks by the stepper width when the steppers are to be shown.
    layout_ = {true, topBottomSpace_ + t, w, h, updownVisible_ ? w - kStepperWidth : w, channelNumber_};
    // Recorded as a type-0 fill, which madeRow applies to rows made later.
    rememberTypeListFill(channelNumber_, 0);
    for (int r = 0; r < kRows; ++r) {
        const bool made = rows_[static_cast<std::size_t>(r)].number != nullptr;
        if (made) {
            placeRow(r, true);
        } else if (makeShownRows && r < channelNumber_) {
            madeRow(r); // placed as it is made
        }
    }
    snapshotColour_ = madeRow(0).frequency->Font().Color; // row 0 is always shown
}

void TMyPEQType8::placeRow(int r, bool fillTypeList)
{
    Row& row = rows_[static_cast<std::size_t>(r)];
    // Rows at or beyond the layout's row count are hidden.
    const bool shown = r < layout_.rows;
    for (TControl* c :
         std::initializer_list<TControl*>{row.number, row.frequency, row.q, row.gain, row.type, row.bypass}) {
        c->SetVisible(shown);
    }
    if (!shown) {
        for (TControl* c : std::initializer_list<TControl*>{row.number, row.frequency, row.q, row.gain,
                                                            row.type, row.bypass}) {
            c->SetTop(kHiddenTop);
        }
        return;
    }
    const int w = layout_.w;
    // With top 15 and h 64, row 2 sits at 15 + 128 + 8 = 151.
    const int top = layout_.top + layout_.h * r + 8;
    row.number->SetBounds(12, top, 20, row.number->Height());
    row.frequency->SetBounds(40, top - 1, layout_.boxWidth, row.frequency->Height());
    row.q->SetBounds(w + 48, top - 1, layout_.boxWidth, row.q->Height());
    row.gain->SetBounds(2 * w + 56, top - 1, layout_.boxWidth, row.gain->Height());
    // A drop-down list keeps the height its font gives it.
    row.type->SetBounds(3 * w + 64, top - 1, w + 8, row.type->Height());
    // The bypass button takes the gain box's height.
    row.bypass->SetBounds(4 * w + 78, top - 1, w - 14, row.gain->Height());
    // Rows given a type keep it; the others start with type 0.
    if (fillTypeList) {
        this->fillTypeList(row, row.typeGiven ? row.type->ItemIndex() : 0);
    }
    // The caption is refreshed on every placement, so a new bypass name shows at the next layout.
    row.bypass->SetCaption(bypassName_);
}

void TMyPEQType8::SetChannelNumber(int v)
{
    // 0 becomes 1 and anything above kRows becomes kRows; only a real change fires Change.
    v = std::clamp(v, 1, kRows);
    if (v != channelNumber_) {
        channelNumber_ = v;
        Change();
    }
}

void TMyPEQType8::SetTitleVisable(bool v)
{
    if (v == titleVisible_) {
        return;
    }
    for (TRzLabel* label : titles_) {
        label->SetVisible(v);
    }
    titleVisible_ = v;
    // RePaint lays out again only if the size has changed.
    RePaint();
}

void TMyPEQType8::SetUpdownVisable(bool v)
{
    if (v == updownVisible_) {
        return;
    }
    updownVisible_ = v;
    RePaint();
}

void TMyPEQType8::SetLabelColor(TColor v)
{
    if (v == labelColor_) {
        return;
    }
    for (TRzLabel* label : titles_) {
        TFont f = label->Font();
        f.Color = v;
        label->SetFont(f);
    }
    labelColor_ = v;
    RePaint();
}

void TMyPEQType8::SetEditBackColor(TColor v)
{
    if (v == editBackColor_) {
        return;
    }
    editBackColor_ = v;
    for (int r = 0; r < channelNumber_; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        if (!row.number) {
            continue; // made with the colour of then
        }
        for (TControl* c : std::initializer_list<TControl*>{row.frequency, row.q, row.gain, row.type}) {
            // The type drop-down takes the colour too; bypass buttons keep theirs.
            c->SetColor(v);
        }
    }
    RePaint();
}

void TMyPEQType8::SetBypassBackColor(TColor v)
{
    if (v == bypassBackColor_) {
        return;
    }
    bypassBackColor_ = v;
    for (int r = 0; r < channelNumber_; ++r) {
        if (Row& row = rows_[static_cast<std::size_t>(r)]; row.number) {
            row.bypass->SetColor(v);
        }
    }
    RePaint();
}

// ---- the twin grid

namespace {
std::string fifthsGainText(double db)
{
    // The twin grid's gain text is made afresh each time, with no cache.
    return FloatToStr(db) + "dB";
}

int fifthsFromDb(double db)
{
    const int limit = peq::kFifthsScale.stepsPerDb * peq::kFifthsScale.limitDb;
    // NaN gives step 0.
    if (std::isnan(db)) {
        return 0;
    }
    // Multiplied by 5 and clamped to ±1e6 in long double before truncation, so infinity converts
    // to int. The result is then clamped to the scale's limit. 2.38 dB gives 11.9, truncated to
    // 11, and -2.38 gives -11.
    const long double steps = std::trunc(std::clamp(static_cast<long double>(db) * 5, -1e6L, 1e6L));
    return static_cast<int>(std::clamp<long double>(steps, -limit, limit));
}

const qx::PeqGridVariant kSevenTypes{{" Peak       ", " Low Shelf  ", " High Shelf ", " Low Cut    ",
                                      " High Cut   ", " Allpass 1  ", " Allpass 2  "},
                                     "   BYPASS   ",
                                     peq::kFifthsScale,
                                     fifthsGainText,
                                     fifthsFromDb,
                                     peq::twinFrequencyStepFromHz,
                                     true};
} // namespace

// The twin differs only in its variant: seven types, fifths of a dB, and its own gain text and
// step conversions.
TMyPEQAllpass2Steps::TMyPEQAllpass2Steps(TComponent* AOwner) : TMyPEQType8(AOwner, kSevenTypes) {}

namespace qx {

void registerPeqGridClasses()
{
    using G = TMyPEQType8;
    // Registers the grid's published properties and events with their defaults; the twin class is
    // registered below with the same ones.
    registerClass<TMyPEQType8, TRzGroupBox>("TMyPEQType8")
        .event("OnChange", &G::OnChange)
        .property("UpdownVisable", &G::UpdownVisable, &G::SetUpdownVisable)
        .defaultValue(true)
        .property("TitleVisable", &G::TitleVisable, &G::SetTitleVisable)
        .defaultValue(false)
        .property("TopBottomSpace", &G::TopBottomSpace, &G::SetTopBottomSpace)
        .defaultValue(15)
        .property("ChannelNumber", &G::ChannelNumber, &G::SetChannelNumber)
        .defaultValue(50)
        .color("LabelColor", &G::LabelColor, &G::SetLabelColor)
        .colorDefault(clBlack)
        .color("EditBackColor", &G::EditBackColor, &G::SetEditBackColor)
        .colorDefault(clWindow)
        .color("BypassBackColor", &G::BypassBackColor, &G::SetBypassBackColor)
        .colorDefault(clWindow)
        .event("OnEditMouseDown", &G::OnEditMouseDown)
        .event("OnPeqTypeMouseWheel", &G::OnPeqTypeMouseWheel);
    registerClass<TMyPEQAllpass2Steps, TMyPEQType8>("TMyPEQAllpass2Steps"); // the same properties
}

} // namespace qx
