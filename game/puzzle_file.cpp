// The read-only puzzle files, one per difficulty, and the start-up check that they can deal.
#include "game/puzzle_file.hpp"

#include "engine/io/file_io.hpp"
#include "engine/to_string.hpp"
#include "game/player.hpp"

#include <cerrno>
#include <cstring>

PuzFile::PuzFile(int type)
{
    file_ = std::fopen(filename(type).c_str(), "rb");
    if (!file_) return;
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
    // The file runs row by row: the k-th byte is cell (k mod 9, k / 9).
    for (int k = 0; k < cells; ++k) {
        int const digit = Kt::io::read_ui8(file_);
        // Only 1 to 9 have digit images; anything larger comes from damage and stays empty.
        rec->puzzle[9 * (k % 9) + k / 9] = digit <= 9 ? digit : 0;
    }
    for (int k = 0; k < cells; ++k) rec->solution[9 * (k % 9) + k / 9] = Kt::io::read_ui8(file_);
    return rec;
}

std::string check_puzzle_files()
{
    std::string problems;
    for (unsigned type = 0; type < Player::game_type_count; ++type) {
        errno = 0;
        PuzFile const puz(static_cast<int>(type));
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
            if (puz.count() == 0) problem = "the puzzle file " + name + " holds no puzzles";
            break;
        }
        if (problem.empty()) continue;
        if (!problems.empty()) problems += '\n';
        problems += problem;
    }
    return problems;
}
