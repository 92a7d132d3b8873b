#pragma once

#include "engine/math/Vec2.h"
#include "engine/nodes/Layer.h"
#include "src/gameui/UIBaseScene.h"

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine

// The first scene: the launch picture, then after 0.1 s a 0.8 s fade on to the next scene.
class LaunchUpScene : public engine::Layer {
public:
    static constexpr int kLoadingSteps = 9;
    static constexpr int kLoadingDotCount = 3;

    static engine::Scene* scene();
    // Starts decoding the launch picture for the window's size on a worker, for the scene made
    // after the settings and services have loaded.
    static void prepareLaunchPicture();

    LaunchUpScene();
    ~LaunchUpScene() override;

    // Decides the next scene and fades into it.
    void onLunchedUp();
    // One step of a loading animation: the tip, then the next of three dots (the fourth step of
    // a cycle shows none); after the ninth step the scene moves on.
    void checkLoadingStatus();
    // A gift is waiting and a reward video is ready.
    static bool shouldEnterFortuneWheelSceneAtStartUp();
    template <typename T>
    static void deleteSprite(T*& node)
    {
        UIBaseScene::deleteSprite(node);
    }

    // Dot number `index` of the loading animation, which the launch itself never makes: the
    // scene holds a reference until it is replaced or the scene goes.
    void setLoadingDot(int index, engine::Sprite* dot);
    int getLoadingStep() const { return loadingStep_; }
    int getTipIndex() const { return tipIndex_; }

private:
    void moveOnShortly();

    int loadingStep_ = 0;
    engine::Sprite* loadingDots_[kLoadingDotCount] = {nullptr, nullptr, nullptr};
    engine::Node* loadingNode_ = nullptr;
    int loadingDotIndex_ = 3;
    engine::Vec2 tipPosition_;
    engine::Sprite* tipSeparator_ = nullptr;
    engine::Node* tipLabel_ = nullptr;
    int tipIndex_ = -1;

    bool pictureShown_ = false;
};
