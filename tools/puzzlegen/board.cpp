// Loading a board from givens, and the two ways it changes.
#include "tools/puzzlegen/board.hpp"

namespace puzzlegen {

// Every cell starts with all nine digits and the givens are replayed through place, so a cell's
// mask is already narrowed by the time its own given is read.
std::optional<Board> Board::from_grid(Grid const& givens)
{
    Board b;
    b.cand_.fill(all_digits);
    for (int c = 0; c < 81; ++c) {
        int d = givens[c];
        if (d == 0) continue;
        // An equal given among the peers has already struck d from this mask: of two 5s in a row,
        // the second fails here.
        if (d > 9 || !(b.cand_[c] & digit_bit(d))) return std::nullopt;
        b.place(c, d);
    }
    return b;
}

void Board::place(int cell, int digit)
{
    value_[cell] = std::uint8_t(digit);
    cand_[cell] = 0;
    --empty_;
    for (int p : tables().peers[cell]) cand_[p] = DigitMask(cand_[p] & ~digit_bit(digit));
}

bool Board::eliminate(int cell, DigitMask mask)
{
    if (!(cand_[cell] & mask)) return false;
    cand_[cell] = DigitMask(cand_[cell] & ~mask);
    return true;
}

unsigned Board::positions(int u, int d) const
{
    unsigned m = 0;
    auto const& cells = tables().unit_cells[u];
    for (int i = 0; i < 9; ++i) {
        if (cand_[cells[i]] & digit_bit(d)) m |= 1u << i;
    }
    return m;
}

}  // namespace puzzlegen
