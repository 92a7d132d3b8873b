#pragma once

#include "engine/math/Size.h"

#include <jni.h>

namespace engine {
class Scene;
}

// What a device's ad view lays over the game while an interstitial is up, for the desktop Java
// side's test ads: a card that says it is a test ad, drawn over the game's frame. Without the
// Java side nothing is ever up.
class TestAdStandIn {
public:
    TestAdStandIn() = default;
    ~TestAdStandIn();
    TestAdStandIn(const TestAdStandIn&) = delete;
    TestAdStandIn& operator=(const TestAdStandIn&) = delete;

    // Asks the Java side; while its test interstitial is up, draws the card over the frame the
    // game has just drawn. True when it did.
    bool drawOverFrame();
    // The card covered the last frame, so the game under it takes no touches.
    bool isShown() const { return shown_; }

private:
    bool isUpOnTheJavaSide();
    void build(const engine::Size& window);

    engine::Scene* card_ = nullptr;
    engine::Size cardSize_;
    jclass proxy_ = nullptr;
    jmethodID isShownMethod_ = nullptr;
    bool lookedUp_ = false;
    bool shown_ = false;
};
