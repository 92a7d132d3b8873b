/*
 * Provides what coin-dropping games share, leaving the rules of play to a derived scene. That
 * scene raises coinsInFlight_ as coins start, and each landing reported to onCoinIsDropped()
 * lowers it until onAllCoinsAreDropped() is called. Statistics run from resetUserStatistics()
 * through the start event to the end event. Dialog answers come back through the delegate members
 * and end in the virtual handlers, which hide the dialog and fade the mask or leave for the store.
 */
#include "src/menus/MiniGameScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "src/router/GameManager.h"
#include "src/router/GameServices.h"
#include "src/foundation/LocalizationManager.h"
#include "src/menus/AlertDialogLayer.h"
#include "src/menus/AnimationsHelper.h"
#include "src/menus/ConfirmDialogLayer.h"
#include "src/widgets/SpriteEx.h"

#include <map>

namespace {
GameServices& application()
{
    return GameManager::services();
}
} // namespace

MiniGameScene::MiniGameScene()
{
    setTouchEnabled(true);
    setAccelerometerEnabled(false);
}

// The coins and the alert were retained when they were made, so the scene has to give them up
// itself. The delegates are members and still exist while this body runs.
MiniGameScene::~MiniGameScene()
{
    deleteAnimation(coinAnimation_);
    deleteCoinDropImages();
    deleteCoinDropParticles();
    deleteSprite(alertDialog_);
    deleteSprite(confirmDialog_);
}

void MiniGameScene::onGamePaused()
{
    isGamePaused_ = true;
}

void MiniGameScene::onBackFromPauseDialog()
{
    // Has to be set before logging, because the end event reports gameStatus_.
    gameStatus_ = "back";
    logGameEndUserStatistics();
}

void MiniGameScene::onClickedNextLevelButton()
{
    GameManager::sharedInstance()->playNextLevelOrBackToLevelSelectionScene();
}

void MiniGameScene::createCoinDroppingAnimations()
{
    deleteAnimation(coinAnimation_);
    coinAnimation_ = AnimationsHelper::createCoinDroppingAnimation();
    // Without the frames there is no coin to drop.
    if (coinAnimation_ == nullptr)
        return;
    for (int i = 0; i < kCoinSpriteCount; ++i) {
        engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("coin_drop01.png");
        // The coin has no parent yet, so this reference keeps it alive until a game adds it, and
        // again after onCoinIsDropped() takes it off its parent.
        coin->retain();
        coinSprites_.push_back(coin);
    }
}

void MiniGameScene::onCoinIsDropped(engine::Sprite* sprite)
{
    sprite->removeFromParentAndCleanup(true);
    // The game must have counted the coin before it lands. With three in flight the count goes 2,
    // 1, 0, and the third landing triggers the call.
    if (--coinsInFlight_ == 0)
        onAllCoinsAreDropped();
}

void MiniGameScene::onCoinParticleReachedTarget(engine::ParticleSystem* particle)
{
    particle->setEndColor(engine::Color4F(0, 0, 0, 0));
    particle->setEndColorVar(engine::Color4F(0, 0, 0, 0));
    // The wait gives sparks already in the air time to die out before the system is taken away.
    particle->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f), engine::CallFunc::create([this, particle] { hideParticle(particle); })}));
}

void MiniGameScene::hideParticle(engine::ParticleSystem* particle)
{
    // Without cleanup the node keeps its actions and scheduled callbacks, unlike a popup item,
    // which is removed for good.
    particle->removeFromParentAndCleanup(false);
}

// Each pass swings out and back by c * step, so the sideways moves cancel out, while the rise of 4
// per move adds up to 64. The direction flips after each pass and c shrinks by ever smaller
// amounts: 5, 4, 3.1, 2.3, 1.6, 1, 0.5, 0.1; the next value is negative and ends the loop.
engine::ActionInterval* MiniGameScene::createPopupShake(float step)
{
    std::vector<engine::FiniteTimeAction*> moves;
    float c = 5;
    float b = 1;
    while (c > 0) {
        moves.push_back(engine::MoveBy::create(0.1f, engine::Vec2(c * step, 4)));
        moves.push_back(engine::MoveBy::create(0.1f, engine::Vec2(-c * step, 4)));
        step = -step;
        c -= b;
        b -= 0.1f;
    }
    return engine::Sequence::create(moves);
}

