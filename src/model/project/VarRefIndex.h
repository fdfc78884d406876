// The variables of a list by the reference an image row names them by, so that
// a decompile finds each field's variable without scanning the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv {

class CPrjVar;
class CPrjVarList;

// A snapshot of a variable list's references (their 32-bit attribute). It
// answers as the list's FindByRef does: where two variables share a
// reference, the one first in the list. A null list gives an empty index.
class CVarRefIndex {
public:
    explicit CVarRefIndex(const CPrjVarList* list);

    // Inline: a decompile asks for every field of every row.
    CPrjVar* Find(uint32_t ref) const
    {
        if (m_slots.empty())
            return nullptr;
        for (size_t i = Home(ref);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& slot = m_slots[i];
            if (slot.var == nullptr || slot.ref == ref)
                return slot.var;
        }
    }

private:
    // An open table at most half full, probed forward from a reference's
    // home; a free slot has no variable.
    struct Slot {
        uint32_t ref = 0;
        CPrjVar* var = nullptr;
    };

    // Multiplicative hashing: references are image offsets, close together
    // and of equal steps, and the top bits of the product spread them.
    size_t Home(uint32_t ref) const { return (ref * 0x9E3779B1u) >> m_shift; }

    std::vector<Slot> m_slots;
    unsigned m_shift = 32;
};

} // namespace orv
