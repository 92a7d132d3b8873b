/*
 * Builds the in-game buttons, the pop-up menu behind the config button and the two power-ups, and
 * turns touches into calls on the director. Touch-down sets a pressed flag for the look, but the
 * click is decided by where the touch ends. The menu moves through showing, shown and hiding, with
 * delayed callbacks finishing the opening and closing; menuShown_ chooses whether power-ups or
 * menu items react. Each power-up keeps several sprites at one spot and switches their visibility.
 * Unlock and count values come from user data, and the labels are refreshed after each click.
 */
#include "src/play/PlaySceneButtonsManager.h"

#include "src/router/GameManager.h"
#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/VortelGameDirector.h"
#include "src/play/VortelGameScene.h"
#include "src/playfield/VortelGameRoom.h"
#include "src/widgets/GrayscaleSprite.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>

namespace {

// Seconds by which neighbouring menu buttons differ in their slides, both opening and closing.
constexpr float kMenuStep = 0.1f;
// Every button's scale over the UI scale.
constexpr float kButtonScale = 0.6f;

bool isClassicMode()
{
    return GameManager::sharedInstance()->getGameMode() == GameManager::GameModeClassic;
}

} // namespace

// The scales are set first because the create methods read them. The director must already have
// its scene and room, as the buttons are added to the one and placed by the other.
PlaySceneButtonsManager::PlaySceneButtonsManager(VortelGameDirector* director) : director_(director)
{
    const float s = ScreenAdapter::sharedInstance()->getUiScale();
    vortelWindScale_ = s * kButtonScale;
    laserAimScale_ = s * kButtonScale;
    menuButtonScale_ = s * kButtonScale;
    createConfigButtons();
    createVortelWindButton();
    createLaserAimButton();
}

PlaySceneButtonsManager::~PlaySceneButtonsManager() = default;

// Half the height of the tallest button picture as drawn. Frames that aren't in the cache are
// skipped, and with none found the result is 0. A tallest frame of 100 at UI scale 2 gives 0.5 *
// 100 * 0.6 * 2 = 60.
float PlaySceneButtonsManager::getShooterRowHalfHeight()
{
    float height = 0.0f;
    for (const char* name :
         {"ConfigButton.png", "VortelWindButton.png", "LaserButton.png", "LaserButtonActivate.png"}) {
        if (const engine::SpriteFrame* frame = engine::SpriteFrameCache::sharedInstance().spriteFrameByName(name))
            height = std::max(height, frame->getOriginalSize().height);
    }
    return 0.5f * height * kButtonScale * ScreenAdapter::sharedInstance()->getUiScale();
}

namespace {

// The shooter's height converted from room to scene coordinates, so that the config and power-up
// buttons line up with it.
float shooterY(VortelGameDirector* director)
{
    VortelGameRoom* room = director->getRoom();
    return room->roomToScenePosition(room->getShooterPosition()).y;
}

} // namespace

// Menu buttons start invisible on the config button's spot, from which showButton later slides
// them. configPosition_ must therefore be set before the first call.
engine::Sprite* PlaySceneButtonsManager::createMenuButton(const char* frame)
{
    engine::Sprite* button = PlayNodes::sprite(frame);
    button->setScale(menuButtonScale_);
    button->setPosition(configPosition_);
    button->setVisible(false);
    director_->getScene()->getDialogNode()->addChild(button, 2);
    return button;
}

