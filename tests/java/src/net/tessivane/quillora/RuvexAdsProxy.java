package net.tessivane.quillora;

import net.tessivane.testing.Recorder;

public final class RuvexAdsProxy {
    private RuvexAdsProxy() {}

    public static void initializeJNI() {
        Recorder.record("RuvexAdsProxy", "initializeJNI");
    }

    public static void initializeBannerJNI() {
        Recorder.record("RuvexAdsProxy", "initializeBannerJNI");
    }

    public static void initializeInterstitialJNI() {
        Recorder.record("RuvexAdsProxy", "initializeInterstitialJNI");
    }

    public static void initializeRewardVideoJNI() {
        Recorder.record("RuvexAdsProxy", "initializeRewardVideoJNI");
    }

    public static void tryToShowInterstitialAdsJNI() {
        Recorder.record("RuvexAdsProxy", "tryToShowInterstitialAdsJNI");
    }

    public static void tryToShowBannerAdsViewJNI() {
        Recorder.record("RuvexAdsProxy", "tryToShowBannerAdsViewJNI");
    }

    public static void tryToHideBannerAdsViewJNI() {
        Recorder.record("RuvexAdsProxy", "tryToHideBannerAdsViewJNI");
    }

    public static void tryToShowRewardAdsJNI() {
        Recorder.record("RuvexAdsProxy", "tryToShowRewardAdsJNI");
    }

    public static boolean isInterstitialAdsReadyToShowJNI() {
        Recorder.record("RuvexAdsProxy", "isInterstitialAdsReadyToShowJNI");
        return Answers.bool("RuvexAdsProxy.isInterstitialAdsReadyToShowJNI");
    }

    public static boolean isRewardAdsReadyToShowJNI() {
        Recorder.record("RuvexAdsProxy", "isRewardAdsReadyToShowJNI");
        return Answers.bool("RuvexAdsProxy.isRewardAdsReadyToShowJNI");
    }

    static native float nativeGetBannerAdsTopYPositionProportionInHeight();

    static native void nativeOnRuvexAdsSDKInitialized();

    static native void nativeOnInterstitialAdsDisplayed();

    static native void nativeOnInterstitialAdsClicked();

    static native void nativeOnInterstitialAdsWasHidden();

    static native void nativeOnGetRewardOfVideoAds();

    static native void nativeOnRewardAdsIsClosed();

    static native void nativeOnBannerStartInitialize();

    static native void nativeOnBannerAdsIsLoaded();
}
