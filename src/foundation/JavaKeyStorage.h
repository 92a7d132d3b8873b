#pragma once

#include "src/foundation/ProtectedKeyStorage.h"

// The Java side's key storage (the activity's getStoredKeyJni and storeKeyJni). A key that an
// earlier run kept in FileKeyStorage's file is moved into it when first read.
class JavaKeyStorage : public ProtectedKeyStorage {
public:
    // Whether a Java VM runs with the activity's key storage.
    static bool isAvailable();

    bool readText(const std::string& name, std::string& text) override;
    bool writeText(const std::string& name, const std::string& text) override;

private:
    bool readJavaText(const std::string& name, std::string& text);
};
