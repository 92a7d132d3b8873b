/*
 * Keeps the state of the on-screen play buttons: their sprites, resting places, scales and the
 * flags that decide whether a touch counts. Touch points enter through the began, moved, ended and
 * canceled handlers, and each button has its own pressed flag to carry a press from one handler to
 * the next. The config menu is tracked by a shown flag and two movement flags, so being open and
 * being in motion are separate questions. For a power-up, being unlocked is also kept apart from
 * being in use or active. Other play code reads button places and scales through the getters.
 */
#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/CallbackHolder.h"

#include "engine/math/Vec2.h"

#include <functional>
#include <vector>

namespace engine {
class LabelBMFont;
class Sprite;
} // namespace engine
class VortelGameDirector;

// The buttons that stay on screen in play: the config button with its menu of sound, store,
// replay and back, and the VortelWind and LaserAim power-up buttons with their counts. It
// decides which touch is a click and reports clicks to the director.
class PlaySceneButtonsManager {
public:
    static constexpr float kPressedFactor = 0.9f;

    // Explicit, so a director pointer is not silently turned into a buttons manager where one is
    // expected.
    explicit PlaySceneButtonsManager(VortelGameDirector* director);
    // Half the height of the tallest button that stands at the shooter's height, in points at
    // the current UI scale; 0 before the play atlas is loaded.
    static float getShooterRowHalfHeight();
    ~PlaySceneButtonsManager();
    // A copy would point at the same sprites and carry a second back key guard for the same menu,
    // so copying is ruled out.
    PlaySceneButtonsManager(const PlaySceneButtonsManager&) = delete;
    PlaySceneButtonsManager& operator=(const PlaySceneButtonsManager&) = delete;

    // Points in scene coordinates.
    void onTouchBegan(const engine::Vec2& point);
    void onTouchMoved(const engine::Vec2& point);
    void onTouchEnded(const engine::Vec2& point);
    void onTouchCanceled();
    // A touch goes to the room only while this is false.
    bool hasPressedAnyButton() const;

