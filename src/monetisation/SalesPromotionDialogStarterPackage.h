#pragma once

#include "src/monetisation/CommonPromotionPackageInfo.h"
#include "src/monetisation/SalesPromotionDialog.h"

namespace engine {
class LabelBMFont;
class Sprite;
} // namespace engine
class SalesPromotionScene;

// The starter-pack offer in the promotion scene: one power-up with a free bonus that also
// removes ads, and the hours, minutes and seconds left in the current offer window.
class SalesPromotionDialogStarterPackage : public SalesPromotionDialog {
public:
    SalesPromotionDialogStarterPackage();

    // `source`: 0 from the leaderboard, 1 from the level map; the event's "source".
    void showUp(SalesPromotionScene* scene, int source);
    // The time display; the scene calls it every frame.
    void tick(float dt);

    void setExtraPowerUpIconInDescription(PowerUpType type);
    void setExtraPowerUpCountInDescription(int count);

    PowerUpType getPowerUpType() const { return info_.basePowerUpType; }
    StoreItemType getPurchaseIAPType() const { return info_.offeredItem; }
    engine::Vec2 getPowerUpIconWorldPosition() const { return singlePowerUpIconWorldPosition_; }
    float getPowerUpIconScale() const { return singlePowerUpIconScale_; }
    const CommonPromotionPackageInfo& getPackageInfo() const { return info_; }
    engine::LabelBMFont* getTimeLabel(int i) const { return timeLabels_[i]; }
    engine::Sprite* getExtraPowerUpIcon() const { return extraPowerUpIcon_; }
    engine::LabelBMFont* getExtraCountLabel() const { return extraCountLabel_; }

    // Base plus bonus of the offered power-up.
    void giveItemToPlayerWhenPurchaseSuccess();
    // Also ends the starter-pack offer for good.
    void onPurchaseSuccess() override;
    void logClickPurchaseButtonEvent();
    void logPurchaseSuccessEvent();
    // The event's "Items": 0 VortelWind, 1 laser aim, -1 otherwise.
    int getStatisticsPowerUpTypeValue() const;

private:
    void addTitle();
    // The separators and the hours, minutes and seconds labels.
    void addRemainedTimeLabel();
    void addDescription();
    void logStarterPackEvent(const char* name) const;

    engine::LabelBMFont* separatorsLabel_ = nullptr;
    // Hours, minutes, seconds.
    engine::LabelBMFont* timeLabels_[3] = {};
    CommonPromotionPackageInfo info_;
    engine::Sprite* extraPowerUpIcon_ = nullptr;
    engine::LabelBMFont* extraCountLabel_ = nullptr;
    int offerActivationTime_ = 0;
    int lastShownTime_[3] = {};
    int statisticsSource_ = -1;
};
