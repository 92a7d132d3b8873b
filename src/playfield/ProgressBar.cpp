/*
 * Draws the progress bar with its three stars into the room's nodes and keeps the count of stars
 * earned. The constructor lays out the parts; after that updateProgress() drives everything, first
 * lighting the stars whose thresholds are reached through activateStar(), then moving the filling
 * to the value from shownValueOf(). A lit star stays lit, so a falling percentage can shrink the
 * filling but not the count.
 */
#include "src/playfield/ProgressBar.h"

#include "src/playfield/VortelGameRoom.h"

#include "src/foundation/SoundManager.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"

#include <cmath>

namespace {

constexpr engine::Color3B kBarColour{255, 235, 0};
constexpr engine::Color3B kBrightColour{255, 255, 0};
constexpr float kThresholds[ProgressBar::kStarCount] = {5.0f, 50.0f, 100.0f};
// Fractions of the bar width. The third star sits at about 0.952, which leaves a last stretch of
// bar for the filling to cover when the percentage goes above 100.
constexpr float kStarX[ProgressBar::kStarCount] = {5.0f / 105.0f, 0.5f, 100.0f / 105.0f};

void layOutBar(engine::Node* bar, float left, float y, float width, float imageWidth, float u)
{
    bar->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    bar->setPosition(left, y);
    // An image without a width would make this a division by zero, so the scale falls back to 1.
    bar->setScaleX(imageWidth > 0.0f ? width / imageWidth : 1.0f);
    bar->setScaleY(0.3f * u);
    bar->setColor(kBarColour);
}

} // namespace

ProgressBar::ProgressBar(VortelGameRoom* room)
    : background_(VortelGameRoom::createSprite(room->getUINode(), "ProgressBar.png", 0)),
      fillingSprite_(VortelGameRoom::createSprite(nullptr, "ProgressBar.png", 0))
{
    const float w = room->getSceneWidth();
    // The room is narrower than a short window; the bar spans the room.
    const float left = room->roomToSceneX(-VortelGameRoom::kHalfWidth);
    const float y = room->getTopWallYPositionInScene();
    const float u = room->getUIScale();
    const float imageWidth = background_->getContentSize().width;
    layOutBar(background_, left, y, w, imageWidth, u);
    background_->setOpacity(50.0f);

    filling_ = engine::ProgressTimer::create(fillingSprite_);
    // This reference belongs to the bar and is matched by release() in the destructor, so the
    // pointer stays usable even when there is no UI node to add it to.
    filling_->retain();
    filling_->setType(engine::ProgressTimer::Type::Bar);
    layOutBar(filling_, left, y, w, imageWidth, u);
    filling_->setMidpoint(engine::Vec2(0.0f, 0.0f));
    filling_->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    filling_->setPercentage(0.0f);
    filling_->setOpacity(100.0f);
    if (room->getUINode() != nullptr) {
        room->getUINode()->addChild(filling_, 1);
    }

    const bool endless = room->getGameMode() == GameModeEndless;
    const char* starFrame = endless ? "ProgressBarMoon.png" : "ProgressBarStar.png";
    const char* glowFrame = endless ? "ProgressMoonGlow.png" : "ProgressStarGlow.png";
    const float diameter = room->roomToSceneLength(2.0f * VortelGameRoom::kBallRadius);
    for (int i = 0; i < kStarCount; ++i) {
        Star& star = stars_[i];
        star.threshold = kThresholds[i];
        star.star = VortelGameRoom::createSprite(room->getUINode(), starFrame, 2);
        star.bright = VortelGameRoom::createSprite(room->getUINode(), starFrame, 3);
        star.glow = VortelGameRoom::createSprite(room->getParticlesNode(), glowFrame, 0);
        const float width = star.star->getContentSize().width;
        // Sizes the star to 0.7 of a ball's diameter: a diameter of 40 and an image 56 wide give
        // 0.7 * 40 / 56 = 0.5.
        const float scale = width > 0.0f ? 0.7f * diameter / width : 1.0f;
        for (engine::Sprite* sprite : {star.star, star.bright}) {
            sprite->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
            sprite->setPosition(left + w * kStarX[i], y);
            sprite->setScale(scale);
        }
        star.star->setColor(kBarColour);
        star.star->setOpacity(100.0f);
        star.bright->setColor(kBrightColour);
        star.bright->setOpacity(0.0f);
        // The bright copy lies over the dim star and stays hidden until activateStar() fades it
        // in.
        star.bright->setVisible(false);
        const float height = star.star->getContentSize().height * scale;
        star.glow->setPosition(w * kStarX[i], y - height / 2.0f);
        star.glow->setScale(scale);
        star.glow->setColor(kBrightColour);
        star.glow->setVisible(false);
    }
}