void PlaySceneButtonsManager::createConfigButtons()
{
    const float s = ScreenAdapter::sharedInstance()->getUiScale();
    configPosition_ = engine::Vec2(30.0f * s, shooterY(director_));
    configButton_ = PlayNodes::sprite("ConfigButton.png");
    configButton_->setScale(menuButtonScale_);
    configButton_->setPosition(configPosition_);
    director_->getScene()->getRootNode()->addChild(configButton_, powerUpButtonZOrder_);
    // The open menu stacks upwards in steps of 50 times the UI scale: at scale 2 the sound button
    // sits 100 above the config button and the topmost slot 400 above.
    soundPosition_ = configPosition_ + engine::Vec2(0.0f, 50.0f * s);
    storePosition_ = configPosition_ + engine::Vec2(0.0f, 100.0f * s);
    replayPosition_ = configPosition_ + engine::Vec2(0.0f, 150.0f * s);
    backPosition_ = configPosition_ + engine::Vec2(0.0f, 200.0f * s);
    soundButton_ = createMenuButton("SoundButton.png");
    muteSlash_ = PlayNodes::sprite("MuteSlash.png");
    muteSlash_->setColor(engine::Color3B(255, 255, 0));
    // Centred in the sound button's own unscaled size; as its child, the slash follows the
    // button's slides, scaling and visibility.
    muteSlash_->setPosition(soundButton_->getContentSize().width / 2.0f, soundButton_->getContentSize().height / 2.0f);
    soundButton_->addChild(muteSlash_);
    updateSoundButtonMuteBarState();
    createStoreButton();
    // Other modes have no replay button, which is why the touch code accepts null for it and
    // openMenuItems leaves it out.
    if (isClassicMode()) {
        createReplayButton();
    }
    createBackButton();
}

void PlaySceneButtonsManager::createStoreButton()
{
    storeButton_ = createMenuButton("StoreButton.png");
}

void PlaySceneButtonsManager::createReplayButton()
{
    replayButton_ = createMenuButton("ReplayButton.png");
}

void PlaySceneButtonsManager::createBackButton()
{
    backButton_ = createMenuButton("InGameBackButton.png");
}

engine::Sprite* PlaySceneButtonsManager::createPowerUpButton(const char* frame, float scale,
                                                             const engine::Vec2& position)
{
    engine::Sprite* button = PlayNodes::sprite(frame);
    button->setScale(scale);
    button->setPosition(position);
    director_->getScene()->getRootNode()->addChild(button, powerUpButtonZOrder_);
    return button;
}

// The greyed-out look of a locked or busy power-up.
engine::Sprite* PlaySceneButtonsManager::createGreyTwin(const char* frame, float scale, const engine::Vec2& position)
{
    engine::Sprite* twin = GrayscaleSprite::createWithSpriteFrameName(frame);
    twin->setScale(scale);
    twin->setPosition(position);
    director_->getScene()->getRootNode()->addChild(twin, powerUpButtonZOrder_);
    return twin;
}

engine::LabelBMFont* PlaySceneButtonsManager::createCountLabel(engine::Sprite* button, int count)
{
    engine::LabelBMFont* label = PlayNodes::label("x" + std::to_string(count), "GreenDigitFont.fnt");
    // The label is a child, so the button's scale applies on top: 0.45 * 0.6 = 0.27 of the UI
    // scale.
    label->setScale(0.45f);
    label->setPosition(0.7f * button->getContentSize().width, 0.3f * button->getContentSize().height);
    button->addChild(label);
    return label;
}

void PlaySceneButtonsManager::createVortelWindButton()
{
    UserDataManager* user = UserDataManager::sharedInstance();
    vortelWindUnlocked_ = user->isVortelWindUnlocked();
    const engine::Vec2 position(100.0f * ScreenAdapter::sharedInstance()->getUiScale(), shooterY(director_));
    vortelWindButton_ = createPowerUpButton("VortelWindButton.png", vortelWindScale_, position);
    // The grey twin lies over the coloured button at the same place and z-order. Showing it is
    // enough to change the look; the coloured one needn't be hidden.
    vortelWindGreyButton_ = createGreyTwin("VortelWindButton.png", vortelWindScale_, position);
    vortelWindButton_->setVisible(vortelWindUnlocked_);
    // The in-use part keeps the twin up if the button is rebuilt while the power-up is running.
    vortelWindGreyButton_->setVisible(!vortelWindUnlocked_ || vortelWindInUse_);
    // After a rebuild the old labels went away with their removed buttons, so their pointers must
    // leave the list before a count update walks it.
    vortelWindCountLabels_.clear();
    if (vortelWindUnlocked_) {
        const int count = user->getVortelWindCount();
        // One label on each twin, so the count stays readable whichever of them is on top.
        vortelWindCountLabels_ = {createCountLabel(vortelWindButton_, count),
                                  createCountLabel(vortelWindGreyButton_, count)};
    }
}

