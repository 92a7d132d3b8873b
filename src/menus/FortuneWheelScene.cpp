/*
 * Builds the wheel screen and carries one spin from the tap to the way back. A release on the
 * wheel button leads, directly or after a rewarded video, to rotateWheelRandomly, which fixes the
 * landing cell before the wheel turns; the animation only shows that result. When the turn ends,
 * onRotationStopped stores the prize, sends an icon to its counter and schedules the return. The
 * steps are chained by delayed actions on the scene and its sprites, and isTouchEnabled_ is
 * cleared before a spin so that further taps are ignored.
 */
#include "src/menus/FortuneWheelScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "src/router/GameManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/menus/DailyFreeGiftManager.h"
#include "src/monetisation/AdsManager.h"
#include "src/widgets/GrayscaleSprite.h"
#include "src/widgets/SceneHolding.h"

#include <cmath>
#include <string>

using engine::Sprite;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979323846f;
// One eighth of a turn, 360 / kCellCount, so the two must change together. The literals 22.5,
// 112.5 and 742.5 further down contain half a cell and have to follow as well.
constexpr float kCellDegrees = 45.0f;
// Longer than the 0.1 s fade in flyIconToTarget, so the flown icon has faded before the screen is
// left.
constexpr float kLeaveDelay = 0.5f;
constexpr float kPressDelay = 0.2f;

// The part of a cell that is known in advance. initializeCellInfos copies it into CellInfo, whose
// icon place and scale depend on the wheel sprite and are filled in later.
struct CellRow {
    FortuneWheelScene::BonusType prize;
    int count;
    float probability;
};
using Table = std::array<CellRow, FortuneWheelScene::kCellCount>;
constexpr FortuneWheelScene::BonusType kAim = FortuneWheelScene::LaserAim;
constexpr FortuneWheelScene::BonusType kWind = FortuneWheelScene::VortelWind;
// The probabilities must add up to 1, because pickCell compares their running sum with an x below
// 1: a smaller total would give the rest to cell 0, a larger one would cut into the last cells.
// Here laser aims get 4 * 0.075 = 0.3 and vortel winds 4 * 0.175 = 0.7.
constexpr Table kVortelWindUnlockedCells = {{{kAim, 1, 0.075f},
                                             {kWind, 1, 0.175f},
                                             {kAim, 1, 0.075f},
                                             {kWind, 1, 0.175f},
                                             {kAim, 1, 0.075f},
                                             {kWind, 1, 0.175f},
                                             {kAim, 1, 0.075f},
                                             {kWind, 1, 0.175f}}};
// Holds laser aims alone, so a locked vortel wind can't be won. By count the chances are 0.74 for
// one, 0.20 for two and 0.06 for three.
constexpr Table kVortelWindLockedCells = {{{kAim, 1, 0.24f},
                                           {kAim, 3, 0.05f},
                                           {kAim, 1, 0.10f},
                                           {kAim, 2, 0.10f},
                                           {kAim, 1, 0.20f},
                                           {kAim, 3, 0.01f},
                                           {kAim, 1, 0.20f},
                                           {kAim, 2, 0.10f}}};

GameManager* game()
{
    return GameManager::sharedInstance();
}
UserDataManager* settings()
{
    return UserDataManager::sharedInstance();
}
float uiScale()
{
    return ScreenAdapter::sharedInstance()->getUiScale();
}
void playClick()
{
    SoundManager::sharedInstance()->playMenuClickSound();
}
std::string countText(int count)
{
    return "x" + std::to_string(count);
}

// Returns null when the label can't be created, so callers test the result before addChild. The
// label is not attached to a node yet.
engine::LabelBMFont* makeLabel(const std::string& text, const char* font, float scale, const Vec2& position)
{
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, font);
    if (label == nullptr)
        return nullptr;
    label->setScale(scale);
    label->setPosition(position);
    return label;
}

} // namespace

engine::Scene* FortuneWheelScene::scene()
{
    return sceneHolding<FortuneWheelScene>();
}

void FortuneWheelScene::addBackgroundImage()
{
    UIBaseScene::addBackgroundImage("background00.png");
}

