// Sorted by reference with the list's order kept among equal references.
#include "model/project/VarRefIndex.h"

#include "model/project/PrjVarList.h"

#include <algorithm>

namespace orv {

namespace {

bool RefBelow(const std::pair<uint32_t, CPrjVar*>& entry, uint32_t ref)
{
    return entry.first < ref;
}

} // namespace

CVarRefIndex::CVarRefIndex(const CPrjVarList* list)
{
    if (list == nullptr)
        return;
    m_byRef.reserve(static_cast<size_t>(list->GetCount()));
    for (int i = 0; i < list->GetCount(); ++i)
        m_byRef.emplace_back(list->VarAt(i)->GetAttr32(), list->VarAt(i));
    // Stable, so that the first of a shared reference stays first.
    std::stable_sort(m_byRef.begin(), m_byRef.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

CPrjVar* CVarRefIndex::Find(uint32_t ref) const
{
    const auto it = std::lower_bound(m_byRef.begin(), m_byRef.end(), ref, RefBelow);
    return it != m_byRef.end() && it->first == ref ? it->second : nullptr;
}

} // namespace orv
