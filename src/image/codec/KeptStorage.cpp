// Keeps one large storage per thread and hands it out again, so that a buffer
// grown past the allocator's mapping threshold is not mapped anew each time.

#include "image/codec/KeptStorage.h"

#include <utility>

namespace orv {

namespace {

std::string& Kept()
{
    thread_local std::string kept;
    return kept;
}

} // namespace

std::string TakeKeptStorage()
{
    std::string storage = std::exchange(Kept(), std::string());
    storage.clear();
    return storage;
}

void KeepStorage(std::string&& storage)
{
    if (storage.capacity() >= kStorageWorthKeeping && storage.capacity() > Kept().capacity())
        Kept() = std::move(storage);
}

} // namespace orv
