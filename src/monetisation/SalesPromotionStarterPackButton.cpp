/*
 * Shows a starter-pack icon with a title, a countdown line and two glows, and hides the whole set
 * once the offer has run out. The constructor places the nodes in the host's tree and asks
 * SalesPromotionManager whether to show them. After that tick() polls the manager for the seconds
 * left, rewrites the countdown or hides the button. The labels are children of the icon, but the
 * glows are its siblings, so visibility has to be switched through setVisible() to keep them
 * together.
 */
#include "src/monetisation/SalesPromotionStarterPackButton.h"

#include "src/monetisation/SalesPromotionManager.h"
#include "src/gameui/PlayNodes.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr float kGlowTurnSeconds = 5.0f;

} // namespace

SalesPromotionStarterPackButton::SalesPromotionStarterPackButton(engine::Node* parent, const engine::Vec2& position,
                                                                 float scale, int z)
    : icon_(PlayNodes::sprite("StarterPackIcon.png"))
{
    icon_->setPosition(position);
    icon_->setScale(scale);
    parent->addChild(icon_, z);
    const engine::Size size = icon_->getContentSize();
    // Both lines 12 px tall on the hosts' small icons: larger than the plate's first design, and
    // the two lines further apart.
    titleLabel_ = PlayNodes::label("STARTER PACK", "GreenDigitFont.fnt");
    titleLabel_->setScale(0.6f);
    // Label positions are fractions of the icon's own size, and as children the labels also take
    // on its scale.
    titleLabel_->setPosition(0.5f * size.width, 0.41f * size.height);
    icon_->addChild(titleLabel_);
    // A starting text that stands until the first tick() writes the real time left.
    timeLabel_ = PlayNodes::label("End In 72 hours", "YellowFont.fnt");
    timeLabel_->setScale(0.56f);
    timeLabel_->setPosition(0.5f * size.width, 0.17f * size.height);
    icon_->addChild(timeLabel_);
    addGlows(parent, position, scale, z);
    // addGlows() has already started the rotation, so the shown case needs nothing more and just
    // the hidden case stops it.
    const bool shown = SalesPromotionManager::sharedInstance()->shouldShowStarterPackage();
    icon_->setVisible(shown);
    firstGlow_->setVisible(shown);
    secondGlow_->setVisible(shown);
    if (!shown)
        stopGlows();
}

void SalesPromotionStarterPackButton::addGlows(engine::Node* parent, const engine::Vec2& position, float scale, int z)
{
    // Iterates over the addresses of the members, so the loop body fills both pointers.
    for (engine::Sprite** glow : {&firstGlow_, &secondGlow_}) {
        *glow = PlayNodes::sprite("HighlightGlow.png");
        (*glow)->setBlendFunc({engine::BlendFunc::DST_ALPHA, engine::BlendFunc::ONE});
        (*glow)->setScale(2.4f * scale);
        (*glow)->setPosition(position);
        // One layer below the icon, in the same parent, which is why the glows need the position
        // and scale passed in.
        parent->addChild(*glow, z - 1);
    }
    // Called after the loop because it touches both glows, and neither may be null by then.
    activateGlows();
}

void SalesPromotionStarterPackButton::activateGlows()
{
    // Without this a second call would stack another endless rotation on each glow and make it
    // turn faster.
    stopGlows();
    float turn = 360.0f;
    for (engine::Sprite* glow : {firstGlow_, secondGlow_}) {
        glow->setVisible(true);
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(kGlowTurnSeconds, turn)));
        // Flipping the sign sends the second glow the other way, one full turn in five seconds for
        // both.
        turn = -turn;
    }
}

void SalesPromotionStarterPackButton::stopGlows()
{
    firstGlow_->stopAllActions();
    secondGlow_->stopAllActions();
}

void SalesPromotionStarterPackButton::setVisible(bool visible)
{
    icon_->setVisible(visible);
    if (visible) {
        // Also makes the glows visible, so this branch needs no setVisible() calls for them.
        activateGlows();
        return;
    }
    firstGlow_->setVisible(false);
    secondGlow_->setVisible(false);
    stopGlows();
}

bool SalesPromotionStarterPackButton::isVisible() const
{
    return icon_->isVisible();
}

std::string SalesPromotionStarterPackButton::timeText(const TimeUtilities::RemainedTime& remained)
{
    struct Unit {
        int count;
        const char* name;
    };
    const Unit units[] = {{remained.days, " day"}, {remained.hours, " hour"}, {remained.minutes, " minute"}};
    // Seconds are the fallback when days, hours and minutes are all below 1.
    Unit shown{remained.seconds, " second"};
    for (const Unit& unit : units) {
        // Units run from largest to smallest and the first non-zero one wins. The rest is cut off,
        // not rounded: 2 days 23 hours reads "End in: 2 days", and 1 hour 59 minutes reads "End
        // in: 1 hour".
        if (unit.count >= 1) {
            shown = unit;
            break;
        }
    }
    return "End in: " + std::to_string(shown.count) + shown.name + (shown.count > 1 ? "s" : "");
}

void SalesPromotionStarterPackButton::tick(float)
{
    const int remained = SalesPromotionManager::sharedInstance()->getStarterPackRemainedSecondsToShow();
    // With less than a second left the text is cleared and the button hidden, so timeText() gets
    // at least one second from here.
    if (remained < 1) {
        timeLabel_->setString("");
        setVisible(false);
        return;
    }
    TimeUtilities::RemainedTime split;
    split.update(remained);
    // Ticks come every frame but the split changes once a second, so an unchanged split skips the
    // label update.
    if (split.days == lastShown_.days && split.hours == lastShown_.hours && split.minutes == lastShown_.minutes &&
        split.seconds == lastShown_.seconds)
        return;
    lastShown_ = split;
    timeLabel_->setString(timeText(split));
}