void PlaySceneButtonsManager::createLaserAimButton()
{
    UserDataManager* user = UserDataManager::sharedInstance();
    laserAimUnlocked_ = user->isLaserAimUnlocked();
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    // Measured from the right edge: a 640 wide window at UI scale 2 gives x = 580.
    const engine::Vec2 position(win.width - 30.0f * ScreenAdapter::sharedInstance()->getUiScale(), shooterY(director_));
    laserAimButton_ = createPowerUpButton("LaserButton.png", laserAimScale_, position);
    laserAimActiveButton_ = createPowerUpButton("LaserButtonActivate.png", laserAimScale_, position);
    laserAimGreyButton_ = createGreyTwin("LaserButton.png", laserAimScale_, position);
    laserAimButton_->setVisible(laserAimUnlocked_);
    // The lit version waits hidden until activateLaserAimButton fades it in.
    laserAimActiveButton_->setVisible(false);
    laserAimGreyButton_->setVisible(!laserAimUnlocked_);
    laserAimCountLabels_.clear();
    if (laserAimUnlocked_) {
        const int count = user->getLaserAimCount();
        // The grey twin gets no label, because it shows only while the power-up is locked and then
        // there is no count to display.
        laserAimCountLabels_ = {createCountLabel(laserAimButton_, count),
                                createCountLabel(laserAimActiveButton_, count)};
    }
}

// The pointers are left as they were, so the matching create method has to follow at once, before
// a touch or update uses them.
void PlaySceneButtonsManager::removeVortelWindButton()
{
    vortelWindButton_->removeFromParentAndCleanup(true);
    vortelWindGreyButton_->removeFromParentAndCleanup(true);
}

void PlaySceneButtonsManager::removeLaserAimButton()
{
    laserAimButton_->removeFromParentAndCleanup(true);
    laserAimActiveButton_->removeFromParentAndCleanup(true);
    laserAimGreyButton_->removeFromParentAndCleanup(true);
}

// Accepts null for buttons the current mode lacks. The test is purely geometric and ignores
// visibility, so an invisible button still has a hit area; locked power-ups rely on this to
// receive taps through their hidden coloured sprite.
bool PlaySceneButtonsManager::contains(const engine::Sprite* button, const engine::Vec2& point)
{
    return button != nullptr && button->boundingBox().containsPoint(point);
}

// An open menu counts as a press even with no finger down.
bool PlaySceneButtonsManager::hasPressedAnyButton() const
{
    return configPressed_ || vortelWindPressed_ || laserAimPressed_ || menuShown_;
}

void PlaySceneButtonsManager::updatePressLook(engine::Sprite* button, bool pressed, float scale,
                                              const engine::Vec2& point)
{
    if (button != nullptr) {
        // Computed from the base scale each time, so repeated moves don't shrink the button
        // further. Sliding off restores full size, and sliding back on shrinks it again as long as
        // the flag is set.
        button->setScale(pressed && contains(button, point) ? scale * kPressedFactor : scale);
    }
}

