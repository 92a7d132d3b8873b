/*
 * Builds a dialog's panel and buttons and animates them in and out. The constructor makes the root
 * node and the hidden panel; the buttons are added on request, the bubble buttons beside the panel
 * under the root and the close button inside the panel. Popping works on scale and opacity,
 * sliding on position, and neither puts back what the other changed, so a panel should come back
 * the way it left. Touches reach the close button through updateCloseButtonState, which ends in
 * the stored callback.
 */
#include "src/gameui/UIDialogLayer.h"

#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/gameui/PlayNodes.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

UIDialogLayer::UIDialogLayer()
{
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    panelPosition_ = engine::Vec2(win.width / 2.0f, win.height / 2.0f);
    panelScale_ = ScreenAdapter::sharedInstance()->getUiScale() * 0.5f;
    rootNode_ = engine::Node::create();
    addChild(rootNode_, 0);
    // Must come last: it uses the position, the scale and the root node set above.
    createPanel();
}

UIDialogLayer::~UIDialogLayer() = default;

void UIDialogLayer::createPanel()
{
    panel_ = PlayNodes::sprite("DialogPanel.png");
    panel_->setPosition(panelPosition_);
    panel_->setScale(panelScale_);
    panel_->setVisible(false);
    rootNode_->addChild(panel_);
    // The centre goes 0.84 of the scaled panel height below the window's bottom edge. A panel 1000
    // high at scale 0.5 rests at -420, its top edge at -170, out of sight.
    panelHiddenPosition_ = engine::Vec2(panelPosition_.x, panel_->getContentSize().height * panelScale_ * 0.7f * -1.2f);
}

void UIDialogLayer::showPanel()
{
    popSpriteIn(panel_, panelScale_, 0.0f);
}

void UIDialogLayer::hidePanel(float delay)
{
    popSpriteOut(panel_, panelScale_, delay);
}

void UIDialogLayer::showPanelFromBottom()
{
    // A slide out that is still running would otherwise pull against the new one.
    panel_->stopAllActions();
    panel_->setPosition(panelHiddenPosition_);
    panel_->setVisible(true);
    // The easing runs a little past the target and settles back on it.
    panel_->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.3f, panelPosition_)));
}

void UIDialogLayer::hidePanelToBottom(float duration)
{
    panel_->stopAllActions();
    panel_->runAction(engine::EaseBackIn::create(engine::MoveTo::create(duration, panelHiddenPosition_)));
}

engine::Sprite* UIDialogLayer::createBubbleButton(const char* bubble, const char* arrow, float arrowScale, float scale,
                                                  const engine::Vec2& offsetInPanels)
{
    const engine::Size& panelSize = panel_->getContentSize();
    engine::Sprite* button = PlayNodes::sprite(bubble);
    button->setScale(scale);
    // The offset is a fraction of the panel as drawn, from its centre: for a 600 x 800 panel at
    // scale 0.5, (-0.05, -0.25) means 15 points left and 100 down. The button is the panel's
    // sibling, so the panel's scale is applied by hand, and hiding the panel does not hide the
    // button.
    button->setPosition(panelPosition_ + engine::Vec2(offsetInPanels.x * panelSize.width * panelScale_,
                                                      offsetInPanels.y * panelSize.height * panelScale_));
    button->setVisible(false);
    engine::Sprite* sign = PlayNodes::sprite(arrow);
    sign->setScale(arrowScale);
    // Centred in the button's own units; as a child the sign shrinks and grows with the bubble
    // when it pops.
    sign->setPosition(button->getContentSize().width / 2.0f, button->getContentSize().height / 2.0f);
    button->addChild(sign);
    rootNode_->addChild(button);
    return button;
}

void UIDialogLayer::createPlayButton()
{
    playButtonScale_ = ScreenAdapter::sharedInstance()->getUiScale() * 0.7f;
    playButton_ =
        createBubbleButton("BigGreenBubble.png", "PlayArrow.png", 0.7f, playButtonScale_, engine::Vec2(-0.05f, -0.25f));
}

void UIDialogLayer::createBackButton()
{
    backButtonScale_ = ScreenAdapter::sharedInstance()->getUiScale() * 0.6f;
    backButton_ =
        createBubbleButton("BigBlueBubble.png", "BackArrow.png", 0.8f, backButtonScale_, engine::Vec2(-0.35f, -0.2f));
}

void UIDialogLayer::popSpriteIn(engine::Sprite* button, float scale, float delay)
{
    button->stopAllActions();
    button->setVisible(true);
    // Scale 0 keeps the node out of sight while the delay runs, although it is already visible.
    // The opacity is put back because an earlier pop-out faded it to 0.
    button->setScale(0.0f);
    button->setOpacity(255);
    button->runAction(engine::Sequence::create({engine::DelayTime::create(delay), getPopUpActions(scale)}));
}

