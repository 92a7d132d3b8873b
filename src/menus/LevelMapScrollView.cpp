/*
 * Builds a tall map in a scroll view and turns a press that stays put on a numbered point into a
 * callback with its level. initialize() has to run first, and its order matters: the sizes come
 * before everything, stones need the batch node, points sit on stones, and decorations are placed
 * around points. Worlds are stacked upward from y = 0 of the container, and the points' hit
 * rectangles are in that same space. pressedWayPoint_ carries the press from touch began to touch
 * ended; a drag sets it to -1, which drops the click.
 */
#include "src/menus/LevelMapScrollView.h"

#include "engine/base/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/label/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/touch/Touch.h"
#include "src/router/GameManager.h"
#include "src/router/GameNotifications.h"
#include "src/foundation/LevelsScoreManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/UserDataManager.h"
#include "src/menus/GameLevelSelectSceneControlLayer.h"
#include "src/widgets/GrayscaleToGradientSprite.h"
#include "src/widgets/TextureExt.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {
// One row per world, starting over after the seventh; only the first three values of a row are
// passed to setColor().
constexpr float kWorldTints[7][4] = {
    {0.09f, 0.8f, 1.9f, 1.0f},   {1.57f, 0.33f, 2.24f, 1.0f}, {0.4f, 1.51f, 0.15f, 1.0f},  {1.51f, 0.5f, 0.15f, 1.0f},
    {1.51f, 1.34f, 0.15f, 1.0f}, {0.15f, 1.51f, 1.38f, 1.0f}, {1.51f, 0.15f, 1.38f, 1.0f},
};
// The first world puts 24 stones and 6 decorations into the batch, each later one 24 and 5, so 35
// worlds take 30 + 34 * 29 = 1016 places.
constexpr size_t kBatchCapacity = 1024;
// A press turns into a drag once the finger has gone this far up or down.
constexpr float kPressMoveLimit = 10.0f;
constexpr float kPressedScale = 0.9f;
constexpr float kNumberScale = 0.4f;
// The shortest line of a level number a player still reads easily, in points: its digits stand 13
// points tall, so a scrolled map, which lands them between pixels, still shows them 12 px tall.
// The way points of windows up to 540 points wide are too small for it at the usual scale.
constexpr float kMinNumberLineHeight = 23.0f;

GameManager* game()
{
    return GameManager::sharedInstance();
}

// `node` at `fraction` of `parent`'s content size, as its child.
void addAtFraction(engine::Node* parent, engine::Node* node, float fx, float fy)
{
    const Size size = parent->getContentSize();
    node->setPosition(Vec2(size.width * fx, size.height * fy));
    parent->addChild(node);
}

// Scaled so that its width is `width`; the label's own scale is returned.
float scaleToWidth(engine::Node* node, float width)
{
    // A node without width keeps scale 1 instead of dividing by zero.
    const float w = node->getContentSize().width;
    const float scale = w > 0 ? width / w : 1.0f;
    node->setScale(scale);
    return scale;
}
} // namespace

LevelMapScrollView* LevelMapScrollView::create()
{
    // The map is autoreleased: the caller has to add it to a parent or retain it.
    auto* map = new LevelMapScrollView();
    map->autorelease();
    return map;
}

// The callback starts as a function that does nothing, because onTouchEnded() calls it without a
// test. One set later must not be empty either.
LevelMapScrollView::LevelMapScrollView() : callbackWhenWayPointClicked_([](int) {})
{
    engine::NotificationCenter::sharedInstance()->addObserver(
        this, [this](engine::Ref*) { onApplicationWillResignActive(); }, GameNotifications::kAppWillResignActive);
}

LevelMapScrollView::~LevelMapScrollView()
{
    // The observer's lambda holds `this`, so it has to go before the map does.
    engine::NotificationCenter::sharedInstance()->removeAllObservers(this);
}

void LevelMapScrollView::setCallbackWhenWayPointClicked(std::function<void(int)> callback)
{
    callbackWhenWayPointClicked_ = std::move(callback);
}

