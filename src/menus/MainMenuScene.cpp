/*
 * Builds the title screen in the constructor, lays out its picture, title and two buttons from the
 * window size, and turns touches into button actions. isTouchEnabled_ gates all input: a click
 * turns it off, and closing the leaderboard turns it on again. Delayed work goes through
 * runInFuture() and moves forward when the scheduled tick() runs the queue. The announcement of
 * endless mode uses that queue for its steps, and while isShowingEndlessModeUnlock_ is set the
 * classic button takes no touches. A change of window size rebuilds the background, title and
 * buttons.
 */
#include "src/menus/MainMenuScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/label/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"
#include "src/router/GameManager.h"
#include "src/router/GameNotifications.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/leagueui/LeaderboardDialog.h"
#include "src/league/LeaderboardManager.h"
#include "src/widgets/SceneHolding.h"

#include <cmath>

using engine::Sprite;
using engine::Vec2;

namespace {
constexpr float kPressedFactor = 0.95f;
// Serves as the wait before the leaderboard opens on entry, the wait before each announcement
// step, and the length of the mask's fade-in.
constexpr float kDelayedStep = 0.5f;
constexpr float kNotificationSlide = 0.2f;
constexpr int kEndlessButtonZ = 10;

GameManager* game()
{
    return GameManager::sharedInstance();
}
float uiScale()
{
    return ScreenAdapter::sharedInstance()->getUiScale();
}

// The label sits at the same spot of both buttons, in the button's own space.
void addButtonLabel(Sprite* button, const char* frame)
{
    Sprite* label = Sprite::createWithSpriteFrameName(frame);
    // A missing label frame leaves the button usable, just without its text.
    if (label == nullptr)
        return;
    label->setScale(0.45f);
    // The content size is unscaled, which is right here: the label is a child and takes on the
    // button's scale by itself.
    const engine::Size size = button->getContentSize();
    label->setPosition(Vec2(0.5f * size.width, 0.52f * size.height));
    button->addChild(label);
}
} // namespace

engine::Scene* MainMenuScene::scene()
{
    return sceneHolding<MainMenuScene>();
}

std::vector<std::string> MainMenuScene::pictureFiles()
{
    // Has to stay in step with the font that addEndlessModeUnlockNotification() gives its label.
    return {"YellowFont.fnt"};
}

// The order matters: the textures come first because the add methods look sprites up by frame
// name, then winSize_, from which every position follows, then batchNode_, which receives most of
// the nodes.
MainMenuScene::MainMenuScene()
{
    game()->loadCommonObjectsTextureToCache();
    game()->loadMainMenuTexturesToCache();
    winSize_ = engine::Director::sharedDirector()->getWinSize();
    createBatchNode();
    addBackgroundImage();
    addTitle();
    addButtons();
    addClassicModeButtonMask();
    addEndlessModeUnlockNotification();
    setTouchEnabled(true);
    schedule([this](float dt) { tick(dt); }, "tick");

    // Entering with the leaderboard due skips the announcement for this visit, so the two do not
    // compete for the screen.
    if (game()->checkAndResetShouldShowLeaderboardWhenEnterMainMenuScene()) {
        runInFuture(
            [this] {
                // Nothing to open once the player has left or opened something else.
                if (!isTouchEnabled_)
                    return;
                isTouchEnabled_ = false;
                openLeaderboardAndLoad();
            },
            kDelayedStep);
    } else {
        tryToShowEndlessModeUnlockNotification();
    }
    engine::NotificationCenter::sharedInstance()->addObserver(
        this, [this](engine::Ref*) { onScreenSizeChanged(); }, GameNotifications::kScreenSizeChanged);
}

// The observer's lambda holds this, so it has to be removed before the scene is gone. The two
// texture sets are given back in the reverse order of loading.
MainMenuScene::~MainMenuScene()
{
    engine::NotificationCenter::sharedInstance()->removeAllObservers(this);
    game()->purgeMainMenuTexturesFromCache();
    game()->purgeCommonObjectsTextureFromCache();
}

// --- layout

void MainMenuScene::createBatchNode()
{
    batchNode_ = engine::Node::create();
    addChild(batchNode_, 1);
}

// Scales the picture to cover the window without distortion: fit the width first, and switch to
// the height if that leaves a gap. A 768x1024 picture in a 640x1136 window gets 0.83 by width,
// only 853 high, so k becomes 1136 / 1024 = 1.11. The bottom anchor means that surplus height is
// cut off at the top, surplus width equally at both sides.
void MainMenuScene::addBackgroundImage()
{
    background_ = Sprite::createWithSpriteFrameName("MainMenuBackground.png");
    const engine::Size picture = background_->getContentSize();
    float k = winSize_.width / picture.width;
    if (k * picture.height < winSize_.height)
        k = winSize_.height / picture.height;
    backgroundScale_ = k;
    background_->setScale(k);
    background_->setAnchorPoint(Vec2(0.5f, 0.0f));
    background_->setPosition(Vec2(winSize_.width / 2, 0));
    addChild(background_, 0);
}

