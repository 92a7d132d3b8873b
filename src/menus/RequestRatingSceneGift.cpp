// The rating request's gift of laser aims, which nothing offers.
#include "src/menus/RequestRatingScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "src/foundation/UserDataManager.h"

#include <string>

using engine::Sprite;
using engine::Vec2;

namespace {
// Feeds only the "x3" text made in addBonusIcon; the corner counter shows the stored count
// instead.
constexpr int kGiftLaserAims = 3;
constexpr float kFlySeconds = 0.8f;
} // namespace

// Relies on panel_ for the scale and on rootNode_ as parent, so both must exist before the call. A
// missing frame gives null, while a missing font still gives an icon, just without its count.
Sprite* RequestRatingScene::addBonusIcon(const Vec2& position)
{
    Sprite* icon = Sprite::createWithSpriteFrameName("TargetIcon.png");
    if (icon == nullptr)
        return nullptr;
    // Scales multiply down the tree: with a panel scale of 0.8 the icon is drawn at 0.4 and its
    // count at 0.4 * 1.2 = 0.48.
    const float scale = panel_->getScale() * 0.5f;
    icon->setScale(scale);
    icon->setPosition(position);
    icon->setVisible(false);
    rootNode_->addChild(icon);
    if (engine::LabelBMFont* count =
            engine::LabelBMFont::create("x" + std::to_string(kGiftLaserAims), "GreenDigitFont.fnt")) {
        // A child of the icon: its lower right corner, at 1.2 times the icon's own scale.
        const engine::Size size = icon->getContentSize();
        count->setScale(1.2f);
        count->setPosition(Vec2(size.width, 0));
        icon->addChild(count);
    }
    return icon;
}

// Places the text and icon on the root, so they slide with the panel, but adds the counter to the
// scene itself, where it stays put in the window's corner.
void RequestRatingScene::createBonusNodes()
{
    if (panel_ == nullptr)
        return;
    const Vec2 p = panel_->getPosition();
    const float ps = panel_->getScale();
    engine::Node* text = addLabel("Here are some gifts for your help:)", "YellowFont.fnt", ps * 0.6f,
                                  Vec2(p.x, p.y - 0.2f * panelHeight_));
    if (text != nullptr)
        text->setVisible(false);
    addQuestionNode(text);
    addQuestionNode(addBonusIcon(Vec2(p.x, p.y - 0.28f * panelHeight_)));
    laserAimCounterIcon_ = Sprite::createWithSpriteFrameName("TargetIcon.png");
    if (laserAimCounterIcon_ != nullptr) {
        laserAimCounterIcon_->setScale(ps * 0.5f);
        // Offsets are measured in panel widths from the window's lower right corner. With a window
        // 640 wide and a panel of 500, the icon sits at (540, 75) and its label at (590, 50).
        laserAimCounterIcon_->setPosition(Vec2(winSize_.width - 0.2f * panelWidth_, 0.15f * panelWidth_));
        laserAimCounterIcon_->setVisible(false);
        addChild(laserAimCounterIcon_, 2);
    }
    // Created empty; the update at the end of this method fills in the count.
    laserAimCountLabel_ = engine::LabelBMFont::create("", "GreenDigitFont.fnt");
    if (laserAimCountLabel_ != nullptr) {
        laserAimCountLabel_->setScale(ps * 0.7f);
        laserAimCountLabel_->setPosition(Vec2(winSize_.width - 0.1f * panelWidth_, 0.1f * panelWidth_));
        laserAimCountLabel_->setVisible(false);
        addChild(laserAimCountLabel_, 2);
    }
    updateCurrentLaserAimCountLabel();
}

void RequestRatingScene::updateCurrentLaserAimCountLabel()
{
    if (laserAimCountLabel_ != nullptr)
        laserAimCountLabel_->setString("x" + std::to_string(UserDataManager::sharedInstance()->getLaserAimCount()));
}

void RequestRatingScene::createThanksDialogBonusIconAndCountLabel()
{
    if (panel_ == nullptr)
        return;
    const Vec2 p = panel_->getPosition();
    thanksBonusIcon_ = addBonusIcon(Vec2(p.x, p.y - 0.1f * panelHeight_));
    // addBonusIcon hands its icon back hidden, so it has to be shown here.
    if (thanksBonusIcon_ != nullptr)
        thanksBonusIcon_->setVisible(true);
}

void RequestRatingScene::flyLaserAimIcon()
{
    if (thanksBonusIcon_ == nullptr || laserAimCounterIcon_ == nullptr)
        return;
    Sprite* copy = Sprite::createWithSpriteFrameName("TargetIcon.png");
    if (copy == nullptr)
        return;
    copy->setScale(thanksBonusIcon_->getScale());
    // The thanks icon's position is relative to the root, but the copy becomes a child of the
    // scene, so it is converted first. This matches as long as the scene layer itself sits
    // unscaled at the origin.
    copy->setPosition(rootNode_->convertToWorldSpace(thanksBonusIcon_->getPosition()));
    // Order 3 draws the copy above the counter, which is at order 2.
    addChild(copy, 3);
    // The steps run one after another: 0.8 s of flight, 0.2 s of fading, then the new count, about
    // one second after the start. The target needs no conversion, since the counter icon is a
    // child of the scene too.
    copy->runAction(engine::Sequence::create(
        {engine::EaseInOut::create(engine::MoveTo::create(kFlySeconds, laserAimCounterIcon_->getPosition()), 2.0f),
         engine::FadeOut::create(0.2f), engine::CallFunc::create([this] { updateCurrentLaserAimCountLabel(); })}));
}
