/*
 * Turns the different ways a ball can leave the field into a start velocity and a start scale,
 * then lets a list of falling balls run. All the drop methods end in startDrop, which places,
 * shows and launches the ball in that order. The list owns the balls, and tick removes those whose
 * fall is over.
 */
#include "src/playfield/DropBallsManager.h"

#include "src/playfield/DropBall.h"

#include "engine/platform/Random.h"

// Shared by all managers and flipped at each throw of their kind, so the alternation carries on
// from one manager to the next.
int DropBallsManager::danglingSideSign_ = 1;
int DropBallsManager::inDangerSideSign_ = 1;
int DropBallsManager::colorRingSideSign_ = 1;

namespace {

float randomPercent()
{
    // Steps of 0.01 from 0 to 0.99; 1 is not reached.
    return static_cast<float>(engine::Random::systemRandom() % 100u) / 100.0f;
}

} // namespace

DropBallsManager::DropBallsManager(VortelGameRoom* room) : room_(room)
{
}

DropBallsManager::~DropBallsManager() = default;

void DropBallsManager::resetSideSignsForTesting()
{
    danglingSideSign_ = 1;
    inDangerSideSign_ = 1;
    colorRingSideSign_ = 1;
}

void DropBallsManager::startDrop(const DropBallInfo& info, const Vector& velocity, float startScale)
{
    auto ball = std::make_unique<DropBall>(room_, info);
    // The position comes before drop, since the ball's parabola starts from the point stored here.
    ball->setPositionInRoom(info.position);
    ball->show();
    ball->drop(velocity, startScale);
    dropBalls_.push_back(std::move(ball));
    active_ = true;
}

void DropBallsManager::dropShootBall(BallType type, const engine::Vec2& position, const Vector& velocity, float scale)
{
    (void)scale;
    // The covers keep their defaults, so a shot falls without any taken from the caller.
    DropBallInfo info;
    info.type = type;
    info.position = position;
    startDrop(info, velocity, 1.0f);
}

void DropBallsManager::dropSideways(const DropBallInfo& info, int& sideSign)
{
    const float n1 = randomPercent();
    const float n2 = randomPercent();
    // A sign of 1 throws towards negative x. With n1 = n2 = 0.5 the velocity is (-3000, 7500), and
    // the next ball of this kind gets a positive x.
    const Vector velocity((2000.0f + 2000.0f * n1) * static_cast<float>(-sideSign), 5000.0f + 5000.0f * n2);
    sideSign = -sideSign;
    startDrop(info, velocity, 1.0f);
}

void DropBallsManager::dropDanglingBall(const DropBallInfo& info)
{
    dropSideways(info, danglingSideSign_);
}

void DropBallsManager::dropNearOrInDangeBall(const DropBallInfo& info)
{
    dropSideways(info, inDangerSideSign_);
}

void DropBallsManager::dropColorRingBall(const DropBallInfo& info)
{
    dropSideways(info, colorRingSideSign_);
}

void DropBallsManager::dropCandidateBall(const DropBallInfo& info)
{
    const Vector velocity(0.0f, 5000.0f + 5000.0f * randomPercent());
    startDrop(info, velocity, info.relativeScale);
}

void DropBallsManager::tick(float dt)
{
    if (!active_) {
        return;
    }
    for (auto it = dropBalls_.begin(); it != dropBalls_.end();) {
        // A ball that ends its fall in this tick stays in the list, fully faded, until the next
        // one.
        if ((*it)->isFalling()) {
            (*it)->tick(dt);
            ++it;
        } else {
            // Destroying the DropBall gives its ball back to the pool. erase returns the following
            // element, so this branch must not advance the iterator.
            it = dropBalls_.erase(it);
        }
    }
    if (dropBalls_.empty()) {
        active_ = false;
    }
}
