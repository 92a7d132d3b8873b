/*
 * Turns a chain of segments into a path addressed by progress from 0 to 1, measured by length.
 * setPathSegments must run first: it gives the parts their progress ranges and lays out evenly
 * spaced trace points. getPosition then walks a stored segment index forwards, while the hit and
 * move queries search afresh and leave that index alone.
 */
#include "src/playfield/BallShootPath.h"

#include "src/playfield/RoundPlate.h"

#include <algorithm>

void BallShootPath::setPathSegments(const std::vector<Segment>& segments)
{
    pathSegments_.clear();
    currentSegmentIndex_ = 0;
    totalLength_ = 0.0f;
    if (segments.empty()) {
        return;
    }
    // The last segment stays out of the length and serves only for its start point and direction.
    // Zero-length parts are skipped, as they have no direction.
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        Segment s = segments[i];
        s.calculateLength();
        if (s.length == 0.0f) {
            continue;
        }
        s.calculateLengthSquare();
        s.calculateDeltaXAndDeltaY();
        s.calculateDirection();
        totalLength_ += s.length;
        PathSegment entry;
        entry.segment = s;
        pathSegments_.push_back(entry);
    }
    lastSegment_ = segments.back();
    if (totalLength_ > 0.0f) {
        float progress = 0.0f;
        for (PathSegment& entry : pathSegments_) {
            entry.startProgress = progress;
            // Lengths 30 and 10 give a total of 40, so the ranges are 0 to 0.75 and 0.75 to 1.
            entry.endProgress = progress + entry.segment.length / totalLength_;
            entry.progressSpan = entry.endProgress - entry.startProgress;
            progress = entry.endProgress;
        }
    }
    tracePoints_.clear();
    if (totalLength_ > 0.0f) {
        const float d = kTraceSpacing / totalLength_;
        bool unused = false;
        for (float e = d; e < 1.0f; e += d) {
            tracePoints_.push_back({e, pointAtProgress(e, unused)});
        }
    }
    // Laying out the trace points moved the index along the path, so it is rewound for the shot.
    currentSegmentIndex_ = 0;
}

engine::Vec2 BallShootPath::pointOnSegment(const PathSegment& s, float progress)
{
    engine::Vec2 point;
    s.segment.lerp(point, s.progressSpan > 0.0f ? (progress - s.startProgress) / s.progressSpan : 0.0f);
    return point;
}

// The index never goes back, so progress must not fall between calls on one path. bounced is set
// here but not cleared, which is left to the caller.
engine::Vec2 BallShootPath::pointAtProgress(float progress, bool& bounced)
{
    if (pathSegments_.empty()) {
        return lastSegment_.start;
    }
    while (currentSegmentIndex_ + 1 < pathSegments_.size() &&
           progress > pathSegments_[currentSegmentIndex_].endProgress) {
        ++currentSegmentIndex_;
        bounced = true;
    }
    return pointOnSegment(pathSegments_[currentSegmentIndex_], progress);
}

void BallShootPath::getPosition(float progress, engine::Vec2& point, bool& bounced)
{
    point = pointAtProgress(progress, bounced);
}

// At a shared corner the earlier segment wins.
const BallShootPath::PathSegment* BallShootPath::segmentContaining(float progress) const
{
    for (const PathSegment& s : pathSegments_) {
        if (progress >= s.startProgress && progress <= s.endProgress) {
            return &s;
        }
    }
    return pathSegments_.empty() ? nullptr : &pathSegments_.back();
}

void BallShootPath::getMoveSegmentWhenHit(float fromProgress, float toProgress, Segment& segment) const
{
    const PathSegment* s = segmentContaining(toProgress);
    if (s == nullptr) {
        segment = Segment(lastSegment_.start, lastSegment_.start);
        return;
    }
    // A move from 0.7 to 0.8 over a corner at 0.75 starts at the corner; the end is the segment's
    // far end, not the point at toProgress.
    segment.start = pointOnSegment(*s, std::max(fromProgress, s->startProgress));
    segment.end = s->segment.end;
}

void BallShootPath::getMoveSegmentWhileShooting(float fromProgress, float toProgress, Segment& segment) const
{
    (void)fromProgress;
    const PathSegment* s = segmentContaining(toProgress);
    if (s == nullptr) {
        segment = Segment(lastSegment_.start, lastSegment_.start);
        return;
    }
    segment.start = s->segment.start;
    segment.end = pointOnSegment(*s, toProgress);
}

// The range includes a but not b, so adjoining ranges do not share a point. Points handed out also
// leave the path.
std::vector<BallShootPath::TracePoint> BallShootPath::addTracePointsBetweenProgress(float a, float b)
{
    std::vector<TracePoint> handed;
    std::vector<TracePoint> kept;
    for (const TracePoint& trace : tracePoints_) {
        (trace.progress >= a && trace.progress < b ? handed : kept).push_back(trace);
    }
    tracePoints_.swap(kept);
    return handed;
}

const Vector& BallShootPath::getLastSegmentDirection()
{
    lastSegment_.calculateDirection();
    return lastSegment_.direction;
}

// move is filled even when nothing is hit, but its direction is calculated only after a hit.
bool BallShootPath::findPlateHit(RoundPlate* plate, float progress, float lookBack, Segment& move, engine::Vec2& point,
                                 bool& hexagonHit, PlateCell*& cell) const
{
    getMoveSegmentWhenHit(progress - lookBack, progress, move);
    if (!plate->getSegmentIntersectPosition(move, point, hexagonHit, cell)) {
        return false;
    }
    move.calculateDirection();
    return true;
}
