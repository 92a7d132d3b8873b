/*
 * Runs the level selection screen: a scrolling map of levels under a top bar with the back button,
 * star count, free gift wheel and starter pack. The constructor builds these in a fixed order,
 * because the later widgets are placed from the top bar's measurements. A scheduled tick then
 * drives the gift clock, whose observer callbacks switch the wheel from countdown to ready. A list
 * of levels can take the map's place, and a coin animation can run before a level starts. Starting
 * a level, going back and opening the wheel or starter pack clear isTouchEnabled_ before asking
 * GameManager to change scenes.
 */
#include "src/menus/GameLevelSelectScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "src/router/GameManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/menus/DailyFreeGiftManager.h"
#include "src/menus/GameLevelCell.h"
#include "src/menus/GameLevelSelectSceneControlLayer.h"
#include "src/menus/GameLevelsDataSource.h"
#include "src/menus/GameLevelsViewDelegate.h"
#include "src/menus/AlertDialogLayer.h"
#include "src/menus/AnimationsHelper.h"
#include "src/menus/LevelMapScrollView.h"
#include "src/monetisation/SalesPromotionStarterPackButton.h"
#include "src/widgets/GrayscaleSprite.h"
#include "src/widgets/SceneHolding.h"
#include "src/widgets/TableView.h"
#include "src/widgets/VerticalScrollBar.h"

#include <algorithm>
#include <cstdio>

using engine::Sprite;
using engine::Vec2;

namespace {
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
} // namespace

engine::Scene* GameLevelSelectScene::scene()
{
    return sceneHolding<GameLevelSelectScene>();
}

std::vector<std::string> GameLevelSelectScene::pictureFiles()
{
    return {"LevelMapBackground.png", "WhiteFont.fnt", "GreenDigitFont.fnt", "YellowFont.fnt"};
}

GameLevelSelectScene::GameLevelSelectScene()
{
    // The textures are loaded before the first sprite is made from them; the destructor purges the
    // two sets in the opposite order.
    game()->loadCommonObjectsTextureToCache();
    game()->loadLevelSelectionSceneTextureToCache();
    // At a UI scale of 1 this gives 58.24, the unit the map is laid out with.
    unitLength_ = static_cast<float>(uiScale() * 104 * 0.56);
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();

    backdrop_ = engine::LayerColor::create(engine::Color4B(9, 80, 190, 255), window.width, window.height);
    addChild(backdrop_);
    map_ = LevelMapScrollView::create();
    map_->initialize(unitLength_);
    addChild(map_);

    controlLayer_ = GameLevelSelectSceneControlLayer::create(this);
    controlLayer_->setContentSize(window);
    addChild(controlLayer_, 4);
    map_->setControlLayer(controlLayer_);
    map_->setCallbackWhenWayPointClicked([this](int level) { onWayPointClicked(level); });

    // This call must come first: it sets topBar_ and its scaled size, which the next three use for
    // their own place and scale.
    addBackButtonAndTopBar();
    addFortuneWheelButton();
    addStarterPackButton();
    addStarsCountLabel();

    // Until the laser aim is unlocked there is no gift clock: the scene neither observes the
    // manager nor ticks it, and both wheel pictures stay hidden.
    giftClockRuns_ = settings()->isLaserAimUnlocked();
    if (giftClockRuns_) {
        if (settings()->getRemainedDailyGiftCount() >= 1) {
            activateFortuneWheelButtonAndGlows();
        } else {
            // The label is created before the text is updated, since the update stores the string
            // and skips an unchanged one afterwards.
            createFortuneWheelRemainedTimeLabel();
            updateFortuneWheelRemainedTimeString();
        }
        DailyFreeGiftManager::sharedInstance()->addObserver(this);
    }
    // The callback captures this scene, so it must not outlive it.
    schedule([this](float dt) { tick(dt); }, "tick");
}

