// Making the puzzles of one level on several threads, with the same result for any number.
#pragma once

#include "tools/puzzlegen/maker.hpp"

#include <vector>

namespace puzzlegen {

struct LevelRun {
    std::vector<Puzzle> puzzles;  // count of them (fewer only when the attempts ran out), no two with the same solution
    long attempts = 0;            // seeds tried
    long made = 0;                // attempts that ended in the level
    double thread_seconds = 0;    // processor time of the threads spent on the attempts, added up
};

// Attempt i uses a seed drawn from (seed, level, i); the puzzles are those of the first
// successful attempts in the order of i, so the threads only change how fast they come.
LevelRun make_level(Level level, int count, std::uint64_t seed, int threads);

}  // namespace puzzlegen
