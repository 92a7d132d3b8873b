#include "src/monetisation/AdsManager.h"

#include "src/router/GameManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/AdsManagerBridge.h"

AdsManager* AdsManager::sharedInstance()
{
    static AdsManager* instance = new AdsManager();
    return instance;
}

AdsManager::AdsManager()
    : interstitialAdsPresentCountToday_(UserDataManager::sharedInstance()->getInterstitialAdsPresentCountToday()),
      rewardAdsPresentCountToday_(UserDataManager::sharedInstance()->getRewardAdsPresentCountToday())
{
}

void AdsManager::initializeAds()
{
    if (bridge_ != nullptr)
        return;
    bridge_ = new AdsManagerBridge();
    bridge_->setViewControllers(nullptr, nullptr);
}

bool AdsManager::tryToShowInterstitialAdsIfReady()
{
    return bridge_ != nullptr && bridge_->isInterstitialAdsReady() && bridge_->tryToShowInterstitialAds();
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

bool AdsManager::isRewardVideoAdsReadyToPlay() const { return bridge_ != nullptr && bridge_->isRewardVideoAdsReady(); }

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

void AdsManager::onInterstitialAdsIsDismissed() { interstitialHiddenCallback_(); }

void AdsManager::onGetRewardOfVideoAds() { rewardEarnedCallback_(); }

void AdsManager::onRewardAdsIsClosed() { rewardAdsClosedCallback_(); }
