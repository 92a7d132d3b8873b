package net.tessivane.quillora;

import net.tessivane.engine.EngineRenderer;

/**
 * The ad layer. The desktop serves no ads: nothing is ever ready. With the host's --test-ads
 * flag (the system property quillora.testAds) it serves test ads instead: an interstitial and a
 * rewarded video are ready a short load after they were set up or last shown, and every step is
 * reported through the same notices as a device's ad layer, on the rendering thread and never
 * from inside the call that asked for it. A rewarded video lasts two seconds. An interstitial
 * takes two and a half seconds to come up, as a slow network's does, so the game's hand-over
 * shows its continue button first; it then covers the window for three seconds, and the host
 * draws a stand-in picture over the game while {@link #isTestInterstitialShownJNI} says so.
 *
 * <p>Everything here runs on the rendering thread: the game calls in from there, and the
 * notices are queued onto it.
 */
public final class RuvexAdsProxy {
    /** Frames of the rendering thread; the game draws 60 a second. */
    static final int LOAD_FRAMES = 30;

    static final int VIDEO_FRAMES = 120;

    /** Past the hand-over's two seconds before its continue button shows. */
    static final int INTERSTITIAL_COMING_UP_FRAMES = 150;

    static final int INTERSTITIAL_SHOWN_FRAMES = 180;

    private static boolean interstitialReady;
    private static boolean rewardVideoReady;
    private static boolean showing;
    private static boolean interstitialShown;

    private RuvexAdsProxy() {}

    static boolean testAds() {
        return Boolean.getBoolean("quillora.testAds");
    }

    public static void initializeJNI() {
        if (testAds()) {
            afterFrames(1, RuvexAdsProxy::nativeOnRuvexAdsSDKInitialized);
        }
    }

    public static void initializeBannerJNI() {
        if (testAds()) {
            afterFrames(1, RuvexAdsProxy::nativeOnBannerStartInitialize);
            afterFrames(LOAD_FRAMES, RuvexAdsProxy::nativeOnBannerAdsIsLoaded);
        }
    }

    public static void initializeInterstitialJNI() {
        if (testAds()) {
            loadInterstitial();
        }
    }

    public static void initializeRewardVideoJNI() {
        if (testAds()) {
            loadRewardVideo();
        }
    }

    public static boolean isInterstitialAdsReadyToShowJNI() {
        return interstitialReady && !showing;
    }

    public static void tryToShowInterstitialAdsJNI() {
        if (!isInterstitialAdsReadyToShowJNI()) {
            return;
        }
        interstitialReady = false;
        showing = true;
        afterFrames(INTERSTITIAL_COMING_UP_FRAMES, () -> {
            interstitialShown = true;
            nativeOnInterstitialAdsDisplayed();
            afterFrames(INTERSTITIAL_SHOWN_FRAMES, () -> {
                interstitialShown = false;
                showing = false;
                nativeOnInterstitialAdsWasHidden();
                loadInterstitial();
            });
        });
    }

    /** True while a test interstitial covers the window, between its two notices. */
    public static boolean isTestInterstitialShownJNI() {
        return interstitialShown;
    }

    /** A test banner has nothing to draw on the desktop. */
    public static void tryToShowBannerAdsViewJNI() {}

    public static void tryToHideBannerAdsViewJNI() {}

    public static boolean isRewardAdsReadyToShowJNI() {
        return rewardVideoReady && !showing;
    }

    /** The test video always plays to its end, so its reward is always earned. */
    public static void tryToShowRewardAdsJNI() {
        if (!isRewardAdsReadyToShowJNI()) {
            return;
        }
        rewardVideoReady = false;
        showing = true;
        afterFrames(VIDEO_FRAMES, () -> {
            showing = false;
            nativeOnGetRewardOfVideoAds();
            nativeOnRewardAdsIsClosed();
            loadRewardVideo();
        });
    }

    private static void loadInterstitial() {
        afterFrames(LOAD_FRAMES, () -> interstitialReady = true);
    }

    private static void loadRewardVideo() {
        afterFrames(LOAD_FRAMES, () -> rewardVideoReady = true);
    }

    /** Runs {@code step} on the rendering thread at the start of the frame {@code frames} on. */
    private static void afterFrames(int frames, Runnable step) {
        EngineRenderer.queueEvent(frames <= 1 ? step : () -> afterFrames(frames - 1, step));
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
