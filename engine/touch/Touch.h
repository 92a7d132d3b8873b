#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// One finger (or the mouse, id 0). Locations in points, origin bottom-left, y up; the view
// location is the same point in the window's top-left, y-down space.
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location, float viewHeight);

    int getID() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    const Vec2& getStartLocation() const { return startLocation_; }
    Vec2 getLocationInView() const { return Vec2(location_.x, viewHeight_ - location_.y); }

    // A new location: the current one becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int id_;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
    float viewHeight_;
};

} // namespace engine
