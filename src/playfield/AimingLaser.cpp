/*
 * Turns the predicted shot path into a row of beam sprites with a ring at the tip.
 * setGuidePathSegments() cuts the path to the maximum length and to the plate, stores it in slots_
 * and starts the tweens; tick() spreads the current length over the slots in order and moves the
 * ring to its end. Slot i is drawn by beam i. Path geometry is in room units, while the tweens and
 * sprites use scene units.
 */
#include "src/playfield/AimingLaser.h"

#include "src/playfield/CandidateBallsManager.h"
#include "src/playfield/PlateCell.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/sprites/Sprite.h"

#include <cmath>

namespace {

// Has to equal the starting value of lastColor_: tick() tints on a change, so a first ball of that
// starting colour would otherwise leave the sprites untinted.
const engine::Color3B kLaserGreen(0, 255, 0);

} // namespace

// Reads the parameter, not room_, because beamScaleY_ is declared and so initialized before room_.
AimingLaser::AimingLaser(VortelGameRoom* room)
    : beamScaleY_(room->getUIScale() * 0.5f), room_(room), lengthSpeed_(room->roomToSceneLength(kLengthSpeedInRoom))
{
    precacheLaserSprites();
    createLaserHead();
}

AimingLaser::~AimingLaser()
{
    for (engine::Sprite*& beam : beams_) {
        VortelGameRoom::releasePlayFieldSprite(beam);
    }
    VortelGameRoom::releasePlayFieldSprite(headRing_);
}

void AimingLaser::precacheLaserSprites()
{
    // The beams are made up front and reused by later paths. The left-centre anchor lets scale x
    // stretch a beam away from its start.
    for (engine::Sprite*& beam : beams_) {
        beam = VortelGameRoom::createSprite(room_->getGameNode(), "LaserBeamSegment.png", 3);
        beam->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        beam->setScaleY(beamScaleY_);
        beam->setColor(kLaserGreen);
        beam->setVisible(false);
    }
}

void AimingLaser::createLaserHead()
{
    VortelGameRoom::releasePlayFieldSprite(headRing_);
    headRing_ = VortelGameRoom::createSprite(room_->getGameNode(), "LaserBeamHeadRing.png", 3);
    headRing_->setColor(kLaserGreen);
    const float width = headRing_->getContentSize().width;
    const float across = 0.9f * room_->roomToSceneLength(VortelGameRoom::kBallRadius);
    headRing_->setScale(width > 0.0f ? across / width : 1.0f);
    headRing_->setVisible(false);
}

void AimingLaser::setGuidePathSegments(const std::vector<Segment>& segments)
{
    slotsCount_ = 0;
    laserLength_ = 0.0f;
    if (segments.size() >= 2) {
        float sum = 0.0f;
        // The last segment is left out, so fewer than two segments give no slots.
        for (size_t i = 0; i + 1 < segments.size() && slotsCount_ < kMaxSlots; ++i) {
            Segment s = segments[i];
            s.calculateDirection();
            if (i == 0) {
                // Begins one ball radius along the path, clear of a ball centred on its start.
                s.start = s.start + engine::Vec2(s.direction.x, s.direction.y) * VortelGameRoom::kBallRadius;
            }
            s.calculateLength();
            if (s.length == 0.0f) {
                continue;
            }
            const bool reachesMax = sum + s.length >= kMaxLength;
            // With 50000 used and a segment of 12000, the end is pulled back to 9000 so the total
            // stops at 59000.
            if (sum + s.length > kMaxLength) {
                s.end = s.start + engine::Vec2(s.direction.x, s.direction.y) * (kMaxLength - sum);
                s.calculateLength();
            }
            sum += s.length;
            engine::Vec2 point;
            bool hexagonHit = false;
            PlateCell* cell = nullptr;
            // Tests the trimmed segment, so a plate ball beyond the maximum length does not count.
            const bool meets = room_->getPlate()->getSegmentIntersectPosition(s, point, hexagonHit, cell);
            if (meets) {
                s.end = point;
                s.calculateLength();
            }
            s.calculateDirection();
            s.direction.calculateAngleInDegree();
            slots_[slotsCount_].segment = s;
            slots_[slotsCount_].sceneLength = room_->roomToSceneLength(s.length);
            ++slotsCount_;
            if (meets || reachesMax) {
                break;
            }
        }
        laserLength_ = sum;
    }
    length_.start(room_->roomToSceneLength(laserLength_), lengthSpeed_);
    opacity_.start(255.0f, kFadeSpeed);
    active_ = true;
    hiding_ = false;
    updateLaserSprites();
}

