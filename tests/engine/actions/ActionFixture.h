#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/nodes/Node.h"

#include <gtest/gtest.h>

#include <initializer_list>

// A running node and the director's action manager, stepped by hand with explicit dt.
class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        node_ = engine::Node::create();
        node_->retain();
        node_->onEnter();
    }

    void TearDown() override
    {
        node_->onExit();
        node_->cleanup();
        node_->release();
    }

    static engine::ActionManager& manager() { return *engine::Director::sharedDirector()->getActionManager(); }
    static void step(float dt) { manager().update(dt); }
    static void steps(std::initializer_list<float> dts)
    {
        for (float dt : dts)
            step(dt);
    }

    // Declared first so it drains after the node has been released.
    engine::AutoreleasePool pool_;
    engine::Node* node_ = nullptr;
};