void PlaySceneButtonsManager::onTouchBegan(const engine::Vec2& point)
{
    if (!touchEnabled_) {
        return;
    }
    if (!menuShown_) {
        // The else-if chain lets a touch claim one button at most, the first that contains the
        // point.
        if (contains(configButton_, point)) {
            configPressed_ = true;
        } else if (contains(vortelWindButton_, point)) {
            vortelWindPressed_ = true;
        } else if (contains(laserAimButton_, point)) {
            laserAimPressed_ = true;
        }
        if (isVortelWindTouchable()) {
            updatePressLook(vortelWindButton_, vortelWindPressed_, vortelWindScale_, point);
        }
        // While the laser is active its button stays untouched, leaving the lit sprite's look in
        // charge.
        if (!laserAimActive_) {
            updatePressLook(laserAimButton_, laserAimPressed_, laserAimScale_, point);
        }
    } else {
        if (contains(configButton_, point)) {
            configPressed_ = true;
        } else if (contains(backButton_, point)) {
            backPressed_ = true;
        } else if (contains(soundButton_, point)) {
            soundPressed_ = true;
        } else if (contains(storeButton_, point)) {
            storePressed_ = true;
        } else if (contains(replayButton_, point)) {
            replayPressed_ = true;
        }
        if (menuShown_) {
            updateBackButtonState(point);
            updatePressLook(soundButton_, soundPressed_, menuButtonScale_, point);
            updateStoreButtonState(point);
            updateReplayButtonState(point);
        }
    }
    updatePressLook(configButton_, configPressed_, menuButtonScale_, point);
}

// No flag changes here: only the button claimed at touch-down can shrink, and dragging onto
// another one leaves that one at full size.
void PlaySceneButtonsManager::onTouchMoved(const engine::Vec2& point)
{
    if (!touchEnabled_) {
        return;
    }
    updatePressLook(configButton_, configPressed_, menuButtonScale_, point);
    if (!menuShown_) {
        if (isVortelWindTouchable()) {
            updatePressLook(vortelWindButton_, vortelWindPressed_, vortelWindScale_, point);
        }
        if (!laserAimActive_) {
            updatePressLook(laserAimButton_, laserAimPressed_, laserAimScale_, point);
        }
    } else {
        updateBackButtonState(point);
        updatePressLook(soundButton_, soundPressed_, menuButtonScale_, point);
        updateStoreButtonState(point);
        updateReplayButtonState(point);
    }
}

void PlaySceneButtonsManager::updateBackButtonState(const engine::Vec2& point)
{
    updatePressLook(backButton_, backPressed_, menuButtonScale_, point);
}

void PlaySceneButtonsManager::updateStoreButtonState(const engine::Vec2& point)
{
    updatePressLook(storeButton_, storePressed_, menuButtonScale_, point);
}

void PlaySceneButtonsManager::updateReplayButtonState(const engine::Vec2& point)
{
    updatePressLook(replayButton_, replayPressed_, menuButtonScale_, point);
}

// Drops the press without a click: flags are cleared and scales restored, while the menu stays
// open or closed as it was.
void PlaySceneButtonsManager::onTouchCanceled()
{
    if (!touchEnabled_) {
        return;
    }
    configPressed_ = vortelWindPressed_ = laserAimPressed_ = false;
    soundPressed_ = storePressed_ = replayPressed_ = backPressed_ = false;
    configButton_->setScale(menuButtonScale_);
    if (!menuShown_) {
        if (isVortelWindTouchable()) {
            vortelWindButton_->setScale(vortelWindScale_);
        }
        if (!laserAimActive_) {
            laserAimButton_->setScale(laserAimScale_);
        }
    } else {
        for (engine::Sprite* button : {soundButton_, backButton_, storeButton_, replayButton_}) {
            if (button != nullptr) {
                button->setScale(menuButtonScale_);
            }
        }
    }
}

// The buttons' own boxes, not one rectangle around them, so a tap in a gap between two buttons
// counts as outside and closes the menu.
bool PlaySceneButtonsManager::isInMenuBoxes(const engine::Vec2& point) const
{
    for (const engine::Sprite* button : {configButton_, backButton_, soundButton_, storeButton_, replayButton_}) {
        if (contains(button, point)) {
            return true;
        }
    }
    return false;
}