ProgressBar::~ProgressBar()
{
    VortelGameRoom::releasePlayFieldSprite(background_);
    VortelGameRoom::releasePlayFieldSprite(fillingSprite_);
    if (filling_ != nullptr) {
        filling_->removeFromParentAndCleanup(true);
        filling_->release();
    }
    for (Star& star : stars_) {
        VortelGameRoom::releasePlayFieldSprite(star.star);
        VortelGameRoom::releasePlayFieldSprite(star.bright);
        VortelGameRoom::releasePlayFieldSprite(star.glow);
    }
}

float ProgressBar::shownValueOf(float percent)
{
    // The first half maps straight through; the second half is squeezed to end at 95.2381. For
    // example 75 gives 50 + 0.5 * 45.2381 = 72.62, and 110 gives the full 100.
    if (percent <= 50.0f) {
        return percent;
    }
    if (percent <= 100.0f) {
        // 100 per cent sits under the third star, at 100/105 of the width.
        return 50.0f + (percent - 50.0f) / 50.0f * 45.2381f;
    }
    return 100.0f;
}

void ProgressBar::updateProgress(float percent)
{
    // A value above 100 counts only after the third star is lit, so an update with exactly 100 has
    // to come first; otherwise the call changes nothing.
    if (percent > 100.0f && !stars_[kStarCount - 1].lit) {
        return;
    }
    // One large jump can light several stars in the same call.
    for (int i = 0; i < kStarCount; ++i) {
        if (stars_[i].threshold <= percent) {
            activateStar(i);
        }
    }
    const float shown = shownValueOf(percent);
    // Measured from what the filling shows now, which may be midway through an earlier animation.
    const float difference = std::fabs(shown - filling_->getPercentage());
    if (difference <= 0.05f) {
        return;
    }
    // An animation still running would overwrite the new value.
    filling_->stopAllActions();
    if (difference <= 3.0f) {
        filling_->setPercentage(shown);
    } else {
        // The time grows with the distance, at two seconds for the whole bar: a step of 10 takes
        // 0.2 seconds.
        filling_->runAction(engine::ProgressTo::create(difference / 100.0f * 2.0f, shown));
    }
}

void ProgressBar::activateStar(int i)
{
    Star& star = stars_[i];
    // updateProgress() calls this again on later updates for stars already reached; the flag keeps
    // the sound, the count and the animations to one run per star.
    if (star.lit) {
        return;
    }
    star.lit = true;
    ++activatedStars_;
    SoundManager::sharedInstance()->playActivateProgressStarSound();
    star.bright->setVisible(true);
    star.bright->setOpacity(0.0f);
    star.bright->runAction(engine::EaseOut::create(engine::FadeTo::create(0.2f, 200.0f), 2.0f));
    star.glow->setVisible(true);
    star.glow->runAction(engine::EaseOut::create(engine::ScaleBy::create(1.0f, 5.0f), 2.0f));
    star.glow->runAction(engine::EaseOut::create(engine::FadeOut::create(0.8f), 2.0f));
}
