/*
 * Stands between the game and the ad bridge. Requests go down to the bridge, and have an effect
 * only after initializeAds has made it; notices come back through the on... methods, which run the
 * game's callbacks or report to StatisticsManager. Two counts of today's shown ads are loaded from
 * UserDataManager at construction, then raised and saved with each showing, after a check for a
 * new day.
 */
#include "src/monetisation/AdsManager.h"

#include "engine/base/SingletonSlot.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/router/GameManager.h"
#include "src/monetisation/AdsManagerBridge.h"

AdsManager* AdsManager::sharedInstance()
{
    static engine::SingletonSlot<AdsManager> instance;
    return instance.get([] { return new AdsManager(); });
}

// The loaded counts are not compared with the date here; that waits until an ad is shown.
AdsManager::AdsManager()
    : interstitialAdsPresentCountToday_(UserDataManager::sharedInstance()->getInterstitialAdsPresentCountToday()),
      rewardAdsPresentCountToday_(UserDataManager::sharedInstance()->getRewardAdsPresentCountToday())
{
}

// Defined here, where AdsManagerBridge is a complete type, because the unique_ptr must be able to
// delete it.
AdsManager::~AdsManager() = default;

void AdsManager::initializeAds()
{
    if (bridge_ != nullptr)
        return;
    bridge_ = std::make_unique<AdsManagerBridge>();
    // Hands over controllers that were set before the bridge existed; setViewControllers covers
    // those set later.
    bridge_->setViewControllers(rootViewController_, bannerViewController_);
}

void AdsManager::setViewControllers(void* rootViewController, void* bannerViewController)
{
    rootViewController_ = rootViewController;
    bannerViewController_ = bannerViewController;
    if (bridge_ != nullptr)
        bridge_->setViewControllers(rootViewController_, bannerViewController_);
}

bool AdsManager::tryToShowInterstitialAdsIfReady()
{
    return bridge_ != nullptr && isInterstitialAdsReady() && bridge_->tryToShowInterstitialAds();
}

bool AdsManager::isInterstitialAdsReady() const
{
    return bridge_ != nullptr && bridge_->isInterstitialAdsReady();
}

void AdsManager::tryToShowBannerAtBottom()
{
    if (GameManager::sharedInstance()->shouldShowBannerAds() && bridge_ != nullptr)
        bridge_->tryToShowBanner();
}

void AdsManager::hideBannerIfShown()
{
    if (bridge_ != nullptr)
        bridge_->hideBannerIfShown();
}

void AdsManager::showBannerIfHidden()
{
    if (bridge_ != nullptr)
        bridge_->showBannerIfHidden();
}

bool AdsManager::isRewardVideoAdsReadyToPlay() const
{
    return bridge_ != nullptr && bridge_->isRewardVideoAdsReady();
}

void AdsManager::tryToShowRewardVideoAdsIfReady()
{
    if (bridge_ != nullptr)
        bridge_->tryToShowRewardVideoAds();
}

void AdsManager::onApplicationWillEnterForeground()
{
    if (bridge_ != nullptr)
        bridge_->onApplicationWillEnterForeground();
}

void AdsManager::setCallbackWhenInterstitialAdsIsDisplayed(const std::function<void()>& callback)
{
    interstitialDisplayedCallback_ = callback;
}

void AdsManager::setCallbackWhenInterstitialAdsIsHidden(const std::function<void()>& callback)
{
    interstitialHiddenCallback_ = callback;
}

void AdsManager::setCallbackWhenRewardAdsIsClosed(const std::function<void()>& callback)
{
    rewardAdsClosedCallback_ = callback;
}

void AdsManager::setCallbackWhenGetRewardOfVideoAds(const std::function<void()>& callback)
{
    rewardEarnedCallback_ = callback;
}

// Both counts share one new-day check, so they are cleared together. After 4 interstitials and 2
// videos yesterday, today's first interstitial sets both to 0 and then leaves 1 and 0.
void AdsManager::resetCountsOnNewDay()
{
    UserDataManager* settings = UserDataManager::sharedInstance();
    if (!settings->shouldResetAdsPresentCount())
        return;
    interstitialAdsPresentCountToday_ = 0;
    rewardAdsPresentCountToday_ = 0;
    settings->saveAdsPresentData();
}

void AdsManager::onInterstitialAdsIsDisplayed(const std::string& network)
{
    // Runs before the count goes up, so a callback that reads today's count does not yet see this
    // ad.
    interstitialDisplayedCallback_();
    StatisticsManager::sharedInstance()->onInterstitialAdsIsDisplayed(network);
    // Has to come before the increment, or the day's first ad would be added to the old count and
    // then wiped.
    resetCountsOnNewDay();
    UserDataManager::sharedInstance()->saveInterstitialAdsPresentCountToday(++interstitialAdsPresentCountToday_);
}

void AdsManager::onInterstitialAdsIsClicked(const std::string& network)
{
    // The count was raised when the ad was displayed, so a click on the day's first interstitial
    // reports 1.
    StatisticsManager::sharedInstance()->onInterstitialAdsClicked(network, interstitialAdsPresentCountToday_);
}

void AdsManager::onInterstitialAdsIsDismissed()
{
    interstitialHiddenCallback_();
}

// Earning the reward and closing the video are separate notices with separate callbacks; this one
// does not wait for the close.
void AdsManager::onGetRewardOfVideoAds()
{
    rewardEarnedCallback_();
}

void AdsManager::onRewardAdsIsClosed()
{
    rewardAdsClosedCallback_();
}

void AdsManager::onBannerAdsStartInitialize()
{
    StatisticsManager::sharedInstance()->onBannerAdsStartInitialize();
}

void AdsManager::onBannerAdsIsLoaded()
{
    StatisticsManager::sharedInstance()->onBannerAdsIsLoaded();
}

void AdsManager::onInterstitialAdsIsRequested()
{
    StatisticsManager::sharedInstance()->onInterstitialAdsIsRequested();
}

void AdsManager::onInterstitialAdsIsReceived(const std::string& network)
{
    StatisticsManager::sharedInstance()->onInterstitialAdsIsReceived(network);
}

void AdsManager::onRewardAdsIsRequested()
{
    StatisticsManager::sharedInstance()->onRewardAdsIsRequested();
}

void AdsManager::onRewardAdsIsReceived(const std::string& network)
{
    StatisticsManager::sharedInstance()->onRewardAdsIsReceived(network);
}

void AdsManager::onRewardAdsFailedToLoad(const std::string& network)
{
    StatisticsManager::sharedInstance()->onRewardAdsFailedToLoad(network);
}

// A video counts from its start, while the analytics hear of it as displayed only when it
// finishes. One that is broken off therefore still raises today's count.
void AdsManager::onRewardAdsStartPlaying(const std::string&)
{
    resetCountsOnNewDay();
    UserDataManager::sharedInstance()->saveRewardAdsPresentCountToday(++rewardAdsPresentCountToday_);
}

void AdsManager::onRewardAdsFinishedPlaying(const std::string& network)
{
    StatisticsManager::sharedInstance()->onRewardAdsIsDisplayed(network);
}

// The count already includes the video being clicked, since it went up when playing started.
void AdsManager::onRewardAdsIsClicked(const std::string& network)
{
    StatisticsManager::sharedInstance()->onRewardAdsIsClicked(network, rewardAdsPresentCountToday_);
}
