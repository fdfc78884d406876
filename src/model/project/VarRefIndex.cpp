// Filled in the list's order, so that the first of a shared reference is the
// one kept.
#include "model/project/VarRefIndex.h"

#include "model/project/PrjVarList.h"

namespace orv {

CVarRefIndex::CVarRefIndex(const CPrjVarList* list)
{
    if (list == nullptr || list->GetCount() == 0)
        return;
    unsigned bits = 1;
    while ((size_t{1} << bits) < 2 * static_cast<size_t>(list->GetCount()))
        ++bits;
    m_slots.resize(size_t{1} << bits);
    m_shift = 32 - bits;
    for (int i = 0; i < list->GetCount(); ++i) {
        CPrjVar* var = list->VarAt(i);
        if (var == nullptr)
            continue;
        const uint32_t ref = var->GetAttr32();
        size_t at = Home(ref);
        while (m_slots[at].var != nullptr && m_slots[at].ref != ref)
            at = (at + 1) & (m_slots.size() - 1);
        // A later variable with the same reference is never reached.
        if (m_slots[at].var == nullptr)
            m_slots[at] = {ref, var};
    }
}

} // namespace orv
