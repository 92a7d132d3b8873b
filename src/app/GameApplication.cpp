/*
 * Connects the game's parts at creation, starts the first scene at launch, and turns app and ad
 * events into notifications. The constructor registers the scene factory and services with the
 * router, so they are in place before applicationDidFinishLaunching() runs the launch scene.
 * Background and foreground calls stop and restart the director, while focus calls keep the played
 * time. The ad hooks mostly just post a name to the NotificationCenter; the banner's three numbers
 * are kept here for observers to fetch.
 */
#include "src/app/GameApplication.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/events/NotificationCenter.h"
#include "src/app/GameShellSceneFactory.h"
#include "src/app/GameShellServices.h"
#include "src/router/GameManager.h"
#include "src/router/GameNotifications.h"
#include "src/foundation/StatisticsManager.h"
#include "src/league/LeaderboardManager.h"
#include "src/menus/LaunchUpScene.h"
#include "src/monetisation/AdsManager.h"

namespace {

void post(const char* name)
{
    engine::NotificationCenter::sharedInstance()->postNotification(name);
}

} // namespace

GameApplication::GameApplication()
{
    registerGameServices();
}

GameApplication::~GameApplication() = default;

void GameApplication::registerGameServices()
{
    // The router is given bare addresses, so both objects must outlive its use of them. As
    // function statics they are built once and last until the program exits, and a second call
    // registers the same two again.
    static GameShellSceneFactory scenes;
    static GameShellServices services;
    GameManager::setSceneFactory(&scenes);
    GameManager::setServices(&services);
    // The lambda puts off GameManager::sharedInstance() until the league client asks, so
    // registering does not itself create the router.
    LeaderboardManager::setEndlessModeUnlockedQuery(
        [] { return GameManager::sharedInstance()->isEndlessModeUnlocked(); });
}

GameApplication* GameApplication::sharedApplication()
{
    // The cast is unchecked: it relies on the engine's shared application being a GameApplication.
    // Null stays null.
    return static_cast<GameApplication*>(engine::Application::sharedApplication());
}

bool GameApplication::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::sharedDirector();
    // Besides giving the director its view, this marks the game as started: nativeInit takes a
    // director with a view to mean that only the GL surface is new.
    director->setOpenGLView(engine::GLView::sharedOpenGLView());
    // The launch picture decodes while the settings load and the services start.
    LaunchUpScene::prepareLaunchPicture();
    // Loads the settings file too.
    StatisticsManager::sharedInstance();
    setAnimationInterval(1.0 / 60.0);
    director->runWithScene(LaunchUpScene::scene());
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    // Observers are notified before the director is paused and the animation stops.
    post(GameNotifications::kAppEnterBackground);
    engine::Director* director = engine::Director::sharedDirector();
    director->pause();
    director->stopAnimation();
    engine::AudioEngine::sharedEngine()->pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground()
{
    // Undoes pause and stopAnimation from the background call; the ads manager hears of the return
    // only after the director is running again.
    engine::Director* director = engine::Director::sharedDirector();
    director->resume();
    director->startAnimation();
    AdsManager::sharedInstance()->onApplicationWillEnterForeground();
}

void GameApplication::onApplicationWillResignActive()
{
    StatisticsManager::sharedInstance()->recordUserPlayedTime();
    post(GameNotifications::kAppWillResignActive);
}

void GameApplication::onApplicationDidBecameActive()
{
    // The counterpart of recordUserPlayedTime() at focus loss: a new stretch of play starts here.
    StatisticsManager::sharedInstance()->updateUserStartPlayTime();
}

void GameApplication::onBannerAdsShowsUp(float first, float second, float third)
{
    // Stored before the post, because the notification carries only its name and observers fetch
    // the numbers through getCurrentBannerAdsInfo(). Until the first banner all three are -1.
    bannerAdsInfo_[0] = first;
    bannerAdsInfo_[1] = second;
    bannerAdsInfo_[2] = third;
    post(GameNotifications::kBannerAdsShowsUp);
}

void GameApplication::getCurrentBannerAdsInfo(float& first, float& second, float& third) const
{
    first = bannerAdsInfo_[0];
    second = bannerAdsInfo_[1];
    third = bannerAdsInfo_[2];
}

void GameApplication::onAdsWillPresentModalView()
{
    // A full-screen ad posts the same notification as going to the background, but here the
    // director and the music are not paused.
    post(GameNotifications::kAppEnterBackground);
}

void GameApplication::onInterstitialAdsDidDismissed()
{
    // The router is told first, then the observers of the notification.
    GameManager::sharedInstance()->onInterstitialAdsDidDismissed();
    post(GameNotifications::kInterstitialAdsClosed);
}

void GameApplication::onInterstitialAdsWillDismiss()
{
    // Posts the same name as the did-dismiss hook, so when both are called for one ad, observers
    // hear it twice; the router is told only by the other hook.
    post(GameNotifications::kInterstitialAdsClosed);
}

void GameApplication::hideBannerRemoveAdsButton()
{
    post(GameNotifications::kHideBannerRemoveAdsButton);
}

void GameApplication::onRemoveAdsTaskIsFinished()
{
    post(GameNotifications::kRemoveAdsTaskFinished);
}

void GameApplication::onUserClickedTheRatingButtonOnFreeCoinsAlertView()
{
    post(GameNotifications::kUserRatedForFreeCoins);
}

void GameApplication::onMobVistaVideoAdsPlayedSuccessfully()
{
    // No amount travels with the notification, and no coins are credited here.
    post(GameNotifications::kAdsVideoPlayed);
}

void GameApplication::onMobVistaVideoAdsIsReadyToPlay()
{
    post(GameNotifications::kAdsVideoIsReadyToPlay);
}

void GameApplication::onMobVistaSDKInitialized()
{
    post(GameNotifications::kMobVistaSDKInitialized);
}
