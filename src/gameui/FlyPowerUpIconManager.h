#pragma once

#include "src/foundation/CallbackHolder.h"
#include "src/gameui/FlyPowerUpIconHost.h"

#include "engine/math/Vec2.h"

#include <functional>

namespace engine {
class Sprite;
}

// Flies a VortelWind or LaserAim icon from where it was shown to where it is counted, then
// calls its host back through the host's deferred-call queue.
class FlyPowerUpIconManager {
public:
    static constexpr float kFadeOutTime = 0.2f;

    // The play director, the sales-promotion scene and the leaderboard dialog make theirs with
    // themselves as host.
    explicit FlyPowerUpIconManager(FlyPowerUpIconHost* host);
    ~FlyPowerUpIconManager();
    FlyPowerUpIconManager(const FlyPowerUpIconManager&) = delete;
    FlyPowerUpIconManager& operator=(const FlyPowerUpIconManager&) = delete;

    // Points in the host's world coordinates, scales absolute.
    void flyLollipopIcon(const engine::Vec2& from, const engine::Vec2& to, float fromScale, float toScale);
    void flyTargetIcon(const engine::Vec2& from, const engine::Vec2& to, float fromScale, float toScale);
    // Hosts set it before each flight; the one set at arrival time runs.
    void setCallbackWhenIconReachTarget(std::function<void()> callback);

private:
    void createIcons();
    void flyPowerUpIcon(engine::Sprite* icon, const engine::Vec2& from, const engine::Vec2& to, float fromScale,
                        float toScale);

    FlyPowerUpIconHost* host_;
    engine::Sprite* vortelWindIcon_ = nullptr;
    engine::Sprite* laserAimIcon_ = nullptr;
    float speed_ = 1.0f;
    CallbackHolder<> callbackWhenIconReachTarget_;
};
