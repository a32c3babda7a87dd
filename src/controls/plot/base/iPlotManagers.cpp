/*
 * Keeps a process-wide table of creator functions by class name and the lists of plot objects that
 * the managers hold. A manager insists on its owner and all four handlers, then announces itself
 * through OnInsert; plot objects later announce themselves, and NotificationInsert and
 * NotificationRemove add them to FList or take them out. Typed managers make new objects through
 * the creator table, name each unnamed one as its base name plus the next free number, and then
 * give it defaults in AfterNaming: title, colour and axes for channels, data view and channel for
 * data cursors. The object manager passes mouse, key and wheel input on to its objects.
 */
#include "controls/plot/base/iPlotManagers.h"

#include "controls/plot/base/iComponent.h"
#include "platform/gui/PropertyRegistry.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <stdexcept>

namespace qx::plot {
namespace {

// The map is a function-local static, so it is built on first use and is ready for any caller,
// registrations made while other statics are being initialised among them.
std::map<std::string, TiPlotObjectCreator, std::less<>>& creators()
{
    static std::map<std::string, TiPlotObjectCreator, std::less<>> map;
    return map;
}

} // namespace

void registerPlotObjectCreator(const std::string& ClassName, TiPlotObjectCreator Creator)
{
    // Registering a name again replaces the earlier creator.
    creators()[ClassName] = std::move(Creator);
}

TiPlotObject* createPlotObject(const std::string& ClassName, TObject* AOwner, TNotifyEvent AOnChange,
                               TNotifyEvent AOnInsert, TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
{
    // An unknown name throws EiPlotError; otherwise the creator gets the owner and all four
    // handlers.
    const auto it = creators().find(ClassName);
    if (it == creators().end())
        throw EiPlotError("Class " + ClassName + " not found");
    return it->second(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove), std::move(AOnRename));
}

bool hasPlotObjectCreator(const std::string& ClassName) { return creators().count(ClassName) > 0; }

// False when either the wanted class or the object's class is not in the registry; true for the
// named class and for any class that inherits from it.
bool isPlotObjectOf(const TObject& Object, const std::string& ClassName)
{
    const ClassRegistry& registry = ClassRegistry::instance();
    const ClassInfo* wanted = registry.find(ClassName);
    const ClassInfo* actual = registry.classOf(Object);
    return wanted && actual && actual->inheritsFrom(*wanted);
}

} // namespace qx::plot

// Does nothing when the class is unregistered, or the property is missing, is not a string or has
// no setter.
void SetPublishedText(TiPlotObject& Object, const std::string& Property, const std::string& Value)
{
    const qx::ClassInfo* info = qx::ClassRegistry::instance().classOf(Object);
    if (!info)
        return;
    const qx::PropertyInfo* p = info->findProperty(Property);
    if (p && p->type == qx::PropertyType::String && p->set)
        p->set(Object, Value);
}

namespace {

// An empty name for a null or empty manager.
std::string firstName(const TiPlotObjectManagerCustom* manager)
{
    return manager && manager->Count() > 0 ? manager->GetItem(0)->Name() : std::string();
}

} // namespace

// ---- TiPlotObjectManagerCustom ----

TiPlotObjectManagerCustom::TiPlotObjectManagerCustom(TWinControl* AOwner, TNotifyEvent AOnChange,
                                                     TNotifyEvent AOnInsert, TNotifyEvent AOnRemove,
                                                     TNotifyEvent AOnRename)
    : FOwner(AOwner),
      FItems([this] { Clear(); }, [this] { return std::unique_ptr<TiPlotObject>(CreateObject()); },
             [](std::unique_ptr<TiPlotObject> object) { object.release()->DoInsert(); },
             [this](const TiPlotManagerItems::VisitFunction& Visit) {
                 // Walks FList in list order. The insert callback above releases the created
                 // object from its unique_ptr and calls DoInsert; it does not add the object to
                 // FList itself.
                 for (TiPlotObject* object : FList)
                     Visit(*object);
             })
{
    // The checks run in this order, and the first missing argument throws before any handler is
    // stored.
    if (!AOwner)
        throw EiPlotError("Owner must be Assigned");
    if (!AOnChange)
        throw EiPlotError("OnChange event handler can not be null");
    if (!AOnInsert)
        throw EiPlotError("OnInsert event handler can not be null");
    if (!AOnRemove)
        throw EiPlotError("OnRemove event handler can not be null");
    if (!AOnRename)
        throw EiPlotError("AOnRename event handler can not be null");
    OnChange = std::move(AOnChange);
    OnInsert = std::move(AOnInsert);
    OnRemove = std::move(AOnRemove);
    OnRename = std::move(AOnRename);
    // Fired only after all four handlers are in place, so a receiver sees a fully set-up manager.
    OnInsert(this);
}

