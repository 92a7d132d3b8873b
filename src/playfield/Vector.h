#pragma once

// A 2-D direction or displacement in room units. The cached fields are refreshed only by the
// calculate operations, so callers keep a fixed order after changing x and y.
struct Vector {
    static constexpr float kEpsilon = 1.1920929e-7f;
    static constexpr double kPi = 3.141592653589793;

    Vector() = default;
    Vector(float px, float py) : x(px), y(py) {}

    // Below kEpsilon the vector becomes (1, 0); the length found is kept either way.
    void normalize();
    void calculateLength();
    void calculateLengthSquare();
    // Both expect a unit vector: [0, 360) and [0, 2*pi) counter-clockwise from +x.
    void calculateAngleInDegree();
    void calculateAngleInRadian();
    void rotateClockWise(float angle);

    // Polar angle of the unit vector (ux, uy), shared with the other geometry types.
    static float polarAngleInRadian(float ux, float uy);
    static float polarAngleInDegree(float ux, float uy);

    float x = 1.0f;
    float y = 0.0f;
    float angleInDegree = 0.0f;
    float angleInRadian = 0.0f;
    float length = 0.0f;
    float lengthSquare = 0.0f;
};
