/*
 * Keeps items in owned pointers made by the factory. Insert, Delete and Clear each end with
 * Update(nullptr), which raises OnChange. ItemDeleting is called while the item about to go is
 * still in the list.
 */
#include "platform/gui/Collection.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

int TCollectionItem::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

TCollection::~TCollection() = default;

TCollectionItem* TCollection::Add() { return Insert(Count()); }

TCollectionItem* TCollection::Insert(int Index)
{
    // Index equal to Count appends, so with 3 items, 3 is accepted and 4 throws.
    if (Index < 0 || Index > Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    std::unique_ptr<TCollectionItem> made = factory_(*this);
    TCollectionItem* item = made.get();
    items_.insert(items_.begin() + Index, std::move(made));
    Update(nullptr);
    return item;
}

void TCollection::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    ItemDeleting(Index);
    items_.erase(items_.begin() + Index);
    Update(nullptr);
}

void TCollection::Clear()
{
    if (items_.empty())
        return;
    // Every item is told before any is destroyed, from the last index to the first; clearing an
    // empty collection raises no OnChange.
    for (int i = Count() - 1; i >= 0; --i)
        ItemDeleting(i);
    items_.clear();
    Update(nullptr);
}

int TCollection::IndexOf(const TCollectionItem* Item) const
{
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == Item; });
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TCollection::Update(TCollectionItem*)
{
    if (OnChange)
        OnChange(*this);
}
