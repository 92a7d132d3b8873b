#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Ref;

// Per-target update and keyed selectors. Used on the rendering thread only; scheduling or
// unscheduling (itself or others) from inside a callback is safe and takes effect after the walk
// for additions, at once for removals. Targets are not retained, except around their callbacks.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();

    // Calls `update(dt)` every frame, lower priority first, then by insertion. Scheduling a target
    // again with the same priority keeps its selector; another priority moves it.
    void scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> update);
    void unscheduleUpdate(Ref* target);

    // interval 0 = every frame. An interval selector fires at most once a frame with the time
    // accumulated since it last fired. `repeat` extra firings after the first (kRepeatForever).
    // Re-scheduling an existing key updates its interval.
    void schedule(const Callback& callback, Ref* target, const std::string& key, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(const std::string& key, Ref* target);
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Ref* target) const;

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Order within a frame: update selectors by (priority, insertion), then keyed selectors in
    // insertion order.
    void update(float dt);

private:
    struct UpdateEntry;
    struct TimerEntry;
    std::vector<UpdateEntry*> updates_;
    // Update selectors added during update(), sorted in after the walk.
    std::vector<UpdateEntry*> pendingUpdates_;
    std::vector<TimerEntry*> timers_;
    std::unordered_set<const Ref*> pausedTargets_;
    bool updating_ = false;
    unsigned nextSerial_ = 0;
    void insertUpdate(UpdateEntry* entry);
    TimerEntry* findTimer(const std::string& key, const Ref* target) const;
    // Deletes entries marked dead and merges pending additions.
    void sweep();
};

} // namespace engine
