#pragma once
// Rotation and transform matrices of the scene tree.
// Euler angles are in degrees and applied in the order Z, then X, then Y (R = Ry * Rx * Rz); a positive
// Z angle turns the x axis towards the y axis (counter-clockwise on screen, y up).
#include "engine/core/Math.h"

namespace engine {

// 3x3 rotation, row-major: m[row * 3 + col].
struct Mat3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    static Mat3 FromEulerDegrees(Vec3 euler);
    // Euler angles of a pure rotation, each in [0, 360).
    Vec3 ToEulerDegrees() const;
    Mat3 Transposed() const;
    Mat3 operator*(const Mat3& o) const;
    Vec3 operator*(Vec3 v) const;
    float at(int row, int col) const { return m[row * 3 + col]; }
};

// Affine transform, column-major like the GPU expects: m[col * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 TRS(Vec3 translation, const Mat3& rotation, Vec3 scale);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    // Inverse of an affine matrix; a singular one (zero scale) gives the inverse translation only.
    Mat4 InverseAffine() const;
    Vec3 translation() const { return {m[12], m[13], m[14]}; }
    float at(int row, int col) const { return m[col * 4 + row]; }
};

// Wraps an angle into [0, 360); values a hair below 360 read as 0.
float NormalizeDegrees(float degrees);

} // namespace engine
