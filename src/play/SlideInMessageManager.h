#pragma once

#include "engine/math/Vec2.h"

#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine
class SlideInMessageHost;
class VortelGameDirector;

// The bar that slides in from the right, just above the LaserAim button, when the player
// touches a locked power-up button, telling how many more stars unlock it.
class SlideInMessageManager {
public:
    static constexpr float kSlideTime = 0.2f;

    // Builds the bar, hidden off the right edge.
    explicit SlideInMessageManager(VortelGameDirector* director);
    // The form a level selection shows: the bar low on the window with the endless unlock text.
    explicit SlideInMessageManager(SlideInMessageHost* levelSelectScene);
    SlideInMessageManager(const SlideInMessageManager&) = delete;
    SlideInMessageManager& operator=(const SlideInMessageManager&) = delete;

    // Each power-up's text is built on its first show and kept, so the missing stars are the
    // ones counted then.
    void showVortelWindLockInfoMessage();
    void showLaserAimLockInfoMessage();
    void hideMessageBar();
    void slideOutMessageBar() { hideMessageBar(); }
    void slideInMessageBar();
    void createVortelWindInfoSprites();
    void createLaserAimInfoSprites();
    void showEndlessModeUnlockMessage();
    // The unlock text on the bar; each call adds one.
    void createEndlessModeUnlockMessage();

    // True from a slide-in until the next hide.
    bool isShown() const { return shown_; }
    engine::Sprite* getBar() const { return bar_; }
    const engine::Vec2& getShownPosition() const { return shownPosition_; }
    const engine::Vec2& getHiddenPosition() const { return hiddenPosition_; }
    const std::vector<engine::Node*>& getVortelWindInfo() const { return vortelWindInfo_; }
    const std::vector<engine::Node*>& getLaserAimInfo() const { return laserAimInfo_; }

private:
    void createMessageBarForPlayScene();
    void createMessageBarForLevelSelectScene();
    // Scaled 1.2 window widths wide; returns the scale.
    float createBar();
    // The icon, then the two lines and the star.
    void createInfoSprites(const char* icon, int needStars, std::vector<engine::Node*>& list);
    void createInfoLabelSprites(int needStars, std::vector<engine::Node*>& list);
    void showInfo(const std::vector<engine::Node*>& shown, const std::vector<engine::Node*>& hidden);
    void addToBar(engine::Node* node, std::vector<engine::Node*>& list);

    VortelGameDirector* director_ = nullptr;
    SlideInMessageHost* levelSelectScene_ = nullptr;
    engine::Sprite* bar_ = nullptr;
    engine::Vec2 shownPosition_;
    engine::Vec2 hiddenPosition_;
    bool shown_ = false;
    engine::Vec2 iconPosition_;
    float iconScale_ = 0.5f;
    engine::Vec2 firstLinePosition_;
    engine::Vec2 secondLinePosition_;
    float lineScale_ = 0.4f;
    std::vector<engine::Node*> vortelWindInfo_;
    std::vector<engine::Node*> laserAimInfo_;
};