void LevelMapScrollView::initialize(float topMargin)
{
    const Size window = engine::Director::sharedDirector()->getWinSize();
    mapWidth_ = window.width;
    worldCount_ = game()->getTotalWorldCount();
    // All lengths derive from the window's width: at 400, a world is 926 tall and the ribbon 80.
    worldHeight_ = static_cast<float>(2.315 * mapWidth_);
    ribbonHeight_ = static_cast<float>(0.2 * mapWidth_);
    const float cutout = ScreenAdapter::sharedInstance()->getTopDangerAreaHeight();
    const int lastWorld = game()->getLastUnlockedWorldIndex();

    initWithViewSize(window, engine::Node::create());
    // The content ends with the last unlocked world, though backgrounds and points are built for
    // all worlds. The extra half ribbon is the part that stands above that world's end. At width
    // 400 with two worlds unlocked, a margin of 50 and no cutout, the height is 1852 + 50 + 40 =
    // 1942.
    setContentSize(Size(mapWidth_, worldHeight_ * (lastWorld + 1) + topMargin + cutout + 0.5f * ribbonHeight_));
    setDirection(kDirectionVertical);

    addBackgroundImages();
    createBatchNode();
    addStepStones();
    addWayPoints();
    addGroundDecorations();
    addRibbonToLastUnlockedWorldEnd();
    scrollToWayPoint(UserDataManager::sharedInstance()->getLastPlayedLevelIndex());
}

void LevelMapScrollView::addBackgroundImages()
{
    for (int i = 0; i < worldCount_; ++i) {
        GrayscaleToGradientSprite* background = GrayscaleToGradientSprite::create("LevelMapBackground.png");
        scaleToWidth(background, mapWidth_);
        background->setAnchorPoint(Vec2(0, 0));
        background->setPosition(Vec2(0, i * worldHeight_));
        const float* tint = kWorldTints[i % 7];
        background->setColor(tint[0], tint[1], tint[2]);
        // The picture is opaque: drawn over what is under it, which the software GL then
        // need not read.
        background->setBlendFunc(engine::BlendFunc{engine::BlendFunc::ONE, engine::BlendFunc::ZERO});
        // The falling z order puts each world's picture under that of the world below it, which
        // decides what shows where two overlap.
        container_->addChild(background, -i);
    }
}

void LevelMapScrollView::createBatchNode()
{
    batchNode_ = engine::SpriteBatchNode::createWithTexture(TextureExt::create("LevelSelectionScene", true, ".webp"),
                                                            kBatchCapacity);
    // The batch lies above the backgrounds and below the ribbon. Way points share its z order but
    // are added later, so they draw over the stones.
    container_->addChild(batchNode_, 1);
}

void LevelMapScrollView::addStepStones()
{
    for (int world = 0; world < worldCount_; ++world)
        addStepStonesToWorld(world);
}

void LevelMapScrollView::addStepStonesToWorld(int world)
{
    const float w = mapWidth_;
    // Five places lie between 0.15 and 0.85 of the width, a step of 0.175 apart. At width 400, x
    // runs 60, 130, 200, 270, 340 and back through 270, 200, 130, a wave of eight stones. The 24
    // stones make three whole waves, so the next world's first stone, at 60 again, carries the
    // path on.
    const float step = 0.175f * w;
    const double halfStep = 0.5 * step;
    float x = 0.15f * w;
    float direction = 1.0f;
    float y = world * worldHeight_ + 0.2f * w;
    for (int i = 0; i < kStepStonesPerWorld; ++i) {
        Sprite* stone = Sprite::createWithSpriteFrameName("LevelMapStepStone.png");
        stone->setPosition(Vec2(x, y));
        scaleToWidth(stone, static_cast<float>(0.2 * w));
        stepStones_.push_back(stone);
        batchNode_->addChild(stone);
        x += step * direction;
        // Half a step of slack keeps rounding in the summed x from turning the path too early. At
        // width 400 the sixth stone would land at 410, which is 70 past 340 and over the slack of
        // 35, so it goes to 270 instead.
        if (x - 0.85f * w > halfStep) {
            x = 0.675f * w;
            direction = -1.0f;
        } else if (0.15f * w - x > halfStep) {
            x = 0.325f * w;
            direction = 1.0f;
        }
        // Twenty rises lead from 0.2 of the width above the world's foot to the same distance
        // below its top. At width 400 that is 38.3 each, from 80 to 846; the last three stones go
        // on from there towards the next world.
        y += (worldHeight_ - 0.4f * w) / 20;
    }
}

