// The writer's bytes, read back by the independent reader, and a write that cannot happen.
#include "tools/puzzlegen/puzzle_file.hpp"
#include "tools/puzzlegen/tests/puzzle_file_rows.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace puzzlegen;

// Gives each test its own directory, deleted with all its contents when the object goes out of
// scope. One test writes two puzzles there and reads them back through the game's reader; the
// other writes to a folder that does not exist. The path is empty when the directory could not be
// made, so the tests assert on it first.
class TempDir {
public:
    TempDir()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "puzzlegen-test-XXXXXX").string();
        // mkdtemp puts the final name into tmpl itself, which is why tmpl is read only after the
        // call.
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : "";
    }
    ~TempDir()
    {
        // With an error code, a failed removal is not thrown out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path const& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(PuzzleFile, WritesHeaderAndRecordsRowByRow)
{
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    std::vector<Puzzle> puzzles(2);
    puzzles[0].givens = from_text("5........9");
    puzzles[0].solution.fill(7);
    puzzles[1].givens = from_text("........1");
    puzzles[1].solution.fill(3);
    // read_records looks for "data/2.dat" below the folder it is given, so both names are fixed.
    std::filesystem::create_directory(dir.path() / "data");
    std::string path = (dir.path() / "data" / "2.dat").string();
    ASSERT_TRUE(write_puzzle_file(path, puzzles));

    EXPECT_EQ(std::filesystem::file_size(path), 12u + 2 * 162);
    std::uint32_t count = 0;
    auto records = plain::read_records(dir.path().string(), 2, &count);
    EXPECT_EQ(count, 2u);
    ASSERT_EQ(records.size(), 2u);
    // The top-left cell, then the first cell of the second row.
    EXPECT_EQ(records[0].givens[0], 5);
    // Text position 9 is row 1, column 0; with rows and columns swapped the 9 would turn up at
    // index 1.
    EXPECT_EQ(records[0].givens[9], 9);
    EXPECT_EQ(records[0].solution[80], 7);
    EXPECT_EQ(records[1].givens[8], 1);
    EXPECT_EQ(records[1].solution[0], 3);
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "data"), {}), 1);
}

TEST(PuzzleFile, FailsWithoutLeavingAFile)
{
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    std::string path = (dir.path() / "missing" / "0.dat").string();
    EXPECT_FALSE(write_puzzle_file(path, std::vector<Puzzle>(1)));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
