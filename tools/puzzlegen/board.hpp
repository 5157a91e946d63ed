// The grader's view of a puzzle in progress: placed digits and the candidates of empty cells.
#pragma once

#include "tools/puzzlegen/grid.hpp"

#include <optional>

namespace puzzlegen {

class Board {
public:
    // The board of a puzzle's givens, every empty cell holding the digits its peers leave it.
    // Empty when two givens clash.
    static std::optional<Board> from_grid(Grid const& givens);

    int value(int cell) const { return value_[cell]; }
    DigitMask candidates(int cell) const { return cand_[cell]; }
    int empty_cells() const { return empty_; }

    // Sets the digit and removes it from the candidates of the cell's peers.
    void place(int cell, int digit);
    // Removes the digits of mask from an empty cell; true when one of them was there.
    bool eliminate(int cell, DigitMask mask);
    // The cells of unit u (as bits 0 to 8, in unit order) that still hold candidate d.
    unsigned positions(int u, int d) const;

    friend bool operator==(Board const& a, Board const& b) { return a.value_ == b.value_ && a.cand_ == b.cand_; }

private:
    Board() = default;

    Grid value_{};
    std::array<DigitMask, 81> cand_{};
    int empty_ = 81;
};

}  // namespace puzzlegen
