/*
 * Keeps an arrow of two sprites, a stretched body and a head, pointed along the shot.
 * setTouchPosition() and hide() set the tween targets; tick() then moves length and opacity and
 * lays the sprites out until both tweens are done. A new aim starts from the length reached so
 * far, so the arrow doesn't jump back to zero.
 */
#include "src/playfield/AimingArrow.h"

#include "src/playfield/CandidateBallsManager.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/sprites/Sprite.h"

#include <cmath>

AimingArrow::AimingArrow(VortelGameRoom* room) : room_(room), lengthSpeed_(room->roomToSceneLength(kLengthSpeedInRoom))
{
    createSprites();
}

AimingArrow::~AimingArrow()
{
    VortelGameRoom::releasePlayFieldSprite(body_);
    VortelGameRoom::releasePlayFieldSprite(head_);
}

void AimingArrow::createSprites()
{
    const float half = room_->getUIScale() * 0.5f;
    body_ = VortelGameRoom::createSprite(room_->getGameNode(), "AimingArrowBody.png", 3);
    body_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    body_->setScaleY(half);
    head_ = VortelGameRoom::createSprite(room_->getGameNode(), "AimingArrowHead.png", 3);
    head_->setScale(half);
    for (engine::Sprite* sprite : {body_, head_}) {
        sprite->setVisible(false);
        sprite->setOpacity(0.0f);
    }
}

void AimingArrow::setTouchPosition(const engine::Vec2& aimPoint, const std::vector<Segment>& segments)
{
    if (segments.empty()) {
        return;
    }
    const engine::Vec2 shooter = room_->getShooterPosition();
    const engine::Vec2 toAim = aimPoint - shooter;
    angle_ = Vector::polarAngleInRadian(toAim.normalized().x, toAim.normalized().y);
    // Reaches 3000 room units past the aim point, but is cut back to the first bounce if its tip
    // would rise above it.
    float length = room_->roomToSceneLength(toAim.length() + 3000.0f);
    const engine::Vec2 shooterInScene = room_->roomToScenePosition(shooter);
    const engine::Vec2 bounceInScene = room_->roomToScenePosition(segments.front().end);
    if (shooterInScene.y + length * std::sin(angle_) > bounceInScene.y) {
        length = shooterInScene.distance(bounceInScene);
    }
    // The body starts 1.2 ball radii out from the shooter, so the tween gets that much less:
    // length 300 with offset 30 grows to 270, and the tip still lands at 300.
    const float offset = 1.2f * room_->roomToSceneLength(VortelGameRoom::kBallRadius);
    body_->setPosition(shooterInScene + engine::Vec2(std::cos(angle_), std::sin(angle_)) * offset);
    const float degrees = static_cast<float>(-angle_ * 180.0 / Vector::kPi);
    body_->setRotation(degrees);
    head_->setRotation(degrees);
    body_->setVisible(true);
    head_->setVisible(true);
    length_.start(length - offset, lengthSpeed_);
    opacity_.start(255.0f, kOpacitySpeed);
    active_ = true;
    hiding_ = false;
}

void AimingArrow::hide()
{
    length_.start(0.0f, lengthSpeed_);
    opacity_.start(0.0f, kOpacitySpeed);
    active_ = true;
    hiding_ = true;
}

void AimingArrow::tick(float dt)
{
    if (!active_) {
        return;
    }
    // While hiding, the arrow keeps its colour instead of following the waiting ball.
    if (!hiding_) {
        const engine::Color3B color = room_->getCandidateBallsManager()->getFirstWaitingBallColor();
        if (color != lastColor_) {
            lastColor_ = color;
            body_->setColor(color);
            head_->setColor(color);
        }
    }
    length_.advance(dt);
    opacity_.advance(dt);
    const float opacity = static_cast<float>(static_cast<int>(opacity_.current()));
    body_->setOpacity(opacity);
    head_->setOpacity(opacity);
    // The sprites are hidden after a fade to 0; after a fade to 255 they stay as laid out.
    if (length_.isComplete() && opacity_.isComplete()) {
        active_ = false;
        if (opacity_.target() == 0.0f) {
            body_->setVisible(false);
            head_->setVisible(false);
        }
    }
    layOut();
}

// The body's anchor is its left end, so scale x sets how far it reaches: length 270 with a 54 wide
// image gives 5. The head sits at that far end.
void AimingArrow::layOut()
{
    const float width = body_->getContentSize().width;
    body_->setScaleX(width > 0.0f ? length_.current() / width : 0.0f);
    head_->setPosition(body_->getPosition() + engine::Vec2(std::cos(angle_), std::sin(angle_)) * length_.current());
}