TiPlotObjectManagerCustom::~TiPlotObjectManagerCustom() { qx::fire(OnRemove, this); }

void TiPlotObjectManagerCustom::NotificationRemove(TObject* Sender)
{
    // Searches from the back; InsertObject keeps at most one entry per object.
    // std::next(it).base() is the forward iterator to the same element. OnChange fires only when a
    // match was removed.
    for (auto it = FList.rbegin(); it != FList.rend(); ++it)
        if (*it == Sender) {
            TiPlotObject* object = *it;
            FList.erase(std::next(it).base());
            ObjectRemoved(object);
            qx::fire(OnChange, this);
            return;
        }
}

void TiPlotObjectManagerCustom::NotificationRename(TObject* Sender)
{
    // Iterates over a copy, so an object that inserts or removes objects while handling the rename
    // cannot invalidate the loop.
    for (TiPlotObject* object : std::vector<TiPlotObject*>(FList))
        object->NotificationRename(Sender);
}

void TiPlotObjectManagerCustom::NotificationSetFocus(TObject* Sender)
{
    for (TiPlotObject* object : std::vector<TiPlotObject*>(FList))
        object->NotificationSetFocus(Sender);
}

void TiPlotObjectManagerCustom::Delete(int Index)
{
    // Called only for its out_of_range throw on a bad index. Only the pointer leaves the list: the
    // object is neither deleted nor notified.
    GetItem(Index);
    FList.erase(FList.begin() + Index);
}

void TiPlotObjectManagerCustom::InsertObject(TiPlotObject* AObject)
{
    // A second insert of the same object is ignored.
    if (std::find(FList.begin(), FList.end(), AObject) == FList.end())
        FList.push_back(AObject);
}

// Example with base "Channel" and names "Channel 1", "channel 3", "Channel X" and "Chan": the
// prefix test ignores case, "X" does not parse, and "Chan" is too short, so the largest number is
// 3 and the result is "Channel 4". An empty list, or negative numbers only, gives "Channel 1".
std::string TiPlotObjectManagerCustom::GetNextName() const
{
    const std::string base = GetBaseName();
    std::int32_t largest = 0;
    for (const TiPlotObject* object : FList) {
        const std::string& name = object->Name();
        if (name.size() < base.size() || !qx::sameText(name.substr(0, base.size()), base))
            continue;
        std::string rest = name.substr(base.size());
        rest.erase(0, rest.find_first_not_of(' '));
        if (const auto number = TryStrToInt(rest))
            largest = std::max(largest, *number);
    }
    // A name numbered with the largest 32-bit number gives that number again, not an overflow.
    const std::int32_t next = largest == INT32_MAX ? INT32_MAX : largest + 1;
    return base + " " + std::to_string(next);
}

TiPlotObject* TiPlotObjectManagerCustom::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    return FList[static_cast<std::size_t>(Index)];
}

int TiPlotObjectManagerCustom::GetIndex(const TiPlotObject* AObject) const
{
    const auto it = std::find(FList.begin(), FList.end(), AObject);
    // -1 when the object is not listed.
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

TiPlotObject* TiPlotObjectManagerCustom::GetObjectByName(const std::string& Value) const
{
    // The first name that matches, ignoring case; nullptr when there is none.
    const int index = GetIndexByName(Value);
    return index < 0 ? nullptr : FList[static_cast<std::size_t>(index)];
}

int TiPlotObjectManagerCustom::GetIndexByName(const std::string& Value) const
{
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (qx::sameText(FList[i]->Name(), Value))
            return static_cast<int>(i);
    return -1;
}

// ---- TiPlotObjectOwnedManager ----

TiPlotObjectOwnedManager::~TiPlotObjectOwnedManager() { Clear(); }

void TiPlotObjectOwnedManager::NotificationRemove(TObject* Sender)
{
    // The manager ignores its own removal. Every other object hears about the sender, apart from
    // the sender itself, and only then is the sender taken out of the list.
    if (Sender == this)
        return;
    for (TiPlotObject* object : std::vector<TiPlotObject*>(FList))
        if (object != Sender)
            object->NotificationRemove(Sender);
    TiPlotObjectManagerCustom::NotificationRemove(Sender);
}

void TiPlotObjectOwnedManager::Clear()
{
    // Works on a copy because deleting an object announces its removal, and that can change FList
    // while the loop runs.
    const std::vector<TiPlotObject*> copy = FList;
    for (TiPlotObject* object : copy) {
        delete object;
        // An object whose remove handler was detached does not take itself out.
        FList.erase(std::remove(FList.begin(), FList.end(), object), FList.end());
    }
}

// ---- TiPlotTypedManager ----

TiPlotTypedManager::TiPlotTypedManager(TWinControl* AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                                       TNotifyEvent AOnRemove, TNotifyEvent AOnRename, std::string BaseName,
                                       std::string ObjectClassName)
    : TiPlotObjectOwnedManager(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove),
                               std::move(AOnRename)),
      FBaseName(std::move(BaseName)), FObjectClassName(std::move(ObjectClassName))
{
}

