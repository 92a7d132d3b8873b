#pragma once

#include "engine/math/Vec2.h"

#include <string>

namespace engine {
class Sprite;
}
class VortelGameDirector;

// The bar that drops from the top edge when a power-up has just been unlocked; once shown it
// stays for the rest of the play scene.
class InGameNotificationManager {
public:
    static constexpr float kSlideTime = 0.3f;

    // Nothing is built until the first notification.
    explicit InGameNotificationManager(VortelGameDirector* director);
    InGameNotificationManager(const InGameNotificationManager&) = delete;
    InGameNotificationManager& operator=(const InGameNotificationManager&) = delete;

    void showVortelWindUnlockNotification();
    void showLaserAimUnlockNotification();

    engine::Sprite* getBar() const { return bar_; }
    const engine::Vec2& getShownPosition() const { return shownPosition_; }
    const engine::Vec2& getHiddenPosition() const { return hiddenPosition_; }

private:
    void showNotification(const char* icon, const std::string& text);
    void createNotificationBar();
    // Each call adds another icon and text.
    void addIconAndTextLabel(const char* icon, const std::string& text);
    void showUp();

    VortelGameDirector* director_;
    engine::Sprite* bar_ = nullptr;
    engine::Vec2 hiddenPosition_;
    engine::Vec2 shownPosition_;
};