GameLevelSelectScene::~GameLevelSelectScene()
{
    // The manager is a shared instance that outlives this scene, so it must let go of the pointer
    // here.
    DailyFreeGiftManager::sharedInstance()->removeObserver(this);
    // The table is a child and is released by the base class only after this body has run. It is
    // detached first so that it does not keep pointers to the data source and delegate deleted
    // below.
    if (levelsTableView_ != nullptr) {
        levelsTableView_->setDataSource(nullptr);
        levelsTableView_->setDelegate(nullptr);
    }
    delete levelsDataSource_;
    delete levelsViewDelegate_;
    // dropCoin retained the coins and sparks, so removing them from the scene tree is not enough
    // to free them.
    for (Sprite*& coin : coinSprites_)
        deleteSprite(coin);
    for (engine::ParticleSystem*& particle : coinParticles_)
        deleteSprite(particle);
    if (coinAnimation_ != nullptr)
        coinAnimation_->release();
    deleteAlertDialog(notEnoughCoinsAlert_);
    deleteAlertDialog(levelLockedAlert_);
    // This button was made with new and is owned by the scene directly, unlike the sprites created
    // as autoreleased nodes.
    delete starterPackButton_;
    game()->purgeLevelSelectionSceneTextureFromCache();
    game()->purgeCommonObjectsTextureFromCache();
}

void GameLevelSelectScene::onEnterTransitionDidFinish()
{
    UIBaseScene::onEnterTransitionDidFinish();
    // The back key is armed only once the entering transition is over, so it cannot start a second
    // scene change in the middle of the first.
    backKeyGuard_.activate([this] {
        isTouchEnabled_ = false;
        game()->backToMainMenuScene();
    });
}

void GameLevelSelectScene::visit()
{
    // Under the world backgrounds the backdrop only shows while the map is pulled past an end;
    // the software GL pays for every covered pixel too. Set here, after every move of the frame.
    backdrop_->setVisible(!map_->backgroundsCoverView());
    UIBaseScene::visit();
}

void GameLevelSelectScene::tick(float dt)
{
    // The clock is advanced by this scene alone while it is open, and only if the gift was
    // unlocked when the scene was built.
    if (giftClockRuns_)
        DailyFreeGiftManager::sharedInstance()->tick(dt);
    tickQueuedFunctions(dt);
    if (starterPackButton_ != nullptr && starterPackButton_->isVisible())
        starterPackButton_->tick(dt);
}

void GameLevelSelectScene::onWayPointClicked(int level)
{
    // A locked level returns before anything changes, so the map's callback stays in place and the
    // player can pick another.
    if (game()->isLevelLocked(level))
        return;
    // One level at a time: later clicks reach a callback that does nothing.
    map_->setCallbackWhenWayPointClicked([](int) {});
    isTouchEnabled_ = false;
    game()->startPlayClassicLevelFromLevelSelectScene(level);
    SoundManager::sharedInstance()->playMenuClickSound();
}

void GameLevelSelectScene::onBackbuttonPressed()
{
    isTouchEnabled_ = false;
    game()->backToMainMenuScene();
}

void GameLevelSelectScene::onWheelButtonPressed()
{
    // Both conditions are tested because the button's look follows the gift manager's callbacks
    // while the count is read fresh from the saved data.
    if (!wheelButton_->isVisible() || settings()->getRemainedDailyGiftCount() < 1)
        return;
    isTouchEnabled_ = false;
    game()->enterFortuneWheelSceneFromLevelSelectScene();
}

void GameLevelSelectScene::onStarterPackButtonPressed()
{
    if (!starterPackButton_->isVisible())
        return;
    isTouchEnabled_ = false;
    game()->enterSalesPromotionSceneFromLevelSelectSceneStarterPack();
}

engine::Sprite* GameLevelSelectScene::getStarterPackButton() const
{
    return starterPackButton_ != nullptr ? starterPackButton_->getButtonSprite() : nullptr;
}

// The row's pictures are 80 points high at 0.55 of the UI scale; the rest is the gap between rows.
float GameLevelSelectScene::getLevelCellHeight() const
{
    return 60 * uiScale();
}

void GameLevelSelectScene::onCellIsTouched(GameLevelCell* cell)
{
    // Empty and locked rows are dropped here; their levelIndex_ must not reach startPlayGameLevel.
    if (cell->getCellType() != GameLevelCellTypeUnlocked)
        return;
    startPlayGameLevel(cell->getLevelIndex());
}

// Shared by a click on a list row and by the last coin of dropCoin. It does not test the lock, so
// callers pass a level that may be played.
void GameLevelSelectScene::startPlayGameLevel(int level)
{
    isTouchEnabled_ = false;
    game()->startPlayClassicLevelFromLevelSelectScene(level);
}

bool GameLevelSelectScene::isTouchProcessedByControlLayer(const engine::Touch* touch) const
{
    return controlLayer_->isTouchWillBeProcessed(touch);
}

// Any touch dismisses the message bars. The mask is hidden only if there was a bar, so a mask
// shown for an alert dialog is left alone.
void GameLevelSelectScene::onUserBeganTouches()
{
    for (engine::Node* bar : messageBars_)
        bar->removeFromParent();
    if (!messageBars_.empty()) {
        messageBars_.clear();
        hideBlackMask();
    }
}

