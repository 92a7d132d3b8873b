#pragma once

#include "src/foundation/CallbackHolder.h"

#include <functional>
#include <memory>
#include <string>

class AdsManagerBridge;

// Interstitials, the bottom banner and rewarded videos, through the bridge to the ad layer.
// Without a bridge every request does nothing and every question answers false.
class AdsManager {
public:
    // Created on first use; creation reads today's show counts.
    static AdsManager* sharedInstance();
    ~AdsManager();

    // Creates the bridge once; later calls do nothing.
    void initializeAds();
    // Platform view controllers, handed to the bridge when it is made; the bridge ignores them.
    void setViewControllers(void* rootViewController, void* bannerViewController);
    // True when an interstitial was ready and its showing has started.
    bool tryToShowInterstitialAdsIfReady();
    // The ad layer's readiness answer, whether or not it has reported itself started.
    bool isInterstitialAdsReady() const;
    // Only when GameManager allows a banner.
    void tryToShowBannerAtBottom();
    void hideBannerIfShown();
    // The bridge has nothing to do for it: the banner shows through tryToShowBannerAtBottom.
    void showBannerIfHidden();
    void setBannerBottomPositionRelativeToTopLeft(float y) { bannerBottomPosition_ = y; }
    bool isRewardVideoAdsReadyToPlay() const;
    void tryToShowRewardVideoAdsIfReady();
    void onApplicationWillEnterForeground();

    // A callback may replace itself, or another, while it runs.
    void setCallbackWhenInterstitialAdsIsDisplayed(const std::function<void()>& callback);
    void setCallbackWhenInterstitialAdsIsHidden(const std::function<void()>& callback);
    void setCallbackWhenRewardAdsIsClosed(const std::function<void()>& callback);
    void setCallbackWhenGetRewardOfVideoAds(const std::function<void()>& callback);

    // The ad layer's notices. `network` names the ad network that served the ad.
    void onInterstitialAdsIsDisplayed(const std::string& network);
    void onInterstitialAdsIsClicked(const std::string& network);
    void onInterstitialAdsIsDismissed();
    void onGetRewardOfVideoAds();
    void onRewardAdsIsClosed();
    void onBannerAdsStartInitialize();
    void onBannerAdsIsLoaded();
    // Notices the ad layer does not send today; they only reach the analytics.
    void onInterstitialAdsIsRequested();
    void onInterstitialAdsIsReceived(const std::string& network);
    void onRewardAdsIsRequested();
    void onRewardAdsIsReceived(const std::string& network);
    void onRewardAdsFailedToLoad(const std::string& network);
    void onRewardAdsStartPlaying(const std::string& network);
    void onRewardAdsFinishedPlaying(const std::string& network);
    void onRewardAdsIsClicked(const std::string& network);

    int getInterstitialAdsPresentCountToday() const { return interstitialAdsPresentCountToday_; }
    int getRewardAdsPresentCountToday() const { return rewardAdsPresentCountToday_; }

private:
    AdsManager();
    // Both of today's counts start again on the first ad of a new day.
    void resetCountsOnNewDay();

    void* rootViewController_ = nullptr;
    void* bannerViewController_ = nullptr;
    std::unique_ptr<AdsManagerBridge> bridge_;
    float bannerBottomPosition_ = 0;
    int interstitialAdsPresentCountToday_ = 0;
    int rewardAdsPresentCountToday_ = 0;
    CallbackHolder<> interstitialDisplayedCallback_;
    CallbackHolder<> interstitialHiddenCallback_;
    CallbackHolder<> rewardAdsClosedCallback_;
    CallbackHolder<> rewardEarnedCallback_;
};
