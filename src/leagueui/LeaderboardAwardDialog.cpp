/*
 * Fills in and shows the award panel, then waits for its single button. showUp sets the texts,
 * starts the slide and schedules onDialogIsShownUp, which turns on touch and takes the back key
 * half a second later. The touch handlers scale the button, and a release inside it records where
 * the icons are before calling the host. The press does not close the panel: that takes a call to
 * hide, which also cancels a pending activation.
 */
#include "src/leagueui/LeaderboardAwardDialog.h"

#include "src/foundation/SoundManager.h"
#include "src/leagueui/LeagueNodes.h"
#include "src/gameui/PlayNodes.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

#include <string>

using engine::Vec2;

namespace {
constexpr float kPressedFactor = 0.95f;
// Seconds from showUp until the panel accepts touches, so a tap meant for the screen below does
// not collect by accident.
constexpr float kTouchDelay = 0.5f;
constexpr float kIconScale = 1.1f;
constexpr float kHideTime = 0.5f;

std::string countText(int count)
{
    return "x" + std::to_string(count);
}
} // namespace

LeaderboardAwardDialog::LeaderboardAwardDialog()
{
    const engine::Size size = panel_->getContentSize();
    panelWidth_ = size.width;
    panelHeight_ = size.height;
    const float w = panelWidth_;
    const float h = panelHeight_;

    titleBanner_ = PlayNodes::sprite("SpecialOfferTopBanner.png");
    titleBanner_->setScale(1.2f);
    titleBanner_->setPosition(Vec2(0.5f * w, 0.98f * h));
    panel_->addChild(titleBanner_);
    engine::Sprite* congratulations = PlayNodes::sprite("LeaderboardCongratulationsLabel.png");
    // The centre is at 1.01 of the panel's height, just above its top edge. Added after the
    // banner, so it draws over it.
    congratulations->setPosition(Vec2(0.5f * w, 0.98f * h + 0.03f * h));
    panel_->addChild(congratulations);

    rankLabel_ = PlayNodes::label("You have ranked at #1!", "WhiteFont.fnt");
    engine::LabelBMFont* awards = PlayNodes::label("Here are awards for you:", "WhiteFont.fnt");
    engine::LabelBMFont* farewell = PlayNodes::label("See you next time!", "WhiteFont.fnt");
    // Paired by index with the labels of the loop below, so a new label needs its own height here.
    const float lineY[] = {0.8f, 0.7f, 0.3f};
    int line = 0;
    for (engine::LabelBMFont* label : {rankLabel_, awards, farewell}) {
        label->setScale(0.8f);
        label->setPosition(Vec2(0.5f * w, lineY[line++] * h));
        panel_->addChild(label);
    }

    lollipopIcon_ = PlayNodes::sprite("VortelWindIcon.png");
    targetIcon_ = PlayNodes::sprite("TargetIcon.png");
    const engine::Size icon = lollipopIcon_->getContentSize();
    lollipopCountLabel_ = PlayNodes::label("x0", "GreenDigitFont.fnt");
    targetCountLabel_ = PlayNodes::label("x0", "GreenDigitFont.fnt");
    const float iconX[] = {0.31f * w, 0.69f * w};
    engine::Sprite* icons[] = {lollipopIcon_, targetIcon_};
    engine::LabelBMFont* counts[] = {lollipopCountLabel_, targetCountLabel_};
    for (int i = 0; i < 2; ++i) {
        icons[i]->setScale(kIconScale);
        icons[i]->setPosition(Vec2(iconX[i], 0.5f * h));
        panel_->addChild(icons[i]);
        // Both labels sit by the VortelWind icon's size.
        counts[i]->setScale(0.7f);
        // For an icon frame of 100 by 100 at scale 1.1, the count's centre is 33 to the right of
        // the icon's centre and 22 below it.
        counts[i]->setPosition(
            Vec2(iconX[i] + 0.3f * kIconScale * icon.width, 0.5f * h - 0.2f * kIconScale * icon.height));
        panel_->addChild(counts[i]);
    }

    collectButton_ = PlayNodes::sprite("GreenButton.png");
    collectButton_->setScale(collectButtonScale_);
    collectButton_->setPosition(Vec2(0.5f * w, 0.15f * h));
    engine::Sprite* collectLabel = PlayNodes::sprite("LeaderboardCollectAwardButtonLabel.png");
    const engine::Size button = collectButton_->getContentSize();
    // In the button's own unscaled space, so the label follows the button's scale when it is
    // pressed.
    collectLabel->setPosition(Vec2(0.5f * button.width, 0.5f * button.height));
    collectButton_->addChild(collectLabel);
    panel_->addChild(collectButton_);
}

