/*
 * Shows the leaderboard panel over a darkened screen and manages its visible state. Showing and
 * hiding switch the visibility, touch input and back key guard together with the shown flag, which
 * the frame step and the start of a touch both check. Touches serve the close button, and the back
 * key runs the same close callback.
 */
#include "src/league/LeaderboardDialog.h"

#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

#include <utility>

LeaderboardDialog* LeaderboardDialog::create()
{
    auto* dialog = new LeaderboardDialog();
    dialog->autorelease();
    return dialog;
}

LeaderboardDialog::LeaderboardDialog() : callbackWhenTapToRetry_([] {})
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    // Black at alpha 150 of 255, about 59 percent opaque, placed at order -1 to lie behind the
    // panel.
    mask_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), window.width, window.height);
    addChild(mask_, -1);
    addCloseButton();
    engine::LabelBMFont* title = engine::LabelBMFont::create("Leaderboard", "YellowFont.fnt");
    // Without a label the dialog still works, only untitled. On a panel of 400 by 600 the title
    // sits at (200, 510).
    if (title != nullptr) {
        const engine::Size panel = panel_->getContentSize();
        title->setPosition(engine::Vec2(panel.width / 2, panel.height * 0.85f));
        panel_->addChild(title);
    }
    setVisible(false);
}

LeaderboardDialog::~LeaderboardDialog() = default;

void LeaderboardDialog::setCallbackWhenPlayButtonClicked(std::function<void()> callback)
{
    callbackWhenPlayButtonClicked_.set(std::move(callback));
}

void LeaderboardDialog::showUp()
{
    isShown_ = true;
    setVisible(true);
    showPanel();
    setTouchEnabled(true);
    // Released first, so showing a dialog that is already shown does not activate the guard twice.
    backKeyGuard_.deactivate();
    backKeyGuard_.activate([this] { callBackOnClickCloseButton_(); });
}

void LeaderboardDialog::hide()
{
    isShown_ = false;
    setTouchEnabled(false);
    backKeyGuard_.deactivate();
    // The queued calls are kept: their countdown pauses and goes on when the dialog is shown
    // again.
    setVisible(false);
}

void LeaderboardDialog::tick(float dt)
{
    if (!isShown_) {
        return;
    }
    tickQueuedFunctions(dt);
}

void LeaderboardDialog::runInFuture(std::function<void()> callback, float delay)
{
    queuedFunctions_.runInFuture(std::move(callback), delay);
}

void LeaderboardDialog::tickQueuedFunctions(float dt) { queuedFunctions_.tickQueuedFunctions(dt); }

void LeaderboardDialog::onStartLoadingData() {}

void LeaderboardDialog::addFlyIconToNode(engine::Node* sprite) { rootNode_->addChild(sprite, 12); }

bool LeaderboardDialog::onTouchBegan(engine::Touch* touch)
{
    if (!isShown_)
        return false;
    const engine::Vec2 p = convertTouchToNodeSpace(touch);
    updateCloseButtonState(&p, false);
    // A shown dialog claims each touch, wherever it lands; a hidden one claims none.
    return true;
}

void LeaderboardDialog::onTouchMoved(engine::Touch* touch)
{
    const engine::Vec2 p = convertTouchToNodeSpace(touch);
    updateCloseButtonState(&p, false);
}

void LeaderboardDialog::onTouchEnded(engine::Touch* touch)
{
    const engine::Vec2 p = convertTouchToNodeSpace(touch);
    // Only the end of the touch passes true; while the finger is down or moving the button state
    // is updated with false.
    updateCloseButtonState(&p, true);
}
