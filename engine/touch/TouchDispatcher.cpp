/*
 * Keeps a sorted list of handlers and a map of touches in progress, and carries host input from
 * one to the other. A began touch is offered down the list and a claim is stored by touch id in
 * the handler; later phases go to handlers holding that id, and an end or cancel then forgets the
 * touch. Callbacks may add or remove delegates or cancel touches, so during a dispatch the list
 * keeps its length: additions wait aside, removals set a flag, and a sweep applies both when the
 * outermost dispatch ends.
 */
#include "engine/touch/TouchDispatcher.h"

#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDelegate.h"

#include <algorithm>
#include <set>

namespace engine {

struct TouchDispatcher::Handler {
    TouchDelegate* delegate;
    // The delegate seen as a Ref, or null when it is not one; the guard then does nothing.
    Ref* ref;
    int priority;
    bool swallows;
    unsigned serial;
    std::set<int> claimed;
    bool dead = false;
};

namespace {
// Keeps a Ref delegate alive while its callback runs, so a handler may destroy its own owner.
class CallbackGuard {
public:
    explicit CallbackGuard(Ref* ref) : ref_(ref)
    {
        if (ref_)
            ref_->retain();
    }
    ~CallbackGuard()
    {
        if (ref_)
            ref_->release();
    }
    // A copy would release the same reference twice.
    CallbackGuard(const CallbackGuard&) = delete;
    CallbackGuard& operator=(const CallbackGuard&) = delete;

private:
    Ref* ref_;
};
} // namespace

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher()
{
    for (Handler* handler : handlers_)
        delete handler;
    for (Handler* handler : pending_)
        delete handler;
    for (auto& entry : touches_)
        entry.second->release();
}

TouchDispatcher::Handler* TouchDispatcher::findLive(const TouchDelegate* delegate) const
{
    // Dead handlers are passed over, so a delegate removed during a dispatch can be registered
    // again before the sweep.
    for (const auto* list : {&handlers_, &pending_})
        for (Handler* handler : *list)
            if (!handler->dead && handler->delegate == delegate)
                return handler;
    return nullptr;
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    return findLive(delegate) != nullptr;
}

void TouchDispatcher::insertSorted(Handler* handler)
{
    // The serial breaks ties: with priorities -1, 0, 0 in the list, a new 0 goes in at index 3,
    // behind its equals.
    auto at = std::upper_bound(handlers_.begin(), handlers_.end(), handler, [](Handler* a, Handler* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->serial < b->serial;
    });
    handlers_.insert(at, handler);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate || findLive(delegate))
        return;
    auto* handler = new Handler{delegate, dynamic_cast<Ref*>(delegate), priority, swallowsTouches, nextSerial_++, {}};
    if (dispatchDepth_ > 0)
        pending_.push_back(handler);
    else
        insertSorted(handler);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    if (Handler* handler = findLive(delegate))
        handler->dead = true;
    if (dispatchDepth_ == 0)
        sweep();
}

void TouchDispatcher::removeAllDelegates()
{
    for (Handler* handler : handlers_)
        handler->dead = true;
    for (Handler* handler : pending_)
        handler->dead = true;
    if (dispatchDepth_ == 0)
        sweep();
}

void TouchDispatcher::setDispatchEvents(bool dispatch)
{
    dispatchEvents_ = dispatch;
    // Pending handlers need no clearing, since they have not been offered a touch yet.
    if (!dispatch)
        for (Handler* handler : handlers_)
            handler->claimed.clear();
}

void TouchDispatcher::touchBegan(int id, const Vec2& location)
{
    // A began for an id still in progress means its end was lost: close the old touch first.
    if (touches_.count(id))
        touchCancelled(id);
    auto* touch = new Touch(id, location, Director::sharedDirector()->getWinSize().height);
    // Recorded even while events are off, so later input finds the touch but no claimer.
    touches_[id] = touch;
    if (dispatchEvents_)
        dispatchBegan(touch);
}