void GameLevelSelectScene::addMessageBarToScene(engine::Node* sprite)
{
    // The z of 255 puts a message above everything this scene adds itself, where the highest is 5.
    addChild(sprite, 255);
}

// --- top bar

void GameLevelSelectScene::addBackButtonAndTopBar()
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const float cutout = ScreenAdapter::sharedInstance()->getTopDangerAreaHeight();
    topBar_ = Sprite::createWithSpriteFrameName("LevelMapSceneTopBar.png");
    topBar_->setColor(engine::Color3B(0, 0, 0));
    const engine::Size bar = topBar_->getContentSize();
    // The bar is scaled to 80 percent of the window: a 640 wide picture in a 320 wide window gets
    // s = 0.4 and becomes 256 wide.
    const float s = static_cast<float>(0.8 * window.width / bar.width);
    topBar_->setScale(s);
    topBarWidth_ = bar.width * s;
    topBarHeight_ = bar.height * s;

    backButton_ = Sprite::createWithSpriteFrameName("BlueBackButton.png");
    backButtonScale_ = 0.9f * s;
    backButton_->setScale(backButtonScale_);
    const float backWidth = backButton_->getContentSize().width;
    // The width left over by bar and back button is halved, and one half becomes the space right
    // of the bar. With a window of 320, a bar of 256 and a back picture 60 wide at s = 0.4, margin
    // is (320 - 256 - 24) / 2 = 20 and barX is 320 - 20 - 128 = 172.
    const float margin = (window.width - topBarWidth_ - backWidth * s) / 2;
    const float barX = window.width - margin - topBarWidth_ / 2;
    // The cutout height pushes the bar down, but a tenth of it is given back below, so a cutout of
    // 40 lowers the bar by 36. Bar and back button share this y.
    double y = window.height - 0.2 * bar.height - topBarHeight_ / 2 - cutout;
    if (cutout > 0)
        y += 0.1 * cutout;
    // Half the scaled width as x puts the back button flush against the left edge of the window.
    backButtonPosition_ = Vec2(backWidth * backButtonScale_ / 2, static_cast<float>(y));
    backButton_->setPosition(backButtonPosition_);
    addChild(backButton_, 2);

    topBar_->setAnchorPoint(Vec2(0.5f, 0.5f));
    topBar_->setPosition(Vec2(barX, static_cast<float>(y)));
    topBar_->setOpacity(150);
    addChild(topBar_, 2);
}

void GameLevelSelectScene::addFortuneWheelButton()
{
    // The wheel sits 0.4 of the bar's width right of its centre: for a bar 256 wide centred at 172
    // that is x = 274.4.
    const Vec2 position(static_cast<float>(topBar_->getPositionX() + (0.5 - 0.1) * topBarWidth_),
                        topBar_->getPositionY());
    wheelButton_ = Sprite::createWithSpriteFrameName("WheelButton.png");
    const float scale = 0.85f * topBarHeight_ / wheelButton_->getContentSize().height;
    wheelButton_->setScale(scale);
    wheelButton_->setPosition(position);
    addChild(wheelButton_, 3);
    engine::LabelBMFont* label = engine::LabelBMFont::create("Free Gift", "GreenDigitFont.fnt");
    label->setScale(0.45f);
    const engine::Size size = wheelButton_->getContentSize();
    label->setPosition(Vec2(size.width / 2, size.height / 2));
    // As a child of the button the label is scaled and hidden with it, and its position is in the
    // button's unscaled coordinates.
    wheelButton_->addChild(label);

    // A gray twin lies exactly on the coloured button. Once the gift is unlocked one of the two is
    // visible, the coloured one when a gift is ready; before that neither is.
    grayWheelButton_ = GrayscaleSprite::createWithSpriteFrameName("WheelButton.png");
    grayWheelButton_->setScale(scale);
    grayWheelButton_->setPosition(position);
    grayWheelButton_->setVisible(false);
    addChild(grayWheelButton_, 3);

    const bool unlocked = settings()->isLaserAimUnlocked();
    const bool ready = settings()->getRemainedDailyGiftCount() >= 1;
    wheelButton_->setVisible(unlocked && ready);
    grayWheelButton_->setVisible(unlocked && !ready);
}

