#pragma once

#include "engine/base/Ref.h"
#include "engine/base/SingletonSlot.h"
#include "src/foundation/CallbackHolder.h"

#include <functional>
#include <list>

// The one stack of back-key callbacks: a press runs only the newest entry, once; that entry
// then swallows presses until its owner removes it. Rendering thread only.
class AndroidBackKeyManager : public engine::Ref {
public:
    struct CallBackInfo {
        int id;
        CallbackHolder<> callback;
    };

    static AndroidBackKeyManager* sharedInstance();

    // Ids count up from 0 and are never reused.
    int pushCallback(std::function<void()> callback);
    void removeCallback(int id);
    void pushEmptyCallback();
    void popCallback();
    // A callback may remove its own entry or push others while it runs; an entry pushed
    // during the press is not run by it.
    void onBackKeyPressed();

    bool hasCallback(int id) const;
    size_t getCallbackCount() const { return callbacks_.size(); }

private:
    friend class engine::SingletonSlot<AndroidBackKeyManager>;

    AndroidBackKeyManager() = default;
    ~AndroidBackKeyManager() override = default;

    std::list<CallBackInfo> callbacks_;
    int nextId_ = 0;
};
