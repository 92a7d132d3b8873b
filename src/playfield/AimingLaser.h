/*
 * Declares the laser display, which keeps the cut path in slots_ and one ready-made beam per slot
 * in beams_. A new path or hide() sets the tweens, and tick() draws from them while active_ is
 * set.
 */
#pragma once

#include "src/playfield/AimTween.h"
#include "src/playfield/Segment.h"

#include "engine/math/Color.h"

#include <array>
#include <vector>

namespace engine {
class Sprite;
}
class VortelGameRoom;

// Draws the shot path bounce by bounce up to the first plate ball or the hexagon it would meet,
// growing along the path; the laser-aim power-up's display.
class AimingLaser {
public:
    static constexpr int kMaxSlots = 16;
    // In room units over all bounces together; growing from 0 to this at kLengthSpeedInRoom takes
    // 1.18 s.
    static constexpr float kMaxLength = 59000.0f;
    static constexpr float kLengthSpeedInRoom = 50000.0f;
    // Opacity per second, so going from 0 to 255 takes a third of a second.
    static constexpr float kFadeSpeed = 765.0f;

    // segment is in room units; sceneLength is its length in scene units, stored so tick() needn't
    // convert it.
    struct Slot {
        Segment segment;
        float sceneLength = 0.0f;
    };

    explicit AimingLaser(VortelGameRoom* room);
    ~AimingLaser();
    AimingLaser(const AimingLaser&) = delete;
    AimingLaser& operator=(const AimingLaser&) = delete;

    void setGuidePathSegments(const std::vector<Segment>& segments);
    void updateLaserSprites();
    void hide();
    void tick(float dt);
    void precacheLaserSprites();
    void createLaserHead();

    int getSlotsCount() const { return slotsCount_; }
    // The index is not checked, and entries from slotsCount_ on may still hold an earlier path.
    const Slot& getSlot(int i) const { return slots_[i]; }
    float getLaserLength() const { return laserLength_; }
    bool isActive() const { return active_; }
    bool isHiding() const { return hiding_; }
    float getCurrentLength() const { return length_.current(); }
    float getCurrentOpacity() const { return opacity_.current(); }
    engine::Sprite* getBeam(int i) const { return beams_[i]; }
    engine::Sprite* getHeadRing() const { return headRing_; }

private:
    void hideSprites();
    void tint(const engine::Color3B& color);

    std::array<Slot, kMaxSlots> slots_;
    int slotsCount_ = 0;
    float laserLength_ = 0.0f;
    std::array<engine::Sprite*, kMaxSlots> beams_{};
    float beamScaleY_;
    engine::Sprite* headRing_ = nullptr;
    VortelGameRoom* room_;
    // The ball colour last applied, kept so tick() tints the sprites on a change.
    engine::Color3B lastColor_{0, 255, 0};
    AimTween length_;
    float lengthSpeed_;
    AimTween opacity_;
    bool active_ = false;
    bool hiding_ = false;
};