void GameLevelSelectScene::addStarterPackButton()
{
    // This sprite only supplies the picture's height for the scale. It is never added to the scene
    // and goes with the autorelease pool.
    Sprite* measure = Sprite::createWithSpriteFrameName("StarterPackIcon.png");
    const float scale = 0.85f * topBarHeight_ / measure->getContentSize().height;
    // Its wide plate keeps clear of the back button.
    const Vec2 position(static_cast<float>(topBar_->getPositionX() - (0.5 - 0.13) * topBarWidth_),
                        topBar_->getPositionY());
    starterPackButton_ = new SalesPromotionStarterPackButton(this, position, scale, 5);
}

void GameLevelSelectScene::addStarsCountLabel()
{
    const int stars = settings()->getStarsCount();
    const float s = uiScale();
    // A rough text width: 5 units for the "x", 4 for each digit 1 and 5 for any other digit. For
    // 121 stars at s = 1 that is 5 + 4 + 5 + 4 = 18. With 0 stars the loop does not run, and the
    // measured width below makes up for the uncounted digit.
    float width = 5 * s;
    for (int n = stars; n > 0; n /= 10)
        width += (n % 10 == 1 ? 4 : 5) * s;
    starsCountLabel_ = engine::LabelBMFont::create("x" + std::to_string(stars), "YellowFont.fnt");
    starsCountLabel_->setScale(0.3f * s);
    // The estimate is narrower than our font draws the count: centred on it, the "x" would
    // cover the star's point.
    width = std::max(width, starsCountLabel_->getContentSize().width * starsCountLabel_->getScale() + 2 * s);
    const Vec2 bar = topBar_->getPosition();
    Sprite* star = Sprite::createWithSpriteFrameName("YellowStar.png");
    star->setScale(static_cast<float>(0.3 * s));
    const float starWidth = star->getContentSize().width * star->getScale();
    // Star and text are centred on the bar as a pair. With bar.x = 172, width = 20 and a star 10
    // wide, the star is centred at 162 and the text at 177, so together they span 157 to 187.
    const float starX = bar.x - (width + starWidth) / 2 + starWidth / 2;
    star->setPosition(Vec2(starX, bar.y));
    addChild(star, 3);

    starsCountLabel_->setPosition(Vec2(starX + starWidth / 2 + width / 2, bar.y - 8 * s));
    addChild(starsCountLabel_, 3);
}

// --- the wheel button's looks

void GameLevelSelectScene::activateFortuneWheelButtonAndGlows()
{
    // Both the constructor and the gift callback come here, and the callback may come repeatedly;
    // without this guard each call would add another pair of glows.
    if (wheelActivated_)
        return;
    wheelActivated_ = true;
    // The factor ONE keeps what is already drawn at full strength, so the glows can only brighten
    // it.
    const engine::BlendFunc additive{engine::BlendFunc::DST_ALPHA, engine::BlendFunc::ONE};
    for (Sprite** glow : {&glow1_, &glow2_}) {
        *glow = Sprite::createWithSpriteFrameName("HighlightGlow.png");
        (*glow)->setPosition(wheelButton_->getPosition());
        (*glow)->setScale(2 * wheelButton_->getScale());
        (*glow)->setBlendFunc(additive);
        // One z below the wheel keeps the glows behind it, while they turn in opposite directions,
        // one round every 5 seconds.
        addChild(*glow, wheelButton_->getZOrder() - 1);
    }
    glow1_->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.0f, 360.0f)));
    glow2_->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.0f, -360.0f)));
    wheelButton_->setVisible(true);
    grayWheelButton_->setVisible(false);
}

void GameLevelSelectScene::createFortuneWheelRemainedTimeLabel()
{
    remainedTimeLabel_ = engine::LabelBMFont::create("00:00", "YellowFont.fnt");
    remainedTimeLabel_->setPosition(wheelButton_->getPosition());
    remainedTimeLabel_->setScale(0.5f * wheelButton_->getScale());
    // One z above the wheel buttons keeps the countdown readable on top of the gray one.
    addChild(remainedTimeLabel_, wheelButton_->getZOrder() + 1);
}

// Turns seconds into a text that gets coarser as the wait gets longer. For example 90 gives
// "01:30", 3600 still gives "60:00", 5400 gives "1h 30m" and 40000 gives "11 hours".
std::string GameLevelSelectScene::formatRemainedTime(int r)
{
    char text[256];
    if (r > 36000) {
        std::snprintf(text, sizeof text, "%d hours", r / 3600);
    } else if (r > 3600) {
        const int h = r / 3600;
        // Despite its name m holds the seconds beyond the full hours and is divided by 60 only
        // when printed. Less than a full minute is dropped: 3630 leaves 30 and gives "1 hour", not
        // "1h 0m".
        const int m = r % 3600;
        if (m > 59)
            std::snprintf(text, sizeof text, "%dh %dm", h, m / 60);
        else if (r < 7200)
            std::snprintf(text, sizeof text, "%d hour", h);
        else
            std::snprintf(text, sizeof text, "%d hours", h);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d", r / 60, r % 60);
    }
    return text;
}