void MainMenuScene::addTitle()
{
    // Makes the title a little wider on narrow screens. At 3:4, a is 1 and the title takes 70% of
    // the width; at 9:16, a is about 0.94 and it takes about 74%.
    const float a = std::pow((winSize_.width / winSize_.height) / 0.75f, 0.2f);
    title_ = Sprite::createWithSpriteFrameName("MainMenuTitle.png");
    title_->setScale(winSize_.width * 0.7f / a / title_->getContentSize().width);
    title_->setPosition(Vec2(winSize_.width / 2, winSize_.height * 0.7f));
    batchNode_->addChild(title_);
}

// Sets buttonScale_, the rest scale to which the touch code returns both buttons, so it has to be
// set before either is placed.
void MainMenuScene::addButtons()
{
    buttonScale_ = uiScale() * 0.78f;
    classicModeButton_ = Sprite::createWithSpriteFrameName("MainMenuClassicModeButton.png");
    classicModeButton_->setPosition(Vec2(winSize_.width / 2, winSize_.height * 0.37f));
    classicModeButton_->setScale(buttonScale_);
    batchNode_->addChild(classicModeButton_, 0);
    addButtonLabel(classicModeButton_, "MainmenuClassicButtonLabel.png");

    endlessModeButton_ = Sprite::createWithSpriteFrameName("MainMenuEndlessModeButton.png");
    // One scaled height of the classic button below its centre, so the classic button has to exist
    // first.
    endlessModeButton_->setPosition(
        Vec2(winSize_.width / 2, winSize_.height * 0.37f - classicModeButton_->getContentSize().height * buttonScale_));
    endlessModeButton_->setScale(buttonScale_);
    batchNode_->addChild(endlessModeButton_, kEndlessButtonZ);
    addButtonLabel(endlessModeButton_, "MainmenuEndlessButtonLabel.png");
}

// Z order 9 puts the mask over the title and the classic button, both at 0, but under the endless
// button and the notification bar at 10. Those two stay bright while the rest is dimmed.
void MainMenuScene::addClassicModeButtonMask()
{
    classicModeButtonMask_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), winSize_.width, winSize_.height);
    classicModeButtonMask_->setVisible(false);
    batchNode_->addChild(classicModeButtonMask_, 9);
}

void MainMenuScene::addEndlessModeUnlockNotification()
{
    endlessModeUnlockNotification_ = Sprite::createWithSpriteFrameName("NotificationBar.png");
    const engine::Size bar = endlessModeUnlockNotification_->getContentSize();
    // Stretches the bar to the full window width, keeping its proportions.
    const float b = winSize_.width / bar.width;
    endlessModeUnlockNotification_->setScale(b);
    endlessModeUnlockNotification_->setAnchorPoint(Vec2(0.5f, 1.0f));
    batchNode_->addChild(endlessModeUnlockNotification_, kEndlessButtonZ);
    engine::LabelBMFont* label = engine::LabelBMFont::create("Challenge Mode Unlocked!", "YellowFont.fnt");
    if (label != nullptr) {
        label->setScale(0.5f);
        // Measured in the bar's unscaled size, since the label inherits the scale b.
        label->setPosition(Vec2(0.5f * bar.width, 0.6f * bar.height));
        endlessModeUnlockNotification_->addChild(label);
    }
    endlessModeUnlockNotification_->setVisible(false);
    // The anchor is the top edge, so the bar has to be lifted by its own scaled height to clear
    // the window. A 640x100 bar in a 320x480 window has b = 0.5 and waits at y = 530, its lower
    // edge exactly at 480.
    notificationHiddenPosition_ = Vec2(winSize_.width / 2, winSize_.height + b * bar.height);
    // At rest the top edge lies below the strip that the screen adapter reports as the top danger
    // area.
    notificationShownPosition_ =
        Vec2(winSize_.width / 2, winSize_.height - ScreenAdapter::sharedInstance()->getTopDangerAreaHeight());
    endlessModeUnlockNotification_->setPosition(notificationHiddenPosition_);
}

