#pragma once

#include "engine/math/Rect.h"
#include "engine/nodes/Layer.h"

namespace engine {
class Sprite;
}

class GameStoreScene;

// The old store's top strip: its back and close buttons, and no touch for the table there
// or while the scene takes none.
class GameStoreSceneControlLayer : public engine::Layer {
public:
    static GameStoreSceneControlLayer* create(GameStoreScene* scene);

    bool isTouchWillBeProcessed(const engine::Touch* touch) const;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    const engine::Rect& getTopStrip() const { return topStrip_; }

private:
    explicit GameStoreSceneControlLayer(GameStoreScene* scene);
    // The pressed button goes back to its rest scale, wherever the touch ends.
    void releasePressedButton();

    GameStoreScene* scene_;
    engine::Rect topStrip_;
    engine::Sprite* pressedButton_ = nullptr;
};
