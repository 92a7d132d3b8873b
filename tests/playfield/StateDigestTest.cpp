#include "PlayFieldFixture.h"

#include "src/playfield/Ball.h"
#include "src/playfield/CandidateBallsManager.h"
#include "src/playfield/LevelInfo.h"
#include "src/playfield/LevelManager.h"
#include "src/playfield/PlateCell.h"
#include "src/playfield/StateDigest.h"

#include "engine/base/Singletons.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Play {
    uint64_t digest = 0;
    int shots = 0;
    // Frames after which the plate held fewer balls than before: bursts and drops.
    int framesThatRemovedBalls = 0;
};

// Where the next shot goes: the nearest plate ball of the first waiting colour, or straight up
// when there is none.
engine::Vec2 aimPoint(const VortelGameRoom& room)
{
    const BallType type = room.getCandidateBallsManager()->getFirstWaitingBallType();
    const engine::Vec2 shooter = room.getShooterPosition();
    engine::Vec2 target = shooter + engine::Vec2(0.0f, 4000.0f);
    float nearest = INFINITY;
    for (const PlateCell* cell : room.getPlate()->getOccupiedCells()) {
        const Ball* ball = cell->getBall();
        const float distance = ball->getPositionInRoom().distance(shooter);
        if (ball->getType() == type && distance < nearest) {
            nearest = distance;
            target = ball->getPositionInRoom();
        }
    }
    return room.roomToScenePosition(target);
}

// A seeded level of most ball kinds played for `frames` frames of 1/60 s, as a fresh process
// would play it: whenever a shot may go, one is fired at the nearest ball of its colour.
Play playSeededLevel(uint32_t seed, int frames)
{
    engine::Singletons::resetForTesting();
    registerPlayFrames();
    engine::Random::setSystemRandomSource(engine::Random::seeded(seed));
    FreshField field;
    VortelGameRoom& room = field.room;
    LevelInfo info;
    info.hexagonSize = 7;
    info.colorCount = 4;
    info.chocolatePercent = 10;
    info.twoLayerChocolatePercent = 5;
    info.expandChocolatePercent = 5;
    info.shutterPercent = 10;
    info.batPercent = 5;
    room.getLevelManager()->generateLevelFromLoadedInfo(room.getPlate(), info);
    room.beforeGameStart();
    room.onGameStart();

    Play play;
    for (int frame = 0; frame < frames; ++frame) {
        if (room.isShootingEnabled() && room.getShootBall() == nullptr && frame % 20 == 0) {
            const engine::Vec2 aim = aimPoint(room);
            room.onTouchBegan(aim);
            room.onTouchEnded(aim);
            if (room.getShootBall() != nullptr) {
                ++play.shots;
            }
        }
        const int balls = room.getPlate()->getBallsCount();
        room.tick(kFrame);
        field.queue.tickQueuedFunctions(kFrame);
        play.framesThatRemovedBalls += room.getPlate()->getBallsCount() < balls;
    }
    play.digest = room.getStateDigest();
    engine::Random::setSystemRandomSource({});
    return play;
}

} // namespace

TEST(StateDigestTest, FloatsCountByTheirStep)
{
    auto of = [](float value, float step) {
        StateDigest digest;
        digest.add(value, step);
        return digest.value();
    };
    EXPECT_EQ(of(1.00004f, 1e-4f), of(1.0f, 1e-4f));
    EXPECT_NE(of(1.0002f, 1e-4f), of(1.0f, 1e-4f));
    EXPECT_EQ(of(-0.0f, 1.0f), of(0.0f, 1.0f));
    EXPECT_EQ(of(NAN, 1.0f), of(INFINITY, 1.0f));
    EXPECT_NE(of(NAN, 1.0f), of(0.0f, 1.0f));
    StateDigest ordered;
    ordered.add(1);
    ordered.add(2);
    StateDigest swapped;
    swapped.add(2);
    swapped.add(1);
    EXPECT_NE(ordered.value(), swapped.value());
}

// Pins the rules: any change to the shot, the plate's spin, bursts, drops, covers, the waiting
// team or the random draws moves this value. The dev and the release build give the same.
TEST(StateDigestTest, SeededPlayEndsInTheRecordedState)
{
    const Play play = playSeededLevel(2024, 1800);
    EXPECT_GE(play.shots, 10);
    EXPECT_GT(play.framesThatRemovedBalls, 5);
    EXPECT_EQ(play.digest, 4870896280157068111ull)
        << play.shots << " shots, " << play.framesThatRemovedBalls << " frames removed balls";
}

TEST(StateDigestTest, TheSameSeedPlaysTheSameAndAnotherSeedDiffers)
{
    const Play first = playSeededLevel(2024, 600);
    EXPECT_EQ(playSeededLevel(2024, 600).digest, first.digest);
    EXPECT_NE(playSeededLevel(2025, 600).digest, first.digest);
    EXPECT_NE(playSeededLevel(2024, 601).digest, first.digest);
}
