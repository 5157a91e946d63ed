// Made puzzles: one solution, symmetric givens, each in its own level and no other; and the
// same files for any number of threads.
#include "tools/puzzlegen/batch.hpp"
#include "tools/puzzlegen/solver.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace puzzlegen;

// Makes puzzles from fixed seeds and checks them with the solver and the grader, then checks that
// equal seeds give equal results, whatever the number of threads. A seed may yield no puzzle, so
// the tests that call make_puzzle in a loop move on to the next seed.
TEST(Maker, EachLevelMakesPuzzlesOfThatLevelOnly)
{
    for (int l = 0; l < level_count; ++l) {
        Level level = Level(l);
        int made = 0;
        for (std::uint64_t seed = 1; seed <= 40 && made < 5; ++seed) {
            std::optional<Puzzle> p = make_puzzle(level, seed);
            if (!p) continue;
            ++made;
            Grid solution{};
            EXPECT_EQ(count_solutions(p->givens, 2, &solution), 1) << name_of(level);
            EXPECT_EQ(solution, p->solution) << name_of(level);
            EXPECT_TRUE(is_valid_solution(p->solution));
            EXPECT_TRUE(agrees_with(p->givens, p->solution));
            EXPECT_TRUE(is_symmetric(p->givens)) << to_text(p->givens);
            int givens = count_givens(p->givens);
            for (int other = 0; other < level_count; ++other) {
                // The grade depends on the cap, so the puzzle is graded anew under the rules of
                // each level before that level judges it.
                Grade g = grade(p->givens, rules_of(Level(other)).cap);
                EXPECT_EQ(belongs_to(Level(other), g, givens), other == l)
                    << name_of(level) << " puzzle judged for " << name_of(Level(other)) << ": " << to_text(p->givens);
            }
        }
        EXPECT_EQ(made, 5) << name_of(level);
    }
}

TEST(Maker, FollowsItsSeed)
{
    std::optional<Puzzle> a, b;
    std::uint64_t seed = 1;
    for (; !a; ++seed) a = make_puzzle(Level::Expert, seed);
    // The loop steps the seed once more after its success: a puzzle made from seed 3 leaves seed
    // at 4.
    b = make_puzzle(Level::Expert, seed - 1);
    ASSERT_TRUE(b);
    EXPECT_EQ(a->givens, b->givens);
    EXPECT_NE(make_puzzle(Level::Easy, 1)->solution, make_puzzle(Level::Easy, 2)->solution);
}

TEST(Maker, ThreadsChangeNothingButTheSpeed)
{
    // The two runs differ only in the last argument, the number of threads.
    LevelRun one = make_level(Level::Expert, 24, 5, 1);
    LevelRun four = make_level(Level::Expert, 24, 5, 4);
    ASSERT_EQ(one.puzzles.size(), 24u);
    ASSERT_EQ(four.puzzles.size(), 24u);
    std::set<Grid> solutions;
    for (std::size_t i = 0; i < one.puzzles.size(); ++i) {
        // Comparing index by index demands the same puzzles in the same order, not merely the same
        // set.
        EXPECT_EQ(one.puzzles[i].givens, four.puzzles[i].givens) << i;
        solutions.insert(one.puzzles[i].solution);
    }
    EXPECT_EQ(solutions.size(), 24u);
}

}  // namespace
