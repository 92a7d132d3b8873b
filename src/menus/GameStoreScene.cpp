/*
 * Runs the older store screen: it builds the table, buttons, counters and a fixed pool of flying
 * items, then shows grants as animations. A grant reaches onPurchaseSuccess from a touched row, a
 * rating or a watched video; it looks up the amounts, stores where each kind starts, and schedules
 * a repeating tick for each kind with something to give. Each tick launches the next pooled item
 * and its spark towards that kind's counter. The scene retains the nodes it reuses and lets them
 * go in its destructor before it purges the textures. With a host set, the host decides what the
 * back and close buttons do.
 */
#include "src/menus/GameStoreScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "src/router/GameManager.h"
#include "src/router/GameNotifications.h"
#include "src/router/GameServices.h"
#include "src/foundation/LocalizationManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/UserDataManager.h"
#include "src/menus/AlertDialogLayer.h"
#include "src/menus/AnimationsHelper.h"
#include "src/menus/ConfirmDialogLayer.h"
#include "src/menus/GameStoreCell.h"
#include "src/menus/GameStoreDataSource.h"
#include "src/menus/GameStoreSceneControlLayer.h"
#include "src/menus/GameStoreSceneHost.h"
#include "src/menus/GameStoreViewDelegate.h"
#include "src/widgets/DigitsLabel.h"
#include "src/widgets/SceneHolding.h"
#include "src/widgets/SpriteEx.h"
#include "src/widgets/TableView.h"
#include "src/widgets/VerticalScrollBar.h"

#include <algorithm>

using engine::Sprite;
using engine::Vec2;

namespace {
constexpr float kFlightSpeed = 600;
// Five intervals of 0.2 seconds span 1 second, as long as kCountUpSeconds, so the items leave
// while the number is climbing.
constexpr float kFlightInterval = 0.2f;
constexpr float kCountUpSeconds = 1.0f;
// These names are schedule keys, one per kind, so stopping one kind's tick leaves the other two
// running.
constexpr const char* kCoinTick = "collectCoin";
constexpr const char* kFireBallTick = "collectFireBall";
constexpr const char* kBumperTick = "collectBumer";

GameManager* game()
{
    return GameManager::sharedInstance();
}
engine::Size windowSize()
{
    return engine::Director::sharedDirector()->getWinSize();
}
float uiScale()
{
    return ScreenAdapter::sharedInstance()->getUiScale();
}

// A picture file stretched over the window's width, and over its height unless `keepHeight`.
Sprite* stretched(const char* baseName, bool keepHeight)
{
    Sprite* sprite = SpriteEx::create(baseName, false, ".png");
    if (sprite == nullptr)
        return nullptr;
    const engine::Size window = windowSize();
    const engine::Size picture = sprite->getContentSize();
    // The test for a positive width guards the division. A picture 640 wide on a window 960 wide
    // gets a horizontal scale of 1.5; height is handled separately, so the proportions may change.
    if (picture.width > 0 && picture.width != window.width)
        sprite->setScaleX(window.width / picture.width);
    if (!keepHeight && picture.height > 0 && picture.height != window.height)
        sprite->setScaleY(window.height / picture.height);
    return sprite;
}
} // namespace

engine::Scene* GameStoreScene::scene()
{
    return sceneHolding<GameStoreScene>();
}

// The scene comes back autoreleased, so a caller that wants to keep it must retain it or add it to
// a parent.
GameStoreScene* GameStoreScene::create()
{
    auto* scene = new GameStoreScene();
    scene->autorelease();
    return scene;
}

