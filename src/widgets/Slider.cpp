/*
 * Keeps a value and a knob's position in step, in both directions. SetValue turns a value into a
 * knob position, while a touch turns a position into a value; either way the callback runs last,
 * when both agree. Positions are measured from the node's centre, from minus half the width to
 * plus half. The touch handlers share one flag: onTouchBegan sets it on accepting a touch, and
 * moves count only while it is set.
 */
#include "src/widgets/Slider.h"

#include "engine/base/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

Slider* Slider::SliderWithFiles(const std::string& trackFile, const std::string& knobFile, Callback callback)
{
    return engine::createAutoreleasedWith<Slider>(
        [&](Slider* slider) { return slider->InitWithFiles(trackFile, knobFile, callback); });
}

Slider* Slider::SliderWithSprites(engine::Sprite* track, engine::Sprite* knob, Callback callback)
{
    return engine::createAutoreleasedWith<Slider>(
        [&](Slider* slider) { return slider->InitWithSprites(track, knob, callback); });
}

bool Slider::InitWithFiles(const std::string& trackFile, const std::string& knobFile, Callback callback)
{
    return InitWithSprites(engine::Sprite::create(trackFile), engine::Sprite::create(knobFile), std::move(callback));
}

bool Slider::InitWithSprites(engine::Sprite* track, engine::Sprite* knob, Callback callback)
{
    // A sprite that could not be made fails the whole slider before any member is changed.
    if (!track || !knob)
        return false;
    track_ = track;
    knob_ = knob;
    callback_ = std::move(callback);
    addChild(track_);
    addChild(knob_);
    width_ = track_->getContentSize().width;
    enabled_ = false;
    return true;
}

void Slider::SetValue(float value)
{
    // A starting value therefore has to be set after setEnabled(true); before that the call
    // changes nothing and makes no callback.
    if (!enabled_)
        return;
    value_ = std::max(minimumValue_, std::min(maximumValue_, value));
    const float range = maximumValue_ - minimumValue_;
    // With a range of 0 to 100 and a width of 200, the value 75 gives a share of 0.75 and puts the
    // knob at 50. An empty range puts it at the left end instead of dividing by zero.
    const float share = range == 0.0f ? 0.0f : (value_ - minimumValue_) / range;
    knob_->setPositionX(width_ * share - width_ / 2);
    if (callback_)
        callback_(this);
}

void Slider::onEnter()
{
    Node::onEnter();
    engine::Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void Slider::onExit()
{
    engine::Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    // Once the delegate is removed, the end of a running drag no longer arrives here, so the flag
    // is cleared by hand.
    touchActive_ = false;
    Node::onExit();
}

bool Slider::inTouchArea(const engine::Vec2& point) const
{
    return engine::Rect(-width_ / 2, -height_ / 2, width_, height_).containsPoint(point);
}

void Slider::moveKnobTo(float x)
{
    x = std::max(-width_ / 2, std::min(width_ / 2, x));
    knob_->setPositionX(x);
    // The reverse of SetValue: x 50 on a width of 200 is 150 / 200 of the range, so 75 for 0 to
    // 100.
    value_ =
        width_ == 0.0f ? minimumValue_ : minimumValue_ + (x + width_ / 2) / width_ * (maximumValue_ - minimumValue_);
    if (callback_)
        callback_(this);
}

bool Slider::onTouchBegan(engine::Touch* touch)
{
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    if (!isVisible() || !enabled_ || !inTouchArea(point))
        return false;
    // Without trackTouches_ a drag must begin on the knob, judged by horizontal distance alone.
    if (trackTouches_)
        moveKnobTo(point.x);
    else if (std::fabs(point.x - knob_->getPositionX()) > knob_->getContentSize().width / 2)
        return false;
    touchActive_ = true;
    return true;
}

void Slider::onTouchMoved(engine::Touch* touch)
{
    if (!touchActive_)
        return;
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    // Leaving the area ends the drag for good: coming back does not resume it, and the value stays
    // at the last position inside.
    if (!keepTrackingOutside_ && !inTouchArea(point)) {
        touchActive_ = false;
        return;
    }
    moveKnobTo(point.x);
}

void Slider::onTouchEnded(engine::Touch* touch)
{
    (void)touch;
    touchActive_ = false;
}

void Slider::onTouchCancelled(engine::Touch* touch)
{
    (void)touch;
    touchActive_ = false;
}