void GameLevelSelectScene::updateFortuneWheelRemainedTimeString()
{
    const std::string text = formatRemainedTime(DailyFreeGiftManager::sharedInstance()->getRemainedSeconds());
    // The clock may report the same text many times, above all when only hours are shown, so the
    // label is rebuilt just when the text differs.
    if (text == remainedTimeString_)
        return;
    remainedTimeString_ = text;
    if (remainedTimeLabel_ != nullptr)
        remainedTimeLabel_->setString(text);
}

void GameLevelSelectScene::onRemainedDailyGiftUpdated()
{
    // An update that leaves no gift available changes nothing, and the countdown stays on screen.
    if (DailyFreeGiftManager::sharedInstance()->getRemainedGiftCount() < 1)
        return;
    activateFortuneWheelButtonAndGlows();
    // There is no countdown label if a gift was already waiting when the scene was built.
    if (remainedTimeLabel_ != nullptr)
        remainedTimeLabel_->setVisible(false);
}

void GameLevelSelectScene::onNextFreeGiftRemainedSecondsUpdated()
{
    updateFortuneWheelRemainedTimeString();
}

// --- the older list-style selection

void GameLevelSelectScene::addLevelsTableView()
{
    // A second call would replace the data source and delegate the existing table still uses.
    if (levelsTableView_ != nullptr)
        return;
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    levelsDataSource_ = new GameLevelsDataSource(this);
    levelsViewDelegate_ = new GameLevelsViewDelegate(this);
    // The list ends under the back button, its empty first row behind the button: the first
    // level's row starts clear below it.
    const float backBottom = backButton_->getPositionY() - 0.5f * backButton_->getContentSize().height * backButtonScale_;
    // With a UI scale of 1 and the button's bottom at 400, the list is 400 - 4 + 60 = 456 high.
    // Its 60 high empty row then ends at 396, just below the button. The window height is the
    // upper limit.
    const float listHeight = std::min(window.height, backBottom - 4 * uiScale() + getLevelCellHeight());
    levelsTableView_ = TableView::create(levelsDataSource_, engine::Size(window.width, listHeight));
    levelsTableView_->setDelegate(levelsViewDelegate_);
    addChild(levelsTableView_, 1);
    // The list takes the map's place.
    map_->setVisible(false);
    map_->setTouchEnabled(false);
    // The world just passed lacks the stars for the next one: its first level carries the lock.
    const int nextWorldFirst = game()->getNextUnlockedWorldFirstLevelIndex();
    // A negative index means there is no world to lock; the list itself is already complete at
    // this point.
    if (nextWorldFirst < 0)
        return;
    worldLockBanner_ = Sprite::createWithSpriteFrameName("LevelWorldLock.png");
    if (worldLockBanner_ == nullptr)
        return;
    // Row 0 is the empty one, so level index 20 is found in row 21.
    const int row = nextWorldFirst + 1;
    const float height = getLevelCellHeight();
    worldLockBanner_->setScale(0.55f * uiScale());
    worldLockBanner_->setPosition(Vec2(window.width / 2, levelsTableView_->getCellTopPositionY(row) + height));
    // The banner is added to the table's container, not to the scene, so that it scrolls with the
    // rows.
    levelsTableView_->getContainer()->addChild(worldLockBanner_, 10);
}

void GameLevelSelectScene::addTopHalfTransparentCover()
{
    Sprite* cover = Sprite::createWithSpriteFrameName("LevelSelectionTopCover.png");
    if (cover == nullptr)
        return;
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    cover->setAnchorPoint(Vec2(0, 1));
    cover->setPosition(Vec2(0, window.height));
    // Only the width is stretched to the window; the test prevents a division by zero for an empty
    // picture.
    if (cover->getContentSize().width > 0)
        cover->setScaleX(window.width / cover->getContentSize().width);
    addChild(cover, 2);
}

