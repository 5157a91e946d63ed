// Puzzle files: header and count, the cell order of a record, short and damaged files, the start-up check.
#include "game/puzzle_file.hpp"

#include "game/tests/test_files.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game_testing::hex;
using game_testing::u32;
using game_testing::ScopedWorkDir;
using game_testing::write_file;

// Given as raw bytes, separate from the reader's own constant, so a change to either one shows up
// as a failing test.
std::string const magic = hex("3B F7 CB C8");

// A record whose puzzle bytes are all `fill`, with the solution byte k being k mod 9 + 1.
std::string record(char fill)
{
    // Cells are in file order here: 81 puzzle bytes, then 81 solution bytes, 162 in all. Every
    // solution row reads 1 to 9, so the columns repeat digits. That is enough for the reader
    // tests, but a record that has to pass check_puzzle_files() comes from playable_record().
    std::string r(PuzFile::cells, fill);
    for (int k = 0; k < PuzFile::cells; ++k) r += static_cast<char>(k % 9 + 1);
    return r;
}

// Writes data/<type>.dat below the working directory.
void write_puzzles(int type, std::string const& bytes)
{
    // Does nothing if the folder already exists, so a test may write several files in turn.
    fs::create_directories("data");
    write_file(PuzFile::filename(type), bytes);
}

TEST(PuzFile, CountComesFromAHeaderWithTheMagic)
{
    // Flipping one bit turns the first byte 3B into 2B; the count behind it still says 2, yet the
    // reader must report 0.
    std::string flipped = magic;
    flipped[0] ^= 0x10;
    struct Case {
        char const* what;
        std::string bytes;
        std::uint32_t want_count;
        PuzFile::Status want_status;
    };
    // The header is 12 bytes: the magic, a second field and the count. The third case puts 7 in
    // the second field and claims five records while holding one, and the status is still ok:
    // PuzFile reports the count as written, and matching it to the size is left to
    // check_puzzle_files().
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
        // Must come before the write and the read, because both use a path relative to the working
        // directory.
        ScopedWorkDir work;
        write_puzzles(1, c.bytes);
        PuzFile const puz(1);
        EXPECT_EQ(puz.count(), c.want_count);
        EXPECT_EQ(puz.status(), c.want_status);
    }
    ScopedWorkDir work;
    // With no file, get_puz() still hands out a record that can be dereferenced, with its first
    // cell empty.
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
    // The 12 header bytes plus one record of 162 give 174, which pins the layout before the reader
    // is tried on it.
    ASSERT_EQ(file.find(second), 174u);
    write_puzzles(3, file);

    PuzFile puz(3);
    auto r0 = puz.get_puz(0);
    EXPECT_EQ(r0->index, 0);
    struct Cell {
        int x, y, want;
    };
    // File byte k is column k % 9, row k / 9, while the array index is 9 * x + y. So byte 8 lands
    // at index 72 and byte 9 at index 1; a reader that copied the bytes straight through would
    // fail on both.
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
    // Bytes 0, 1 and 2 are the cells (0, 0), (1, 0) and (2, 0), found at array indexes 0, 9 and
    // 18. The 9 is the largest digit and stays; 10 is just past it, and 255 is negative where char
    // is signed, so both ends of the range are tried.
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
    // The ten bytes present are the whole first row and cell (0, 1), so k = 9 is checked at index
    // 1. The cut falls inside the puzzle half, which leaves the whole solution empty.
    for (int k = 0; k < PuzFile::cells; ++k) {
        int const want = k < 10 ? 2 : 0;
        EXPECT_EQ(cut->puzzle[9 * (k % 9) + k / 9], want) << "byte " << k;
        EXPECT_EQ(cut->solution[k], 0);
    }
    auto beyond = puz.get_puz(3);
    EXPECT_EQ(beyond->index, 3);
    for (int k = 0; k < PuzFile::cells; ++k) EXPECT_EQ(beyond->puzzle[k] + beyond->solution[k], 0);
}

// A solved grid row by row, and a puzzle of it: every third cell given.
std::string solved_grid()
{
    std::string g;
    for (int row = 0; row < 9; ++row) {
        // Each row shifts the one above by 3, which keeps a box free of repeats, and row / 3 adds
        // one more per band, which keeps the columns free. Rows 0 to 3 start with 1, 4, 7 and 2.
        for (int col = 0; col < 9; ++col) g += static_cast<char>((row * 3 + row / 3 + col) % 9 + 1);
    }
    return g;
}

std::string playable_record()
{
    std::string puzzle = solved_grid();
    // Since 9 is divisible by 3, the givens are columns 0, 3 and 6 of every row, 27 in all, and
    // each agrees with the solution appended below.
    for (int k = 0; k < PuzFile::cells; ++k) {
        if (k % 3 != 0) puzzle[k] = 0;
    }
    return puzzle + solved_grid();
}

