#pragma once

#include "HostEvents.h"

// Host events straight to the engine: touches to the director's touch dispatcher (in points,
// y up), background and foreground to the application's hooks (which stop and start the
// animation as they see fit), and frames to the director. The back key and focus changes do
// nothing without a game (the host has already cancelled the touches of a focus loss).
class EngineHostEvents : public HostEvents {
public:
    void surfaceChanged(int width, int height) override;
    void touchBegan(int id, float x, float y) override;
    void touchMoved(int id, float x, float y) override;
    void touchEnded(int id, float x, float y) override;
    void touchCancelled(int id) override;
    void backKey() override {}
    void focusChanged(bool) override {}
    void enterBackground() override;
    void enterForeground() override;
    void frame(float dt) override;
};
