/*
 * Normalises vectors and converts between components and polar angles; normalising comes first,
 * since acos needs x within [-1, 1].
 */
#include "src/playfield/Vector.h"

#include <cmath>

float Vector::polarAngleInRadian(float ux, float uy)
{
    float a = std::acos(ux);
    // acos covers only the upper half turn, so a negative y takes the mirrored angle: (0, -1)
    // gives 2*pi - pi/2 = 3*pi/2.
    if (uy < 0.0f) {
        return static_cast<float>(6.283185307179586 - a);
    }
    return a;
}

float Vector::polarAngleInDegree(float ux, float uy)
{
    double degrees = std::acos(ux) * 180.0 / kPi;
    if (uy < 0.0f) {
        degrees = 360.0 - degrees;
    }
    return static_cast<float>(degrees);
}

void Vector::normalize()
{
    length = std::sqrt(x * x + y * y);
    if (length < kEpsilon) {
        x = 1.0f;
        y = 0.0f;
    } else {
        x /= length;
        y /= length;
    }
}

void Vector::calculateLength()
{
    length = std::sqrt(x * x + y * y);
}

void Vector::calculateLengthSquare()
{
    lengthSquare = x * x + y * y;
}

void Vector::calculateAngleInDegree()
{
    angleInDegree = polarAngleInDegree(x, y);
}

void Vector::calculateAngleInRadian()
{
    angleInRadian = polarAngleInRadian(x, y);
}

// Turns the cached angle rather than x and y, so calculateAngleInRadian must have run; the result
// has length 1.
void Vector::rotateClockWise(float angle)
{
    angleInRadian -= angle;
    x = std::cos(angleInRadian);
    y = std::sin(angleInRadian);
    angleInDegree = static_cast<float>(angleInRadian * 180.0 / kPi);
}
