#include "engine/base/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

Director* Director::sharedDirector()
{
    // Never destroyed: nodes released at exit still reach the scheduler and action manager.
    static Director* director = new Director();
    return director;
}

Director::Director() : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()) {}

Director::~Director() = default;

} // namespace engine
