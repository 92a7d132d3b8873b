/*
 * Places a stretched black sprite, and on request a spinning one, on a parent node and animates
 * them. The mask exists from construction, the indicator only after addWaitingIndicator, and
 * showing or hiding it before then does nothing. The class keeps plain pointers to sprites that
 * are children of the parent, so it must not be used once they are gone.
 */
#include "src/leagueui/DialogDimmer.h"

#include "src/gameui/PlayNodes.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Director.h"
#include "engine/sprites/Sprite.h"

namespace {
constexpr float kFadeTime = 0.2f;
constexpr float kTurnTime = 2.0f;
constexpr float kIndicatorScale = 1.2f;
} // namespace

DialogDimmer::DialogDimmer(engine::Node* parent, int maskZ, float opacity) : parent_(parent), opacity_(opacity)
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    mask_ = PlayNodes::sprite("BlackMask.png");
    // The image is stretched to the window: 640 over a 64 wide image gives 10 + 0.1. A frame
    // without size would divide by zero, so it keeps scale 1.
    const engine::Size frame = mask_->getContentSize();
    // A little over the window, so no edge shows at any scale.
    mask_->setScale(frame.width > 0.0f ? window.width / frame.width + 0.1f : 1.0f,
                    frame.height > 0.0f ? window.height / frame.height + 0.1f : 1.0f);
    mask_->setPosition(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
    mask_->setVisible(false);
    parent_->addChild(mask_, maskZ);
}

void DialogDimmer::addWaitingIndicator(int z)
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    indicator_ = PlayNodes::sprite("OrangeBall.png");
    indicator_->setScale(kIndicatorScale);
    indicator_->setPosition(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
    indicator_->setVisible(false);
    parent_->addChild(indicator_, z);
}

void DialogDimmer::fadeIn()
{
    mask_->stopAllActions();
    mask_->setVisible(true);
    // Starts from clear even if a fade-out was still under way.
    mask_->setOpacity(0.0f);
    mask_->runAction(engine::FadeTo::create(kFadeTime, opacity_));
}

void DialogDimmer::fadeOut()
{
    // A fade-in still running would pull the opacity the other way.
    mask_->stopAllActions();
    mask_->runAction(engine::FadeTo::create(kFadeTime, 0.0f));
}

void DialogDimmer::showWaitingIndicator()
{
    if (indicator_ == nullptr)
        return;
    indicator_->setVisible(true);
    // Stopping first keeps repeated calls from stacking turns and spinning faster.
    indicator_->stopAllActions();
    indicator_->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnTime, 360.0f)));
}

void DialogDimmer::hideWaitingIndicator()
{
    if (indicator_ == nullptr)
        return;
    indicator_->stopAllActions();
    indicator_->setVisible(false);
}
