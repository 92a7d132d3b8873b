/*
 * Runs per-frame callbacks from two lists: update selectors sorted by priority and serial, and
 * keyed timers in the order they were added. update() walks both by index while updating_ is set;
 * during that time removals only mark entries dead and new update selectors wait in
 * pendingUpdates_. sweep() then deletes the dead and merges the waiting ones. Outside a walk the
 * same methods sweep at once. Pausing belongs to the target, not to an entry, so it holds back
 * both kinds together.
 */
#include "engine/scheduler/Scheduler.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

struct Scheduler::UpdateEntry {
    Ref* target;
    int priority;
    unsigned serial;
    std::function<void(float)> update;
    bool dead = false;
};

struct Scheduler::TimerEntry {
    Ref* target;
    std::string key;
    Callback callback;
    float interval;
    unsigned repeat;
    float delay;
    float elapsed = 0.0f;
    unsigned timesFired = 0;
    bool dead = false;
};

namespace {
// Skips dead entries, so a target removed and added again within one walk finds its new entry and
// not the one awaiting deletion.
template <typename Entry>
Entry* findLive(const std::vector<Entry*>& entries, const Ref* target)
{
    for (Entry* entry : entries)
        if (!entry->dead && entry->target == target)
            return entry;
    return nullptr;
}

template <typename Entry>
void killAll(std::vector<Entry*>& entries)
{
    for (Entry* entry : entries)
        entry->dead = true;
}
} // namespace

Scheduler::Scheduler() = default;

// Frees the entries only; targets are plain pointers here and are not touched.
Scheduler::~Scheduler()
{
    for (UpdateEntry* entry : updates_)
        delete entry;
    for (UpdateEntry* entry : pendingUpdates_)
        delete entry;
    for (TimerEntry* entry : timers_)
        delete entry;
}

void Scheduler::insertUpdate(UpdateEntry* entry)
{
    // Serials only grow, so a new entry lands behind those of equal priority: with priorities 0,
    // 0, 5 in the list, another 0 goes in at index 2.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry, [](UpdateEntry* a, UpdateEntry* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->serial < b->serial;
    });
    updates_.insert(at, entry);
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> update)
{
    // False does not resume a target that is already paused. This runs even when the call then
    // returns early because the selector exists.
    if (paused)
        pauseTarget(target);
    UpdateEntry* existing = findLive(updates_, target);
    if (!existing)
        existing = findLive(pendingUpdates_, target);
    // The existing callback stays and the one passed in is dropped.
    if (existing && existing->priority == priority)
        return;
    // A new priority is a new place in the order, taken like any addition.
    if (existing)
        existing->dead = true;
    auto* entry = new UpdateEntry{target, priority, nextSerial_++, std::move(update)};
    // Inserting into updates_ during the walk would shift entries under its index, so one could
    // run twice.
    if (updating_)
        pendingUpdates_.push_back(entry);
    else
        insertUpdate(entry);
    if (existing && !updating_)
        sweep();
}

// At most one of the two lists holds a live entry for a target, because moving to a new priority
// kills the old entry first.
void Scheduler::unscheduleUpdate(Ref* target)
{
    if (UpdateEntry* entry = findLive(updates_, target))
        entry->dead = true;
    if (UpdateEntry* entry = findLive(pendingUpdates_, target))
        entry->dead = true;
    if (!updating_)
        sweep();
}

Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, const Ref* target) const
{
    for (TimerEntry* entry : timers_)
        if (!entry->dead && entry->target == target && entry->key == key)
            return entry;
    return nullptr;
}

void Scheduler::schedule(const Callback& callback, Ref* target, const std::string& key, float interval, unsigned repeat,
                         float delay, bool paused)
{
    if (paused)
        pauseTarget(target);
    interval = std::max(interval, 0.0f);
    // Only the interval changes: callback, repeat count, delay and the time gathered so far stay
    // as they were.
    if (TimerEntry* existing = findTimer(key, target)) {
        existing->interval = interval;
        return;
    }
    // Appended after the walk's end mark, so an addition during update() first fires next frame.
    timers_.push_back(new TimerEntry{target, key, callback, interval, repeat, std::max(delay, 0.0f)});
}

