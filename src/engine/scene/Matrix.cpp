/*
 * Builds, combines and inverts the rotations and affine transforms from which nodes derive their
 * world placement. Angles become a Mat3, TRS joins it with scale and translation into a Mat4, and
 * products chain parent and child. InverseAffine and ToEulerDegrees lead back from world values to
 * local ones. Trigonometry and inversion run in double and are rounded to float at the end.
 */
#include "engine/scene/Matrix.h"

#include <cmath>

namespace engine {

namespace {
// Snaps the float noise of quarter turns (cos 90° = 6e-17) so that right angles are exact.
float Clean(double v) {
    if (std::fabs(v) < 1e-7)
        return 0.0f;
    if (std::fabs(v - 1.0) < 1e-7)
        return 1.0f;
    if (std::fabs(v + 1.0) < 1e-7)
        return -1.0f;
    return static_cast<float>(v);
}
} // namespace

float NormalizeDegrees(float degrees) {
    if (!std::isfinite(degrees))
        return 0.0f;
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below, while 450
    // gives 90.
    double d = std::fmod(static_cast<double>(degrees), 360.0);
    if (d < 0)
        d += 360.0;
    // Noise on either side of a full turn reads as 0: both 0.00005 and 359.99995 do.
    if (d >= 360.0 - 1e-4 || d < 1e-4)
        return 0.0f;
    return static_cast<float>(d);
}

Mat3 Mat3::FromEulerDegrees(Vec3 e) {
    const double x = e.x * (kPi / 180.0), y = e.y * (kPi / 180.0), z = e.z * (kPi / 180.0);
    const double cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y);
    const double cz = std::cos(z), sz = std::sin(z);
    Mat3 r;
    r.m[0] = Clean(cy * cz + sy * sx * sz);
    r.m[1] = Clean(-cy * sz + sy * sx * cz);
    r.m[2] = Clean(sy * cx);
    r.m[3] = Clean(cx * sz);
    r.m[4] = Clean(cx * cz);
    r.m[5] = Clean(-sx);
    r.m[6] = Clean(-sy * cz + cy * sx * sz);
    r.m[7] = Clean(sy * sz + cy * sx * cz);
    r.m[8] = Clean(cy * cx);
    return r;
}

Vec3 Mat3::ToEulerDegrees() const {
    const double toDeg = 180.0 / kPi;
    double sx = -at(1, 2);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    double x = std::asin(sx), y, z;
    // Within about 0.08 degrees of x = 90 or -90 the terms used for y and z shrink towards zero
    // and atan2 would return noise.
    if (std::fabs(sx) < 0.999999) {
        z = std::atan2(at(1, 0), at(1, 1));
        y = std::atan2(at(0, 2), at(2, 2));
    } else { // looking straight along y: only y + z (or y - z) is defined, keep z = 0
        z = 0;
        // At x = 90 these two entries are the sine and cosine of y - z, so angles (90, 50, 20)
        // come back as (90, 30, 0), which is the same rotation.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {NormalizeDegrees(static_cast<float>(x * toDeg)), NormalizeDegrees(static_cast<float>(y * toDeg)),
            NormalizeDegrees(static_cast<float>(z * toDeg))};
}

// For a pure rotation the transpose is the inverse, which is how Node undoes a parent's rotation.
Mat3 Mat3::Transposed() const {
    Mat3 t;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t.m[r * 3 + c] = m[c * 3 + r];
    return t;
}

// The right operand acts first: (a * b) * v equals a * (b * v).
Mat3 Mat3::operator*(const Mat3& o) const {
    Mat3 p;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.m[r * 3 + c] = m[r * 3] * o.m[c] + m[r * 3 + 1] * o.m[3 + c] + m[r * 3 + 2] * o.m[6 + c];
    return p;
}

Vec3 Mat3::operator*(Vec3 v) const {
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
            m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

Mat4 Mat4::TRS(Vec3 t, const Mat3& r, Vec3 s) {
    Mat4 out;
    const float sc[3] = {s.x, s.y, s.z};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            out.m[col * 4 + row] = r.at(row, col) * sc[col];
    out.m[12] = t.x;
    out.m[13] = t.y;
    out.m[14] = t.z;
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 p;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m[k * 4 + r] * o.m[c * 4 + k];
            p.m[c * 4 + r] = sum;
        }
    return p;
}

// Treats the point as having w = 1 and never divides by w, so the matrix must be affine.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation but still applies scale.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::InverseAffine() const {
    // Inverse of the 3x3 part by cofactors, in double for accuracy.
    const double a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const double d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const double g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const double A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const double det = a * A + b * B + c * C;
    Mat4 inv;
    // The determinant is the product of the scales for a TRS matrix, so a uniform scale of 0.001
    // (1e-9) is still inverted. Below the limit inv keeps its identity 3x3 part.
    if (std::fabs(det) < 1e-18) {
        inv.m[12] = -m[12];
        inv.m[13] = -m[13];
        inv.m[14] = -m[14];
        return inv;
    }
    const double k = 1.0 / det;
    const double r[3][3] = {{A * k, -(b * i - c * h) * k, (b * f - c * e) * k},
                            {B * k, (a * i - c * g) * k, -(a * f - c * d) * k},
                            {C * k, -(a * h - b * g) * k, (a * e - b * d) * k}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            inv.m[col * 4 + row] = static_cast<float>(r[row][col]);
    // The translation is undone after the 3x3 part, so it has to pass through that inverse too.
    // With scale 2 and translation 10 the result is scale 0.5 and translation -5, which takes 14
    // back to 2.
    for (int row = 0; row < 3; ++row) {
        inv.m[12 + row] = static_cast<float>(-(r[row][0] * m[12] + r[row][1] * m[13] + r[row][2] * m[14]));
    }
    return inv;
}

} // namespace engine
