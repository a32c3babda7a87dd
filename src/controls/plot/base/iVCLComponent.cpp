/*
 * Extends the plot component with a data lock, transparency, an internal timer, OPC item binding,
 * image export and theme schemes. For transparency, the parent's own painting is captured into a
 * bitmap: resizing, repainting and switching transparency on only ask for a capture, and
 * DrawBackGround takes it at the next paint. OPC data flows both ways: new item data is written
 * into the named property, and OPCPropertyChanged sends property changes out to the bound items,
 * with a flag that stops a value from echoing back. Images are painted into a bitmap or metafile
 * and then encoded, saved or returned as bytes.
 */
#include "controls/plot/base/iVCLComponent.h"

#include "controls/plot/base/iPropertyText.h"
#include "platform/gui/canvas/Metafile.h"
#include "platform/gui/Messages.h"
#include "platform/gui/PropertyRegistry.h"
#include "platform/gui/Timer.h"
#include "platform/gui/canvas/Bitmap.h"
#include "platform/gui/canvas/Picture.h"
#include "platform/image/JpegCodec.h"
#include "platform/image/PngCodec.h"

#include <algorithm>
#include <fstream>

TiVCLComponent::TiVCLComponent(TComponent* AOwner) : TiComponent(AOwner)
{
    FOPCItemManager.SetOwner(this);
    // The OPC item manager's callbacks for designing state, new data and property type all lead
    // back into this component.
    FOPCItemManager.OnGetDesigning = [this](TObject* s, bool& d) { GetIsDesigning(s, d); };
    FOPCItemManager.OnNewData = [this](TObject* s) { OPCItemNewData(s); };
    FOPCItemManager.OnGetType = [this](const std::string& name, TTypeKind& kind) { kind = GetPropertyType(name); };
}

TiVCLComponent::~TiVCLComponent()
{
    // Lock and Unlock skip the mutex once the component state holds csDestroying.
    MarkDestroying();
    FTimer.reset();
    FTransparentBitmap.reset();
    FOPCItemManager.Clear();
}

void TiVCLComponent::Lock()
{
    if (!ComponentState().Contains(csDestroying))
        FDataCriticalSection.lock();
}

void TiVCLComponent::Unlock()
{
    if (!ComponentState().Contains(csDestroying))
        FDataCriticalSection.unlock();
}

void TiVCLComponent::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Unchanged bounds return early, with no capture request and no background change.
    if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height())
        return;
    TiComponent::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The bitmap is resized only to a positive size; the capture request makes it hold the
    // parent's pixels at the new spot.
    if (FTransparentBitmap && AWidth > 0 && AHeight > 0)
        FTransparentBitmap->SetSize(AWidth, AHeight);
    RequestTransparentCapture();
    BackGroundChange();
}

void TiVCLComponent::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    if (Value) {
        // At least 1×1, even while the control still has no size.
        if (!FTransparentBitmap)
            FTransparentBitmap = std::make_unique<TBitmap>(std::max(Width(), 1), std::max(Height(), 1));
        RequestTransparentCapture();
    } else {
        // Switching off drops the bitmap and any pending capture.
        FTransparentBitmap.reset();
        FNeedsTransparentCapture = false;
    }
    BackGroundChange();
}

void TiVCLComponent::RepaintAll()
{
    RequestTransparentCapture();
    TiComponent::RepaintAll();
}

void TiVCLComponent::RequestTransparentCapture()
{
    // A capture already pending, or no transparency, means no further BackGroundChange.
    if (!FTransparent || FNeedsTransparentCapture)
        return;
    FNeedsTransparentCapture = true;
    BackGroundChange();
}

void TiVCLComponent::CaptureTransparency()
{
    // Needs FTransparentBitmap, which exists whenever FTransparent is set.
    TCanvas& canvas = FTransparentBitmap->Canvas();
    TWinControl* parent = Parent();
    if (!parent) {
        // Nothing beneath yet: the background colour, and another try at the next paint.
        canvas.Brush().Style = bsSolid;
        canvas.Brush().Color = BackGroundColor();
        canvas.FillRect({0, 0, FTransparentBitmap->Width(), FTransparentBitmap->Height()});
        // Returns before the flag is cleared, so the next paint tries the capture again.
        return;
    }
    // The parent erases and draws its client area, shifted to the control's corner.
    canvas.SaveState();
    // Example: a control at (30, 20) shifts the origin by (−30, −20), so the parent's pixel (30,
    // 20) lands at the bitmap's (0, 0).
    canvas.MoveOrigin(-Left(), -Top());
    canvas.IntersectClipRect({0, 0, parent->ClientWidth(), parent->ClientHeight()});
    // Erased first, then the client content drawn over it.
    parent->Perform(WM_ERASEBKGND, reinterpret_cast<std::uintptr_t>(&canvas));
    parent->Perform(WM_PRINTCLIENT, reinterpret_cast<std::uintptr_t>(&canvas));
    canvas.RestoreState();
    FNeedsTransparentCapture = false;
}

