/*
 * Keeps a ball's picture in step with its state: one main sprite, cover sprites hung on it as
 * children, and flags that say which covers are worn. State changes set the flags first and the
 * sprites follow, so after a type change has replaced the main sprite, chocolate and ring can be
 * shown again from the flags. Animated changes take a start call and then tick calls, where the
 * caller passes a progress t from 0 to 1. Turning pictures sit at an angle of their own plus the
 * plate angle.
 */
#include "src/playfield/Ball.h"

#include "src/playfield/DropBallInfo.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include "src/foundation/SoundManager.h"

#include "engine/actions/FadeTo.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <random>
#include <string>

using engine::Sprite;

namespace {

constexpr int kFullOpacity = 255;
// The cast drops the fraction: 0.7 of 255 is 178.5, so a ring at rest has opacity 178.
constexpr int kRingOpacity = static_cast<int>(Ball::kColorSwitchRingOpacityFactor * kFullOpacity);

void centreOnParent(Sprite* child, const Sprite* parent)
{
    const engine::Size& size = parent->getContentSize();
    child->setPosition(size.width / 2.0f, size.height / 2.0f);
}

void setShown(Sprite* sprite, bool shown)
{
    if (sprite != nullptr) {
        sprite->setVisible(shown);
    }
}

} // namespace

Ball::Ball(BallType type, VortelGameRoom* room) : room_(room), type_(type)
{
    // Reads type_ and room_, so both are set in the initialiser list. The angles drawn below are
    // only stored; onPlateRotated applies them.
    createSprite();
    if (type_ == BallType::Skull) {
        skullAngle_ = drawSpriteAngle();
    } else if (type_ == BallType::Virus) {
        virusAngle_ = drawSpriteAngle();
    } else if (type_ == BallType::Bat) {
        batSpriteOriginalAngle_ = drawSpriteAngle();
    }
}

Ball::~Ball()
{
    removeFadingSprite();
    VortelGameRoom::releasePlayFieldSprite(sprite_);
}

float Ball::drawSpriteAngle()
{
    // One generator with a fixed seed serves all balls, so the angles repeat from run to run if
    // they are drawn in the same order. Results are whole degrees from 0 to 359.
    static std::minstd_rand generator(20181017u);
    return static_cast<float>(generator() % 360u);
}

const char* Ball::getSpriteFrameName(BallType type)
{
    switch (type) {
    case BallType::Red:
        return "RedBall.png";
    case BallType::Green:
        return "GreenBall.png";
    case BallType::Blue:
        return "BlueBall.png";
    case BallType::Yellow:
        return "YellowBall.png";
    case BallType::Purple:
        return "PurpleBall.png";
    case BallType::Gray:
        return "GrayBall.png";
    case BallType::Black:
        return "BlackBall.png";
    case BallType::Skull:
        return "SkullBall.png";
    case BallType::Virus:
        return "VirusBall.png";
    case BallType::ColorSwitchRing:
        return "ColorSwitchRing.png";
    case BallType::Bat:
        return "BatBall.png";
    default:
        return "WhiteBall.png";
    }
}

engine::Color3B Ball::getBallColor(BallType type)
{
    switch (type) {
    case BallType::Red:
        return {255, 50, 50};
    case BallType::Green:
        return {0, 255, 0};
    case BallType::Blue:
        return {0, 150, 255};
    case BallType::Yellow:
        return {255, 255, 0};
    case BallType::Purple:
        return {255, 100, 255};
    case BallType::Gray:
        return {200, 200, 200};
    default:
        return {0, 0, 0};
    }
}

Sprite* Ball::createChildSprite(Sprite* parent, const char* frameName, int zOrder)
{
    // A missing frame still gives an empty sprite, so the ball never holds a null cover.
    auto* sprite = new Sprite();
    sprite->initWithSpriteFrameName(frameName);
    centreOnParent(sprite, parent);
    sprite->setVisible(false);
    parent->addChild(sprite, zOrder);
    // addChild took its own reference, so letting go of ours leaves the parent as owner. Released
    // before addChild, the sprite would be destroyed.
    sprite->release();
    return sprite;
}

