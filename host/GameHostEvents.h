#pragma once

#include "HostEvents.h"
#include "TestAdStandIn.h"

// Host events to the game as a device's Java side delivers them: the surface size to the
// renderer's size callback, touches to the director's touch dispatcher (in points, y up), the
// back key and focus changes to the activity's natives (the host has cancelled the touches in
// progress before a focus loss), background and foreground to the application's hooks, and frames to the director.
// With the Java side's test ads, a test interstitial's stand-in covers the frame while it is
// up, and the game under it gets no touches, as under a device's ad view.
class GameHostEvents : public HostEvents {
public:
    explicit GameHostEvents(bool testAds = false) : testAds_(testAds) {}

    // What the Java side does once its surface exists: load the library (JNI_OnLoad with the
    // VM, or none without Java) and call the renderer's init callback.
    static void startGame(int width, int height);

    void surfaceChanged(int width, int height) override;
    void touchBegan(int id, float x, float y) override;
    void touchMoved(int id, float x, float y) override;
    void touchEnded(int id, float x, float y) override;
    void touchCancelled(int id) override;
    void backKey() override;
    void focusChanged(bool hasFocus) override;
    void enterBackground() override;
    void enterForeground() override;
    void frame(float dt) override;

private:
    bool testAds_;
    TestAdStandIn standIn_;
};
