/*
 * Drives the shared GameManager through its scene switches and checks both the router state it
 * leaves behind and the layer that ends up on screen. An operation sets the game mode, the next
 * scene and the scene being left at once; frames stepped afterwards carry the fade into the
 * hand-over scene, which builds the next scene or first puts a rating or ad scene in between. Most
 * tests are tables of rows run in a loop. Director and router are singletons that outlive a row,
 * so a row has to end the director and set the state it depends on before it acts.
 */
#include "app/GameShellFixture.h"

#include "engine/touch/TouchDelegate.h"
#include "engine/touch/TouchDispatcher.h"
#include "src/router/GameTransitionScene.h"
#include "src/foundation/LevelsScoreManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/menus/FortuneWheelScene.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/menus/MainMenuScene.h"
#include "src/menus/RequestRatingScene.h"
#include "src/monetisation/InterstitialAdsTransitionScene.h"
#include "src/monetisation/SalesPromotionScene.h"
#include "src/play/EndlessModeManager.h"
#include "src/play/VortelGameScene.h"
#include "support/BrokenAssets.h"

#include <algorithm>
#include <functional>
#include <string>

extern "C" {
// Called directly by the rating and interstitial test, in place of the Java side. With C linkage
// the symbol carries no parameter types, so the linker would not notice if these declarations
// drifted from the definitions.
void Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnRuvexAdsSDKInitialized(JNIEnv*, jclass);
void Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsWasHidden(JNIEnv*, jclass);
}

namespace {

using GM = GameManager;

// Long enough for the fade out (0.5 s), the hand-over's 0.05 s and the fade in (0.5 s).
constexpr float kWholeSwitch = 1.2f;

// What the player sees once a switch has settled.
enum class Shown { MainMenu, LevelSelect, ClassicGame, EndlessGame, FortuneWheel, Rating, Interstitial, Promotion };

// Looks through a running fade, because shownLayer does, so a true result does not prove that the
// switch has finished. Callers that need a settled scene check isInTransition as well.
bool isShown(Shown expected)
{
    switch (expected) {
    case Shown::MainMenu:
        return GameShellFixture::shownLayer<MainMenuScene>() != nullptr;
    case Shown::LevelSelect:
        return GameShellFixture::shownLayer<GameLevelSelectScene>() != nullptr;
    case Shown::FortuneWheel:
        return GameShellFixture::shownLayer<FortuneWheelScene>() != nullptr;
    case Shown::Rating:
        return GameShellFixture::shownLayer<RequestRatingScene>() != nullptr;
    case Shown::Interstitial:
        return GameShellFixture::shownLayer<InterstitialAdsTransitionScene>() != nullptr;
    case Shown::Promotion:
        return GameShellFixture::shownLayer<SalesPromotionScene>() != nullptr;
    case Shown::ClassicGame:
    case Shown::EndlessGame:
        // Classic and endless play use the same layer class, so only the router's game mode tells
        // them apart.
        return GameShellFixture::shownLayer<VortelGameScene>() != nullptr &&
               GameManager::sharedInstance()->getGameMode() ==
                   (expected == Shown::ClassicGame ? GameManager::GameModeClassic : GameManager::GameModeEndless);
    }
    return false;
}

class GameManagerRouterTest : public GameShellFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it resets JavaDoubles, and the answers below have to be
        // given after that. A failed ASSERT in the base leaves only the base's SetUp, so the lines
        // below still run in that case.
        GameShellFixture::SetUp();
        // Nothing in between by default: no ad is ready and the rating flag is clear.
        JavaDoubles::setAnswer("RuvexAdsProxy.isInterstitialAdsReadyToShowJNI", "false");
        JavaDoubles::setAnswer("RuvexAdsProxy.isRewardAdsReadyToShowJNI", "false");
    }

    // True while the running scene is a 0.5 s fade whose incoming scene has a GameTransitionScene
    // as its first child. The checks run left to right, so front() is reached only when there is a
    // child. The exact comparison works because 0.5 has an exact float representation.
    static bool fadesIntoHandOver()
    {
        auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
        return fade != nullptr && fade->getDuration() == 0.5f && !fade->getInScene()->getChildren().empty() &&
               dynamic_cast<GameTransitionScene*>(fade->getInScene()->getChildren().front()) != nullptr;
    }
};

} // namespace