void LevelMapScrollView::addWayPoints()
{
    for (int world = 0; world < worldCount_; ++world)
        addWayPointToWorld(world);
}

void LevelMapScrollView::addWayPointToWorld(int world)
{
    for (int k = 0; k < kWayPointsPerWorld; ++k) {
        const int level = world * kWayPointsPerWorld + k;
        // Points take the even stones 0 to 20 of their world, so the stones must exist by now.
        // World 2, k = 3 is level 25 on stone 2 * 24 + 6 = 54.
        Sprite* stone = stepStones_[world * kStepStonesPerWorld + 2 * k];
        const bool locked = game()->isLevelLocked(level);
        WayPoint wayPoint;
        wayPoint.sprite =
            Sprite::createWithSpriteFrameName(locked ? "LevelMapWayPointRed.png" : "LevelMapWayPointGreen.png");
        wayPoint.sprite->setPosition(stone->getPosition());
        wayPoint.sprite->setScale(stone->getScale());
        wayPoint.baseScale = stone->getScale();
        // The covered stone is only hidden: it stays in stepStones_, whose indices the line above
        // relies on for every world.
        stone->setVisible(false);
        container_->addChild(wayPoint.sprite, 1);

        // The hit rectangle uses the rest scale and is fixed here, so shrinking a pressed point
        // doesn't shrink its touch area. A sprite 100 wide at scale 0.8 and x = 60 takes touches
        // from 20 to 100.
        const Size half(wayPoint.sprite->getContentSize().width * wayPoint.baseScale / 2,
                        wayPoint.sprite->getContentSize().height * wayPoint.baseScale / 2);
        const Vec2 p = wayPoint.sprite->getPosition();
        wayPoint.minX = p.x - half.width;
        wayPoint.maxX = p.x + half.width;
        wayPoint.minY = p.y - half.height;
        wayPoint.maxY = p.y + half.height;
        wayPoint.level = level;

        // Levels count from 0, the numbers on the map from 1.
        engine::LabelBMFont* number = engine::LabelBMFont::create(std::to_string(level + 1), "WhiteFont.fnt");
        addNumberToWayPoint(wayPoint, number);

        if (locked) {
            Sprite* lock = Sprite::createWithSpriteFrameName("LevelMapWayPointLock.png");
            addAtFraction(wayPoint.sprite, lock, 0.5f, 0.3f);
        } else {
            addStarsToWayPoint(wayPoint);
        }
        // Points are appended in level order, so a level is also its index in wayPoints_;
        // scrollToWayPoint() and unlockedWayPoint() depend on that.
        wayPoints_.push_back(wayPoint);
    }
}

void LevelMapScrollView::addNumberToWayPoint(WayPoint& wayPoint, engine::LabelBMFont* number)
{
    // Grown past its usual scale, the number keeps its lower edge clear of the stars and the
    // lock and grows upward into the empty top of the way point.
    const float lineHeight = number->getContentSize().height;
    // The height as seen on the map, with the way point's own scale included, since the number is
    // its child. A line of 60 at base scale 0.5 shows 60 * 0.4 * 0.5 = 12, below the limit of 23,
    // so the scale becomes 0.4 * 23 / 12 = 0.77. A label without height keeps the usual scale.
    const float shown = lineHeight * kNumberScale * wayPoint.baseScale;
    const float scale =
        shown > 0.0f && shown < kMinNumberLineHeight ? kNumberScale * kMinNumberLineHeight / shown : kNumberScale;
    number->setScale(scale);
    number->setAnchorPoint(Vec2(0.5f, 0.0f));
    const Size size = wayPoint.sprite->getContentSize();
    // With its anchor at the lower edge, a number of the usual scale is centred at 0.6 of the
    // point's height; a larger one starts from the same lower edge.
    number->setPosition(Vec2(0.5f * size.width, 0.6f * size.height - 0.5f * lineHeight * kNumberScale));
    wayPoint.sprite->addChild(number);
}