void TiVCLComponent::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Every key, Enter and Esc too, is the control's own.
        Message.Result |= DLGC_WANTALLKEYS;
        return;
    case WM_ERASEBKGND:
        // Reports the erase as done without drawing; DrawBackGround paints the background during
        // the paint.
        Message.Result = 1;
        return;
    case CM_COLORCHANGED:
        // A colour change only marks the background and is not passed on to the base class.
        BackGroundChange();
        return;
    case WM_SETFOCUS:
        // Focus messages run the focus handlers and then still go on to the base class.
        userInput([this] { iSetFocus(); });
        break;
    case WM_KILLFOCUS:
        userInput([this] { iKillFocus(); });
        break;
    default:
        break;
    }
    TiComponent::Dispatch(Message);
}

bool TiVCLComponent::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    return iMouseWheel(WheelDelta, Shift, MousePos);
}

void TiVCLComponent::StartInternalTimer(int FirstDelay, int Interval)
{
    // A timer that is already running is left alone with its settings.
    if (FTimer)
        return;
    FTimerInterval = Interval;
    // Example: (500, 50) fires after 500 ms, then every 50 ms; (0, 50) fires every 50 ms; (0, 0)
    // starts nothing.
    const int first = FirstDelay != 0 ? FirstDelay : Interval;
    if (first == 0)
        return;
    FTimer = std::make_unique<TTimer>(nullptr);
    FTimer->OnTimer = [this](TObject*) { TimerTick(); };
    FTimer->SetInterval(static_cast<unsigned>(first));
    FTimerFirstMessage = FirstDelay != 0;
}

void TiVCLComponent::StopInternalTimer() { FTimer.reset(); }

void TiVCLComponent::TimerTick()
{
    // After the first delay the timer goes on at the repeat interval.
    if (FTimerFirstMessage) {
        FTimerFirstMessage = false;
        // An interval of 0 keeps the first delay as the period.
        if (FTimerInterval > 0)
            FTimer->SetInterval(static_cast<unsigned>(FTimerInterval));
    }
    qx::fire(OnInternalTimer, this);
}

void TiVCLComponent::DrawBackGround(TCanvas& Canvas, TColor Color)
{
    // Set while iPaintToCanvas draws with Transparent, so no background covers the target canvas.
    if (FPaintDCTransparent)
        return;
    if (!FTransparent) {
        TiComponent::DrawBackGround(Canvas, Color);
        return;
    }
    // The parent is captured only when a capture was asked for; otherwise the earlier bitmap is
    // drawn again.
    if (FNeedsTransparentCapture)
        CaptureTransparency();
    FBackGroundChanged = false;
    Canvas.Draw(0, 0, *FTransparentBitmap);
}