void Ball::createSprite()
{
    sprite_ = room_->createPlayFieldSprite(getSpriteFrameName(type_), 1);
    sprite_->setVisible(false);
    const float width = sprite_->getContentSize().width;
    // Makes the picture as wide as the ball's diameter in the scene: a diameter of 40 and a width
    // of 80 give 0.5. A width of 0 falls back to 1 instead of dividing by zero.
    spriteOriginalScale_ = width > 0.0f ? 2.0f * room_->roomToSceneLength(VortelGameRoom::kBallRadius) / width : 1.0f;
    sprite_->setScale(spriteOriginalScale_);
    // Other types get no cover sprites here, so those pointers stay null and the code that uses
    // them has to check.
    if (!isBasicBall()) {
        return;
    }
    // Drawn before the two layers are made, since both take this angle and so turn as one.
    chocolateAngle_ = drawSpriteAngle();
    createBottomLayerChocolateSprite();
    createSecondLayerChocolateSprite();
    createColorSwitchRingAndPlate();
    createExpandChocolateSprite();
}

void Ball::createBottomLayerChocolateSprite()
{
    if (replaceCoverSprite(bottomLayerChocolateSprite_, "ChocolateBall.png", 0)) {
        bottomLayerChocolateSprite_->setRotation(chocolateAngle_);
    }
}

void Ball::createSecondLayerChocolateSprite()
{
    if (replaceCoverSprite(secondLayerChocolateSprite_, "ChocolateSecondLayer.png", 0)) {
        secondLayerChocolateSprite_->setRotation(chocolateAngle_);
    }
}

void Ball::createExpandChocolateSprite()
{
    replaceCoverSprite(expandChocolateSprite_, "ExpandChocolateBall.png", 1);
}

// The new cover comes back hidden even if the old one was showing, so it must be shown again from
// the flags.
bool Ball::replaceCoverSprite(Sprite*& cover, const char* frameName, int zOrder)
{
    if (sprite_ == nullptr) {
        return false;
    }
    // Made again, the cover takes the old one's place rather than lying over it.
    if (cover != nullptr) {
        cover->removeFromParent();
    }
    cover = createChildSprite(sprite_, frameName, zOrder);
    return true;
}

float Ball::getSpriteRotation() const
{
    return sprite_ != nullptr ? sprite_->getRotation() : 0.0f;
}

void Ball::createColorSwitchRingAndPlate()
{
    colorSwitchRingAngle_ = drawSpriteAngle();
    colorSwitchRingSprite_ = createChildSprite(sprite_, "ColorSwitchRing.png");
    colorSwitchRingSprite_->setOpacity(kRingOpacity);
    colorSwitchRingSprite_->setRotation(colorSwitchRingAngle_);
    colorSwitchPlateSprite_ = createChildSprite(sprite_, "ColorSwitchPlate.png");
}

// Made on first use, not with the main sprite. The frames hang on shutterSprite_ and so turn with
// it; index 0 is the open state and 9 the closed one.
void Ball::createShutterSprites()
{
    shutterSprite_ = createChildSprite(sprite_, "shutter0.png");
    for (int i = 0; i < kShutterFrameCount; ++i) {
        const std::string name = "shutter" + std::to_string(i) + ".png";
        shutterFrameSprites_[i] = createChildSprite(shutterSprite_, name.c_str());
    }
}

// Must run before createSprite builds new covers. With the old pointers left in place,
// replaceCoverSprite would pull the chocolate off the previous main sprite, which may still be
// fading out.
void Ball::forgetCoverSprites()
{
    bottomLayerChocolateSprite_ = nullptr;
    secondLayerChocolateSprite_ = nullptr;
    expandChocolateSprite_ = nullptr;
    colorSwitchRingSprite_ = nullptr;
    colorSwitchPlateSprite_ = nullptr;
    shutterSprite_ = nullptr;
    shutterFrameSprites_.fill(nullptr);
}

void Ball::removeFadingSprite()
{
    VortelGameRoom::releasePlayFieldSprite(fadingSprite_);
}

void Ball::replaceSprite(BallType type, bool keepOldSprite)
{
    // The cover sprites are children of the old main sprite and leave with it.
    forgetCoverSprites();
    if (keepOldSprite) {
        // There is room for one fading sprite, so a change that starts during an earlier fade
        // drops that older picture first.
        removeFadingSprite();
        fadingSprite_ = sprite_;
        sprite_ = nullptr;
    } else {
        VortelGameRoom::releasePlayFieldSprite(sprite_);
    }
    // Set before createSprite, which picks the frame and decides on covers by type_.
    type_ = type;
    createSprite();
    applyCoversToSprites();
    sprite_->setVisible(true);
}

