#pragma once

#include "src/playfield/BallsPool.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

// A room placed in a 720-point-wide scene with its plate and a pool, and a seeded random source.
class PlayFieldFixture : public testing::Test {
protected:
    PlayFieldFixture()
    {
        engine::Random::setSystemRandomSource(engine::Random::seeded(7));
        room_.setBallsPool(&pool_);
        room_.putIntoScene(720.0f);
        room_.setRoomBottomCenter(engine::Vec2(360.0f, 0.0f));
    }
    ~PlayFieldFixture() override { engine::Random::setSystemRandomSource({}); }

    RoundPlate& plate() { return *room_.getPlate(); }

    VortelGameRoom room_;
    BallsPool pool_{&room_};
};
