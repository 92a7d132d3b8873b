// GameManager's atlases, the pictures the next scene loads, and the launch image.
#include "src/router/GameManager.h"

#include "engine/base/Director.h"
#include "engine/base/ScopedTimer.h"
#include "engine/label/BMFontCache.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/widgets/TextureExt.h"

#include <memory>

namespace {

engine::Director* director()
{
    return engine::Director::sharedDirector();
}

std::string framesFileOf(const char* name)
{
    std::string path;
    ScreenAdapter::sharedInstance()->getFileAbsolutePathForCurrentDevice(name, &path, nullptr, nullptr, ".plist",
                                                                         nullptr);
    return path;
}

} // namespace

void GameManager::loadTextureToCache(const char* name, const char* extension)
{
    if (atlasNames_.count(name) != 0) {
        ++atlasReferenceCounts_[name];
        return;
    }
    const std::string key = std::string(name) + extension;
    engine::ScopedTimer timer("atlas " + key);
    engine::TextureCache& cache = engine::TextureCache::sharedInstance();
    std::unique_ptr<engine::Image> decoded = atlasPrefetch_.take(key);
    engine::Texture2D* texture = cache.textureForKey(key);
    if (texture == nullptr && decoded != nullptr)
        texture = cache.addUIImage(decoded.get(), key);
    if (texture == nullptr)
        texture = TextureExt::create(name, true, extension);
    engine::SpriteFrameCache::sharedInstance().addSpriteFramesWithFile(framesFileOf(name), texture);
    atlasNames_.insert(name);
    atlasReferenceCounts_[name] = 1;
}

void GameManager::purgeTextureFromCache(const char* name, const char* extension)
{
    if (atlasNames_.count(name) == 0)
        return;
    if (--atlasReferenceCounts_[name] > 0)
        return;
    engine::SpriteFrameCache::sharedInstance().removeSpriteFramesFromFile(framesFileOf(name));
    engine::TextureCache::sharedInstance().removeTextureForKey(std::string(name) + extension);
    atlasNames_.erase(name);
}

int GameManager::getAtlasReferenceCount(const std::string& name) const
{
    auto it = atlasReferenceCounts_.find(name);
    return it == atlasReferenceCounts_.end() ? 0 : it->second;
}

namespace {

struct AtlasFile {
    const char* name;
    const char* extension;
};

// The atlases each scene loads when it is built.
std::vector<AtlasFile> atlasesOf(GameManager::SceneType type)
{
    switch (type) {
    case GameManager::SceneTypeMainMenu:
        return {{"CommonObjects", ".webp"}, {"MainMenuScene", ".webp"}};
    case GameManager::SceneTypeLevelSelect:
        return {{"CommonObjects", ".webp"}, {"LevelSelectionScene", ".webp"}};
    case GameManager::SceneTypeClassicGame:
    case GameManager::SceneTypeEndlessGame:
        return {{"GameScene", ".webp"}, {"CommonObjects", ".webp"}};
    case GameManager::SceneTypeFortuneWheel:
        return {{"CommonObjects", ".webp"}, {"FortuneWheel", ".webp"}};
    case GameManager::SceneTypeRequestRating:
        return {{"CommonObjects", ".webp"}};
    default:
        return {};
    }
}

// The full paths of picture files, a font's pages in place of the font.
std::vector<std::string> picturePaths(const std::vector<std::string>& pictures)
{
    std::vector<std::string> paths;
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    const std::string font = ".fnt";
    for (const std::string& file : pictures) {
        const std::string path = files->fullPathForFilename(file);
        if (path.size() < font.size() || path.compare(path.size() - font.size(), font.size(), font) != 0) {
            paths.push_back(path);
            continue;
        }
        // A label finds its pages beside the font file, as here.
        if (const engine::BMFontConfiguration* configuration =
                engine::BMFontCache::sharedInstance().configurationForFile(file)) {
            for (const std::string& page : configuration->getPageFiles())
                paths.push_back(files->fullPathForFilename(path.substr(0, path.rfind('/') + 1) + page));
        }
    }
    return paths;
}

} // namespace

void GameManager::prepareAtlasesOf(SceneType type)
{
    std::vector<std::pair<std::string, std::string>> wanted;
    for (const AtlasFile& atlas : atlasesOf(type))
        wanted.emplace_back(atlas.name, atlas.extension);
    for (const std::string& path : picturePaths(picturesOf(type)))
        wanted.emplace_back(path, std::string());
    // Pictures decoded for a scene that was not built only add to the peak.
    std::set<std::string> keys;
    for (const auto& file : wanted)
        keys.insert(file.first + file.second);
    atlasPrefetch_.keepOnly(keys);
    preparedFiles_.clear();
    filesToDecode_.clear();
    engine::TextureCache& cache = engine::TextureCache::sharedInstance();
    for (const auto& file : wanted) {
        const bool picture = file.second.empty();
        if (!picture && atlasNames_.count(file.first) != 0) {
            loadTextureToCache(file.first.c_str(), file.second.c_str());
            heldAtlases_.push_back(file);
        } else if (engine::Texture2D* texture = picture ? cache.textureForKey(file.first) : nullptr) {
            texture->retain();
            heldPictures_.push_back(texture);
        } else {
            filesToDecode_.push_back(file);
        }
    }
}

void GameManager::decodePreparedFiles()
{
    engine::TextureCache::sharedInstance().removeUnusedTextures();
    std::vector<std::pair<std::string, std::string>> files;
    files.swap(filesToDecode_);
    for (const auto& file : files) {
        atlasPrefetch_.start(file.first + file.second);
        if (atlasPrefetch_.isPending(file.first + file.second))
            preparedFiles_.push_back(file);
    }
}

