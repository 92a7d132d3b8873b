/*
 * Shows a message panel with one or two buttons and reports the chosen one to a delegate. The
 * constructor builds the panel hidden, and popUp() reveals it. A touch is claimed on its beginning
 * only when it hits a button, which then rocks; the answer is sent when the touch ends. The static
 * helpers keep no state, so ConfirmDialogLayer builds and tests its own buttons with them.
 */
#include "src/menus/AlertDialogLayer.h"

#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"
#include "src/foundation/LocalizationManager.h"
#include "src/menus/AlertDialogDelegate.h"
#include "src/menus/AnimationsHelper.h"
#include "src/widgets/SpriteEx.h"

using engine::Sprite;
using engine::Vec2;

namespace {
// The rocking animation ends at this scale too, so a button comes to rest at the size it was
// created with.
constexpr float kButtonScale = 0.8f;
constexpr float kButtonGap = 40.0f;
} // namespace

AlertDialogLayer* AlertDialogLayer::create(AlertDialogDelegate* delegate, Sprite* message, bool withStoreButton)
{
    AlertDialogLayer* layer = new AlertDialogLayer(delegate, message, withStoreButton);
    layer->autorelease();
    layer->setTouchEnabled(true);
    return layer;
}

AlertDialogLayer::AlertDialogLayer(AlertDialogDelegate* delegate, Sprite* message, bool withStoreButton)
    : delegate_(delegate)
{
    dialogFrame_ = createDialogFrame();
    const engine::Size frame = dialogFrame_->getContentSize();
    if (message != nullptr) {
        // Raises the message by half its height plus 10 above the panel's middle, which leaves the
        // lower half to the buttons: one 100 high sits 60 above the middle.
        message->setPosition(Vec2(frame.width / 2, frame.height / 2 + message->getContentSize().height / 2 + 10));
        dialogFrame_->addChild(message);
    }
    addChild(dialogFrame_);

    okButton_ = createButton("button_bubble_pink.png");
    // The height is scaled by hand because content size ignores scale: a button 100 high is placed
    // at y = 100 * 0.8 / 2 + 50 = 90.
    const Vec2 base(frame.width / 2, okButton_->getContentSize().height * kButtonScale / 2 + 50);
    okButton_->setPosition(base);
    addCentredChild(okButton_,
                    SpriteEx::create(LocalizationManager::sharedInstance()->getOkLabelFileBaseName(), true, ".png"));
    dialogFrame_->addChild(okButton_);

    if (withStoreButton) {
        storeButton_ = createButton("button_bubble_red.png");
        const float storeWidth = storeButton_->getContentSize().width;
        // OK leaves the middle only when there is a store button. With a store button 200 wide,
        // the two sit 140 to the right and 140 to the left.
        okButton_->setPosition(base + Vec2(storeWidth / 2 + kButtonGap, 0));
        storeButton_->setPosition(base + Vec2(-kButtonGap - storeWidth / 2, 0));
        Sprite* icon = Sprite::createWithSpriteFrameName("game_store.png");
        if (icon != nullptr)
            icon->setScale(0.7f);
        addCentredChild(storeButton_, icon);
        dialogFrame_->addChild(storeButton_);
    }
    dialogFrame_->setVisible(false);
}

AlertDialogLayer::~AlertDialogLayer()
{
    deleteSprite(okButton_);
    deleteSprite(storeButton_);
    deleteSprite(dialogFrame_);
}

void AlertDialogLayer::popUp()
{
    dialogFrame_->setVisible(true);
    // Starts almost at nothing, overshoots to 1.2 and settles at 1 after 0.2 s in all.
    dialogFrame_->setScale(0.01f);
    dialogFrame_->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f)}));
}

void AlertDialogLayer::hide()
{
    dialogFrame_->setVisible(false);
}

bool AlertDialogLayer::onTouchBegan(engine::Touch* touch)
{
    return rockPickedButton(pickButton(dialogFrame_, okButton_, storeButton_, touch), okButton_, storeButton_);
}

void AlertDialogLayer::onTouchEnded(engine::Touch* touch)
{
    // The hit test runs again at the release point, so lifting the finger outside both buttons
    // sends no answer.
    const int picked = pickButton(dialogFrame_, okButton_, storeButton_, touch);
    if (delegate_ == nullptr)
        return;
    if (picked == 0)
        delegate_->onOkButtonPressed();
    else if (picked == 1)
        delegate_->onStoreButtonPressed();
}

Sprite* AlertDialogLayer::createButton(const char* frameName)
{
    Sprite* button = Sprite::createWithSpriteFrameName(frameName);
    if (button == nullptr)
        button = Sprite::create();
    // This reference is the caller's own, apart from the one the panel takes when the button is
    // added.
    button->retain();
    button->setScale(kButtonScale);
    addShadowToButton(button);
    return button;
}

Sprite* AlertDialogLayer::createDialogFrame()
{
    Sprite* frame = SpriteEx::create("dialog_frame-hd", true, ".png");
    if (frame == nullptr)
        frame = Sprite::create();
    frame->retain();
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    frame->setPosition(Vec2(window.width / 2, window.height / 2));
    return frame;
}

void AlertDialogLayer::addCentredChild(Sprite* button, Sprite* label)
{
    if (label == nullptr)
        return;
    const engine::Size size = button->getContentSize();
    label->setPosition(Vec2(size.width / 2, size.height / 2));
    button->addChild(label);
}

int AlertDialogLayer::pickButton(const Sprite* frame, const Sprite* first, const Sprite* second,
                                 const engine::Touch* touch)
{
    const Vec2 point = touch->getLocation();
    // The bottom left corner of the panel in the layer. It is read on each call, so the test
    // follows a panel that is moving.
    const Vec2 origin = frame->boundingBox().origin;
    const Sprite* buttons[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        // A dialog without a store button passes null as its second button.
        if (buttons[i] == nullptr)
            continue;
        engine::Rect box = buttons[i]->boundingBox();
        // Button boxes are relative to the panel: a box at (50, 50) in a panel whose corner is at
        // (100, 200) is tested at (150, 250). The sum holds for a panel at scale 1.
        box.origin = box.origin + origin;
        if (box.containsPoint(point))
            return i;
    }
    return -1;
}

bool AlertDialogLayer::rockPickedButton(int picked, Sprite* first, Sprite* second)
{
    if (picked < 0)
        return false;
    Sprite* button = picked == 0 ? first : second;
    // A second tap during the rocking would otherwise run two scale actions on the button at once.
    button->stopAllActions();
    button->runAction(AnimationsHelper::getBubbleRockingAnimationAction(kButtonScale));
    return true;
}
