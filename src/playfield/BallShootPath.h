#pragma once

#include "src/playfield/BallType.h"
#include "src/playfield/Segment.h"

#include "engine/math/Vec2.h"

#include <vector>

// The polyline a shot or penalty ball flies, parametrised by progress 0..1 of its total length.
// Every segment handed in is flown except the last, which only says where a ball that runs off
// the end falls.
class PlateCell;
class RoundPlate;

class BallShootPath {
public:
    static constexpr float kTraceSpacing = 1000.0f;

    struct PathSegment {
        Segment segment;
        float startProgress = 0.0f;
        float endProgress = 0.0f;
        float progressSpan = 0.0f;
    };
    struct TracePoint {
        float progress = 0.0f;
        engine::Vec2 point;
    };

    explicit BallShootPath(BallType type) : type_(type) {}

    void setPathSegments(const std::vector<Segment>& segments);
    // The flag turns true when progress has moved past the end of the segment used last.
    void getPosition(float progress, engine::Vec2& point, bool& bounced);
    void getMoveSegmentWhenHit(float fromProgress, float toProgress, Segment& segment) const;
    void getMoveSegmentWhileShooting(float fromProgress, float toProgress, Segment& segment) const;
    // After the plate's cheap test fired at progress: the exact test along the last stretch of
    // flight (back to progress - lookBack). On a hit, move is that stretch with its direction.
    bool findPlateHit(RoundPlate* plate, float progress, float lookBack, Segment& move, engine::Vec2& point,
                      bool& hexagonHit, PlateCell*& cell) const;
    // Removes the trace points with a <= progress < b and returns them in order.
    std::vector<TracePoint> addTracePointsBetweenProgress(float a, float b);
    const Vector& getLastSegmentDirection();

    BallType getBallType() const { return type_; }
    float getTotalLength() const { return totalLength_; }
    const std::vector<PathSegment>& getPathSegments() const { return pathSegments_; }
    const std::vector<TracePoint>& getTracePoints() const { return tracePoints_; }
    const Segment& getLastSegment() const { return lastSegment_; }

private:
    // The segment containing progress, searched on from the current index; an empty path gives
    // the last segment's start.
    engine::Vec2 pointAtProgress(float progress, bool& bounced);
    static engine::Vec2 pointOnSegment(const PathSegment& s, float progress);
    const PathSegment* segmentContaining(float progress) const;

    Segment lastSegment_;
    BallType type_;
    float totalLength_ = 0.0f;
    size_t currentSegmentIndex_ = 0;
    std::vector<PathSegment> pathSegments_;
    std::vector<TracePoint> tracePoints_;
};
