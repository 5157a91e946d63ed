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
    file_ = Kt::io::open_to_read(filename(type), open_error_);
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
        rec->puzzle[9 * (k % 9) + k / 9] = dealt_digit(bytes[k]);
        rec->solution[9 * (k % 9) + k / 9] = bytes[cells + k];
    }
    return rec;
}

bool PuzFile::read_records(std::vector<unsigned char>& out)
{
    out.assign(std::size_t(count_) * record_size, 0);
    return file_ && std::fseek(file_, header_size, SEEK_SET) == 0 &&
           std::fread(out.data(), 1, out.size(), file_) == out.size();
}

namespace {

// The digit of a grid of 81 bytes row by row that repeats in a row, column or box, with where, in
// one pass; "" when none does. Bytes that deal no digit (0, above 9) are empty cells.
std::string repeated_digit(unsigned char const* grid)
{
    unsigned rows[9] = {}, columns[9] = {}, boxes[9] = {};
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            int const d = PuzFile::dealt_digit(grid[9 * y + x]);
            if (d == 0) continue;
            unsigned const bit = 1u << d;
            int const box = 3 * (y / 3) + x / 3;
            if ((rows[y] | columns[x] | boxes[box]) & bit) {
                // Counted from 1 as the player counts them.
                char const* const unit = rows[y] & bit ? "row" : columns[x] & bit ? "column" : "box";
                int const n = rows[y] & bit ? y : columns[x] & bit ? x : box;
                return "two " + std::to_string(d) + "s in " + unit + " " + std::to_string(n + 1);
            }
            rows[y] |= bit;
            columns[x] |= bit;
            boxes[box] |= bit;
        }
    }
    return "";
}

// Whether a record of the file, its givens and then its solution row by row, can be played and
// won: its solution is a solved grid and each given is the solution's digit. Then the givens cannot
// repeat a digit either. Every row, column and box of a solved grid holds each digit once, so the
// digits of each, as bits, make up 1 to 9 exactly.
bool playable(unsigned char const* record)
{
    unsigned char const* const givens = record;
    unsigned char const* const solution = record + PuzFile::cells;
    unsigned rows[9] = {}, columns[9] = {}, boxes[9] = {};
    bool agree = true;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            unsigned const d = solution[9 * y + x];
            // Bit 0 for a byte that is no digit: it never makes up 1 to 9.
            unsigned const bit = d >= 1 && d <= 9 ? 1u << d : 1u;
            rows[y] |= bit;
            columns[x] |= bit;
            boxes[3 * (y / 3) + x / 3] |= bit;
            int const given = PuzFile::dealt_digit(givens[9 * y + x]);
            agree = agree && (given == 0 || unsigned(given) == d);
        }
    }
    constexpr unsigned all_digits = 0x3FE;
    for (int n = 0; n < 9; ++n) {
        if (rows[n] != all_digits || columns[n] != all_digits || boxes[n] != all_digits) return false;
    }
    return agree;
}

// Why a record that is not playable cannot be played and won, the givens' rules first.
std::string record_problem(unsigned char const* record)
{
    unsigned char const* const givens = record;
    unsigned char const* const solution = record + PuzFile::cells;
    std::string const repeat = repeated_digit(givens);
    if (!repeat.empty()) return "its givens hold " + repeat;
    for (int k = 0; k < PuzFile::cells; ++k) {
        if (solution[k] < 1 || solution[k] > 9) return "its stored solution is not a filled grid";
    }
    std::string const solution_repeat = repeated_digit(solution);
    if (!solution_repeat.empty()) return "its stored solution holds " + solution_repeat;
    for (int k = 0; k < PuzFile::cells; ++k) {
        int const given = PuzFile::dealt_digit(givens[k]);
        if (given != 0 && given != solution[k]) {
            return "its given " + std::to_string(given) + " in row " + std::to_string(k / 9 + 1) + ", column " +
                   std::to_string(k % 9 + 1) + " disagrees with its stored solution's " + std::to_string(solution[k]);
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
    // Read at once: record by record, every seek costs a read of the system's, and 4000 records took
    // longer than a frame.
    std::vector<unsigned char> bytes;
    if (!puz.read_records(bytes)) return "cannot read the puzzle file " + name + ": " + std::strerror(errno);
    for (std::uint64_t i = 0; i < count; ++i) {
        unsigned char const* const record = &bytes[i * PuzFile::record_size];
        if (!playable(record)) return name + ", record " + std::to_string(i) + ": " + record_problem(record);
    }
    return "";
}

}  // namespace

std::string check_puzzle_files()
{
    std::string problems;
    for (unsigned type = 0; type < Player::game_type_count; ++type) {
        PuzFile puz(static_cast<int>(type));
        std::string const name = PuzFile::filename(static_cast<int>(type));
        std::string problem;
        switch (puz.status()) {
        case PuzFile::Status::missing:
            problem = "cannot open the puzzle file " + name + ": " + Kt::io::open_error_text(puz.open_error());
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