TiPlotObject* TiPlotTypedManager::CreateObject()
{
    // The new object gets the manager's owner and the manager's own four handlers.
    return qx::plot::createPlotObject(CreatedClassName(), Owner(), OnChange, OnInsert, OnRemove, OnRename);
}

bool TiPlotTypedManager::CanCreateObject() const { return qx::plot::hasPlotObjectCreator(CreatedClassName()); }

bool TiPlotTypedManager::IsManagedObject(const TObject& Object) const
{
    return qx::plot::isPlotObjectOf(Object, FObjectClassName);
}

void TiPlotTypedManager::NotificationInsert(TObject* Sender)
{
    auto* object = dynamic_cast<TiPlotObject*>(Sender);
    // Only objects whose registered class is the managed class, or inherits from it, are listed.
    if (!object || !IsManagedObject(*object))
        return;
    InsertObject(object);
    // An object that already has a name, such as one read from a stream, keeps it and gets no
    // defaults from AfterNaming.
    if (!NamesNewObjects() || !object->Name().empty())
        return;
    object->SetName(GetNextName());
    AfterNaming(*object);
}

void TiPlotAxesBoundManager::SetAxisNames(TiPlotObject& Object, const char* XProperty, const char* YProperty)
{
    // Each axis name is set only when that manager exists and is non-empty, and it is always the
    // first axis.
    if (XAxisManager && XAxisManager->Count() > 0)
        SetPublishedText(Object, XProperty, firstName(XAxisManager));
    if (YAxisManager && YAxisManager->Count() > 0)
        SetPublishedText(Object, YProperty, firstName(YAxisManager));
}

// ---- TiPlotChannelManager ----

namespace {

// Thirty candidate colours. Index 0 is the colour for a sole channel and the tie-break winner.
constexpr std::array<TColor, 30> kChannelPalette = {
    0x0000FF, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0x00FF00, 0xFFFFFF, 0x000080, 0x008000, 0x008080,
    0x800000, 0x800080, 0x808000, 0x808080, 0x0000C0, 0x00C000, 0x00C0C0, 0xC00000, 0xC000C0, 0xC0C000,
    0xC0C0C0, 0x0080FF, 0x8000FF, 0x8080FF, 0xFF0080, 0xFF8000, 0xFF8080, 0x00FF80, 0x80FF00, 0x80FF80,
};

// nullopt unless the object publishes a readable Color property of colour type.
std::optional<TColor> publishedColor(TiPlotObject& object)
{
    const qx::ClassInfo* info = qx::ClassRegistry::instance().classOf(object);
    const qx::PropertyInfo* p = info ? info->findProperty("Color") : nullptr;
    if (!p || p->type != qx::PropertyType::Color || !p->get)
        return std::nullopt;
    return qx::detail::asColor(p->get(object));
}

} // namespace

// Called after the new channel is listed, so Count() below 2 means it is the only one. Colours
// outside the palette are not counted. min_element picks the first lowest count. Example: channels
// with palette[0], palette[0] and palette[1] give counts 2, 1, 0, …, and the result is palette[2].
TColor TiPlotChannelManager::GetNextChannelColor() const
{
    if (Count() < 2)
        return kChannelPalette[0];
    std::array<int, kChannelPalette.size()> counts{};
    for (TiPlotObject* channel : FList)
        if (const auto color = publishedColor(*channel))
            for (std::size_t i = 0; i < kChannelPalette.size(); ++i)
                if (kChannelPalette[i] == *color)
                    ++counts[i];
    const auto fewest = std::min_element(counts.begin(), counts.end());
    return kChannelPalette[static_cast<std::size_t>(fewest - counts.begin())];
}