// Checks the router twice per row: right after the operation and once the switch has settled. For
// "play to the map" the mode goes from classic to none at once, with next at the level select and
// from at the classic game. After the switch next is none, from is still the classic game, and the
// remembered scene is the level select.
TEST_F(GameManagerRouterTest, EveryOperationSetsModeNextAndLeftSceneThenBuildsItsScene)
{
    // The "before" values are put in place ahead of the operation, the rest is expected
    // afterwards. In the rows that leave a classic or endless game, remembered equals next; in the
    // others it stays at NoScene, the value resetRouter gives it. "map to the wheel" belongs to
    // the others although it records the classic game as the scene left.
    struct Case {
        const char* name;
        GM::GameMode modeBefore;
        GM::SceneType fromBefore;
        std::function<void(GM&)> operation;
        GM::GameMode mode;
        GM::SceneType next, from, remembered;
        Shown shown;
    };
    // A seeded from value that differs from resetRouter's main menu shows whether an operation
    // writes it. The row "back to the main menu keeps the left scene" starts with the level select
    // and expects it unchanged.
    const Case cases[] = {
        {"classic level from the map", GM::GameModeNone, GM::SceneTypeLevelSelect,
         [](GM& g) { g.startPlayClassicLevelFromLevelSelectScene(5); }, GM::GameModeClassic, GM::SceneTypeClassicGame,
         GM::SceneTypeLevelSelect, GM::SceneTypeNoScene, Shown::ClassicGame},
        {"next classic level", GM::GameModeClassic, GM::SceneTypeClassicGame,
         [](GM& g) { g.startPlayClassicLevelFromGameScene(6); }, GM::GameModeClassic, GM::SceneTypeClassicGame,
         GM::SceneTypeClassicGame, GM::SceneTypeClassicGame, Shown::ClassicGame},
        {"restart classic", GM::GameModeClassic, GM::SceneTypeLevelSelect,
         [](GM& g) {
             // resetRouter leaves the level index at -1 and a restart takes no level argument, so
             // the level has to be chosen first.
             g.setCurrentLevelIndex(2);
             g.restartCurrentGame();
         },
         GM::GameModeClassic, GM::SceneTypeClassicGame, GM::SceneTypeClassicGame, GM::SceneTypeClassicGame,
         Shown::ClassicGame},
        {"restart endless", GM::GameModeEndless, GM::SceneTypeMainMenu, [](GM& g) { g.restartCurrentGame(); },
         GM::GameModeEndless, GM::SceneTypeEndlessGame, GM::SceneTypeEndlessGame, GM::SceneTypeEndlessGame,
         Shown::EndlessGame},
        {"play to the map", GM::GameModeClassic, GM::SceneTypeLevelSelect,
         [](GM& g) { g.backToLevelSelectSceneFromGameScene(); }, GM::GameModeNone, GM::SceneTypeLevelSelect,
         GM::SceneTypeClassicGame, GM::SceneTypeLevelSelect, Shown::LevelSelect},
        {"back to the main menu keeps the left scene", GM::GameModeNone, GM::SceneTypeLevelSelect,
         [](GM& g) { g.backToMainMenuScene(); }, GM::GameModeNone, GM::SceneTypeMainMenu, GM::SceneTypeLevelSelect,
         GM::SceneTypeNoScene, Shown::MainMenu},
        {"main menu to the map", GM::GameModeNone, GM::SceneTypeMainMenu,
         [](GM& g) { g.enterLevelSelectSceneFromMainMenu(); }, GM::GameModeNone, GM::SceneTypeLevelSelect,
         GM::SceneTypeMainMenu, GM::SceneTypeNoScene, Shown::LevelSelect},
        {"map to the wheel", GM::GameModeNone, GM::SceneTypeMainMenu,
         [](GM& g) { g.enterFortuneWheelSceneFromLevelSelectScene(); }, GM::GameModeFortuneWheel,
         GM::SceneTypeFortuneWheel, GM::SceneTypeClassicGame, GM::SceneTypeNoScene, Shown::FortuneWheel},
        {"wheel back to the map", GM::GameModeFortuneWheel, GM::SceneTypeClassicGame,
         [](GM& g) { g.backToPreviousSceneFromFortuneWheelScene(); }, GM::GameModeNone, GM::SceneTypeLevelSelect,
         GM::SceneTypeFortuneWheel, GM::SceneTypeNoScene, Shown::LevelSelect},
        {"wheel opened at launch goes back to the main menu", GM::GameModeFortuneWheel, GM::SceneTypeClassicGame,
         [](GM& g) {
             // The flag alone changes the destination: the row above calls the same operation
             // without it and lands on the map. resetRouter clears it again before the next row.
             g.setFortuneWheelEnteredAtLaunch(true);
             g.backToPreviousSceneFromFortuneWheelScene();
         },
         GM::GameModeNone, GM::SceneTypeMainMenu, GM::SceneTypeFortuneWheel, GM::SceneTypeNoScene, Shown::MainMenu},
        {"endless from the main menu", GM::GameModeNone, GM::SceneTypeLevelSelect,
         [](GM& g) { g.startPlayEndlessMode(); }, GM::GameModeEndless, GM::SceneTypeEndlessGame, GM::SceneTypeMainMenu,
         GM::SceneTypeNoScene, Shown::EndlessGame},
        {"next endless round", GM::GameModeEndless, GM::SceneTypeMainMenu, [](GM& g) { g.playEndlessModeNextRound(); },
         GM::GameModeEndless, GM::SceneTypeEndlessGame, GM::SceneTypeEndlessGame, GM::SceneTypeEndlessGame,
         Shown::EndlessGame},
        {"endless to the main menu", GM::GameModeEndless, GM::SceneTypeEndlessGame,
         [](GM& g) { g.backToMainMenuFromEndlessModeScene(); }, GM::GameModeNone, GM::SceneTypeMainMenu,
         GM::SceneTypeEndlessGame, GM::SceneTypeMainMenu, Shown::MainMenu},
        {"endless to the leaderboard", GM::GameModeEndless, GM::SceneTypeEndlessGame,
         [](GM& g) { g.backToMainMenuSceneAndShowLeaderboard(); }, GM::GameModeNone, GM::SceneTypeMainMenu,
         GM::SceneTypeEndlessGame, GM::SceneTypeMainMenu, Shown::MainMenu},
        {"leaderboard starter pack", GM::GameModeNone, GM::SceneTypeLevelSelect,
         [](GM& g) { g.enterSalesPromotionSceneFromLeaderboardDialogStarterPack(); }, GM::GameModeNone,
         GM::SceneTypeSalesPromotion, GM::SceneTypeMainMenu, GM::SceneTypeNoScene, Shown::Promotion},
        {"map starter pack keeps the mode", GM::GameModeFortuneWheel, GM::SceneTypeMainMenu,
         [](GM& g) { g.enterSalesPromotionSceneFromLevelSelectSceneStarterPack(); }, GM::GameModeFortuneWheel,
         GM::SceneTypeSalesPromotion, GM::SceneTypeLevelSelect, GM::SceneTypeNoScene, Shown::Promotion},
        {"promotion to the level", GM::GameModeNone, GM::SceneTypeLevelSelect,
         [](GM& g) {
             // This route takes no level argument either; it plays the index the router already
             // holds.
             g.setCurrentLevelIndex(2);
             g.enterGameSceneFromSalesPromotionScene();
         },
         GM::GameModeClassic, GM::SceneTypeClassicGame, GM::SceneTypeSalesPromotion, GM::SceneTypeNoScene,
         Shown::ClassicGame},
        {"promotion back to the map", GM::GameModeClassic, GM::SceneTypeLevelSelect,
         [](GM& g) { g.backToLevelSelectSceneFromSalesPromotionScene(); }, GM::GameModeNone, GM::SceneTypeLevelSelect,
         GM::SceneTypeSalesPromotion, GM::SceneTypeNoScene, Shown::LevelSelect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without these two calls the scene and the flags of the previous row would leak into this
        // one. The seeds follow the reset because the reset overwrites both of them.
        director()->end();
        resetRouter(*game());
        game()->setGameMode(c.modeBefore);
        game()->setTransitionFromSceneType(c.fromBefore);
        // The hand-over scene replaces whatever runs.
        director()->runWithScene(engine::Scene::create());

        c.operation(*game());
        // Read before any frame is stepped, because the hand-over sets next back to none later in
        // the switch.
        EXPECT_EQ(game()->getGameMode(), c.mode);
        EXPECT_EQ(game()->getNextSceneType(), c.next);
        EXPECT_EQ(game()->getTransitionFromSceneType(), c.from);
        // A scene change is only pending until the director's next frame, so one frame is needed
        // before the fade is the running scene.
        step(kFrame);
        EXPECT_TRUE(fadesIntoHandOver());

        // 1.2 s is 72 frames of 1/60 s. The switch itself takes about 1.05 s, which leaves some
        // nine frames to spare, so the fade in is over when the checks below run.
        step(kWholeSwitch);
        EXPECT_TRUE(isShown(c.shown));
        EXPECT_FALSE(director()->isInTransition());
        EXPECT_EQ(game()->getNextSceneType(), GM::SceneTypeNone);
        EXPECT_EQ(game()->getTransitionFromSceneType(), c.from);
        EXPECT_EQ(game()->getSceneTypeAfterAdsOrRating(), c.remembered);
        EXPECT_FALSE(game()->getShowLeaderboardOnMainMenu()) << "the main menu consumes the request";
    }
}

// A corrupt pack: the level is never played, the router says so and goes back, nothing is stored.
TEST_F(GameManagerRouterTest, ALevelThatCannotBeReadIsNotPlayed)
{
    // A row names the pack to damage, the operation that needs it, the scene the player should
    // land on and the text expected on stderr. Level indices count from 0 while the message counts
    // from 1, so index 5 is reported as level 6.
    const struct {
        const char* pack;
        std::function<void(GM&)> operation;
        Shown shown;
        const char* said;
    } rows[] = {
        {"vortelclassic.pack", [](GM& g) { g.startPlayClassicLevelFromLevelSelectScene(5); }, Shown::LevelSelect,
         "level 6 cannot be read; back to the map"},
        {"vortelendless.pack", [](GM& g) { g.startPlayEndlessMode(); }, Shown::MainMenu,
         "the endless level cannot be read; back to the main menu"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pack);
        director()->end();
        resetRouter(*game());
        director()->runWithScene(engine::Scene::create());
        BrokenAssets assets;
        // The pack is cut before the operation starts, so the level is read from the damaged file.
        // ASSERT stops the test here, since the checks below would mean nothing with an intact
        // pack.
        ASSERT_TRUE(assets.cut(row.pack, 0.0));
        // Taken before the operation as the baseline for the last check of the row: a level that
        // was not played must not unlock another.
        const int unlocked = UserDataManager::sharedInstance()->getLastUnlockedLevelIndex();
        // Covers the operation and the whole switch, since the level is read somewhere between the
        // two. GoogleTest allows one stderr capture at a time, so it has to be fetched before the
        // next row starts another.
        testing::internal::CaptureStderr();
        row.operation(*game());
        step(kWholeSwitch);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(isShown(row.shown));
        EXPECT_EQ(game()->getGameMode(), GM::GameModeNone);
        EXPECT_NE(log.find(row.said), std::string::npos) << log;
        int last = 0, best = 0, stars = 0;
        // Index 5 is the level the first row tries to start; its best score has to stay at 0.
        LevelsScoreManager::sharedInstance()->getLevelScores(5, last, best, stars);
        EXPECT_EQ(best, 0);
        EXPECT_EQ(UserDataManager::sharedInstance()->getLastUnlockedLevelIndex(), unlocked);
    }
}

// No frames are stepped here, so these checks see what the operations do on their own, before any
// scene is built. The order matters: the endless game is worn down first so that starting anew has
// something to reset, and the next round then counts on from that fresh start.
TEST_F(GameManagerRouterTest, OperationsWithSideEffects)
{
    game()->startPlayClassicLevelFromLevelSelectScene(7);
    EXPECT_EQ(game()->getCurrentLevelIndex(), 7);
    EXPECT_EQ(UserDataManager::sharedInstance()->getLastPlayedLevelIndex(), 7);

    // A game four rounds in, its chances spent.
    EndlessModeManager* endless = game()->getEndlessModeManager();
    // Four calls take the round index from 0 to 4, and the loop after it uses up the chances one
    // by one until none is left.
    for (int i = 0; i < 4; ++i)
        endless->playNextRound();
    for (int i = 0; i < EndlessModeManager::kSaveMeChances; ++i)
        endless->onSaveMeSuccess();
    // Asserted rather than expected, because the reset below proves nothing unless both values
    // have really moved.
    ASSERT_EQ(endless->getRoundIndex(), 4);
    ASSERT_EQ(endless->getSaveMeChances(), 0);
    game()->startPlayEndlessMode();
    // Endless play has no level on the map, so the index goes from 7 to -1, the same value
    // resetRouter uses for no level.
    EXPECT_EQ(game()->getCurrentLevelIndex(), -1);
    EXPECT_EQ(game()->getEndlessModeManager()->getRoundIndex(), 0);
    EXPECT_EQ(game()->getEndlessModeManager()->getSaveMeChances(), 3);
    game()->playEndlessModeNextRound();
    // Going on to the next round raises the index from 0 to 1, where startPlayEndlessMode would
    // have put it back to 0.
    EXPECT_EQ(game()->getEndlessModeManager()->getRoundIndex(), 1);

    game()->backToMainMenuSceneAndShowLeaderboard();
    // Reading the request also clears it, so the first call returns true and the second false.
    // That way the leaderboard opens once per request and not on each later visit to the main
    // menu.
    EXPECT_TRUE(game()->checkAndResetShouldShowLeaderboardWhenEnterMainMenuScene());
    EXPECT_FALSE(game()->checkAndResetShouldShowLeaderboardWhenEnterMainMenuScene());
}

// With no game in progress there is nothing to restart: the router must neither choose a next
// scene nor hand one to the director.
TEST_F(GameManagerRouterTest, RestartOutsidePlayDoesNothing)
{
    for (GM::GameMode mode : {GM::GameModeNone, GM::GameModeFortuneWheel}) {
        game()->setGameMode(mode);
        // The fixture's reset leaves next at the main menu, so it is set to none here to give the
        // check below a clear starting value.
        game()->setNextSceneType(GM::SceneTypeNone);
        game()->restartCurrentGame();
        EXPECT_EQ(game()->getNextSceneType(), GM::SceneTypeNone);
        EXPECT_FALSE(director()->hasPendingScene());
    }
}

// Measures the time from the operation to the moment next turns to none, which marks the hand-over
// to the following scene.
TEST_F(GameManagerRouterTest, HandOverWaitsForTheFadeAndFiftyMilliseconds)
{
    director()->runWithScene(engine::Scene::create());
    game()->enterLevelSelectSceneFromMainMenu();
    // Finer than kFrame, because a frame of 1/60 s is longer than the 0.01 s tolerance below. The
    // expected 0.555 s is one frame of 0.005 s plus 0.5 s and 0.05 s, so 0.545 to 0.565 s passes.
    const float dt = 0.005f;
    float elapsed = 0;
    // The 2 s limit ends the loop if the hand-over never comes; the elapsed time then misses the
    // expected value and the test fails instead of hanging.
    while (game()->getNextSceneType() != GM::SceneTypeNone && elapsed < 2.0f) {
        director()->stepFrame(dt);
        elapsed += dt;
    }
    // One frame starts the fade; then 0.5 s of fade and the 0.05 s delay.
    EXPECT_NEAR(elapsed, 0.555f, 2 * dt);
    EXPECT_TRUE(director()->isInTransition()) << "the next scene fades in";
}

// Calls enterNextScene directly, with no hand-over scene before it, so the result can be read
// without waiting for a fade.
TEST_F(GameManagerRouterTest, NextSceneNumbersAndEveryChangeDropsTouchHandlers)
{
    // next and entry are plain ints so that a row can hold numbers outside the enums, such as 12
    // and -1. shown is read only in rows where builds is true.
    struct Case {
        int next;
        int entry;
        bool builds;
        int nextAfter;
        Shown shown;
    };
    // NoScene and 12 both fall back to the main menu and keep their number, while -1 builds
    // nothing. A promotion entered before a level is built and moves next on to the classic game;
    // with entry 3 nothing is built and next stays as it was.
    const Case cases[] = {
        {GM::SceneTypeNone, 0, false, GM::SceneTypeNone, Shown::MainMenu},
        {GM::SceneTypeNoScene, 0, true, GM::SceneTypeNoScene, Shown::MainMenu},
        {12, 0, true, 12, Shown::MainMenu},
        {-1, 0, false, -1, Shown::MainMenu},
        {GM::SceneTypeSalesPromotion, GM::SalesPromotionEntryBeforeLevel, true, GM::SceneTypeClassicGame,
         Shown::Promotion},
        {GM::SceneTypeSalesPromotion, 3, false, GM::SceneTypeSalesPromotion, Shown::Promotion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        // Leaves no scene pending from the previous row, which hasPendingScene below would
        // otherwise report. The router needs no full reset, as the two values the row depends on
        // are set explicitly.
        director()->end();
        engine::TouchDelegate delegate;
        director()->getTouchDispatcher()->addTargetedDelegate(&delegate, 0, false);
        game()->setNextSceneType(static_cast<GM::SceneType>(c.next));
        game()->setSalesPromotionEntry(static_cast<GM::SalesPromotionEntry>(c.entry));
        game()->enterNextScene();
        EXPECT_EQ(director()->hasPendingScene(), c.builds);
        EXPECT_EQ(static_cast<int>(game()->getNextSceneType()), c.nextAfter);
        // Only none leaves the handler registered. The rows with -1 and with entry 3 build no
        // scene, yet they drop it too.
        EXPECT_EQ(director()->getTouchDispatcher()->isRegistered(&delegate), c.next == GM::SceneTypeNone);
        // The delegate lives for one row only, and in the row for none it is still registered
        // here. Without this call the dispatcher would keep a pointer to a destroyed object.
        director()->getTouchDispatcher()->removeDelegate(&delegate);
        if (c.builds) {
            step(0.6f);
            EXPECT_TRUE(isShown(c.shown));
        }
    }
}

// Checks which scene, if any, comes between two others and that the switch still reaches its
// target afterwards. A due rating wins over a ready ad. The row with nine minutes played shows
// neither, although it has a three-star win and a ready ad.
TEST_F(GameManagerRouterTest, RatingAndInterstitialDecisionsBetweenScenes)
{
    enum class Between { Nothing, Rating, Interstitial };
    // The two "next classic level" rows differ only in the minutes played: 9 leads straight on, 10
    // brings the rating scene. That pins the limit at ten minutes, with ten itself included.
    struct Case {
        const char* name;
        std::function<void(GM&)> operation;
        bool threeStarWin;
        int playedMinutes;
        bool adReady;
        Between between;
        Shown shown;
    };
    const Case cases[] = {
        {"three-star win, classic to the map: rating first", [](GM& g) { g.backToLevelSelectSceneFromGameScene(); },
         true, 10, true, Between::Rating, Shown::LevelSelect},
        {"classic to the map without the flag: interstitial", [](GM& g) { g.backToLevelSelectSceneFromGameScene(); },
         false, 10, true, Between::Interstitial, Shown::LevelSelect},
        {"classic to the map, no ad ready", [](GM& g) { g.backToLevelSelectSceneFromGameScene(); }, false, 10, false,
         Between::Nothing, Shown::LevelSelect},
        {"next classic level in the first ten minutes", [](GM& g) { g.startPlayClassicLevelFromGameScene(3); }, true, 9,
         true, Between::Nothing, Shown::ClassicGame},
        {"next classic level after a three-star win", [](GM& g) { g.startPlayClassicLevelFromGameScene(3); }, true, 10,
         true, Between::Rating, Shown::ClassicGame},
        {"next endless round never asks for a rating", [](GM& g) { g.playEndlessModeNextRound(); }, true, 10, true,
         Between::Interstitial, Shown::EndlessGame},
        {"endless to the main menu", [](GM& g) { g.backToMainMenuFromEndlessModeScene(); }, false, 10, true,
         Between::Interstitial, Shown::MainMenu},
        {"the main menu's switches go straight on", [](GM& g) { g.enterLevelSelectSceneFromMainMenu(); }, true, 10,
         true, Between::Nothing, Shown::LevelSelect},
        {"the wheel's switches go straight on", [](GM& g) { g.backToPreviousSceneFromFortuneWheelScene(); }, true, 10,
         true, Between::Nothing, Shown::LevelSelect},
    };
    // The ad layer has started.
    Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnRuvexAdsSDKInitialized(nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->end();
        // Clears the three-star flag and the remembered scene of the previous row; the row's own
        // flag is therefore set after this.
        resetRouter(*game());
        JavaDoubles::reset();
        JavaDoubles::setAnswer("RuvexAdsProxy.isInterstitialAdsReadyToShowJNI", c.adReady ? "true" : "false");
        JavaDoubles::setAnswer("RuvexAdsProxy.isRewardAdsReadyToShowJNI", "false");
        // Past every rating and interstitial interval.
        clock().advance(8 * 86400.0);
        // The hand-over counts the minutes played since this start.
        StatisticsManager::sharedInstance()->updateUserStartPlayTime();
        // The clock has been moved and the play start renewed before this, so the eight days
        // skipped do not count as minutes played. The total is given both to the stored user data
        // and to the statistics manager, so the two agree.
        UserDataManager::sharedInstance()->saveUserTotalPlayedMinutes(c.playedMinutes);
        StatisticsManager::sharedInstance()->setTotalPlayedMinutesForTesting(c.playedMinutes);
        game()->setLastClassicWinHadThreeStars(c.threeStarWin);
        director()->runWithScene(engine::Scene::create());

        c.operation(*game());
        // Taken before any frame runs. The rating or ad scene must not lose this target, so next
        // is compared with it again while that scene is showing.
        const GM::SceneType remembered = game()->getNextSceneType();
        // Long enough for the fade out and the 0.05 s delay, about 0.55 s, but too short for a
        // following fade in to finish. The rating scene is therefore caught in the middle of its
        // fade.
        step(0.6f);
        if (c.between == Between::Rating) {
            EXPECT_TRUE(director()->isInTransition()) << "the rating scene fades in";
            step(0.6f);
            EXPECT_TRUE(isShown(Shown::Rating));
            EXPECT_EQ(game()->getTransitionFromSceneType(), GM::SceneTypeRequestRating);
            EXPECT_EQ(game()->getNextSceneType(), remembered);
            // While the rating scene is showing, the target is back in next and the slot that
            // remembered it is empty again.
            EXPECT_EQ(game()->getSceneTypeAfterAdsOrRating(), GM::SceneTypeNoScene);
            // Stands in for the player leaving the rating scene; the router then goes on to the
            // target held in next.
            game()->continueNextScene();
        } else if (c.between == Between::Interstitial) {
            step(kFrame);
            EXPECT_FALSE(director()->isInTransition()) << "the ad is on screen already: no fade";
            EXPECT_TRUE(isShown(Shown::Interstitial));
            // An ad leaves NoScene here, whereas the rating scene records itself as the scene
            // being left.
            EXPECT_EQ(game()->getTransitionFromSceneType(), GM::SceneTypeNoScene);
            EXPECT_EQ(game()->getNextSceneType(), remembered);
            // Kept in a variable so that begin and end belong to the same container.
            const auto calls = JavaDoubles::calls();
            EXPECT_NE(std::find(calls.begin(), calls.end(), "RuvexAdsProxy.tryToShowInterstitialAdsJNI()"),
                      calls.end());
            // Reports the ad as closed, as the Java side would, and so lets the switch go on to
            // its target. The recorded show time starts a new waiting interval, which is why the
            // rows move the clock on by eight days.
            Java_net_tessivane_quillora_RuvexAdsProxy_nativeOnInterstitialAdsWasHidden(nullptr, nullptr);
            EXPECT_FALSE(UserDataManager::sharedInstance()->hasLongEnoughSinceLastShowInterstitialAds()) << "the show time is recorded";
        }
        // The three branches meet here: whatever came between, the switch has to end on the row's
        // target with next back at none.
        step(kWholeSwitch);
        EXPECT_TRUE(isShown(c.shown));
        EXPECT_EQ(game()->getNextSceneType(), GM::SceneTypeNone);
    }
}