LeaderboardAwardDialog::~LeaderboardAwardDialog()
{
    // Covers a dialog destroyed while still up, without a hide.
    setTouchEnabled(false);
}

void LeaderboardAwardDialog::showUp(int rank, int vortelWindCount, int laserAimCount)
{
    isShown_ = true;
    lollipopCount_ = vortelWindCount;
    targetCount_ = laserAimCount;
    lollipopCountLabel_->setString(countText(vortelWindCount));
    targetCountLabel_->setString(countText(laserAimCount));
    // Rank 0 reads as "#1". The sum is done in long long, so even the largest int does not
    // overflow.
    rankLabel_->setString("You have ranked at #" + std::to_string(static_cast<long long>(rank) + 1) + "!");
    showPanelFromBottom();
    // Drops the timer of an earlier showUp, so that calling it twice leaves one pending
    // activation.
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kTouchDelay), engine::CallFunc::create([this] { onDialogIsShownUp(); })}));
}

void LeaderboardAwardDialog::onDialogIsShownUp()
{
    setTouchEnabled(true);
    // A second showUp without a hide between them finds the guard active, so it is released before
    // it is taken again.
    backKeyGuard_.deactivate();
    backKeyGuard_.activate([] {});
}

void LeaderboardAwardDialog::hide()
{
    isShown_ = false;
    // A hide inside the first 0.5 s must not be followed by the delayed registration.
    stopAllActions();
    hidePanelToBottom(kHideTime);
    setTouchEnabled(false);
    backKeyGuard_.deactivate();
}

void LeaderboardAwardDialog::setCallbackWhenClickCollectButton(std::function<void()> callback)
{
    callbackWhenClickCollectButton_.set(std::move(callback));
}

void LeaderboardAwardDialog::setCallbackWhenClickCloseButton(std::function<void()> callback)
{
    callbackWhenClickCloseButton_.set(std::move(callback));
}

float LeaderboardAwardDialog::getLollipopIconScale() const
{
    // The icon hangs on the panel, so the two scales multiply: an icon at 1.1 on a panel at 0.5
    // gives 0.55.
    return lollipopIcon_->getScale() * panel_->getScale();
}

float LeaderboardAwardDialog::getTargetIconScale() const
{
    return targetIcon_->getScale() * panel_->getScale();
}

void LeaderboardAwardDialog::pressCollectButton(engine::Touch* touch)
{
    // Runs on touch down and on each move, so the pressed look follows whether the finger is over
    // the button.
    const Vec2 p = convertTouchToNodeSpace(touch);
    LeagueNodes::showPressed(collectButton_, collectButtonScale_, isTouchInPanelChild(p, collectButton_),
                             kPressedFactor);
}

bool LeaderboardAwardDialog::onTouchBegan(engine::Touch* touch)
{
    if (touch == nullptr)
        return false;
    pressCollectButton(touch);
    // Claims touches outside the button too, so a finger that slides onto it before release still
    // collects.
    return true;
}

void LeaderboardAwardDialog::onTouchMoved(engine::Touch* touch)
{
    if (touch != nullptr)
        pressCollectButton(touch);
}

void LeaderboardAwardDialog::onTouchEnded(engine::Touch* touch)
{
    // Restored before the checks, so a release outside or a null touch also ends the pressed look.
    collectButton_->setScale(collectButtonScale_);
    if (touch == nullptr || !isTouchInPanelChild(convertTouchToNodeSpace(touch), collectButton_))
        return;
    SoundManager::sharedInstance()->playMenuClickSound();
    // Taken before the callback, so the host can already read both positions from inside it.
    lollipopIconWorldPosition_ = panel_->convertToWorldSpace(lollipopIcon_->getPosition());
    targetIconWorldPosition_ = panel_->convertToWorldSpace(targetIcon_->getPosition());
    callbackWhenClickCollectButton_();
}

void LeaderboardAwardDialog::onTouchCancelled(engine::Touch*)
{
    // A cancelled touch only restores the button; the host is not called.
    collectButton_->setScale(collectButtonScale_);
}
