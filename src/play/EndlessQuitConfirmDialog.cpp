/*
 * Asks the player to confirm quitting and reports the answer through one of two callbacks. The
 * constructor lays out the panel and keeps each button's rectangle in panel coordinates, and
 * touches are converted to that space before they are tested. buttonsEnabled_ is the gate: showUp
 * opens it and the first release on a button closes it, so one showing gives one answer at most.
 * An answer does not hide the dialog; the callback has to call hide.
 */
#include "src/play/EndlessQuitConfirmDialog.h"

#include "src/foundation/SoundManager.h"
#include "src/gameui/PlayNodes.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

EndlessQuitConfirmDialog::EndlessQuitConfirmDialog()
{
    const engine::Size& size = panel_->getContentSize();
    const float w = size.width;
    const float h = size.height;
    addMessageTitle();
    // The trailing blanks are part of the layout: they widen the shorter lines, which moves their
    // text left when the line is centred.
    const char* lines[3] = {"Current progress will be lost.", "You need to start over from   ",
                            "round 1 next time.                      "};
    for (int i = 0; i < 3; ++i) {
        engine::LabelBMFont* line = PlayNodes::label(lines[i], "SpecialOfferPrice.fnt");
        line->setScale(0.75f);
        // The lines stand at 0.6, 0.53 and 0.46 of the panel height.
        line->setPosition(0.5f * w, 0.6f * h - 0.07f * h * static_cast<float>(i));
        panel_->addChild(line);
    }
    // The buttons mirror each other around the middle, yes at 0.735 w and no at 0.265 w.
    yesButton_ = addButton("RedButton.png", "RedButtonYesLabel.png", 0.5f * w + 0.235f * w, yesRect_);
    noButton_ = addButton("GreenButton.png", "GreenButtonNoLabel.png", 0.5f * w - 0.235f * w, noRect_);
}

EndlessQuitConfirmDialog::~EndlessQuitConfirmDialog()
{
    setTouchEnabled(false);
}

void EndlessQuitConfirmDialog::addMessageTitle()
{
    const engine::Size& size = panel_->getContentSize();
    engine::LabelBMFont* title = PlayNodes::label("Are you sure to quit?", "GreenDigitFont.fnt");
    title->setPosition(0.5f * size.width, 0.8f * size.height);
    panel_->addChild(title);
}

engine::Sprite* EndlessQuitConfirmDialog::addButton(const char* frame, const char* label, float x, engine::Rect& rect)
{
    engine::Sprite* button = PlayNodes::sprite(frame);
    button->setScale(kButtonScale);
    button->setPosition(x, 0.12f * panel_->getContentSize().height);
    engine::Sprite* text = PlayNodes::sprite(label);
    text->setScale(1.1f);
    // A child is placed in the button's own unscaled space, so half the content size centres the
    // text and it shrinks along with a pressed button.
    text->setPosition(0.5f * button->getContentSize().width, 0.5f * button->getContentSize().height);
    button->addChild(text);
    panel_->addChild(button);
    // Taken after scale and position are set, since the bounding box depends on both. It is a
    // copy, so the touch area keeps its size while the button is drawn pressed.
    rect = button->getBoundingBox();
    return button;
}

void EndlessQuitConfirmDialog::setCallbackWhenYesButtonClicked(std::function<void()> callback)
{
    callbackOnClickYesButton_ = std::move(callback);
}

void EndlessQuitConfirmDialog::setCallbackWhenNoButtonClicked(std::function<void()> callback)
{
    callbackOnClickNoButton_ = std::move(callback);
}

void EndlessQuitConfirmDialog::showUp()
{
    // The last answer left the gate closed, so each showing has to open it again.
    buttonsEnabled_ = true;
    showPanel();
    setTouchEnabled(true);
}

void EndlessQuitConfirmDialog::hide()
{
    hidePanel(0.0f);
    setTouchEnabled(false);
}

engine::Vec2 EndlessQuitConfirmDialog::toPanel(engine::Touch* touch) const
{
    // Goes from the touch to the layer, to the world and into the panel, so the panel's own
    // position and scale are accounted for.
    return panel_->convertToNodeSpace(convertToWorldSpace(convertTouchToNodeSpace(touch)));
}

void EndlessQuitConfirmDialog::updateButtonLooks(const engine::Vec2& panelPoint)
{
    // Both scales are set from the base value every time, so a button that the finger slides off
    // returns to full size.
    yesButton_->setScale(yesRect_.containsPoint(panelPoint) ? kButtonScale * kPressedFactor : kButtonScale);
    noButton_->setScale(noRect_.containsPoint(panelPoint) ? kButtonScale * kPressedFactor : kButtonScale);
}

bool EndlessQuitConfirmDialog::onTouchBegan(engine::Touch* touch)
{
    if (!buttonsEnabled_) {
        return false;
    }
    updateButtonLooks(toPanel(touch));
    // Touches beside the buttons are claimed too, because the finger may still slide onto one;
    // only the place of the release decides.
    return true;
}

void EndlessQuitConfirmDialog::onTouchMoved(engine::Touch* touch)
{
    if (buttonsEnabled_) {
        updateButtonLooks(toPanel(touch));
    }
}

void EndlessQuitConfirmDialog::onTouchEnded(engine::Touch* touch)
{
    if (!buttonsEnabled_) {
        return;
    }
    const engine::Vec2 point = toPanel(touch);
    struct Choice {
        engine::Sprite* button;
        const engine::Rect& rect;
        CallbackHolder<>& callback;
    };
    const Choice choices[2] = {{yesButton_, yesRect_, callbackOnClickYesButton_},
                               {noButton_, noRect_, callbackOnClickNoButton_}};
    for (const Choice& choice : choices) {
        choice.button->setScale(kButtonScale);
        // The gate is tested again for each button, so a yes cannot be followed by a no from the
        // same release. It closes before the callback runs, while the loop goes on to restore the
        // other button's scale.
        if (buttonsEnabled_ && choice.rect.containsPoint(point)) {
            SoundManager::sharedInstance()->playMenuClickSound();
            buttonsEnabled_ = false;
            choice.callback();
        }
    }
}

// A cancelled touch gives no answer and leaves the gate open for the next one.
void EndlessQuitConfirmDialog::onTouchCancelled(engine::Touch*)
{
    yesButton_->setScale(kButtonScale);
    noButton_->setScale(kButtonScale);
}
