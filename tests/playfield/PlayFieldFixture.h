#pragma once

#include "PlayFrames.h"

#include "src/foundation/DeferredCallQueue.h"
#include "src/playfield/BallsPool.h"
#include "src/playfield/DropBallsManager.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Node.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

// The play-field node that ball and plate sprites join; outlives the room and the pool.
class PlayFieldNodeHolder {
public:
    PlayFieldNodeHolder() : node_(new engine::Node()) {}
    ~PlayFieldNodeHolder()
    {
        node_->release();
        engine::AutoreleasePool::current().drain();
    }
    PlayFieldNodeHolder(const PlayFieldNodeHolder&) = delete;
    PlayFieldNodeHolder& operator=(const PlayFieldNodeHolder&) = delete;
    engine::Node* get() const { return node_; }

private:
    engine::Node* node_;
};

// A second play field for tables whose rows each need an untouched plate.
struct FreshField {
    FreshField()
    {
        room.setPlayFieldNode(node.get());
        room.setBallsPool(&pool);
        room.setDeferredCallQueue(&queue);
        room.putIntoScene(720.0f);
        room.setRoomBottomCenter(engine::Vec2(360.0f, 0.0f));
    }
    PlayFieldNodeHolder node;
    DeferredCallQueue queue;
    BallsPool pool{&room};
    VortelGameRoom room;
};

// A room placed in a 720-point-wide scene with its plate and a pool, and a seeded random source.
class PlayFieldFixture : public testing::Test {
protected:
    PlayFieldFixture()
    {
        engine::Random::setSystemRandomSource(engine::Random::seeded(7));
        room_.setPlayFieldNode(node_.get());
        room_.setDeferredCallQueue(&queue_);
        room_.setBallsPool(&pool_);
        room_.putIntoScene(720.0f);
        room_.setRoomBottomCenter(engine::Vec2(360.0f, 0.0f));
    }
    ~PlayFieldFixture() override { engine::Random::setSystemRandomSource({}); }

    RoundPlate& plate() { return *room_.getPlate(); }

    // Runs the queue for n frames of dt, as the director does each frame.
    void runQueue(int frames, float dt = 1.0f / 64.0f)
    {
        for (int i = 0; i < frames; ++i) {
            queue_.tickQueuedFunctions(dt);
        }
    }

    // First, so the frames are there before the room makes a sprite.
    PlayFramesRegistration frames_;
    PlayFieldNodeHolder node_;
    DeferredCallQueue queue_;
    // The pool outlives the room, as the director's does: falling balls go back to it.
    BallsPool pool_{&room_};
    VortelGameRoom room_;
};
