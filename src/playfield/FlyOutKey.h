#pragma once

namespace engine {
class Sprite;
}
class VortelGameRoom;

// The level key and its glow swelling, spinning and fading out at the centre on a win.
class FlyOutKey {
public:
    static constexpr float kDuration = 1.5f;

    explicit FlyOutKey(VortelGameRoom* room);
    ~FlyOutKey();
    FlyOutKey(const FlyOutKey&) = delete;
    FlyOutKey& operator=(const FlyOutKey&) = delete;

    void activate();
    void tick(float dt);

    bool isActive() const { return active_; }
    float getStartScale() const { return startScale_; }
    engine::Sprite* getKey() const { return key_; }
    engine::Sprite* getGlow() const { return glow_; }

private:
    bool active_ = false;
    float elapsed_ = 0.0f;
    engine::Sprite* key_;
    engine::Sprite* glow_;
    float startScale_ = 1.0f;
    float endScale_ = 20.0f;
    float spinSpeed_;
    float deceleration_ = 0.0f;
    float angle_ = 0.0f;
};
