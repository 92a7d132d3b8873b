/*
 * Keeps copies of parsed dictionaries in one map keyed by path, which the lookup and the insertion
 * both reach through the same accessor. Storing under a path already present overwrites its value.
 */
#include "src/widgets/DictionaryCache.h"

#include "engine/base/Singletons.h"

DictionaryCache::Dictionaries& DictionaryCache::sharedDictionaryCache()
{
    // Built on first use together with its reset hook, which empties the map but leaves it
    // allocated, so the returned reference outlives a reset while pointers to entries do not.
    static auto* dictionaries = [] {
        auto* made = new Dictionaries();
        engine::Singletons::addReset([made] { made->clear(); });
        return made;
    }();
    return *dictionaries;
}

const engine::PlistValue* DictionaryCache::getDictionary(const std::string& path)
{
    const Dictionaries& dictionaries = sharedDictionaryCache();
    auto it = dictionaries.find(path);
    return it == dictionaries.end() ? nullptr : &it->second;
}

void DictionaryCache::addDictionary(const engine::PlistValue& dictionary, const std::string& path)
{
    sharedDictionaryCache()[path] = dictionary;
}
