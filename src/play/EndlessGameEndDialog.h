#pragma once

#include "src/foundation/CallbackHolder.h"
#include "src/foundation/PowerUpType.h"
#include "src/play/EndlessGameEndDialogInfo.h"
#include "src/play/EndlessGiftBox.h"
#include "src/gameui/UIDialogLayer.h"

#include <cstdint>
#include <functional>

namespace engine {
class LabelBMFont;
}
class VortelGameDirector;

// The dialog that ends an endless game: total and best score, the popping new-record label,
// and the new-record gift (claimed by a tap) or its locked box with the hint. Close leads to the
// main menu, the leaderboard button to the main menu with the league open. No back-key entry.
class EndlessGameEndDialog : public UIDialogLayer {
public:
    static constexpr float kLeaderboardButtonScale = 1.0f;
    static constexpr float kLeaderboardPressedFactor = 0.92f;

    EndlessGameEndDialog();
    ~EndlessGameEndDialog() override;

    void setMainDirector(VortelGameDirector* director);
    void setCallbackWhenClickLeaderboardButton(std::function<void()> callback);
    void showUp(const EndlessGameEndDialogInfo& info);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void addScores(int64_t total, int64_t best);
    void addNewRecordLabel(float t);
    void addGiftBoxAndLock(float t);
    void addGiftBoxUnlockMessage(float t);
    // The hidden hint under the box.
    void createGetGiftBoxMessage();
    void dropGiftBoxLock(float t);
    // The tap label stops blinking and fades out.
    void hideGiftBoxUnlockMessage();
    // The button and its label, visible at opacity 0, fade in over `duration` seconds.
    void fadeInLeaderboardButton(float duration);
    float giveUserGiftPowerUp(float t, PowerUpType type);
    // `point` in the layer's coordinates.
    void updateLeaderboardButtonState(const engine::Vec2& point, bool ended);

    bool isShown() const { return shown_; }
    const EndlessGameEndDialogInfo& getInfo() const { return info_; }
    bool isClaimable() const { return claimable_; }
    EndlessGiftBox& getGiftBox() { return giftBox_; }
    engine::LabelBMFont* getHintLabel() const { return hintLabel_; }
    engine::Sprite* getLeaderboardButton() const { return leaderboardButton_; }
    engine::Sprite* getNewRecordLabel() const { return newRecordLabel_; }

private:
    VortelGameDirector* director_ = nullptr;
    EndlessGameEndDialogInfo info_;
    bool shown_ = false;
    bool claimable_ = false;
    EndlessGiftBox giftBox_;
    engine::LabelBMFont* hintLabel_ = nullptr;
    engine::Sprite* newRecordLabel_ = nullptr;
    engine::Sprite* leaderboardButton_ = nullptr;
    engine::Sprite* leaderboardLabel_ = nullptr;
    CallbackHolder<> callbackOnClickLeaderboardButton_;
};
