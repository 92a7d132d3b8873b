#pragma once

#include "engine/nodes/Layer.h"

#include <string>

// The base of the menu scenes. So far it shows the name of a screen that is not built yet.
class UIBaseScene : public engine::Layer {
public:
    UIBaseScene();
    ~UIBaseScene() override;

    bool isTouchEnabled_ = true;

protected:
    // Adds the "not built yet" backdrop naming this screen.
    void addPlaceholder(const std::string& name);
};