namespace {

/// An enumeration whose values run exactly from 0 to 1.
bool IsTwoValued(const qx::PropertyInfo& Property)
{
    // Booleans always qualify. An enumeration qualifies when its lowest value is 0 and its highest
    // is 1, so {0, 1} does and {0, 1, 2} does not.
    if (Property.type == qx::PropertyType::Boolean)
        return true;
    if (Property.type != qx::PropertyType::Enum)
        return false;
    const auto* info = qx::ClassRegistry::instance().findEnum(Property.typeName);
    if (!info || info->values.empty())
        return false;
    const auto [low, high] = std::minmax_element(info->values.begin(), info->values.end(),
                                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return low->second == 0 && high->second == 1;
}

/// The text an enumeration property takes: "True" and "False" become "1" and "0",
/// and a two-valued enumeration (a Boolean among them) takes any text but "0" as 1.
std::string EnumerationText(TPersistent& Instance, const std::string& Path, const std::string& Text)
{
    const std::string text = qx::sameText(Text, "True") ? std::string("1")
                             : qx::sameText(Text, "False") ? std::string("0")
                                                            : Text;
    const qx::PropertyTarget target = [&] {
        try {
            // A path that cannot be resolved gives an empty target, so the text then keeps only
            // the True/False mapping.
            return qx::resolvePropertyPath(Instance, Path);
        } catch (const qx::PropertyError&) {
            return qx::PropertyTarget{};
        }
    }();
    // Example: "yes" on a Boolean becomes "1"; "2" on a three-valued enumeration stays "2".
    if (target.property && IsTwoValued(*target.property) && text != "0")
        return "1";
    return text;
}

} // namespace

void TiVCLComponent::SetPropertyFromVariant(TPersistent& Instance, const std::string& Path, const TiVariant& Value)
{
    const std::string text = Value.AsText();
    // Non-enumeration properties take the text unchanged.
    if (qx::plot::PropertyTypeOf(Instance, Path) == tkEnumeration)
        qx::plot::SetPropertyFromText(Instance, Path, EnumerationText(Instance, Path, text));
    else
        qx::plot::SetPropertyFromText(Instance, Path, text);
}

void TiVCLComponent::OPCItemNewData(TObject* Sender)
{
    auto* item = dynamic_cast<TiOPCItem*>(Sender);
    // Ignores senders that are not OPC items and items bound to no property.
    if (!item || item->PropertyName().empty())
        return;
    const int index = FOPCItemManager.FindIndex(item);
    TiVariant data = item->Data();
    qx::fire(OnBeforeNewOPCData, index, data);
    // While the value is applied, a call to OPCPropertyChanged returns false instead of writing
    // back to the items. The flag is cleared on the exception path too, before rethrowing, and
    // OnNewOPCData is then skipped.
    FOPCIncomingActive = true;
    try {
        // Bad-quality data is not applied, but OnNewOPCData still fires. The property is set from
        // text only when OPCApplyProperty returns false.
        if (item->QualityGood() && !OPCApplyProperty(item->PropertyName(), data))
            SetPropertyFromVariant(*this, item->PropertyName(), data);
    } catch (...) {
        FOPCIncomingActive = false;
        throw;
    }
    FOPCIncomingActive = false;
    qx::fire(OnNewOPCData, index);
}

bool TiVCLComponent::OPCPropertyChanged(const std::string& PropertyName, const TiVariant& Value)
{
    if (FOPCIncomingActive) {
        // The first call consumes the flag, so only one change is held back.
        FOPCIncomingActive = false;
        return false;
    }
    bool sent = false;
    // Every active item bound to the property, compared ignoring case, receives the value; the
    // result says whether any did.
    for (int i = 0; i < FOPCItemManager.Count(); ++i) {
        TiOPCItem& item = FOPCItemManager.Item(i);
        if (item.Active() && qx::sameText(item.PropertyName(), PropertyName)) {
            item.SetData(Value);
            sent = true;
        }
    }
    return sent;
}

std::vector<std::uint8_t> TiVCLComponent::renderEncoded(bool Jpeg, int Compression, bool Progressive)
{
    // The ranges are checked before anything is painted: JPEG quality 1–100, PNG level 0–9.
    if (Jpeg && (Compression < 1 || Compression > 100))
        throw EiPlotError("Compression must be in the range of 1-100");
    if (!Jpeg && (Compression < 0 || Compression > 9))
        throw EiPlotError("Compression must be in the range of 0-9");
    TBitmap bitmap(std::max(Width(), 1), std::max(Height(), 1));
    iPaint(bitmap.Canvas());
    const qx::EncodeResult encoded =
        Jpeg ? qx::encodeJpeg(bitmap.ToImage(), Compression, Progressive) : qx::encodePng(bitmap.ToImage(), Compression);
    if (!encoded.ok())
        throw EiPlotError(encoded.error);
    return encoded.bytes;
}

namespace {
void writeFile(const std::string& FileName, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that failed to open leaves the stream bad, so this flush fails too and the error is
    // thrown.
    if (!out.flush())
        throw EiPlotError("Cannot create file \"" + FileName + "\"");
}
} // namespace

void TiVCLComponent::SaveImageToMetaFile(const std::string& FileName)
{
    TMetafile metafile;
    metafile.SetWidth(Width());
    metafile.SetHeight(Height());
    {
        // The inner block ends the canvas before SaveToFile runs.
        TMetafileCanvas canvas(metafile, "Sorvik", "");
        iPaint(canvas);
    }
    std::string error;
    if (!metafile.SaveToFile(FileName, &error))
        throw EiPlotError(error);
}

void TiVCLComponent::SaveImageToJPEG(const std::string& FileName, int Compression, bool Progressive)
{
    writeFile(FileName, renderEncoded(true, Compression, Progressive));
}

void TiVCLComponent::SaveImageToPNG(const std::string& FileName, int Compression)
{
    writeFile(FileName, renderEncoded(false, Compression, false));
}

std::vector<std::uint8_t> TiVCLComponent::lockedEncoded(bool Jpeg, int Compression, bool Progressive)
{
    Lock();
    // Unlock runs on both paths, and the exception is rethrown after it.
    try {
        auto bytes = renderEncoded(Jpeg, Compression, Progressive);
        Unlock();
        return bytes;
    } catch (...) {
        Unlock();
        throw;
    }
}

std::vector<std::uint8_t> TiVCLComponent::GetBytesJPEG(int Compression, bool Progressive)
{
    return lockedEncoded(true, Compression, Progressive);
}

std::vector<std::uint8_t> TiVCLComponent::GetBytesPNG(int Compression) { return lockedEncoded(false, Compression, false); }

std::unique_ptr<TJPEGImage> TiVCLComponent::CreateJPEGImage(int Compression, bool Progressive)
{
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->CompressionQuality = Compression;
    jpeg->ProgressiveEncoding = Progressive;
    std::string error;
    // Painted and encoded once, then decoded into the returned image.
    if (!jpeg->LoadFromBytes(renderEncoded(true, Compression, Progressive), &error))
        throw EiPlotError(error);
    return jpeg;
}

void TiVCLComponent::iPaintToCanvas(int X, int Y, bool Transparent, TCanvas& Canvas)
{
    Canvas.SaveState();
    // Painting starts at (X, Y) on the target, clipped to the component's size.
    Canvas.MoveOrigin(X, Y);
    Canvas.IntersectClipRect({0, 0, Width(), Height()});
    FPaintDCTransparent = Transparent;
    Lock();
    const bool cached = CachedDrawing();
    try {
        // Cached drawing is off for this paint only. A std::exception from iPaint is swallowed, so
        // the flag, the lock and the canvas state are still restored.
        SetCachedDrawing(false);
        iPaint(Canvas);
    } catch (const std::exception&) {
    }
    SetCachedDrawing(cached);
    Unlock();
    FPaintDCTransparent = false;
    Canvas.RestoreState();
}

// ---- Theme schemes ----

void TiVCLComponent::LoadThemes()
{
    const qx::ClassInfo* info = qx::ClassRegistry::instance().classOf(*this);
    // A class missing from the registry leaves no themes; otherwise the themes are loaded under
    // the registered class name.
    if (!info) {
        FThemes.Clear();
        return;
    }
    FThemes.Load(info->name());
}

void TiVCLComponent::ApplyScheme(int CategoryIndex, int SchemeIndex)
{
    const TStringList& lines = FThemes.SchemeLines(CategoryIndex, SchemeIndex);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Get(i);
        const auto equals = line.find('=');
        // Lines without "=" or with an empty trimmed name are skipped.
        if (equals == std::string::npos)
            continue;
        std::string name = line.substr(0, equals);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name.empty())
            continue;
        // The blank after "=" is dropped; the rest of the value stays as it is.
        const std::string value = equals + 2 <= line.size() ? line.substr(equals + 2) : std::string();
        SetPropertyFromVariant(*this, name, TiVariant(value));
    }
}

namespace qx {

void registerVCLComponentClasses()
{
    static std::once_flag once;
    // call_once runs the registration a single time over all calls. The plot component and OPC
    // item classes are registered before TiVCLComponent is.
    std::call_once(once, [] {
        registerPlotComponentClasses();
        registerOPCItemClasses();
        registerClass<TiVCLComponent, TiComponent>("TiVCLComponent")
            .collection("OPCItems", [](TiVCLComponent& c) { return c.OPCItems().Items(); })
            .storedWhen([](const TiVCLComponent& c) { return c.OPCItems().DoWriteToStream(); })
            .event("OnNewOPCData", &TiVCLComponent::OnNewOPCData)
            .event("OnBeforeNewOPCData", &TiVCLComponent::OnBeforeNewOPCData);
    });
}

} // namespace qx
