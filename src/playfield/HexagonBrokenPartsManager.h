/*
 * Declares the pieces' constants and state: activate() starts the flight, and tick(), called with
 * the frame time, advances it.
 */
#pragma once

#include "engine/math/Vec2.h"

#include <array>

namespace engine {
class Sprite;
}
class VortelGameRoom;

// The six pieces of the centre hexagon flying apart when a shot reaches it.
class HexagonBrokenPartsManager {
public:
    static constexpr int kPartCount = 6;
    // Room units per second squared; negative pulls down, against the upward vy.
    static constexpr float kPartGravity = -20000.0f;
    static constexpr float kPartLifetime = 2.0f;

    // Motion state of one piece: angles in radians, velocity in room units per second, startPoint
    // in scene coordinates.
    struct BrokenPart {
        engine::Sprite* sprite = nullptr;
        float startAngle = 0.0f;
        bool flying = false;
        float elapsed = 0.0f;
        float angularSpeed = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        engine::Vec2 startPoint;
    };

    explicit HexagonBrokenPartsManager(VortelGameRoom* room);
    ~HexagonBrokenPartsManager();
    HexagonBrokenPartsManager(const HexagonBrokenPartsManager&) = delete;
    HexagonBrokenPartsManager& operator=(const HexagonBrokenPartsManager&) = delete;

    void activate();
    void tick(float dt);

    bool isActive() const { return active_; }
    // The index is not checked; it must be 0 to 5.
    const BrokenPart& getPart(int i) const { return parts_[i]; }

private:
    void dropPart(BrokenPart& part, const engine::Vec2& centre);

    VortelGameRoom* room_;
    // Set by activate() and left set by tick(), so it outlasts the flight; BrokenPart::flying
    // tells whether a piece still moves.
    bool active_ = false;
    std::array<BrokenPart, kPartCount> parts_;
};