GameStoreScene::GameStoreScene()
{
    // The textures come first because the building steps below look up sprite frames by name.
    game()->loadStoreTextureToCache();
    game()->loadMainTexturesToCache();
    game()->loadTextsTextureToCache();
    // The back button's frame lives in the common atlas.
    game()->loadCommonObjectsTextureToCache();
    addBackground();
    addTableAndScrollBar();
    addTitle();
    addFlyingItems();
    createBlackMask();
    createWaitIndicator();
    // The observers wait until the table is built, since their handlers fetch rows through
    // dataSource_.
    observe(GameNotifications::kUserRatedForFreeCoins, &GameStoreScene::onUserRatedForFreeCoins);
    observe(GameNotifications::kAdsVideoPlayed, &GameStoreScene::onUserViewVideoAdsForFreeCoins);
    observe(GameNotifications::kAdsVideoIsReadyToPlay, &GameStoreScene::onAdsVideoIsReadyToPlay);
    addBackButton();
    startSwingTheBackButton();
    addCloseButton();
    addCounters();
}

GameStoreScene::~GameStoreScene()
{
    engine::log("[INFO] ~GameStoreScene");
    // Observers go first, so no notification can reach a scene that is already partly torn down.
    engine::NotificationCenter::sharedInstance()->removeAllObservers(this);
    deleteSprite(scrollBar_);
    // The table holds pointers to two plain objects that are deleted just below. Clearing them
    // first keeps the table from calling into freed memory if something else still holds it.
    tableView_->setDataSource(nullptr);
    tableView_->setDelegate(nullptr);
    delete dataSource_;
    delete viewDelegate_;
    deleteSprite(tableView_);
    deleteSprite(closeButton_);
    deleteDigitsLabel(coinCounter_);
    deleteDigitsLabel(fireBallCounter_);
    deleteDigitsLabel(bumperCounter_);
    deleteAlertDialog(alertDialog_);
    deleteSprite(confirmDialog_);
    deleteSprite(controlLayer_);
    for (auto* list : {&coinSprites_, &fireBallSprites_, &bumperSprites_})
        for (Sprite*& sprite : *list)
            deleteSprite(sprite);
    for (auto* list : {&coinSparks_, &fireBallSparks_, &bumperSparks_})
        for (engine::ParticleSystem*& spark : *list)
            deleteSprite(spark);
    if (coinAnimation_ != nullptr)
        coinAnimation_->release();
    // The purges pair with the four loads in the constructor and come last, after the sprites that
    // draw from these textures have been let go.
    game()->purgeStoreTextureCache();
    game()->purgeMainTexturesFromCache();
    game()->purgeTextTextureCache();
    game()->purgeCommonObjectsTextureFromCache();
}

// Wraps a member function in a callback that ignores the notification's argument. The callback
// captures the scene without retaining it, which is why the destructor has to remove the
// observers.
void GameStoreScene::observe(const char* name, void (GameStoreScene::*handler)())
{
    engine::NotificationCenter::sharedInstance()->addObserver(
        this, [this, handler](engine::Ref*) { (this->*handler)(); }, name);
}

void GameStoreScene::addBackground()
{
    const engine::Size window = windowSize();
    Sprite* background = stretched("level_select_bk-hd", false);
    if (background != nullptr) {
        background->setPosition(Vec2(window.width / 2, window.height / 2));
        addChild(background, 0);
    }
    Sprite* cover = stretched("level_select_cover-hd", true);
    if (cover != nullptr) {
        cover->setAnchorPoint(Vec2(0, 1));
        cover->setPosition(Vec2(0, window.height));
        // Layer 2 lies above the table, so the rows scroll beneath the cover. The scroll bar sits
        // at 3, and the control layer, counters and close button at 4.
        addChild(cover, 2);
    }
}