void AimingLaser::hideSprites()
{
    for (engine::Sprite* beam : beams_) {
        beam->setVisible(false);
    }
    headRing_->setVisible(false);
}

void AimingLaser::updateLaserSprites()
{
    // Clears beams left from an earlier, longer path; tick() shows those the length has reached.
    hideSprites();
    for (int i = 0; i < slotsCount_; ++i) {
        beams_[i]->setPosition(room_->roomToScenePosition(slots_[i].segment.start));
        beams_[i]->setRotation(-slots_[i].segment.direction.angleInDegree);
    }
    if (slotsCount_ > 0) {
        headRing_->setVisible(true);
    }
}

// Leaves the length tween as it is, so the laser fades in place instead of shrinking.
void AimingLaser::hide()
{
    opacity_.start(0.0f, kFadeSpeed);
    active_ = true;
    hiding_ = true;
}

void AimingLaser::tint(const engine::Color3B& color)
{
    for (engine::Sprite* beam : beams_) {
        beam->setColor(color);
    }
    headRing_->setColor(color);
}

void AimingLaser::tick(float dt)
{
    if (!active_) {
        return;
    }
    if (!hiding_) {
        const engine::Color3B color = room_->getCandidateBallsManager()->getFirstWaitingBallColor();
        if (color != lastColor_) {
            lastColor_ = color;
            tint(color);
        }
    }
    length_.advance(dt);
    opacity_.advance(dt);
    if (length_.isComplete() && opacity_.isComplete()) {
        active_ = false;
        if (opacity_.target() == 0.0f) {
            // Back to 0, so the next path grows from the shooter again.
            length_.set(0.0f);
            hideSprites();
            hiding_ = false;
            return;
        }
    }
    if (slotsCount_ == 0) {
        return;
    }
    const float opacity = static_cast<float>(static_cast<int>(opacity_.current()));
    const float current = length_.current();
    float sum = 0.0f;
    int last = 0;
    float lastDrawn = 0.0f;
    // With slots 100 and 80 long and a current length of 130, the first beam is drawn in full and
    // the second for 30, where the loop stops.
    for (int i = 0; i < slotsCount_; ++i) {
        engine::Sprite* beam = beams_[i];
        const float width = beam->getContentSize().width;
        beam->setOpacity(opacity);
        beam->setVisible(true);
        last = i;
        if (sum + slots_[i].sceneLength <= current) {
            lastDrawn = slots_[i].sceneLength;
            sum += lastDrawn;
            beam->setScaleX(width > 0.0f ? lastDrawn / width : 0.0f);
            continue;
        }
        lastDrawn = current - sum;
        beam->setScaleX(width > 0.0f ? lastDrawn / width : 0.0f);
        break;
    }
    engine::Sprite* beam = beams_[last];
    // Turns the sprite's rotation back into the path angle, which has the opposite sign.
    const float radians = static_cast<float>(-beam->getRotation() * Vector::kPi / 180.0);
    headRing_->setPosition(beam->getPosition() + engine::Vec2(std::cos(radians), std::sin(radians)) * lastDrawn);
    headRing_->setOpacity(opacity);
    const float ringWidth = headRing_->getContentSize().width * headRing_->getScaleX();
    const float width = beam->getContentSize().width;
    // The last beam stops at the ring's near edge so it doesn't show inside: 30 drawn with a ring
    // 20 wide leaves 20. A result below 0 becomes 0.
    const float shortened = lastDrawn - ringWidth * 0.5f;
    beam->setScaleX(width > 0.0f ? (shortened > 0.0f ? shortened : 0.0f) / width : 0.0f);
}
