#pragma once

namespace engine {

class Touch;

// A targeted touch handler. Its destructor leaves the director's touch dispatcher, so a
// registration never outlives its delegate.
class TouchDelegate {
public:
    virtual ~TouchDelegate();

    // Returning true claims the touch: only claimers get its moved, ended and cancelled.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
};

} // namespace engine
