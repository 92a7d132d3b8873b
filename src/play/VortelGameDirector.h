#pragma once

#include "src/foundation/AndroidBackKeyGuard.h"
#include "src/foundation/DeferredCallQueue.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/PowerUpType.h"
#include "src/foundation/StoreDialogSource.h"
#include "src/foundation/VideoAdsDialogSource.h"
#include "src/gameui/FlyPowerUpIconHost.h"

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

#include <functional>
#include <memory>

namespace engine {
class Node;
class Sprite;
} // namespace engine
class BallsPool;
class CheerUpManager;
class EndlessModeDirector;
class FlyPowerUpIconManager;
class GameFailDialog;
class GameStoreDialog;
class GameWinDialog;
struct GameWinDialogInfo;
class InGameNotificationManager;
class LevelLoader;
class LevelStartAnimator;
class NewUserGuideManager;
class PlaySceneButtonsManager;
class PowerUpWithVideoAdsDialog;
class SalesPromotionDialog;
class SalesPromotionDialogPackageOne;
class SalesPromotionDialogPackageThree;
class SalesPromotionDialogPackageTwo;
class SalesPromotionDialogSinglePowerUp;
class SlideInMessageManager;
struct Vector;
class VortelGameRoom;
class VortelGameScene;

// The controller of one play scene: it owns the room and the in-play managers, starts the
// level, routes every touch, keeps the pause flag and runs the deferred-call queue that all
// timed play flow goes through. The play scene creates it and deletes it.
class VortelGameDirector : public FlyPowerUpIconHost {
public:
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kResumeDelay = 0.2f;
    static constexpr float kFailSoundDelay = 0.5f;
    static constexpr float kFailDialogDelayAfterSound = 0.5f;
    static constexpr float kSkullFailDialogDelay = 1.0f;
    static constexpr float kLockInfoBackKeyDelay = 0.5f;

    explicit VortelGameDirector(VortelGameScene* scene);
    ~VortelGameDirector() override;
    VortelGameDirector(const VortelGameDirector&) = delete;
    VortelGameDirector& operator=(const VortelGameDirector&) = delete;

    // Called by the play scene in this order.
    void initialize();
    // The room and the skull steps of initialize on their own.
    void createGameRoom();
    // The room is as wide as the window, unless the window is too short for a room of that
    // width to keep the shooter's ring and the buttons beside it (shooterRowHalfHeight above
    // and below their centre) whole: then the widest room that does.
    static float getRoomSceneWidthForWindow(const engine::Size& window, float shooterRowHalfHeight);
    void createPopUpSkull();
    float getRoomHeightInScene() const;
    void initializeGameRoom();
    void startGame();

    // The room and the level-start animation unless paused, then always the queue.
    void tick(float dt);

    void runInFuture(std::function<void()> callback, float delay) override;
    // The play scene's dialog node.
    void addFlyIcon(engine::Node* icon) override;
    void tickQueuedFunctions(float dt);
    DeferredCallQueue& getQueue() { return queue_; }

    // Points in the play layer's coordinates.
    void onTouchBegan(const engine::Vec2& point);
    void onTouchMoved(const engine::Vec2& point);
    void onTouchEnded(const engine::Vec2& point);
    void onTouchCanceled();
    void tryToHideSlideInMessageBarAndResume();

    void onPauseButtonClicked();
    void resumeWhenConfigButtonsAreHidden();
    void resumeWhenEndlessQuitConfirmDialogIsHidden();
    void onBackButtonClicked();
    bool isPaused() const { return paused_; }

    // Reports from the room and the plate.
    void onPlateIsShownUp();
    void onShootBallHitHexagon();
    void onEndlessModeRoundWin();
    void enableVortelWindButton();
    void onClassicGameWin();
    void onBallHitWallOrShooter(const engine::Vec2& point, const Vector& direction);
    void onBallHitSkullBall(const engine::Vec2& point);
    void deactivateCollisionSparks();
    // False, and the plate left empty, when the level cannot be played.
    bool loadEndlessModeLevelData(int index);
    bool isLevelPlayable() const { return levelPlayable_; }
    bool shouldShowNewUserGuideInCurrentLevel() const;
    void onGameWinDialogIsShownUp();

