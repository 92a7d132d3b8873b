#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/DeferredCallQueue.h"
#include "src/menus/DailyFreeGiftObserver.h"
#include "src/gameui/SlideInMessageHost.h"
#include "src/gameui/UIBaseScene.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class LabelBMFont;
class LayerColor;
class ParticleSystem;
class Scene;
class Sprite;
class Touch;
} // namespace engine
class AlertDialogLayer;
class GameLevelCell;
class GameLevelsDataSource;
class GameLevelsViewDelegate;
class TableView;
class VerticalScrollBar;
class GameLevelSelectSceneControlLayer;
class GrayscaleSprite;
class LevelMapScrollView;
class SalesPromotionStarterPackButton;

// Classic-mode level selection (scene 1): the world map over a blue ground, and a top bar with
// the back button, the stars count, the "Free Gift" wheel button with its countdown and glows,
// and the starter-pack button. Every way out goes through GameManager.
class GameLevelSelectScene : public UIBaseScene, public DailyFreeGiftObserver, public SlideInMessageHost {
public:
    static engine::Scene* scene();
    // The picture files its build loads besides its atlases (fonts for their pages).
    static std::vector<std::string> pictureFiles();

    GameLevelSelectScene();
    ~GameLevelSelectScene() override;

    void onEnterTransitionDidFinish() override;
    void visit() override;
    void tick(float dt);
    void runInFuture(DeferredCallQueue::Callback callback, float delay)
    {
        queuedFunctions_.runInFuture(std::move(callback), delay);
    }
    void tickQueuedFunctions(float dt) { queuedFunctions_.tickQueuedFunctions(dt); }

    void onBackbuttonPressed();
    void onWheelButtonPressed();
    void onStarterPackButtonPressed();
    engine::Sprite* getStarterPackButton() const;
    bool isTouchProcessedByControlLayer(const engine::Touch* touch) const;
    // The older list-style selection in place of the map: a full-window table of levels with a
    // lock banner over the next world's first level, a cover over the top and a scroll bar.
    void addLevelsTableView();
    void addTopHalfTransparentCover();
    void addScrollBar();
    void updateScrollBar();
    float getLevelCellHeight() const;
    // Only an unlocked row starts its level.
    void onCellIsTouched(GameLevelCell* cell);
    void startPlayGameLevel(int level);
    // Five coins fly from the coin start to the tapped row; the last one starts its level.
    void dropCoin();
    // Where the next drop's coins fly from and to, and the level the last of them starts.
    void setCoinDrop(const engine::Vec2& start, const engine::Vec2& target, int level);
    const std::vector<engine::Sprite*>& getCoinSprites() const { return coinSprites_; }
    void onCoinIsCollected(engine::Sprite* coin);
    void onParticleReachedTarget(engine::ParticleSystem* particle);
    void showNotEnoughGoldCoinsAlertDialog() {}
    void showLevelLockedAlertDialog() {}
    void onAlertDialogOkButtonClicked();
    void onAlertDialogStoreButtonPressed();
    TableView* getLevelsTableView() const { return levelsTableView_; }
    VerticalScrollBar* getScrollBar() const { return scrollBar_; }
    engine::Sprite* getWorldLockBanner() const { return worldLockBanner_; }
    static constexpr int kDropCoinCount = 5;
    // A touch began anywhere: slide-in message bars go away.
    void onUserBeganTouches();
    // Slide-in message bars lie above everything else of the scene.
    void addMessageBarToScene(engine::Node* sprite) override;

    void activateFortuneWheelButtonAndGlows();
    void createFortuneWheelRemainedTimeLabel();
    void updateFortuneWheelRemainedTimeString();
    // The countdown text for r seconds to the next gift.
    static std::string formatRemainedTime(int seconds);

    void onRemainedDailyGiftUpdated() override;
    void onNextFreeGiftRemainedSecondsUpdated() override;

    float getUnitLength() const { return unitLength_; }
    LevelMapScrollView* getMap() const { return map_; }
    engine::LayerColor* getBackdrop() const { return backdrop_; }
    engine::Sprite* getTopBar() const { return topBar_; }
    engine::Sprite* getWheelButton() const { return wheelButton_; }
    GrayscaleSprite* getGrayWheelButton() const { return grayWheelButton_; }
    engine::LabelBMFont* getRemainedTimeLabel() const { return remainedTimeLabel_; }
    engine::LabelBMFont* getStarsCountLabel() const { return starsCountLabel_; }
    bool isWheelActivated() const { return wheelActivated_; }
    bool doesGiftClockRun() const { return giftClockRuns_; }

private:
    void addBackButtonAndTopBar();
    void addFortuneWheelButton();
    void addStarterPackButton();
    void addStarsCountLabel();
    void onWayPointClicked(int level);

    float unitLength_ = 0;
    engine::LayerColor* backdrop_ = nullptr;
    LevelMapScrollView* map_ = nullptr;
    GameLevelSelectSceneControlLayer* controlLayer_ = nullptr;
    std::vector<engine::Node*> messageBars_;
    engine::Sprite* topBar_ = nullptr;
    float topBarWidth_ = 0;
    float topBarHeight_ = 0;
    engine::Sprite* wheelButton_ = nullptr;
    GrayscaleSprite* grayWheelButton_ = nullptr;
    engine::Sprite* glow1_ = nullptr;
    engine::Sprite* glow2_ = nullptr;
    std::string remainedTimeString_;
    bool giftClockRuns_ = false;
    bool wheelActivated_ = false;
    engine::LabelBMFont* remainedTimeLabel_ = nullptr;
    engine::LabelBMFont* starsCountLabel_ = nullptr;
    SalesPromotionStarterPackButton* starterPackButton_ = nullptr;
    AndroidBackKeyGuard backKeyGuard_;
    DeferredCallQueue queuedFunctions_;

    GameLevelsDataSource* levelsDataSource_ = nullptr;
    GameLevelsViewDelegate* levelsViewDelegate_ = nullptr;
    TableView* levelsTableView_ = nullptr;
    VerticalScrollBar* scrollBar_ = nullptr;
    engine::Sprite* worldLockBanner_ = nullptr;

    engine::Animation* coinAnimation_ = nullptr;
    std::vector<engine::Sprite*> coinSprites_;
    std::vector<engine::ParticleSystem*> coinParticles_;
    engine::Vec2 coinStart_;
    engine::Vec2 coinTarget_;
    int tappedCellIndex_ = -1;
    int collectedCoins_ = 0;
    AlertDialogLayer* notEnoughCoinsAlert_ = nullptr;
    AlertDialogLayer* levelLockedAlert_ = nullptr;
};