void GameStoreScene::addTableAndScrollBar()
{
    const engine::Size window = windowSize();
    // The scene owns the data source and the delegate outright and deletes them itself; the table
    // only gets pointers to them.
    dataSource_ = new GameStoreDataSource(this);
    viewDelegate_ = new GameStoreViewDelegate(this);
    tableView_ = TableView::create(dataSource_, window);
    tableView_->retain();
    tableView_->setDelegate(viewDelegate_);
    addChild(tableView_);

    controlLayer_ = GameStoreSceneControlLayer::create(this);
    controlLayer_->retain();
    controlLayer_->setContentSize(window);
    addChild(controlLayer_, 4);

    scrollBar_ =
        VerticalScrollBar::createBesideList(tableView_->getViewSize().height, tableView_->getContentSize().height);
    // There may be no bar, so scrollBar_ can stay null and updateScrollBar has to check for it.
    if (scrollBar_ != nullptr) {
        scrollBar_->retain();
        addChild(scrollBar_, 3);
    }
}

void GameStoreScene::addTitle()
{
    Sprite* title = Sprite::createWithSpriteFrameName(LocalizationManager::sharedInstance()->getStoreTitleFileName());
    if (title == nullptr)
        return;
    const engine::Size window = windowSize();
    // An anchor of 1.2 lies above the picture's own top edge, so the title hangs a fifth of its
    // height below the window's top: a picture 100 tall leaves a gap of 20.
    title->setAnchorPoint(Vec2(0.5f, 1.2f));
    title->setPosition(Vec2(window.width / 2, window.height));
    addChild(title, 2);
}

void GameStoreScene::addFlyingItems()
{
    // The scene does not retain the animation here but does release it in the destructor, so it
    // relies on the helper to hand over a reference.
    coinAnimation_ = AnimationsHelper::createCoinDroppingAnimation();
    struct Kind {
        const char* frame;
        std::vector<Sprite*>& sprites;
        std::vector<engine::ParticleSystem*>& sparks;
    };
    // Kind holds references, so the pushes below fill the scene's own vectors. An item that cannot
    // be made is skipped, which may leave a list shorter than kFlightsPerKind; collect therefore
    // checks each list's size before indexing.
    for (const Kind& kind : {Kind{"coin_drop01.png", coinSprites_, coinSparks_},
                             Kind{"store_fireball.png", fireBallSprites_, fireBallSparks_},
                             Kind{"store_bumper.png", bumperSprites_, bumperSparks_}}) {
        for (int i = 0; i < kFlightsPerKind; ++i) {
            if (Sprite* sprite = Sprite::createWithSpriteFrameName(kind.frame)) {
                sprite->retain();
                kind.sprites.push_back(sprite);
            }
            if (engine::ParticleSystem* spark = engine::ParticleSystem::create("coin_drop_spark.plist")) {
                spark->setEmitterMode(engine::ParticleSystem::EmitterMode::Gravity);
                spark->setPositionType(engine::ParticleSystem::PositionType::Free);
                // The scene keeps these sparks in its own lists, so they must not remove
                // themselves when they run out.
                spark->setAutoRemoveOnFinish(false);
                spark->retain();
                kind.sparks.push_back(spark);
            }
        }
    }
}

void GameStoreScene::addCloseButton()
{
    closeButton_ = Sprite::createWithSpriteFrameName("recovery_dialog_close_button.png");
    // An empty sprite stands in when the frame is missing. Code elsewhere uses closeButton_
    // without a null check, so it must always point to a sprite.
    if (closeButton_ == nullptr)
        closeButton_ = Sprite::create();
    closeButton_->retain();
    closeButtonScale_ = uiScale();
    closeButton_->setScale(closeButtonScale_);
    const engine::Size size = closeButton_->getContentSize();
    const engine::Size window = windowSize();
    // The inset is 20 plus a quarter of the unscaled picture size: a button 80 wide is placed 40
    // in from the right edge.
    closeButton_->setPosition(Vec2(window.width - 20 - size.width / 4, window.height - size.height / 4 - 20));
    // It stays hidden until showupWithAnimation swaps it in for the back button.
    closeButton_->setVisible(false);
    addChild(closeButton_, 4);
}

