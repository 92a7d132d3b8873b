#pragma once

#include "src/playfield/PlateCell.h"
#include "src/playfield/Vector.h"
#include "src/playfield/VortelGameRoom.h"

// A unit direction with its angles, as a flying shot carries it.
inline Vector unitDirection(float x, float y)
{
    Vector v(x, y);
    v.normalize();
    v.calculateAngleInRadian();
    v.calculateAngleInDegree();
    return v;
}

// Where a shot moving along `direction` first touches the ball of `cell`: two radii short of it.
inline engine::Vec2 contactPoint(const PlateCell* cell, const Vector& direction)
{
    const float reach = 2.0f * VortelGameRoom::kBallRadius;
    return cell->getPositionInRoom() - engine::Vec2(direction.x, direction.y) * reach;
}