void TouchDispatcher::touchMoved(int id, const Vec2& location)
{
    auto it = touches_.find(id);
    if (it == touches_.end())
        return;
    it->second->moveTo(location);
    if (dispatchEvents_)
        dispatchToClaimers(it->second, Phase::Moved);
}

void TouchDispatcher::touchEnded(int id, const Vec2& location)
{
    auto it = touches_.find(id);
    if (it == touches_.end())
        return;
    it->second->moveTo(location);
    if (dispatchEvents_)
        dispatchToClaimers(it->second, Phase::Ended);
    // Runs with events off too, or the id would stay in progress.
    finishTouch(id);
}

void TouchDispatcher::touchCancelled(int id)
{
    auto it = touches_.find(id);
    if (it == touches_.end())
        return;
    if (dispatchEvents_)
        dispatchToClaimers(it->second, Phase::Cancelled);
    finishTouch(id);
}

void TouchDispatcher::cancelAllTouches()
{
    // The ids are copied first because each cancel erases from the map being walked.
    std::vector<int> ids;
    for (auto& entry : touches_)
        ids.push_back(entry.first);
    for (int id : ids)
        touchCancelled(id);
}

void TouchDispatcher::finishTouch(int id)
{
    // A callback may already have cancelled this touch, so a missing id is normal here.
    auto it = touches_.find(id);
    if (it == touches_.end())
        return;
    it->second->release();
    touches_.erase(it);
    for (Handler* handler : handlers_)
        handler->claimed.erase(id);
}

void TouchDispatcher::dispatchBegan(Touch* touch)
{
    // A callback that cancels this touch drops the map's reference; this one keeps it valid to the
    // end of the loop.
    touch->retain();
    ++dispatchDepth_;
    for (size_t i = 0; i < handlers_.size(); ++i) {
        Handler* handler = handlers_[i];
        if (handler->dead)
            continue;
        bool claims;
        {
            // The guard's scope closes before the dead flag is read: its release may destroy the
            // delegate, whose destructor sets that flag.
            CallbackGuard guard(handler->ref);
            claims = handler->delegate->onTouchBegan(touch);
        }
        if (!claims || handler->dead)
            continue;
        handler->claimed.insert(touch->getID());
        if (handler->swallows)
            break;
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0)
        sweep();
    touch->release();
}

void TouchDispatcher::dispatchToClaimers(Touch* touch, Phase phase)
{
    const int id = touch->getID();
    touch->retain();
    ++dispatchDepth_;
    for (size_t i = 0; i < handlers_.size(); ++i) {
        Handler* handler = handlers_[i];
        if (handler->dead || !handler->claimed.count(id))
            continue;
        // The claim goes before the callback, so a cancel made inside it cannot reach this handler
        // a second time for the same touch.
        if (phase != Phase::Moved)
            handler->claimed.erase(id);
        CallbackGuard guard(handler->ref);
        switch (phase) {
        case Phase::Moved:
            handler->delegate->onTouchMoved(touch);
            break;
        case Phase::Ended:
            handler->delegate->onTouchEnded(touch);
            break;
        case Phase::Cancelled:
            handler->delegate->onTouchCancelled(touch);
            break;
        }
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0)
        sweep();
    touch->release();
}

void TouchDispatcher::sweep()
{
    // Runs only at depth zero, as the dispatch loops hold handler pointers and indexes. The stable
    // partition keeps the survivors in priority order.
    auto dead = std::stable_partition(handlers_.begin(), handlers_.end(), [](Handler* h) { return !h->dead; });
    for (auto it = dead; it != handlers_.end(); ++it)
        delete *it;
    handlers_.erase(dead, handlers_.end());
    std::vector<Handler*> pending;
    pending.swap(pending_);
    for (Handler* handler : pending) {
        // Added and removed within the same dispatch, so it never joins the list.
        if (handler->dead)
            delete handler;
        else
            insertSorted(handler);
    }
}

} // namespace engine
