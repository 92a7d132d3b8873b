/*
 * Pins the answers of the game manager's older functions: store packs and prices, coin-priced
 * levels, the hand-over to the old store scene, tip and outcome flags, atlases of screens that are
 * not shown, and the rating dialog. Most tests run tables of inputs picked at the edges of a
 * range, and name the failing input in the message. The manager is shared by the calls within a
 * test, so the flags set by one call are what the next one reads.
 */
#include "app/GameShellFixture.h"

#include "engine/render/TextureCache.h"
#include "src/menus/GameStoreScene.h"
#include "src/foundation/StatisticsManager.h"
#include "support/PlayedMinutes.h"

#include <string>

namespace {

using GM = GameManager;

class GameManagerOlderStoreTest : public GameShellFixture {};

} // namespace

TEST_F(GameManagerOlderStoreTest, StorePacksAndTheirPrices)
{
    struct Case {
        int pack, coins, fireBalls, bumpers, price;
    };
    // Packs 1 to 11 are the ones counted as store packs below. Pack 12 has contents but lies
    // outside that count; 0, 13 and -1 are unknown, give nothing and still have the price 1.
    const Case cases[] = {
        {0, 0, 0, 0, 1},          {1, 200, 0, 0, 1},    {2, 600, 0, 0, 1},      {3, 0, 12, 0, 1},
        {4, 0, 0, 6, 1},          {5, 500, 10, 5, 2},   {6, 2000, 0, 0, 2},     {7, 0, 40, 0, 2},
        {8, 0, 0, 20, 2},         {9, 2500, 50, 25, 4}, {10, 5800, 120, 60, 6}, {11, 18800, 280, 180, 12},
        {12, 28888, 588, 288, 1}, {13, 0, 0, 0, 1},     {-1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that the call writes all three, even when the answer is 0.
        int coins = -1, fireBalls = -1, bumpers = -1;
        game()->getGameStoreBubblesPackInfo(c.pack, coins, fireBalls, bumpers);
        EXPECT_EQ(coins, c.coins) << c.pack;
        EXPECT_EQ(fireBalls, c.fireBalls) << c.pack;
        EXPECT_EQ(bumpers, c.bumpers) << c.pack;
        EXPECT_EQ(game()->getBubblesPackIAPPrice(c.pack), c.price) << c.pack;
    }
    EXPECT_EQ(game()->getTotalStorePacksCount(), 11);
    EXPECT_EQ(game()->getFreeCoinsCountWhenUserWatchedAdsVideo(), 200);
    EXPECT_EQ(game()->getFreeCoinsCountWhenUserRated(), 100);
    EXPECT_EQ(game()->getCoinsCountForRecovery(), 0);
    EXPECT_FALSE(game()->isRecoveryAllowedWhenLevelFailed());
    for (int cell : {1, 2, 3})
        EXPECT_FALSE(game()->shouldShowRateButtonOnStoreCell(cell));
}

TEST_F(GameManagerOlderStoreTest, CoinPricedLevels)
{
    // The values fit 5 coins plus 5 for every 18 full levels, up to 50: level 17 costs 5, 18 costs
    // 10, 161 costs 45 (8 times 18 is 144), and 162 reaches the limit that still holds at 395.
    const int coinsForLevel[][2] = {{0, 5}, {17, 5}, {18, 10}, {143, 40}, {161, 45}, {162, 50}, {395, 50}};
    for (const auto& c : coinsForLevel)
        EXPECT_EQ(game()->getNeedCoinsCountForLevel(c[0]), c[1]) << c[0];
    EXPECT_TRUE(game()->doesLevelNeedsCoinsToPlay(0));
    EXPECT_TRUE(game()->doesLevelNeedsCoinsToPlay(12));
    EXPECT_FALSE(game()->doesLevelNeedsCoinsToPlay(13));
    // The current level follows a rule of its own: index 0 needs no coins here, although the
    // question by level above says it does. Of these four only 6 does, and -1 is answered with no.
    const int currentLevels[][2] = {{-1, 0}, {0, 0}, {6, 1}, {7, 0}};
    for (const auto& c : currentLevels) {
        game()->setCurrentLevelIndex(c[0]);
        EXPECT_EQ(game()->isCurrentLevelNeedsCoins(), c[1] == 1) << c[0];
    }
}

TEST_F(GameManagerOlderStoreTest, TheOldStoreFollowsTheHandOverInMenuMode)
{
    // The hand-over needs a running scene to leave, so an empty one is put up.
    director()->runWithScene(engine::Scene::create());
    game()->setGameMode(GM::GameModeClassic);
    game()->setNextSceneType(GM::SceneTypeNone);
    game()->setTransitionFromSceneType(GM::SceneTypeClassicGame);
    // Mode, next scene and origin are set beforehand to values that the call has to change, and
    // they are checked before any time passes.
    game()->gotoGameStoreScene();
    EXPECT_EQ(game()->getGameMode(), GM::GameModeNone);
    EXPECT_EQ(game()->getNextSceneType(), GM::SceneTypeGameStore);
    // Straight on: no rating request or ad goes in between.
    EXPECT_EQ(game()->getTransitionFromSceneType(), GM::SceneTypeNoScene);
    step(1.5f);
    EXPECT_NE(shownLayer<GameStoreScene>(), nullptr);
    // Once the store is shown, the next scene type is cleared again.
    EXPECT_EQ(game()->getNextSceneType(), GM::SceneTypeNone);

    // Starting the mini game asks for no scene.
    game()->startPlayMiniGame();
    EXPECT_FALSE(director()->hasPendingScene());
}

TEST_F(GameManagerOlderStoreTest, UsageTipAndOutcomeFlags)
{
    // The application has always shown its usage tip, so the flag never rises.
    game()->setMaybeShouldShowUsageTipForLevelSelectionScene();
    EXPECT_FALSE(game()->shouldShowUsageTipsForLevelSelectionScene());
    game()->setHasShownUsageTipForLevelSelectionScene();
    EXPECT_FALSE(game()->shouldShowUsageTipsForLevelSelectionScene());

    // Each outcome clears the other, so the two flags are never both set after a call.
    game()->onGameLose();
    EXPECT_TRUE(game()->isGameLost());
    EXPECT_FALSE(game()->isGameWon());
    game()->onGameWin();
    EXPECT_TRUE(game()->isGameWon());
    EXPECT_FALSE(game()->isGameLost());
}

TEST_F(GameManagerOlderStoreTest, AtlasesOfNeverShownScreensAreCountedLikeTheOthers)
{
    struct Atlas {
        void (GameManager::*load)();
        void (GameManager::*purge)();
        std::vector<std::string> names;
    };
    // Two loads and one purge must leave one holder, and the second purge none. The first entry
    // loads three atlases with a single call, so each of their names is counted. These textures
    // are cached under .png names, unlike the .webp atlases of the live scenes.
    const Atlas atlases[] = {
        {&GM::loadMainTexturesToCache,
         &GM::purgeMainTexturesFromCache,
         {"lower_layer-hd", "top_layer-hd", "upper_layer-hd"}},
        {&GM::loadTextsTextureToCache, &GM::purgeTextTextureCache, {"text_layer-hd"}},
        {&GM::loadStoreTextureToCache, &GM::purgeStoreTextureCache, {"store_layer-hd"}},
        {&GM::loadLaunchUpTextureToCache, &GM::purgeLaunchUpTextureCache, {"launch_up-hd"}},
        {&GM::loadUsageTipTextureToCache, &GM::purgeUsageTipTextureToCache, {"usage_tip-hd"}},
    };
    auto& textures = engine::TextureCache::sharedInstance();
    for (const Atlas& atlas : atlases) {
        (game()->*atlas.load)();
        (game()->*atlas.load)();
        (game()->*atlas.purge)();
        for (const std::string& name : atlas.names) {
            EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount(name), 1) << name;
            EXPECT_NE(textures.textureForKey(name + ".png"), nullptr) << name;
        }
        (game()->*atlas.purge)();
        for (const std::string& name : atlas.names) {
            EXPECT_EQ(game()->sceneTextures().getAtlasReferenceCount(name), 0) << name;
            EXPECT_EQ(textures.textureForKey(name + ".png"), nullptr) << name;
        }
    }
}

TEST_F(GameManagerOlderStoreTest, PlatformRatingDialogNeedsAPlatformThatHasOne)
{
    // Half an hour of play and a three-star win are set up first, so a refusal does not come from
    // a new player's empty record.
    playMinutes(*StatisticsManager::sharedInstance(), clock(), 30);
    game()->setLastClassicWinHadThreeStars(true);
    const std::string settings = documentDirectory() + "user_data.json";
    // Taken after the set-up, so that whatever it wrote is already included. An unchanged file
    // then shows that the attempt recorded no request.
    const std::string before = engine::FileUtils::sharedFileUtils()->getStringFromFile(settings);

    EXPECT_FALSE(game()->shouldShowSystemRequestRatingDialog());
    game()->tryToShowSystemInAppRequestRatingDialog();
    EXPECT_EQ(engine::FileUtils::sharedFileUtils()->getStringFromFile(settings), before);
}
