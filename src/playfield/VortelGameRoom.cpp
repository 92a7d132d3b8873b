#include "src/playfield/VortelGameRoom.h"

#include "src/playfield/LevelLoader.h"
#include "src/playfield/LevelManager.h"
#include "src/playfield/RoundPlate.h"

#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

VortelGameRoom::VortelGameRoom() : levelManager_(std::make_unique<LevelManager>(this)) {}

VortelGameRoom::~VortelGameRoom() = default;

engine::Sprite* VortelGameRoom::createPlayFieldSprite(const char* frameName, int zOrder) const
{
    auto* sprite = new engine::Sprite();
    sprite->initWithSpriteFrameName(frameName);
    if (playFieldNode_ != nullptr) {
        playFieldNode_->addChild(sprite, zOrder);
    }
    return sprite;
}

void VortelGameRoom::releasePlayFieldSprite(engine::Sprite*& sprite)
{
    if (sprite != nullptr) {
        sprite->removeFromParentAndCleanup(true);
        sprite->release();
        sprite = nullptr;
    }
}

void VortelGameRoom::putIntoScene(float sceneWidth)
{
    sceneWidth_ = sceneWidth;
    scale_ = sceneWidth * 0.5f / kHalfWidth;
    inverseScale_ = 1.0f / scale_;
}

void VortelGameRoom::setRoomBottomCenter(const engine::Vec2& sceneBottomCentre)
{
    sceneBottomLeft_ = engine::Vec2(sceneBottomCentre.x - sceneWidth_ / 2.0f, sceneBottomCentre.y);
    plate_ = std::make_unique<RoundPlate>(this);
    plate_->initialize();
}

void VortelGameRoom::loadDataFromLoader(const LevelLoader& loader)
{
    levelManager_->generateLevelFromLoadedInfo(plate_.get(), loader.getLevelInfo());
    if (loader.getLevelInfo().strongSpin) {
        plate_->setStrongSpin(true);
    }
}

engine::Vec2 VortelGameRoom::roomToScenePosition(const engine::Vec2& p) const
{
    return engine::Vec2((p.x + kHalfWidth) * scale_ + sceneBottomLeft_.x, (p.y - kBottom) * scale_ + sceneBottomLeft_.y);
}

engine::Vec2 VortelGameRoom::sceneToRoomPosition(const engine::Vec2& p) const
{
    return engine::Vec2((p.x - sceneBottomLeft_.x) * inverseScale_ - kHalfWidth,
                        (p.y - sceneBottomLeft_.y) * inverseScale_ + kBottom);
}

void VortelGameRoom::onPlateBallsCountUpdated(int count)
{
    // The progress bar follows the count once the game has started; it comes with the play step.
    (void)count;
}

void VortelGameRoom::onNoBallsOnPlate()
{
    noBallsOnPlate_ = true;
    guideHandTimer_ = 0.0f;
}

bool VortelGameRoom::hasTheTypeOfBallOnPlate(BallType type) const
{
    return plate_ != nullptr && plate_->getAllBallTypes().count(type) > 0;
}

BallType VortelGameRoom::getRandomBallTypeOnPlate() const
{
    if (plate_ == nullptr || plate_->getColorBallTypes().empty()) {
        return BallType::None;
    }
    const auto& types = plate_->getColorBallTypes();
    auto it = types.begin();
    std::advance(it, engine::Random::systemRandom() % types.size());
    return *it;
}
