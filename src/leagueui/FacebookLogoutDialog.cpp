/*
 * Builds the panel's title and two buttons, plus a bar that slides in from the top edge. Touches
 * come in through updateButtonsState. A press on disconnect goes to the stored callback, while a
 * press on invite goes to the Facebook manager, whose success report returns through
 * onInvitationSent and drives the bar. The bar's delays run on the host, so the host pointer must
 * stay valid for as long as reports can arrive.
 */
#include "src/leagueui/FacebookLogoutDialog.h"

#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/league/FacebookManager.h"
#include "src/leagueui/LeaderboardDialog.h"
#include "src/leagueui/LeagueNodes.h"
#include "src/gameui/PlayNodes.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

using engine::Vec2;

namespace {
constexpr float kHideTime = 0.3f;
constexpr float kSlideTime = 0.2f;
constexpr float kNotificationDelay = 1.0f;
// Counted from the start of the slide in, so the bar rests in place for about 3.0 - 0.2 = 2.8 s
// before it starts to leave.
constexpr float kNotificationShownTime = 3.0f;
} // namespace

FacebookLogoutDialog* FacebookLogoutDialog::create(LeaderboardDialog* host)
{
    auto* dialog = new FacebookLogoutDialog(host);
    // The dialog is not in the autorelease pool yet, so a failed init ends with a plain delete.
    // After autorelease the caller has to add it to a parent to keep it.
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

FacebookLogoutDialog::FacebookLogoutDialog(LeaderboardDialog* host) : host_(host)
{
    addCloseButton();
    const engine::Size size = panel_->getContentSize();
    panelWidth_ = size.width;
    panelHeight_ = size.height;
    const float w = panelWidth_;
    const float h = panelHeight_;

    inviteButton_ = LeagueNodes::largeFacebookButton("FacebookFriendsIcon.png", "Invite Friends", inviteButtonScale_);
    inviteButton_->setPosition(Vec2(0.5f * w, 0.55f * h));
    panel_->addChild(inviteButton_);
    logoutButton_ =
        LeagueNodes::largeFacebookButton("FacebookCharacterF.png", "Disconnect with Facebook", logoutButtonScale_);
    logoutButton_->setPosition(Vec2(0.5f * w, 0.25f * h));
    panel_->addChild(logoutButton_);

    engine::LabelBMFont* title = PlayNodes::label("", "GreenDigitFont.fnt");
    // The wrap width is in the label's own units, before its 0.8 scale. On a panel 500 wide this
    // gives 562.5, which shows as 450, or 0.9 of the panel.
    title->setWidth(0.9f * w / 0.8f);
    title->setAlignment(engine::TextAlignment::Center);
    title->setString("You have been connected with Facebook.");
    title->setScale(0.8f);
    title->setPosition(Vec2(0.5f * w, 0.8f * h));
    panel_->addChild(title);
    addNotificationBar();
}

FacebookLogoutDialog::~FacebookLogoutDialog()
{
    // Invitations reported after the dialog has gone reach nobody.
    FacebookManager::sharedInstance()->setCallbackWhenInvitationSentSuccess([](int) {});
}

void FacebookLogoutDialog::addNotificationBar()
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    notificationBar_ = PlayNodes::sprite("NotificationBar.png");
    // Anchored at its top centre, so both stored positions give the bar's upper edge.
    notificationBar_->setAnchorPoint(Vec2(0.5f, 1.0f));
    const engine::Size bar = notificationBar_->getContentSize();
    // Fits the bar to the window's width; an image without a width keeps scale 1 instead of
    // dividing by zero.
    const float scale = bar.width > 0.0f ? window.width / bar.width : 1.0f;
    notificationBar_->setScale(scale);
    engine::LabelBMFont* text = PlayNodes::label("Your invites are on the way!", "YellowFont.fnt");
    text->setScale(0.5f);
    text->setPosition(Vec2(0.5f * bar.width, 0.6f * bar.height));
    notificationBar_->addChild(text);
    // One bar height above the window, so the lower edge just touches the window's top. For a
    // window 1136 high and a bar 100 high at scale 0.8, y is 1216. The shown position keeps the
    // upper edge below the danger area.
    notificationHiddenPosition_ = Vec2(0.5f * window.width, window.height + scale * bar.height);
    notificationShownPosition_ =
        Vec2(0.5f * window.width, window.height - ScreenAdapter::sharedInstance()->getTopDangerAreaHeight());
    notificationBar_->setPosition(notificationHiddenPosition_);
    notificationBar_->setVisible(false);
    rootNode_->addChild(notificationBar_, 2);
}

