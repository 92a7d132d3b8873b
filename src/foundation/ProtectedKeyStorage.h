#pragma once

#include <string>

// The platform's store for one short named text per installation (the settings cipher key).
// The Java side's (JavaKeyStorage) whenever it runs; FileKeyStorage without it.
class ProtectedKeyStorage {
public:
    virtual ~ProtectedKeyStorage() = default;

    // False when nothing is stored under the name or it cannot be read.
    virtual bool readText(const std::string& name, std::string& text) = 0;
    virtual bool writeText(const std::string& name, const std::string& text) = 0;

    static ProtectedKeyStorage& current();
    // Null restores the default. The storage must outlive its use.
    static void setCurrent(ProtectedKeyStorage* storage);
};