    // Both switches change only this flag. They do not clear the pressed flags or touch the menu
    // state, so a press that was already recorded stays recorded.
    void enableTouch() { touchEnabled_ = true; }
    void disableTouch() { touchEnabled_ = false; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void enableVortelWindButton();
    void disableVortelWindButton();
    void activateLaserAimButton();
    void updateVortelWindCountLabel();
    void updateLaserAimCountLabel();
    void onVortelWindIsJustUnlocked();
    void onLaserAimIsJustUnlocked();
    void hideConfigButtons();
    // Unless the menu is moving: close it and resume play.
    void hideConfigButtonsAndResumeGame();
    void updateSoundButtonMuteBarState();
    // One menu button: from the config position out to target, or after delay back to it.
    void showButton(engine::Sprite* button, const engine::Vec2& target, float duration);
    void hideButton(engine::Sprite* button, float delay, float duration);
    void setCallbackWhenStoreButtonClicked(std::function<void()> callback);

    // SlideInMessageManager reads this while it is being constructed, to place its bar above the
    // button. The director must therefore already be able to hand out this manager at that moment.
    float getLaserAimButtonTopPositionY() const;
    engine::Vec2 getVortelWindIconPosition() const;
    float getVortelWindIconScale() const { return vortelWindScale_; }
    engine::Vec2 getTargetIconPosition() const;
    float getTargetIconScale() const { return laserAimScale_; }

    // Being shown does not say that the menu is at rest. Check the showing and hiding flags too
    // before acting on a menu that may still be moving.
    bool isMenuShown() const { return menuShown_; }
    bool isMenuShowing() const { return menuShowing_; }
    bool isMenuHiding() const { return menuHiding_; }
    bool isVortelWindInUse() const { return vortelWindInUse_; }
    bool isLaserAimActive() const { return laserAimActive_; }
    // These getters hand out the stored pointers unchecked, so each one returns null for as long
    // as its button has not been made.
    engine::Sprite* getConfigButton() const { return configButton_; }
    engine::Sprite* getVortelWindButton() const { return vortelWindButton_; }
    engine::Sprite* getLaserAimButton() const { return laserAimButton_; }
    engine::Sprite* getSoundButton() const { return soundButton_; }
    engine::Sprite* getStoreButton() const { return storeButton_; }
    engine::Sprite* getReplayButton() const { return replayButton_; }
    engine::Sprite* getBackButton() const { return backButton_; }
    engine::Sprite* getMuteSlash() const { return muteSlash_; }

private:
    // Pairs a menu button with the place it takes when the menu is open. The pointer is a plain
    // reference to the sprite and keeps nothing alive.
    struct MenuItem {
        engine::Sprite* button;
        engine::Vec2 target;
    };

    void createConfigButtons();
    void createVortelWindButton();
    void createLaserAimButton();
    void removeVortelWindButton();
    void removeLaserAimButton();
    engine::Sprite* createMenuButton(const char* frame);
    engine::Sprite* createPowerUpButton(const char* frame, float scale, const engine::Vec2& position);
    engine::Sprite* createGreyTwin(const char* frame, float scale, const engine::Vec2& position);
    engine::LabelBMFont* createCountLabel(engine::Sprite* button, int count);
    // Static, so it can reach only the labels passed in. Both count label lists have this
    // parameter type, so one routine can serve either power-up.
    static void setCountLabels(const std::vector<engine::LabelBMFont*>& labels, int count);
    // Returned by value, so a caller may reorder or trim its list without changing the manager.
    std::vector<MenuItem> openMenuItems() const;
    void showConfigButtons();
    void createStoreButton();
    void createReplayButton();
    void createBackButton();
    void updatePressLook(engine::Sprite* button, bool pressed, float scale, const engine::Vec2& point);
    void updateBackButtonState(const engine::Vec2& point);
    void updateStoreButtonState(const engine::Vec2& point);
    void updateReplayButtonState(const engine::Vec2& point);
    void onVortelWindButtonClicked();
    void onLaserAimButtonClicked();
    // True both for a fully open and a fully closed menu, and false only while it moves. With
    // shown true and both movement flags false the result is true.
    bool isMenuIdle() const { return !menuShowing_ && !menuHiding_; }
    // Only the pair of in use and unlocked blocks the button. In use but still locked gives !(true
    // && false), which is true, so a locked button keeps taking touches.
    bool isVortelWindTouchable() const { return !(vortelWindInUse_ && vortelWindUnlocked_); }
    bool isInMenuBoxes(const engine::Vec2& point) const;
    static bool contains(const engine::Sprite* button, const engine::Vec2& point);

    VortelGameDirector* director_;
    int powerUpButtonZOrder_ = -1;
    bool menuShown_ = false;
    bool menuShowing_ = false;
    bool menuHiding_ = false;
    engine::Sprite* configButton_ = nullptr;
    bool configPressed_ = false;
    // Starts true, so touches count without a first call to enableTouch.
    bool touchEnabled_ = true;
    engine::Sprite* vortelWindButton_ = nullptr;
    engine::Sprite* vortelWindGreyButton_ = nullptr;
    float vortelWindScale_ = 1.0f;
    bool vortelWindPressed_ = false;
    bool vortelWindInUse_ = false;
    bool vortelWindUnlocked_ = false;
    // One count can appear on several labels, so a change has to reach the whole list and not just
    // one entry.
    std::vector<engine::LabelBMFont*> vortelWindCountLabels_;
    engine::Sprite* laserAimButton_ = nullptr;
    engine::Sprite* laserAimActiveButton_ = nullptr;
    engine::Sprite* laserAimGreyButton_ = nullptr;
    float laserAimScale_ = 1.0f;
    bool laserAimPressed_ = false;
    bool laserAimActive_ = false;
    bool laserAimUnlocked_ = false;
    std::vector<engine::LabelBMFont*> laserAimCountLabels_;
    float menuButtonScale_ = 1.0f;
    // The common end of the menu movements: buttons leave from here and return here, which is why
    // showButton and hideButton take no such point as an argument.
    engine::Vec2 configPosition_;
    engine::Sprite* soundButton_ = nullptr;
    engine::Vec2 soundPosition_;
    engine::Sprite* muteSlash_ = nullptr;
    bool soundPressed_ = false;
    engine::Sprite* storeButton_ = nullptr;
    engine::Vec2 storePosition_;
    bool storePressed_ = false;
    CallbackHolder<> callbackWhenStoreButtonClicked_;
    engine::Sprite* replayButton_ = nullptr;
    engine::Vec2 replayPosition_;
    bool replayPressed_ = false;
    engine::Sprite* backButton_ = nullptr;
    engine::Vec2 backPosition_;
    bool backPressed_ = false;
    // Declared last, so it is destroyed first, while the other members still exist.
    AndroidBackKeyGuard backKeyGuard_;
};
