#pragma once

#include "src/foundation/DeferredCallQueue.h"
#include "src/foundation/PowerUpType.h"
#include "src/gameui/FlyPowerUpIconHost.h"
#include "src/gameui/UIBaseScene.h"

#include "engine/math/Vec2.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class LabelBMFont;
class Node;
class Scene;
class Sprite;
} // namespace engine
class FlyPowerUpIconManager;
class SalesPromotionDialogPackageThree;
class SalesPromotionDialogStarterPackage;

// The full-screen promotion offer (scene 7), opened at launch, before a classic level or from
// a starter-pack button: one offer dialog over a background and the player's two power-up
// counters. It leaves for the scene that fits the way it was entered.
class SalesPromotionScene : public UIBaseScene, public FlyPowerUpIconHost {
public:
    enum ShowUpFrom {
        kShowUpFromLaunchUp = 0,
        kShowUpFromBeforeEnterLevel = 1,
        kShowUpFromLeaderboardStarterPack = 2,
        kShowUpFromLevelSelectStarterPack = 3
    };
    static constexpr float kShowUpDelay = 1.0f;
    static constexpr float kLeaveAfterCloseDelay = 0.3f;
    static constexpr float kLeaveAfterStarterPackCloseDelay = 0.5f;
    static constexpr float kGrantDelay = 0.1f;
    static constexpr float kLeaveAfterGrantDelay = 1.5f;

    static engine::Scene* sceneAtLaunchUp();
    static engine::Scene* sceneBeforeEnterLevel();
    static engine::Scene* sceneFromLeaderboardDialogStarterPack();
    static engine::Scene* sceneFromLevelSelectSceneStarterPack();

    explicit SalesPromotionScene(ShowUpFrom from);
    // Pending deferred calls are dropped without running.
    ~SalesPromotionScene() override;

    // The dialogs' timed steps and the end of an icon flight; run by the per-frame tick.
    void runInFuture(std::function<void()> callback, float delay) override;
    void tickQueuedFunctions(float dt);

    void addFlyIconToScene(engine::Node* sprite);
    void addFlyIcon(engine::Node* icon) override { addFlyIconToScene(icon); }
    // Flies the power-up's icon from `from` (world points) to its counter, which shows the
    // new count on arrival; other types fly nothing.
    void flyIconToSceneButton(PowerUpType type, const engine::Vec2& from, float scale);
    void updateVortelWindCountLabel();
    void updateLaserAimCountLabel();

    ShowUpFrom getShowUpFrom() const { return showUpFrom_; }
    // The starter offer's source in its events: 0 from the leaderboard, 1 from the level map,
    // -1 for the other ways in.
    int getStarterPackStatisticShowUpSourceValue() const;
    void setShowUpBeforeEnterClassicLevel();
    SalesPromotionDialogPackageThree* getPackageThreeDialog() const { return packageThreeDialog_; }
    SalesPromotionDialogStarterPackage* getStarterPackDialog() const { return starterPackDialog_; }
    engine::Sprite* getVortelWindIcon() const { return vortelWindIcon_; }
    engine::Sprite* getLaserAimIcon() const { return laserAimIcon_; }
    engine::LabelBMFont* getVortelWindCountLabel() const { return vortelWindCountLabel_; }
    engine::LabelBMFont* getLaserAimCountLabel() const { return laserAimCountLabel_; }

    // The background picture of the world of classic level `level` (0-based).
    static std::string backgroundFileForLevel(int level);

private:
    void tick(float dt);
    void createPackageThreeDialog();
    void createStarterPackDialog();
    void createPowerUpCounters();
    void showUp();
    // The buy sequence: at once the click, and the purchase with its goods in one settings
    // write; `kGrantDelay` later the grant's sound and event, then `afterGrant`.
    template <typename Dialog>
    void runPurchase(Dialog* dialog, std::function<void()> afterGrant);
    // The back key counts again and the scene leaves, `delay` from now.
    void leaveAfterPurchase(float delay);
    void onPackageThreePurchased();
    void onStarterPackPurchased();
    void leave();

    ShowUpFrom showUpFrom_;
    DeferredCallQueue queue_;
    std::unique_ptr<FlyPowerUpIconManager> flyIcons_;
    engine::Node* dialogNode_ = nullptr;
    SalesPromotionDialogPackageThree* packageThreeDialog_ = nullptr;
    SalesPromotionDialogStarterPackage* starterPackDialog_ = nullptr;
    engine::Sprite* vortelWindIcon_ = nullptr;
    engine::Sprite* laserAimIcon_ = nullptr;
    engine::LabelBMFont* vortelWindCountLabel_ = nullptr;
    engine::LabelBMFont* laserAimCountLabel_ = nullptr;
};
