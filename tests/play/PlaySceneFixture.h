#pragma once

#include "src/router/GameManager.h"
#include "src/play/VortelGameDirector.h"
#include "src/play/VortelGameScene.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/label/LabelBMFont.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Every test starts with the generated assets on the search path (the per-test reset clears it)
// and the game's data in a fresh directory of its own.
class PlayTestAssets : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        engine::FileUtils::sharedFileUtils()->addSearchPath(QUILLORA_ASSET_DIR);
    }
};

// A classic (or endless) play scene in a 540 x 960 window running in the engine's director,
// headless, with a seeded random source; frames are stepped with an explicit dt.
class PlaySceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        engine::GLView::sharedOpenGLView()->setFrameSize(540, 960);
        director()->setOpenGLView(engine::GLView::sharedOpenGLView());
        engine::Random::setSystemRandomSource(engine::Random::seeded(11));
        startScene(GameManager::GameModeClassic, 0);
    }

    void TearDown() override
    {
        director()->end();
        director()->getScheduler()->unscheduleAll();
        engine::AutoreleasePool::current().drain();
        engine::Random::setSystemRandomSource({});
    }

    void startScene(GameManager::GameMode mode, int level)
    {
        GameManager* game = GameManager::sharedInstance();
        game->setGameMode(mode);
        game->setCurrentLevelIndex(level);
        game->setNextSceneType(GameManager::SceneTypeNone);
        director()->end();
        engine::Scene* scene = VortelGameScene::scene();
        director()->runWithScene(scene);
        layer_ = static_cast<VortelGameScene*>(scene->getChildren().front());
    }

    static engine::Director* director() { return engine::Director::sharedDirector(); }
    static engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }

    VortelGameDirector* game() const { return layer_->getDirector(); }
    VortelGameRoom* room() const { return game()->getRoom(); }

    void step(float dt = kFrame) { director()->stepFrame(dt); }
    // Steps whole frames until `seconds` have passed.
    void run(float seconds)
    {
        for (float t = 0.0f; t + kFrame * 0.5f < seconds; t += kFrame) {
            step();
        }
    }
    // Steps frames until `done` holds; false when it still does not after `limit` seconds.
    bool runUntil(const std::function<bool()>& done, float limit)
    {
        for (float t = 0.0f; t < limit; t += kFrame) {
            if (done()) {
                return true;
            }
            step();
        }
        return done();
    }
    bool waitUntilReadyToShoot()
    {
        return runUntil([this] { return room()->isReadyToShoot(); }, 10.0f);
    }

    static engine::Vec2 worldPosition(const engine::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    // The texts of the bitmap-font labels among the nodes, in order.
    static std::vector<std::string> labelTexts(const std::vector<engine::Node*>& nodes)
    {
        std::vector<std::string> texts;
        for (engine::Node* node : nodes) {
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(node)) {
                texts.push_back(label->getString());
            }
        }
        return texts;
    }

    void tap(const engine::Vec2& point)
    {
        touches()->touchBegan(0, point);
        touches()->touchEnded(0, point);
    }

    VortelGameScene* layer_ = nullptr;
};
