#pragma once

#include "src/playfield/BallCoverInfo.h"
#include "src/playfield/BallType.h"

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

class Ball;
class VortelGameRoom;

// Makes every ball and keeps idle ones in one first-in-first-out free list per type 0 to 15; a
// ball is made only when its type's list is empty. A taken ball is held by its taker until
// recycleBall, but the pool deletes every ball it made, so balls still held at the end of a
// level do not leak.
class BallsPool {
public:
    static constexpr int kPrebufferedBallsPerType = 20;

    explicit BallsPool(VortelGameRoom* room);
    ~BallsPool();
    BallsPool(const BallsPool&) = delete;
    BallsPool& operator=(const BallsPool&) = delete;

    // Null for a type the pool does not serve. Applies only the first cover set in the record.
    Ball* getBall(BallType type, const BallCoverInfo* covers);
    // Resets the ball and files it under the type it has now; null is ignored.
    void recycleBall(Ball* ball);
    void prebufferBalls();
    // Deletes every ball the pool made, held ones included; only the destructor calls it.
    void purge();

    int getCreatedBallsCount() const { return static_cast<int>(createdBalls_.size()); }
    size_t getFreeBallsCount(BallType type) const;

private:
    static bool isPooledType(BallType type);

    VortelGameRoom* room_;
    std::array<std::deque<Ball*>, kPooledBallTypeCount> freeBalls_;
    std::vector<std::unique_ptr<Ball>> createdBalls_;
};