// Two layers show both chocolate sprites, one layer only the bottom one. The shutter is not
// handled here; swapWithBasicBall puts it on separately.
void Ball::applyCoversToSprites()
{
    setShown(bottomLayerChocolateSprite_, isCoveredByOneLayerChocolate_ || isCoveredByTwoLayerChocolate_);
    setShown(secondLayerChocolateSprite_, isCoveredByTwoLayerChocolate_);
    setShown(expandChocolateSprite_, isCoveredByExpandChocolate_);
    setShown(colorSwitchRingSprite_, isCoveredByColorSwitchRing_);
}

void Ball::reset()
{
    sprite_->setVisible(false);
    sprite_->setPosition(0.0f, 0.0f);
    sprite_->setOpacity(kFullOpacity);
    sprite_->setScale(spriteOriginalScale_);
    sprite_->setRotation(0.0f);
    if (engine::Node* parent = sprite_->getParent()) {
        parent->reorderChild(sprite_, 0);
    }
    // A fade still running would go on changing the opacity after it was restored above.
    sprite_->stopAllActions();
    for (Sprite* chocolate : {bottomLayerChocolateSprite_, secondLayerChocolateSprite_}) {
        if (chocolate != nullptr) {
            chocolate->setVisible(false);
            chocolate->setRotation(chocolateAngle_);
            chocolate->setOpacity(kFullOpacity);
            chocolate->stopAllActions();
        }
    }
    if (expandChocolateSprite_ != nullptr) {
        expandChocolateSprite_->setVisible(false);
        expandChocolateSprite_->setOpacity(kFullOpacity);
    }
    if (colorSwitchRingSprite_ != nullptr) {
        colorSwitchRingSprite_->setVisible(false);
        colorSwitchRingSprite_->setOpacity(kRingOpacity);
    }
    if (colorSwitchPlateSprite_ != nullptr) {
        colorSwitchPlateSprite_->setVisible(false);
        colorSwitchPlateSprite_->setOpacity(0.0f);
        colorSwitchPlateSprite_->setRotation(colorSwitchRingAngle_);
    }
    removeFadingSprite();
    if (shutterSprite_ != nullptr) {
        shutterSprite_->setVisible(false);
        shutterSprite_->setOpacity(kFullOpacity);
        for (Sprite* frame : shutterFrameSprites_) {
            frame->setVisible(false);
            frame->setOpacity(kFullOpacity);
        }
    }
    isCoveredByOneLayerChocolate_ = false;
    isCoveredByTwoLayerChocolate_ = false;
    isCoveredByExpandChocolate_ = false;
    isCoveredByColorSwitchRing_ = false;
    isCoveredByShutter_ = false;
    isShutterOpened_ = true;
    isShutterSwitchFromOpened_ = true;
    shutterFrameIndex_ = 0;
    isSwappingWithNeighbour_ = false;
    swapPartner_ = nullptr;
}

void Ball::tick(float dt)
{
    (void)dt;
}

// One and two layers exclude each other, so setting one flag clears the other; the expand
// chocolate is independent.
void Ball::setIsCoveredByOneLayerChocolate()
{
    if (!isBasicBall()) {
        return;
    }
    isCoveredByOneLayerChocolate_ = true;
    isCoveredByTwoLayerChocolate_ = false;
    applyCoversToSprites();
}

void Ball::setIsCoveredByTwoLayerChocolate()
{
    if (!isBasicBall()) {
        return;
    }
    isCoveredByOneLayerChocolate_ = false;
    isCoveredByTwoLayerChocolate_ = true;
    applyCoversToSprites();
}

void Ball::setIsCoveredByExpandChocolate()
{
    if (!isBasicBall()) {
        return;
    }
    isCoveredByExpandChocolate_ = true;
    applyCoversToSprites();
}

// The null check also turns away balls for which createSprite made no covers. The flag is set
// before the fade, so the ball counts as covered at once.
void Ball::coverByExpandChocolate()
{
    if (isCoveredByExpandChocolate_ || expandChocolateSprite_ == nullptr) {
        return;
    }
    isCoveredByExpandChocolate_ = true;
    expandChocolateSprite_->setVisible(true);
    expandChocolateSprite_->setOpacity(0.0f);
    expandChocolateSprite_->runAction(engine::FadeTo::create(kTypeChangeFadeDuration, kFullOpacity));
}

