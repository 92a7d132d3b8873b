#pragma once

#include <memory>

namespace engine {

class ActionManager;
class Scheduler;

// The one director: owns the frame loop's services. Used on the rendering thread only.
class Director {
public:
    static Director* sharedDirector();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }

private:
    Director();
    ~Director();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
};

} // namespace engine
