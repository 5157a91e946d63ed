// Fractions held to 0.0-1.0: volumes, the effects quality and interpolation steps.
#pragma once

#include <algorithm>

namespace Kt {

// NaN passes through unchanged.
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace Kt
