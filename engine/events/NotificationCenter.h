#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Synchronous notifications keyed by name, delivered in registration order. Observers are not
// retained; a destructor calls removeAllObservers(this). A post walks a snapshot: an observer
// removed during it is skipped if not yet called, one added during it first hears the next post.
class NotificationCenter {
public:
    using Handler = std::function<void(Ref* sender)>;

    static NotificationCenter* sharedInstance();

    // `object` non-null: only posts with that same object reach the observer. Adding the same
    // (target, name) twice is ignored.
    void addObserver(const void* target, const Handler& handler, const std::string& name, Ref* object = nullptr);
    void removeObserver(const void* target, const std::string& name);
    // Returns how many observations were removed.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(const void* target, const std::string& name) const;

private:
    struct Observer {
        const void* target;
        Handler handler;
        std::string name;
        Ref* object;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

} // namespace engine
