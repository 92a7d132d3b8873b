#include "src/foundation/ProtectedKeyStorage.h"

#include "src/foundation/FileKeyStorage.h"

#include <atomic>

namespace {

std::atomic<ProtectedKeyStorage*> g_installed{nullptr};

} // namespace

ProtectedKeyStorage& ProtectedKeyStorage::current()
{
    ProtectedKeyStorage* storage = g_installed.load(std::memory_order_acquire);
    if (storage != nullptr) {
        return *storage;
    }
    static FileKeyStorage fileStorage;
    return fileStorage;
}

void ProtectedKeyStorage::setCurrent(ProtectedKeyStorage* storage)
{
    g_installed.store(storage, std::memory_order_release);
}
