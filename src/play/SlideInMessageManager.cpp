/*
 * Slides a message bar in from the right edge, either in the play scene or in the level select
 * scene. The constructor used decides which: each one builds the bar, works out its shown and
 * hidden places and hands it to its scene. The level select bar carries one fixed text, while the
 * play bar gets its icon and star lines on request, one set per power-up. Each show method ends in
 * slideInMessageBar, and hideMessageBar sends the bar back.
 */
#include "src/play/SlideInMessageManager.h"

#include "src/foundation/UserDataManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/gameui/SlideInMessageHost.h"
#include "src/play/VortelGameDirector.h"
#include "src/play/VortelGameScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

#include <string>

namespace {
const char kInfoFont[] = "YellowFont.fnt";
}

// The bar is placed and added at once, so the director must already have its scene and buttons
// manager.
SlideInMessageManager::SlideInMessageManager(VortelGameDirector* director) : director_(director)
{
    createMessageBarForPlayScene();
}

SlideInMessageManager::SlideInMessageManager(SlideInMessageHost* levelSelectScene) : levelSelectScene_(levelSelectScene)
{
    createMessageBarForLevelSelectScene();
}

// Returns the scale because callers need the bar size in window points, while getContentSize gives
// it unscaled.
float SlideInMessageManager::createBar()
{
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    bar_ = PlayNodes::sprite("SlideInMessageBar.png");
    const engine::Size& size = bar_->getContentSize();
    // 1.2 window widths wide, so the rounded left end shows and the right one stays off screen.
    const float k = size.width > 0.0f ? width / size.width * 1.2f : 1.0f;
    bar_->setScale(k);
    return k;
}

void SlideInMessageManager::createMessageBarForLevelSelectScene()
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const float k = createBar();
    const engine::Size& size = bar_->getContentSize();
    // With a window 640 wide and a scaled bar of 768 by 100, the centre lands at 400. The left end
    // is then at 16 and the right end at 784, past the window edge.
    shownPosition_ = engine::Vec2(0.5f * window.width + 0.8f * size.height * k, 0.2f * window.height);
    // The centre sits 0.6 bar widths beyond the right edge and the bar reaches only 0.5 to its
    // left, so a gap of 0.1 bar widths keeps it out of sight.
    hiddenPosition_ = engine::Vec2(window.width + 0.6f * size.width * k, 0.2f * window.height);
    bar_->setPosition(hiddenPosition_);
    bar_->setVisible(false);
    levelSelectScene_->addMessageBarToScene(bar_);
    createEndlessModeUnlockMessage();
}

void SlideInMessageManager::createEndlessModeUnlockMessage()
{
    const engine::Size& size = bar_->getContentSize();
    engine::LabelBMFont* text = PlayNodes::label("Challenge Mode Unlocked!", kInfoFont);
    text->setScale(0.5f);
    // Children are placed in the bar's own unscaled coordinates, so k is not applied here; the
    // bar's scale acts on them as well.
    text->setPosition(0.4f * size.width, 0.5f * size.height);
    bar_->addChild(text);
}

void SlideInMessageManager::showEndlessModeUnlockMessage()
{
    slideInMessageBar();
}

void SlideInMessageManager::createMessageBarForPlayScene()
{
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    const float k = createBar();
    const engine::Size& size = bar_->getContentSize();
    const float laserAimTop = director_->getButtonsManager()->getLaserAimButtonTopPositionY();
    // The centre is 0.8 bar heights above the top of the laser aim button, which leaves 0.3 bar
    // heights between the button and the bar's lower edge.
    shownPosition_ = engine::Vec2(0.5f * width + 0.8f * size.height * k, laserAimTop + 0.8f * size.height * k);
    hiddenPosition_ = engine::Vec2(width + 0.6f * size.width * k, shownPosition_.y);
    // Icon and line places must be set before any info sprites are made, because those read them
    // at creation.
    iconPosition_ = engine::Vec2(0.5f * size.height, 0.5f * size.height);
    firstLinePosition_ = engine::Vec2(0.45f * size.width, 0.65f * size.height);
    secondLinePosition_ = engine::Vec2(0.45f * size.width, 0.35f * size.height);
    bar_->setPosition(hiddenPosition_);
    bar_->setVisible(false);
    director_->getScene()->addSlideInMessageBarToScene(bar_);
}