void Ball::setIsCoveredByColorSwitchRing()
{
    if (!isBasicBall()) {
        return;
    }
    isCoveredByOneLayerChocolate_ = false;
    isCoveredByTwoLayerChocolate_ = false;
    isCoveredByColorSwitchRing_ = true;
    applyCoversToSprites();
}

// A ball with two layers is turned away here, because its one-layer flag is off until
// removeSecondLayerChocolate has run.
void Ball::removeBottomLayerChocolate()
{
    if (!isCoveredByOneLayerChocolate_) {
        return;
    }
    isCoveredByOneLayerChocolate_ = false;
    isCoveredByTwoLayerChocolate_ = false;
    applyCoversToSprites();
    // The sprite is only hidden by now, not removed, so its rotation can still be read for the
    // scraps.
    room_->dropBottomLayerChocolateScraps(positionInScene_, bottomLayerChocolateSprite_->getRotation());
    SoundManager::sharedInstance()->playChocolateCrackSound();
}

void Ball::removeSecondLayerChocolate()
{
    if (!isCoveredByTwoLayerChocolate_) {
        return;
    }
    isCoveredByTwoLayerChocolate_ = false;
    isCoveredByOneLayerChocolate_ = true;
    applyCoversToSprites();
    room_->dropSecondLayerChocolateScraps(positionInScene_, bottomLayerChocolateSprite_->getRotation());
    SoundManager::sharedInstance()->playChocolateCrackSound();
}

void Ball::removeExpandChocolate()
{
    if (!isCoveredByExpandChocolate_) {
        return;
    }
    isCoveredByExpandChocolate_ = false;
    applyCoversToSprites();
    room_->dropExpandChocolateScraps(positionInScene_, expandChocolateSprite_->getRotation());
    SoundManager::sharedInstance()->playChocolateCrackSound();
}

bool Ball::isCoveredByChocolate() const
{
    return isCoveredByOneLayerChocolate_ || isCoveredByTwoLayerChocolate_ || isCoveredByExpandChocolate_;
}

void Ball::setIsCoveredByShutter()
{
    if (shutterSprite_ == nullptr) {
        createShutterSprites();
    }
    shutterAngle_ = drawSpriteAngle();
    shutterSprite_->setRotation(shutterAngle_);
    isShutterOpened_ = true;
    shutterSprite_->setVisible(true);
    for (Sprite* frame : shutterFrameSprites_) {
        frame->setOpacity(kFullOpacity);
        frame->setVisible(false);
    }
    shutterFrameIndex_ = 0;
    shutterFrameSprites_[0]->setVisible(true);
    isCoveredByShutter_ = true;
}

// The frame must lie in 0 to 9, and shutterFrameIndex_ must name the visible one. Hiding comes
// before showing so that asking for the current frame again leaves it visible.
void Ball::showShutterFrame(int frame)
{
    if (shutterSprite_ != nullptr) {
        shutterFrameSprites_[shutterFrameIndex_]->setVisible(false);
        shutterFrameSprites_[frame]->setVisible(true);
    }
    shutterFrameIndex_ = frame;
}

void Ball::setShutterStateOpened()
{
    if (shutterSprite_ == nullptr) {
        return;
    }
    shutterSprite_->setVisible(true);
    showShutterFrame(0);
    isShutterOpened_ = true;
}

void Ball::setShutterStateClosed()
{
    if (shutterSprite_ == nullptr) {
        return;
    }
    shutterSprite_->setVisible(true);
    showShutterFrame(kShutterFrameCount - 1);
    isShutterOpened_ = false;
}

// Records the starting side, which fixes the direction for the whole switch. isShutterOpened_
// keeps its old value until t reaches 1.
void Ball::startSwitchingShutter()
{
    isShutterSwitchFromOpened_ = isShutterOpened_;
    shutterFrameIndex_ = isShutterOpened_ ? 0 : kShutterFrameCount - 1;
}

void Ball::tickShutterSwitching(float t)
{
    // Closing runs the frames upwards, opening downwards. At t 0.5 from open, 9 * 0.5 is 4.5 and
    // frame 4 shows; at t 0.25 from closed, a is 0.75 and frame 6 shows. The clamp keeps the index
    // inside the array when t strays outside 0 to 1.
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
    replaceSprite(BallType::Virus, true);
    fadingSprite_->runAction(engine::FadeTo::create(kTypeChangeFadeDuration, 0.0f));
    sprite_->setOpacity(0.0f);
    sprite_->runAction(engine::FadeTo::create(kTypeChangeFadeDuration, kFullOpacity));
    virusAngle_ = drawSpriteAngle();
    // The new sprite starts unrotated, so both parts are set here: plate 30 and own angle 200 give
    // 230.
    sprite_->setRotation(plateAngle_ + virusAngle_);
    sprite_->setPosition(positionInScene_);
}

