/*
 * Animates the burst of the centre hexagon into six sprites. The constructor makes them hidden,
 * and activate() sets them in a ring round the centre, turned with the plate, and gives each a
 * random throw through dropPart(). From then on tick() works out each piece's place, turn and
 * opacity from the time since the throw, not from the previous frame. A piece stops being updated
 * once its lifetime is over.
 */
#include "src/playfield/HexagonBrokenPartsManager.h"

#include "src/playfield/RoundPlate.h"
#include "src/playfield/VortelGameRoom.h"

#include "src/foundation/SoundManager.h"

#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

#include <cmath>
#include <string>

namespace {

constexpr float kPi = static_cast<float>(Vector::kPi);

// A step of 0.01 from 0.00 to 0.99; 1.0 itself does not occur.
float randomPercent()
{
    return static_cast<float>(engine::Random::systemRandom() % 100u) / 100.0f;
}

} // namespace

// Reads the room's game node and the plate's centre hexagon, so the room must have both before
// this object is built.
HexagonBrokenPartsManager::HexagonBrokenPartsManager(VortelGameRoom* room) : room_(room)
{
    for (int i = 0; i < kPartCount; ++i) {
        const std::string name = "HexagonPart" + std::to_string(i) + ".png";
        parts_[i].sprite = VortelGameRoom::createSprite(room->getGameNode(), name.c_str(), 2);
        parts_[i].sprite->setScale(room->getPlate()->getCenterHexagon().getBaseScale());
        parts_[i].sprite->setVisible(false);
    }
}

HexagonBrokenPartsManager::~HexagonBrokenPartsManager()
{
    for (BrokenPart& part : parts_) {
        VortelGameRoom::releasePlayFieldSprite(part.sprite);
    }
}

void HexagonBrokenPartsManager::activate()
{
    SoundManager::sharedInstance()->playHexagonBrokenSound();
    room_->runInFuture([] { SoundManager::sharedInstance()->playGetKeySound(); }, 0.2f);
    active_ = true;
    const float a = room_->getPlate()->getAngle();
    const engine::Vec2 centre = room_->roomToScenePosition(engine::Vec2());
    const float reach = 2.0f * room_->roomToSceneLength(VortelGameRoom::kBallRadius);
    for (int i = 0; i < kPartCount; ++i) {
        BrokenPart& part = parts_[i];
        // One piece every 60 degrees, starting 30 degrees past the plate's angle: with the plate
        // at 0, piece 0 lies at 30 degrees and piece 5 at 330.
        const float theta = a + kPi / 6.0f + static_cast<float>(i) * kPi / 3.0f;
        part.startPoint = centre + engine::Vec2(std::cos(theta), std::sin(theta)) * reach;
        part.sprite->setPosition(part.startPoint);
        part.sprite->setVisible(true);
        // Plate angles are radians; the sprite takes degrees with the opposite sign.
        part.sprite->setRotation(-a * 180.0f / kPi);
        part.startAngle = a;
        dropPart(part, centre);
    }
}

void HexagonBrokenPartsManager::dropPart(BrokenPart& part, const engine::Vec2& centre)
{
    part.flying = true;
    part.elapsed = 0.0f;
    // Up to just under a quarter turn per second, with the direction drawn separately.
    part.angularSpeed = randomPercent() * kPi / 2.0f;
    if ((engine::Random::systemRandom() & 1u) != 0u) {
        part.angularSpeed = -part.angularSpeed;
    }
    part.vx = static_cast<float>(engine::Random::systemRandom() % 100u) * 3000.0f / 100.0f;
    part.vy = static_cast<float>(engine::Random::systemRandom() % 100u) * 5000.0f / 100.0f;
    // vx is drawn without a sign, so pieces left of the centre are mirrored to fly outwards.
    if (part.startPoint.x < centre.x) {
        part.vx = -part.vx;
    }
}

void HexagonBrokenPartsManager::tick(float dt)
{
    if (!active_) {
        return;
    }
    for (BrokenPart& part : parts_) {
        if (!part.flying) {
            continue;
        }
        const float t = part.elapsed + dt;
        part.elapsed = t;
        // Speeds and gravity are in room units, so the displacement is converted before it is
        // added to the scene-space start point. With the highest vy, 4950, a piece peaks after
        // about 0.25 s, some 613 room units up.
        part.sprite->setPosition(part.startPoint +
                                 engine::Vec2(room_->roomToSceneLength(part.vx * t),
                                              room_->roomToSceneLength(part.vy * t + 0.5f * kPartGravity * t * t)));
        part.sprite->setRotation(-(part.startAngle + t * part.angularSpeed) * 180.0f / kPi);
        const float p = t / kPartLifetime;
        if (p >= 1.0f) {
            part.flying = false;
        }
        // The clamp makes the last update end at exactly 0 however far the frame overshoots; at t
        // = 0.5 the opacity is 191.25.
        part.sprite->setOpacity((1.0f - std::min(p, 1.0f)) * 255.0f);
    }
}