void LevelMapScrollView::addStarsToWayPoint(WayPoint& wayPoint)
{
    int stars = 0;
    int lastScore = 0;
    int bestScore = 0;
    // Only the star count is used here. The leftmost places light first: with 2 stars, places 0
    // and 1 are yellow and place 2 is gray.
    LevelsScoreManager::sharedInstance()->getLevelScores(wayPoint.level, lastScore, bestScore, stars);
    for (int place = 0; place < 3; ++place)
        addStarToWayPoint(wayPoint, place, place < stars);
}

void LevelMapScrollView::addStarToWayPoint(WayPoint& wayPoint, int place, bool lit)
{
    // Places 0 and 2 sit higher than the middle one, an arc under the number.
    static const float kPlaces[3][2] = {
        {static_cast<float>(0.5 - 0.2), static_cast<float>(0.3 + 0.1)},
        {0.5f, 0.3f},
        {static_cast<float>(0.5 + 0.2), static_cast<float>(0.3 + 0.1)},
    };
    Sprite* star =
        Sprite::createWithSpriteFrameName(lit ? "LevelMapWayPointStarYellow.png" : "LevelMapWayPointStarGray.png");
    star->setScale(0.5f);
    addAtFraction(wayPoint.sprite, star, kPlaces[place][0], kPlaces[place][1]);
}

void LevelMapScrollView::addGroundDecorations()
{
    const float offset = 0.2f * mapWidth_;
    for (size_t i = 0; i < wayPoints_.size(); ++i) {
        // The point's number within its world, counted from 1, with the eleventh giving 0. Points
        // 2, 6 and 10 all stand at the middle of the width where the path climbs to the right, so
        // the upper left and lower right spots chosen below lie beside the path.
        const int b = static_cast<int>((i + 1) % kWayPointsPerWorld);
        if (b != 2 && b != 6 && b != 10)
            continue;
        const Sprite* wayPoint = wayPoints_[i].sprite;
        const Vec2 p = wayPoint->getPosition();
        auto addDecoration = [&](const char* frame, const Vec2& position) {
            Sprite* decoration = Sprite::createWithSpriteFrameName(frame);
            decoration->setPosition(position);
            decoration->setScale(0.8f * wayPoint->getScale());
            decoration->setOpacity(80);
            batchNode_->addChild(decoration);
        };
        addDecoration("LevelMapDecoration1.png", Vec2(p.x - offset, p.y + offset));
        // From the second world on, point 2 gets no lower decoration. At width 400 it would stand
        // at 156.6 - 80 = 76.6 above the border with the world below.
        if (!(i >= static_cast<size_t>(kWayPointsPerWorld) && b == 2))
            addDecoration("LevelMapDecoration2.png", Vec2(p.x + offset, p.y - offset));
    }
}

void LevelMapScrollView::addRibbonToLastUnlockedWorldEnd()
{
    const int lastWorld = game()->getLastUnlockedWorldIndex();
    ribbon_ = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), mapWidth_, ribbonHeight_);
    // The ribbon is centred on the border: at width 400 with two worlds unlocked it reaches from
    // 1812 to 1892.
    ribbon_->setPosition(Vec2(0, worldHeight_ * (lastWorld + 1) - 0.5f * ribbonHeight_));
    container_->addChild(ribbon_, 2);
    engine::LayerColor* inner =
        engine::LayerColor::create(engine::Color4B(4, 80, 108, 255), mapWidth_, 0.8f * ribbonHeight_);
    // The inner layer is 0.8 of the ribbon's height and starts at 0.1, which leaves an equal white
    // stripe above and below it.
    inner->setPosition(Vec2(0, 0.1f * ribbonHeight_));
    ribbon_->addChild(inner);
    if (game()->isAllWorldUnlocked())
        addNewLevelsCommingMessageToWorldRibbon();
    else
        addWorldLockedInformationToWorldRibbon();
}

