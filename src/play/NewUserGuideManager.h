#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/CallbackHolder.h"

#include "engine/math/Vec2.h"

#include <functional>
#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine
class VortelGameDirector;

// The one-time guides for a new player: the match-three rule on the second classic level and
// laser aiming once it is unlocked. A panel with an OK button slides up over play; while it is
// shown the director hands it every touch and keeps play paused.
class NewUserGuideManager {
public:
    static constexpr float kSlideTime = 0.5f;
    static constexpr float kPressedFactor = 0.9f;

    // Nothing is built until a guide shows.
    explicit NewUserGuideManager(VortelGameDirector* director);
    NewUserGuideManager(const NewUserGuideManager&) = delete;
    NewUserGuideManager& operator=(const NewUserGuideManager&) = delete;

    bool shouldShowNewUserGuide(int levelIndex) const;
    // The match-three guide when it is due, else the laser-aim guide when that is, else nothing.
    void showCurrentLevelNewUserGuide();
    // Each marks its guide as shown as it starts, so leaving the level still counts it.
    void showMatchThreeToPopGuide();
    void showLaserAimGuide();
    void showUp();
    void hide();

    // True from showUp until the panel has gone.
    bool isShown() const { return shown_; }
    void setCallbackWhenPanelIsHidden(std::function<void()> callback);

    void onTouchBegan(const engine::Vec2& point);
    void onTouchEnded(const engine::Vec2& point);
    void onTouchCanceled();

    engine::Node* getRootNode() const { return rootNode_; }
    engine::Sprite* getPanel() const { return panel_; }
    engine::Sprite* getOkButton() const { return okButton_; }
    float getButtonScale() const { return buttonScale_; }
    const engine::Vec2& getHiddenPosition() const { return hiddenPosition_; }

private:
    bool shouldShowMatch3RuleGuide(int levelIndex) const;
    bool shouldShowLaserAimGuide() const;
    void showGuide(const char* left, const char* right, const std::string& first, const std::string& second);
    void createRootNode();
    void createPanel();
    void createButton();
    void createGuideIllustrations(const char* left, const char* right);
    void createGuideLabel(const std::string& first, const std::string& second);
    void onGuideShownUp();
    // The OK button's press look; a touch that ends on it closes the guide wherever it began.
    void updateButtonState(const engine::Vec2* point, bool ended);

    VortelGameDirector* director_;
    engine::Node* rootNode_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Vec2 hiddenPosition_;
    engine::Vec2 shownPosition_;
    bool shown_ = false;
    engine::Sprite* okButton_ = nullptr;
    float buttonScale_ = 1.0f;
    CallbackHolder<> outerCallbackWhenPanelIsHidden_;
    AndroidBackKeyGuard backKeyGuard_;
};