    // Power-up clicks from the HUD. A locked power-up slides in its lock information and
    // pauses until the next touch end or the back key; an empty one opens the store.
    void onVortelWindButtonClicked();
    void onLaserAimButtonClicked();

    // Win scoring; the stars are the ones the progress bar lit.
    static int calculateScores(int initialBalls, int shots, int stars);
    // Returns the stars.
    int getCurrentRoundScoreAndStars(int& score, int& stars) const;

    // What the win and endless dialogs hand back.
    void onGetBonusVortelWindsWhenGameWin(int n, const engine::Vec2& from, float scale);
    void onGetBonusLaserAimsWhenGameWin(int n, const engine::Vec2& from, float scale);
    void onVortelWindIsJustUnlocked();
    void onLaserAimIsJustUnlocked();

    void onGameFailDialogClosed();
    // The three-star flag for the rating prompt, then the dialog.
    void showClassisGameWinDialog(const GameWinDialogInfo& info);
    // The classic fail event with the stars lit now.
    void logGameFailEvent();
    void restartGameFromGameFailDialog();

    // The store, the video offer and what they grant. Icon points in world coordinates.
    void showGameStoreDialog(StoreDialogSource source);
    void onGetNewVortelWinds(int n);
    void onGetNewLaserAims(int n);
    void flyIconToSceneButton(PowerUpType type, const engine::Vec2& from, float scale);
    void flyIconFromStoreButtonToSceneButton(int i);
    // The Target icon from the window centre to the HUD, with nothing done on arrival.
    void testFlyPowerUpIcon();
    // The offer rules; the level-start and fail ones log why they say no.
    bool shouldShowPowerUpWithVideoAdsDialogWhenLevelStart() const;
    bool shouldShowPowerUpWithVideoAdsDialogWhenFailDialogClosed() const;
    bool shouldShowPowerUpWithVideoAdsDialogWhenStoreDialogClosed() const;
    void showPowerUpWithVideoAdsDialog(VideoAdsDialogSource source);
    void callBackWhenGetPowerupFromVideoAds();
    void activatePowerUpWhenVideoAdsDialogClosed(PowerUpType type);
    // 6 ("Unknown") for a store not opened for a missing power-up or a save.
    VideoAdsDialogSource getVideoAdsDialogSourceFromStoreDialogSource() const;
    PowerUpWithVideoAdsDialog* getPowerUpWithVideoAdsDialog() const { return videoDialog_; }
    // The discounted offers that may follow the store; each is made on first use.
    void showSalesPromotionPackageOneDialog();
    void showSalesPromotionPackageTwoDialog();
    void showSalesPromotionPackageThreeDialog();
    void resumeGameWhenSalesPromotionDialogClosed();
    // Gives the fail dialog its touch back when it lies below, else resumes play.
    void resumeGame();
    void resumeGameWhenVideoAdsDialogClosed();
    SalesPromotionDialogPackageOne* getSalesPromotionPackageOneDialog() const { return promotionOne_; }
    SalesPromotionDialogPackageTwo* getSalesPromotionPackageTwoDialog() const { return promotionTwo_; }
    SalesPromotionDialogPackageThree* getSalesPromotionPackageThreeDialog() const { return promotionThree_; }