void GameLevelSelectScene::addScrollBar()
{
    // The bar is sized from the table, so addLevelsTableView has to run first; without a table, or
    // with a bar already there, the call does nothing.
    if (levelsTableView_ == nullptr || scrollBar_ != nullptr)
        return;
    scrollBar_ = VerticalScrollBar::createBesideList(levelsTableView_->getViewSize().height,
                                                     levelsTableView_->getContentSize().height);
    if (scrollBar_ != nullptr)
        addChild(scrollBar_, 3);
}

void GameLevelSelectScene::updateScrollBar()
{
    if (scrollBar_ != nullptr && levelsTableView_ != nullptr)
        scrollBar_->update(levelsTableView_->getPositionPercent());
}

// Must be called before dropCoin, which reads the path from here and starts this level when the
// last coin lands.
void GameLevelSelectScene::setCoinDrop(const engine::Vec2& start, const engine::Vec2& target, int level)
{
    coinStart_ = start;
    coinTarget_ = target;
    tappedCellIndex_ = level;
}

void GameLevelSelectScene::dropCoin()
{
    // Created on the first drop and reused later. If it is null the coins still fly, only without
    // changing frames.
    if (coinAnimation_ == nullptr)
        coinAnimation_ = AnimationsHelper::createCoinDroppingAnimation();
    collectedCoins_ = 0;
    // The flight time grows with distance at 600 points per second: 300 points take 0.5 s.
    const float d = coinStart_.distance(coinTarget_) / 600;
    for (int i = 0; i < kDropCoinCount; ++i) {
        // Coins are made once and reused by later drops. The retain keeps them alive after
        // onCoinIsCollected has taken them off the scene.
        if (static_cast<int>(coinSprites_.size()) <= i) {
            Sprite* coin = Sprite::createWithSpriteFrameName("coin_drop01.png");
            // An empty sprite stands in for a missing picture, because every coin has to arrive
            // for the level to start.
            if (coin == nullptr)
                coin = Sprite::create();
            coin->retain();
            coinSprites_.push_back(coin);
        }
        Sprite* coin = coinSprites_[i];
        // A reused coin may still be flying from an earlier drop; its old sequence would otherwise
        // also count as an arrival.
        coin->stopAllActions();
        coin->setPosition(coinStart_);
        if (coin->getParent() == nullptr)
            addChild(coin, 5);
        if (coinAnimation_ != nullptr)
            coin->runAction(engine::RepeatForever::create(engine::Animate::create(coinAnimation_)));
        // One after another, 0.1 s apart.
        coin->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.1f * i), engine::MoveTo::create(d, coinTarget_),
                                      engine::CallFunc::create([this, coin] { onCoinIsCollected(coin); })}));
        if (engine::ParticleSystem* spark = engine::ParticleSystem::create("coin_drop_spark.plist")) {
            spark->retain();
            coinParticles_.push_back(spark);
            spark->setPosition(coinStart_);
            addChild(spark, 5);
            // The spark gets the same delay and flight time as its coin, so the two travel
            // together. With d = 0.5 the pair at i = 3 arrives after 0.8 s.
            spark->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.1f * i), engine::MoveTo::create(d, coinTarget_),
                 engine::CallFunc::create([this, spark] { onParticleReachedTarget(spark); })}));
        }
    }
}

void GameLevelSelectScene::onCoinIsCollected(Sprite* coin)
{
    // The frame animation repeats forever, so it has to be stopped explicitly before the coin is
    // put aside for reuse.
    coin->stopAllActions();
    coin->removeFromParentAndCleanup(true);
    // Comparing for equality starts the level once per drop, at the last arrival; dropCoin resets
    // the counter.
    if (++collectedCoins_ == kDropCoinCount)
        startPlayGameLevel(tappedCellIndex_);
}

void GameLevelSelectScene::onParticleReachedTarget(engine::ParticleSystem* particle)
{
    // The spark stays in the scene but its particles now fade to full transparency, with no random
    // variation, so the trail dies out softly.
    particle->setEndColor(engine::Color4F(0, 0, 0, 0));
    particle->setEndColorVar(engine::Color4F(0, 0, 0, 0));
}

void GameLevelSelectScene::onAlertDialogOkButtonClicked()
{
    // Both alerts share this handler, so it clears both pointers, gives touches back to the scene
    // and fades the mask away.
    isTouchEnabled_ = true;
    deleteAlertDialog(notEnoughCoinsAlert_);
    deleteAlertDialog(levelLockedAlert_);
    fadeOutBlackMask();
}

void GameLevelSelectScene::onAlertDialogStoreButtonPressed()
{
    game()->gotoGameStoreScene();
}