bool GameManager::uploadNextPreparedFile(bool wait)
{
    for (auto it = preparedFiles_.begin(); it != preparedFiles_.end();) {
        const std::pair<std::string, std::string> file = *it;
        const std::string key = file.first + file.second;
        // Taken already by a load of its own, or dropped.
        if (!atlasPrefetch_.isPending(key)) {
            it = preparedFiles_.erase(it);
            continue;
        }
        if (!wait && !atlasPrefetch_.isReady(key)) {
            ++it;
            continue;
        }
        preparedFiles_.erase(it);
        engine::ScopedTimer timer("upload of " + key);
        if (!file.second.empty()) {
            loadTextureToCache(file.first.c_str(), file.second.c_str());
            heldAtlases_.push_back(file);
        } else if (std::unique_ptr<engine::Image> image = atlasPrefetch_.take(key)) {
            if (engine::Texture2D* texture = engine::TextureCache::sharedInstance().addUIImage(image.get(), key)) {
                texture->retain();
                heldPictures_.push_back(texture);
            }
        }
        break;
    }
    return !preparedFiles_.empty();
}

void GameManager::releaseHeldAtlases()
{
    // Decodes the scene did not take (another scene came first) are dropped.
    atlasPrefetch_.clear();
    preparedFiles_.clear();
    filesToDecode_.clear();
    releaseHeldPictures();
    std::vector<std::pair<std::string, std::string>> held;
    held.swap(heldAtlases_);
    for (const auto& atlas : held)
        purgeTextureFromCache(atlas.first.c_str(), atlas.second.c_str());
}

void GameManager::releaseHeldPictures()
{
    std::vector<engine::Texture2D*> pictures;
    pictures.swap(heldPictures_);
    for (engine::Texture2D* texture : pictures)
        texture->release();
}

void GameManager::loadCommonObjectsTextureToCache()
{
    loadTextureToCache("CommonObjects", ".webp");
}
void GameManager::purgeCommonObjectsTextureFromCache()
{
    purgeTextureFromCache("CommonObjects", ".webp");
}
void GameManager::loadMainMenuTexturesToCache()
{
    loadTextureToCache("MainMenuScene", ".webp");
}
void GameManager::purgeMainMenuTexturesFromCache()
{
    purgeTextureFromCache("MainMenuScene", ".webp");
}
void GameManager::loadLevelSelectionSceneTextureToCache()
{
    loadTextureToCache("LevelSelectionScene", ".webp");
}
void GameManager::purgeLevelSelectionSceneTextureFromCache()
{
    purgeTextureFromCache("LevelSelectionScene", ".webp");
}
void GameManager::loadGameSceneTextureToCache()
{
    loadTextureToCache("GameScene", ".webp");
}
void GameManager::purgeGameSceneTextureFromCache()
{
    purgeTextureFromCache("GameScene", ".webp");
}
void GameManager::loadNewUserGuideTextureToCache()
{
    loadTextureToCache("NewUserGuide", ".webp");
}
void GameManager::purgeNewUserGuideTextureFromCache()
{
    purgeTextureFromCache("NewUserGuide", ".webp");
}
void GameManager::loadFortuneWheelTextureToCache()
{
    loadTextureToCache("FortuneWheel", ".webp");
}
void GameManager::purgeFortuneWheelTextureFromCache()
{
    purgeTextureFromCache("FortuneWheel", ".webp");
}

namespace {

const char* const kMainLayerAtlases[] = {"lower_layer-hd", "top_layer-hd", "upper_layer-hd"};

} // namespace

void GameManager::loadMainTexturesToCache()
{
    for (const char* atlas : kMainLayerAtlases) {
        loadTextureToCache(atlas, ".png");
    }
}

void GameManager::purgeMainTexturesFromCache()
{
    for (const char* atlas : kMainLayerAtlases) {
        purgeTextureFromCache(atlas, ".png");
    }
}

void GameManager::loadTextsTextureToCache()
{
    loadTextureToCache("text_layer-hd", ".png");
}
void GameManager::purgeTextTextureCache()
{
    purgeTextureFromCache("text_layer-hd", ".png");
}
void GameManager::loadStoreTextureToCache()
{
    loadTextureToCache("store_layer-hd", ".png");
}
void GameManager::purgeStoreTextureCache()
{
    purgeTextureFromCache("store_layer-hd", ".png");
}
void GameManager::loadLaunchUpTextureToCache()
{
    loadTextureToCache("launch_up-hd", ".png");
}
void GameManager::purgeLaunchUpTextureCache()
{
    purgeTextureFromCache("launch_up-hd", ".png");
}
void GameManager::loadUsageTipTextureToCache()
{
    loadTextureToCache("usage_tip-hd", ".png");
}
void GameManager::purgeUsageTipTextureToCache()
{
    purgeTextureFromCache("usage_tip-hd", ".png");
}

std::string GameManager::getLaunchUpImageName()
{
    const int height = static_cast<int>(director()->getWinSize().height);
    const char* suffix = "";
    switch (height) {
    case 920:
    case 960:
        suffix = "@2x";
        break;
    case 1004:
    case 1024:
        suffix = "-1024h";
        break;
    case 1096:
    case 1136:
    case 1704:
        suffix = "-568h@2x";
        break;
    case 2008:
    case 2048:
        suffix = "-1024h@2x";
        break;
    default:
        break;
    }
    return std::string("Default") + suffix + ".png";
}

std::string GameManager::getLaunchUpImageFilePath()
{
    return engine::FileUtils::sharedFileUtils()->fullPathForFilename(getLaunchUpImageName());
}
