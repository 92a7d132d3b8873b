#include "src/widgets/DictionaryCache.h"

DictionaryCache::Dictionaries& DictionaryCache::sharedDictionaryCache()
{
    static auto* dictionaries = new Dictionaries();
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
