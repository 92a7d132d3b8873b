#pragma once

#include "src/playfield/BallType.h"

#include "engine/math/Vec2.h"

#include <list>
#include <memory>

namespace engine {
class Sprite;
}
class VortelGameRoom;

// The dotted trail of a flying shot; each dot fades out in one second and is reused.
class ShootBallTracesManager {
public:
    static constexpr float kDotLifetime = 1.0f;
    static constexpr float kDotOpacity = 150.0f;

    struct TracePoint {
        explicit TracePoint(VortelGameRoom* room);
        ~TracePoint();
        TracePoint(const TracePoint&) = delete;
        TracePoint& operator=(const TracePoint&) = delete;
        void activate(VortelGameRoom* room, const engine::Vec2& roomPoint, bool big, BallType type);

        engine::Sprite* sprite;
        bool active = false;
        float elapsed = 0.0f;
        float bigScale = 1.0f;
        float smallScale = 1.0f;
    };

    explicit ShootBallTracesManager(VortelGameRoom* room);
    ~ShootBallTracesManager();
    ShootBallTracesManager(const ShootBallTracesManager&) = delete;
    ShootBallTracesManager& operator=(const ShootBallTracesManager&) = delete;

    // Dots alternate small and big across the whole process, the first one small.
    void addTracePoint(const engine::Vec2& roomPoint, BallType type);
    void tick(float dt);

    bool isActive() const { return active_; }
    const std::list<std::unique_ptr<TracePoint>>& getActivePoints() const { return activePoints_; }
    size_t getFreeCount() const { return freePoints_.size(); }

    static void resetDotSizeForTesting() { nextDotIsBig_ = false; }

private:
    static bool nextDotIsBig_;

    VortelGameRoom* room_;
    bool active_ = false;
    std::list<std::unique_ptr<TracePoint>> activePoints_;
    std::list<std::unique_ptr<TracePoint>> freePoints_;
};
