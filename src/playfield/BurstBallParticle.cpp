/*
 * Plays a short burst by switching between five stacked sprites while a separate keyed curve
 * drives the size. activate starts the clock, tick advances picture, scale and final fade, and
 * reset must run before the next activate, since a finished run leaves the last frame at opacity
 * 0.
 */
#include "src/playfield/BurstBallParticle.h"

#include "src/playfield/VortelGameRoom.h"

#include "engine/sprites/Sprite.h"

#include <string>

namespace {

constexpr float kFrameStarts[BurstBallParticle::kFrameCount] = {0.0f, 0.1f, 0.16666f, 0.2333f, 0.2666f};
constexpr float kKeyTimes[BurstBallParticle::kKeyCount] = {0.0f, 0.0666f, 0.1f, 0.1666f, 0.2333f, 0.2666f};
constexpr float kKeyScales[BurstBallParticle::kKeyCount] = {0.258f, 0.902f, 0.857f, 0.94f, 0.987f, 1.048f};

} // namespace

BurstBallParticle::BurstBallParticle(VortelGameRoom* room)
{
    for (int i = 0; i < kFrameCount; ++i) {
        const std::string name = "BallBurstFrame" + std::to_string(i) + ".png";
        frames_[i] = VortelGameRoom::createSprite(room->getParticlesNode(), name.c_str(), 0);
        frames_[i]->setVisible(false);
    }
    const float width = frames_[0]->getContentSize().width;
    // Frame 0 at scale b is 1.7 ball diameters wide.
    const float b = width > 0.0f ? 3.4f * room->roomToSceneLength(VortelGameRoom::kBallRadius) / width : 1.0f;
    // The curve is stored already multiplied by b, so tick needs no knowledge of the ball size.
    for (int i = 0; i < kKeyCount; ++i) {
        keys_[i] = ScaleKey{kKeyTimes[i], kKeyScales[i] * b};
    }
}

BurstBallParticle::~BurstBallParticle()
{
    for (engine::Sprite*& frame : frames_) {
        VortelGameRoom::releasePlayFieldSprite(frame);
    }
}

void BurstBallParticle::activate(const engine::Vec2& point)
{
    active_ = true;
    elapsed_ = 0.0f;
    frameIndex_ = 0;
    keyIndex_ = 0;
    for (engine::Sprite* frame : frames_) {
        frame->setPosition(point);
    }
    frames_[0]->setScale(keys_[0].scale);
    frames_[0]->setVisible(true);
}

void BurstBallParticle::reset()
{
    for (engine::Sprite* frame : frames_) {
        frame->setVisible(false);
        frame->setOpacity(255.0f);
    }
}

void BurstBallParticle::tick(float dt)
{
    if (!active_) {
        return;
    }
    elapsed_ += dt;
    // At most one frame and one key are passed per call; a newly shown frame gets its scale
    // further down in the same call.
    if (frameIndex_ + 1 < kFrameCount && elapsed_ >= kFrameStarts[frameIndex_ + 1]) {
        frames_[frameIndex_]->setVisible(false);
        ++frameIndex_;
        frames_[frameIndex_]->setVisible(true);
    }
    if (keyIndex_ + 1 < kKeyCount && elapsed_ >= keys_[keyIndex_ + 1].time) {
        ++keyIndex_;
    }
    float scale = keys_[keyIndex_].scale;
    if (keyIndex_ + 1 < kKeyCount) {
        const ScaleKey& from = keys_[keyIndex_];
        const ScaleKey& to = keys_[keyIndex_ + 1];
        // Linear between keys: at 0.05 s it is 0.258 + 0.644 * 0.05 / 0.0666, about 0.742 times b.
        // Past the last key the scale stays at 1.048 b.
        scale = from.scale + (to.scale - from.scale) * (elapsed_ - from.time) / (to.time - from.time);
    }
    engine::Sprite* current = frames_[frameIndex_];
    current->setScale(scale);
    if (elapsed_ >= kFadeStart) {
        float g = (elapsed_ - kFadeStart) / (kFadeEnd - kFadeStart);
        // The clamp keeps a late tick from giving a negative opacity. At 0.31665 s g is about 0.5
        // and the opacity about 127.
        if (g >= 1.0f) {
            active_ = false;
            current->setVisible(false);
            g = 1.0f;
        }
        current->setOpacity(static_cast<float>(static_cast<int>((1.0f - g) * 255.0f)));
    }
}
