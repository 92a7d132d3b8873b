/*
 * Gives play screens their combo arithmetic and the handling of the pause and remove-ads buttons.
 * Button presses run their handlers after a short delay through runLater. A release on pause, a
 * remove-ads press and the app going to the background all lead to the virtual onGamePaused, which
 * does nothing until a subclass overrides it. Sprites may be absent, so pointers are tested before
 * use.
 */
#include "src/menus/GameBaseScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/events/NotificationCenter.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "src/router/GameManager.h"
#include "src/router/GameServices.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kTopComboLevel = 8;
constexpr float kButtonDelay = 0.2f;
} // namespace

GameBaseScene::GameBaseScene() = default;

GameBaseScene::~GameBaseScene()
{
    // The notification centre is shared, so it must forget this scene before the object is gone.
    engine::NotificationCenter::sharedInstance()->removeAllObservers(this);
}

void GameBaseScene::resetCombo()
{
    comboLevel_ = -1;
}

void GameBaseScene::onCombo()
{
    // Levels run from -1, no combo, to 8, where the bonus stops growing.
    comboLevel_ = std::min(comboLevel_ + 1, kTopComboLevel);
    updateComboBonus();
}

void GameBaseScene::decreaseComboLevel()
{
    comboLevel_ = comboLevel_ >= 0 ? comboLevel_ - 1 : -1;
    updateComboBonus();
}

// 2 to the level, truncated, so level -1 gives no bonus.
void GameBaseScene::updateComboBonus()
{
    // The cast comes before the multiplication: at level -1, 0.5 becomes 0, while multiplying
    // first would give 50. Level 3 gives 800 and level 8 gives 25600.
    comboBonus_ = static_cast<int>(std::pow(2.0, comboLevel_)) * 100;
}

void GameBaseScene::showPausePressedButton()
{
    if (pausePressedButton_ != nullptr)
        pausePressedButton_->setVisible(true);
    if (pauseButton_ != nullptr)
        pauseButton_->setVisible(false);
}

void GameBaseScene::showPauseUnpressedButton()
{
    if (pausePressedButton_ != nullptr)
        pausePressedButton_->setVisible(false);
    if (pauseButton_ != nullptr)
        pauseButton_->setVisible(true);
}

// The call goes through a member pointer, so a virtual such as onGamePaused still reaches the
// subclass's override.
void GameBaseScene::runLater(void (GameBaseScene::*operation)())
{
    runAction(engine::Sequence::create({engine::DelayTime::create(kButtonDelay),
                                        engine::CallFunc::create([this, operation] { (this->*operation)(); })}));
}

void GameBaseScene::updatePauseButtonState(const engine::Vec2* point, bool isRelease)
{
    if (pauseButton_ == nullptr)
        return;
    const bool inside = point != nullptr && pauseButton_->boundingBox().containsPoint(*point);
    // Sliding off the button restores its normal look without pausing; only a release inside does
    // both.
    if (!inside || isRelease) {
        showPauseUnpressedButton();
        if (inside)
            runLater(&GameBaseScene::onGamePaused);
        return;
    }
    showPausePressedButton();
}

void GameBaseScene::checkRemoveAdsButtonState(const engine::Vec2* point)
{
    if (removeAdsButton_ != nullptr && removeAdsButton_->isVisible() && point != nullptr &&
        removeAdsButton_->boundingBox().containsPoint(*point))
        runLater(&GameBaseScene::onBannerRemoveAdsButtonClicked);
}

void GameBaseScene::onBannerRemoveAdsButtonClicked()
{
    GameManager::services().showRatingTaskAlertView();
    onGamePaused();
}

void GameBaseScene::showBannerRemoveAdsButton(float a, float b, float c)
{
    if (a < 0 || b < 0 || c < 0 || removeAdsButton_ == nullptr || removeAdsCompanion_ == nullptr)
        return;
    setRemoveAdsVisible(true);
    removeAdsButton_->setPosition(engine::Vec2(a, c));
    removeAdsCompanion_->setPosition(engine::Vec2(a, c));
}

void GameBaseScene::onBannerAdsViewShowsUp(engine::Ref*)
{
    float a = -1;
    float b = -1;
    float c = -1;
    GameManager::services().getCurrentBannerAdsInfo(a, b, c);
    // A value still at its starting -1 was not filled in, and the button is then left as it was.
    if (a != -1 && b != -1 && c != -1)
        showBannerRemoveAdsButton(a, b, c);
}

void GameBaseScene::setRemoveAdsVisible(bool visible)
{
    for (engine::Sprite* sprite : {removeAdsButton_, removeAdsCompanion_})
        if (sprite != nullptr)
            sprite->setVisible(visible);
}

void GameBaseScene::hideBannerRemoveAdsButton()
{
    setRemoveAdsVisible(false);
}

void GameBaseScene::onRemoveAdsTaskIsFinished(engine::Ref*)
{
    setRemoveAdsVisible(false);
}

void GameBaseScene::onAppEnterBackground(engine::Ref*)
{
    // A game that is already paused must not be paused a second time.
    if (!isGamePaused_)
        onGamePaused();
}

void GameBaseScene::deleteAnimation(engine::Animation*& animation)
{
    if (animation == nullptr)
        return;
    // Gives up the reference held through this pointer; nulling it makes a repeated call do
    // nothing.
    animation->release();
    animation = nullptr;
}
