// The variables of a list by the reference an image row names them by, so that
// a decompile finds each field's variable without scanning the list.
#pragma once

#include <cstdint>
#include <utility>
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

    CPrjVar* Find(uint32_t ref) const;

private:
    std::vector<std::pair<uint32_t, CPrjVar*>> m_byRef;
};

} // namespace orv
