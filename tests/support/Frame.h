#pragma once
// The length of one frame in tests that step a world or a clock by hand: the game runs at 60 frames a second.

namespace testsupport {

constexpr float kFrame = 1.0f / 60.0f;

} // namespace testsupport
