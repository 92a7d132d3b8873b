#pragma once

#include "src/monetisation/CommonPromotionPackageInfo.h"
#include "src/monetisation/SalesPromotionDialog.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}
class SalesPromotionScene;

// The bonus deal: a pack of one power-up plus a bonus of the same or the other one, for one
// price, over play after the store closed, or in the promotion scene at launch or before the
// first level of a new world. No countdown.
class SalesPromotionDialogPackageThree : public SalesPromotionDialog {
public:
    enum ShowFrom { ForStoreDialog = 0, WhenLaunchUp = 1, BeforeEnterNewLevel = 2 };

    static SalesPromotionDialogPackageThree* createForStoreDialog();
    static SalesPromotionDialogPackageThree* createWhenLaunchUp();
    static SalesPromotionDialogPackageThree* createBeforeEnterNewLevel();

    explicit SalesPromotionDialogPackageThree(ShowFrom from);

    void showUpAfterStoreDialogIsHidden(DeferredCallHost* director);
    void showUpWhenLaunchUp(SalesPromotionScene* scene);
    void showUpWhenFirstTimeEnterNewWorld(SalesPromotionScene* scene);

    void setPriceInDescription(const std::string& price);
    void setPowerUpCountInDescription(PowerUpType base, int baseCount, PowerUpType bonus, int bonusCount);
    void setPowerUpCountInPurchaseButtonSlot(PowerUpType base, int baseCount, PowerUpType bonus, int bonusCount);
    // Until the store reports a price text, looks again every 0.5 s on the host scene's queue.
    void checkPriceFromStore();

    StoreItemType getPurchaseIAPType() const { return info_.offeredItem; }
    PowerUpType getPurchasedBasePowerUpType() const { return info_.basePowerUpType; }
    PowerUpType getPurchasedBonusPowerUpType() const { return info_.bonusPowerUpType; }
    engine::Vec2 getSinglePowerUpIconWorldPosition() const { return singlePowerUpIconWorldPosition_; }
    float getSinglePowerUpIconScale() const { return singlePowerUpIconScale_; }
    engine::Vec2 getBasePowerUpIconWorldPosition() const { return baseIconWorldPosition_; }
    float getBasePowerUpIconScale() const { return baseIconScale_; }
    engine::Vec2 getBonusPowerUpIconWorldPosition() const { return bonusIconWorldPosition_; }
    float getBonusPowerUpIconScale() const { return bonusIconScale_; }
    const CommonPromotionPackageInfo& getPackageInfo() const { return info_; }
    ShowFrom getShowFrom() const { return showFrom_; }
    engine::LabelBMFont* getDescriptionPriceLabel() const { return descriptionPriceLabel_; }
    const std::vector<engine::Node*>& getDescriptionCountNodes() const { return descriptionCountNodes_; }
    const std::vector<engine::Node*>& getSlotCountNodes() const { return slotCountNodes_; }

    void giveItemToPlayerWhenPurchaseSuccess();
    // The icon frame of VortelWind or laser aim; empty for any other type.
    static std::string getPowerUpIconFileName(PowerUpType type);

    void onPurchaseSuccess() override;
    void onShowUp() override;

private:
    static SalesPromotionDialogPackageThree* createFor(ShowFrom from);
    // The title of the show context, the two headings and the fixed description lines.
    void addTitle();
    void addDescriptionTitle();
    void addDescription();
    void showUp();
    void setPriceText(const std::string& price);
    // The icon and count of one power-up of a counts row; other types add nothing.
    engine::Sprite* addCountsPart(std::vector<engine::Node*>& nodes, PowerUpType type, int count,
                                  const engine::Vec2& iconPosition, float countX);

    ShowFrom showFrom_;
    CommonPromotionPackageInfo info_;
    engine::LabelBMFont* descriptionPriceLabel_ = nullptr;
    SalesPromotionScene* hostScene_ = nullptr;
    std::vector<engine::Node*> descriptionCountNodes_;
    std::vector<engine::Node*> slotCountNodes_;
    engine::Vec2 baseIconWorldPosition_;
    engine::Vec2 bonusIconWorldPosition_;
    float baseIconScale_ = 1.0f;
    float bonusIconScale_ = 1.0f;
    engine::Sprite* baseIcon_ = nullptr;
    engine::Sprite* bonusIcon_ = nullptr;
};