// The bar displays the node, and the list lets showInfo switch its whole message on or off.
void SlideInMessageManager::addToBar(engine::Node* node, std::vector<engine::Node*>& list)
{
    bar_->addChild(node);
    list.push_back(node);
}

void SlideInMessageManager::createInfoSprites(const char* icon, int needStars, std::vector<engine::Node*>& list)
{
    engine::Sprite* sprite = PlayNodes::sprite(icon);
    sprite->setScale(iconScale_);
    sprite->setPosition(iconPosition_);
    addToBar(sprite, list);
    createInfoLabelSprites(needStars, list);
}

void SlideInMessageManager::createInfoLabelSprites(int needStars, std::vector<engine::Node*>& list)
{
    // With 30 stars needed and 22 held, the line reads "Get 8 more".
    const int missing = needStars - UserDataManager::sharedInstance()->getStarsCount();
    // The spaces leave room for the star picture.
    engine::LabelBMFont* first = PlayNodes::label("Get " + std::to_string(missing) + " more      ", kInfoFont);
    first->setScale(lineScale_);
    first->setPosition(firstLinePosition_);
    addToBar(first, list);
    engine::Sprite* star = PlayNodes::sprite("YellowStar.png");
    star->setScale(0.3f);
    // The offset grows with the line scale, so the star stays over the gap left by the trailing
    // spaces.
    star->setPosition(firstLinePosition_.x + lineScale_ * 160.0f, firstLinePosition_.y);
    addToBar(star, list);
    engine::LabelBMFont* second = PlayNodes::label("to unlock.", kInfoFont);
    second->setScale(lineScale_);
    second->setPosition(secondLinePosition_);
    addToBar(second, list);
}

// Both messages share one bar, so the other set has to go before this one appears. A set that was
// never built is an empty list, and its loop does nothing.
void SlideInMessageManager::showInfo(const std::vector<engine::Node*>& shown, const std::vector<engine::Node*>& hidden)
{
    for (engine::Node* node : hidden) {
        node->setVisible(false);
    }
    for (engine::Node* node : shown) {
        node->setVisible(true);
    }
    slideInMessageBar();
}

void SlideInMessageManager::createVortelWindInfoSprites()
{
    createInfoSprites("VortelWindIcon.png", UserDataManager::sharedInstance()->getUnlockVortelWindNeedStarsCount(),
                      vortelWindInfo_);
}

void SlideInMessageManager::createLaserAimInfoSprites()
{
    createInfoSprites("TargetIcon.png", UserDataManager::sharedInstance()->getUnlockLaserAimNeedStarsCount(),
                      laserAimInfo_);
}

void SlideInMessageManager::showVortelWindLockInfoMessage()
{
    // An empty list means the set is not built yet; building it again would put a second copy of
    // each node on the bar.
    if (vortelWindInfo_.empty()) {
        createVortelWindInfoSprites();
    }
    showInfo(vortelWindInfo_, laserAimInfo_);
}

void SlideInMessageManager::showLaserAimLockInfoMessage()
{
    if (laserAimInfo_.empty()) {
        createLaserAimInfoSprites();
    }
    showInfo(laserAimInfo_, vortelWindInfo_);
}

void SlideInMessageManager::slideInMessageBar()
{
    bar_->setVisible(true);
    // Ends a slide that is still running, which would otherwise keep moving the bar against the
    // new one. The bar then restarts from the hidden place, so a repeated request plays the full
    // entrance again.
    bar_->stopAllActions();
    bar_->setPosition(hiddenPosition_);
    // EaseBackOut runs slightly past the shown place and then settles back onto it.
    bar_->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideTime, shownPosition_)));
    shown_ = true;
}

void SlideInMessageManager::hideMessageBar()
{
    bar_->stopAllActions();
    // Starts from wherever the bar is now, so hiding in the middle of an entrance does not make it
    // jump.
    bar_->runAction(engine::EaseBackIn::create(engine::MoveTo::create(kSlideTime, hiddenPosition_)));
    // Cleared as the slide out begins, so the flag is already false while the bar is still
    // leaving.
    shown_ = false;
}
