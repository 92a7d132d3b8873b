/*
 * Passes each request of the router on to whatever owns the matter: a shared manager, a static
 * function of GameApplication, or the application object itself. Calls of the last kind check
 * sharedApplication() first, and without an application they do nothing, answer false or fall back
 * to the GameServices default. The class keeps no state, but the endless mode manager ties two
 * calls together: creating it registers a league callback that destroying it has to clear.
 */
#include "src/app/GameShellServices.h"

#include "src/app/GameApplication.h"
#include "src/league/FacebookManager.h"
#include "src/league/LeaderboardManager.h"
#include "src/menus/DailyFreeGiftManager.h"
#include "src/menus/RequestFeedbackManager.h"
#include "src/menus/SystemNotificationManager.h"
#include "src/monetisation/AdsManager.h"
#include "src/monetisation/SalesPromotionManager.h"
#include "src/play/EndlessModeManager.h"

void GameShellServices::initializeAds()
{
    AdsManager::sharedInstance()->initializeAds();
}

void GameShellServices::createDailyFreeGift()
{
    // The returned pointer is not needed; the call is made only for the effect of asking for the
    // instance.
    DailyFreeGiftManager::sharedInstance();
}

void GameShellServices::requestToSendNotification()
{
    SystemNotificationManager::sharedInstance()->requestToSendNotification();
}

// The caller owns the result and must hand it to destroyEndlessModeManager instead of deleting it,
// because the league callback set here still points at it.
EndlessModeManager* GameShellServices::createEndlessModeManager()
{
    auto* endless = new EndlessModeManager();
    // The lambda holds a plain pointer and does not keep the manager alive, so it must not be
    // called after the manager is deleted.
    LeaderboardManager::setCallbackWhenNewLeagueStarted([endless](int score) { endless->onNewLeagueStart(score); });
    return endless;
}

void GameShellServices::destroyEndlessModeManager(EndlessModeManager* endless)
{
    // Null is accepted and leaves the league callback as it is.
    if (endless == nullptr)
        return;
    // The callback goes first, so the league cannot reach a deleted manager. It is cleared without
    // asking which manager set it, so this pairing expects one endless manager at a time.
    LeaderboardManager::setCallbackWhenNewLeagueStarted(nullptr);
    delete endless;
}

void GameShellServices::startEndlessModeFromBegin(EndlessModeManager& endless)
{
    endless.startFromBegin();
}

void GameShellServices::playEndlessModeNextRound(EndlessModeManager& endless)
{
    endless.playNextRound();
}

// Goes to the Facebook manager alone; logEvent below is the way through the application object.
void GameShellServices::logFacebookEvent(const std::string& name, const StatisticsManager::Parameters& params)
{
    FacebookManager::sharedInstance()->logEvent(name, params);
}

bool GameShellServices::isRewardVideoAdsReadyToPlay()
{
    return AdsManager::sharedInstance()->isRewardVideoAdsReadyToPlay();
}

bool GameShellServices::tryToShowInterstitialAdsIfReady()
{
    // This concerns only the ready ad; whether the moment suits an interstitial is a separate
    // question, answered by GameManager::shouldShowInterstitialAds.
    return AdsManager::sharedInstance()->tryToShowInterstitialAdsIfReady();
}

void GameShellServices::hideBannerIfShown()
{
    AdsManager::sharedInstance()->hideBannerIfShown();
}

int GameShellServices::getRemainedDailyGiftCount()
{
    return DailyFreeGiftManager::sharedInstance()->getRemainedGiftCount();
}

bool GameShellServices::shouldShowPromotionPackageBeforeEnterLevel()
{
    return SalesPromotionManager::sharedInstance()->shouldShowPromotionPackageBeforeEnterLevel();
}

bool GameShellServices::isOSSupportInAppRating()
{
    return RequestFeedbackManager::isOSSupportInAppRating();
}

void GameShellServices::showInAppRequestRatingDialog()
{
    RequestFeedbackManager::showInAppRequestRatingDialog();
}