// The add methods read winSize_ and uiScale(), so both the size and the adapter are brought up to
// date before anything is rebuilt. The button labels are children of the buttons and leave with
// them; the add methods then overwrite the four old pointers.
void MainMenuScene::onScreenSizeChanged()
{
    winSize_ = engine::Director::sharedDirector()->getWinSize();
    ScreenAdapter::sharedInstance()->onScreenSizeChanged(winSize_.width, winSize_.height);
    for (Sprite* node : {background_, title_, classicModeButton_, endlessModeButton_})
        node->removeFromParent();
    addBackgroundImage();
    addTitle();
    addButtons();
}

// --- frame

void MainMenuScene::tick(float dt)
{
    // Delayed callbacks run from here, on the scene's own frame, and the dialog gets its frame
    // after them.
    tickQueuedFunctions(dt);
    if (leaderboardDialog_ != nullptr && leaderboardDialog_->isShown())
        leaderboardDialog_->tick(dt);
}

// --- touches

bool MainMenuScene::onTouchBegan(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_)
        return false;
    // batchNode_ stays at the origin with no scale, so a point in the scene's space can be
    // compared directly with the buttons' bounding boxes.
    const Vec2 p = convertTouchToNodeSpace(touch);
    if (!isShowingEndlessModeUnlock_)
        pressButtonAt(classicModeButton_, p);
    pressButtonAt(endlessModeButton_, p);
    return true;
}

// Repeating the press test lets a button spring back when the finger slides off it and shrink when
// it slides on.
void MainMenuScene::onTouchMoved(engine::Touch* touch)
{
    onTouchBegan(touch);
}

void MainMenuScene::onTouchEnded(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_)
        return;
    const Vec2 p = convertTouchToNodeSpace(touch);
    // While the announcement runs the classic button neither shrinks nor clicks; tapping the
    // endless button is what ends this state.
    if (!isShowingEndlessModeUnlock_)
        updateClassicModeButtonState(&p, true);
    updateEndlessModeButtonState(&p, true);
}

// A cancelled touch resets the look of both buttons and runs no action.
void MainMenuScene::onTouchCancelled(engine::Touch* touch)
{
    if (touch == nullptr || !isTouchEnabled_)
        return;
    classicModeButton_->setScale(buttonScale_);
    endlessModeButton_->setScale(buttonScale_);
}

void MainMenuScene::pressButtonAt(Sprite* button, const Vec2& point)
{
    button->setScale(button->boundingBox().containsPoint(point) ? buttonScale_ * kPressedFactor : buttonScale_);
}

bool MainMenuScene::releaseButton(Sprite* button, const Vec2* point, bool isEnd)
{
    if (point == nullptr) {
        button->setScale(buttonScale_);
        return false;
    }
    if (!isEnd) {
        pressButtonAt(button, *point);
        return false;
    }
    // The scale is restored before the hit test, so the release is judged against the full-size
    // box. With a button 200 wide at rest, the pressed box reaches 95 from the centre, yet a
    // release at 97 still clicks.
    button->setScale(buttonScale_);
    return button->boundingBox().containsPoint(*point);
}

void MainMenuScene::updateClassicModeButtonState(const Vec2* point, bool isEnd)
{
    if (!releaseButton(classicModeButton_, point, isEnd))
        return;
    SoundManager::sharedInstance()->playMenuClickSound();
    game()->enterLevelSelectSceneFromMainMenu();
    StatisticsManager::sharedInstance()->onClickMainMenuClassicModeButton();
    // Blocks a second click while the scene change is under way.
    isTouchEnabled_ = false;
}

void MainMenuScene::updateEndlessModeButtonState(const Vec2* point, bool isEnd)
{
    if (releaseButton(endlessModeButton_, point, isEnd))
        onEndlessModeButtonClicked();
}

void MainMenuScene::onEndlessModeButtonClicked()
{
    SoundManager::sharedInstance()->playMenuClickSound();
    // Touches stay off while the leaderboard is open; its close callback turns them on again.
    isTouchEnabled_ = false;
    StatisticsManager::sharedInstance()->onClickMainMenuEndlessModeButton();
    openLeaderboardAndLoad();
    // Frees the classic button and makes the announcement steps still waiting in the queue give
    // up.
    isShowingEndlessModeUnlock_ = false;
    // The tap may come before the bar or the mask has appeared, so each is withdrawn only if it is
    // visible.
    if (endlessModeUnlockNotification_->isVisible())
        hideEndlessModeUnlockNotification();
    if (classicModeButtonMask_->isVisible())
        fadeOutClassicModeButtonMask(0.5f);
}

// --- leaderboard

