// RoundPlate's collision queries for flying balls. The cells' reference-point distances were
// taken at plate angle 0, so each query turns the moving point or segment into the plate frame
// instead of turning the cells.
#include "src/playfield/RoundPlate.h"

#include "src/playfield/VortelGameRoom.h"

#include <algorithm>
#include <cmath>

namespace {

// Tells whether and where a flying ball meets the centre hexagon or a ball on the plate. The point
// queries test one position, while the segment query finds the first contact along a stretch of
// flight. For the cells, both first filter the occupied ones by their distances to fixed reference
// points, then run exact geometry on those left. The candidates go into the shared
// collisionScratch_, so each query overwrites the list of the one before.
constexpr float kR = VortelGameRoom::kBallRadius;
constexpr float kTouchRadius = 1.5f * kR;
constexpr float kTouchRadiusSquare = kTouchRadius * kTouchRadius;

// Turns p about the origin, which is the plate centre: (1, 0) by pi/2 becomes (0, 1). Queries go
// into the plate frame with -angle_ and come back with +angle_.
engine::Vec2 rotatePoint(const engine::Vec2& p, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return engine::Vec2(p.x * c - p.y * s, p.x * s + p.y * c);
}

engine::Vec2 nearestPointOnSegment(const Segment& segment, const engine::Vec2& p)
{
    float t = 0.0f;
    engine::Vec2 projection;
    segment.getProjectionPoint(p, t, projection);
    // A projection outside the segment is clamped to the nearer end, since t below 0 lies before
    // the start and t above 1 past the end.
    return t < 0.0f ? segment.start : (t > 1.0f ? segment.end : projection);
}

} // namespace

PolarPoint RoundPlate::getPolarPointRelativeToPlate(const engine::Vec2& p) const
{
    PolarPoint point = getPolarPointWithoutRotate(p);
    // The difference can be negative and must be wrapped: angle 0.5 on a plate at 1.0 gives -0.5,
    // which becomes about 5.78.
    point.angle = PolarPoint::wrapAngle(point.angle - angle_);
    return point;
}

// Both answers are independent, so one position may report the hexagon and a cell together.
void RoundPlate::doCollisionDetectionWithBall(const engine::Vec2& p, bool& hexagonHit, PlateCell*& cell)
{
    hexagonHit = isHexagonCollidedWithShootBall(p);
    cell = getPlateCellCollidedWithShootBall(p);
}

bool RoundPlate::isHexagonCollidedWithShootBall(const engine::Vec2& p) const
{
    return centerHexagon_.isCollidedWithBall(getPolarPointRelativeToPlate(p));
}

bool RoundPlate::comparePlateReferencePointInfo(const PlateReferencePointInfo& a, const PlateReferencePointInfo& b)
{
    return a.distanceToSegment > b.distanceToSegment;
}

// Fills only the index and distanceToPoint. These infos must therefore not be sorted by segment
// distance or collected with segmentReach set.
void RoundPlate::getDistancesFromReferencePoint(const engine::Vec2& q, PlateReferencePointInfo* infos) const
{
    for (int i = 0; i < PlateCell::kReferencePointCount; ++i) {
        infos[i].index = i;
        // By the triangle inequality, a reference point 5r from the ball gives 3.5r here; a cell
        // 3r from that reference is at least 2r from the ball, beyond the 1.5r touch.
        infos[i].distanceToPoint = referencePoints_[i].distance(q) - kTouchRadius;
    }
}

void RoundPlate::getMinimumDistanceFromReferencePointToSegment(const Segment& segment,
                                                               PlateReferencePointInfo* infos) const
{
    for (int i = 0; i < PlateCell::kReferencePointCount; ++i) {
        const engine::Vec2& ref = referencePoints_[i];
        // A segment without length has no direction to project on, so its start stands for all of
        // it.
        const engine::Vec2 nearest = segment.lengthSquare > 0.0f ? nearestPointOnSegment(segment, ref) : segment.start;
        infos[i].index = i;
        infos[i].distanceToSegment = ref.distance(nearest) - 2.0f * kR;
    }
}

void RoundPlate::collectCollisionCandidates(const PlateReferencePointInfo* infos, bool segmentReach,
                                            std::vector<PlateCell*>& out) const
{
    out.clear();
    for (PlateCell* cell : occupiedCells_) {
        // Balls already marked for removal no longer stop a flying ball.
        if (cell->isToBeRemoved()) {
            continue;
        }
        bool possible = true;
        // One reference point that excludes the cell is enough, so the loop ends at the first
        // failure.
        for (int k = 0; k < PlateCell::kReferencePointCount && possible; ++k) {
            const PlateReferencePointInfo& info = infos[k];
            possible = cell->mayCollidedWithBall(info.index,
                                                 segmentReach ? info.distanceToSegment : info.distanceToPoint);
        }
        if (possible) {
            out.push_back(cell);
        }
    }
}

