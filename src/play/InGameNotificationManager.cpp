/*
 * Shows a power-up unlock as a bar that slides down from above the window. Both public calls go
 * through showNotification, which builds the bar on first use, puts the icon and text on it and
 * then starts the slide. The director's scene must exist by then, as the bar joins its dialog
 * node.
 */
#include "src/play/InGameNotificationManager.h"

#include "src/foundation/ScreenAdapter.h"
#include "src/foundation/SoundManager.h"
#include "src/gameui/PlayNodes.h"
#include "src/play/VortelGameDirector.h"
#include "src/play/VortelGameScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

InGameNotificationManager::InGameNotificationManager(VortelGameDirector* director) : director_(director)
{
}

void InGameNotificationManager::showVortelWindUnlockNotification()
{
    showNotification("VortelWindIcon.png", "Lollipop power-up unlocked!");
}

void InGameNotificationManager::showLaserAimUnlockNotification()
{
    showNotification("TargetIcon.png", "Target power-up unlocked!");
}

void InGameNotificationManager::showNotification(const char* icon, const std::string& text)
{
    if (bar_ == nullptr) {
        createNotificationBar();
    }
    addIconAndTextLabel(icon, text);
    showUp();
}

void InGameNotificationManager::createNotificationBar()
{
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    bar_ = PlayNodes::sprite("NotificationBar.png");
    const engine::Size& size = bar_->getContentSize();
    // Stretches the bar to the window's width; a picture without a width keeps scale 1 and avoids
    // a division by zero.
    const float scale = size.width > 0.0f ? win.width / size.width : 1.0f;
    bar_->setScale(scale);
    bar_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // Below the display cutout when shown, fully above the screen when hidden.
    shownPosition_ =
        engine::Vec2(0.5f * win.width, win.height - ScreenAdapter::sharedInstance()->getTopDangerAreaHeight());
    // The anchor is the top edge, so the bar's scaled height is added. With a window 1000 high and
    // a bar 100 high at scale 2, the top is at 1200 and the bottom at 1000, just out of view.
    hiddenPosition_ = engine::Vec2(0.5f * win.width, win.height + size.height * scale);
    bar_->setPosition(hiddenPosition_);
    bar_->setVisible(false);
    director_->getScene()->getDialogNode()->addChild(bar_, 0);
}

void InGameNotificationManager::addIconAndTextLabel(const char* icon, const std::string& text)
{
    const engine::Size& size = bar_->getContentSize();
    engine::Sprite* picture = PlayNodes::sprite(icon);
    const float iconHeight = picture->getContentSize().height;
    // The icon fills 80% of the bar's height, and the text scale follows from it: a 160 high icon
    // on a 100 high bar gets 0.5, the text 0.6.
    const float iconScale = iconHeight > 0.0f ? 0.8f * size.height / iconHeight : 1.0f;
    picture->setScale(iconScale);
    picture->setPosition(0.5f * size.height, 0.6f * size.height);
    bar_->addChild(picture);
    engine::LabelBMFont* label = PlayNodes::label(text, "YellowFont.fnt");
    label->setScale(iconScale * 1.2f);
    label->setPosition(0.5f * size.width, 0.6f * size.height);
    bar_->addChild(label);
}

void InGameNotificationManager::showUp()
{
    SoundManager::sharedInstance()->playInGameNotificationSound();
    bar_->setVisible(true);
    // Starting from the hidden position again makes a later notification drop in afresh.
    bar_->setPosition(hiddenPosition_);
    bar_->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideTime, shownPosition_)));
}
