#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class SpriteFrame;

// Shows an animation's frames on a Sprite, each for its delay, over all its loops. Runs under
// RepeatForever like any interval action. The last update shows the last frame.
class Animate : public ActionInterval {
public:
    Animate() = default;
    ~Animate() override;

    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_; }

private:
    Animation* animation_ = nullptr;
    SpriteFrame* originalFrame_ = nullptr;
    int shownIndex_ = -1;
};

} // namespace engine
