#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/CallbackHolder.h"
#include "src/foundation/PowerUpType.h"
#include "src/foundation/StoreDialogSource.h"
#include "src/foundation/StoreItemType.h"
#include "src/gameui/UIDialogLayer.h"

#include "engine/math/Vec2.h"

#include <functional>
#include <vector>

namespace engine {
class LabelBMFont;
}
class VortelGameDirector;

// The in-play power-up store: VortelWind packs on the left, laser-aim packs on the right, each
// with its icon, amount and price. A pack click only reports its index; the director decides
// what it grants. The layout and the no-ads labels are those of the moment of construction.
class GameStoreDialog : public UIDialogLayer {
public:
    static constexpr int kPackButtons = 8;
    static constexpr float kPackButtonScale = 0.8f;
    static constexpr float kIconScale = 0.65f;
    static constexpr float kPressedFactor = 0.95f;
    static constexpr float kTouchDelay = 0.5f;
    static constexpr float kHideDuration = 0.3f;
    static constexpr float kPanelInvisibleDelay = 0.5f;

    GameStoreDialog();
    ~GameStoreDialog() override;

    void setDirector(VortelGameDirector* director) { director_ = director; }
    void showUpDirectly(StoreDialogSource source);
    void showUpFromGameFailDialog();
    void hide();
    bool isShown() const { return shown_; }
    void enableTouch() { touchDisabled_ = false; }
    void disableTouch() { touchDisabled_ = true; }

    void setCallbackWhenPurchaseButtonClicked(std::function<void(int)> callback);
    // Adds pack i's amount of its power-up and logs it as bought; nothing outside 0-7.
    void giveItemToPlayerWhenPurchaseSuccess(int i);
    void hideAdsLabels();

    static int getItemCountOfButton(int i);
    static StoreItemType getIAPTypeOfButton(int i);
    static PowerUpType getPowerUpTypeOfButton(int i);
    static bool isLollipopButton(int i);
    // Where pack i's icon stands when the store is up, and how large it is there.
    engine::Vec2 getButtonIconPositionInWorld(int i) const;
    float getButtonIconScaleInWorld(int i) const;

    StoreDialogSource getSource() const { return source_; }
    bool isPackButtonClicked() const { return packButtonClicked_; }
    void clearPackButtonClicked() { packButtonClicked_ = false; }

    engine::Sprite* getPackButton(int i) const { return packButtons_[i]; }
    engine::LabelBMFont* getPriceLabel(int i) const { return priceLabels_[i]; }
    const std::vector<engine::Sprite*>& getAdsLabels() const { return adsLabels_; }
    float getVortelWindColumnX() const { return vortelWindColumnX_; }
    float getLaserAimColumnX() const { return laserAimColumnX_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // The no-ads labels and the prices of the first unlocked column only (VortelWind, else
    // laser aim, else nothing).
    void addNoAdsLabels();
    void updatePriceLabels();

private:
    void showUp();
    void computePositions(bool adsRemoved);
    void addPanelSprite(const char* frame, const engine::Vec2& position, float scale, int z = 0);
    void addBackground();
    void addShelter();
    void addColumnHeadings();
    void addPackButtons(int first, bool unlocked, float columnX);
    // Icon and amount on each of the column's four buttons; grey icons for a locked power-up.
    void addPowerUpIcons(int first, bool unlocked);
    void addNoAdsLabels(float columnX);
    void updatePriceLabels(int first);
    static int firstUnlockedColumn();
    void updatePackButtonLooks(const engine::Vec2& point);

    VortelGameDirector* director_ = nullptr;
    bool shown_ = false;
    bool touchDisabled_ = false;
    float vortelWindColumnX_ = 0.0f;
    float laserAimColumnX_ = 0.0f;
    float headerY_ = 0.0f;
    float rowY_[4] = {};
    engine::Sprite* packButtons_[kPackButtons] = {};
    engine::Vec2 iconWorldPositions_[kPackButtons];
    float iconWorldScales_[kPackButtons] = {};
    std::vector<engine::Sprite*> adsLabels_;
    engine::LabelBMFont* priceLabels_[kPackButtons] = {};
    StoreDialogSource source_ = StoreDialogSourceNone;
    bool packButtonClicked_ = false;
    AndroidBackKeyGuard backKeyGuard_;
    CallbackHolder<int> callBackOnClickPurchaseButton_;
};
