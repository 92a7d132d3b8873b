#pragma once

// The bridge to the Java ad layer (net/tessivane/quillora/RuvexAdsProxy). Requests that show
// something wait until the ad layer has reported that it started.
class AdsManagerBridge {
public:
    // Asks the ad layer to start; becomes the bridge the natives reach.
    AdsManagerBridge();
    // The natives find no bridge once it is gone.
    ~AdsManagerBridge();
    AdsManagerBridge(const AdsManagerBridge&) = delete;
    AdsManagerBridge& operator=(const AdsManagerBridge&) = delete;

    // The one bridge, or null before AdsManager::initializeAds made it.
    static AdsManagerBridge* current();

    // The ad layer reports it started: the three ad kinds are set up.
    void onRuvexAdsSDKInitialized();
    bool isSDKInitialized() const { return sdkInitialized_; }

    bool isInterstitialAdsReady() const;
    // True when the show request went out.
    bool tryToShowInterstitialAds();
    void tryToShowBanner();
    void hideBannerIfShown();
    void showBannerIfHidden() {}
    bool isRewardVideoAdsReady() const;
    void tryToShowRewardVideoAds();
    void setViewControllers(void*, void*) {}
    void onApplicationWillEnterForeground() {}

private:
    // One static call each on the ad layer, ungated; the operations above gate them.
    static void initializeRuvexAds();
    static void initializeRuvexAdsBannerAds();
    static void initializeRuvexAdsInterstitialAds();
    static void initializeRuvexAdsRewardVideoAds();
    static bool isRuvexAdsInterstitialReady();
    static void tryToShowRuvexAdsInterstitialAds();
    static bool isRuvexAdsRewardVideoAdsReady();
    static void tryToShowRuvexAdsRewardVideoAds();

    bool sdkInitialized_ = false;
};