void Ball::startSwitchingColor()
{
    const BallType next = room_->getPlate()->getNextTypeOfColorSwitch(type_);
    if (next == BallType::None || next == type_) {
        return;
    }
    replaceSprite(next, true);
    // Comes after replaceSprite because onPlateRotated passes over hidden covers, and the new ones
    // become visible there. Without it a ring would sit at its own angle until the plate next
    // moved.
    onPlateRotated(plateAngle_);
    sprite_->setOpacity(0.0f);
    sprite_->setPosition(positionInScene_);
    colorSwitchPlateSprite_->setVisible(true);
    colorSwitchPlateSprite_->setOpacity(0.0f);
}

// Cross-fades old to new: at t 0.25 the old picture has opacity 191 and the new one 63.
void Ball::tickColorSwitching(float t)
{
    if (fadingSprite_ != nullptr) {
        fadingSprite_->setOpacity(static_cast<float>(static_cast<int>((1.0f - t) * kFullOpacity)));
    }
    sprite_->setOpacity(static_cast<float>(static_cast<int>(t * kFullOpacity)));
    if (colorSwitchPlateSprite_ != nullptr) {
        // The flash rises to 255 at t 0.5 and falls back to 0 at t 1; t 0.25 and t 0.75 both give
        // 127. The plate picture makes one full turn meanwhile.
        const float flash = t < 0.5f ? 2.0f * kFullOpacity * t : 2.0f * kFullOpacity * (1.0f - t);
        colorSwitchPlateSprite_->setOpacity(static_cast<float>(static_cast<int>(flash)));
        colorSwitchPlateSprite_->setRotation(t * 360.0f);
    }
}

void Ball::dropColorSwitchRing()
{
    isCoveredByColorSwitchRing_ = false;
    if (colorSwitchRingSprite_ != nullptr) {
        colorSwitchRingSprite_->stopAllActions();
        colorSwitchRingSprite_->setVisible(false);
        colorSwitchRingSprite_->setOpacity(kRingOpacity);
    }
    DropBallInfo info;
    info.type = BallType::ColorSwitchRing;
    info.position = positionInRoom_;
    room_->dropColorRingBall(info);
}

// The bat's own swapWithBasicBall has to run before this, since it reads this ball's type and
// shutter, and both are overwritten here.
void Ball::swapWithBatBall(Ball* bat)
{
    replaceSprite(BallType::Bat, false);
    batSpriteOriginalAngle_ = drawSpriteAngle();
    swapPartner_ = bat;
    isSwappingWithNeighbour_ = true;
    sprite_->setPosition(bat->getPositionInScene());
    isCoveredByShutter_ = false;
}