void Scheduler::unschedule(const std::string& key, Ref* target)
{
    if (TimerEntry* entry = findTimer(key, target))
        entry->dead = true;
    if (!updating_)
        sweep();
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    for (UpdateEntry* entry : updates_)
        if (entry->target == target)
            entry->dead = true;
    for (UpdateEntry* entry : pendingUpdates_)
        if (entry->target == target)
            entry->dead = true;
    for (TimerEntry* entry : timers_)
        if (entry->target == target)
            entry->dead = true;
    // The set holds bare addresses, so a leftover one would pause a later object that happened to
    // get the same address.
    pausedTargets_.erase(target);
    if (!updating_)
        sweep();
}

void Scheduler::unscheduleAll()
{
    killAll(updates_);
    killAll(pendingUpdates_);
    killAll(timers_);
    pausedTargets_.clear();
    if (!updating_)
        sweep();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    return findTimer(key, target) != nullptr;
}

void Scheduler::pauseTarget(Ref* target)
{
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(Ref* target)
{
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    return pausedTargets_.count(target) != 0;
}

void Scheduler::update(float dt)
{
    updating_ = true;
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* entry = updates_[i];
        // Checked per entry as the walk reaches it, so a callback that pauses or unschedules a
        // later target stops it in this same frame.
        if (entry->dead || isTargetPaused(entry->target))
            continue;
        // Retained so a node may remove (and free) itself from inside its own update.
        Ref* target = entry->target;
        // The entry itself also outlives its callback, since nothing is swept while updating_ is
        // set.
        target->retain();
        entry->update(dt);
        target->release();
    }
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        TimerEntry* entry = timers_[i];
        if (entry->dead || isTargetPaused(entry->target))
            continue;
        // Paused timers never get here, so time spent paused does not count.
        entry->elapsed += dt;
        // The delay replaces the interval for the first firing only. With delay 2 and interval 0.5
        // a timer first fires after 2 seconds, then every 0.5; with no delay the first firing
        // waits one interval.
        const float due = entry->timesFired == 0 && entry->delay > 0.0f ? entry->delay : entry->interval;
        if (entry->elapsed < due)
            continue;
        const float elapsed = entry->elapsed;
        // The excess is not carried over. With interval 0.5 and steps of 0.2 it fires on the third
        // step, passes 0.6 and starts again from 0.
        entry->elapsed = 0.0f;
        ++entry->timesFired;
        // repeat 2 gives three firings: the third makes timesFired 3. Marking it dead before the
        // call lets the last callback schedule the same key as a fresh timer.
        if (entry->repeat != kRepeatForever && entry->timesFired > entry->repeat)
            entry->dead = true;
        // Copied: the callback may unschedule and reschedule its own key.
        Callback callback = entry->callback;
        Ref* target = entry->target;
        target->retain();
        callback(elapsed);
        target->release();
    }
    updating_ = false;
    sweep();
}

void Scheduler::sweep()
{
    auto sweepDead = [](auto& entries) {
        // A partition keeps the dead pointers intact at the tail so they can be deleted, which
        // remove_if would not promise. It must be stable, as timers fire in list order.
        auto live = std::stable_partition(entries.begin(), entries.end(), [](auto* e) { return !e->dead; });
        for (auto it = live; it != entries.end(); ++it)
            delete *it;
        entries.erase(live, entries.end());
    };
    sweepDead(updates_);
    sweepDead(pendingUpdates_);
    sweepDead(timers_);
    // The dead are already gone from this list, so only live additions are merged.
    for (UpdateEntry* entry : pendingUpdates_)
        insertUpdate(entry);
    pendingUpdates_.clear();
}

} // namespace engine
