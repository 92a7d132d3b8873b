#include "src/foundation/ProtectedKeyStorage.h"

#include "src/foundation/FileKeyStorage.h"
#include "src/foundation/JavaKeyStorage.h"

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
    // The file serves only where there is no Java side, as on a desktop run without Java.
    if (JavaKeyStorage::isAvailable()) {
        static JavaKeyStorage javaStorage;
        return javaStorage;
    }
    static FileKeyStorage fileStorage;
    return fileStorage;
}

void ProtectedKeyStorage::setCurrent(ProtectedKeyStorage* storage)
{
    g_installed.store(storage, std::memory_order_release);
}
