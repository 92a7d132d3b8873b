/*
 * Loads a font file on first use and hands out the same parsed configuration for later requests,
 * keyed by the resolved full path so that different names for one file share an entry. Failures
 * are not stored, so a later call tries the file again.
 */
#include "engine/label/BMFontCache.h"

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/platform/FileUtils.h"

namespace engine {

BMFontCache& BMFontCache::sharedInstance()
{
    static BMFontCache* cache = [] {
        auto* made = new BMFontCache();
        // The cache object itself lives on; a reset only empties it.
        Singletons::addReset([made] { made->removeAll(); });
        return made;
    }();
    return *cache;
}

BMFontConfiguration* BMFontCache::configurationForFile(const std::string& fntFile)
{
    FileUtils* files = FileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(fntFile);
    auto it = configurations_.find(fullPath);
    if (it != configurations_.end())
        return it->second;
    if (fntFile.empty() || !files->isFileExist(fullPath)) {
        log("BMFontCache: no font file \"%s\"", fntFile.c_str());
        return nullptr;
    }
    BMFontConfiguration* configuration = BMFontConfiguration::createWithText(files->getStringFromFile(fullPath));
    if (!configuration) {
        log("BMFontCache: \"%s\" is not a usable font", fntFile.c_str());
        return nullptr;
    }
    // The new configuration is autoreleased; this retain is the cache's own, given back in
    // removeAll().
    configuration->retain();
    configurations_.emplace(fullPath, configuration);
    return configuration;
}

void BMFontCache::removeAll()
{
    for (auto& entry : configurations_)
        entry.second->release();
    configurations_.clear();
}

} // namespace engine
