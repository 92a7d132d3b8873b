#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/CallbackHolder.h"
#include "src/foundation/PowerUpType.h"
#include "src/foundation/StoreItemType.h"
#include "src/gameui/DeferredCallHost.h"
#include "src/gameui/UIDialogLayer.h"

#include "engine/math/Vec2.h"

#include <functional>
#include <string>

namespace engine {
class LabelBMFont;
class Sprite;
class Touch;
} // namespace engine

// The base of the discounted-offer dialogs: banner, button slot with the purchase button, a
// discount badge, the old and new counts, a seconds countdown, and the purchase button's
// touch handling. Its hosts (the play director, the promotion scene) drive the buy sequence
// from the purchase callback.
class SalesPromotionDialog : public UIDialogLayer {
public:
    static constexpr float kPurchaseButtonBaseScale = 1.2f;
    static constexpr float kButtonPressedFactor = 0.95f;
    static constexpr float kShowUpDelay = 0.3f;
    static constexpr float kHideDuration = 0.3f;
    static constexpr float kPanelInvisibleDelay = 0.5f;

    SalesPromotionDialog();
    ~SalesPromotionDialog() override;

    void addRemainTimeTitle();
    void addRemainedTimeLabel();
    // A new slash each call; the previous one stays on the panel.
    void addSpecialOfferOldPowerUpCountSlash();

    void setSpecialOfferOldPowerUpCount(int count);
    void setSpecialOfferNewPowerUpCount(int count);
    void setSpecialOfferSinglePowerUpType(PowerUpType type);
    void setSpecialOfferPrice(const std::string& price);
    void setSpecialOfferDiscountValue(int percent);
    void setRemainedTime(int seconds);

    // Needs the remaining-time label; counts on the wall clock.
    void startCountingDown(int seconds);
    void stopCountingDown();
    void tick(float dt);

    // Over the play scene: `onShowUp` runs through the director's queue once the panel is in.
    void showUpAfterStoreDialogIsHidden(DeferredCallHost* director);
    // In the promotion scene, which runs `onShowUp` itself.
    void showUpInPromotionScene();
    void hide();
    bool isShown() const { return isShown_; }

    void setCallbackWhenPurchaseButtonClicked(std::function<void()> callback);
    void disableTouch() { touchBlocked_ = true; }
    void enableTouch() { touchBlocked_ = false; }
    bool isTouchBlocked() const { return touchBlocked_; }
    // `point` in the dialog's coordinates.
    void updateButtonsState(const engine::Vec2& point, bool released);

    virtual void onPurchaseSuccess();
    virtual void beforeShowUp() {}
    virtual void onShowUp();
    virtual void onHidden() {}

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    engine::Sprite* getPurchaseButton() const { return purchaseButton_; }
    engine::LabelBMFont* getPriceLabel() const { return priceLabel_; }
    engine::LabelBMFont* getDiscountLabel() const { return discountLabel_; }
    engine::LabelBMFont* getRemainedTimeLabel() const { return remainedTimeLabel_; }
    engine::LabelBMFont* getOldCountLabel() const { return oldCountLabel_; }
    engine::LabelBMFont* getNewCountLabel() const { return newCountLabel_; }
    engine::Sprite* getOldCountSlash() const { return oldCountSlash_; }
    engine::Sprite* getSinglePowerUpIcon() const { return singlePowerUpIcon_; }
    DeferredCallHost* getDirector() const { return director_; }

    // The event source: the offer's price integer and bonus count joined by "_".
    const std::string& getPackageEventID() const { return packageEventID_; }
    void logClickPurchaseButtonEvent();
    void logPurchaseSuccessEvent();

    static std::string getPowerUpIconFrameName(PowerUpType type);

protected:
    // Fixes the event family and source of the offer being shown.
    void setOfferEvents(const std::string& prefix, int priceInteger, int bonusCount);
    // The show event of the family, then the purchase-item show event.
    void logShowUpEvent();
    // Adds n of a power-up to the player's stock and logs it as bought; other types nothing.
    static void grantPowerUps(PowerUpType type, int n);
    // The base's bookkeeping of a bought offer, plus the ice-break mark for its item.
    void onIceBreakablePurchaseSuccess(StoreItemType item);

    engine::Size panelSize() const;
    float buttonSlotY() const;
    // Children of the panel, at z 0 unless given.
    engine::LabelBMFont* addPanelLabel(const std::string& text, const std::string& font, float scale,
                                       const engine::Vec2& position, int z = 0);
    engine::Sprite* addPanelSprite(const std::string& frame, float scale, const engine::Vec2& position, int z = 0);
    void addTitleOverBanner(const std::string& frame);
    // Removes `slot`'s node from the panel and puts a new one in its place.
    void replacePowerUpIcon(engine::Sprite*& slot, PowerUpType type, float scale, const engine::Vec2& position);
    void replaceCountLabel(engine::LabelBMFont*& slot, int count, float scale, const engine::Vec2& position);

    DeferredCallHost* director_ = nullptr;
    engine::Sprite* topBanner_ = nullptr;
    engine::Vec2 singlePowerUpIconWorldPosition_;
    float singlePowerUpIconScale_ = 1.0f;
    engine::Sprite* bottomButtonSlot_ = nullptr;
    engine::Sprite* oldCountSlash_ = nullptr;
    engine::LabelBMFont* oldCountLabel_ = nullptr;
    engine::Sprite* singlePowerUpIcon_ = nullptr;
    engine::LabelBMFont* newCountLabel_ = nullptr;
    AndroidBackKeyGuard backKeyGuard_;
    bool touchBlocked_ = false;
    bool isShown_ = false;
    engine::LabelBMFont* remainedTimeLabel_ = nullptr;
    CallbackHolder<> callBackOnClickPurchaseButton_;
    engine::Sprite* discountBadge_ = nullptr;
    engine::Sprite* purchaseButton_ = nullptr;
    float purchaseButtonBaseScale_ = kPurchaseButtonBaseScale;
    engine::LabelBMFont* priceLabel_ = nullptr;
    engine::LabelBMFont* discountLabel_ = nullptr;
    double countdownStart_ = 0.0;
    int countdownLength_ = 0;
    int lastShownRemainedSeconds_ = 0;
    std::string eventPrefix_;
    std::string packageEventID_ = "0_0";

private:
    void addTitleBanner();
    void addBottomButtonSlot();
    void addPurchaseButton();
    void addDiscountBadge();
    void pressButtons(const engine::Vec2& point);
    void logOfferEvent(const char* ending) const;
};