// Returns the first touching cell in occupiedCells_ order, not the nearest one, and null when none
// touches. A distance of exactly 1.5r is no touch.
PlateCell* RoundPlate::getPlateCellCollidedWithShootBall(const engine::Vec2& p)
{
    const engine::Vec2 q = rotatePoint(p, -angle_);
    PlateReferencePointInfo infos[PlateCell::kReferencePointCount];
    getDistancesFromReferencePoint(q, infos);
    std::vector<PlateCell*>& candidates = collisionScratch_;
    collectCollisionCandidates(infos, false, candidates);
    for (PlateCell* cell : candidates) {
        if (cell->getDistanceSquareToBall(q) < kTouchRadiusSquare) {
            return cell;
        }
    }
    return nullptr;
}

bool RoundPlate::getSegmentIntersectPosition(const Segment& segment, engine::Vec2& point, bool& hexagonHit,
                                             PlateCell*& cell)
{
    Segment copy = segment;
    copy.rotate(-angle_);
    // The derived fields are worked out again after the turn, because the hexagon and cell tests
    // below read the copy in the plate frame.
    copy.calculateLength();
    copy.calculateDirection();
    copy.direction.calculateAngleInRadian();
    copy.calculateDeltaXAndDeltaY();
    copy.calculateLengthSquare();

    engine::Vec2 hexagonPoint;
    float hexagonT = 0.0f;
    const bool hexagon =
        copy.lengthSquare > 0.0f && centerHexagon_.getSegmentIntersectPosition(copy, hexagonPoint, hexagonT);

    PlateReferencePointInfo infos[PlateCell::kReferencePointCount];
    getMinimumDistanceFromReferencePointToSegment(copy, infos);
    std::sort(infos, infos + PlateCell::kReferencePointCount, comparePlateReferencePointInfo);
    std::vector<PlateCell*>& candidates = collisionScratch_;
    collectCollisionCandidates(infos, true, candidates);

    // Cells the copy passes within the touch radius, with their squared distance to its start.
    std::vector<std::pair<PlateCell*, float>> near;
    float smallest = 0.0f;
    for (PlateCell* candidate : candidates) {
        float distanceSquare = 0.0f;
        float startDistanceSquare = 0.0f;
        if (copy.lengthSquare > 0.0f) {
            candidate->getDistanceToSegment(copy, distanceSquare, startDistanceSquare);
        } else {
            distanceSquare = startDistanceSquare = candidate->getDistanceSquareToBall(copy.start);
        }
        if (distanceSquare >= kTouchRadiusSquare) {
            continue;
        }
        if (near.empty() || startDistanceSquare < smallest) {
            smallest = startDistanceSquare;
        }
        near.emplace_back(candidate, startDistanceSquare);
    }
    if (near.size() >= 2) {
        // A cell whose centre is D from the start cannot be entered before D - 1.5r, while the
        // nearest one is entered by its own centre distance at the latest, if the start is outside
        // its circle. With the nearest at 4r the limit is 5.5r, so a cell at 6r, entered after
        // 4.5r or more, cannot come first.
        const float limit = std::sqrt(smallest) + kTouchRadius;
        near.erase(std::remove_if(near.begin(), near.end(),
                                  [limit](const auto& entry) { return std::sqrt(entry.second) > limit; }),
                   near.end());
    }

    PlateCell* hitCell = nullptr;
    engine::Vec2 cellPoint;
    float cellT = 0.0f;
    float bestDistanceSquare = 0.0f;
    for (const auto& entry : near) {
        engine::Vec2 entryPoint;
        float t = 0.0f;
        if (!copy.intersectWithCircle(entry.first->getPositionInPlate(), kTouchRadius, entryPoint, t)) {
            continue;
        }
        // The earliest contact is the entry point nearest the start; on equal distances the cell
        // found first stays.
        const float d = (entryPoint - copy.start).lengthSquared();
        if (hitCell == nullptr || d < bestDistanceSquare) {
            hitCell = entry.first;
            cellPoint = entryPoint;
            cellT = t;
            bestDistanceSquare = d;
        }
    }

    const bool hexagonWins = hexagon && (hitCell == nullptr || cellT > hexagonT);
    if (!hexagonWins && hitCell == nullptr) {
        // The output arguments are left untouched on a miss, so callers must look at the result
        // first.
        return false;
    }
    hexagonHit = hexagonWins;
    cell = hexagonWins ? nullptr : hitCell;
    point = rotatePoint(hexagonWins ? hexagonPoint : cellPoint, angle_);
    return true;
}
