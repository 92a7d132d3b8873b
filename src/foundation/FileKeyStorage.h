#pragma once

#include "src/foundation/ProtectedKeyStorage.h"

// Keeps each text in "<document directory>/<name>.key", readable and writable only by the
// user (mode 0600). Names are letters, digits and "_" only.
class FileKeyStorage : public ProtectedKeyStorage {
public:
    bool readText(const std::string& name, std::string& text) override;
    bool writeText(const std::string& name, const std::string& text) override;

    static std::string pathFor(const std::string& name);
};