void Ball::swapWithBasicBall(Ball* basic)
{
    replaceSprite(basic->getType(), false);
    isSwappingWithNeighbour_ = true;
    swapPartner_ = basic;
    sprite_->setPosition(basic->getPositionInScene());
    if (basic->isCoveredByShutter()) {
        // Comes first as it creates the shutter sprite, without which the two state calls below do
        // nothing, and because it resets the shutter to open.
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
    // Only the picture moves; positionInRoom_ already holds the end point. With the partner at x
    // 100 and this ball at x 140, t 0.25 puts the sprite at 110.
    sprite_->setPosition(room_->roomToScenePosition(from + (positionInRoom_ - from) * t));
    if (type_ == BallType::Bat) {
        // The former bat still keeps the angle its picture had, so the new one starts from there:
        // partner 300 and own 100 give 200 at t 0.5, plus the plate angle.
        const float partnerAngle = swapPartner_->getBatSpriteOriginalAngle();
        sprite_->setRotation(plateAngle_ + partnerAngle + (batSpriteOriginalAngle_ - partnerAngle) * t);
    }
    // From here setPositionInRoom and onPlateRotated may move the sprite again.
    if (t >= 1.0f) {
        isSwappingWithNeighbour_ = false;
    }
}

void Ball::onDropped()
{
    if (isCoveredByChocolate()) {
        sprite_->setOpacity(0.0f);
    }
}

void Ball::setPositionInRoom(const engine::Vec2& position)
{
    positionInRoom_ = position;
    positionInScene_ = room_->roomToScenePosition(position);
    // During a swap the sprite belongs to tickSwappingWithNeighbourBall, and moving it here would
    // make it jump to the end point.
    if (!isSwappingWithNeighbour_) {
        sprite_->setPosition(positionInScene_);
    }
    if (fadingSprite_ != nullptr) {
        fadingSprite_->setPosition(positionInScene_);
    }
}

// Moves the sprite alone; the stored positions stay, so outside a swap the next setPositionInRoom
// overrides this.
void Ball::setPositionInScene(const engine::Vec2& position)
{
    sprite_->setPosition(position);
}

// A bat in mid-swap is left out because tickSwappingWithNeighbourBall sets its rotation. Basic
// balls turn only their covers.
bool Ball::rotatesWithPlate() const
{
    return type_ == BallType::Skull || type_ == BallType::Virus ||
           (type_ == BallType::Bat && !isSwappingWithNeighbour_);
}

float Ball::ownSpriteAngle() const
{
    switch (type_) {
    case BallType::Skull:
        return skullAngle_;
    case BallType::Virus:
        return virusAngle_;
    case BallType::Bat:
        return batSpriteOriginalAngle_;
    default:
        return 0.0f;
    }
}

// The angle is absolute, not a step: own angle 40 with the plate at 90 gives 130, however often it
// is called. Hidden covers are skipped and catch up at the first call after they are shown.
void Ball::onPlateRotated(float degrees)
{
    plateAngle_ = degrees;
    for (Sprite* chocolate : {bottomLayerChocolateSprite_, secondLayerChocolateSprite_}) {
        if (chocolate != nullptr && chocolate->isVisible()) {
            chocolate->setRotation(chocolateAngle_ + degrees);
        }
    }
    if (expandChocolateSprite_ != nullptr && expandChocolateSprite_->isVisible()) {
        expandChocolateSprite_->setRotation(degrees);
    }
    if (colorSwitchRingSprite_ != nullptr && colorSwitchRingSprite_->isVisible()) {
        colorSwitchRingSprite_->setRotation(colorSwitchRingAngle_ + degrees);
    }
    if (shutterSprite_ != nullptr && shutterSprite_->isVisible()) {
        shutterSprite_->setRotation(shutterAngle_ + degrees);
    }
    if (rotatesWithPlate()) {
        sprite_->setRotation(ownSpriteAngle() + degrees);
    }
}

void Ball::show()
{
    sprite_->setVisible(true);
}

void Ball::hide()
{
    sprite_->setVisible(false);
}

void Ball::bringToFront()
{
    if (engine::Node* parent = sprite_->getParent()) {
        parent->reorderChild(sprite_, 1);
    }
}

void Ball::setScaleRelativeToOriginalScale(float k)
{
    sprite_->setScale(spriteOriginalScale_ * k);
}

void Ball::setOpacity(int opacity)
{
    if (isCoveredByOneLayerChocolate_) {
        bottomLayerChocolateSprite_->setOpacity(static_cast<float>(opacity));
    } else if (isCoveredByTwoLayerChocolate_) {
        bottomLayerChocolateSprite_->setOpacity(static_cast<float>(opacity));
        secondLayerChocolateSprite_->setOpacity(static_cast<float>(opacity));
    } else if (isCoveredByExpandChocolate_) {
        expandChocolateSprite_->setOpacity(static_cast<float>(opacity));
    } else {
        sprite_->setOpacity(static_cast<float>(opacity));
        if (isCoveredByColorSwitchRing_) {
            colorSwitchRingSprite_->setOpacity(
                static_cast<float>(static_cast<int>(kColorSwitchRingOpacityFactor * opacity)));
        }
    }
}

int Ball::getOpacity() const
{
    return sprite_->getOpacity();
}

// The duration is for a full fade and is cut to the part still to go, which keeps the speed even:
// from opacity 51, a duration of 1 becomes 0.8, and in fadeOut 0.2.
void Ball::fadeIn(float duration)
{
    const float opacity = static_cast<float>(sprite_->getOpacity());
    sprite_->runAction(engine::FadeTo::create(duration * (kFullOpacity - opacity) / kFullOpacity, kFullOpacity));
}

void Ball::fadeOut(float duration)
{
    const float opacity = static_cast<float>(sprite_->getOpacity());
    sprite_->runAction(engine::FadeTo::create(duration * opacity / kFullOpacity, 0.0f));
}
