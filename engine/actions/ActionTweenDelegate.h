#pragma once

#include <string>

namespace engine {

// A node that ActionTween can drive: it receives each tweened value with the tween's key.
class ActionTweenDelegate {
public:
    virtual void updateTweenAction(float value, const std::string& key) = 0;

protected:
    ~ActionTweenDelegate() = default;
};

} // namespace engine
