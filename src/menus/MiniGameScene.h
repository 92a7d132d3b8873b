#pragma once

#include "src/gameui/WindowMask.h"
#include "src/menus/GameBaseScene.h"
#include "src/menus/MiniGameSceneAlertDialogDelegate.h"
#include "src/menus/MiniGameSceneConfirmDialogDelegate.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class ActionInterval;
class Animation;
class Node;
class ParticleSystem;
class Sprite;
} // namespace engine
class AlertDialogLayer;
class ConfirmDialogLayer;

// Kinds of item a concrete mini game drops.
enum DropItemType : int {};

// The base of a coin-dropping mini game: the spinning coin and five coin sprites, coins in
// flight, per-game statistics for a timed event, its own black mask, the too-few-coins alert
// whose store button leaves for the old store, and the pop-up of a collected item.
class MiniGameScene : public GameBaseScene {
public:
    static constexpr int kCoinSpriteCount = 5;

    MiniGameScene();
    ~MiniGameScene() override;

    void onGamePaused() override;
    void onBackFromPauseDialog() override;
    void onClickedNextLevelButton() override;
    virtual void onAllCoinsAreDropped() {}
    virtual void onItemDroppedToTargetPos(engine::Node*) {}
    virtual void onAlertDialogOkButtonPressed();
    virtual void onAlertDialogStoreButtonPressed();
    virtual void onConfirmDialogYesButtonClicked();
    virtual void onConfirmDialogNoButtonClicked();

    void createCoinDroppingAnimations();
    void onCoinIsDropped(engine::Sprite* sprite);
    // Its sparks fade out, and a second later it leaves its parent.
    void onCoinParticleReachedTarget(engine::ParticleSystem* particle);
    void hideParticle(engine::ParticleSystem* particle);
    // Pops a collected item up, shakes it sideways by `step` while it drifts up, fades it out.
    void showPopupSprite(engine::Sprite* sprite, float step);
    void onPopupItemFadedOut(engine::Node* node);
    void createBlackMask();
    void showBlackMask();
    void hideBlackMask();
    void fadeOutBlackMask();
    void showNotEnoughCoinsAlertDialog();
    void resetUserStatistics();
    void logGameStartUserStatistics();
    void logGameEndUserStatistics();
    void deleteCoinDropImages();
    void deleteCoinDropParticles();

    // Left to a concrete game.
    void showGamePauseDialog() {}
    void showGameLoseDialog() {}
    void showGameWinDialog() {}
    void dropCoin() {}
    void collectOneCoin(const engine::Vec2&, const engine::Vec2&) {}
    void collectOneItem(DropItemType, const engine::Vec2&, const engine::Vec2&) {}
    void dropItem(engine::Node*, const engine::Vec2&, const engine::Vec2&) {}

    // The side-to-side moves of a pop-up: eight passes of two 0.1 s moves, 1.6 s in all.
    static engine::ActionInterval* createPopupShake(float step);

    const std::vector<engine::Sprite*>& getCoinSprites() const { return coinSprites_; }
    engine::Animation* getCoinAnimation() const { return coinAnimation_; }
    int getCoinsInFlight() const { return coinsInFlight_; }
    const WindowMask& getBlackMask() const { return blackMask_; }
    AlertDialogLayer* getAlertDialog() const { return alertDialog_; }
    const std::string& getGameStatus() const { return gameStatus_; }
    int getStatLevel() const { return statLevel_; }

protected:
    // A concrete game counts its coins in flight, names its statistics event and keeps the
    // figures that event ends with.
    int coinsInFlight_ = 0;
    std::string gameStatus_ = "unknown";
    int statCoinsGot_ = 0;
    int statBumpersGot_ = 0;
    int statFireBallsGot_ = 0;
    int statCoinsUsed_ = 0;
    std::optional<std::string> statisticsEventName_;

private:
    std::vector<engine::Sprite*> coinSprites_;
    std::vector<engine::ParticleSystem*> coinParticles_;
    engine::Animation* coinAnimation_ = nullptr;
    WindowMask blackMask_;
    int statLevel_ = 0;
    MiniGameSceneAlertDialogDelegate alertDelegate_{this};
    AlertDialogLayer* alertDialog_ = nullptr;
    ConfirmDialogLayer* confirmDialog_ = nullptr;
    MiniGameSceneConfirmDialogDelegate confirmDelegate_{this};
};