// The order matters: textures are loaded before sprites ask for their frames by name, videoMode_
// is set before addWheel chooses the button picture, and addWheel provides the body, centre and
// height by which the cell icons and message labels are placed.
FortuneWheelScene::FortuneWheelScene()
{
    isTouchEnabled_ = true;
    game()->loadCommonObjectsTextureToCache();
    game()->loadFortuneWheelTextureToCache();
    // Asked once: a video that becomes ready later doesn't change the mode, so the button picture
    // and the press handler keep to the same answer.
    videoMode_ = AdsManager::sharedInstance()->isRewardVideoAdsReadyToPlay();
    initializeCellInfos();
    addBackgroundImage();
    addTitle();
    addBackButton();
    addAssetsSprites();
    addWheel();
    addWheelAssetsSprites();
    addMessageLabels();
    setTouchEnabled(true);
}

FortuneWheelScene::~FortuneWheelScene()
{
    // The ads manager is shared, while the callbacks set in onWheeButtonPressed capture this
    // scene. Empty ones take their place so that a late video event can't reach a destroyed
    // object.
    AdsManager::sharedInstance()->setCallbackWhenRewardAdsIsClosed([] {});
    AdsManager::sharedInstance()->setCallbackWhenGetRewardOfVideoAds([] {});
    setTouchEnabled(false);
    game()->purgeCommonObjectsTextureFromCache();
    game()->purgeFortuneWheelTextureFromCache();
}

// --- layout

void FortuneWheelScene::initializeCellInfos()
{
    const Table& table = settings()->isVortelWindUnlocked() ? kVortelWindUnlockedCells : kVortelWindLockedCells;
    for (int i = 0; i < kCellCount; ++i) {
        cells_[i].prize = table[i].prize;
        cells_[i].count = table[i].count;
        cells_[i].probability = table[i].probability;
    }
}

void FortuneWheelScene::addTitle()
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const float y = window.height - 30 * uiScale() - ScreenAdapter::sharedInstance()->getTopDangerAreaHeight();
    if (engine::LabelBMFont* title =
            makeLabel("Daily Free Gift", "GreenDigitFont.fnt", 0.5f * uiScale(), Vec2(0.5f * window.width, y)))
        addChild(title, 1);
}

void FortuneWheelScene::addAssetsSprites()
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const float s = uiScale();
    const bool windUnlocked = settings()->isVortelWindUnlocked();
    // Until the vortel wind is unlocked its icon is grey and gets no count label.
    // vortelWindCountLabel_ then stays null, which updateAssetCountLabel accepts.
    vortelWindIcon_ = windUnlocked ? Sprite::createWithSpriteFrameName("VortelWindIcon.png")
                                   : GrayscaleSprite::createWithSpriteFrameName("VortelWindIcon.png");
    laserAimIcon_ = Sprite::createWithSpriteFrameName("TargetIcon.png");
    if (vortelWindIcon_ == nullptr || laserAimIcon_ == nullptr)
        return;
    vortelWindIcon_->setPosition(Vec2(0.7f * window.width - 50 * s, 50 * s));
    laserAimIcon_->setPosition(Vec2(0.7f * window.width + 50 * s, 50 * s));
    vortelWindIcon_->setScale(0.5f * s);
    laserAimIcon_->setScale(0.5f * s);
    addChild(vortelWindIcon_, 1);
    addChild(laserAimIcon_, 1);

    // A quarter of the icon's displayed width, which puts a count halfway between its icon's
    // centre and edge, to the right and down. It is measured on the vortel wind icon and used for
    // both.
    const float k = vortelWindIcon_->getContentSize().width * vortelWindIcon_->getScale() / 4;
    const Vec2 offset(k, -k);
    laserAimCountLabel_ = makeLabel(countText(settings()->getLaserAimCount()), "GreenDigitFont.fnt", 0.4f * s,
                                    laserAimIcon_->getPosition() + offset);
    if (laserAimCountLabel_ != nullptr)
        addChild(laserAimCountLabel_, 2);
    if (!windUnlocked)
        return;
    vortelWindCountLabel_ = makeLabel(countText(settings()->getVortelWindCount()), "GreenDigitFont.fnt", 0.4f * s,
                                      vortelWindIcon_->getPosition() + offset);
    if (vortelWindCountLabel_ != nullptr)
        addChild(vortelWindCountLabel_, 2);
}

