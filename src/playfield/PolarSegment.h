#pragma once

#include "src/playfield/PolarPoint.h"
#include "src/playfield/Segment.h"

// A segment between two plate-centred polar points; of direction only the angle is used.
struct PolarSegment {
    // Room-frame direction of end - start, in [0, 2*pi).
    void calculateDirection();
    // Law of cosines on the two angles; rotations are ignored.
    void calculateLength();
    void rotate(float angle);
    Segment toCartesianSegment() const;
    Segment toCartesianWithoutRotation() const;

    PolarPoint start;
    PolarPoint end;
    PolarPoint direction;
    float length = 0.0f;
};
