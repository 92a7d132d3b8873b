/*
 * Calls registered handlers synchronously by notification name. observers_ holds shared records in
 * registration order; a post collects the matching ones first and then calls them, while the
 * remove methods flag a record before erasing it, which is how a post in progress learns of the
 * removal. Nothing here locks, so calls from different threads must not overlap.
 */
#include "engine/events/NotificationCenter.h"

#include "engine/base/Singletons.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::sharedInstance()
{
    static NotificationCenter* center = [] {
        auto* made = new NotificationCenter();
        // The reset empties the list but keeps the object, so the static pointer stays valid.
        Singletons::addReset([made] { made->observers_.clear(); });
        return made;
    }();
    return center;
}

void NotificationCenter::addObserver(const void* target, const Handler& handler, const std::string& name, Ref* object)
{
    // `object` is not compared: the same target and name with another object is ignored too.
    if (hasObserver(target, name))
        return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, handler, name, object}));
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const
{
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::removeObserver(const void* target, const std::string& name)
{
    auto it = std::find_if(observers_.begin(), observers_.end(),
                           [&](const auto& o) { return o->target == target && o->name == name; });
    if (it == observers_.end())
        return;
    (*it)->removed = true;
    observers_.erase(it);
}

int NotificationCenter::removeAllObservers(const void* target)
{
    // Keeps the survivors in registration order and the removed records intact at the end, where
    // they are counted and flagged; std::remove_if could leave moved-from pointers there.
    auto gone =
        std::stable_partition(observers_.begin(), observers_.end(), [&](const auto& o) { return o->target != target; });
    int count = static_cast<int>(observers_.end() - gone);
    for (auto it = gone; it != observers_.end(); ++it)
        (*it)->removed = true;
    observers_.erase(gone, observers_.end());
    return count;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // The snapshot keeps every observer record alive, so a handler may remove any of them.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& observer : observers_)
        if (observer->name == name && (!observer->object || observer->object == object))
            snapshot.push_back(observer);
    for (const auto& observer : snapshot)
        if (!observer->removed)
            observer->handler(object);
}

} // namespace engine
