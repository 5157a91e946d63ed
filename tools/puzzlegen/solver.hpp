// The exact solver: counts the solutions of a grid by propagation and search.
#pragma once

#include "tools/puzzlegen/grid.hpp"
#include "tools/puzzlegen/rng.hpp"

namespace puzzlegen {

// Counts the solutions of puzzle, stopping at limit. When solution is given and at least one
// solution exists, it receives the first one found. A grid whose givens already clash has none.
int count_solutions(Grid const& puzzle, int limit, Grid* solution = nullptr);

// A solved grid drawn at random: the search tries the digits of each cell in a random order.
Grid random_solution(Rng& rng);

}  // namespace puzzlegen