void FortuneWheelScene::addWheel()
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    wheelCenter_ = Vec2(0.5f * window.width, 0.6f * window.height);
    wheelBody_ = Sprite::createWithSpriteFrameName("wheel_body.png");
    if (wheelBody_ == nullptr)
        return;
    // Makes the displayed wheel 80% as wide as the window. The pointer and the button take the
    // same factor to stay in proportion.
    const float scale = 0.8f * window.width / wheelBody_->getContentSize().width;
    wheelBody_->setPosition(wheelCenter_);
    wheelBody_->setScale(scale);
    addChild(wheelBody_, 1);
    wheelHeight_ = wheelBody_->getContentSize().height * scale;

    // The pointer and the button are children of the scene, not of the wheel, so they stand still
    // while wheelBody_ turns.
    if (Sprite* pointer = Sprite::createWithSpriteFrameName("wheel_pointer.png")) {
        pointer->setPosition(wheelCenter_);
        pointer->setScale(scale);
        addChild(pointer, 2);
    }
    // The same condition under which onWheeButtonPressed asks for a video, so the picture tells
    // what a tap will do.
    const bool videoButton = videoMode_ && !settings()->isAdsRemoved();
    wheelButton_ = Sprite::createWithSpriteFrameName(videoButton ? "wheel_video_button.png" : "wheel_button.png");
    if (wheelButton_ == nullptr)
        return;
    wheelButton_->setPosition(wheelCenter_);
    wheelButton_->setScale(scale);
    addChild(wheelButton_, 2);
}

void FortuneWheelScene::addWheelAssetsSprites()
{
    for (int i = 0; i < kCellCount; ++i)
        addAssetAndCountToWheel(cells_[i].prize, cells_[i].count, i);
}

void FortuneWheelScene::addAssetAndCountToWheel(BonusType type, int count, int cell)
{
    if (type == None || count == 0 || wheelBody_ == nullptr)
        return;
    Sprite* icon = Sprite::createWithSpriteFrameName(type == VortelWind ? "VortelWindIcon.png" : "TargetIcon.png");
    if (icon == nullptr)
        return;
    const float r = wheelBody_->getContentSize().width / 2;
    // Cell 0 is centred half a cell past the top, at 90 + 22.5 = 112.5 degrees, and the others
    // follow in steps of 45. With r = 100 its icon is at about (100 - 23, 100 + 55.4) = (77,
    // 155.4), 0.6 of the radius from the centre.
    const float angle = (112.5f + kCellDegrees * cell) * kPi / 180.0f;
    cells_[cell].iconPosition = Vec2(r + 0.6f * r * std::cos(angle), r + 0.6f * r * std::sin(angle));
    // An icon on the wheel inherits the wheel's scale. The flying copy in onRotationStopped is a
    // child of the scene, so it needs the product to look the same size.
    cells_[cell].iconScale = 0.5f * wheelBody_->getScale();
    icon->setPosition(cells_[cell].iconPosition);
    // Tilts the icon so that it stands upright when its cell stops in the middle: for cell 3 the
    // tilt is -157.5, and the wheel ends on 157.5 plus whole turns, before jitter.
    icon->setRotation(-(22.5f + kCellDegrees * cell));
    icon->setScale(0.5f);
    wheelBody_->addChild(icon);
    cellIcons_[cell] = icon;
    if (count < 2)
        return;
    const float width = icon->getContentSize().width;
    if (engine::LabelBMFont* label = makeLabel(countText(count), "GreenDigitFont.fnt", 1.0f, Vec2(0.7f, 0.2f) * width))
        icon->addChild(label);
}

