#pragma once

#include "engine/math/Vec2.h"
#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/gameui/UIBaseScene.h"

#include <array>
#include <vector>

namespace engine {
class ActionInterval;
class LabelBMFont;
class Node;
class Scene;
class Sprite;
class Touch;
} // namespace engine

// The daily fortune wheel (scene 5): spends the daily free gift on one spin of eight cells,
// picked by weighted chance, and grants the landing cell's power-ups. With a rewarded video
// ready when the scene opens (and ads not removed) the spin needs a video that paid its reward.
class FortuneWheelScene : public UIBaseScene {
public:
    enum BonusType : int {
        LaserAim = 0,
        VortelWind = 1,
        None = 2,
    };

    struct CellInfo {
        BonusType prize = None;
        int count = 1;
        float probability = 0.1f;
        // The icon's displayed scale: its own times the wheel's.
        float iconScale = 1.0f;
        // In the wheel picture's coordinates.
        engine::Vec2 iconPosition;
    };
    static constexpr int kCellCount = 8;

    static engine::Scene* scene();

    FortuneWheelScene();
    ~FortuneWheelScene() override;

    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // The first cell whose running sum of probabilities is above x (0 <= x < 1); cell 0 when none is.
    int pickCell(float x) const;

    const std::array<CellInfo, kCellCount>& getCells() const { return cells_; }
    engine::Sprite* getWheelBody() const { return wheelBody_; }
    engine::Sprite* getWheelButton() const { return wheelButton_; }
    engine::Sprite* getVortelWindCounterIcon() const { return vortelWindIcon_; }
    engine::Sprite* getLaserAimCounterIcon() const { return laserAimIcon_; }
    engine::LabelBMFont* getVortelWindCountLabel() const { return vortelWindCountLabel_; }
    engine::LabelBMFont* getLaserAimCountLabel() const { return laserAimCountLabel_; }
    engine::LabelBMFont* getVideoHintLabel() const { return videoHintLabel_; }
    // The icon of a cell on the wheel, or null for a cell without a prize.
    engine::Sprite* getCellIcon(int cell) const { return cellIcons_[cell]; }
    bool isVideoMode() const { return videoMode_; }
    int getLandingCell() const { return landingCell_; }
    float getWheelRotation() const { return wheelRotation_; }
    // The angle and duration of the spin that is running (or ran last).
    float getLastSpinDelta() const { return lastSpinDelta_; }

private:
    void initializeCellInfos();
    using UIBaseScene::addBackgroundImage;
    // The wheel's own background.
    void addBackgroundImage();
    void addTitle();
    void addAssetsSprites();
    void addWheel();
    void addWheelAssetsSprites();
    void addAssetAndCountToWheel(BonusType type, int count, int cell);
    void addMessageLabels();

    void updateWheelButtonState(const engine::Vec2* point, bool released);
    void updateBackButtonState(const engine::Vec2* point, bool released);
    void onWheeButtonPressed();
    void onVideoClosed();
    void rotateWheelRandomly();
    void onRotationStopped();
    void flyIconToTarget(engine::Sprite* sprite, const engine::Vec2& target, float scale);
    void onIconReachedTarget();
    static void updateAssetCountLabel(engine::LabelBMFont* label, int count);
    void backToPreviousScene();
    void backToPreviousSceneLater();

    engine::Vec2 wheelCenter_;
    engine::Sprite* wheelBody_ = nullptr;
    float wheelHeight_ = 0;
    engine::Sprite* wheelButton_ = nullptr;
    bool videoMode_ = false;
    int landingCell_ = 0;
    float wheelRotation_ = 0;
    float lastSpinDelta_ = 0;
    std::array<CellInfo, kCellCount> cells_;
    std::array<engine::Sprite*, kCellCount> cellIcons_{};
    engine::Sprite* vortelWindIcon_ = nullptr;
    engine::Sprite* laserAimIcon_ = nullptr;
    engine::LabelBMFont* vortelWindCountLabel_ = nullptr;
    engine::LabelBMFont* laserAimCountLabel_ = nullptr;
    engine::LabelBMFont* videoHintLabel_ = nullptr;
    engine::LabelBMFont* noVideoLabel_ = nullptr;
    bool rewarded_ = false;
    AndroidBackKeyGuard backKeyGuard_;

public:
    // An item-drop game on the wheel that nothing plays: its hooks are empty but for the count
    // of dropped items, which gives touches back once the target is reached.
    void addBonusSprites() {}
    void collectOrDropItem() {}
    void updateNeedCoinsCount() {}
    void updateBonusItemsCount() {}
    void onItemIsDroppedOrCollected();
    // Both counters show the stored counts.
    void updateAssetsCountLabels();
    // Turns the wheel by `angle` degrees as a spin does, with the spin's end.
    void rotateWheelBody(float angle);
    // Out, in, out, in: 0.5 s each.
    static engine::ActionInterval* getBlinkAction();

private:
    std::vector<engine::Node*> droppedItems_;
    int dropTargetCount_ = 1;
    int droppedItemsCount_ = 0;
    engine::Vec2 itemDropStart_;
    engine::Vec2 itemDropTarget_;
};
