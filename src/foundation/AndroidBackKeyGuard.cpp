/*
 * Ties one back-key entry to the life of its guard: activate pushes the stored callback and keeps
 * the id, and deactivate or the destructor removes the entry by that id.
 */
#include "src/foundation/AndroidBackKeyGuard.h"

#include "src/foundation/AndroidBackKeyManager.h"

AndroidBackKeyGuard::~AndroidBackKeyGuard()
{
    deactivate();
}

void AndroidBackKeyGuard::activate(std::function<void()> callback)
{
    if (isActive()) {
        return;
    }
    callback_ = std::move(callback);
    activate();
}

void AndroidBackKeyGuard::activate()
{
    if (isActive()) {
        return;
    }
    // The entry gets its own copy of the callable, so a later setCallback takes effect only at the
    // next activation.
    const CallbackHolder<> callback = callback_;
    id_ = AndroidBackKeyManager::sharedInstance()->pushCallback([callback] { callback(); });
}

void AndroidBackKeyGuard::setCallback(std::function<void()> callback)
{
    callback_ = std::move(callback);
}

void AndroidBackKeyGuard::deactivate()
{
    if (id_ >= 0) {
        AndroidBackKeyManager::sharedInstance()->removeCallback(id_);
        id_ = -1;
    }
}

bool AndroidBackKeyGuard::isActive() const
{
    // The id alone proves nothing, since popCallback can remove the entry without telling the
    // guard.
    return id_ >= 0 && AndroidBackKeyManager::sharedInstance()->hasCallback(id_);
}