void FortuneWheelScene::addMessageLabels()
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    // Half the wheel's height reaches its lower edge, so 0.65 leaves a gap of 0.15 of the height.
    // Both messages share this place.
    const Vec2 position(0.5f * window.width, wheelCenter_.y - 0.65f * wheelHeight_);
    const float scale = 0.4f * uiScale();
    videoHintLabel_ = engine::LabelBMFont::create("Watch video to get a free power-up!", "GreenDigitFont.fnt",
                                                  0.8f * window.width, engine::TextAlignment::Center);
    if (videoHintLabel_ != nullptr) {
        videoHintLabel_->setPosition(position);
        videoHintLabel_->setScale(scale);
        videoHintLabel_->setVisible(videoMode_ && !settings()->isAdsRemoved());
        addChild(videoHintLabel_, 2);
    }
    noVideoLabel_ =
        engine::LabelBMFont::create("Sorry, no video available now, please try again later.", "PureWhiteFont.fnt",
                                    0.8f * window.width, engine::TextAlignment::Center);
    if (noVideoLabel_ != nullptr) {
        noVideoLabel_->setPosition(position);
        noVideoLabel_->setScale(scale);
        noVideoLabel_->setColor(engine::Color3B(255, 0, 0));
        noVideoLabel_->setVisible(false);
        addChild(noVideoLabel_, 2);
    }
}

// --- touches

void FortuneWheelScene::onEnterTransitionDidFinish()
{
    UIBaseScene::onEnterTransitionDidFinish();
    // Bound only once the transition has ended, so the back key can't start leaving while the
    // scene is still coming in.
    backKeyGuard_.activate([] { game()->backToPreviousSceneFromFortuneWheelScene(); });
}

bool FortuneWheelScene::onTouchBegan(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_)
        return false;
    const Vec2 p = convertTouchToNodeSpace(touch);
    updateWheelButtonState(&p, false);
    updateBackButtonState(&p, false);
    return true;
}

void FortuneWheelScene::onTouchMoved(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_)
        return;
    const Vec2 p = convertTouchToNodeSpace(touch);
    updateWheelButtonState(&p, false);
    updateBackButtonState(&p, false);
}

void FortuneWheelScene::onTouchEnded(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_)
        return;
    const Vec2 p = convertTouchToNodeSpace(touch);
    updateWheelButtonState(&p, true);
    updateBackButtonState(&p, true);
}

void FortuneWheelScene::onTouchCancelled(engine::Touch*)
{
    if (!isTouchEnabled_)
        return;
    // A null point counts as outside both buttons: they get their normal look back and nothing is
    // triggered.
    updateWheelButtonState(nullptr, true);
    updateBackButtonState(nullptr, true);
}

void FortuneWheelScene::updateWheelButtonState(const Vec2* point, bool released)
{
    if (wheelButton_ == nullptr)
        return;
    const bool inside = point != nullptr && wheelButton_->boundingBox().containsPoint(*point);
    if (!released) {
        wheelButton_->setOpacity(inside ? 155 : 255);
        return;
    }
    wheelButton_->setOpacity(255);
    if (!inside)
        return;
    // Touches stay on during the delay, so two quick taps can queue two of these actions; the
    // check at the start of onWheeButtonPressed decides when each one runs.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kPressDelay), engine::CallFunc::create([this] { onWheeButtonPressed(); })}));
    playClick();
}

void FortuneWheelScene::updateBackButtonState(const Vec2* point, bool released)
{
    if (backButton_ == nullptr)
        return;
    const bool inside = point != nullptr && backButton_->boundingBox().containsPoint(*point);
    if (!released) {
        backButton_->setScale(inside ? 0.9f * backButtonScale_ : backButtonScale_);
        return;
    }
    backButton_->setScale(backButtonScale_);
    if (!inside)
        return;
    // Cleared before leaving, so a wheel press still waiting out its delay starts no spin.
    isTouchEnabled_ = false;
    game()->backToPreviousSceneFromFortuneWheelScene();
    playClick();
}

// --- the spin

