/*
 * Builds the login panel and drives a login attempt through FacebookManager. A click blocks
 * touches, dims the screen and starts the spinner; the manager then answers through one of three
 * callbacks, each of which ends the waiting state. showUp and hide move the panel and switch the
 * back key handling on and off. The registered callbacks capture this dialog, so the destructor
 * replaces them with empty ones.
 */
#include "src/leagueui/FacebookLoginDialog.h"

#include "src/foundation/UserDataManager.h"
#include "src/league/FacebookManager.h"
#include "src/leagueui/LeagueNodes.h"
#include "src/gameui/PlayNodes.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

using engine::Vec2;

namespace {
constexpr float kTouchDelay = 0.5f;
constexpr float kHideTime = 0.3f;
constexpr float kBonusIconScale = 0.7f;
} // namespace

FacebookLoginDialog::FacebookLoginDialog()
{
    addCloseButton();
    const engine::Size size = panel_->getContentSize();
    panelWidth_ = size.width;
    panelHeight_ = size.height;
    const float w = panelWidth_;
    const float h = panelHeight_;

    engine::LabelBMFont* title = PlayNodes::label("Connect with Facebook", "GreenDigitFont.fnt");
    title->setScale(0.9f);
    title->setPosition(Vec2(0.5f * w, 0.85f * h));
    panel_->addChild(title);

    // Line offsets count in steps of 6% of the panel height, and the jump from 2 to 3.5 leaves an
    // extra half step between the two paragraphs. On a panel 500 high a step is 30, so "fun!" sits
    // at 375 - 60 = 315.
    const float step = 0.06f * h;
    const struct {
        const char* text;
        float steps;
    } lines[] = {{"You can change name & picture,", 0.0f},
                 {"play with your friends, it\u2019s more", 1.0f},
                 {"fun!", 2.0f},
                 {"We'll never post anything without", 3.5f},
                 {"your permission.", 4.5f}};
    for (const auto& line : lines) {
        engine::LabelBMFont* label = PlayNodes::label(line.text, "WhiteFont.fnt");
        label->setScale(0.65f);
        // Anchored at the left edge, so lines of different length start at the same x.
        label->setAnchorPoint(Vec2(0.0f, 0.5f));
        label->setPosition(Vec2(0.065f * w, 0.75f * h - line.steps * step));
        panel_->addChild(label);
    }

    bonusIcon_ = PlayNodes::sprite("TargetIcon.png");
    bonusIcon_->setScale(kBonusIconScale);
    bonusIcon_->setPosition(Vec2(0.5f * w, 0.32f * h));
    bonusIcon_->setVisible(false);
    panel_->addChild(bonusIcon_);
    // The icon's width as drawn on the panel. At 100, the label sits 30 to the right of the icon's
    // centre and 20 below it.
    const float e = kBonusIconScale * bonusIcon_->getContentSize().width;
    bonusLabel_ = PlayNodes::label("x1", "GreenDigitFont.fnt");
    bonusLabel_->setScale(0.6f);
    bonusLabel_->setPosition(Vec2(0.5f * w + 0.3f * e, 0.32f * h - 0.2f * e));
    bonusLabel_->setVisible(false);
    panel_->addChild(bonusLabel_);
    // The panel stands at its shown place now; that is where the flight starts.
    bonusIconWorldPosition_ = panel_->convertToWorldSpace(bonusIcon_->getPosition());
    // The panel's scale multiplies the icon's own: a panel at 0.5 gives 0.35.
    bonusIconScale_ = panel_->getScale() * kBonusIconScale;

    loginButton_ =
        LeagueNodes::largeFacebookButton("FacebookCharacterF.png", "Connect with Facebook", loginButtonScale_);
    loginButton_->setPosition(Vec2(0.5f * w, 0.15f * h));
    panel_->addChild(loginButton_);
}

FacebookLoginDialog::~FacebookLoginDialog()
{
    // The manager outlives the dialog: a login that ends after the menu has gone must not
    // reach it.
    FacebookManager* facebook = FacebookManager::sharedInstance();
    facebook->setCallbackWhenLoginFailed([] {});
    facebook->setCallbackWhenLoginCanceled([] {});
    facebook->setCallbackWhenLoginSuccess([] {});
}

