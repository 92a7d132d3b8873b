package net.tessivane.quillora;

/** The ad layer. The desktop serves no ads: initialising succeeds and nothing is ever ready. */
public final class RuvexAdsProxy {
    private RuvexAdsProxy() {}

    public static void initializeJNI() {}

    public static void initializeBannerJNI() {}

    public static void initializeInterstitialJNI() {}

    public static void initializeRewardVideoJNI() {}

    public static boolean isInterstitialAdsReadyToShowJNI() {
        return false;
    }

    public static void tryToShowInterstitialAdsJNI() {}

    public static void tryToShowBannerAdsViewJNI() {}

    public static void tryToHideBannerAdsViewJNI() {}

    public static boolean isRewardAdsReadyToShowJNI() {
        return false;
    }

    public static void tryToShowRewardAdsJNI() {}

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
