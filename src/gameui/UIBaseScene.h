#pragma once

#include "src/gameui/WindowMask.h"

#include "engine/math/Vec2.h"
#include "engine/nodes/Layer.h"

#include <functional>
#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine
class InterstitialAdsLayer;

// The base of the full-screen menu scenes: a back button, the touch-enabled flag their touch
// handlers obey, a black mask and a waiting indicator made on demand, and small layout helpers.
class UIBaseScene : public engine::Layer {
public:
    UIBaseScene();
    ~UIBaseScene() override;

    // Top-left corner of the window, z order 4.
    void addBackButton();
    // False for a null or hidden button; else whether its box (in its parent's space) holds point.
    static bool isTouchedButton(const engine::Node* button, const engine::Vec2& point);

    // Each of these does nothing while its node has not been created.
    void createBlackMask();
    void showBlackMask();
    void hideBlackMask();
    void fadeOutBlackMask();
    void createWaitIndicator();
    void showWaitingIndicator();
    void hideWaitingIndicator();

    // A picture file stretched (not cropped) to the window, z order 0.
    void addBackgroundImage(const std::string& path);
    // The same picture on any parent.
    static void addBackgroundImageTo(engine::Node* parent, const std::string& path);
    // Moves at `speed` points per second with an ease-in-out, then calls `done`; a scale other
    // than -1 is reached over the same time.
    void moveSpriteToPosition(engine::Node* sprite, const engine::Vec2& target, float speed, float scale,
                              const std::function<void()>& done);
    // A random sideways target within `amplitude` of `base`, up or down by `amplitude` towards it.
    void moveSpriteRandomly(engine::Node* sprite, float amplitude, float speed, const engine::Vec2& base, float scaleUp,
                            float scaleDown, const std::function<void()>& done);
    // Removes the node from its parent, drops the reference the caller holds and nulls the pointer.
    template <typename T>
    static void deleteSprite(T*& node)
    {
        if (node == nullptr)
            return;
        releaseNode(node);
        node = nullptr;
    }
    template <typename Label>
    static void deleteDigitsLabel(Label*& label)
    {
        deleteSprite(label);
    }
    template <typename Dialog>
    static void deleteAlertDialog(Dialog*& layer)
    {
        deleteSprite(layer);
    }
    static void addShadowToButton(engine::Node* button);
    // The back button keeps still.
    void startSwingTheBackButton() {}
    void moveBackButtonRandomly() {}

    // The house ad: its layer joins the scene only when it reports a picture ready (it never
    // does, so the scene keeps no layer); closing and destroying do nothing without one.
    void presentInAppPushImage();
    void closeHalvornInterstitialAds();
    void destroyHalvornInterstitialLayer();

    // The flag the scene's touch handlers obey; the engine layer's own touch switch is apart.
    bool isTouchEnabledFlag() const { return isTouchEnabled_; }
    void setTouchEnabledFlag(bool enabled) { isTouchEnabled_ = enabled; }
    // Null until addBackButton.
    engine::Sprite* getBackButton() const { return backButton_; }
    float getBackButtonScale() const { return backButtonScale_; }
    const engine::Vec2& getBackButtonPosition() const { return backButtonPosition_; }
    const WindowMask& getBlackMask() const { return blackMask_; }
    engine::Sprite* getWaitIndicator() const { return waitIndicator_; }
    InterstitialAdsLayer* getInterstitialAdsLayer() const { return interstitialAdsLayer_; }

protected:
    engine::Sprite* backButton_ = nullptr;
    float backButtonScale_ = 1.0f;
    engine::Vec2 backButtonPosition_;
    bool isTouchEnabled_ = true;
    WindowMask blackMask_;
    engine::Sprite* waitIndicator_ = nullptr;
    InterstitialAdsLayer* interstitialAdsLayer_ = nullptr;

private:
    static void releaseNode(engine::Node* node);
};
