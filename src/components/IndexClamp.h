#pragma once
// The clamping every index switcher does: into 0 .. count - 1, and 0 when there is nothing to pick.
#include <algorithm>

inline int ClampIndex(int value, int count) {
    return std::max(0, std::min(value, count - 1));
}
