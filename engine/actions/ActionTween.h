#pragma once

#include "engine/actions/ActionInterval.h"

#include <string>

namespace engine {

class ActionTweenDelegate;

// Tweens a named value from `from` to `to` on an ActionTweenDelegate node. On a node that
// is not a delegate it only takes its time.
class ActionTween : public ActionInterval {
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);
    bool init(float duration, const std::string& key, float from, float to);

    ActionTween* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ActionTweenDelegate* delegate_ = nullptr;
    std::string key_;
    float from_ = 0.0f;
    float to_ = 0.0f;
};

} // namespace engine