void MiniGameScene::showPopupSprite(engine::Sprite* sprite, float step)
{
    if (sprite == nullptr)
        return;
    sprite->setScale(0.1f);
    // Growing and fading in run side by side for 0.3 s, and the sequence waits just as long before
    // its part starts. The spawn lasts as long as its longest action, the 2 s fade-out, so the
    // sprite is removed after 2.3 s, when the shake and the shrink are long over.
    sprite->runAction(engine::ScaleTo::create(0.3f, 1.2f));
    sprite->runAction(engine::FadeIn::create(0.3f));
    sprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f),
         engine::Spawn::create(
             {engine::FadeOut::create(2.0f), engine::ScaleTo::create(0.2f, 1.0f), createPopupShake(step)}),
         engine::CallFuncN::create([this](engine::Node* node) { onPopupItemFadedOut(node); })}));
}

void MiniGameScene::onPopupItemFadedOut(engine::Node* node)
{
    node->removeFromParentAndCleanup(true);
}

void MiniGameScene::createBlackMask()
{
    blackMask_.create(this);
}

void MiniGameScene::showBlackMask()
{
    blackMask_.show();
}

void MiniGameScene::hideBlackMask()
{
    blackMask_.hide();
}

void MiniGameScene::fadeOutBlackMask()
{
    blackMask_.fadeOut();
}

// The alert is built on the first call and reused afterwards. Its delegate is a member of this
// scene, which leads the buttons back to the two onAlertDialog handlers.
void MiniGameScene::showNotEnoughCoinsAlertDialog()
{
    if (alertDialog_ == nullptr) {
        engine::Sprite* message = SpriteEx::create(
            LocalizationManager::sharedInstance()->getLevelNeedsCoinsAlertFileBaseName(), true, ".png");
        alertDialog_ = AlertDialogLayer::create(&alertDelegate_, message, true);
        alertDialog_->retain();
        addChild(alertDialog_, 256);
    }
    createBlackMask();
    showBlackMask();
    alertDialog_->popUp();
}

void MiniGameScene::onAlertDialogOkButtonPressed()
{
    if (alertDialog_ != nullptr)
        alertDialog_->hide();
    fadeOutBlackMask();
}

void MiniGameScene::onAlertDialogStoreButtonPressed()
{
    application().switchToNextBannerAdsProvider();
    GameManager::sharedInstance()->gotoGameStoreScene();
}

void MiniGameScene::onConfirmDialogYesButtonClicked()
{
    if (confirmDialog_ != nullptr)
        confirmDialog_->hide();
    fadeOutBlackMask();
}

void MiniGameScene::onConfirmDialogNoButtonClicked()
{
    // Both answers just close the dialog. The call is virtual, so a derived scene that overrides
    // the yes handler changes the answer no as well, unless it overrides both.
    onConfirmDialogYesButtonClicked();
}

// Call this before logGameStartUserStatistics(): the level is read here once, and both events
// report that stored value.
void MiniGameScene::resetUserStatistics()
{
    statCoinsGot_ = 0;
    statBumpersGot_ = 0;
    statFireBallsGot_ = 0;
    statCoinsUsed_ = 0;
    statLevel_ = GameManager::sharedInstance()->getCurrentLevelIndex();
    gameStatus_ = "unknown";
}

void MiniGameScene::logGameStartUserStatistics()
{
    // A game that sets no event name logs nothing at either end.
    if (!statisticsEventName_)
        return;
    application().logEvent(*statisticsEventName_, {{"level", std::to_string(statLevel_)}}, true);
}

void MiniGameScene::logGameEndUserStatistics()
{
    if (!statisticsEventName_)
        return;
    const std::map<std::string, std::string> parameters = {
        {"level", std::to_string(statLevel_)},           {"getCoins", std::to_string(statCoinsGot_)},
        {"useCoins", std::to_string(statCoinsUsed_)},    {"getFireballs", std::to_string(statFireBallsGot_)},
        {"getBumpers", std::to_string(statBumpersGot_)}, {"status", gameStatus_}};
    application().logEndTimedEvent(*statisticsEventName_, parameters);
}

void MiniGameScene::deleteCoinDropImages()
{
    for (engine::Sprite*& coin : coinSprites_)
        deleteSprite(coin);
    // Emptying the list makes a second call harmless, as there is nothing left to delete.
    coinSprites_.clear();
}

void MiniGameScene::deleteCoinDropParticles()
{
    for (engine::ParticleSystem*& particle : coinParticles_)
        deleteSprite(particle);
    coinParticles_.clear();
}
