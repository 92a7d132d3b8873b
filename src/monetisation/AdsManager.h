#pragma once

#include "src/foundation/CallbackHolder.h"

#include <functional>
#include <memory>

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
    // True when an interstitial was ready and its showing has started.
    bool tryToShowInterstitialAdsIfReady();
    // Only when GameManager allows a banner.
    void tryToShowBannerAtBottom();
    void hideBannerIfShown();
    void setBannerBottomPositionRelativeToTopLeft(float y) { bannerBottomPosition_ = y; }
    bool isRewardVideoAdsReadyToPlay() const;
    void tryToShowRewardVideoAdsIfReady();
    void onApplicationWillEnterForeground();

    // A callback may replace itself, or another, while it runs.
    void setCallbackWhenInterstitialAdsIsDisplayed(const std::function<void()>& callback);
    void setCallbackWhenInterstitialAdsIsHidden(const std::function<void()>& callback);
    void setCallbackWhenRewardAdsIsClosed(const std::function<void()>& callback);
    void setCallbackWhenGetRewardOfVideoAds(const std::function<void()>& callback);

    // The ad layer's notices.
    void onInterstitialAdsIsDismissed();
    void onGetRewardOfVideoAds();
    void onRewardAdsIsClosed();

private:
    AdsManager();

    std::unique_ptr<AdsManagerBridge> bridge_;
    float bannerBottomPosition_ = 0;
    int interstitialAdsPresentCountToday_ = 0;
    int rewardAdsPresentCountToday_ = 0;
    CallbackHolder<> interstitialDisplayedCallback_;
    CallbackHolder<> interstitialHiddenCallback_;
    CallbackHolder<> rewardAdsClosedCallback_;
    CallbackHolder<> rewardEarnedCallback_;
};