void TiPlotChannelManager::AfterNaming(TiPlotObject& Object)
{
    SetPublishedText(Object, "TitleText", Object.Name());
    const qx::ClassInfo* info = qx::ClassRegistry::instance().classOf(Object);
    // The colour is set only when Color is a writable property of colour type.
    if (const qx::PropertyInfo* p = info ? info->findProperty("Color") : nullptr;
        p && p->type == qx::PropertyType::Color && p->set)
        p->set(Object, qx::detail::colorValue(GetNextChannelColor()));
    SetAxisNames(Object, "XAxisName", "YAxisName");
}

void TiPlotDataCursorManager::AfterNaming(TiPlotObject& Object)
{
    // The new cursor takes the first data view and the first channel's name.
    if (DataViewManager && DataViewManager->Count() > 0)
        Object.AttachDataView(DataViewManager->GetItem(0));
    if (ChannelManager && ChannelManager->Count() > 0)
        SetPublishedText(Object, "ChannelName", firstName(ChannelManager));
}

// ---- TiPlotObjectManager ----

TiPlotObject* TiPlotObjectManager::CreateObject()
{
    // This manager only collects objects that announce themselves; it never makes any.
    throw EiPlotError("Object Manager does not support creation of objects");
}

void TiPlotObjectManager::NotificationInsert(TObject* Sender)
{
    // Takes any plot object, with no class check and no naming.
    if (auto* object = dynamic_cast<TiPlotObject*>(Sender))
        InsertObject(object);
}

void TiPlotObjectManager::ClearAllUserSelections()
{
    // Iterates over a copy, because a change of selection may notify and alter the list.
    for (TiPlotObject* object : std::vector<TiPlotObject*>(FList))
        object->SetUserSelected(false);
}

void TiPlotObjectManager::SetShiftState(TShiftState Value)
{
    for (TiPlotObject* object : FList)
        object->SetShiftState(Value);
}

void TiPlotObjectManager::MouseDownFocusObjects(TMouseButton Button, TShiftState Shift, int X, int Y, int ScreenX,
                                                int ScreenY, TPopupMenu* PopupMenu)
{
    forSelected([&](TiPlotObject& o) { o.iMouseDown(Button, Shift, X, Y, ScreenX, ScreenY, PopupMenu); });
}

void TiPlotObjectManager::MouseMoveFocusObjects(TiHintData& HintData, TShiftState Shift, int X, int Y, int ScreenX,
                                                int ScreenY, bool DblClickActive)
{
    forSelected([&](TiPlotObject& o) {
        // Each object gets its own copy of the hint, so nothing an object writes into it reaches
        // the caller's HintData.
        TiHintData copy = HintData;
        o.iMouseMove(copy, Shift, X, Y, ScreenX, ScreenY, DblClickActive);
    });
}

void TiPlotObjectManager::MouseUpFocusObjects(TMouseButton Button, TShiftState Shift, int X, int Y, int ScreenX,
                                              int ScreenY, bool DblClickActive, TPopupMenu* PopupMenu)
{
    forSelected(
        [&](TiPlotObject& o) { o.iMouseUp(Button, Shift, X, Y, ScreenX, ScreenY, DblClickActive, PopupMenu); });
}

void TiPlotObjectManager::KeyDownFocusObjects(Word& CharCode, TShiftState Shift, TPopupMenu* PopupMenu)
{
    forSelected([&](TiPlotObject& o) { o.iKeyDown(CharCode, Shift, PopupMenu); });
}

bool TiPlotObjectManager::MouseWheelFocusObjects(int WheelDelta, TShiftState Shift, TPoint& MousePos)
{
    bool taken = false;
    // The call comes before the OR, so every object gets the wheel even after one has taken it.
    forSelected([&](TiPlotObject& o) { taken = o.iMouseWheel(WheelDelta, Shift, MousePos) || taken; });
    return taken;
}

void TiPlotObjectManager::ShutDownSetup()
{
    // Each listed object detaches its handlers.
    for (TiPlotObject* object : FList)
        object->DetachForShutDown();
}
