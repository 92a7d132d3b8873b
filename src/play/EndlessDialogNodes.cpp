/*
 * Supplies the title banner, the grouped number label and the delayed fade-in used to assemble
 * endless-mode dialogs. The helpers keep no state; the nodes they make or receive belong to the
 * caller's tree.
 */
#include "src/play/EndlessDialogNodes.h"

#include "src/gameui/PlayNodes.h"
#include "src/gameui/UIDialogLayer.h"
#include "src/play/VortelGameDirector.h"
#include "src/widgets/DigitsLabel.h"

#include "engine/actions/FadeIn.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

engine::Sprite* EndlessDialogNodes::addTitle(UIDialogLayer* dialog, const std::string& titleFrame, float titleScale)
{
    engine::Sprite* panel = dialog->getPanel();
    const engine::Size& size = panel->getContentSize();
    engine::Sprite* banner = PlayNodes::sprite("EndlessLevelDialogTopBanner.png");
    banner->setScale(1.2f);
    banner->setPosition(0.5f * size.width, 0.98f * size.height);
    panel->addChild(banner);
    engine::Sprite* title = PlayNodes::sprite(titleFrame);
    // The title is the banner's sibling and does not inherit its scale, so it is multiplied in:
    // 0.9 on a banner of 1.2 gives 1.08.
    title->setScale(titleScale * banner->getScale());
    title->setPosition(banner->getPosition());
    panel->addChild(title);
    return banner;
}

engine::LabelBMFont* EndlessDialogNodes::commaNumber(int64_t number)
{
    DigitsLabel* label = DigitsLabel::createWithComma(number, "YellowFont.fnt");
    // When no digits label can be made an empty one takes its place, so callers can position the
    // result without a check.
    if (label != nullptr) {
        return label;
    }
    return PlayNodes::label("", "YellowFont.fnt");
}

void EndlessDialogNodes::fadeInAt(VortelGameDirector* director, engine::Node* parent, engine::Node* node, float t,
                                  float duration)
{
    // Made transparent before it joins the tree, so it cannot flash up ahead of its fade.
    node->setOpacity(0);
    parent->addChild(node);
    // The node must still exist at `t`; it is fully opaque at `t` plus `duration`.
    director->runInFuture([node, duration] { node->runAction(engine::FadeIn::create(duration)); }, t);
}