// The three targets of the flights, in a row across the top strip below the title: each kind's
// picture, then how many of it this visit has granted.
void GameStoreScene::addCounters()
{
    const engine::Size window = windowSize();
    const float s = uiScale();
    // The strip is 104 * 1.2 units deep, the same depth the control layer claims for touches, and
    // the counters sit four fifths of the way down it. At a scale of 1 that is 99.84 below the
    // window's top.
    const float y = window.height - s * 104 * 1.2f * 0.8f;
    struct Kind {
        DigitsLabel*& counter;
        const char* frame;
    };
    // Each entry refers to the scene's own field, so the assignment at the end of the loop sets
    // coinCounter_ and its siblings although the array is const. A label that cannot be made
    // leaves its field null, and collect then stops that kind's tick.
    const Kind kinds[] = {{coinCounter_, "coin_drop01.png"},
                          {fireBallCounter_, "store_fireball.png"},
                          {bumperCounter_, "store_bumper.png"}};
    for (int i = 0; i < 3; ++i) {
        DigitsLabel* counter = DigitsLabel::create(0, "YellowFont.fnt");
        if (counter == nullptr)
            continue;
        counter->retain();
        counter->setScale(0.4f * s);
        counter->setAnchorPoint(Vec2(0, 0.5f));
        counter->scheduleUpdate();
        // The three groups start at 0.2, 0.48 and 0.76 of the width: 200, 480 and 760 on a window
        // 1000 wide.
        const float x = window.width * (0.2f + 0.28f * i);
        float pictureWidth = 0;
        if (Sprite* picture = Sprite::createWithSpriteFrameName(kinds[i].frame)) {
            // As tall as the digits.
            const float side = counter->getContentSize().height * counter->getScale();
            // Scaling by the longer side fits the picture into a square as high as the digits,
            // whichever way it is stretched.
            const float size = std::max(picture->getContentSize().width, picture->getContentSize().height);
            if (size > 0)
                picture->setScale(side / size);
            picture->setAnchorPoint(Vec2(0, 0.5f));
            picture->setPosition(Vec2(x, y));
            addChild(picture, 4);
            // This is read after scaling, because the bounding box includes the scale; the number
            // is then placed just to the right of the picture.
            pictureWidth = picture->boundingBox().size.width;
        }
        counter->setPosition(Vec2(x + pictureWidth + 4 * s, y));
        addChild(counter, 4);
        kinds[i].counter = counter;
    }
}

// --- free coins

void GameStoreScene::onUserRatedForFreeCoins()
{
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { addCoinsWhenUserRated(); })}));
}

void GameStoreScene::addCoinsWhenUserRated()
{
    if (game()->getFreeCoinsCountWhenUserRated() <= 0)
        return;
    // Row 2 is the first pack row, after the spacer and the video row, and it carries the rating
    // button that is hidden below.
    GameStoreCell* cell = dataSource_->cellAtRow(2);
    onPurchaseSuccess(2, cell);
    cell->hideRatingForFreeCoinsButtonAndLabels();
}

void GameStoreScene::onUserViewVideoAdsForFreeCoins()
{
    // A store that is hidden, as it is after hide(), ignores the video reward here, and so does
    // one whose reward is below 1.
    if (isVisible() && game()->getFreeCoinsCountWhenUserWatchedAdsVideo() >= 1)
        onPurchaseSuccess(1, dataSource_->cellAtRow(1));
}

void GameStoreScene::onAdsVideoIsReadyToPlay()
{
    // Asking the data source builds the row if needed, so this works even before the video row has
    // been shown.
    dataSource_->cellAtRow(1)->updateAdsVideoButtonState();
}

// --- grants