void LevelMapScrollView::addNewLevelsCommingMessageToWorldRibbon()
{
    engine::LabelBMFont* message = engine::LabelBMFont::create("New levels coming soon...", "YellowFont.fnt");
    scaleToWidth(message, 0.8f * mapWidth_);
    message->setPosition(Vec2(0.5f * mapWidth_, 0.5f * ribbonHeight_));
    ribbon_->addChild(message);
}

void LevelMapScrollView::addWorldLockedInformationToWorldRibbon()
{
    const int needed = game()->getUnlockNextWorldNeedStarsCount() - UserDataManager::sharedInstance()->getStarsCount();
    const std::string lead = "Collect " + std::to_string(needed) + " more";
    engine::LabelBMFont* message = engine::LabelBMFont::create(lead + "      to continue.", "YellowFont.fnt");
    const float s = scaleToWidth(message, 0.8f * mapWidth_);
    message->setPosition(Vec2(0.5f * mapWidth_, 0.5f * ribbonHeight_));
    ribbon_->addChild(message);

    // The star goes into the blanks after "more": measured on the text up to their middle.
    engine::LabelBMFont* measure = engine::LabelBMFont::create(lead + "   ", "YellowFont.fnt");
    // The measuring label is never added to a parent; it only supplies a width. That width is
    // unscaled and needs the message's scale `s`. With a message 640 wide on a map of 400, s is
    // 0.5 and the text starts at 40; a lead of 300 then puts the star at 40 + 150 = 190.
    const float leadWidth = measure->getContentSize().width;
    const float labelWidth = message->getContentSize().width;
    const float left = message->getPositionX() - 0.5f * labelWidth * s;
    Sprite* star = Sprite::createWithSpriteFrameName("YellowStar.png");
    star->setScale(0.5f * s);
    star->setPosition(Vec2(left + leadWidth * s, message->getPositionY()));
    ribbon_->addChild(star);

    // The text takes 0.8 of the width, so each side keeps a tenth, and a lock stands in the middle
    // of each: at width 400, at 20 and 380.
    const float margin = (mapWidth_ - labelWidth * s) / 2;
    for (float x : {margin / 2, mapWidth_ - margin / 2}) {
        Sprite* lock = Sprite::createWithSpriteFrameName("LevelMapWayPointLock.png");
        lock->setScale(1.5f * s);
        lock->setPosition(Vec2(x, message->getPositionY()));
        ribbon_->addChild(lock);
    }
}

void LevelMapScrollView::scrollToWayPoint(int level)
{
    if (level < 0 || level >= static_cast<int>(wayPoints_.size()))
        return;
    const WayPoint& wayPoint = wayPoints_[level];
    // The offset is the container's y, at most 0. In a view 800 tall, a point centred at 1000
    // gives 400 - 1000 = -600, while one at 300 gives 100 and is held at 0. The lower limit is
    // applied last, so it wins if the two conflict.
    float y = 0.5f * getViewSize().height - 0.5f * (wayPoint.minY + wayPoint.maxY);
    y = std::min(y, 0.0f);
    y = std::max(y, minContainerOffset().y);
    setContentOffset(Vec2(0, y), false);
}

bool LevelMapScrollView::backgroundsCoverView() const
{
    const float y = container_->getPositionY();
    // Counts the backgrounds of all worlds, locked ones included. With two worlds of 926 and a
    // view of 800, y may lie between -1052 and 0.
    return y <= 0.0f && y + worldCount_ * worldHeight_ >= getViewSize().height;
}

// --- touches

