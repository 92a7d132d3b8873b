#pragma once

#include "src/playfield/Segment.h"

#include "engine/math/Vec2.h"

#include <array>
#include <vector>

namespace engine {
class Sprite;
}
class VortelGameRoom;

// The current shot path: the shooter's centre and the bounce points after it, in room units.
class ShootingGuide {
public:
    static constexpr int kMaxTracePoints = 16;

    explicit ShootingGuide(VortelGameRoom* room);
    ~ShootingGuide();
    ShootingGuide(const ShootingGuide&) = delete;
    ShootingGuide& operator=(const ShootingGuide&) = delete;

    void setTraceStartPosition(const engine::Vec2& point);
    // Keeps only the start point.
    void reset();
    void addTracePosition(const engine::Vec2& point, const Vector& normal);
    // The segments between consecutive trace points; only their end points are set.
    void getShootSegments(std::vector<Segment>& out) const;
    void updateShootingTraceSprites();

    int getTracePointsCount() const { return count_; }
    const engine::Vec2& getTracePoint(int i) const { return tracePoints_[i]; }
    engine::Sprite* getBeam(int i) const { return beams_[i]; }

private:
    VortelGameRoom* room_;
    std::array<engine::Vec2, kMaxTracePoints> tracePoints_;
    std::array<engine::Sprite*, kMaxTracePoints> beams_{};
    int count_ = 0;
    float uiScale_;
};
