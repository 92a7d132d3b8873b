#pragma once

#include "src/foundation/CallbackHolder.h"

#include "engine/math/Vec2.h"

#include <functional>

class VortelGameDirector;

// The new-user guide's panels. No level has a guide yet, so the guide never becomes active and
// takes no touch; the director's routing already gives it every touch while it is.
class NewUserGuideManager {
public:
    explicit NewUserGuideManager(VortelGameDirector* director);

    bool shouldShowNewUserGuide(int levelIndex) const;
    void showCurrentLevelNewUserGuide();
    bool isActive() const { return active_; }
    void setCallbackWhenPanelHidden(std::function<void()> callback) { callbackWhenPanelHidden_ = std::move(callback); }

    void onTouchBegan(const engine::Vec2& point);
    void onTouchMoved(const engine::Vec2& point);
    void onTouchEnded(const engine::Vec2& point);
    void onTouchCanceled();

private:
    VortelGameDirector* director_;
    bool active_ = false;
    CallbackHolder<> callbackWhenPanelHidden_;
};