void PlaySceneButtonsManager::onTouchEnded(const engine::Vec2& point)
{
    if (!touchEnabled_) {
        return;
    }
    // Cleared before any click is handled, so a handler that asks hasPressedAnyButton sees no
    // leftover press.
    configPressed_ = vortelWindPressed_ = laserAimPressed_ = false;
    soundPressed_ = storePressed_ = replayPressed_ = backPressed_ = false;
    configButton_->setScale(menuButtonScale_);
    SoundManager* sound = SoundManager::sharedInstance();
    if (contains(configButton_, point)) {
        sound->playMenuClickSound();
        if (!menuShown_ && isMenuIdle()) {
            // Play is paused before the menu starts to open; hideConfigButtonsAndResumeGame is the
            // counterpart.
            director_->onPauseButtonClicked();
            showConfigButtons();
        } else if (menuShown_ && isMenuIdle()) {
            hideConfigButtonsAndResumeGame();
        }
    }
    // Read again after the config click. Closing clears menuShown_ at once, so a tap that closed
    // the menu leaves through this branch and never reaches the menu items.
    if (!menuShown_) {
        if (isVortelWindTouchable()) {
            vortelWindButton_->setScale(vortelWindScale_);
            if (contains(vortelWindButton_, point)) {
                onVortelWindButtonClicked();
            }
        }
        if (!laserAimActive_) {
            laserAimButton_->setScale(laserAimScale_);
            if (contains(laserAimButton_, point)) {
                onLaserAimButtonClicked();
            }
        }
        return;
    }
    soundButton_->setScale(menuButtonScale_);
    if (contains(soundButton_, point)) {
        UserDataManager* user = UserDataManager::sharedInstance();
        if (user->isSoundOff()) {
            // Switched on before the click sound is requested, so that the sound falls under the
            // new setting. Switching off plays nothing.
            user->setSoundOn();
            sound->playMenuClickSound();
        } else {
            user->setSoundOff();
        }
        updateSoundButtonMuteBarState();
    }
    struct Item {
        engine::Sprite* button;
        std::function<void()> click;
    };
    const Item items[3] = {{backButton_, [this] { director_->onBackButtonClicked(); }},
                           {storeButton_, [this] { callbackWhenStoreButtonClicked_(); }},
                           {replayButton_, [] { GameManager::sharedInstance()->restartCurrentGame(); }}};
    for (const Item& item : items) {
        // Checked for each item because a click handler may have closed the menu in the meantime.
        if (!menuShown_ || item.button == nullptr) {
            continue;
        }
        item.button->setScale(menuButtonScale_);
        if (contains(item.button, point)) {
            sound->playMenuClickSound();
            // Locks out further touches so the choice can't be made twice. It is set before the
            // handler runs, so a handler that turns touches back on has the last word.
            touchEnabled_ = false;
            item.click();
        }
    }
    // A tap beside the menu works like the config button and resumes play. The check on menuShown_
    // keeps it from acting on a menu that has just been closed.
    if (!isInMenuBoxes(point) && isMenuIdle() && menuShown_) {
        hideConfigButtonsAndResumeGame();
    }
}

void PlaySceneButtonsManager::onVortelWindButtonClicked()
{
    SoundManager::sharedInstance()->playMenuClickSound();
    // The count is read before the director hears of the click, since the director may change it.
    // A locked or empty power-up stays as it is, but the director is still told.
    if (vortelWindUnlocked_ && UserDataManager::sharedInstance()->getVortelWindCount() > 0) {
        disableVortelWindButton();
    }
    director_->onVortelWindButtonClicked();
    // Follows the director's call so that the label shows the count it leaves behind.
    updateVortelWindCountLabel();
}

void PlaySceneButtonsManager::onLaserAimButtonClicked()
{
    SoundManager::sharedInstance()->playMenuClickSound();
    if (laserAimUnlocked_ && UserDataManager::sharedInstance()->getLaserAimCount() > 0) {
        // The lit look starts only with a charge in hand; the director is told of the click in
        // either case.
        activateLaserAimButton();
    }
    director_->onLaserAimButtonClicked();
    updateLaserAimCountLabel();
}

