// Making one puzzle of a level from a seed.
#pragma once

#include "tools/puzzlegen/level.hpp"

#include <cstdint>
#include <optional>

namespace puzzlegen {

struct Puzzle {
    Grid givens;
    Grid solution;
};

// Makes a puzzle of the level, or nothing when the seed's attempt ends outside it; the same
// seed gives the same answer. A random solved grid loses its givens in mirrored pairs, in random
// order, as long as the puzzle keeps one solution and stays within reach of the level; then
// pairs are exchanged, one removed for one restored, while that brings it no further from the
// level, until it belongs there or the exchanges run out.
std::optional<Puzzle> make_puzzle(Level level, std::uint64_t seed);

}  // namespace puzzlegen