void FortuneWheelScene::onWheeButtonPressed()
{
    // A second tap within the press delay, or a tap after leaving, must not spin again.
    if (!isTouchEnabled_)
        return;
    if (!videoMode_ || settings()->isAdsRemoved()) {
        // Not set again after the spin, since the screen is left once the prize has been shown.
        isTouchEnabled_ = false;
        rotateWheelRandomly();
        return;
    }
    // Cleared for each showing, so that a reward from an earlier video can't pay for this one.
    rewarded_ = false;
    AdsManager* ads = AdsManager::sharedInstance();
    ads->tryToShowRewardVideoAdsIfReady();
    ads->setCallbackWhenRewardAdsIsClosed([this] { onVideoClosed(); });
    ads->setCallbackWhenGetRewardOfVideoAds([this] {
        AdsManager::sharedInstance()->setCallbackWhenGetRewardOfVideoAds([] {});
        rewarded_ = true;
    });
}

// rewarded_ alone decides between spin and exit, so the reward must have been reported by now. A
// video closed without it still starts the next gift's wait and leaves without a prize.
void FortuneWheelScene::onVideoClosed()
{
    AdsManager::sharedInstance()->setCallbackWhenRewardAdsIsClosed([] {});
    if (noVideoLabel_ != nullptr)
        noVideoLabel_->setVisible(false);
    if (videoHintLabel_ != nullptr)
        videoHintLabel_->setVisible(false);
    isTouchEnabled_ = false;
    if (rewarded_) {
        rotateWheelRandomly();
        return;
    }
    DailyFreeGiftManager::sharedInstance()->onHaveGetDailyFreeGift();
    backToPreviousSceneLater();
}

int FortuneWheelScene::pickCell(float x) const
{
    float sum = 0;
    for (int i = 0; i < kCellCount; ++i) {
        sum += cells_[i].probability;
        if (sum > x)
            return i;
    }
    // Reached when float rounding leaves the total at or below x; 0 is still a valid index.
    return 0;
}

void FortuneWheelScene::rotateWheelRandomly()
{
    // The prize is stored only when the turn ends, so the back key must not leave the scene before
    // that.
    backKeyGuard_.deactivate();
    // The remainder is below 10000, which keeps x under 1 as pickCell needs.
    const float x = static_cast<float>(engine::Random::systemRandom() % 10000) / 10000.0f;
    const int pick = pickCell(x);
    // Drops whole turns but keeps the angle on show: 1237.5 becomes 157.5.
    wheelRotation_ -= 360.0f * std::trunc(wheelRotation_ / 360.0f);
    // The bracket brings the wheel round to its zero position, 742.5 is two turns and half a cell,
    // and the first term goes on to the picked cell. For pick 3 from rotation 0 this is 135 +
    // 742.5 + 360 = 1237.5; less three turns that is 157.5, and 157.5 / 45 = 3.5 falls in cell 3.
    const float base = pick * kCellDegrees + 742.5f + (360.0f - wheelRotation_);
    const double sign = engine::Random::systemRandom() % 1000 <= 500 ? -1.0 : 1.0;
    const double m = engine::Random::systemRandom() % 1000;
    // At most 0.999 * 0.45 * 45, about 20.2 degrees either way. That is less than the 22.5 to the
    // cell's edge, so the stopping place varies but the pick holds.
    const double jitter = sign * m / 1000.0 * 0.45 * kCellDegrees;
    const float delta = static_cast<float>(base + jitter);
    wheelRotation_ += delta;
    landingCell_ = static_cast<int>(std::fmod(wheelRotation_, 360.0f) / kCellDegrees) % kCellCount;
    lastSpinDelta_ = delta;
    rotateWheelBody(delta);
}

// Takes 2 s per full turn, so 1102.5 degrees last 6.125 s. It leaves landingCell_ alone: the end
// of the turn grants whichever cell was set last.
void FortuneWheelScene::rotateWheelBody(float angle)
{
    // With no picture to turn, the end is called at once so that the gift and prize are still
    // settled.
    if (wheelBody_ == nullptr) {
        onRotationStopped();
        return;
    }
    wheelBody_->runAction(
        engine::Sequence::create({engine::EaseInOut::create(engine::RotateBy::create(2 * angle / 360, angle), 2.0f),
                                  engine::CallFunc::create([this] { onRotationStopped(); })}));
}

void FortuneWheelScene::onItemIsDroppedOrCollected()
{
    // Only the call that exactly reaches the target turns touches on; later ones just count.
    if (++droppedItemsCount_ == dropTargetCount_)
        isTouchEnabled_ = true;
}