// Items run from the bottom slot to the top, an order both slides depend on. Without a replay
// button, back moves down into its slot, 150 instead of 200 above the config button at UI scale 1,
// so no gap remains.
std::vector<PlaySceneButtonsManager::MenuItem> PlaySceneButtonsManager::openMenuItems() const
{
    if (isClassicMode()) {
        return {{soundButton_, soundPosition_},
                {storeButton_, storePosition_},
                {replayButton_, replayPosition_},
                {backButton_, backPosition_}};
    }
    return {{soundButton_, soundPosition_}, {storeButton_, storePosition_}, {backButton_, replayPosition_}};
}

void PlaySceneButtonsManager::showConfigButtons()
{
    if (menuShowing_) {
        return;
    }
    // Marks the opening at once, while menuShown_ follows only after the slides; a second call in
    // between returns early.
    menuShowing_ = true;
    configButton_->getParent()->reorderChild(configButton_, 3);
    const std::vector<MenuItem> items = openMenuItems();
    float duration = 0.0f;
    for (const MenuItem& item : items) {
        // Higher buttons travel longer: four items take 0.1, 0.2, 0.3 and 0.4 seconds.
        duration += kMenuStep;
        showButton(item.button, item.target, duration);
    }
    // Runs one step after the last slide, at 0.5 seconds for four items and 0.4 for three. Menu
    // items and the back key react only from then on.
    director_->runInFuture(
        [this] {
            menuShown_ = true;
            menuShowing_ = false;
            backKeyGuard_.activate([this] {
                if (isMenuIdle()) {
                    hideConfigButtonsAndResumeGame();
                }
            });
        },
        kMenuStep * static_cast<float>(items.size() + 1));
}

void PlaySceneButtonsManager::hideConfigButtons()
{
    backKeyGuard_.deactivate();
    menuHiding_ = true;
    // Cleared at the start of the slide, so the items stop taking touches while they are still
    // visible.
    menuShown_ = false;
    std::vector<MenuItem> items = openMenuItems();
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        // Walks from the top button down, and delay plus duration is the same for each. With four
        // items the top one waits 0 and moves 0.4, the next waits 0.1 and moves 0.3, the last
        // waits 0.3 and moves 0.1, so they all arrive together at 0.4.
        hideButton(items[n - 1 - i].button, kMenuStep * static_cast<float>(i), kMenuStep * static_cast<float>(n - i));
    }
    director_->runInFuture(
        [this, items] {
            configButton_->getParent()->reorderChild(configButton_, powerUpButtonZOrder_);
            for (const MenuItem& item : items) {
                item.button->setVisible(false);
            }
            menuHiding_ = false;
        },
        kMenuStep * static_cast<float>(n));
}

void PlaySceneButtonsManager::showButton(engine::Sprite* button, const engine::Vec2& target, float duration)
{
    // Ends a slide that is still running, which would otherwise compete with the new one for the
    // position.
    button->stopAllActions();
    button->setVisible(true);
    button->setPosition(configPosition_);
    button->runAction(engine::EaseBackOut::create(engine::MoveTo::create(duration, target)));
}

void PlaySceneButtonsManager::hideButton(engine::Sprite* button, float delay, float duration)
{
    button->stopAllActions();
    button->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::EaseBackIn::create(engine::MoveTo::create(duration, configPosition_))}));
}

void PlaySceneButtonsManager::hideConfigButtonsAndResumeGame()
{
    // Refuses while the menu is opening or closing, so one closing can't start on top of another
    // or resume play twice.
    if (!isMenuIdle()) {
        return;
    }
    hideConfigButtons();
    director_->resumeWhenConfigButtonsAreHidden();
}

void PlaySceneButtonsManager::updateSoundButtonMuteBarState()
{
    muteSlash_->setVisible(UserDataManager::sharedInstance()->isSoundOff());
}

