// The four puzzle files of the build, read through the game's reader and checked with the
// plain backtracking counter: count, one solution each, givens that agree with it, symmetry,
// no repeated solution; and each puzzle graded at its file's level.
#include "tools/puzzlegen/level.hpp"
#include "tools/puzzlegen/tests/puzzle_file_rows.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

using namespace puzzlegen;

// Loads one puzzle file per test, chosen by the parameter, which serves as both the file's number
// and its Level. SetUp finds the file and reads all its records, and the two tests then walk them,
// one for form and uniqueness, the other for grading. A fatal failure in SetUp keeps the test body
// from running.
class GeneratedFile : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        path_ = std::string(VELMORA_DATA_DIR) + "/" + std::to_string(GetParam()) + ".dat";
        ASSERT_TRUE(std::filesystem::exists(path_)) << path_;
        size_ = std::filesystem::file_size(path_);
        // read_records appends "data/<type>.dat" itself and so takes the parent folder, which it
        // also makes the working directory.
        records_ = plain::read_records(std::filesystem::path(VELMORA_DATA_DIR).parent_path().string(), GetParam(), &count_);
    }

    std::string path_;
    std::uintmax_t size_ = 0;
    std::uint32_t count_ = 0;
    std::vector<plain::PuzzleRecord> records_;
};

// fits skips the cell it is asked about, so a filled grid can be checked in place, digit by digit.
bool valid_grid(plain::Cells const& s)
{
    for (int cell = 0; cell < 81; ++cell) {
        if (s[cell] < 1 || s[cell] > 9 || !plain::fits(s, cell, s[cell])) return false;
    }
    return true;
}

TEST_P(GeneratedFile, HoldsAThousandDistinctUniquePuzzles)
{
    EXPECT_GE(count_, 1000u);
    // A header of 12 bytes, then 81 givens and 81 solution digits per record: 1000 puzzles take
    // 162012 bytes.
    EXPECT_EQ(size_, 12 + 162 * std::uintmax_t(count_));
    ASSERT_EQ(records_.size(), count_);
    std::set<plain::Cells> solutions;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        auto const& r = records_[i];
        ASSERT_TRUE(valid_grid(r.solution)) << path_ << " record " << i;
        for (int cell = 0; cell < 81; ++cell) {
            ASSERT_LE(r.givens[cell], 9) << path_ << " record " << i;
            ASSERT_TRUE(r.givens[cell] == 0 || r.givens[cell] == r.solution[cell]) << path_ << " record " << i;
            // Cell 80 - cell is the same place after a half turn: 0 pairs with 80, and the centre
            // 40 with itself.
            ASSERT_EQ(r.givens[cell] == 0, r.givens[80 - cell] == 0) << path_ << " record " << i << " cell " << cell;
        }
        plain::Cells found{};
        // A limit of 2 is enough to tell one solution from several.
        ASSERT_EQ(plain::count(r.givens, 2, &found), 1) << path_ << " record " << i;
        ASSERT_EQ(found, r.solution) << path_ << " record " << i;
        solutions.insert(r.solution);
    }
    EXPECT_EQ(solutions.size(), records_.size()) << path_;
}

TEST_P(GeneratedFile, GradesEveryPuzzleAtItsLevel)
{
    Level level = Level(GetParam());
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Grid givens = records_[i].givens;
        // The cap is that of the file's own level, so harder techniques stay out of the grade.
        Grade g = grade(givens, rules_of(level).cap);
        ASSERT_TRUE(belongs_to(level, g, count_givens(givens))) << path_ << " record " << i;
    }
}

// Range leaves out its end, so the parameters run from 0 to level_count - 1.
INSTANTIATE_TEST_SUITE_P(Levels, GeneratedFile, ::testing::Range(0, level_count),
                         [](auto const& info) { return std::string(name_of(Level(info.param))); });

}  // namespace
