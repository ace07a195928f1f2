#pragma once
// Checks shared by several test programs: vectors equal within a tolerance, images equal byte for byte.
// Each test passes its own tolerance, as the precision it can expect differs from check to check.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace testsupport {

inline void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, float tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The same size and the same bytes in every pixel.
inline bool SameBytes(const engine::Image& a, const engine::Image& b) {
    return a.width() == b.width() && a.height() == b.height() && std::ranges::equal(a.pixels(), b.pixels());
}

} // namespace testsupport
