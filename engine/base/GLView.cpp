/*
 * Holds the shared view's metrics as plain values and forwards scissor changes to the director's
 * render backend.
 */
#include "engine/base/GLView.h"

#include "engine/base/Director.h"
#include "engine/base/RenderBackend.h"
#include "engine/base/Singletons.h"

namespace engine {

GLView* GLView::sharedOpenGLView()
{
    static GLView* view = [] {
        auto* made = new GLView();
        // Assigns default values into the same object, so pointers to the view stay valid across a
        // reset.
        Singletons::addReset([made] { *made = GLView(); });
        return made;
    }();
    return view;
}

void GLView::setFrameSize(float width, float height)
{
    frameSize_ = Size(width, height);
    // Overwrites an earlier design size, so setDesignResolutionSize() has to come after this call.
    designSize_ = frameSize_;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    designSize_ = Size(width, height);
    policy_ = policy;
}

void GLView::setScissorInPoints(float x, float y, float width, float height)
{
    scissorRect_ = Rect(x, y, width, height);
    // Without a backend the rectangle is only stored.
    if (RenderBackend* backend = Director::sharedDirector()->getRenderBackend())
        backend->setScissorInPoints(x, y, width, height);
}

} // namespace engine
