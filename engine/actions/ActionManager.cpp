/*
 * Keeps one entry per target and steps that target's actions in the order they were added. Actions
 * are retained from addAction() until removal, and started there at once. Callbacks may add or
 * remove during update(), so removal then only clears slots and targets, and sweep() compacts the
 * lists when the walk ends. Outside update(), a removal sweeps immediately.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

#include <algorithm>

namespace engine {

// Removed actions leave a null slot and a target whose last action goes is forgotten
// (target_ = nullptr); both are swept after the walk, so update() never loses its place.
struct ActionManager::Entry {
    Node* target = nullptr;
    std::vector<Action*> actions;
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    for (Entry* entry : entries_) {
        for (Action* action : entry->actions) {
            if (action)
                action->release();
        }
        delete entry;
    }
}

// Linear search; a forgotten entry no longer matches its old target, so adding to that target
// makes a new entry.
ActionManager::Entry* ActionManager::find(const Node* target) const
{
    for (Entry* entry : entries_) {
        if (entry->target == target)
            return entry;
    }
    return nullptr;
}

// The paused argument counts only when the target gets a new entry; an existing entry keeps its
// own state.
void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    Entry* entry = find(target);
    if (!entry) {
        entry = new Entry();
        entry->target = target;
        entry->paused = paused;
        entries_.push_back(entry);
    }
    action->retain();
    // Stored before it starts, so code run by startWithTarget() can already find the action.
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Entry* entry, size_t index)
{
    Action* action = entry->actions[index];
    // Clear the slot before stop(), so code that stop() runs cannot find and remove the same
    // action again.
    entry->actions[index] = nullptr;
    action->stop();
    // The step in progress holds its own reference, so this never frees a running action.
    action->release();
    bool empty = std::all_of(entry->actions.begin(), entry->actions.end(), [](Action* a) { return !a; });
    if (empty)
        entry->target = nullptr;
    // Outside update() this may delete the entry, so callers must not touch it after removeSlot()
    // returns.
    if (!updating_)
        sweep();
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    Entry* entry = find(action->getOriginalTarget());
    if (!entry)
        return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end())
        removeSlot(entry, static_cast<size_t>(it - entry->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeSlot(entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    // Detach the whole list first. Whatever stop() triggers then sees the target without these
    // actions, and the loop below walks a local vector that no other call can change.
    std::vector<Action*> actions;
    actions.swap(entry->actions);
    entry->target = nullptr;
    if (!updating_)
        sweep();
    for (Action* action : actions) {
        if (action) {
            action->stop();
            action->release();
        }
    }
}

void ActionManager::removeAllActions()
{
    // Copy the targets, because each removal may sweep entries_ and would upset a direct walk over
    // it.
    std::vector<Node*> targets;
    for (Entry* entry : entries_) {
        if (entry->target)
            targets.push_back(entry->target);
    }
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    Entry* entry = find(target);
    if (!entry)
        return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag)
            return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    Entry* entry = find(target);
    if (!entry)
        return 0;
    return static_cast<size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target)
{
    if (Entry* entry = find(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Entry* entry = find(target))
        entry->paused = false;
}

void ActionManager::update(float dt)
{
    updating_ = true;
    // Entries and actions added during the walk lie past these counts and wait for the next pass.
    size_t entryCount = entries_.size();
    for (size_t e = 0; e < entryCount; ++e) {
        // Entries are separate heap objects, so this pointer stays valid when a callback makes
        // entries_ grow.
        Entry* entry = entries_[e];
        size_t actionCount = entry->actions.size();
        // Target and pause state are checked again before each action, as the previous step may
        // have changed them. A cleared target also ends the loop before an emptied list is
        // indexed.
        for (size_t i = 0; i < actionCount && entry->target && !entry->paused; ++i) {
            Action* action = entry->actions[i];
            if (!action)
                continue;
            Node* target = entry->target;
            // The step may remove the action or release its node; these references keep both alive
            // until the checks below are over.
            target->retain();
            action->retain();
            action->step(dt);
            // Remove only if the slot still holds this action: the step may have cleared it or
            // emptied the list.
            if (i < entry->actions.size() && entry->actions[i] == action && action->isDone())
                removeSlot(entry, i);
            action->release();
            target->release();
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep()
{
    for (Entry* entry : entries_) {
        entry->actions.erase(std::remove(entry->actions.begin(), entry->actions.end(), nullptr), entry->actions.end());
    }
    // The partition keeps live entries in order and leaves the dead pointers intact at the tail,
    // where they can be deleted; std::remove_if would not guarantee that.
    auto dead =
        std::stable_partition(entries_.begin(), entries_.end(), [](Entry* entry) { return entry->target != nullptr; });
    for (auto it = dead; it != entries_.end(); ++it)
        delete *it;
    entries_.erase(dead, entries_.end());
}

} // namespace engine
