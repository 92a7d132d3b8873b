/*
 * Holds a texture region with its trim, turn and scale data, and keeps the texture retained for as
 * long as the frame uses it.
 */
#include "engine/sprites/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace engine {

SpriteFrame::~SpriteFrame()
{
    if (texture_)
        texture_->release();
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    // An untrimmed, upright frame: no offset, and the original size is the rect's own.
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

// Null without a texture. The frame is autoreleased, so a holder must retain it, as
// SpriteFrameCache does.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize, float scale)
{
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize, scale)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize, float scale)
{
    // Retained before the old one is released, so passing the same texture again cannot free it.
    if (texture)
        texture->retain();
    if (texture_)
        texture_->release();
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    scale_ = scale;
    return texture != nullptr;
}

} // namespace engine
