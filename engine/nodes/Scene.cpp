#include "engine/nodes/Scene.h"

#include "engine/base/Director.h"

namespace engine {

Scene* Scene::create()
{
    return createAutoreleased<Scene>();
}

// Usable without init(): some scenes are only constructed.
Scene::Scene()
{
    anchorPoint_ = Vec2(0.5f, 0.5f);
    ignoreAnchorPointForPosition_ = true;
    contentSize_ = Director::sharedDirector()->getWinSize();
}

bool Scene::init()
{
    setContentSize(Director::sharedDirector()->getWinSize());
    return true;
}

} // namespace engine
