#pragma once

#include <string>

// The platform's store for one short named text per installation (the settings cipher key).
// The Java side provides it on a device; FileKeyStorage serves when none is installed.
class ProtectedKeyStorage {
public:
    virtual ~ProtectedKeyStorage() = default;

    // False when nothing is stored under the name or it cannot be read.
    virtual bool readText(const std::string& name, std::string& text) = 0;
    virtual bool writeText(const std::string& name, const std::string& text) = 0;

    static ProtectedKeyStorage& current();
    // Null restores the file-backed default. The storage must outlive its use.
    static void setCurrent(ProtectedKeyStorage* storage);
};
