#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

// A region of a texture. The rect is in texture pixels from the top-left corner and has the
// frame's own (unrotated) size; a rotated frame lies in the texture turned 90° clockwise.
// The offset moves the trimmed rect's centre from the centre of the original (untrimmed) size.
// The offset and the original size are in points; a frame stored smaller than it is drawn has a
// scale below 1, its texture pixels per point, so its rect covers rect.size / scale points.
class SpriteFrame : public Ref {
public:
    SpriteFrame() = default;
    ~SpriteFrame() override;

    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize, float scale = 1.0f);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize, float scale = 1.0f);

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    float getScale() const { return scale_; }

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    float scale_ = 1.0f;
};

} // namespace engine
