// Byte storage of the image layer's large buffers, kept on the thread from
// one compile or decompile to the next.
#pragma once

#include <cstddef>
#include <string>

namespace orv {

// Smaller storage is cheap to allocate anew: it comes from the heap, whose
// pages stay.
inline constexpr size_t kStorageWorthKeeping = size_t{64} * 1024;

// The storage kept for the thread's next large buffer, emptied but with its
// capacity; an empty string when none is kept. A buffer above the
// allocator's mapping threshold (128 KiB by the C library's defaults) that is
// allocated anew for every compile is mapped anew and faults each of its
// pages on first touch, a cost that depends on what the heap did before
// rather than on the work; storage taken from here was touched already.
std::string TakeKeptStorage();

// Keeps storage for the next TakeKeptStorage when it is worth keeping and
// larger than the storage kept so far (which is then let go).
void KeepStorage(std::string&& storage);

} // namespace orv