int LevelMapScrollView::getTouchedWaypointIndex(const Vec2& point) const
{
    // The point must be in the container's space. Edges count as inside, and where two rectangles
    // overlap the lower level wins.
    for (const WayPoint& wayPoint : wayPoints_) {
        if (point.x >= wayPoint.minX && point.x <= wayPoint.maxX && point.y >= wayPoint.minY &&
            point.y <= wayPoint.maxY)
            return wayPoint.level;
    }
    return -1;
}

const LevelMapScrollView::WayPoint* LevelMapScrollView::unlockedWayPoint(int level) const
{
    // A level of -1 is accepted and gives null, so the touch handlers can pass pressedWayPoint_ on
    // without a check. Locked points give null too and therefore never change their scale.
    if (level < 0 || level >= static_cast<int>(wayPoints_.size()) || game()->isLevelLocked(level))
        return nullptr;
    return &wayPoints_[level];
}

void LevelMapScrollView::setWayPointTouchedState(int level)
{
    if (const WayPoint* wayPoint = unlockedWayPoint(level))
        wayPoint->sprite->setScale(kPressedScale * wayPoint->baseScale);
}

void LevelMapScrollView::setWayPointUnTouchedState(int level)
{
    if (const WayPoint* wayPoint = unlockedWayPoint(level))
        wayPoint->sprite->setScale(wayPoint->baseScale);
}

bool LevelMapScrollView::onTouchBegan(engine::Touch* touch)
{
    // Asked before the base class sees the touch, so a touch on the controls neither scrolls nor
    // presses anything.
    if (controlLayer_ != nullptr && controlLayer_->isTouchWillBeProcessed(touch))
        return false;
    if (!ScrollView::onTouchBegan(touch))
        return false;
    // Only a sole touch starts a press; a second finger leaves the first one's press as it is.
    if (getTrackedTouchCount() == 1) {
        // The start is kept in the view's space, which stays still while the container scrolls. In
        // the container's space the map would follow the finger and a drag would hardly show.
        pressStartPoint_ = convertTouchToNodeSpace(touch);
        pressedWayPoint_ = getTouchedWaypointIndex(getContainer()->convertTouchToNodeSpace(touch));
        setWayPointTouchedState(pressedWayPoint_);
    }
    return true;
}

void LevelMapScrollView::onTouchMoved(engine::Touch* touch)
{
    ScrollView::onTouchMoved(touch);
    if (getTrackedTouchCount() != 1)
        return;
    // Only vertical travel counts, measured from the start and not from the last move: from 300,
    // 310 is still a press and 311 is a drag. The -1 set below makes the release end without a
    // callback.
    if (std::fabs(convertTouchToNodeSpace(touch).y - pressStartPoint_.y) > kPressMoveLimit) {
        setWayPointUnTouchedState(pressedWayPoint_);
        pressedWayPoint_ = -1;
    }
}

void LevelMapScrollView::onTouchEnded(engine::Touch* touch)
{
    ScrollView::onTouchEnded(touch);
    if (pressedWayPoint_ < 0)
        return;
    // The point is back at its rest scale before the callback runs. For a locked point this
    // changes nothing, but its level is still reported, so the owner has to check for the lock.
    setWayPointUnTouchedState(pressedWayPoint_);
    // The callback may replace itself; it runs from a copy.
    const std::function<void(int)> callback = callbackWhenWayPointClicked_;
    callback(pressedWayPoint_);
}

void LevelMapScrollView::onTouchCancelled(engine::Touch* touch)
{
    // A cancel ends the drag as a release would, without the click, so the map never stays frozen.
    ScrollView::onTouchEnded(touch);
    setWayPointUnTouchedState(pressedWayPoint_);
}

void LevelMapScrollView::onApplicationWillResignActive()
{
    // Drops the drag and the tracked touches, whose ends may not arrive once the app is inactive;
    // the next touch can then count as the sole one again.
    dragging_ = false;
    touchMoved_ = false;
    untrackAll();
}