void MainMenuScene::showLeaderboardDialog()
{
    // The dialog is built on first use and kept for later openings. It is a child of the scene at
    // z 11, above batchNode_ at 1 and so above everything in it.
    if (leaderboardDialog_ == nullptr) {
        leaderboardDialog_ = LeaderboardDialog::create();
        addChild(leaderboardDialog_, endlessModeButton_->getZOrder() + 1);
    }
    LeaderboardDialog* dialog = leaderboardDialog_;
    // The callbacks are set at every opening because close and play replace themselves with empty
    // ones after their first use.
    dialog->setCallbackWhenCloseButtonClicked([this, dialog] {
        dialog->hide();
        isTouchEnabled_ = true;
        // Closing twice before the dialog shows again does nothing the second time.
        dialog->setCallbackWhenCloseButtonClicked([] {});
    });
    dialog->setCallbackWhenTapToRetry([dialog] {
        LeaderboardManager::sharedInstance()->updatePlayerInfoFromServer();
        dialog->onStartLoadingData();
    });
    dialog->setCallbackWhenPlayButtonClicked([dialog] {
        StatisticsManager::sharedInstance()->onClickEndlessModeLeaderboardPlayButton();
        game()->startPlayEndlessMode();
        dialog->setCallbackWhenPlayButtonClicked([] {});
    });
    dialog->showUp();
}

// Showing comes first: it creates the dialog that the last line dereferences.
void MainMenuScene::openLeaderboardAndLoad()
{
    showLeaderboardDialog();
    LeaderboardManager::sharedInstance()->updatePlayerInfoFromServer();
    leaderboardDialog_->onStartLoadingData();
}

// Leaves isTouchEnabled_ as it is, whereas the two callers inside the scene clear it before
// opening the dialog.
void MainMenuScene::showLeaderboardDialogAndUpdateDataFromServer()
{
    openLeaderboardAndLoad();
}

// --- endless-mode announcement

void MainMenuScene::tryToShowEndlessModeUnlockNotification()
{
    if (!game()->isEndlessModeUnlocked() || UserDataManager::sharedInstance()->hasShownEndlessModeUnlockMessage())
        return;
    // Set at once, so the classic button is blocked even before the mask appears. The mask starts
    // to fade in after 0.5 s and the bar slides in after 1 s.
    isShowingEndlessModeUnlock_ = true;
    // Each step goes on only while the announcement still runs and nothing else has the screen.
    auto stillAnnouncing = [this] { return isShowingEndlessModeUnlock_ && isTouchEnabled_; };
    runInFuture(
        [this, stillAnnouncing] {
            if (!stillAnnouncing())
                return;
            fadeInClassicModeButtonMask(kDelayedStep);
            runInFuture(
                [this, stillAnnouncing] {
                    if (!stillAnnouncing())
                        return;
                    // Recorded at the moment the bar appears, not when the announcement is
                    // scheduled. If the player taps Endless before then, it is not recorded and
                    // can be tried on a later visit.
                    UserDataManager::sharedInstance()->setHasShownEndlessModeUnlockMessage();
                    showEndlessModeUnlockNotification();
                },
                kDelayedStep);
        },
        kDelayedStep);
}

void MainMenuScene::showEndlessModeUnlockNotification()
{
    SoundManager::sharedInstance()->playInGameNotificationSound();
    // Starts from the hidden place each time, so the slide always covers the same path.
    endlessModeUnlockNotification_->setPosition(notificationHiddenPosition_);
    endlessModeUnlockNotification_->setVisible(true);
    endlessModeUnlockNotification_->runAction(
        engine::EaseBackOut::create(engine::MoveTo::create(kNotificationSlide, notificationShownPosition_)));
}

void MainMenuScene::hideEndlessModeUnlockNotification()
{
    endlessModeUnlockNotification_->runAction(
        engine::EaseBackIn::create(engine::MoveTo::create(kNotificationSlide, notificationHiddenPosition_)));
    // Hiding waits for the slide to end; doing it at once would make the bar vanish without
    // moving.
    runInFuture([this] { endlessModeUnlockNotification_->setVisible(false); }, kNotificationSlide);
}

void MainMenuScene::fadeInClassicModeButtonMask(float duration)
{
    classicModeButtonMask_->setVisible(true);
    // The layer is created fully opaque, so without this the fade would begin from solid black. It
    // ends at 125 of 255, roughly half dark.
    classicModeButtonMask_->setOpacity(0);
    classicModeButtonMask_->runAction(engine::FadeTo::create(duration, 125));
}

void MainMenuScene::fadeOutClassicModeButtonMask(float duration)
{
    classicModeButtonMask_->runAction(engine::FadeTo::create(duration, 0));
    // The visible flag is what onEndlessModeButtonClicked() tests, so it is cleared once the fade
    // has run its time.
    runInFuture([this] { classicModeButtonMask_->setVisible(false); }, duration);
}
