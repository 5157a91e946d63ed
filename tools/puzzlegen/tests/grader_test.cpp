// The grader on puzzles of every tier, on puzzles that logic cannot finish, and its count of
// the rounds in which the scan of the board found a single move.
#include "tools/puzzlegen/grader.hpp"

#include <gtest/gtest.h>

namespace {

using namespace puzzlegen;

Grid grid_of(std::initializer_list<std::pair<int, int>> givens)
{
    Grid g{};
    for (auto [cell, d] : givens) g[cell] = std::uint8_t(d);
    return g;
}

struct Case {
    char const* what;
    char const* puzzle;
    Tier needs;
};

// Made by this generator, one for each file.
Case const puzzles[] = {
    {"Easy", ".9.62..712.5......7..4895..6.97....4.5.9.2.6.3....62.8..8267..9......4.717..94.8.", Tier::Singles},
    {"Medium", "..34.95.7....5..2....7...1...2.6..5..685.194..1..3.6...2...7....3..4....7.96.52..", Tier::Singles},
    {"Difficult", "4..5......7..6....3.84..2.1.......156..8.3..724.......5.7..21.9....5..8......7..6",
     Tier::Intermediate},
    {"Expert", ".83....19.9...23.6...3..2....7.6...2.6.....7.8...3.1....2..4...6.58...2.13....64.", Tier::Advanced},
};

TEST(Grader, SolvesExactlyWhenItMayUseTheTierNeeded)
{
    for (auto const& c : puzzles) {
        Grid p = from_text(c.puzzle);
        for (Tier cap : {Tier::Singles, Tier::Intermediate, Tier::Advanced}) {
            EXPECT_EQ(grade(p, cap).solved, cap >= c.needs) << c.what << " with cap " << int(cap);
        }
        EXPECT_EQ(grade(p).hardest(), c.needs) << c.what;
    }
}

TEST(Grader, LeavesUnsolvedWhatLogicCannotFinish)
{
    Grid two_solutions{};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            int d = (r * 3 + r / 3 + c) % 9 + 1;
            two_solutions[r * 9 + c] = std::uint8_t(d > 2 ? d : 0);
        }
    }
    Grid wrong_digit = from_text(puzzles[3].puzzle);
    wrong_digit[0] = 4;
    Grid const cases[] = {two_solutions, wrong_digit, grid_of({{0, 5}, {8, 5}})};
    for (auto const& g : cases) EXPECT_FALSE(grade(g).solved) << to_text(g);
}

TEST(Grader, CountsRoundsWithASingleMove)
{
    // Only r3c3 can take the 1 of box 1, and nothing follows.
    Grade lone = grade(grid_of({{4, 1}, {16, 1}, {36, 1}, {64, 1}}));
    EXPECT_EQ(lone.lone_hidden_rounds, 1);
    EXPECT_EQ(lone.naked_rounds, 0);
    // r1c1 can hold nothing but 9, and no digit of any unit has one place only.
    Grade naked = grade(grid_of({{4, 1}, {5, 2}, {6, 3}, {36, 4}, {45, 5}, {54, 6}, {10, 7}, {20, 8}}));
    EXPECT_EQ(naked.lone_hidden_rounds, 0);
    EXPECT_EQ(naked.naked_rounds, 1);
    // The last empty cell leaves the solver no choice to find and is not counted.
    Grid last = from_text("493625871285173946761489532629738154854912763317546298548267319936851427172394685");
    last[40] = 0;
    Grade one_cell = grade(last);
    EXPECT_TRUE(one_cell.solved);
    EXPECT_EQ(one_cell.lone_hidden_rounds, 0);
}

}  // namespace