void GameStoreScene::onCellIsTouched(GameStoreCell* cell)
{
    const int row = cell->getIndex();
    GameServices& application = GameManager::services();
    // The rating check comes before the row number is looked at, so a row that still offers the
    // rating button opens the rating prompt and is not handled as a pack.
    if (game()->shouldShowRateButtonOnStoreCell(row)) {
        application.showRatingForFreeCoinsAlertView();
    } else if (row == 1) {
        application.tryToPlayAdsVideo();
    } else {
        // Packs are logged counting from 1, so row 2 becomes 1 and row 5 becomes 4. The field must
        // be set before addLogParameters, which reads it.
        selectedPack_ = row - 1;
        std::map<std::string, std::string> parameters;
        addLogParameters(parameters);
        application.logEvent("IAP_RM_CLICK", parameters, false);
        onPurchaseSuccess(row, cell);
    }
}

void GameStoreScene::addLogParameters(std::map<std::string, std::string>& parameters) const
{
    // The index is -1 until a pack row has been touched.
    parameters["index"] = std::to_string(selectedPack_);
    parameters["level"] = std::to_string(UserDataManager::sharedInstance()->getLastUnlockedLevelIndex());
}

void GameStoreScene::onPurchaseSuccess(int type, GameStoreCell* cell)
{
    if (cell == nullptr)
        return;
    int coins = 0;
    int fireBalls = 0;
    int bumpers = 0;
    game()->getGameStoreBubblesPackInfo(type, coins, fireBalls, bumpers);
    // While the row offers the rating button, the rating reward replaces the pack's coins; the
    // fire balls and bumpers keep the looked-up amounts.
    if (game()->shouldShowRateButtonOnStoreCell(type))
        coins = game()->getFreeCoinsCountWhenUserRated();
    // The cell's position is relative to the scrolling container, so its height has to be
    // converted to the screen. With the container moved down by 120, a cell at 300 lands at 180,
    // and a coin point 50 up the cell starts its flight at 230. The horizontal values are used as
    // they are.
    const float y = tableView_->getContainer()->convertToWorldSpace(cell->getPosition()).y;
    coinStart_ = Vec2(cell->getCoinPoint().x, y + cell->getCoinPoint().y);
    fireBallStart_ = Vec2(cell->getFireBallPoint().x, y + cell->getFireBallPoint().y);
    bumperStart_ = Vec2(cell->getBumperPoint().x, y + cell->getBumperPoint().y);
    onPurchaseCoinsSuccess(coins);
    onPurchaseFireBallssSuccess(fireBalls);
    onPurchaseBumpersSuccess(bumpers);
}

void GameStoreScene::onPurchaseCoinsSuccess(int count)
{
    startFlights(count, coinCounter_, kCoinTick, &GameStoreScene::collectCoin);
}

void GameStoreScene::onPurchaseFireBallssSuccess(int count)
{
    startFlights(count, fireBallCounter_, kFireBallTick, &GameStoreScene::collectFireBall);
}

void GameStoreScene::onPurchaseBumpersSuccess(int count)
{
    startFlights(count, bumperCounter_, kBumperTick, &GameStoreScene::collectBumer);
}

// Starts the count-up and the flights of one kind together; a count of zero or less does neither.
// The new goal builds on the counter's target and not on the digits showing, so a grant that
// arrives mid-climb loses nothing: with a target of 50 and 30 showing, 100 more leads to 150.
void GameStoreScene::startFlights(int count, DigitsLabel* counter, const char* key, void (GameStoreScene::*tick)())
{
    if (count <= 0)
        return;
    // The count climbs while the items fly.
    if (counter != nullptr)
        counter->animateToNumber(static_cast<int>(counter->getTargetNumber()) + count, kCountUpSeconds);
    // Dropping a tick that is still running means a second grant restarts the interval and does
    // not run two ticks under one key.
    unschedule(key);
    schedule([this, tick](float) { (this->*tick)(); }, key, kFlightInterval);
}

void GameStoreScene::collectCoin()
{
    collect(coinSprites_, coinSparks_, coinStart_, coinFlights_, coinCounter_, kCoinTick,
            &GameStoreScene::onCoinIsCollected, true);
}