void FortuneWheelScene::updateAssetsCountLabels()
{
    updateAssetCountLabel(vortelWindCountLabel_, settings()->getVortelWindCount());
    updateAssetCountLabel(laserAimCountLabel_, settings()->getLaserAimCount());
}

engine::ActionInterval* FortuneWheelScene::getBlinkAction()
{
    return engine::Sequence::create({engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f),
                                     engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)});
}

void FortuneWheelScene::onRotationStopped()
{
    const CellInfo& cell = cells_[landingCell_];
    const bool wind = cell.prize == VortelWind;
    // The gift spent and its prize are one change of the settings: a kill keeps both or neither.
    settings()->saveChangesTogether([&cell, wind] {
        // The gift counts as taken even when the cell holds no prize.
        DailyFreeGiftManager::sharedInstance()->onHaveGetDailyFreeGift();
        if (cell.prize == None)
            return;
        if (wind)
            settings()->addNewVortelWind(cell.count);
        else
            settings()->addNewLaserAim(cell.count);
    });
    if (cell.prize == None) {
        backToPreviousSceneLater();
        return;
    }
    const PowerUpType type = wind ? PowerUpTypeVortelWind : PowerUpTypeLaserAim;
    StatisticsManager::sharedInstance()->onGetPowerUp(type, PowerUpAcquireSourceLuckywheel, cell.count);

    Sprite* target = wind ? vortelWindIcon_ : laserAimIcon_;
    Sprite* flying = Sprite::createWithSpriteFrameName(wind ? "VortelWindIcon.png" : "TargetIcon.png");
    if (flying != nullptr && target != nullptr && wheelBody_ != nullptr) {
        // iconPosition is in the wheel picture's coordinates. Converting it through the wheel
        // takes in the final turn, so the copy starts over the cell's own icon.
        flying->setPosition(wheelBody_->convertToWorldSpace(cell.iconPosition));
        flying->setScale(cell.iconScale);
        addChild(flying, 5);
        SoundManager::sharedInstance()->playPurchaseSuccessSound();
        flyIconToTarget(flying, target->getPosition(), target->getScale());
    } else {
        // The prize is already stored, so a missing sprite costs only the flight; the counters and
        // the return go on.
        onIconReachedTarget();
    }
    // One of the two counts is 0: a win of two laser aims is reported as 0 and 2.
    StatisticsManager::sharedInstance()->onGetDailyFreeBonus(settings()->isVortelWindUnlocked(), wind ? cell.count : 0,
                                                             wind ? 0 : cell.count);
}

// Three actions run side by side. The move and the swelling to 1.2 times the final scale and back
// both last 1 s, and the third waits that same 1 s before it reports the arrival and fades the
// copy, so the times must be changed together.
void FortuneWheelScene::flyIconToTarget(Sprite* sprite, const Vec2& target, float scale)
{
    sprite->runAction(engine::EaseInOut::create(engine::MoveTo::create(1.0f, target), 2.0f));
    sprite->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.2f * scale), engine::ScaleTo::create(0.5f, scale)}));
    sprite->runAction(engine::Sequence::create({engine::DelayTime::create(1.0f),
                                                engine::CallFunc::create([this] { onIconReachedTarget(); }),
                                                engine::FadeOut::create(0.1f)}));
}

// The counters change here although the counts were stored before the flight, so a number rises as
// its icon arrives.
void FortuneWheelScene::onIconReachedTarget()
{
    updateAssetsCountLabels();
    backToPreviousSceneLater();
}

void FortuneWheelScene::updateAssetCountLabel(engine::LabelBMFont* label, int count)
{
    if (label != nullptr)
        label->setString(countText(count));
}

void FortuneWheelScene::backToPreviousScene()
{
    game()->backToPreviousSceneFromFortuneWheelScene();
}

// After a flight the exit comes about 1.5 s after the wheel stops: 1 s in the air and this 0.5 s.
void FortuneWheelScene::backToPreviousSceneLater()
{
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kLeaveDelay), engine::CallFunc::create([this] { backToPreviousScene(); })}));
}
