/*
 * Launches penalty balls from a ring outside the room and drives them until their flights end.
 * addPenaltyBalls picks a random colour from those on the plate for each ball and sets the active
 * flag, without which tick does nothing. Finished balls are erased one tick later, and the flag
 * falls once the list is empty.
 */
#include "src/playfield/PenaltyBallsManager.h"

#include "src/playfield/PenaltyBall.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include "src/foundation/SoundManager.h"

#include "engine/platform/Random.h"

#include <cmath>
#include <vector>

PenaltyBallsManager::PenaltyBallsManager(VortelGameRoom* room)
    : room_(room), minimumGapSquare_(2.0f * (2.0f * VortelGameRoom::kBallRadius) * (2.0f * VortelGameRoom::kBallRadius))
{
}

PenaltyBallsManager::~PenaltyBallsManager() = default;

void PenaltyBallsManager::addPenaltyBalls(int n)
{
    active_ = true;
    const std::set<BallType>& colours = room_->getPlate()->getColorBallTypes();
    // The active flag is already set here; the next tick clears it if no ball is in flight.
    if (colours.empty()) {
        return;
    }
    // A set has no access by index, so the colours are copied for the random pick.
    const std::vector<BallType> choices(colours.begin(), colours.end());
    for (int i = 0; i < n; ++i) {
        addPenaltyBall(choices[engine::Random::systemRandom() % choices.size()]);
    }
    SoundManager::sharedInstance()->playAddPenaltyBallsSound();
}

void PenaltyBallsManager::addPenaltyBall(BallType type)
{
    auto ball = std::make_unique<PenaltyBall>(type, room_);
    const float d = VortelGameRoom::getCornerDistance();
    float radius = 0.0f;
    float angle = 0.0f;
    for (int attempt = 0; attempt < kMaxStartPointAttempts; ++attempt) {
        angle = static_cast<float>(engine::Random::systemRandom() % 100) / 100.0f * 6.2831855f;
        // Start radii run from 1.1 to 1.397 times the corner distance, beyond the room's corners;
        // angles fall on hundredths of a turn.
        radius = d * 1.1f + d * (static_cast<float>(engine::Random::systemRandom() % 100) / 100.0f) * 0.3f;
        const engine::Vec2 p(radius * std::cos(angle), radius * std::sin(angle));
        bool clear = true;
        // The new ball joins the list only after this search, so it is not compared with itself.
        // The others are measured where they are now, not where they started.
        for (const auto& other : penaltyBalls_) {
            if ((other->getPositionInRoom() - p).lengthSquared() <= minimumGapSquare_) {
                clear = false;
                break;
            }
        }
        if (clear) {
            break;
        }
    }
    ball->setPosition(radius, angle);
    ball->activate();
    penaltyBalls_.push_back(std::move(ball));
}

void PenaltyBallsManager::tick(float dt)
{
    if (!active_) {
        return;
    }
    // A ball whose flight ended last tick goes now, so its hit has been handled by the plate.
    for (auto it = penaltyBalls_.begin(); it != penaltyBalls_.end();) {
        if (!(*it)->isFlying()) {
            it = penaltyBalls_.erase(it);
            continue;
        }
        (*it)->tick(dt);
        ++it;
    }
    if (penaltyBalls_.empty()) {
        active_ = false;
    }
}