engine::ActionInterval* UIDialogLayer::getPopUpActions(float scale)
{
    return engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, scale * 1.1f), engine::ScaleTo::create(0.1f, scale)});
}

engine::ActionInterval* UIDialogLayer::getHideActions(float scale)
{
    // 0.2 s in all; the fade takes half as long as the shrink, so the node is gone from view after
    // 0.15 s.
    return engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, scale * 1.1f),
         engine::Spawn::create({engine::ScaleTo::create(0.1f, 0.0f), engine::FadeOut::create(0.05f)})});
}

void UIDialogLayer::popSpriteOut(engine::Sprite* button, float scale, float delay)
{
    // Also drops a pop-in still waiting for its delay, which could otherwise bring the node back.
    button->stopAllActions();
    button->runAction(engine::Sequence::create({engine::DelayTime::create(delay), getHideActions(scale)}));
}

// This method and the next three need their button created first: the pointer is used without a
// test.
void UIDialogLayer::showPlayButton(float delay)
{
    popSpriteIn(playButton_, playButtonScale_, delay);
}

void UIDialogLayer::showBackButton(float delay)
{
    popSpriteIn(backButton_, backButtonScale_, delay);
}

void UIDialogLayer::hidePlayButton(float delay)
{
    popSpriteOut(playButton_, playButtonScale_, delay);
}

void UIDialogLayer::hideBackButton(float delay)
{
    popSpriteOut(backButton_, backButtonScale_, delay);
}

void UIDialogLayer::addCloseButton()
{
    closeButton_ = PlayNodes::sprite("CloseButton.png");
    // Relative to the panel, whose child the button is: 1.5 in a panel at scale 0.5 is drawn at
    // 0.75.
    closeButtonScale_ = kCloseButtonScale;
    closeButton_->setScale(closeButtonScale_);
    const engine::Size& size = panel_->getContentSize();
    closeButton_->setPosition(0.98f * size.width, 0.94f * size.height);
    panel_->addChild(closeButton_, 10);
}

void UIDialogLayer::hideCloseButton()
{
    if (closeButton_ != nullptr) {
        closeButton_->setVisible(false);
    }
}

void UIDialogLayer::fadeInCloseButton(float duration)
{
    if (closeButton_ == nullptr) {
        return;
    }
    closeButton_->setVisible(true);
    closeButton_->setOpacity(0);
    closeButton_->runAction(engine::FadeIn::create(duration));
}

void UIDialogLayer::popUpCloseButton()
{
    if (closeButton_ == nullptr) {
        return;
    }
    // The present scale is where the pop ends, so it is read before being set to 0.
    const float scale = closeButton_->getScale();
    closeButton_->setVisible(true);
    closeButton_->setScale(0.0f);
    closeButton_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, scale)));
}

bool UIDialogLayer::isTouchInPanelChild(const engine::Vec2& touch, const engine::Node* node) const
{
    // Child boxes are in the panel's unscaled space, so the touch goes there by way of world
    // space. With a 600 x 800 panel centred at (320, 480), a touch at that point becomes (300,
    // 400) at any panel scale.
    return node->boundingBox().containsPoint(panel_->convertToNodeSpace(convertToWorldSpace(touch)));
}

void UIDialogLayer::updateCloseButtonState(const engine::Vec2* touch, bool ended)
{
    if (touch == nullptr || closeButton_ == nullptr || !closeButton_->isVisible()) {
        return;
    }
    const bool inside = isTouchInPanelChild(*touch, closeButton_);
    if (!ended) {
        // Held inside, the button shrinks to 1.5 * 0.85 = 1.275; dragging the finger off restores
        // it.
        closeButton_->setScale(inside ? closeButtonScale_ * kCloseButtonPressedFactor : closeButtonScale_);
        return;
    }
    closeButton_->setScale(closeButtonScale_);
    if (inside) {
        SoundManager::sharedInstance()->playMenuClickSound();
        // Comes last because the callback may take the dialog down; no member is used after it.
        callBackOnClickCloseButton_();
    }
}

void UIDialogLayer::setCallbackWhenCloseButtonClicked(const std::function<void()>& callback)
{
    callBackOnClickCloseButton_ = callback;
}

std::function<void()> UIDialogLayer::getCallbackWhenCloseButtonClicked() const
{
    CallbackHolder<> copy = callBackOnClickCloseButton_;
    // Captures the copy and not this, so calling the result does not go through the dialog.
    return [copy] { copy(); };
}
