#pragma once

#include "engine/nodes/Scene.h"

#include <utility>

// A new engine scene holding one new T, built by T's constructor; the scene keeps the only
// reference.
template <typename T, typename... Args>
engine::Scene* sceneHolding(Args&&... args)
{
    engine::Scene* scene = engine::Scene::create();
    T* layer = new T(std::forward<Args>(args)...);
    scene->addChild(layer);
    layer->release();
    return scene;
}
