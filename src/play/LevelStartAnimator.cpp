/*
 * Runs the level or round number picture, with its digits, across the play field when a level
 * starts. The constructor prepares both pictures hidden, so the director's room and scene must
 * exist before it. activate adds the digits and starts the number's label, and tick then drives
 * both labels until neither is active.
 */
#include "src/play/LevelStartAnimator.h"

#include "src/router/GameManager.h"
#include "src/play/LevelStartLabel.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/VortelGameDirector.h"
#include "src/play/VortelGameScene.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/sprites/Sprite.h"

#include <string>

LevelStartAnimator::LevelStartAnimator(VortelGameDirector* director) : director_(director)
{
    classic_ = GameManager::sharedInstance()->getGameMode() == GameManager::GameModeClassic;
    VortelGameRoom* room = director_->getRoom();
    const engine::Vec2 centre = room->roomToScenePosition(engine::Vec2());
    const float width = room->getSceneWidth();
    // The path runs from 0.4 of the scene width above the room's centre to the same distance below
    // it.
    startPoint_ = centre + engine::Vec2(0.0f, 0.4f * width);
    endPoint_ = centre - engine::Vec2(0.0f, 0.4f * width);
    numberPicture_ = PlayNodes::sprite(classic_ ? "LevelStartLabel.png" : "RoundStartLabel.png");
    numberPicture_->setPosition(centre);
    numberPicture_->setVisible(false);
    goPicture_ = PlayNodes::sprite("LevelStartGoLabel.png");
    goPicture_->setPosition(startPoint_);
    goPicture_->setVisible(false);
    director_->getScene()->addLevelStartLabelToScene(numberPicture_);
    director_->getScene()->addLevelStartLabelToScene(goPicture_);
    const float pictureWidth = numberPicture_->getContentSize().width;
    // At this scale the picture is 15 ball radii wide: with a radius of 20 in the scene and a
    // picture 600 wide, it is 0.5.
    const float peak =
        pictureWidth > 0.0f ? room->roomToSceneLength(VortelGameRoom::kBallRadius) / pictureWidth * 15.0f : 1.0f;
    numberLabel_ = std::make_unique<LevelStartLabel>(numberPicture_, peak);
    goLabel_ = std::make_unique<LevelStartLabel>(goPicture_, peak);
}

// Defined here, where LevelStartLabel is a complete type, as unique_ptr needs to delete it.
LevelStartAnimator::~LevelStartAnimator() = default;

void LevelStartAnimator::activate(int index)
{
    addLevelNumber(index);
    active_ = true;
    numberLabel_->activate(kDelay, kDuration, startPoint_, endPoint_);
}

void LevelStartAnimator::tick(float dt)
{
    if (!active_) {
        return;
    }
    numberLabel_->tick(dt);
    goLabel_->tick(dt);
    if (!numberLabel_->isActive() && !goLabel_->isActive()) {
        active_ = false;
    }
}

void LevelStartAnimator::addLevelNumber(int index)
{
    std::vector<int> digits;
    getDigits(digits, index + 1);
    int total = 0;
    for (int digit : digits) {
        total += digitAdvance(digit);
    }
    // Integer division, so an odd total of 101 gives 50.
    const int half = total / 2;
    const int n = index + 1;
    // The number is centred at this share of the picture's width, further right the more digits it
    // has.
    const float factor = n < 10 ? 0.72f : (n < 100 ? 0.8f : 0.85f);
    const engine::Size& size = numberPicture_->getContentSize();
    const engine::Vec2 origin(size.width * factor - static_cast<float>(half), size.height * 0.5f);
    float offset = 0.0f;
    for (int digit : digits) {
        offset = addLevelDigit(digit, origin, offset);
    }
}

void LevelStartAnimator::getDigits(std::vector<int>& list, int n)
{
    for (char c : std::to_string(n)) {
        // Skips a minus sign, which has no digit picture.
        if (c >= '0' && c <= '9') {
            list.push_back(c - '0');
        }
    }
}

float LevelStartAnimator::addLevelDigit(int digit, const engine::Vec2& origin, float offset)
{
    const float advance = static_cast<float>(digitAdvance(digit));
    engine::Sprite* sprite = PlayNodes::sprite(std::string(classic_ ? "LevelStartDigit" : "RoundStartDigit") +
                                               std::to_string(digit) + ".png");
    // The sprite is placed by its centre, half its advance past the offset. With an advance of 60
    // the first digit stands at 30, and the returned 60 is where the next begins.
    sprite->setPosition(origin.x + offset + advance / 2.0f, origin.y);
    numberPicture_->addChild(sprite);
    digitSprites_.push_back(sprite);
    return offset + advance;
}
