#pragma once

#include "engine/nodes/LayerColor.h"

namespace engine {
class LabelBMFont;
class Scene;
class Sprite;
class SpriteBatchNode;
} // namespace engine

// The engine's demo until the game plugs in: a ring of tinted discs turning in one batch,
// and a click (or touch) that sends the centre disc there and shifts the background colour;
// a title and a click count in a bitmap font, and a bar that fills over and over.
class DemoLayer : public engine::LayerColor {
public:
    static engine::Scene* scene();
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    void addLabelsAndBar(const engine::Size& size);

    engine::Sprite* mover_ = nullptr;
    engine::LabelBMFont* clickLabel_ = nullptr;
    int clicks_ = 0;
};
