// The reader's name hints: a hash of places, each checked against the list
// before it is believed.
#include "source/reader/VarNameHints.h"

#include "model/project/PrjVarList.h"

#include <cstring>

namespace orv {

uint32_t CVarNameHints::Hash(std::string_view name)
{
    uint32_t h = 2166136261u;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

CPrjVar* CVarNameHints::Find(const CPrjVarList& list, std::string_view name) const
{
    // A list with equal names answers with the first of them, and a name
    // is taken up to a NUL: both are left to the list.
    if (!m_slots.empty() && !list.AllowsDuplicates() && std::memchr(name.data(), '\0', name.size()) == nullptr) {
        const size_t mask = m_slots.size() - 1;
        const uint32_t hash = Hash(name);
        for (size_t s = hash & mask; m_slots[s].index >= 0; s = (s + 1) & mask) {
            const int index = m_slots[s].index;
            // Names are unique in the list: the variable of the name at the
            // hinted place is the one its search finds.
            if (m_slots[s].hash == hash && index < list.GetCount() && list.VarAt(index)->GetName() == name)
                return list.VarAt(index);
        }
    }
    return list.FindByName(name);
}

void CVarNameHints::Note(const CPrjVarList& list, std::string_view name, int index)
{
    if (2 * (m_used + 1) > m_slots.size()) {
        Rebuild(list);
        return;
    }
    Place(Hash(name), index);
}

void CVarNameHints::Place(uint32_t hash, int index)
{
    const size_t mask = m_slots.size() - 1;
    size_t s = hash & mask;
    while (m_slots[s].index >= 0)
        s = (s + 1) & mask;
    m_slots[s] = {index, hash};
    ++m_used;
}

void CVarNameHints::Rebuild(const CPrjVarList& list)
{
    // A source declares its variables by the thousand: a table grown well
    // ahead of them is hinted anew twice in a large project, not at every
    // doubling.
    size_t size = 1024;
    while (size < 16 * static_cast<size_t>(list.GetCount()))
        size *= 2;
    m_slots.assign(size, Slot{-1, 0});
    m_used = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        Place(Hash(list.VarAt(i)->GetName()), i);
}

} // namespace orv
