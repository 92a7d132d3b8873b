/*
 * Checks how the game manager's load and purge calls share texture atlases between scenes. Each
 * load adds a holder and each purge takes one away; the texture and its sprite frames stay until
 * the last holder goes. Preparing the next scene adds holds of its own, which releaseHeldAtlases()
 * gives back once that scene has made its loads. The counts go by the bare atlas name, while the
 * texture cache is asked by file name with extension. The last test is apart from this and covers
 * the choice of the launch picture.
 */
#include "app/GameShellFixture.h"

#include "engine/base/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <string>

namespace {

class GameManagerAtlasTest : public GameShellFixture {
protected:
    // One frame of the GameScene atlas stands for all of them: null means that the atlas's frames
    // are not in the cache.
    static engine::SpriteFrame* gameSceneFrame()
    {
        return engine::SpriteFrameCache::sharedInstance().spriteFrameByName("AimingArrowBody.png");
    }
    static engine::Texture2D* gameSceneTexture()
    {
        return engine::TextureCache::sharedInstance().textureForKey("GameScene.webp");
    }
};

} // namespace

TEST_F(GameManagerAtlasTest, HoldersAreCountedAndTheLastOneUnloads)
{
    // The test needs GameScene unheld at the start, as it compares with fixed counts.
    ASSERT_EQ(game()->sceneTextures().getAtlasReferenceCount("GameScene"), 0);
    ASSERT_EQ(gameSceneFrame(), nullptr);

    game()->loadGameSceneTextureToCache();
    game()->loadGameSceneTextureToCache();
    EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount("GameScene"), 2);
    ASSERT_NE(gameSceneFrame(), nullptr);
    ASSERT_NE(gameSceneTexture(), nullptr);

    game()->purgeGameSceneTextureFromCache();
    EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount("GameScene"), 1);
    EXPECT_NE(gameSceneFrame(), nullptr) << "one holder is left";

    game()->purgeGameSceneTextureFromCache();
    EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount("GameScene"), 0);
    EXPECT_EQ(gameSceneFrame(), nullptr);
    EXPECT_EQ(gameSceneTexture(), nullptr);

    // Not loaded: nothing happens, and the count does not go below 0.
    game()->purgeGameSceneTextureFromCache();
    EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount("GameScene"), 0);

    // Loaded anew from the files.
    const size_t textures = engine::TextureCache::sharedInstance().getTextureCount();
    game()->loadGameSceneTextureToCache();
    EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount("GameScene"), 1);
    EXPECT_NE(gameSceneFrame(), nullptr);
    // The purge above dropped the texture, so loading again must add exactly one to the cache.
    EXPECT_EQ(engine::TextureCache::sharedInstance().getTextureCount(), textures + 1);
    game()->purgeGameSceneTextureFromCache();
}

// Loads five atlases side by side and asks for each texture while all are held, then purges them
// and expects every count back at 0. A load without its matching purge would show by the atlas's
// name.
TEST_F(GameManagerAtlasTest, EveryAtlasOfTheLiveScenesLoads)
{
    game()->loadCommonObjectsTextureToCache();
    game()->loadMainMenuTexturesToCache();
    game()->loadLevelSelectionSceneTextureToCache();
    game()->loadNewUserGuideTextureToCache();
    game()->loadFortuneWheelTextureToCache();
    for (const char* atlas : {"CommonObjects.webp", "MainMenuScene.webp", "LevelSelectionScene.webp",
                              "NewUserGuide.webp", "FortuneWheel.webp"})
        EXPECT_NE(engine::TextureCache::sharedInstance().textureForKey(atlas), nullptr) << atlas;
    game()->purgeCommonObjectsTextureFromCache();
    game()->purgeMainMenuTexturesFromCache();
    game()->purgeLevelSelectionSceneTextureFromCache();
    game()->purgeNewUserGuideTextureFromCache();
    game()->purgeFortuneWheelTextureFromCache();
    for (const char* atlas : {"CommonObjects", "MainMenuScene", "LevelSelectionScene", "NewUserGuide", "FortuneWheel"})
        EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount(atlas), 0) << atlas;
}

