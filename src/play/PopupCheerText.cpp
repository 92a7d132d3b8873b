/*
 * Animates one praising picture through growing, settling and fading while it drifts upwards. The
 * constructor puts a hidden sprite into the scene, popup resets the whole state and starts a run,
 * and tick advances it until the opacity reaches zero. Between runs tick returns at once, so the
 * same object can be popped again.
 */
#include "src/play/PopupCheerText.h"

#include "src/foundation/ScreenAdapter.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/VortelGameDirector.h"
#include "src/play/VortelGameScene.h"

#include "engine/base/Director.h"
#include "engine/sprites/Sprite.h"

#include <cmath>

PopupCheerText::PopupCheerText(VortelGameDirector* director, PopupCheerTextType type) : director_(director), type_(type)
{
    const float s = ScreenAdapter::sharedInstance()->getUiScale();
    settledScale_ = s * 0.6f;
    peakScale_ = s * 0.72f;
    riseSpeed_ = s * 100.0f;
    createSprites();
}

const char* PopupCheerText::pictureName(PopupCheerTextType type)
{
    static const char* const names[kPopupCheerTextTypeCount] = {
        "CheerUpNice.png", "CheerUpCool.png", "CheerUpGreat.png", "CheerUpWonderful.png", "CheerUpIncredible.png"};
    // The type is the index, so the names must stay in enum order and the type must lie between 0
    // and 4.
    return names[type];
}

void PopupCheerText::createSprites()
{
    sprite_ = PlayNodes::sprite(pictureName(type_));
    sprite_->setVisible(false);
    director_->getScene()->addCheerUpTextSpriteToScene(sprite_);
}

void PopupCheerText::popup(const engine::Vec2& point)
{
    // Measured at the peak scale, so the picture still fits when it is largest. With a half width
    // of 100, a point at x 40 moves to 100.
    const float halfWidth = sprite_->getContentSize().width * peakScale_ * 0.5f;
    const float visibleWidth = engine::Director::sharedDirector()->getVisibleSize().width;
    engine::Vec2 at = point;
    if (point.x - halfWidth < 0.0f) {
        at.x = halfWidth;
    } else if (point.x + halfWidth > visibleWidth) {
        at.x = visibleWidth - halfWidth;
    }
    sprite_->setVisible(true);
    sprite_->setPosition(at);
    sprite_->setOpacity(255.0f);
    sprite_->setScale(0.0f);
    startPoint_ = at;
    phase_ = Grow;
    phaseTime_ = 0.0f;
    totalTime_ = 0.0f;
    active_ = true;
}

void PopupCheerText::tick(float dt)
{
    if (!active_) {
        return;
    }
    phaseTime_ += dt;
    totalTime_ += dt;
    switch (phase_) {
    case Grow: {
        // The small exponent makes the growth very fast at first: after 0.03 s the scale is
        // already 0.1^0.1, about 79% of the peak.
        const float scale = peakScale_ * std::pow(phaseTime_ / kGrowTime, 0.1f);
        if (scale >= peakScale_) {
            sprite_->setScale(peakScale_);
            phase_ = Settle;
            // Subtracting keeps the time that ran over: 0.32 s leaves 0.02 s for the next phase.
            phaseTime_ -= kGrowTime;
        } else {
            sprite_->setScale(scale);
        }
        break;
    }
    case Settle: {
        // The factor 2 matches kSettleTime: at 0.25 s a quarter of the way down is done, at 0.5 s
        // all of it. Change both together.
        const float scale = peakScale_ - (2.0f * phaseTime_) * (2.0f * phaseTime_) * (peakScale_ - settledScale_);
        if (scale <= settledScale_) {
            sprite_->setScale(settledScale_);
            phase_ = Fade;
            phaseTime_ -= kSettleTime;
        } else {
            sprite_->setScale(scale);
        }
        break;
    }
    default: {
        const int opacity = static_cast<int>(255.0f * (1.0f - phaseTime_ / kFadeTime));
        if (opacity < 0) {
            sprite_->setVisible(false);
            sprite_->setOpacity(0.0f);
        } else {
            sprite_->setOpacity(static_cast<float>(opacity));
        }
        break;
    }
    }
    // Computed from the start point and total time, so phase changes do not disturb the rise.
    sprite_->setPosition(startPoint_.x, startPoint_.y + totalTime_ * riseSpeed_);
    // popup sets the opacity to 255, so only the fade can end the run here.
    if (sprite_->getOpacity() == 0) {
        active_ = false;
        sprite_->setVisible(false);
    }
}