void FacebookLoginDialog::setCallbackWhenLoginSuccess(std::function<void()> callback)
{
    callbackWhenLoginSuccess_.set(std::move(callback));
}

void FacebookLoginDialog::showUp()
{
    isTouchEnabled_ = true;
    isShown_ = true;
    // Asked at each showing, so the bonus icon and its label disappear once the bonus has been
    // collected.
    const bool bonusDue = !UserDataManager::sharedInstance()->hasCollectConnectFacebookBonus();
    bonusIcon_->setVisible(bonusDue);
    bonusLabel_->setVisible(bonusDue);
    showPanelFromBottom();
    // Drops the delay of an earlier showUp, so onDialogIsShownUp does not run twice.
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kTouchDelay), engine::CallFunc::create([this] { onDialogIsShownUp(); })}));
}

void FacebookLoginDialog::onDialogIsShownUp()
{
    // Separate from isTouchEnabled_, which showUp has already set: that flag filters touches
    // inside the handlers.
    setTouchEnabled(true);
    backKeyGuard_.deactivate();
    backKeyGuard_.activate(getCallbackWhenCloseButtonClicked());
}

void FacebookLoginDialog::hide()
{
    // Also cancels a pending onDialogIsShownUp. Without this, a dialog hidden within the first 0.5
    // s would turn touches and the back key handling on again after it had gone.
    stopAllActions();
    backKeyGuard_.deactivate();
    hidePanelToBottom(kHideTime);
    setTouchEnabled(false);
    isShown_ = false;
    // A back key during a login must not leave the spinner or the dimming behind.
    dimmer_->hideWaitingIndicator();
    // fadeOut changes only the opacity, so the mask counts as visible from its first fade-in on;
    // the test skips the fade for a mask that was never used.
    if (dimmer_->getMask()->isVisible())
        fadeOutBlackMask();
}

void FacebookLoginDialog::onLoginButtonClicked()
{
    // Cleared first, so a second tap cannot start another login while this one runs.
    isTouchEnabled_ = false;
    fadeInBlackMask();
    showWaitingIndicator();
    FacebookManager* facebook = FacebookManager::sharedInstance();
    facebook->setCallbackWhenLoginFailed([this, facebook] {
        onLoginFailedOrCanceled();
        // Comes last because replacing the callback may destroy the lambda that is running, after
        // which its captures must not be used. The other two callbacks stay registered until the
        // next click or the destructor replaces them.
        facebook->setCallbackWhenLoginFailed([] {});
    });
    facebook->setCallbackWhenLoginCanceled([this, facebook] {
        onLoginFailedOrCanceled();
        facebook->setCallbackWhenLoginCanceled([] {});
    });
    facebook->setCallbackWhenLoginSuccess([this, facebook] {
        onLoginSuccess();
        facebook->setCallbackWhenLoginSuccess([] {});
    });
    // Called once all three callbacks are in place, so even a login that ends at once is reported.
    facebook->tryToLoginFromLeaderboard();
}

void FacebookLoginDialog::onLoginFailedOrCanceled()
{
    dimmer_->hideWaitingIndicator();
    fadeOutBlackMask();
    // The panel stays up, and the player can try again.
    isTouchEnabled_ = true;
}

void FacebookLoginDialog::onLoginSuccess()
{
    dimmer_->hideWaitingIndicator();
    fadeOutBlackMask();
    // Runs after the spinner and dimming are on their way out. Unlike the failure path, this one
    // leaves isTouchEnabled_ false; the next showUp sets it again.
    callbackWhenLoginSuccess_();
}

void FacebookLoginDialog::updateLoginButtonState(const Vec2& point, bool released)
{
    if (updatePanelButton(loginButton_, loginButtonScale_, point, released))
        onLoginButtonClicked();
}

void FacebookLoginDialog::updateButtonsState(const Vec2& point, bool released)
{
    updateLoginButtonState(point, released);
}

void FacebookLoginDialog::restoreButtons()
{
    // A cancelled touch brings no release, so the button would otherwise keep its pressed size.
    loginButton_->setScale(loginButtonScale_);
}