TEST(PuzzleFileCheck, NamesEveryFileThatCannotDeal)
{
    std::string const good = magic + u32(0) + u32(1) + playable_record();
    struct Case {
        char const* what;
        std::vector<std::string> files;  // data/0.dat to data/3.dat; "-" for none, "fifo", "folder"
        std::string want;
    };
    // An empty result means that all four files can deal. Otherwise there is one line per bad
    // file, in order of type, with a newline between lines and none at the end.
    Case const cases[] = {
        {"all four deal", {good, good, good, good}, ""},
        {"missing", {good, "-", good, good},
         "cannot open the puzzle file data/1.dat: No such file or directory"},
        // A FIFO with no writer would hold the open for ever.
        {"a FIFO", {good, "fifo", good, good}, "cannot open the puzzle file data/1.dat: it is not a regular file"},
        {"a folder", {good, good, "folder", good}, "cannot open the puzzle file data/2.dat: it is not a regular file"},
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
        // Made up front because mkfifo() and create_directory() do not create a missing parent
        // folder.
        fs::create_directories("data");
        for (int type = 0; type < 4; ++type) {
            std::string const& file = c.files[type];
            if (file == "fifo") {
                ASSERT_EQ(::mkfifo(PuzFile::filename(type).c_str(), 0600), 0);
            } else if (file == "folder") {
                fs::create_directory(PuzFile::filename(type));
            } else if (file != "-") {
                write_puzzles(type, file);
            }
        }
        EXPECT_EQ(check_puzzle_files(), c.want);
    }
}

TEST(PuzzleFileCheck, RefusesAFileThatDoesNotHoldItsCountOrARecordThatCannotBeWon)
{
    std::string const header = magic + u32(0);
    std::string const rec = playable_record();
    std::string const solution = solved_grid();  // row 1 runs 1 to 9, column 1 1, 4, 7, 2, ...
    // A record of these givens (byte index, digit) over a solution.
    auto givens = [](std::vector<std::pair<int, int>> const& cells, std::string const& solved) {
        // Built with an explicit length, as zero bytes are the empty cells.
        std::string puzzle(PuzFile::cells, '\0');
        for (auto [k, d] : cells) puzzle[k] = static_cast<char>(d);
        return puzzle + solved;
    };
    // Both damaged solutions are used with no givens, so that nothing but the solution can be
    // reported.
    std::string zero_in_solution = solution;
    zero_in_solution[5] = 0;
    std::string repeat_in_solution = solution;
    repeat_in_solution[1] = solution[0];
    struct Case {
        char const* what;
        std::string bytes;
        std::string want;
    };
    // The size needed is 12 + 162 * count; for 2^32 - 1 records this exceeds 32 bits, so it has to
    // be computed in a wider type. Records are numbered from 0, but rows, columns and boxes from
    // 1: byte 27 is row 4, column 1. Only the first fault is named. Givens at bytes 0 and 1 share
    // a row and a box, and the second also disagrees with the solution's 2, yet the row is
    // reported.
    Case const cases[] = {
        {"the header alone", header + u32(1),
         "the puzzle file data/2.dat holds 12 bytes, but the count in its header, 1, needs 174"},
        {"cut inside a record", header + u32(2) + rec + rec.substr(0, 100),
         "the puzzle file data/2.dat holds 274 bytes, but the count in its header, 2, needs 336"},
        {"a count of 2^32 - 1", header + u32(0xFFFFFFFFu) + rec,
         "the puzzle file data/2.dat holds 174 bytes, but the count in its header, 4294967295, needs 695784701802"},
        {"more records than counted", header + u32(1) + rec + rec,
         "the puzzle file data/2.dat holds 336 bytes, but the count in its header, 1, needs 174"},
        {"two 1s in a row", header + u32(3) + rec + rec + givens({{0, 1}, {1, 1}}, solution),
         "data/2.dat, record 2: its givens hold two 1s in row 1"},
        {"two 1s in a column", header + u32(1) + givens({{0, 1}, {9, 1}}, solution),
         "data/2.dat, record 0: its givens hold two 1s in column 1"},
        {"two 1s in a box", header + u32(1) + givens({{0, 1}, {10, 1}}, solution),
         "data/2.dat, record 0: its givens hold two 1s in box 1"},
        {"a given not in the solution", header + u32(2) + givens({{27, 3}}, solution) + rec,
         "data/2.dat, record 0: its given 3 in row 4, column 1 disagrees with its stored solution's 2"},
        {"a solution with an empty cell", header + u32(1) + givens({}, zero_in_solution),
         "data/2.dat, record 0: its stored solution is not a filled grid"},
        {"a solution that breaks the rules", header + u32(1) + givens({}, repeat_in_solution),
         "data/2.dat, record 0: its stored solution holds two 1s in row 1"},
    };
    std::string const good = header + u32(1) + rec;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedWorkDir work;
        fs::create_directories("data");
        // The other three files are good, so the whole message must come from data/2.dat.
        for (int type = 0; type < 4; ++type) write_puzzles(type, type == 2 ? c.bytes : good);
        EXPECT_EQ(check_puzzle_files(), c.want);
    }
}

}  // namespace