void FacebookLogoutDialog::showUp()
{
    isTouchEnabled_ = true;
    isShown_ = true;
    showPanelFromBottom();
    setTouchEnabled(true);
}

void FacebookLogoutDialog::hide()
{
    // Touch goes off as the slide starts, not when it ends, so the leaving panel takes no presses.
    hidePanelToBottom(kHideTime);
    setTouchEnabled(false);
    isShown_ = false;
}

void FacebookLogoutDialog::setCallbackWhenClickLogoutButton(std::function<void()> callback)
{
    callbackWhenClickLogoutButton_.set(std::move(callback));
}

void FacebookLogoutDialog::setCallbackWhenClickInviteFriendsButton(std::function<void()> callback)
{
    callbackWhenClickInviteFriendsButton_.set(std::move(callback));
}

void FacebookLogoutDialog::showNotification()
{
    // A report that comes while the bar is moving or resting starts the slide again from the
    // hidden position.
    notificationBar_->stopAllActions();
    notificationBar_->setPosition(notificationHiddenPosition_);
    notificationBar_->setVisible(true);
    // EaseBackOut carries the bar slightly past its resting place and back.
    notificationBar_->runAction(
        engine::EaseBackOut::create(engine::MoveTo::create(kSlideTime, notificationShownPosition_)));
}

void FacebookLogoutDialog::hideNotification()
{
    notificationBar_->stopAllActions();
    notificationBar_->runAction(
        engine::EaseBackIn::create(engine::MoveTo::create(kSlideTime, notificationHiddenPosition_)));
    // The slide itself leaves the bar visible, so the host hides it once the same 0.2 s have
    // passed.
    host_->runInFuture([this] { notificationBar_->setVisible(false); }, kSlideTime);
}

void FacebookLogoutDialog::onInvitationSent(int count)
{
    // Counted at once, while the player sees the result later: with the report at 0 s, the sound
    // and the bar come at 1.0 s, the bar starts back at 4.0 s and is hidden at 4.2 s.
    StatisticsManager::sharedInstance()->onFacebookSentInvitationSuccess(count);
    host_->runInFuture(
        [this] {
            SoundManager::sharedInstance()->playInGameNotificationSound();
            showNotification();
            host_->runInFuture([this] { hideNotification(); }, kNotificationShownTime);
        },
        kNotificationDelay);
}

void FacebookLogoutDialog::updateLogoutButtonState(const Vec2& point, bool released)
{
    // Only a true result from updatePanelButton counts as a click; other touch updates end there.
    if (updatePanelButton(logoutButton_, logoutButtonScale_, point, released))
        callbackWhenClickLogoutButton_();
}

void FacebookLogoutDialog::updateInviteFriendsButtonState(const Vec2& point, bool released)
{
    if (!updatePanelButton(inviteButton_, inviteButtonScale_, point, released))
        return;
    FacebookManager* facebook = FacebookManager::sharedInstance();
    facebook->tryToSendInvitationToFriends();
    // Set again at each click. It captures this dialog, which is why the destructor replaces it.
    facebook->setCallbackWhenInvitationSentSuccess([this](int count) { onInvitationSent(count); });
}

// The logout button first: its release may hand the screen to the host.
void FacebookLogoutDialog::updateButtonsState(const Vec2& point, bool released)
{
    updateLogoutButtonState(point, released);
    updateInviteFriendsButtonState(point, released);
}

void FacebookLogoutDialog::restoreButtons()
{
    logoutButton_->setScale(logoutButtonScale_);
    inviteButton_->setScale(inviteButtonScale_);
}
