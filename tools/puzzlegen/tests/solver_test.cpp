// The exact solver against grids whose number of solutions is known, and against the plain
// backtracking counter on many random puzzles.
#include "tools/puzzlegen/solver.hpp"
#include "tools/puzzlegen/tests/plain_counter.hpp"

#include <gtest/gtest.h>

namespace {

using namespace puzzlegen;

// A solved grid by the shifted-rows pattern.
Grid pattern_grid()
{
    Grid g{};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) g[r * 9 + c] = std::uint8_t((r * 3 + r / 3 + c) % 9 + 1);
    }
    return g;
}

Grid without_digits(Grid g, int up_to)
{
    for (auto& v : g) {
        if (v <= up_to) v = 0;
    }
    return g;
}

// A puzzle that this generator made for the Expert file, and its solution.
Grid const expert = from_text(".83....19.9...23.6...3..2....7.6...2.6.....7.8...3.1....2..4...6.58...2.13....64.");
Grid const expert_solution =
    from_text("283546719491782356756391284317465892569128473824937165972614538645873921138259647");

Grid with_cell(Grid g, int cell, int digit)
{
    g[cell] = std::uint8_t(digit);
    return g;
}

struct Case {
    char const* what;
    Grid grid;
    int limit;
    int solutions;
};

TEST(ExactSolver, CountsKnownGrids)
{
    Case const cases[] = {
        {"solved grid", pattern_grid(), 2, 1},
        {"generated puzzle", expert, 2, 1},
        {"empty grid, stops at the limit", Grid{}, 5, 5},
        // Only exchanging every 1 with every 2 refills the grid.
        {"digits 1 and 2 cleared", without_digits(pattern_grid(), 2), 100, 2},
        {"digits 1 to 3 cleared", without_digits(pattern_grid(), 3), 1000, 30},
        {"two 5s in the first row", with_cell(with_cell(Grid{}, 0, 5), 8, 5), 2, 0},
        {"two 5s in the first box", with_cell(with_cell(Grid{}, 0, 5), 20, 5), 2, 0},
        // Clashes with no peer: only the search shows that the puzzle has lost its solution.
        {"generated puzzle with a wrong digit", with_cell(expert, 0, 4), 2, 0},
        // Row 0 holds 1 to 8 and column 8 a 9: the last cell of row 0 has no digit left.
        {"cell without candidates", with_cell(from_text("12345678"), 5 * 9 + 8, 9), 2, 0},
    };
    for (auto const& c : cases) {
        Grid first{};
        EXPECT_EQ(count_solutions(c.grid, c.limit, &first), c.solutions) << c.what;
        if (c.solutions > 0) {
            EXPECT_TRUE(is_valid_solution(first)) << c.what;
            EXPECT_TRUE(agrees_with(c.grid, first)) << c.what;
        }
    }
}

TEST(ExactSolver, GivesTheSolutionOfAUniquePuzzle)
{
    Grid solution{};
    ASSERT_EQ(count_solutions(expert, 2, &solution), 1);
    EXPECT_EQ(solution, expert_solution);
}

TEST(ExactSolver, AgreesWithThePlainCounterOnRandomPuzzles)
{
    Rng rng(7);
    int unique = 0, several = 0, none = 0;
    for (int i = 0; i < 300; ++i) {
        Grid g = random_solution(rng);
        // 45 to 60 cells cleared: around where puzzles stop having one solution.
        int cleared = 45 + int(rng.below(16));
        for (int k = 0; k < cleared; ++k) g[rng.below(81)] = 0;
        // Every tenth puzzle gets a digit that may break it.
        if (i % 10 == 0) g[rng.below(81)] = std::uint8_t(1 + rng.below(9));
        plain::Cells plain_first{};
        Grid first{};
        int expected = plain::count(g, 3, &plain_first);
        ASSERT_EQ(count_solutions(g, 3, &first), expected) << to_text(g);
        if (expected == 1) {
            EXPECT_EQ(first, plain_first) << to_text(g);
        }
        (expected == 0 ? none : expected == 1 ? unique : several)++;
    }
    // The sample covers all three outcomes.
    EXPECT_GT(unique, 0);
    EXPECT_GT(several, 0);
    EXPECT_GT(none, 0);
}

TEST(RandomSolution, IsValidAndFollowsItsSeed)
{
    Rng a(11), b(11), c(12);
    Grid ga = random_solution(a);
    EXPECT_TRUE(is_valid_solution(ga));
    EXPECT_EQ(random_solution(b), ga);
    EXPECT_NE(random_solution(c), ga);
}

}  // namespace
