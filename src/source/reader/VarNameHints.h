// Where the reader last placed each variable it read, so that the names in
// text rows are found by a hash instead of a search through the whole list.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace orv {

class CPrjVar;
class CPrjVarList;

// Hints from names to places in one variable list, noted as the reader adds
// variables. A hint is only believed when the list holds a variable of that
// name at that place: the list may move its variables or change without the
// hints knowing, and then the list's own search answers. So Find always
// answers as the list's FindByName does.
class CVarNameHints {
public:
    // The variable of the name in list, as list.FindByName(name) answers.
    CPrjVar* Find(const CPrjVarList& list, std::string_view name) const;
    // The list holds a variable of the name at index.
    void Note(const CPrjVarList& list, std::string_view name, int index);

private:
    static uint32_t Hash(std::string_view name);
    void Place(uint32_t hash, int index);
    // Room for eight times the list's variables, every one of them hinted
    // anew.
    void Rebuild(const CPrjVarList& list);

    // Open addressing: a place in the list, -1 for an empty slot, with the
    // hash of its name, so that a probe reads the list only for a likely
    // name; the size is a power of two and at most half the slots are used.
    struct Slot {
        int32_t index;
        uint32_t hash;
    };
    std::vector<Slot> m_slots;
    size_t m_used = 0;
};

} // namespace orv
