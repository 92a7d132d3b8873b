#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/CallbackHolder.h"
#include "src/play/GameWinDialogInfo.h"
#include "src/gameui/UIDialogLayer.h"

#include <functional>

class VortelGameDirector;

// The dialog after a classic win: level number, stars popping in, score and best score, the
// new-record row with its bonus, then Replay, Next and close. Shown once; every way out is a
// director callback that changes the scene, so once one has been taken further presses do
// nothing.
class GameWinDialog : public UIDialogLayer {
public:
    static constexpr float kButtonScale = 0.85f;

    GameWinDialog();
    ~GameWinDialog() override;

    void setDirector(VortelGameDirector* director) { director_ = director; }
    void showUp(const GameWinDialogInfo& info);
    bool isShown() const { return shown_; }
    bool hasChosenExit() const { return exitChosen_; }
    const GameWinDialogInfo& getInfo() const { return info_; }

    void setCallbackWhenNextButtonClicked(std::function<void()> callback);
    void setCallbackWhenReplayButtonClicked(std::function<void()> callback);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // Seconds after showUp at which the Replay button appears.
    float getButtonsShowUpTime() const { return buttonsTime_; }
    engine::Sprite* getTopBanner() const { return topBanner_; }
    engine::Sprite* getNextButton() const { return nextButton_; }
    engine::Sprite* getReplayButton() const { return replayButton_; }
    // Each pops its button in to its rest scale; nothing before showUp made the buttons.
    void showNextButton();
    void showReplayButton();
    void addTitleBanner();

    // The horizontal advance of digit d in the level number.
    static float digitAdvance(int digit) { return digit == 1 ? 54.0f : 60.0f; }

private:
    void addLevelNumber();
    float addStars();
    void addScores();
    float addNewRecordRow(float t);
    void addButtons();
    void popInButton(engine::Sprite* button);
    void updateButtonLooks(const engine::Vec2& point);
    // Runs the button's callback when the point is in it; true when it did.
    bool clickButton(engine::Sprite* button, const engine::Vec2& point, const CallbackHolder<>& callback);

    VortelGameDirector* director_ = nullptr;
    bool shown_ = false;
    bool exitChosen_ = false;
    GameWinDialogInfo info_;
    engine::Sprite* topBanner_ = nullptr;
    engine::Sprite* replayButton_ = nullptr;
    engine::Sprite* nextButton_ = nullptr;
    float buttonsTime_ = 0.0f;
    CallbackHolder<> callbackOnClickNextButton_;
    CallbackHolder<> callbackOnClickReplayButton_;
    AndroidBackKeyGuard backKeyGuard_;
};
