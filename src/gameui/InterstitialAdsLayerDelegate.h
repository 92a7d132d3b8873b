#pragma once

// Hears what the house-ad layer's picture does.
class InterstitialAdsLayerDelegate {
public:
    virtual ~InterstitialAdsLayerDelegate() = default;

    virtual void onInAppPushImagePresented() = 0;
    virtual void onInAppPushImageCloseButtonClicked() = 0;
    virtual void onInAppPushImageClosed() = 0;
    virtual void onInAppPushImageClicked() = 0;
};