// The map's atlases over the main menu's hand-over: the shared one is held while the menu lets it
// go, the other is decoded aside and taken by the map's own load; afterwards only holders count.
TEST_F(GameManagerAtlasTest, AtlasesOfTheNextSceneAreReadiedBeforeTheFade)
{
    // Counts from scenes other tests left behind.
    const int common = game()->sceneTextures().getAtlasReferenceCount("CommonObjects");
    const int map = game()->sceneTextures().getAtlasReferenceCount("LevelSelectionScene");
    // The counts of CommonObjects, starting from 0: 1 for this load, 2 with the preparation's
    // hold, 1 after the purge, 2 with the next scene's load, 1 once the hold is released and 0
    // after the last purge.
    game()->loadCommonObjectsTextureToCache(); // the scene being left
    game()->prepareAtlasesOf(GameManager::SceneTypeLevelSelect);
    game()->sceneTextures().decodePreparedFiles();
    EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount("CommonObjects"), common + 2);
    // An atlas decoded aside has no holder yet; the count rises with the map's own load.
    EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount("LevelSelectionScene"), map);
    game()->purgeCommonObjectsTextureFromCache();
    // The leaving scene has let go, yet the texture is there, because the preparation's hold
    // bridges the gap until the next scene loads it.
    EXPECT_NE(engine::TextureCache::sharedInstance().textureForKey("CommonObjects.webp"), nullptr);

    game()->loadCommonObjectsTextureToCache(); // the next scene's own loads
    game()->loadLevelSelectionSceneTextureToCache();
    engine::Texture2D* decodedAside = engine::TextureCache::sharedInstance().textureForKey("LevelSelectionScene.webp");
    ASSERT_NE(decodedAside, nullptr);
    // Named after its file, it decodes that again after a lost context instead of keeping a copy.
    EXPECT_EQ(decodedAside->getSourcePath(), "LevelSelectionScene.webp");
    game()->sceneTextures().releaseHeldAtlases();
    EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount("CommonObjects"), common + 1);
    EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount("LevelSelectionScene"), map + 1);

    // The same size as a load straight from the file.
    const int wide = decodedAside->getPixelsWide();
    const int high = decodedAside->getPixelsHigh();
    game()->purgeLevelSelectionSceneTextureFromCache();
    game()->loadLevelSelectionSceneTextureToCache();
    engine::Texture2D* fromFile = engine::TextureCache::sharedInstance().textureForKey("LevelSelectionScene.webp");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getPixelsWide(), wide);
    EXPECT_EQ(fromFile->getPixelsHigh(), high);
    game()->purgeLevelSelectionSceneTextureFromCache();
    game()->purgeCommonObjectsTextureFromCache();
    EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount("CommonObjects"), common);
}

// Follows two pictures through a preparation: one held by the cache alone, which must go before
// the decoding, and one held by a sprite, which must stay.
TEST_F(GameManagerAtlasTest, DecodesWaitForTheSceneLeftToGoAndPicturesNoSceneHoldsGoFirst)
{
    engine::TextureCache& cache = engine::TextureCache::sharedInstance();
    // What the scene left showed, now held by nothing but the cache.
    ASSERT_NE(cache.addImage("LevelMapBackground.png"), nullptr);
    // A picture the next scene shows too, still on screen.
    engine::Sprite* wall = engine::Sprite::create("GameWall.png");
    ASSERT_NE(wall, nullptr);
    // The sprite comes autoreleased, so the test keeps its own reference until the end; the sprite
    // in turn keeps the texture in use.
    wall->retain();

    game()->prepareAtlasesOf(GameManager::SceneTypeClassicGame);
    // The refusal must also leave the old background cached, as the scene left may still draw it.
    EXPECT_FALSE(game()->sceneTextures().uploadNextPreparedFile(false))
        << "nothing decodes while the scene left may show";
    EXPECT_NE(cache.textureForKey("LevelMapBackground.png"), nullptr);

    game()->sceneTextures().decodePreparedFiles();
    EXPECT_EQ(cache.textureForKey("LevelMapBackground.png"), nullptr);
    // The same texture object as the sprite's, so it was kept and not dropped and read again.
    EXPECT_EQ(cache.textureForKey("GameWall.png"), wall->getTexture());
    // Runs until no prepared file is left to upload.
    while (game()->sceneTextures().uploadNextPreparedFile(true)) {
    }
    EXPECT_NE(gameSceneTexture(), nullptr);
    game()->sceneTextures().releaseHeldAtlases();
    // No scene has loaded GameScene, so the preparation's hold was the last one and its release
    // unloads the atlas.
    EXPECT_EQ(gameSceneTexture(), nullptr);
    wall->release();
}

TEST_F(GameManagerAtlasTest, LaunchImageByWindowHeight)
{
    struct Case {
        float height;
        const char* name;
    };
    // The fraction of a height is dropped, not rounded: 960.9 counts as 960, while 959.9 falls to
    // the plain picture. Heights without a picture of their own, such as 1280, get the plain one
    // too.
    const Case cases[] = {
        {920, "Default@2x.png"},       {960, "Default@2x.png"},        {1004, "Default-1024h.png"},
        {1024, "Default-1024h.png"},   {1096, "Default-568h@2x.png"},  {1136, "Default-568h@2x.png"},
        {1704, "Default-568h@2x.png"}, {2008, "Default-1024h@2x.png"}, {2048, "Default-1024h@2x.png"},
        {960.9f, "Default@2x.png"},    {959.9f, "Default.png"},        {1280, "Default.png"},
        {480, "Default.png"},
    };
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    engine::GLView* previous = director()->getOpenGLView();
    // The director works with the shared view during the cases, and gets its former view back
    // afterwards.
    director()->setOpenGLView(view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        view->setFrameSize(540, c.height);
        EXPECT_EQ(game()->getLaunchUpImageName(), c.name);
        const std::string path = game()->getLaunchUpImageFilePath();
        EXPECT_TRUE(engine::FileUtils::sharedFileUtils()->isFileExist(path)) << path;
        // The path may begin with a directory, so only as many last characters as the name has are
        // compared.
        EXPECT_EQ(path.substr(path.size() - std::string(c.name).size()), c.name);
    }
    director()->setOpenGLView(previous);
}
