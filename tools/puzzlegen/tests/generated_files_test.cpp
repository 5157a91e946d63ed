// The four puzzle files of the build, read with the test's own reader and checked with the
// plain backtracking counter: count, one solution each, givens that agree with it, symmetry,
// no repeated solution; and each puzzle graded at its file's level.
#include "tools/puzzlegen/level.hpp"
#include "tools/puzzlegen/tests/puzzle_file_reader.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace puzzlegen;

class GeneratedFile : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        path_ = std::string(VELMORA_DATA_DIR) + "/" + std::to_string(GetParam()) + ".dat";
        file_ = plain::read_puzzle_file(path_);
        ASSERT_TRUE(file_.opened) << path_;
    }

    std::string path_;
    plain::PuzzleFileContents file_;
};

bool valid_grid(plain::Cells const& s)
{
    for (int cell = 0; cell < 81; ++cell) {
        if (s[cell] < 1 || s[cell] > 9 || !plain::fits(s, cell, s[cell])) return false;
    }
    return true;
}

TEST_P(GeneratedFile, HoldsAThousandDistinctUniquePuzzles)
{
    EXPECT_EQ(file_.magic, 0x3BF7CBC8u);
    EXPECT_GE(file_.count, 1000u);
    EXPECT_EQ(file_.size, 12 + 162 * std::size_t(file_.count));
    ASSERT_EQ(file_.records.size(), file_.count);
    std::set<plain::Cells> solutions;
    for (std::size_t i = 0; i < file_.records.size(); ++i) {
        auto const& r = file_.records[i];
        ASSERT_TRUE(valid_grid(r.solution)) << path_ << " record " << i;
        for (int cell = 0; cell < 81; ++cell) {
            ASSERT_LE(r.givens[cell], 9) << path_ << " record " << i;
            ASSERT_TRUE(r.givens[cell] == 0 || r.givens[cell] == r.solution[cell]) << path_ << " record " << i;
            ASSERT_EQ(r.givens[cell] == 0, r.givens[80 - cell] == 0) << path_ << " record " << i << " cell " << cell;
        }
        plain::Cells found{};
        ASSERT_EQ(plain::count(r.givens, 2, &found), 1) << path_ << " record " << i;
        ASSERT_EQ(found, r.solution) << path_ << " record " << i;
        solutions.insert(r.solution);
    }
    EXPECT_EQ(solutions.size(), file_.records.size()) << path_;
}

TEST_P(GeneratedFile, GradesEveryPuzzleAtItsLevel)
{
    Level level = Level(GetParam());
    for (std::size_t i = 0; i < file_.records.size(); ++i) {
        Grid givens = file_.records[i].givens;
        Grade g = grade(givens, rules_of(level).cap);
        ASSERT_TRUE(belongs_to(level, g, count_givens(givens))) << path_ << " record " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GeneratedFile, ::testing::Range(0, level_count),
                         [](auto const& info) { return std::string(name_of(Level(info.param))); });

}  // namespace
