/*
 * Forwards every string operation to the Access callbacks, so the widget holds the strings. This
 * object keeps only a parallel objects_ vector, which may be shorter than Count(); a missing slot
 * reads as null. Each change calls Changed(). Objects of deleted items go to the optional deleted
 * callback once the items are gone.
 */
#include "platform/gui/ItemStrings.h"

#include <stdexcept>
#include <utility>

namespace qx {

// Throws std::out_of_range when Index is outside [0, limit).
void ItemStrings::check(int Index, int limit) const
{
    if (Index < 0 || Index >= limit)
        throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
}

std::string ItemStrings::Get(int Index) const
{
    check(Index, Count());
    return access_.get(Index);
}

void ItemStrings::Put(int Index, const std::string& S)
{
    check(Index, Count());
    access_.put(Index, S);
    Changed();
}

void ItemStrings::Insert(int Index, const std::string& S)
{
    // A limit of Count()+1 lets Insert append after the last item.
    check(Index, Count() + 1);
    access_.insert(Index, S);
    // After the widget insert, Count() is one higher. Sizing objects_ to the old count first makes
    // the insert land at Index: with 3 items and 1 stored object, inserting at 2 resizes objects_
    // to 3 and then inserts null, giving 4 slots.
    objects_.resize(static_cast<std::size_t>(Count()) - 1);
    objects_.insert(objects_.begin() + Index, nullptr);
    Changed();
}

void ItemStrings::Delete(int Index)
{
    check(Index, Count());
    // Read before the removal, since afterwards the index names a different item.
    TObject* object = Objects(Index);
    access_.remove(Index);
    if (static_cast<std::size_t>(Index) < objects_.size())
        objects_.erase(objects_.begin() + Index);
    Changed();
    reportDeleted({object});
}

void ItemStrings::Clear()
{
    // Taken before clearing, so the callback receives the objects after the widget is empty.
    const std::vector<TObject*> objects = std::exchange(objects_, {});
    access_.clear();
    Changed();
    reportDeleted(objects);
}

void ItemStrings::reportDeleted(const std::vector<TObject*>& objects) const
{
    if (!access_.deleted)
        return;
    for (TObject* object : objects)
        if (object)
            access_.deleted(object);
}

TObject* ItemStrings::Objects(int Index) const
{
    check(Index, Count());
    return static_cast<std::size_t>(Index) < objects_.size() ? objects_[static_cast<std::size_t>(Index)] : nullptr;
}

void ItemStrings::SetObject(int Index, TObject* Object)
{
    check(Index, Count());
    // Grows objects_ to the item count, so any valid index has a slot.
    objects_.resize(static_cast<std::size_t>(Count()));
    objects_[static_cast<std::size_t>(Index)] = Object;
}

} // namespace qx
