#include "src/monetisation/InterstitialAdsTransitionScene.h"

#include "src/foundation/UserDataManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/monetisation/AdsManager.h"
#include "src/router/GameManager.h"
#include "src/widgets/SceneHolding.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/sprites/Sprite.h"

namespace {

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
    GameManager::sharedInstance()->loadCommonObjectsTextureToCache();
    setTouchEnabled(true);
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
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    continueButton_ = PlayNodes::sprite("BlueBackButton.png");
    buttonHomePosition_ = engine::Vec2(0.5f * win.width, 0.5f * win.height);
    continueButton_->setPosition(buttonHomePosition_);
    const float width = continueButton_->getContentSize().width;
    buttonScale_ = width > 0.0f ? 0.3f * win.width / width : 1.0f;
    setButtonScale(1.0f);
    addChild(continueButton_);
}

void InterstitialAdsTransitionScene::setButtonScale(float factor)
{
    continueButton_->setScaleX(-factor * buttonScale_);
    continueButton_->setScaleY(factor * buttonScale_);
}

void InterstitialAdsTransitionScene::hideContinueButton()
{
    stopAllActions();
    if (continueButton_ != nullptr)
        continueButton_->setVisible(false);
}

void InterstitialAdsTransitionScene::onInterstitialAdsDisplayed()
{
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
    return true;
}

void InterstitialAdsTransitionScene::onTouchEnded(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_ || !isTouchedButton(continueButton_, convertTouchToNodeSpace(touch)))
        return;
    setButtonScale(1.0f);
    leave();
}
