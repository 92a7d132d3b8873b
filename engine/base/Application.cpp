/*
 * Keeps a process-wide pointer to the newest application object and forwards its frame interval to
 * the director.
 */
#include "engine/base/Application.h"

#include "engine/base/Director.h"

namespace engine {

namespace {
Application* sharedInstance = nullptr;
} // namespace

Application::Application()
{
    sharedInstance = this;
}

Application::~Application()
{
    // An older application destroyed after a newer one was constructed must leave the newer one's
    // pointer alone.
    if (sharedInstance == this)
        sharedInstance = nullptr;
}

Application* Application::sharedApplication()
{
    return sharedInstance;
}

void Application::setAnimationInterval(double interval)
{
    Director::sharedDirector()->setAnimationInterval(interval);
}

int Application::run()
{
    return applicationDidFinishLaunching() ? 0 : 1;
}

} // namespace engine
