/*
 * Builds projection and model matrices for GL and multiplies them. In a product the right-hand
 * matrix acts on a point first, the reverse of AffineTransform::concat, so a projection goes on
 * the left.
 */
#pragma once

#include "engine/math/AffineTransform.h"

namespace engine {

// Column-major 4x4 matrix, as GL expects it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Maps left..right and bottom..top to -1..1: with 0 and 800, x = 800 gives 2 - 1 = 1. Opposite
    // edges must differ, or the divisions are by zero.
    static Mat4 orthographic(float left, float right, float bottom, float top)
    {
        Mat4 r;
        r.m[0] = 2.0f / (right - left);
        r.m[5] = 2.0f / (top - bottom);
        r.m[10] = -1.0f;
        r.m[12] = -(right + left) / (right - left);
        r.m[13] = -(top + bottom) / (top - bottom);
        return r;
    }
    static Mat4 fromAffine(const AffineTransform& t)
    {
        Mat4 r;
        r.m[0] = t.a;
        r.m[1] = t.b;
        r.m[4] = t.c;
        r.m[5] = t.d;
        r.m[12] = t.tx;
        r.m[13] = t.ty;
        return r;
    }
    Mat4 operator*(const Mat4& o) const
    {
        Mat4 r;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                    sum += m[k * 4 + row] * o.m[col * 4 + k];
                r.m[col * 4 + row] = sum;
            }
        return r;
    }
};

} // namespace engine
