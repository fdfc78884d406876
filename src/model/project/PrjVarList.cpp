// The variable list of the project model; names are unique and ordered, so
// lookups search rather than scan.
#include "model/project/PrjVarList.h"

#include "model/project/PrjIntVar.h"
#include "model/project/VarType.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace orv {

namespace {

// Whether the next sizeof(Word) bytes of both are the same; only equality
// is asked, so the machine's byte order does not matter.
template <class Word>
bool SameBytes(const char* a, const char* b)
{
    Word wa;
    Word wb;
    std::memcpy(&wa, a, sizeof wa);
    std::memcpy(&wb, b, sizeof wb);
    return wa == wb;
}

// The list's order: names beginning with '[' after all others, otherwise
// unsigned byte order (as the string comparison compares).
inline int CompareNames(std::string_view a, std::string_view b)
{
    const bool aBracket = !a.empty() && a[0] == '[';
    const bool bBracket = !b.empty() && b[0] == '[';
    if (aBracket != bBracket)
        return aBracket ? 1 : -1;
    // In place of a call to compare: names are short, and the parser
    // compares them for every name it reads. Equal starts are
    // passed eight, four and two bytes at a time; the first differing byte
    // decides, found byte by byte.
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= n; i += sizeof(uint64_t))
        if (!SameBytes<uint64_t>(a.data() + i, b.data() + i))
            break;
    if (i + sizeof(uint32_t) <= n && SameBytes<uint32_t>(a.data() + i, b.data() + i))
        i += sizeof(uint32_t);
    if (i + sizeof(uint16_t) <= n && SameBytes<uint16_t>(a.data() + i, b.data() + i))
        i += sizeof(uint16_t);
    for (; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

} // namespace

CPrjVarList::CPrjVarList(int limit, int step)
{
    SetLimit(limit);
    SetDelta(step);
}

CPrjVarList::~CPrjVarList()
{
    FreeAll();
}

const void* CPrjVarList::KeyOf(const CObj* item) const
{
    return &static_cast<const CPrjVar*>(item)->GetName();
}

int CPrjVarList::Compare(const void* key1, const void* key2) const
{
    return CompareNames(*static_cast<const std::string*>(key1), *static_cast<const std::string*>(key2));
}

void CPrjVarList::FreeItem(CObj* item)
{
    if (auto* var = static_cast<CPrjVar*>(item))
        var->FreeKindData();
    delete item;
}

bool CPrjVarList::Rename(CPrjVar* var, std::string_view name)
{
    if (!var)
        return false;
    const int index = IndexOf(var);
    if (index < 0 || VarAt(index) != var)
        return false;
    const std::string_view newName = name.substr(0, CPrjVar::kNameMax);
    const CPrjVar* holder = FindByName(newName);
    if (holder && holder != var && !AllowsDuplicates())
        return false;
    AtRemove(index);
    var->SetName(newName);
    Insert(var);
    return true;
}

void CPrjVarList::SetCurByName(std::string_view name)
{
    CPrjVar* var = FindByName(name);
    if (!var)
        var = FindIntByStdName(std::string(name).c_str());
    if (!var)
        return;
    const int index = IndexOf(var);
    if (index >= 0)
        m_cur = index;
}

void CPrjVarList::Delete(CPrjVar* var)
{
    if (!var)
        return;
    const int index = IndexOf(var);
    if (index < 0 || VarAt(index) != var)
        return;
    AtRemove(index);
    FreeItem(var);
    if (m_cur >= GetCount())
        m_cur = GetCount() > 0 ? GetCount() - 1 : 0;
}

void CPrjVarList::FreeAll()
{
    CColl::FreeAll();
    m_cur = 0;
}

CPrjVar* CPrjVarList::FindByName(const char* name) const
{
    return name ? FindName(name) : nullptr;
}

CPrjVar* CPrjVarList::FindByName(std::string_view name) const
{
    // The parser asks for every variable it reads, here and in the often
    // empty firmware list: an empty list answers before the name is cut.
    if (GetCount() == 0)
        return nullptr;
    return FindName(name.substr(0, name.find('\0')));
}

CPrjVar* CPrjVarList::FindName(std::string_view name) const
{
    // Names are kept in order, so the binary search finds the first of the
    // name, as a scan in list order would. The parser asks for every name
    // it reads: the search compares in place, without a key string. A new
    // name of a source written in order sorts after the last one: one
    // comparison answers for it.
    const int count = GetCount();
    if (count == 0 || CompareNames(VarAt(count - 1)->GetName(), name) < 0)
        return nullptr;
    int lo = 0;
    int hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (CompareNames(VarAt(mid)->GetName(), name) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < count && VarAt(lo)->GetName() == name ? VarAt(lo) : nullptr;
}

CPrjVar* CPrjVarList::ScanByName(std::string_view name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (VarAt(i)->GetName() == name)
            return VarAt(i);
    return nullptr;
}

CPrjIntVar* CPrjVarList::FindIntByStdName(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        CPrjVar* var = VarAt(i);
        if (!var->IsInternal())
            continue;
        auto* intVar = dynamic_cast<CPrjIntVar*>(var);
        if (intVar && intVar->GetOrigName() == name)
            return intVar;
    }
    return nullptr;
}

CPrjVar* CPrjVarList::FindByAdr(int16_t adr) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (VarAt(i)->GetAdr() == adr)
            return VarAt(i);
    return nullptr;
}

