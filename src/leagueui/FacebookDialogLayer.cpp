/*
 * Turns touches into pressed looks and clicks for the Facebook dialogs. A touch that begins or
 * moves only refreshes the buttons' look, while one that ends may trigger them; the subclass
 * supplies its own buttons through updateButtonsState. These handlers do nothing while
 * isTouchEnabled_ is false, but a cancelled touch restores the buttons regardless.
 */
#include "src/leagueui/FacebookDialogLayer.h"

#include "src/foundation/SoundManager.h"
#include "src/leagueui/LeagueNodes.h"

#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

namespace {
constexpr float kMaskOpacity = 100.0f;
constexpr float kPressedFactor = 0.95f;
} // namespace

FacebookDialogLayer::FacebookDialogLayer() : dimmer_(std::make_unique<DialogDimmer>(rootNode_, 1, kMaskOpacity))
{
    // One level above the mask, so the dimming does not cover the spinner.
    dimmer_->addWaitingIndicator(2);
}

FacebookDialogLayer::~FacebookDialogLayer()
{
    setTouchEnabled(false);
}

bool FacebookDialogLayer::onTouchBegan(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_)
        return false;
    // Handled as a move, so the button under the finger looks pressed at once.
    onTouchMoved(touch);
    return true;
}

void FacebookDialogLayer::onTouchMoved(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_)
        return;
    const engine::Vec2 p = convertTouchToNodeSpace(touch);
    updateButtonsState(p, false);
    updateCloseButtonState(&p, false);
}

void FacebookDialogLayer::onTouchEnded(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_)
        return;
    const engine::Vec2 p = convertTouchToNodeSpace(touch);
    updateButtonsState(p, true);
    updateCloseButtonState(&p, true);
}

void FacebookDialogLayer::onTouchCancelled(engine::Touch*)
{
    restoreButtons();
}

bool FacebookDialogLayer::updatePanelButton(engine::Sprite* button, float scale, const engine::Vec2& point,
                                            bool released)
{
    const bool inside = isTouchInPanelChild(point, button);
    if (!released) {
        LeagueNodes::showPressed(button, scale, inside, kPressedFactor);
        return false;
    }
    // The scale is restored wherever the finger lifts, so sliding off a button before release
    // undoes the press without a click.
    button->setScale(scale);
    if (inside)
        SoundManager::sharedInstance()->playMenuClickSound();
    return inside;
}
