#include "src/monetisation/SalesPromotionStarterPackButton.h"

#include "engine/sprites/Sprite.h"

SalesPromotionStarterPackButton::SalesPromotionStarterPackButton(engine::Node* parent, const engine::Vec2& position,
                                                                 float scale, int z)
    : icon_(engine::Sprite::createWithSpriteFrameName("StarterPackIcon.png"))
{
    if (icon_ == nullptr)
        return;
    icon_->setPosition(position);
    icon_->setScale(scale);
    icon_->setVisible(false);
    parent->addChild(icon_, z);
}

void SalesPromotionStarterPackButton::tick(float dt) { (void)dt; }

bool SalesPromotionStarterPackButton::isVisible() const { return icon_ != nullptr && icon_->isVisible(); }
