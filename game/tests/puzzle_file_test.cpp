// Puzzle files: header and count, the cell order of a record, short and damaged files, the start-up check.
#include "game/puzzle_file.hpp"

#include "game/tests/test_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game_testing::hex;
using game_testing::u32;
using game_testing::ScopedWorkDir;
using game_testing::write_file;

std::string const magic = hex("3B F7 CB C8");

// A record whose puzzle bytes are all `fill`, with the solution byte k being k mod 9 + 1.
std::string record(char fill)
{
    std::string r(PuzFile::cells, fill);
    for (int k = 0; k < PuzFile::cells; ++k) r += static_cast<char>(k % 9 + 1);
    return r;
}

// Writes data/<type>.dat below the working directory.
void write_puzzles(int type, std::string const& bytes)
{
    fs::create_directories("data");
    write_file(PuzFile::filename(type), bytes);
}

TEST(PuzFile, CountComesFromAHeaderWithTheMagic)
{
    std::string flipped = magic;
    flipped[0] ^= 0x10;
    struct Case {
        char const* what;
        std::string bytes;
        std::uint32_t want_count;
        PuzFile::Status want_status;
    };
    Case const cases[] = {
        {"two records", magic + u32(0) + u32(2) + record(0) + record(1), 2, PuzFile::Status::ok},
        {"no records", magic + u32(0) + u32(0), 0, PuzFile::Status::ok},
        {"one record, count not checked against the size", magic + u32(7) + u32(5) + record(0), 5,
         PuzFile::Status::ok},
        {"magic off by one bit", flipped + u32(0) + u32(2) + record(0) + record(1), 0, PuzFile::Status::foreign},
        {"shorter than the magic", magic.substr(0, 3), 0, PuzFile::Status::foreign},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedWorkDir work;
        write_puzzles(1, c.bytes);
        PuzFile const puz(1);
        EXPECT_EQ(puz.count(), c.want_count);
        EXPECT_EQ(puz.status(), c.want_status);
    }
    ScopedWorkDir work;
    PuzFile missing(0);
    EXPECT_EQ(missing.count(), 0u);
    EXPECT_EQ(missing.status(), PuzFile::Status::missing);
    auto rec = missing.get_puz(0);
    EXPECT_EQ(rec->puzzle[0], 0);
}

TEST(PuzFile, RecordBytesRunByRowsAndLandByColumns)
{
    ScopedWorkDir work;
    std::string first = record(0);
    first[0] = 5;   // cell (0, 0)
    first[8] = 3;   // cell (8, 0), end of the first row
    first[9] = 9;   // cell (0, 1), first cell of the second row
    first[80] = 7;  // cell (8, 8)
    std::string second = record(0);
    second[0] = 4;
    std::string const file = magic + u32(0) + u32(2) + first + second;
    ASSERT_EQ(file.find(second), 174u);
    write_puzzles(3, file);

    PuzFile puz(3);
    auto r0 = puz.get_puz(0);
    EXPECT_EQ(r0->index, 0);
    struct Cell {
        int x, y, want;
    };
    for (Cell c : {Cell{0, 0, 5}, Cell{8, 0, 3}, Cell{0, 1, 9}, Cell{8, 8, 7}, Cell{1, 0, 0}}) {
        EXPECT_EQ(r0->puzzle[9 * c.x + c.y], c.want) << "cell " << c.x << "," << c.y;
    }
    // The solution's byte k holds k mod 9 + 1: the column number plus one, in every row.
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) EXPECT_EQ(r0->solution[9 * x + y], x + 1) << x << "," << y;
    }
    auto r1 = puz.get_puz(1);
    EXPECT_EQ(r1->index, 1);
    EXPECT_EQ(r1->puzzle[0], 4);
    // Records are read in any order, each from its own offset.
    EXPECT_EQ(puz.get_puz(0)->puzzle[1], 9);
}

TEST(PuzFile, MissingBytesAndDamagedDigitsAreEmptyCells)
{
    ScopedWorkDir work;
    std::string damaged = record(0);
    damaged[0] = 9;
    damaged[1] = 10;
    damaged[2] = static_cast<char>(255);
    // Three records claimed; the third is cut after its tenth byte and the fourth is absent.
    write_puzzles(2, magic + u32(0) + u32(4) + damaged + record(6) + record(2).substr(0, 10));
    PuzFile puz(2);

    auto d = puz.get_puz(0);
    EXPECT_EQ(d->puzzle[0], 9);
    EXPECT_EQ(d->puzzle[9], 0);
    EXPECT_EQ(d->puzzle[18], 0);

    auto cut = puz.get_puz(2);
    for (int k = 0; k < PuzFile::cells; ++k) {
        int const want = k < 10 ? 2 : 0;
        EXPECT_EQ(cut->puzzle[9 * (k % 9) + k / 9], want) << "byte " << k;
        EXPECT_EQ(cut->solution[k], 0);
    }
    auto beyond = puz.get_puz(3);
    EXPECT_EQ(beyond->index, 3);
    for (int k = 0; k < PuzFile::cells; ++k) EXPECT_EQ(beyond->puzzle[k] + beyond->solution[k], 0);
}

TEST(PuzzleFileCheck, NamesEveryFileThatCannotDeal)
{
    std::string const good = magic + u32(0) + u32(1) + record(1);
    struct Case {
        char const* what;
        std::vector<std::string> files;  // data/0.dat to data/3.dat; "-" for none
        std::string want;
    };
    Case const cases[] = {
        {"all four deal", {good, good, good, good}, ""},
        {"missing", {good, "-", good, good},
         "cannot open the puzzle file data/1.dat: No such file or directory"},
        {"foreign", {good, good, "PK\3\4 not puzzles", good},
         "data/2.dat is not a puzzle file (its magic number is wrong)"},
        {"no records", {good, good, good, magic + u32(0) + u32(0)}, "the puzzle file data/3.dat holds no puzzles"},
        {"two at once", {"-", good, good, magic + u32(0) + u32(0)},
         "cannot open the puzzle file data/0.dat: No such file or directory\n"
         "the puzzle file data/3.dat holds no puzzles"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedWorkDir work;
        fs::create_directories("data");
        for (int type = 0; type < 4; ++type) {
            if (c.files[type] != "-") write_puzzles(type, c.files[type]);
        }
        EXPECT_EQ(check_puzzle_files(), c.want);
    }
}

}  // namespace
