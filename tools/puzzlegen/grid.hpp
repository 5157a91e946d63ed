// The 9 x 9 grid: cells, digits, the 27 units and the peers of every cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace puzzlegen {

// Cells run row by row: cell k is row k / 9, column k % 9, as in the puzzle files.
using Grid = std::array<std::uint8_t, 81>;

// A set of digits 1 to 9 as bits 0 to 8.
using DigitMask = std::uint16_t;
constexpr DigitMask all_digits = 0x1FF;

constexpr DigitMask digit_bit(int d) { return DigitMask(1u << (d - 1)); }
inline int popcount(unsigned m) { return __builtin_popcount(m); }
// The lowest digit of a non-empty mask.
inline int first_digit(unsigned m) { return __builtin_ctz(m) + 1; }

constexpr int row_of(int cell) { return cell / 9; }
constexpr int col_of(int cell) { return cell % 9; }
constexpr int box_of(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }
// The cell that 180-degree rotation maps a cell onto.
constexpr int mirror_of(int cell) { return 80 - cell; }

// Units 0-8 are the rows, 9-17 the columns, 18-26 the boxes.
constexpr int unit_row(int r) { return r; }
constexpr int unit_col(int c) { return 9 + c; }
constexpr int unit_box(int b) { return 18 + b; }

struct CellTables {
    std::array<std::array<std::uint8_t, 9>, 27> unit_cells;
    std::array<std::array<std::uint8_t, 3>, 81> cell_units;
    std::array<std::array<std::uint8_t, 20>, 81> peers;
    std::array<std::array<bool, 81>, 81> is_peer;
};

CellTables const& tables();

int count_givens(Grid const& g);
// Every cell filled and no digit repeated in a unit.
bool is_valid_solution(Grid const& g);
// The givens of p are digits of s, cell for cell.
bool agrees_with(Grid const& p, Grid const& s);
// A given stands in a cell exactly when one stands in its mirror cell.
bool is_symmetric(Grid const& g);

// 81 characters, '.' for an empty cell; and back (anything but 1-9 reads as empty).
std::string to_text(Grid const& g);
Grid from_text(std::string const& text);

}  // namespace puzzlegen
