// Keeps driver parameter items sorted by word so each word has one owner; a
// refused item stays with its caller.
#include "model/project/DrvParColl.h"

namespace orv {

CDrvParColl::CDrvParColl(int limit, int delta)
{
    SetDelta(delta);
    SetLimit(limit);
}

const void* CDrvParColl::KeyOf(const CObj* item) const
{
    return &static_cast<const CDrvParItem*>(item)->GetNumberRef();
}

int CDrvParColl::Compare(const void* key1, const void* key2) const
{
    const uint16_t a = *static_cast<const uint16_t*>(key1);
    const uint16_t b = *static_cast<const uint16_t*>(key2);
    return a < b ? -1 : (a > b ? 1 : 0);
}

namespace {

// The first item of the word by a binary search that compares the words in
// place. Kept out of FindItem, so that the usual answer at the word's
// distance saves no registers for a search it does not run.
[[gnu::noinline]] CDrvParItem* SearchItem(const CDrvParColl& items, uint16_t number)
{
    const int count = items.GetCount();
    int lo = 0;
    int hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (items.ItemAt(mid)->GetNumber() < number)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < count && items.ItemAt(lo)->GetNumber() == number ? items.ItemAt(lo) : nullptr;
}

} // namespace

CDrvParItem* CDrvParColl::FindItem(uint16_t number) const
{
    // The decompile and the parser ask once for every word of every
    // variable: the items are kept in word order, so a search answers (the
    // first of the word). A driver usually has one item for each word from
    // its first on: the item at the word's distance from the first is tried
    // before the search, and its neighbour is looked at only where a word
    // may have two items.
    const int count = GetCount();
    if (count == 0)
        return nullptr;
    const int guess = static_cast<int>(number) - static_cast<int>(ItemAt(0)->GetNumber());
    if (guess >= 0 && guess < count) {
        CDrvParItem* const item = ItemAt(guess);
        if (item->GetNumber() == number &&
            (guess == 0 || !AllowsDuplicates() || ItemAt(guess - 1)->GetNumber() < number))
            return item;
    }
    return SearchItem(*this, number);
}

CDrvParVarItem* CDrvParColl::FindVarItem(uint16_t number) const
{
    CDrvParItem* item = FindItem(number);
    return item ? item->AsVarItem() : nullptr;
}

CDrvParVarItem* CDrvParColl::FirstFreeVar() const
{
    for (int i = 0; i < GetCount(); ++i) {
        auto* item = ItemAt(i)->AsVarItem();
        if (item && item->GetKind() == CDrvParItem::KindVar && !item->IsUsed())
            return item;
    }
    return nullptr;
}

void CDrvParColl::ResetAll()
{
    for (int i = 0; i < GetCount(); ++i)
        ItemAt(i)->Reset();
}

void CDrvParColl::ClearMaskAll()
{
    for (int i = 0; i < GetCount(); ++i)
        ItemAt(i)->ClearMask();
}

void CDrvParColl::ClearBitsAll()
{
    for (int i = 0; i < GetCount(); ++i)
        ItemAt(i)->ClearBits();
}

void CDrvParColl::RefreshAll()
{
    for (int i = 0; i < GetCount(); ++i)
        ItemAt(i)->Refresh();
}

} // namespace orv
