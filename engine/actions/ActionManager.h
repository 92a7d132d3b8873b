#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs actions on their targets. Retains each action while it runs; a callback inside an
// action may stop actions or remove (and clean up) its own node safely.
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
    Entry* current_ = nullptr;
    Entry* find(const Node* target) const;
};

} // namespace engine
