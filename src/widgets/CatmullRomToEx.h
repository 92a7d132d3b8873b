#pragma once

#include "engine/actions/CatmullRomTo.h"

// The engine's Catmull-Rom move under the game's own name.
class CatmullRomToEx : public engine::CatmullRomTo {
public:
    // Null when the action cannot be initialised.
    static CatmullRomToEx* create(float duration, const std::vector<engine::Vec2>& points);
    ~CatmullRomToEx() override;
};
