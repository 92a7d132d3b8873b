/*
 * Hands out balls by type and takes them back for reuse. createdBalls_ owns every ball, while the
 * per-type lists hold plain pointers to the idle ones, so taking or recycling a ball moves a
 * pointer and leaves its owner the same.
 */
#include "src/playfield/BallsPool.h"

#include "src/playfield/Ball.h"

#include <vector>

BallsPool::BallsPool(VortelGameRoom* room) : room_(room)
{
}

BallsPool::~BallsPool()
{
    purge();
}

bool BallsPool::isPooledType(BallType type)
{
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < kPooledBallTypeCount;
}

Ball* BallsPool::getBall(BallType type, const BallCoverInfo* covers)
{
    // The type becomes an array index below, so None (16) has to be turned away first.
    if (!isPooledType(type)) {
        return nullptr;
    }
    std::deque<Ball*>& freeList = freeBalls_[static_cast<int>(type)];
    Ball* ball = nullptr;
    if (freeList.empty()) {
        createdBalls_.push_back(std::make_unique<Ball>(type, room_));
        ball = createdBalls_.back().get();
    } else {
        ball = freeList.front();
        freeList.pop_front();
    }
    if (covers == nullptr) {
        return ball;
    }
    // One chain, so the order is the priority: with oneLayerChocolate and shutter both set, the
    // shutter is ignored.
    if (covers->oneLayerChocolate) {
        ball->setIsCoveredByOneLayerChocolate();
    } else if (covers->expandChocolate) {
        ball->setIsCoveredByExpandChocolate();
    } else if (covers->twoLayerChocolate) {
        ball->setIsCoveredByTwoLayerChocolate();
    } else if (covers->colorSwitchRing) {
        ball->setIsCoveredByColorSwitchRing();
    } else if (covers->shutter) {
        ball->setIsCoveredByShutter();
        if (covers->shutterOpened) {
            ball->setShutterStateOpened();
        } else {
            ball->setShutterStateClosed();
        }
    }
    return ball;
}

void BallsPool::recycleBall(Ball* ball)
{
    if (ball == nullptr) {
        return;
    }
    ball->reset();
    freeBalls_[static_cast<int>(ball->getType())].push_back(ball);
}

void BallsPool::prebufferBalls()
{
    for (BallType type : {BallType::Red, BallType::Green, BallType::Blue}) {
        std::vector<Ball*> taken;
        for (int i = 0; i < kPrebufferedBallsPerType; ++i) {
            taken.push_back(getBall(type, nullptr));
        }
        // Returned only after all twenty are taken; recycling inside the first loop could hand the
        // same ball out again and leave the list with just one.
        for (Ball* ball : taken) {
            recycleBall(ball);
        }
    }
}

void BallsPool::purge()
{
    // The lists go first, so they never hold pointers to deleted balls.
    for (std::deque<Ball*>& freeList : freeBalls_) {
        freeList.clear();
    }
    createdBalls_.clear();
}

size_t BallsPool::getFreeBallsCount(BallType type) const
{
    return isPooledType(type) ? freeBalls_[static_cast<int>(type)].size() : 0;
}
