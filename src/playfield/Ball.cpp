#include "src/playfield/Ball.h"

#include "src/playfield/VortelGameRoom.h"

#include <algorithm>

Ball::Ball(BallType type, VortelGameRoom* room) : room_(room), type_(type) {}

void Ball::reset()
{
    clearCovers();
    isShutterOpened_ = true;
    isShutterSwitchFromOpened_ = true;
    shutterFrameIndex_ = 0;
    isSwappingWithNeighbour_ = false;
    swapPartner_ = nullptr;
    positionInRoom_ = engine::Vec2();
    positionInScene_ = engine::Vec2();
    swapDrawPositionInRoom_ = engine::Vec2();
    plateAngle_ = 0.0f;
}

void Ball::tick(float dt)
{
    (void)dt;
}

engine::Color3B Ball::getBallColor(BallType type)
{
    switch (type) {
    case BallType::Red: return {255, 50, 50};
    case BallType::Green: return {0, 255, 0};
    case BallType::Blue: return {0, 150, 255};
    case BallType::Yellow: return {255, 255, 0};
    case BallType::Purple: return {255, 100, 255};
    case BallType::Gray: return {200, 200, 200};
    default: return {0, 0, 0};
    }
}

void Ball::clearCovers()
{
    isCoveredByOneLayerChocolate_ = false;
    isCoveredByTwoLayerChocolate_ = false;
    isCoveredByExpandChocolate_ = false;
    isCoveredByColorSwitchRing_ = false;
    isCoveredByShutter_ = false;
}

void Ball::setIsCoveredByOneLayerChocolate()
{
    if (isBasicBall()) {
        isCoveredByOneLayerChocolate_ = true;
        isCoveredByTwoLayerChocolate_ = false;
    }
}

void Ball::setIsCoveredByTwoLayerChocolate()
{
    if (isBasicBall()) {
        isCoveredByOneLayerChocolate_ = false;
        isCoveredByTwoLayerChocolate_ = true;
    }
}

void Ball::setIsCoveredByExpandChocolate()
{
    if (isBasicBall()) {
        isCoveredByExpandChocolate_ = true;
    }
}

void Ball::setIsCoveredByColorSwitchRing()
{
    if (isBasicBall()) {
        isCoveredByOneLayerChocolate_ = false;
        isCoveredByTwoLayerChocolate_ = false;
        isCoveredByColorSwitchRing_ = true;
    }
}

void Ball::removeBottomLayerChocolate()
{
    if (isCoveredByOneLayerChocolate_) {
        isCoveredByOneLayerChocolate_ = false;
        isCoveredByTwoLayerChocolate_ = false;
    }
}

void Ball::removeSecondLayerChocolate()
{
    if (isCoveredByTwoLayerChocolate_) {
        isCoveredByTwoLayerChocolate_ = false;
        isCoveredByOneLayerChocolate_ = true;
    }
}

void Ball::removeExpandChocolate()
{
    isCoveredByExpandChocolate_ = false;
}

bool Ball::isCoveredByChocolate() const
{
    return isCoveredByOneLayerChocolate_ || isCoveredByTwoLayerChocolate_ || isCoveredByExpandChocolate_;
}

void Ball::setIsCoveredByShutter()
{
    hasShutter_ = true;
    isShutterOpened_ = true;
    shutterFrameIndex_ = 0;
    isCoveredByShutter_ = true;
}

void Ball::showShutterFrame(int frame)
{
    shutterFrameIndex_ = frame;
}

void Ball::setShutterStateOpened()
{
    if (hasShutter_) {
        showShutterFrame(0);
        isShutterOpened_ = true;
    }
}

void Ball::setShutterStateClosed()
{
    if (hasShutter_) {
        showShutterFrame(kShutterFrameCount - 1);
        isShutterOpened_ = false;
    }
}

void Ball::startSwitchingShutter()
{
    isShutterSwitchFromOpened_ = isShutterOpened_;
    shutterFrameIndex_ = isShutterOpened_ ? 0 : kShutterFrameCount - 1;
}

void Ball::tickShutterSwitching(float t)
{
    const float a = isShutterSwitchFromOpened_ ? t : 1.0f - t;
    const int frame = std::clamp(static_cast<int>(9.0f * a), 0, kShutterFrameCount - 1);
    if (frame != shutterFrameIndex_) {
        showShutterFrame(frame);
    }
    if (t >= 1.0f) {
        isShutterOpened_ = !isShutterSwitchFromOpened_;
    }
}

void Ball::changeToVirusBall()
{
    if (type_ == BallType::Virus) {
        return;
    }
    // The shutter pictures belonged to the replaced picture.
    hasShutter_ = false;
    type_ = BallType::Virus;
}

void Ball::swapWithBatBall(Ball* bat)
{
    hasShutter_ = false;
    type_ = BallType::Bat;
    swapPartner_ = bat;
    isSwappingWithNeighbour_ = true;
    isCoveredByShutter_ = false;
    swapDrawPositionInRoom_ = bat->getPositionInRoom();
}

void Ball::swapWithBasicBall(Ball* basic)
{
    hasShutter_ = false;
    type_ = basic->getType();
    isSwappingWithNeighbour_ = true;
    swapPartner_ = basic;
    swapDrawPositionInRoom_ = basic->getPositionInRoom();
    if (basic->isCoveredByShutter()) {
        setIsCoveredByShutter();
        if (basic->isShutterOpened()) {
            setShutterStateOpened();
        } else {
            setShutterStateClosed();
        }
    }
}

void Ball::tickSwappingWithNeighbourBall(float t)
{
    if (!isSwappingWithNeighbour_ || swapPartner_ == nullptr) {
        return;
    }
    const engine::Vec2 from = swapPartner_->getPositionInRoom();
    swapDrawPositionInRoom_ = from + (positionInRoom_ - from) * t;
    if (t >= 1.0f) {
        isSwappingWithNeighbour_ = false;
    }
}

void Ball::setPositionInRoom(const engine::Vec2& position)
{
    positionInRoom_ = position;
    positionInScene_ = room_->roomToScenePosition(position);
    if (!isSwappingWithNeighbour_) {
        swapDrawPositionInRoom_ = position;
    }
}

void Ball::onPlateRotated(float degrees)
{
    plateAngle_ = degrees;
}
