// Recipe value pairs in insertion order, found by variable name; texts are
// owned copies.
#include "model/project/VarValList.h"
#include "model/project/VarType.h"

#include "model/project/PrjVar.h"

#include <algorithm>

namespace orv {

namespace {

// Checks the lower bound first, so when lower exceeds upper a value below lower still gives lower;
// e.g. Clamp(5, 10, 3) gives 10, while Clamp(12, 10, 3) gives 3.
template <class T>
T Clamp(T value, T lower, T upper)
{
    if (value < lower)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

} // namespace

// The key is the variable pointer the pair holds.
const void* CPrjVarValList::KeyOf(const CObj* item) const
{
    return static_cast<const CVarValPair*>(item)->GetVar();
}

int CPrjVarValList::Compare(const void*, const void*) const
{
    return -1;
}

// Matches by name, not by pointer, so a different variable object with the same name is found;
// pairs whose variable is null are skipped.
int CPrjVarValList::IndexOfVar(const CPrjVar* var) const
{
    if (!var)
        return -1;
    for (int i = 0; i < GetCount(); ++i) {
        const CPrjVar* held = ItemAt(i)->GetVar();
        if (held && held->GetName() == var->GetName())
            return i;
    }
    return -1;
}

CVarValPair* CPrjVarValList::GetAt(int i) const
{
    return i >= 0 && i < GetCount() ? ItemAt(i) : nullptr;
}

void CPrjVarValList::RemoveVar(const CPrjVar* var)
{
    // Searches again from the start after each removal because removing shifts later indexes; a
    // null var gives -1 at once and removes nothing.
    for (int i = IndexOfVar(var); i >= 0; i = IndexOfVar(var)) {
        CVarValPair* pair = ItemAt(i);
        AtRemove(i);
        FreeItem(pair);
    }
    ClampCurIdx();
}

int CPrjVarValList::InsertPair(CPrjVar* var, int index)
{
    if (!var)
        return 0;
    // The unique_ptr owns the pair until AtInsert takes it, so a failed insert deletes it; the
    // index is clamped, e.g. -3 gives 0 and 99 on four pairs gives 4, an append.
    auto pair = std::make_unique<CVarValPair>(var);
    SetInitialValue(*pair);
    if (!AtInsert(std::clamp(index, 0, GetCount()), pair.get()))
        return 0;
    pair.release();
    return 1;
}

void CPrjVarValList::MovePair(int from, int to)
{
    if (from < 0 || from >= GetCount() || to < 0 || to >= GetCount() || from == to)
        return;
    CVarValPair* pair = ItemAt(from);
    AtRemove(from);
    // After the removal the list is one shorter, so to equal to the old last index appends; e.g.
    // three pairs, from 0 to 2 makes the first pair last.
    AtInsert(to, pair);
}

void CPrjVarValList::SetInitialValue(CVarValPair& pair)
{
    // Value and text are reset first, so a reused pair keeps no old text; kinds other than BCD and
    // binary start at 0.
    pair.SetValue(0);
    pair.FreeText();
    const CPrjVar* var = pair.GetVar();
    if (!var)
        return;
    const uint8_t type = var->GetType();
    if (vartype::IsBcd(type) || vartype::IsBin(type) || vartype::IsVbin(type))
        pair.SetValue(static_cast<uint32_t>(var->GetExtWord1()));
}

void CPrjVarValList::ClampValue(CVarValPair& pair)
{
    const CPrjVar* var = pair.GetVar();
    if (!var)
        return;
    const uint8_t type = var->GetType();
    if (vartype::IsBcd(type) || vartype::IsBin(type)) {
        pair.SetValue(Clamp(pair.GetValue(), static_cast<uint32_t>(var->GetExtWord1()),
                            static_cast<uint32_t>(var->GetExtWord2())));
    } else if (vartype::IsVbin(type)) {
        // Signed kinds compare as int32_t: 0xFFFFFF00 reads as -256 and, with bounds -100 to 100,
        // is stored as 0xFFFFFF9C.
        const auto value = static_cast<int32_t>(pair.GetValue());
        pair.SetValue(static_cast<uint32_t>(Clamp(value, var->GetExtWord1(), var->GetExtWord2())));
    } else if (vartype::IsStateSelection(type)) {
        const int maxIdx = var->MaxStateIdx();
        // Only the low 16 bits are compared; when they pass maxIdx the whole value, high bits
        // included, becomes maxIdx, e.g. 7 with maxIdx 3 gives 3.
        if (static_cast<int>(pair.GetValue() & 0xFFFFu) > maxIdx)
            pair.SetValue(static_cast<uint32_t>(maxIdx) & 0xFFFFu);
    }
}

} // namespace orv
