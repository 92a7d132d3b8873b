#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs actions on their targets. Retains each action while it runs; a callback inside an
// action may stop actions or remove (and clean up) its own node safely. Targets are not
// owned: a node removes its actions before it is destroyed. An action added during update()
// takes its first step in the next update(). A removed action is stopped (Action::stop), also
// in the middle of its own step, so a composite ends there.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry;
    std::vector<Entry*> entries_;
    bool updating_ = false;
    Entry* find(const Node* target) const;
    void removeSlot(Entry* entry, size_t index);
    void sweep();
};

} // namespace engine
