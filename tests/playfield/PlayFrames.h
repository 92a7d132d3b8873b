/*
 * Fills the sprite frame cache with plain white art, so that code looking up frames by file name
 * finds them without loading an atlas from disk. One image becomes one texture, and each name gets
 * its own frame over that texture's full area. Since the frames share one width, a test can work
 * out an expected sprite scale by dividing the wanted width by kPlayFrameWidth.
 */
#pragma once

#include "src/playfield/Ball.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <string>
#include <vector>

// Registers every play-atlas frame the play field uses as a 64 x 64 frame of one white texture;
// each test that draws calls it again, since the caches start empty for every test.
inline constexpr float kPlayFrameWidth = 64.0f;

inline void registerPlayFrames()
{
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::sharedInstance();
    auto* image = new engine::Image();
    // Four bytes a pixel make 64 * 64 * 4 = 16384 bytes, all 255.
    const std::vector<unsigned char> pixels(64 * 64 * 4, 255);
    image->initWithRawData(pixels.data(), 64, 64, true);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    // The new above left this function holding a reference; once the texture is made, it is given
    // up.
    image->release();
    std::vector<std::string> names = {"RedBall.png",
                                      "GreenBall.png",
                                      "BlueBall.png",
                                      "YellowBall.png",
                                      "PurpleBall.png",
                                      "GrayBall.png",
                                      "BlackBall.png",
                                      "WhiteBall.png",
                                      "SkullBall.png",
                                      "VirusBall.png",
                                      "BatBall.png",
                                      "ColorSwitchRing.png",
                                      "ColorSwitchPlate.png",
                                      "ChocolateBall.png",
                                      "ChocolateSecondLayer.png",
                                      "ExpandChocolateBall.png",
                                      "CenterHexagon.png",
                                      "VortelWindEffect.png",
                                      "AimingArrowBody.png",
                                      "AimingArrowHead.png",
                                      "LaserBeamSegment.png",
                                      "LaserBeamHeadRing.png",
                                      "ScreenLaserGlow.png",
                                      "ShooterTarget.png",
                                      "GuideHand.png"};
    // The numbers run from 0 to kShutterFrameCount - 1, so the names follow a change of that
    // constant.
    for (int i = 0; i < Ball::kShutterFrameCount; ++i) {
        names.push_back("shutter" + std::to_string(i) + ".png");
    }
    for (const std::string& name : names) {
        cache.addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, kPlayFrameWidth, kPlayFrameWidth)),
            name);
    }
}

// As a fixture's first member: the frames before anything the fixture makes.
struct PlayFramesRegistration {
    // Members are constructed in declaration order, so this one must stand before any member that
    // looks up a frame while being built.
    PlayFramesRegistration() { registerPlayFrames(); }
};
