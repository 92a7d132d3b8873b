/*
 * Keeps the callbacks in a list with the newest at the back. Entries carry ids, so an owner can
 * remove its own from any position. A press runs the back entry and then empties it but leaves it
 * in place, which blocks the entries beneath it.
 */
#include "src/foundation/AndroidBackKeyManager.h"

AndroidBackKeyManager* AndroidBackKeyManager::sharedInstance()
{
    static engine::SingletonSlot<AndroidBackKeyManager> instance;
    return instance.get([] { return new AndroidBackKeyManager(); });
}

int AndroidBackKeyManager::pushCallback(std::function<void()> callback)
{
    const int id = nextId_++;
    callbacks_.push_back(CallBackInfo{id, CallbackHolder<>(std::move(callback))});
    return id;
}

void AndroidBackKeyManager::removeCallback(int id)
{
    for (auto entry = callbacks_.begin(); entry != callbacks_.end(); ++entry) {
        if (entry->id == id) {
            callbacks_.erase(entry);
            return;
        }
    }
}

bool AndroidBackKeyManager::hasCallback(int id) const
{
    for (const CallBackInfo& entry : callbacks_) {
        if (entry.id == id) {
            return true;
        }
    }
    return false;
}

void AndroidBackKeyManager::pushEmptyCallback()
{
    // A press on an empty entry does nothing, yet the entry still hides the older ones.
    pushCallback(nullptr);
}

void AndroidBackKeyManager::popCallback()
{
    if (!callbacks_.empty()) {
        callbacks_.pop_back();
    }
}

void AndroidBackKeyManager::onBackKeyPressed()
{
    if (callbacks_.empty()) {
        return;
    }
    const int id = callbacks_.back().id;
    // A copy: the entry may be removed while its callable runs.
    const CallbackHolder<> running = callbacks_.back().callback;
    running();
    // Compared by id because the callback may have removed its entry or pushed another; a newly
    // pushed one must keep its callable for the next press.
    if (!callbacks_.empty() && callbacks_.back().id == id) {
        callbacks_.back().callback.clear();
    }
}
