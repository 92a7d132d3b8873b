/*
 * Builds a gift box and its lock on a dialog's panel and plays the timed steps around them: the
 * fade-in, the lock's fall, the blinking tap label and the reveal. The timed steps queue lambdas
 * on the play director, so setDirector must come before them, while the constructor needs only the
 * dialog. The lambdas that move nodes capture this, so the box object has to outlive whatever is
 * still queued.
 */
#include "src/play/EndlessGiftBox.h"

#include "src/foundation/SoundManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/gameui/UIDialogLayer.h"
#include "src/play/VortelGameDirector.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr float kLockDropTime = 0.5f;
constexpr float kRevealTime = 0.5f;
constexpr float kBlinkHalfTime = 1.0f;
constexpr float kFlightDelay = 1.0f;

} // namespace

EndlessGiftBox::EndlessGiftBox(UIDialogLayer* dialog, float boxY) : dialog_(dialog)
{
    engine::Sprite* panel = dialog_->getPanel();
    const float w = panel->getContentSize().width;
    box_ = PlayNodes::sprite("PurpleGiftBox.png");
    box_->setPosition(0.5f * w, boxY);
    box_->setVisible(false);
    panel->addChild(box_);
    const float boxHeight = box_->getContentSize().height;
    lock_ = PlayNodes::sprite("SmallLock.png");
    lock_->setScale(0.7f);
    // Both offsets are shares of the box height, so the lock sits to the lower right of the
    // centre: 30 right and 15 down for a box 100 high.
    lock_->setPosition(0.5f * w + 0.3f * boxHeight, boxY - 0.15f * boxHeight);
    lock_->setVisible(false);
    panel->addChild(lock_);
}

void EndlessGiftBox::showBoxAndLock()
{
    box_->setVisible(true);
    lock_->setVisible(true);
}

void EndlessGiftBox::fadeInBoxAndLockAt(float t)
{
    // A hidden node would not show its fade, so both are made visible first and opacity 0 keeps
    // them unseen until `t`.
    showBoxAndLock();
    box_->setOpacity(0);
    lock_->setOpacity(0);
    director_->runInFuture(
        [this] {
            box_->runAction(engine::FadeIn::create(kFadeTime));
            lock_->runAction(engine::FadeIn::create(kFadeTime));
        },
        t);
}

void EndlessGiftBox::dropLockAt(float t)
{
    director_->runInFuture(
        [this] {
            // MoveBy is relative, so the fall of five lock heights starts wherever the lock
            // stands. EaseBackIn draws it back a little first, and the fade ends together with the
            // move.
            const engine::Vec2 drop(0.0f, -5.0f * lock_->getContentSize().height);
            lock_->runAction(
                engine::Spawn::create({engine::EaseBackIn::create(engine::MoveBy::create(kLockDropTime, drop)),
                                       engine::FadeOut::create(kLockDropTime)}));
        },
        t);
}

void EndlessGiftBox::addTapLabel(float y, float t)
{
    tapLabel_ = PlayNodes::label("Tap to claim reward.", "YellowFont.fnt");
    tapLabel_->setScale(0.6f);
    tapLabel_->setPosition(0.5f * dialog_->getPanel()->getContentSize().width, y);
    tapLabel_->setOpacity(0);
    dialog_->getPanel()->addChild(tapLabel_);
    director_->runInFuture(
        [this] {
            // One blink takes 2 s, 1 s in and 1 s out. The action never ends by itself.
            tapLabel_->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::FadeIn::create(kBlinkHalfTime), engine::FadeOut::create(kBlinkHalfTime)})));
        },
        t);
}

void EndlessGiftBox::hideTapLabel()
{
    if (tapLabel_ == nullptr) {
        return;
    }
    // The endless blink has to stop first, or it would go on changing the opacity against the
    // fade-out.
    tapLabel_->stopAllActions();
    tapLabel_->runAction(engine::FadeOut::create(kFadeTime));
}

// `t` and `soundDelay` both count from this call. With `t` = 0.5 the reveal runs from 0.5 to 1.0 s
// and the flight starts at 1.5 s.
void EndlessGiftBox::giveGift(float t, float soundDelay, PowerUpType type, std::function<void()> onFlown)
{
    director_->runInFuture([] { SoundManager::sharedInstance()->playPurchaseSuccessSound(); }, soundDelay);
    director_->runInFuture(
        [this, type, onFlown = std::move(onFlown)] {
            box_->runAction(engine::FadeOut::create(kRevealTime));
            icon_ = PlayNodes::sprite(type == PowerUpTypeVortelWind ? "VortelWindIcon.png" : "TargetIcon.png");
            icon_->setPosition(box_->getPosition());
            icon_->setScale(0.5f);
            icon_->setOpacity(0);
            dialog_->getPanel()->addChild(icon_);
            icon_->runAction(engine::FadeIn::create(kRevealTime));
            // Queued from inside the reveal, so the delay counts from there: 0.5 s of fading in,
            // then 0.5 s at rest.
            director_->runInFuture(
                [this, type, onFlown] {
                    icon_->setVisible(false);
                    // The flight leaves the panel, so the start point is given in world
                    // coordinates and the scale includes the panel's: 0.5 on a panel at 1.2 gives
                    // 0.6.
                    const engine::Vec2 from = dialog_->getPanel()->convertToWorldSpace(icon_->getPosition());
                    const float scale = icon_->getScale() * dialog_->getPanelScale();
                    if (type == PowerUpTypeVortelWind) {
                        director_->onGetBonusVortelWindsWhenGameWin(1, from, scale);
                    } else {
                        director_->onGetBonusLaserAimsWhenGameWin(1, from, scale);
                    }
                    onFlown();
                },
                kFlightDelay);
        },
        t);
}
