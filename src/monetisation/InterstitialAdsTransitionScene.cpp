/*
 * Waits beneath a full-screen ad and moves on to the next scene when the ad is hidden or the
 * player taps the continue button. The constructor starts a delay for the button and registers two
 * callbacks with AdsManager. If the ad appears, the delay is cancelled and the button hidden; if
 * not, the button turns up when the delay ends. Both ways on run through leave(), which drops the
 * callbacks before it asks GameManager to continue.
 */
#include "src/monetisation/InterstitialAdsTransitionScene.h"

#include "src/foundation/UserDataManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/monetisation/AdsManager.h"
#include "src/router/GameManager.h"
#include "src/router/GameServices.h"
#include "src/widgets/SceneHolding.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/sprites/Sprite.h"

namespace {

// At 8 points per second, the first drift of 8 points takes one second.
constexpr float kSwingAmplitude = 8.0f;
constexpr float kSwingSpeed = 8.0f;

// Puts callbacks that do nothing in place of the scene's own, which hold a pointer to the scene
// and must not outlive it.
void resetAdCallbacks()
{
    AdsManager* ads = AdsManager::sharedInstance();
    ads->setCallbackWhenInterstitialAdsIsDisplayed([] {});
    ads->setCallbackWhenInterstitialAdsIsHidden([] {});
}

} // namespace

engine::Scene* InterstitialAdsTransitionScene::scene()
{
    return sceneHolding<InterstitialAdsTransitionScene>();
}

InterstitialAdsTransitionScene::InterstitialAdsTransitionScene()
{
    // Paired with the purge in the destructor.
    GameManager::sharedInstance()->loadCommonObjectsTextureToCache();
    setTouchEnabled(true);
    // Runs as an action of the scene itself, so stopAllActions in hideContinueButton can cancel
    // it.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kContinueButtonDelay), engine::CallFunc::create([this] { showContinueButton(); })}));
    AdsManager* ads = AdsManager::sharedInstance();
    ads->setCallbackWhenInterstitialAdsIsDisplayed([this] { onInterstitialAdsDisplayed(); });
    ads->setCallbackWhenInterstitialAdsIsHidden([this] { onInterstitialAdsHidden(); });
}

InterstitialAdsTransitionScene::~InterstitialAdsTransitionScene()
{
    resetAdCallbacks();
    GameManager::sharedInstance()->purgeCommonObjectsTextureFromCache();
}

void InterstitialAdsTransitionScene::showContinueButton()
{
    // onInterstitialAdsDismissed stops the button's actions but not the scene's delay, so the
    // delay may still end here afterwards.
    if (dismissed_)
        return;
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    continueButton_ = PlayNodes::sprite("BlueBackButton.png");
    buttonHomePosition_ = engine::Vec2(0.5f * win.width, 0.5f * win.height);
    continueButton_->setPosition(buttonHomePosition_);
    const float width = continueButton_->getContentSize().width;
    // Makes the button 30% of the window's width: in a window 640 wide, a picture 160 wide gets
    // 0.3 * 640 / 160 = 1.2. A picture without width keeps scale 1.
    buttonScale_ = width > 0.0f ? 0.3f * win.width / width : 1.0f;
    setButtonScale(1.0f);
    addChild(continueButton_);
}

void InterstitialAdsTransitionScene::startSwingTheContinueButton()
{
    if (continueButton_ != nullptr)
        startSwingBubbleButton(continueButton_, buttonHomePosition_, [this] { moveContinueButtonRandomly(); });
}

// Passes itself as the completion step, so each move starts the next until the button's actions
// are stopped.
void InterstitialAdsTransitionScene::moveContinueButtonRandomly()
{
    if (continueButton_ != nullptr)
        moveSpriteRandomly(continueButton_, kSwingAmplitude, kSwingSpeed, buttonHomePosition_, -1.0f, -1.0f,
                           [this] { moveContinueButtonRandomly(); });
}

void InterstitialAdsTransitionScene::startSwingBubbleButton(engine::Sprite* sprite, const engine::Vec2& home,
                                                            const std::function<void()>& done)
{
    moveSpriteToPosition(sprite, home + engine::Vec2(0.0f, kSwingAmplitude), kSwingSpeed, -1.0f, done);
}

void InterstitialAdsTransitionScene::onInterstitialAdsDismissed()
{
    if (dismissed_)
        return;
    setTouchEnabled(false);
    if (continueButton_ != nullptr) {
        continueButton_->stopAllActions();
        continueButton_->setVisible(false);
    }
    // Makes a repeated notice do nothing and keeps showContinueButton from creating the button
    // later.
    dismissed_ = true;
}

void InterstitialAdsTransitionScene::onHalvornInterstitialAdsWillDismiss()
{
    if (continueButton_ != nullptr)
        continueButton_->setVisible(false);
}

void InterstitialAdsTransitionScene::onHalvornInterstitialAdsDismissed()
{
    GameManager::services().onHalvornInterstitialAdsClosed();
    isTouchEnabled_ = true;
}

void InterstitialAdsTransitionScene::onHalvornInterstitialAdsPresented()
{
    GameManager::services().onHalvornInterstitialAdsPresented();
}

void InterstitialAdsTransitionScene::onHalvornInterstitialAdsClicked()
{
    GameManager::services().onHalvornInterstitialAdsClicked();
}

// The factor applies to the fitted scale, not to the current one, so repeated presses do not add
// up: with a fitted scale of 1.2, a pressed button has 1.08 and a released one 1.2 again. Needs an
// existing button.
void InterstitialAdsTransitionScene::setButtonScale(float factor)
{
    continueButton_->setScaleX(-factor * buttonScale_);
    continueButton_->setScaleY(factor * buttonScale_);
}

void InterstitialAdsTransitionScene::hideContinueButton()
{
    // Covers an ad that appears before the button does: the pending delay ends with it. A button
    // already on screen is hidden below.
    stopAllActions();
    if (continueButton_ != nullptr)
        continueButton_->setVisible(false);
}

void InterstitialAdsTransitionScene::onInterstitialAdsDisplayed()
{
    // The notice is handled once; the callback for the ad's end stays in place.
    AdsManager::sharedInstance()->setCallbackWhenInterstitialAdsIsDisplayed([] {});
    hideContinueButton();
}

void InterstitialAdsTransitionScene::onInterstitialAdsHidden()
{
    hideContinueButton();
    leave();
    // The spacing of interstitials counts from the end of this one.
    UserDataManager::sharedInstance()->saveInterstitialAdsShowTime();
}

void InterstitialAdsTransitionScene::leave()
{
    // Dropping the callbacks and closing touches first keeps a late notice or a second tap from
    // asking for the next scene again.
    resetAdCallbacks();
    setTouchEnabled(false);
    isTouchEnabled_ = false;
    GameManager::sharedInstance()->continueNextScene();
}

bool InterstitialAdsTransitionScene::onTouchBegan(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_)
        return false;
    if (isTouchedButton(continueButton_, convertTouchToNodeSpace(touch)))
        setButtonScale(kButtonPressedFactor);
    // The touch is taken even when it begins beside the button, since onTouchEnded decides by the
    // point of release alone.
    return true;
}

void InterstitialAdsTransitionScene::onTouchEnded(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_ || !isTouchedButton(continueButton_, convertTouchToNodeSpace(touch)))
        return;
    setButtonScale(1.0f);
    leave();
}
