// GameManager's atlases (held by its scene textures) and the launch image.
#include "src/router/GameManager.h"

#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"

namespace {

engine::Director* director()
{
    return engine::Director::sharedDirector();
}

// The atlases each scene loads when it is built.
std::vector<SceneTextures::Atlas> atlasesOf(GameManager::SceneType type)
{
    // The name and extension pairs have to match what the load methods below pass: holders are
    // counted by name, and an image decoded ahead is found by name plus extension. The order
    // matters too, since files not yet loaded are queued for decoding in it.
    switch (type) {
    case GameManager::SceneTypeMainMenu:
        return {{"CommonObjects", ".webp"}, {"MainMenuScene", ".webp"}};
    case GameManager::SceneTypeLevelSelect:
        return {{"CommonObjects", ".webp"}, {"LevelSelectionScene", ".webp"}};
    // Both game modes share one list, so going from one to the other while the atlases are still
    // loaded adds a holder to them instead of decoding them again.
    case GameManager::SceneTypeClassicGame:
    case GameManager::SceneTypeEndlessGame:
        return {{"GameScene", ".webp"}, {"CommonObjects", ".webp"}};
    case GameManager::SceneTypeFortuneWheel:
        return {{"CommonObjects", ".webp"}, {"FortuneWheel", ".webp"}};
    case GameManager::SceneTypeRequestRating:
        return {{"CommonObjects", ".webp"}};
    // Scene types without a case have no atlases readied; whatever such a scene needs is loaded
    // when it asks for it.
    default:
        return {};
    }
}

} // namespace

void GameManager::loadTextureToCache(const char* name, const char* extension)
{
    // A repeated load just raises the holder count, so each load needs its own purge with the same
    // name and extension.
    sceneTextures_.loadAtlas(name, extension);
}

void GameManager::purgeTextureFromCache(const char* name, const char* extension)
{
    sceneTextures_.purgeAtlas(name, extension);
}

void GameManager::prepareAtlasesOf(SceneType type)
{
    // Atlases and pictures go in together because prepare replaces its earlier lists; a second
    // call for the pictures alone would discard the atlases waiting to be decoded.
    sceneTextures_.prepare(atlasesOf(type), picturesOf(type));
}

void GameManager::loadCommonObjectsTextureToCache()
{
    // Several scene types list this atlas, so its count can pass one. With one holder in the scene
    // being left, prepare makes it 2; that scene's purge brings it back to 1 and the texture stays
    // loaded.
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
    // This atlas is in none of the lists of atlasesOf, so prepareAtlasesOf does not ready it and
    // its first load does the whole work here.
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

// Loading and purging walk this same array, which keeps their holder counts matched when a name is
// added or removed.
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
    // The cast drops any fraction, so a height of 1136.5 is looked up as 1136.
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
    // The leading std::string makes each + a concatenation; two plain character pointers could not
    // be added.
    return std::string("Default") + suffix + ".png";
}

std::string GameManager::getLaunchUpImageFilePath()
{
    // The name is worked out anew on each call, so the path follows the current window height.
    return engine::FileUtils::sharedFileUtils()->fullPathForFilename(getLaunchUpImageName());
}
