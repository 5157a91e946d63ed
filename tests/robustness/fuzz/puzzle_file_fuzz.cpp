// Fuzz target: a puzzle file, opened by the board and by the start-up check of all four.
#include "tests/robustness/fuzz/fuzz_target.hpp"
#include "game/player.hpp"
#include "game/puzzle_file.hpp"
#include "tools/puzzlegen/maker.hpp"
#include "tools/puzzlegen/puzzle_file.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace velmora_fuzz {

namespace {

// The byte at an offset of the file; 0 beyond its end, as the reader answers.
int byte_at(std::string const& bytes, std::uint64_t at)
{
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
}

// Record i must hold the file's bytes where it has them, empty cells where it does not, and no
// digit above 9; in memory column by column.
std::string check_record(PuzFile& puz, int i, std::string const& bytes)
{
    auto const rec = puz.get_puz(i);
    std::ostringstream problems;
    if (rec->index != i) problems << "record " << i << " says it is record " << rec->index << "\n";
    std::uint64_t const start = PuzFile::header_size + std::uint64_t(PuzFile::record_size) * std::uint64_t(i);
    for (int k = 0; k < PuzFile::cells; ++k) {
        int const cell = 9 * (k % 9) + k / 9;
        int const given = byte_at(bytes, start + k);
        int const want = given <= 9 ? given : 0;
        if (rec->puzzle[cell] != want) {
            problems << "record " << i << " byte " << k << ": " << rec->puzzle[cell] << ", want " << want << "\n";
        }
        int const solved = byte_at(bytes, start + PuzFile::cells + k);
        if (rec->solution[cell] != solved) {
            problems << "record " << i << " solution byte " << k << ": " << rec->solution[cell] << "\n";
        }
    }
    return problems.str();
}

// Whether record i of the file, as the board deals it, can be played and won: its givens break no
// rule of the game and each is the digit its stored solution has there, a solved grid.
bool playable(PuzFile& puz, int i)
{
    auto const rec = puz.get_puz(i);
    auto breaks_rules = [](int const* grid, bool filled) {
        for (int unit = 0; unit < 27; ++unit) {
            bool seen[10] = {};
            for (int k = 0; k < 9; ++k) {
                int const n = unit % 9;
                int const x = unit < 9 ? k : unit < 18 ? n : 3 * (n % 3) + k % 3;
                int const y = unit < 9 ? n : unit < 18 ? k : 3 * (n / 3) + k / 3;
                int const d = grid[9 * x + y];
                if (d == 0 && !filled) continue;
                if (d < 1 || d > 9 || seen[d]) return true;
                seen[d] = true;
            }
        }
        return false;
    };
    if (breaks_rules(rec->puzzle, false) || breaks_rules(rec->solution, true)) return false;
    for (int c = 0; c < PuzFile::cells; ++c) {
        if (rec->puzzle[c] != 0 && rec->puzzle[c] != rec->solution[c]) return false;
    }
    return true;
}

}  // namespace

std::string check_input(std::string const& bytes, std::filesystem::path const& folder)
{
    InFolder in(folder);
    std::error_code ec;
    std::filesystem::create_directories("data", ec);
    for (unsigned type = 0; type < Player::game_type_count; ++type) write_file(PuzFile::filename(type), bytes);

    std::string problems;
    bool const ours = be32_at(bytes, 0) == PuzFile::magic;
    std::uint32_t const count = ours ? be32_at(bytes, 8) : 0;
    PuzFile puz(0);
    if ((puz.status() == PuzFile::Status::ok) != ours) problems += "the magic number was misread\n";
    if (puz.count() != count) {
        problems += "count " + std::to_string(puz.count()) + ", want " + std::to_string(count) + "\n";
    }
    if (ours) {
        // The first records, the last one the header claims, the one after it and the farthest
        // an int can name: the board asks only within the count, but nothing may break beyond it.
        std::int64_t const last = std::min<std::int64_t>(std::int64_t(count) - 1, INT_MAX);
        std::vector<std::int64_t> indices = {0, 1, last, last + 1, INT_MAX};
        for (std::int64_t i : indices) {
            if (i >= 0 && i <= INT_MAX) problems += check_record(puz, static_cast<int>(i), bytes);
        }
    }

    // Four copies of one file: all fine, or one line naming each. Fine means every record the
    // header counts is in the file, nothing else is, and each can be played and won.
    std::string const report = check_puzzle_files();
    if (report.empty()) {
        bool const whole = ours && count > 0 &&
                           bytes.size() == PuzFile::header_size + std::uint64_t(PuzFile::record_size) * count;
        if (!whole) problems += "a file of " + std::to_string(bytes.size()) + " bytes for " + std::to_string(count) +
                                " records passed the check\n";
        for (std::uint32_t i = 0; whole && i < count; ++i) {
            if (!playable(puz, static_cast<int>(i))) problems += "record " + std::to_string(i) + " passed the check\n";
        }
    } else {
        std::istringstream lines(report);
        std::string line;
        unsigned type = 0;
        for (; std::getline(lines, line); ++type) {
            if (line.find(PuzFile::filename(static_cast<int>(type))) == std::string::npos) {
                problems += "report line " + std::to_string(type) + " does not name its file: " + line + "\n";
            }
        }
        if (type != Player::game_type_count) {
            problems += "report of " + std::to_string(type) + " lines: " + report + "\n";
        }
    }
    return problems;
}

std::vector<std::string> seeds(std::filesystem::path const& folder)
{
    // Files of no, one and two puzzles, as the generator writes them.
    std::vector<puzzlegen::Puzzle> made;
    for (std::uint64_t seed = 1; made.size() < 2 && seed < 100; ++seed) {
        if (auto p = puzzlegen::make_puzzle(puzzlegen::Level::Easy, seed)) made.push_back(*p);
    }
    std::vector<std::string> files;
    std::string const path = (folder / "seed.dat").string();
    for (std::size_t n = 0; n <= made.size(); ++n) {
        std::vector<puzzlegen::Puzzle> const some(made.begin(), made.begin() + static_cast<long>(n));
        if (puzzlegen::write_puzzle_file(path, some)) files.push_back(file_bytes(path));
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return files;
}

}  // namespace velmora_fuzz
