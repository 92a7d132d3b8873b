/*
 * Keeps the queue of waiting balls and their places on a row of slots computed once in the
 * constructor. When a shot has attached, the queue moves one slot forward; a burst earns one new
 * ball at the back, while running out without a burst costs penalty balls and brings a new team.
 * onGameStart has to set the team sizes before the first team is made. animating_ gates tick,
 * which does nothing until it is set.
 */
#include "src/playfield/CandidateBallsManager.h"

#include "src/playfield/Ball.h"
#include "src/playfield/CandidateBall.h"
#include "src/playfield/DropBallInfo.h"
#include "src/playfield/LevelManager.h"
#include "src/playfield/VortelGameRoom.h"

#include <algorithm>

CandidateBallsManager::CandidateBallsManager(VortelGameRoom* room) : room_(room)
{
    initializeWaitingBallsInfo();
}

// Defined here, where CandidateBall is a complete type, as unique_ptr needs for deletion.
CandidateBallsManager::~CandidateBallsManager() = default;

void CandidateBallsManager::initializeWaitingBallsInfo()
{
    const float r = VortelGameRoom::kBallRadius;
    slots_[0].position = room_->getShooterPosition();
    slots_[0].scale = 1.0f;
    // Scales run 1, 0.8, 0.64, 0.512, 0.41, 0.33 and then stay. The 1.2 leaves a gap of 0.2 of the
    // right-hand ball's scaled radius between neighbours; slot 1 sits 1.96 r to the right of slot
    // 0.
    for (int i = 1; i < kSlotCount; ++i) {
        slots_[i].scale = i <= 5 ? slots_[i - 1].scale * 0.8f : slots_[5].scale;
        slots_[i].position = engine::Vec2(
            slots_[i - 1].position.x + r * slots_[i - 1].scale + 1.2f * r * slots_[i].scale, slots_[0].position.y);
    }
}

void CandidateBallsManager::onGameStart()
{
    fullTeamSize_ = nextTeamSize_ = room_->getLevelManager()->getMaxCandidateShootBallsCount();
}

void CandidateBallsManager::createNewTeamOfWaitingBalls()
{
    animating_ = true;
    const int n = std::min(nextTeamSize_, kSlotCount);
    // Delays go 0, 0.05, 0.095, 0.1355 and so on, each step a tenth shorter.
    float delay = 0.0f;
    float step = 0.05f;
    for (int i = 0; i < n; ++i) {
        addNewCandidateBallToTeamBack(i, delay);
        delay += step;
        step *= 0.9f;
    }
    // With a full size of 3 the teams run 3, 2, 1, 3.
    nextTeamSize_ = nextTeamSize_ <= 1 ? fullTeamSize_ : nextTeamSize_ - 1;
}

void CandidateBallsManager::addNewCandidateBallToTeamBack(int slot, float delay)
{
    BallType type = room_->getLevelManager()->getNewCandidateBall();
    if (type == BallType::None) {
        type = getFirstWaitingBallType();
    }
    waitingTeam_.push_back(addNewWaitingBall(slot, delay, type));
}

std::unique_ptr<CandidateBall> CandidateBallsManager::addNewWaitingBall(int slot, float delay, BallType type)
{
    const Slot& place = slots_[std::clamp(slot, 0, kSlotCount - 1)];
    auto ball = std::make_unique<CandidateBall>(room_, type);
    ball->setPositionInRoom(place.position);
    ball->setRelativeScale(place.scale);
    ball->showUp(delay);
    return ball;
}

void CandidateBallsManager::tick(float dt)
{
    if (!animating_) {
        return;
    }
    bool any = false;
    for (const auto& ball : waitingTeam_) {
        // Ticked before the flag test, so the short circuit never skips a ball.
        ball->tick(dt);
        any = any || ball->isAnimating();
    }
    animating_ = any;
}

BallType CandidateBallsManager::getFirstWaitingBallType() const
{
    return waitingTeam_.empty() ? BallType::Red : waitingTeam_.front()->getType();
}

engine::Color3B CandidateBallsManager::getFirstWaitingBallColor() const
{
    return waitingTeam_.empty() ? engine::Color3B(0, 0, 0) : waitingTeam_.front()->getColor();
}

void CandidateBallsManager::destroyFirstWaitingBall()
{
    if (!waitingTeam_.empty()) {
        waitingTeam_.pop_front();
    }
}

void CandidateBallsManager::updateCandidateBallsWhenShootBallAttachedToPlate(bool somethingBurst)
{
    animating_ = true;
    // Assumes the fired ball has already left the queue: the ball now at index k is taken to stand
    // in slot k + 1.
    for (size_t k = 0; k < waitingTeam_.size(); ++k) {
        const Slot& from = slots_[std::min<size_t>(k + 1, kSlotCount - 1)];
        const Slot& to = slots_[std::min<size_t>(k, kSlotCount - 1)];
        waitingTeam_[k]->shiftUp(from.position, from.scale, to.position, to.scale);
    }
    if (somethingBurst) {
        const float delay = waitingTeam_.empty() ? 0.0f : kBurstRefillDelay;
        addNewCandidateBallToTeamBack(static_cast<int>(waitingTeam_.size()), delay);
    } else if (waitingTeam_.empty()) {
        room_->addPenaltyBalls(room_->getLevelManager()->getPenaltyBallsCount());
        createNewTeamOfWaitingBalls();
    }
}

void CandidateBallsManager::addHitWallBallToWaitingTeamFront(BallType type)
{
    waitingTeam_.push_front(addNewWaitingBall(0, 0.0f, type));
    animating_ = true;
}

void CandidateBallsManager::hideAllWaitingBalls()
{
    for (const auto& ball : waitingTeam_) {
        ball->fadeOut();
    }
}

void CandidateBallsManager::showAllWaitingBalls()
{
    for (const auto& ball : waitingTeam_) {
        ball->fadeIn();
    }
}

void CandidateBallsManager::dropAllCandidateBalls()
{
    for (const auto& ball : waitingTeam_) {
        DropBallInfo info;
        info.type = ball->getType();
        info.position = ball->getPositionInRoom();
        info.relativeScale = ball->getRelativeScale();
        room_->dropCandidateBall(info);
    }
    // Destroying the candidates returns their balls to the pool, so the drop records are made
    // first.
    waitingTeam_.clear();
}

void CandidateBallsManager::onPlateShootBallTypesUpdated()
{
    // Needed for balls at rest, which tick no longer checks.
    for (const auto& ball : waitingTeam_) {
        ball->checkBallTypesOnPlate();
    }
}
