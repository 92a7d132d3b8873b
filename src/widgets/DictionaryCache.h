#pragma once

#include "engine/data/PlistValue.h"

#include <map>
#include <string>

// Loaded property-list dictionaries by file path, kept for the whole run.
class DictionaryCache {
public:
    using Dictionaries = std::map<std::string, engine::PlistValue>;

    static Dictionaries& sharedDictionaryCache();
    // Null when none is cached under the path.
    static const engine::PlistValue* getDictionary(const std::string& path);
    static void addDictionary(const engine::PlistValue& dictionary, const std::string& path);
};
