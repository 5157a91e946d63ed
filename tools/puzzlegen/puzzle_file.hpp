// Writing a puzzle file: a big-endian header, then one record of givens and solution per puzzle.
#pragma once

#include "tools/puzzlegen/maker.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace puzzlegen {

constexpr std::uint32_t puzzle_file_magic = 0x3BF7CBC8;

// Writes the file through a temporary file beside it, so that a failed run never leaves a
// truncated file that looks up to date. False, with nothing at path changed, on any failure.
bool write_puzzle_file(std::string const& path, std::vector<Puzzle> const& puzzles);

}  // namespace puzzlegen
