// Locked candidates: a digit confined to where a box and a line meet leaves the rest of the other.
#include "tools/puzzlegen/techniques.hpp"

namespace puzzlegen {

namespace {

// Removes d from the cells of unit `from` that lie outside unit `keep`.
bool eliminate_outside(Board& b, int from, int keep, int d)
{
    auto const& t = tables();
    bool progress = false;
    for (int c : t.unit_cells[from]) {
        auto const& units = t.cell_units[c];
        if (units[0] == keep || units[1] == keep || units[2] == keep) continue;
        progress |= b.eliminate(c, digit_bit(d));
    }
    return progress;
}

// A box's positions (bits in box order) that lie on one of its rows or columns.
constexpr unsigned box_row_bits = 0x007;
constexpr unsigned box_col_bits = 0x049;

}  // namespace

bool pointing(Board& b)
{
    for (int box = 0; box < 9; ++box) {
        int u = unit_box(box);
        for (int d = 1; d <= 9; ++d) {
            unsigned pos = b.positions(u, d);
            if (popcount(pos) < 2) continue;
            for (int i = 0; i < 3; ++i) {
                int line = -1;
                if ((pos & ~(box_row_bits << (3 * i))) == 0) line = unit_row((box / 3) * 3 + i);
                else if ((pos & ~(box_col_bits << i)) == 0) line = unit_col((box % 3) * 3 + i);
                if (line >= 0 && eliminate_outside(b, line, u, d)) return true;
            }
        }
    }
    return false;
}

bool claiming(Board& b)
{
    auto const& t = tables();
    for (int line = 0; line < 18; ++line) {
        for (int d = 1; d <= 9; ++d) {
            unsigned pos = b.positions(line, d);
            if (popcount(pos) < 2) continue;
            int box = -1;
            bool one_box = true;
            for (unsigned m = pos; m; m &= m - 1) {
                int c = t.unit_cells[line][__builtin_ctz(m)];
                if (box < 0) box = box_of(c);
                else if (box != box_of(c)) one_box = false;
            }
            if (one_box && eliminate_outside(b, unit_box(box), line, d)) return true;
        }
    }
    return false;
}

}  // namespace puzzlegen
