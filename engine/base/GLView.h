#pragma once

#include "engine/math/Rect.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll };

// The view's metrics. Points equal pixels here: the scale is always 1 and the visible area is
// the whole design size from (0, 0). The host owns the real window and GL context.
class GLView {
public:
    static GLView* sharedOpenGLView();

    // Also resets the design size to the frame size.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return 1.0f; }
    float getScaleY() const { return 1.0f; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(); }

    // Stored for the renderer, which applies it while clipping is on.
    void setScissorInPoints(float x, float y, float width, float height);
    const Rect& getScissorRect() const { return scissorRect_; }

private:
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    Rect scissorRect_;
};

} // namespace engine
