// The read-only puzzle files, one per difficulty, and the start-up check that they can deal.
#include "game/puzzle_file.hpp"

#include "engine/io/file_io.hpp"
#include "engine/to_string.hpp"
#include "game/player.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

PuzFile::PuzFile(int type)
{
    file_ = std::fopen(filename(type).c_str(), "rb");
    if (!file_) return;
    struct stat st;
    if (::fstat(::fileno(file_), &st) == 0) size_ = std::uint64_t(st.st_size);
    if (Kt::io::read_ui32(file_) != magic) {
        status_ = Status::foreign;
        return;
    }
    status_ = Status::ok;
    Kt::io::read_ui32(file_);  // unused by the reader
    count_ = Kt::io::read_ui32(file_);
}

PuzFile::~PuzFile()
{
    if (file_) std::fclose(file_);
}

std::string PuzFile::filename(int type) { return "data/" + Kt::util::to_string(type) + ".dat"; }

std::unique_ptr<PuzFile::Record> PuzFile::get_puz(int i)
{
    auto rec = std::make_unique<Record>();
    rec->index = i;
    if (!file_ || i < 0 || std::fseek(file_, header_size + record_size * i, SEEK_SET) != 0) return rec;
    // Bytes beyond the end of the file read as zeros.
    unsigned char bytes[record_size] = {};
    std::fread(bytes, 1, sizeof bytes, file_);
    // The file runs row by row: the k-th byte is cell (k mod 9, k / 9).
    for (int k = 0; k < cells; ++k) {
        int const digit = bytes[k];
        // Only 1 to 9 have digit images; anything larger comes from damage and stays empty.
        rec->puzzle[9 * (k % 9) + k / 9] = digit <= 9 ? digit : 0;
        rec->solution[9 * (k % 9) + k / 9] = bytes[cells + k];
    }
    return rec;
}

namespace {

// A record's cell in memory: column x, row y.
int at(int const (&grid)[PuzFile::cells], int x, int y) { return grid[9 * x + y]; }

// "row 3" and the like, counted from 1 as the player counts them.
std::string unit_name(int kind, int n)
{
    static char const* const kinds[] = {"row", "column", "box"};
    return std::string(kinds[kind]) + " " + std::to_string(n + 1);
}

// The digit of the grid that repeats in a row, column or box, with where; "" when none does.
std::string repeated_digit(int const (&grid)[PuzFile::cells])
{
    for (int kind = 0; kind < 3; ++kind) {
        for (int n = 0; n < 9; ++n) {
            bool seen[10] = {};
            for (int k = 0; k < 9; ++k) {
                int const x = kind == 0 ? k : kind == 1 ? n : 3 * (n % 3) + k % 3;
                int const y = kind == 0 ? n : kind == 1 ? k : 3 * (n / 3) + k / 3;
                int const d = at(grid, x, y);
                if (d < 1 || d > 9) continue;
                if (seen[d]) return "two " + std::to_string(d) + "s in " + unit_name(kind, n);
                seen[d] = true;
            }
        }
    }
    return "";
}

// Why the record cannot be played and won as the game deals it; "" when it can.
std::string record_problem(PuzFile::Record const& r)
{
    std::string const repeat = repeated_digit(r.puzzle);
    if (!repeat.empty()) return "its givens hold " + repeat;
    for (int d : r.solution) {
        if (d < 1 || d > 9) return "its stored solution is not a filled grid";
    }
    if (!repeated_digit(r.solution).empty()) return "its stored solution holds " + repeated_digit(r.solution);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            int const given = at(r.puzzle, x, y);
            if (given != 0 && given != at(r.solution, x, y)) {
                return "its given " + std::to_string(given) + " in row " + std::to_string(y + 1) + ", column " +
                       std::to_string(x + 1) + " disagrees with its stored solution's " +
                       std::to_string(at(r.solution, x, y));
            }
        }
    }
    return "";
}

// Why a file that opened with the right magic cannot deal; "" when every record can be played.
std::string contents_problem(PuzFile& puz, std::string const& name)
{
    std::uint64_t const count = puz.count();
    if (count == 0) return "the puzzle file " + name + " holds no puzzles";
    std::uint64_t const want = std::uint64_t(PuzFile::header_size) + std::uint64_t(PuzFile::record_size) * count;
    if (puz.size() != want) {
        return "the puzzle file " + name + " holds " + std::to_string(puz.size()) + " bytes, but the count in its header, " +
               std::to_string(count) + ", needs " + std::to_string(want);
    }
    // The size matches the count, so every index fits an int: the file is far smaller than 2^31 records.
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string const problem = record_problem(*puz.get_puz(static_cast<int>(i)));
        if (!problem.empty()) return name + ", record " + std::to_string(i) + ": " + problem;
    }
    return "";
}

}  // namespace

std::string check_puzzle_files()
{
    std::string problems;
    for (unsigned type = 0; type < Player::game_type_count; ++type) {
        errno = 0;
        PuzFile puz(static_cast<int>(type));
        int const open_error = errno;
        std::string const name = PuzFile::filename(static_cast<int>(type));
        std::string problem;
        switch (puz.status()) {
        case PuzFile::Status::missing:
            problem = "cannot open the puzzle file " + name + ": " + std::strerror(open_error);
            break;
        case PuzFile::Status::foreign:
            problem = name + " is not a puzzle file (its magic number is wrong)";
            break;
        case PuzFile::Status::ok:
            problem = contents_problem(puz, name);
            break;
        }
        if (problem.empty()) continue;
        if (!problems.empty()) problems += '\n';
        problems += problem;
    }
    return problems;
}
