/*
 * Asks a yes or no question on a panel that slides in from below the window. Construction parks
 * the panel out of sight; showUp() and hide() only move it, and touches are answered through the
 * delegate. Building the panel, hit testing and rocking are left to AlertDialogLayer's static
 * helpers, with Yes passed as the first button and No as the second throughout.
 */
#include "src/menus/ConfirmDialogLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Director.h"
#include "engine/sprites/Sprite.h"
#include "src/foundation/LocalizationManager.h"
#include "src/menus/AlertDialogLayer.h"
#include "src/menus/ConfirmDialogDelegate.h"
#include "src/widgets/SpriteEx.h"

using engine::Sprite;
using engine::Vec2;

namespace {
engine::Size windowSize()
{
    return engine::Director::sharedDirector()->getWinSize();
}
Sprite* labelPicture(const char* baseName)
{
    return SpriteEx::create(baseName, true, ".png");
}
} // namespace

ConfirmDialogLayer* ConfirmDialogLayer::create(ConfirmDialogDelegate* delegate, Sprite* message)
{
    ConfirmDialogLayer* layer = new ConfirmDialogLayer(delegate, message);
    layer->autorelease();
    layer->setTouchEnabled(true);
    return layer;
}

ConfirmDialogLayer::ConfirmDialogLayer(ConfirmDialogDelegate* delegate, Sprite* message) : delegate_(delegate)
{
    dialogFrame_ = AlertDialogLayer::createDialogFrame();
    // Replaces the centred position set by createDialogFrame(). hiddenPosition() reads the panel's
    // height, so dialogFrame_ must be assigned first.
    dialogFrame_->setPosition(hiddenPosition());
    const engine::Size frame = dialogFrame_->getContentSize();
    if (message != nullptr) {
        message->setPosition(Vec2(frame.width / 2, frame.height * 0.7f));
        dialogFrame_->addChild(message);
    }
    addChild(dialogFrame_);

    const LocalizationManager* texts = LocalizationManager::sharedInstance();
    yesButton_ = createButton("button_bubble_pink.png");
    const engine::Size yes = yesButton_->getContentSize();
    // The 0.8 matches the scale AlertDialogLayer::createButton() applies. For a Yes button of 200
    // by 100, both buttons sit at y = 90, with Yes 140 right of the middle and No 140 left of it.
    const Vec2 base(frame.width / 2, yes.height * 0.8f / 2 + 50);
    yesButton_->setPosition(base + Vec2(yes.width / 2 + 40, 0));
    AlertDialogLayer::addCentredChild(yesButton_, labelPicture(texts->getYesLabelFileBaseName()));
    dialogFrame_->addChild(yesButton_);

    // Both offsets use the Yes button's width.
    noButton_ = createButton("button_bubble_blue.png");
    noButton_->setPosition(base + Vec2(-40 - yes.width / 2, 0));
    AlertDialogLayer::addCentredChild(noButton_, labelPicture(texts->getNoLabelFileBaseName()));
    dialogFrame_->addChild(noButton_);
}

ConfirmDialogLayer::~ConfirmDialogLayer()
{
    // Both buttons and the panel came from helpers that retain them for this layer.
    deleteSprite(yesButton_);
    deleteSprite(noButton_);
    deleteSprite(dialogFrame_);
}

Vec2 ConfirmDialogLayer::hiddenPosition() const
{
    // A full panel height plus 10 below the window's bottom edge: a panel 400 high waits at y =
    // -410, so no part of it shows.
    return Vec2(windowSize().width / 2, -10 - dialogFrame_->getContentSize().height);
}

void ConfirmDialogLayer::showUp()
{
    const engine::Size window = windowSize();
    // Easing out slows the panel as it arrives; hide() eases in, so it leaves slowly and gathers
    // speed.
    dialogFrame_->runAction(
        engine::EaseOut::create(engine::MoveTo::create(0.2f, Vec2(window.width / 2, window.height / 2)), 2.0f));
}

void ConfirmDialogLayer::hide()
{
    dialogFrame_->runAction(engine::EaseIn::create(engine::MoveTo::create(0.2f, hiddenPosition()), 2.0f));
}

bool ConfirmDialogLayer::onTouchBegan(engine::Touch* touch)
{
    // The order Yes, No gives them the numbers 0 and 1 that onTouchEnded() tests, and must be the
    // same in both calls here.
    return AlertDialogLayer::rockPickedButton(AlertDialogLayer::pickButton(dialogFrame_, yesButton_, noButton_, touch),
                                              yesButton_, noButton_);
}

void ConfirmDialogLayer::onTouchEnded(engine::Touch* touch)
{
    // Picked again where the touch ends; a release off both buttons gives -1 and no answer.
    const int picked = AlertDialogLayer::pickButton(dialogFrame_, yesButton_, noButton_, touch);
    if (delegate_ == nullptr)
        return;
    if (picked == 0)
        delegate_->onYesButtonPressed();
    else if (picked == 1)
        delegate_->onNoButtonPressed();
}

Sprite* ConfirmDialogLayer::createButton(const char* frameName)
{
    return AlertDialogLayer::createButton(frameName);
}