CPrjVar* CPrjVarList::FindByRef(uint32_t ref) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (VarAt(i)->GetAttr32() == ref)
            return VarAt(i);
    return nullptr;
}

bool CPrjVarList::HasExtVar() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (!VarAt(i)->IsInternal())
            return true;
    return false;
}

bool CPrjVarList::HasIntStrVar() const
{
    for (int i = 0; i < GetCount(); ++i) {
        const uint8_t type = VarAt(i)->GetType();
        if (type == vartype::kIntString || type == vartype::kIntSString || type == vartype::kIntCString)
            return true;
    }
    return false;
}

void CPrjVarList::MarkPlcBits(CDrvParColl* items) const
{
    for (int i = 0; i < GetCount(); ++i)
        VarAt(i)->MarkPlcBits(items);
}

void CPrjVarList::SetMaxWidths(uint8_t width)
{
    for (int i = 0; i < GetCount(); ++i)
        VarAt(i)->SetMaxWidth(width);
}

void CPrjVarList::SetSettingOf(std::string_view name, uint8_t type, int v)
{
    CPrjVar* var = FindByName(name);
    if (var && var->GetType() == type)
        var->SetExtWord1(v);
}

void CPrjVarList::SetCycleVars(int v)
{
    SetSettingOf("[Z005]", vartype::kIntBin2, v);
    SetSettingOf("[Z006]", vartype::kIntBin2, v);
}

void CPrjVarList::SetPrnStatusVar(int v)
{
    SetSettingOf("[Z100]", vartype::kIntBin2, v);
}

void CPrjVarList::SetDateModeVars(int v)
{
    for (int i = 0; i < GetCount(); ++i)
        if (VarAt(i)->GetType() == vartype::kIntByte)
            if (auto* date = dynamic_cast<CPrjIntVarByte*>(VarAt(i)))
                date->SetValue(static_cast<uint8_t>(v));
}

void CPrjVarList::SetPrnIfcVar(int v)
{
    if (v >= 0 && v <= 1)
        SetSettingOf("[Z031]", vartype::kIntString, v);
}

void CPrjVarList::SetPrnBaudVar(int v)
{
    if (v >= 0 && v <= 4)
        SetSettingOf("[Z027]", vartype::kIntString, v);
}

void CPrjVarList::SetPrnParityVar(int v)
{
    if (v >= 0 && v <= 2)
        SetSettingOf("[Z028]", vartype::kIntString, v);
}

void CPrjVarList::SetPrnDataBitsVar(int v)
{
    if (v >= 0 && v <= 1)
        SetSettingOf("[Z029]", vartype::kIntString, v);
}

void CPrjVarList::SetPrnStopBitsVar(int v)
{
    if (v >= 0 && v <= 1)
        SetSettingOf("[Z030]", vartype::kIntString, v);
}

CPrjKomVarList::CPrjKomVarList(int limit, int step) : CPrjVarList(limit, step)
{
    SetDuplicates(true);
}

int CPrjKomVarList::Compare(const void*, const void*) const
{
    return -1;
}

void CPrjKomVarList::Renumber(CPrjVar* var, uint16_t first)
{
    m_counter = first;
    if (!var)
        return;
    m_nameBuf = var->GetName();
    for (int i = 0; i < GetCount(); ++i)
        if (VarAt(i)->GetName() == m_nameBuf)
            VarAt(i)->SetAdr(static_cast<int16_t>(m_counter++));
}

} // namespace orv
