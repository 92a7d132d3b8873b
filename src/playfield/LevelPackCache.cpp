/*
 * Reads each pack once and hands out pointers to the stored bytes, keyed by resolved path.
 */
#include "src/playfield/LevelPackCache.h"

#include "engine/base/SingletonSlot.h"
#include "engine/platform/FileUtils.h"

LevelPackCache* LevelPackCache::sharedInstance()
{
    static engine::SingletonSlot<LevelPackCache> instance;
    return instance.get([] { return new LevelPackCache(); });
}

const std::vector<unsigned char>* LevelPackCache::getPackData(const std::string& path)
{
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(path);
    const auto found = packs_.find(fullPath);
    if (found != packs_.end()) {
        return &found->second;
    }
    std::vector<unsigned char> data = files->getDataFromFile(fullPath);
    // An empty file counts as unreadable and is tried again on the next call.
    if (data.empty()) {
        return nullptr;
    }
    // Map entries do not move when others are added, so earlier pointers stay valid.
    return &packs_.emplace(fullPath, std::move(data)).first->second;
}
