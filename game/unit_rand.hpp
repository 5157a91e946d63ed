// The standard generator's draws as fractions, the way the game's effects and deal use them.
#pragma once

#include <cstdlib>

namespace game {

// rand() times 2^-31 in single precision: 0 to 1, both ends included, since the largest draw
// rounds up to 2^31.
inline float unit_rand() { return float(std::rand()) * 0x1p-31f; }

}  // namespace game