void GameShellServices::stopBannerAdsForMiniGame()
{
    // Besides taking the current view away, this pauses the requests for banners, which
    // switchToNextBannerAdsProvider does not do.
    if (GameApplication* application = GameApplication::sharedApplication()) {
        application->hideBannerAdsView();
        application->pauseBannerAdsRequest();
        application->removeCurrentBannerAdsView();
    }
}

int GameShellServices::getFreeCoinsCountWhenUserWatchedAdsVideo()
{
    // This and the next five answers come from static functions, so they need no application
    // object.
    return GameApplication::getFreeCoinsCountWhenUserWatchedAdsVideo();
}

int GameShellServices::getFreeCoinsCountWhenUserRated()
{
    return GameApplication::getFreeCoinsCountWhenUserRated();
}

int GameShellServices::getNeedCoinsCountWhenRecovery()
{
    return GameApplication::getNeedCoinsCountWhenRecovery();
}

bool GameShellServices::isRecoveryAllowedWhenLevelFailed()
{
    return GameApplication::isRecoveryAllowedWhenLevelFailed();
}

bool GameShellServices::shouldShowRateForFreeCoinsButtonOnStore()
{
    return GameApplication::shouldShowRateForFreeCoinsButtonOnStore();
}

bool GameShellServices::hasShownLevelSelectionUsageTip()
{
    return GameApplication::hasShownLevelSelectionUsageTip();
}

void GameShellServices::getCurrentBannerAdsInfo(float& first, float& second, float& third)
{
    // The caller gets its three values through the references either way, from the application or
    // from the base class.
    if (const GameApplication* application = GameApplication::sharedApplication())
        application->getCurrentBannerAdsInfo(first, second, third);
    else
        GameServices::getCurrentBannerAdsInfo(first, second, third);
}

void GameShellServices::showRatingTaskAlertView()
{
    if (GameApplication* application = GameApplication::sharedApplication())
        application->showRatingTaskAlertView();
}

int GameShellServices::getLoadingTipIndex()
{
    const GameApplication* application = GameApplication::sharedApplication();
    // The base class gives the index while there is no application object.
    return application != nullptr ? application->getLoadingTipIndex() : GameServices::getLoadingTipIndex();
}

void GameShellServices::showRatingForFreeCoinsAlertView()
{
    if (GameApplication* application = GameApplication::sharedApplication())
        application->showRatingForFreeCoinsAlertView();
}

void GameShellServices::onHalvornInterstitialAdsClosed()
{
    if (GameApplication* application = GameApplication::sharedApplication())
        application->onHalvornInterstitialAdsClosed();
}

void GameShellServices::onHalvornInterstitialAdsPresented()
{
    if (GameApplication* application = GameApplication::sharedApplication())
        application->onHalvornInterstitialAdsPresented();
}

void GameShellServices::onHalvornInterstitialAdsClicked()
{
    if (GameApplication* application = GameApplication::sharedApplication())
        application->onHalvornInterstitialAdsClicked();
}

void GameShellServices::tryToPlayAdsVideo()
{
    if (GameApplication* application = GameApplication::sharedApplication())
        application->tryToPlayAdsVideo();
}

bool GameShellServices::isAdsVideoReadyToPlay()
{
    const GameApplication* application = GameApplication::sharedApplication();
    // The null test comes first and ends the expression, so without an application the answer is
    // false and the pointer is not used.
    return application != nullptr && application->isAdsVideoReadyToPlay();
}

void GameShellServices::switchToNextBannerAdsProvider()
{
    if (GameApplication* application = GameApplication::sharedApplication()) {
        // The view is hidden and removed while the old provider is still the current one; only
        // then does the next provider take over.
        application->hideBannerAdsView();
        application->removeCurrentBannerAdsView();
        application->switchToNextBannerAdsProvider();
    }
}

void GameShellServices::logEvent(const std::string& name, const std::map<std::string, std::string>& parameters,
                                 bool timed)
{
    // An event logged while there is no application object is dropped, not queued for later.
    if (GameApplication* application = GameApplication::sharedApplication())
        application->logEvent(name, parameters, timed);
}

void GameShellServices::logEndTimedEvent(const std::string& name, const std::map<std::string, std::string>& parameters)
{
    if (GameApplication* application = GameApplication::sharedApplication())
        application->logEndTimedEvent(name, parameters);
}