void GameStoreScene::collectFireBall()
{
    collect(fireBallSprites_, fireBallSparks_, fireBallStart_, fireBallFlights_, fireBallCounter_, kFireBallTick,
            &GameStoreScene::onFireBallIsCollected, false);
}

void GameStoreScene::collectBumer()
{
    collect(bumperSprites_, bumperSparks_, bumperStart_, bumperFlights_, bumperCounter_, kBumperTick,
            &GameStoreScene::onBumperIsCollected, false);
}

// Launches one item per call, with the flight number picking both the sprite and the spark. The
// tick that finds kFlightsPerKind flights already made launches nothing and cancels itself through
// its key.
void GameStoreScene::collect(std::vector<Sprite*>& sprites, std::vector<engine::ParticleSystem*>& sparks,
                             const Vec2& start, int& flights, DigitsLabel* counter, const char* key,
                             void (GameStoreScene::*collected)(Sprite*), bool animate)
{
    // This kind's flights are all made, or it has no counter (its font did not load) to fly to.
    if (flights >= kFlightsPerKind || counter == nullptr) {
        unschedule(key);
        return;
    }
    const Vec2 target = counter->getPosition();
    // Speed is fixed, so the duration follows the distance: 900 units at 600 per second take 1.5
    // seconds.
    const float d = start.distance(target) / kFlightSpeed;
    if (flights < static_cast<int>(sprites.size())) {
        Sprite* sprite = sprites[flights];
        sprite->setPosition(start);
        // An item already in the scene must not be added a second time.
        if (sprite->getParent() == nullptr)
            addChild(sprite, 2);
        if (animate && coinAnimation_ != nullptr)
            sprite->runAction(engine::RepeatForever::create(engine::Animate::create(coinAnimation_)));
        sprite->runAction(engine::MoveTo::create(d, target));
        // This runs alongside the move and fills the same time: for a flight of 1.5 seconds, 0.2
        // fading in, 1.1 waiting and 0.2 fading out, so the item vanishes as it arrives. The
        // callback follows 0.1 seconds later.
        sprite->runAction(engine::Sequence::create(
            {engine::FadeIn::create(0.2f), engine::DelayTime::create(d - 0.4f), engine::FadeOut::create(0.2f),
             engine::DelayTime::create(0.1f),
             engine::CallFunc::create([this, collected, sprite] { (this->*collected)(sprite); })}));
    }
    if (flights < static_cast<int>(sparks.size())) {
        engine::ParticleSystem* spark = sparks[flights];
        spark->setPosition(start);
        // Particles are born fully transparent and turn to an opaque yellow as they age. The zero
        // variances give all of them the same colours.
        spark->setStartColor(engine::Color4F(0, 0, 0, 0));
        spark->setStartColorVar(engine::Color4F(0, 0, 0, 0));
        spark->setEndColor(engine::Color4F(0.74f, 0.62f, 0, 1));
        spark->setEndColorVar(engine::Color4F(0, 0, 0, 0));
        if (spark->getParent() == nullptr)
            addChild(spark, 2);
        // The spark travels with the same duration as the sprite, so the two stay together.
        spark->runAction(
            engine::Sequence::create({engine::MoveTo::create(d, target),
                                      engine::CallFunc::create([this, spark] { onParticleReachedTarget(spark); })}));
    }
    // The flight counts even if its sprite or spark was missing; otherwise a short list would keep
    // the tick running forever.
    ++flights;
}

void GameStoreScene::onParticleReachedTarget(engine::ParticleSystem* particle)
{
    // The start colour is already transparent, so with a transparent end colour new particles stay
    // invisible. The emitter itself is neither stopped nor removed and remains in the scene's
    // list.
    particle->setEndColor(engine::Color4F(0, 0, 0, 0));
    particle->setEndColorVar(engine::Color4F(0, 0, 0, 0));
}

// --- scroll bar, buttons, showing

