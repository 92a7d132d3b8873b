#pragma once

#include "src/foundation/PowerUpType.h"
#include "src/play/EndlessGiftBox.h"
#include "src/play/EndlessRoundWinDialogInfo.h"
#include "src/gameui/UIDialogLayer.h"

#include <cstdint>

namespace engine {
class LabelBMFont;
}
class VortelGameDirector;

// The dialog after a won endless round: moons, round and total score, the round gift's
// progress or, in its round, the gift box to tap; then the loading picture and, by itself,
// the next round. No buttons and no back-key entry: the next round replaces the scene.
class EndlessRoundWinDialog : public UIDialogLayer {
public:
    static constexpr float kNextRoundDelay = 1.5f;

    EndlessRoundWinDialog();
    ~EndlessRoundWinDialog() override;

    void setMainDirector(VortelGameDirector* director);
    void showUp(const EndlessRoundWinDialogInfo& info);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // Each returns the time from which the next element may follow.
    float addMoons(int moons);
    float addScores(int64_t roundScore, int64_t totalScore, float t);
    float addGiftBoxUnlockMessage(float t);
    // Box and lock fade in at t; the lock drops at t; the unlock message and tap label fade out.
    void addGiftBoxAndLock(float t);
    void dropGiftBoxLock(float t);
    void hideGiftBoxUnlockMessage();
    float addHowToGetGiftMessage(int rounds, float t);
    float addLoadingLabel(float t);
    float giveUserGiftPowerUp(float t, PowerUpType type);

    bool isShown() const { return shown_; }
    const EndlessRoundWinDialogInfo& getInfo() const { return info_; }
    bool isClaimable() const { return claimable_; }
    EndlessGiftBox& getGiftBox() { return giftBox_; }
    engine::LabelBMFont* getGiftMessage() const { return giftMessage_; }
    engine::Sprite* getLoadingLabel() const { return loadingLabel_; }

private:
    // Loading picture from `t`, the next round 1.5 s after it returns.
    void startLoadingEnding(float t);

    VortelGameDirector* director_ = nullptr;
    EndlessRoundWinDialogInfo info_;
    bool shown_ = false;
    bool claimable_ = false;
    float totalScoreY_ = 0.0f;
    EndlessGiftBox giftBox_;
    engine::LabelBMFont* giftMessage_ = nullptr;
    engine::Sprite* loadingLabel_ = nullptr;
};
