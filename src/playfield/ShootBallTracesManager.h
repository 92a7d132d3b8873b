#pragma once

#include "src/playfield/BallType.h"
#include "src/playfield/RecyclingList.h"

#include "engine/math/Vec2.h"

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
        // Fades over its lifetime; hidden and inactive at its end.
        void tick(float dt);

        engine::Sprite* sprite;
        bool active = false;
        float elapsed = 0.0f;
        float bigScale = 1.0f;
        float smallScale = 1.0f;
    };

    explicit ShootBallTracesManager(VortelGameRoom* room) : room_(room) {}

    // Dots alternate small and big across the whole process, the first one small.
    void addTracePoint(const engine::Vec2& roomPoint, BallType type);
    void tick(float dt);

    bool isActive() const { return active_; }
    const RecyclingList<TracePoint>::List& getActivePoints() const { return points_.active(); }
    size_t getFreeCount() const { return points_.freeCount(); }

    static void resetDotSizeForTesting() { nextDotIsBig_ = false; }

private:
    static bool nextDotIsBig_;

    VortelGameRoom* room_;
    bool active_ = false;
    RecyclingList<TracePoint> points_;
};