void PlaySceneButtonsManager::enableVortelWindButton()
{
    vortelWindInUse_ = false;
    // Ending the use removes the grey look only if the power-up is unlocked; a locked one stays
    // grey.
    vortelWindGreyButton_->setVisible(!vortelWindUnlocked_);
}

void PlaySceneButtonsManager::disableVortelWindButton()
{
    vortelWindInUse_ = true;
    vortelWindGreyButton_->setVisible(true);
}

void PlaySceneButtonsManager::activateLaserAimButton()
{
    // The lit sprite fades in over the normal one, which is hidden only when the fade ends after
    // 0.5 seconds, so the spot never looks empty. laserAimActive_ is set at once, which already
    // blocks further clicks during the fade.
    laserAimActiveButton_->setVisible(true);
    laserAimActiveButton_->setOpacity(0);
    laserAimActiveButton_->runAction(engine::FadeIn::create(0.5f));
    laserAimActive_ = true;
    director_->runInFuture([this] { laserAimButton_->setVisible(false); }, 0.5f);
}

void PlaySceneButtonsManager::setCountLabels(const std::vector<engine::LabelBMFont*>& labels, int count)
{
    const std::string text = "x" + std::to_string(count);
    for (engine::LabelBMFont* label : labels) {
        label->setString(text);
    }
}

void PlaySceneButtonsManager::updateVortelWindCountLabel()
{
    // A locked power-up has no labels to refresh.
    if (vortelWindUnlocked_) {
        setCountLabels(vortelWindCountLabels_, UserDataManager::sharedInstance()->getVortelWindCount());
    }
}

void PlaySceneButtonsManager::updateLaserAimCountLabel()
{
    if (laserAimUnlocked_) {
        setCountLabels(laserAimCountLabels_, UserDataManager::sharedInstance()->getLaserAimCount());
    }
}

void PlaySceneButtonsManager::onVortelWindIsJustUnlocked()
{
    if (UserDataManager::sharedInstance()->isVortelWindUnlocked()) {
        // Rebuilt rather than just made visible, because the count labels are created only for an
        // unlocked power-up. The create method reads the unlock state afresh; if user data still
        // says locked, the old buttons stay.
        removeVortelWindButton();
        createVortelWindButton();
    }
}

void PlaySceneButtonsManager::onLaserAimIsJustUnlocked()
{
    if (UserDataManager::sharedInstance()->isLaserAimUnlocked()) {
        // Same rebuild as for the other power-up, here with three sprites to replace.
        removeLaserAimButton();
        createLaserAimButton();
    }
}

void PlaySceneButtonsManager::setCallbackWhenStoreButtonClicked(std::function<void()> callback)
{
    callbackWhenStoreButtonClicked_ = std::move(callback);
}

float PlaySceneButtonsManager::getLaserAimButtonTopPositionY() const
{
    // Uses the base scale rather than the sprite's current one, so a press doesn't shift the
    // result. A picture 100 high at scale 0.6 puts the top 30 above the button's position.
    return laserAimButton_->getPositionY() + laserAimButton_->getContentSize().height * laserAimScale_ * 0.5f;
}

engine::Vec2 PlaySceneButtonsManager::getVortelWindIconPosition() const
{
    const float s = ScreenAdapter::sharedInstance()->getUiScale();
    // A small nudge left and up from the button's position, scaled with the UI: at scale 2 it is
    // (-4, 4).
    return vortelWindButton_->getPosition() + engine::Vec2(-2.0f * s, 2.0f * s);
}

engine::Vec2 PlaySceneButtonsManager::getTargetIconPosition() const
{
    const float s = ScreenAdapter::sharedInstance()->getUiScale();
    // The offset differs from the other icon's: at UI scale 2 it is (-2, 6) from the laser button.
    return laserAimButton_->getPosition() + engine::Vec2(-s, 3.0f * s);
}