void GameStoreScene::updateScrollBar()
{
    if (scrollBar_ != nullptr)
        scrollBar_->update(tableView_->getPositionPercent());
}

// Lets the code that handles row touches ask whether the control layer claims this one.
bool GameStoreScene::isTouchProcessedByControlLayer(const engine::Touch* touch) const
{
    return controlLayer_->isTouchWillBeProcessed(touch);
}

void GameStoreScene::onBackbuttonPressed()
{
    // Touches are switched off at once, so a second press cannot leave the store twice.
    isTouchEnabled_ = false;
    if (host_ != nullptr)
        host_->onGameStoreBackButtonPressed();
    else
        game()->backToMainMenuScene();
}

void GameStoreScene::onCloseButtonTouchBegan()
{
    // The scale is taken from the stored value and not from the current one, so repeated presses
    // do not shrink the button further.
    closeButton_->setScale(closeButtonScale_ * 0.9f);
}

void GameStoreScene::onCloseButtonTouchEnded()
{
    closeButton_->setScale(closeButtonScale_);
    if (host_ != nullptr)
        host_->onGameStoreCloseButtonReleased();
}

void GameStoreScene::showupWithAnimation()
{
    const engine::Size window = windowSize();
    // The slide starts one full window height below the screen and ends at the origin.
    setPosition(Vec2(0, -window.height));
    setVisible(true);
    runAction(engine::EaseOut::create(engine::MoveTo::create(0.2f, Vec2(0, 0)), 2.0f));
    isTouchEnabled_ = true;
    // In this mode the close button takes the place of the back button, which may not exist.
    if (backButton_ != nullptr)
        backButton_->setVisible(false);
    closeButton_->setVisible(true);
}

void GameStoreScene::hideWithAnimation()
{
    // The scene has to stay visible while it slides out, so hide() runs only once the move has
    // finished.
    runAction(engine::Sequence::create(
        {engine::EaseIn::create(engine::MoveTo::create(0.2f, Vec2(0, -windowSize().height)), 2.0f),
         engine::CallFunc::create([this] { hide(); })}));
}

void GameStoreScene::hide()
{
    setPosition(Vec2(0, -windowSize().height));
    setVisible(false);
}

// Swaps the layer held in one of the dialog fields. Passing null just lets the current one go.
template <typename Dialog>
void GameStoreScene::holdDialog(Dialog*& held, Dialog* layer)
{
    // Without this check, setting the same layer again would release it first and then use it when
    // it might already be gone.
    if (held == layer)
        return;
    deleteSprite(held);
    if (layer == nullptr)
        return;
    layer->retain();
    addChild(layer);
    held = layer;
}

void GameStoreScene::setAlertDialog(AlertDialogLayer* alert)
{
    holdDialog(alertDialog_, alert);
}

void GameStoreScene::setConfirmDialog(ConfirmDialogLayer* confirm)
{
    holdDialog(confirmDialog_, confirm);
}

// The alert goes at once and touches return in the same call, unlike the confirm dialog, which is
// taken down in two steps.
void GameStoreScene::hideAlertDialog()
{
    deleteAlertDialog(alertDialog_);
    fadeOutBlackMask();
    isTouchEnabled_ = true;
}

void GameStoreScene::hideConfirmDialog()
{
    if (confirmDialog_ != nullptr)
        confirmDialog_->hide();
    fadeOutBlackMask();
    // The dialog is kept for another 0.3 seconds after hide() is called on it. Touches come back
    // only in destroyConfirmDialog, so the store cannot be used in between.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f), engine::CallFunc::create([this] { destroyConfirmDialog(); })}));
}

void GameStoreScene::destroyConfirmDialog()
{
    deleteSprite(confirmDialog_);
    isTouchEnabled_ = true;
}

void GameStoreScene::hideBlackMaskAndWaitingIndicator()
{
    hideWaitingIndicator();
    fadeOutBlackMask();
    isTouchEnabled_ = true;
}
