/*
 * Plays a looping animation by stacking one sprite per frame at the room's origin and keeping a
 * single one visible. The sprites start at scale zero, so nothing is seen until scaleWhenShowUp
 * gives them a size; tick then swaps visibility as time passes.
 */
#include "src/playfield/CenterKey.h"

#include "src/playfield/VortelGameRoom.h"

#include "engine/sprites/Sprite.h"

#include <cstdio>

CenterKey::CenterKey(VortelGameRoom* room)
{
    const engine::Vec2 centre = room->roomToScenePosition(engine::Vec2());
    for (int i = 0; i < kFrameCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "key_%02d.png", i + 1);
        frames_[i] = room->createPlayFieldSprite(name, 0);
        frames_[i]->setPosition(centre);
        frames_[i]->setScale(0.0f);
        frames_[i]->setVisible(false);
    }
    const float width = frames_[0]->getContentSize().width;
    // Frame 0's width stands for all the frames. At k = 1 it spans 2.5 ball radii; a zero width
    // falls back to 1 instead of dividing.
    baseScale_ = width > 0.0f ? 2.5f * room->roomToSceneLength(VortelGameRoom::kBallRadius) / width : 1.0f;
    frames_[0]->setVisible(true);
}

CenterKey::~CenterKey()
{
    for (engine::Sprite*& frame : frames_) {
        VortelGameRoom::releasePlayFieldSprite(frame);
    }
}

void CenterKey::tick(float dt)
{
    if (!animating_) {
        return;
    }
    elapsed_ += dt;
    // At 6.05 s the quotient 60 wraps to frame 0. A long dt skips frames.
    const int frame = static_cast<int>(elapsed_ / kFrameDuration) % kFrameCount;
    if (frame != frameIndex_) {
        frames_[frameIndex_]->setVisible(false);
        frames_[frame]->setVisible(true);
        frameIndex_ = frame;
    }
}

void CenterKey::scaleWhenShowUp(float k)
{
    scale_ = baseScale_ * k;
    for (engine::Sprite* frame : frames_) {
        frame->setScale(scale_);
    }
}

void CenterKey::hide()
{
    // Only the current frame is visible, so hiding it is enough; clearing animating_ keeps tick
    // from showing another.
    frames_[frameIndex_]->setVisible(false);
    animating_ = false;
}
