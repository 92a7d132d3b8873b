#pragma once

#include "engine/math/Vec2.h"

#include <map>
#include <vector>

namespace engine {

class Ref;
class Touch;
class TouchDelegate;

// Targeted dispatch: `began` goes to delegates by ascending priority, equal priorities in
// registration order; a delegate that returns true claims the touch and alone gets its moved,
// ended and cancelled; a swallowing claimer hides the touch from the delegates after it.
// Registrations do not own their delegates. During a dispatch an addition takes part from
// the next event and a removal is immediate. A delegate that is also a Ref is retained around
// each of its callbacks.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a delegate that is already registered is ignored.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    // Drops the delegate's claims without a `cancelled`.
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;

    // Off during a fade: every claim is dropped silently and events are ignored until it is
    // turned on again; touches that began meanwhile reach nobody.
    void setDispatchEvents(bool dispatch);
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Input from the host (and tests), in points, y up.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id);
    // Focus lost: every claimer gets `cancelled` for each touch in progress.
    void cancelAllTouches();

private:
    struct Handler;
    enum class Phase { Moved, Ended, Cancelled };

    Handler* findLive(const TouchDelegate* delegate) const;
    void dispatchBegan(Touch* touch);
    void dispatchToClaimers(Touch* touch, Phase phase);
    void finishTouch(int id);
    void insertSorted(Handler* handler);
    void sweep();

    std::vector<Handler*> handlers_;
    // Added during a dispatch; join at the end of it.
    std::vector<Handler*> pending_;
    std::map<int, Touch*> touches_;
    unsigned nextSerial_ = 0;
    int dispatchDepth_ = 0;
    bool dispatchEvents_ = true;
};

} // namespace engine