    VortelGameScene* getScene() const { return scene_; }
    VortelGameRoom* getRoom() const { return room_.get(); }
    PlaySceneButtonsManager* getButtonsManager() const { return hud_.get(); }
    float getLaserAimButtonTopPositionY() const;
    NewUserGuideManager* getNewUserGuideManager() const { return guide_.get(); }
    SlideInMessageManager* getSlideInMessageManager() const { return slideInMessages_.get(); }
    InGameNotificationManager* getInGameNotificationManager() const { return notifications_.get(); }
    CheerUpManager* getCheerUpManager() const { return cheerUps_.get(); }
    LevelStartAnimator* getLevelStartAnimator() const { return levelStartAnimator_.get(); }
    GameWinDialog* getGameWinDialog() const { return winDialog_; }
    GameFailDialog* getGameFailDialog() const { return failDialog_; }
    GameStoreDialog* getGameStoreDialog() const { return storeDialog_; }
    EndlessModeDirector* getEndlessModeDirector() const { return endlessDirector_.get(); }
    int getSaveMeCount() const { return saveMeCount_; }
    int getVortelWindUses() const { return vortelWindUses_; }
    bool isFailing() const { return failing_; }

private:
    void createGameWinDialog();
    void createGameFailDialog();
    void createGameStoreDialog();
    void setGameWinDialogCallbacks();
    void setGameFailDialogCallbacks();
    void onGameStartStep();
    void openStoreForEmptyPowerUp(StoreDialogSource source);
    void onStorePackButtonClicked(int i);
    void onGameStoreDialogClosed();
    void onVideoAdsDialogClosed();
    void onVideoAdsButtonClicked();
    void addSalesPromotionDialog(SalesPromotionDialog* dialog);
    // Close and buy callbacks of an offer; `grant` hands the pack out and flies its icons.
    template <typename Dialog>
    void setSalesPromotionDialogCallbacks(Dialog* dialog, std::function<void()> showGrant);
    void setSinglePowerUpOfferCallbacks(SalesPromotionDialogSinglePowerUp* dialog);
    // Scene and mask back, unpaused, HUD touch on.
    void resumePlay();
    void pauseForLockInfoMessage();
    // Mask out at once, play back 0.2 s later.
    void fadeOutMaskAndResume(bool enableHudTouch);
    void popUpSkull(const engine::Vec2& scenePoint);
    // False when the level is already failing.
    bool startFailing();
    // A VortelWind carries play on: the mask goes and a later hit may fail again.
    void onVortelWindStarts();
    void onFailDialogPlayOn();
    void continueWithVortelWind(bool countsAsSaveMe, bool consumesStored, bool usesFreeSave);
    StatisticsManager::ClassicLevelEndEventInfo levelEndEventInfo(int stars) const;
    bool isTouchBlocked() const;
    bool isGuideActive() const;
    bool isEndlessMode() const;
    int currentLevel() const;

    VortelGameScene* scene_;
    DeferredCallQueue queue_;
    GameStoreDialog* storeDialog_ = nullptr;
    GameFailDialog* failDialog_ = nullptr;
    GameWinDialog* winDialog_ = nullptr;
    SalesPromotionDialogPackageOne* promotionOne_ = nullptr;
    SalesPromotionDialogPackageTwo* promotionTwo_ = nullptr;
    SalesPromotionDialogPackageThree* promotionThree_ = nullptr;
    PowerUpWithVideoAdsDialog* videoDialog_ = nullptr;
    bool rewardEarned_ = false;
    std::unique_ptr<BallsPool> ballsPool_;
    std::unique_ptr<VortelGameRoom> room_;
    std::unique_ptr<EndlessModeDirector> endlessDirector_;
    bool paused_ = false;
    bool failing_ = false;
    bool levelPlayable_ = false;
    std::unique_ptr<LevelLoader> levelLoader_;
    std::unique_ptr<LevelStartAnimator> levelStartAnimator_;
    std::unique_ptr<PlaySceneButtonsManager> hud_;
    std::unique_ptr<FlyPowerUpIconManager> flyIcons_;
    std::unique_ptr<InGameNotificationManager> notifications_;
    std::unique_ptr<SlideInMessageManager> slideInMessages_;
    std::unique_ptr<NewUserGuideManager> guide_;
    std::unique_ptr<CheerUpManager> cheerUps_;
    int vortelWindUses_ = 0;
    int saveMeCount_ = 0;
    engine::Sprite* popUpSkull_ = nullptr;
    AndroidBackKeyGuard lockInfoGuard_;
};
