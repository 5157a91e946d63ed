// Naked and hidden subsets: k cells of a unit that hold only k digits between them, or k digits
// of a unit that fit only into k of its cells.
#include "tools/puzzlegen/combinations.hpp"
#include "tools/puzzlegen/techniques.hpp"

namespace puzzlegen {

// Each function goes through the units, lists the cells or digits with few enough candidates or
// places, and tests their combinations of the given size. A combination counts as found only when
// it removes a candidate, so patterns already used up are passed over and the search goes on. The
// first one that changes the board ends the call.
bool naked_subset(Board& b, int size)
{
    for (auto const& unit : tables().unit_cells) {
        int cells[9];
        int n = 0;
        for (int c : unit) {
            int k = popcount(b.candidates(c));
            if (b.value(c) == 0 && k >= 2 && k <= size) cells[n++] = c;
        }
        bool found = combinations(n, size, [&](int const* idx) {
            DigitMask digits = 0;
            for (int i = 0; i < size; ++i) digits = DigitMask(digits | b.candidates(cells[idx[i]]));
            // The cells need not match: 12, 23 and 13 make a triple, as their union 123 has three
            // digits.
            if (popcount(digits) != size) return false;
            bool progress = false;
            for (int c : unit) {
                bool inside = false;
                for (int i = 0; i < size; ++i) inside |= cells[idx[i]] == c;
                if (!inside && b.value(c) == 0) progress |= b.eliminate(c, digits);
            }
            return progress;
        });
        if (found) return true;
    }
    return false;
}

bool hidden_subset(Board& b, int size)
{
    for (int u = 0; u < 27; ++u) {
        int digits[9];
        unsigned pos[10];
        int n = 0;
        for (int d = 1; d <= 9; ++d) {
            pos[d] = b.positions(u, d);
            int k = popcount(pos[d]);
            if (k >= 2 && k <= size) digits[n++] = d;
        }
        bool found = combinations(n, size, [&](int const* idx) {
            unsigned cells = 0;
            DigitMask keep = 0;
            for (int i = 0; i < size; ++i) {
                cells |= pos[digits[idx[i]]];
                keep = DigitMask(keep | digit_bit(digits[idx[i]]));
            }
            if (popcount(cells) != size) return false;
            bool progress = false;
            for (unsigned m = cells; m; m &= m - 1) {
                // Bit i of a position mask stands for the i-th cell of the unit. Digits 4 and 7
                // sharing the mask 100010 lie in cells 1 and 5, which lose all candidates but 4
                // and 7.
                progress |= b.eliminate(tables().unit_cells[u][__builtin_ctz(m)], DigitMask(all_digits & ~keep));
            }
            return progress;
        });
        if (found) return true;
    }
    return false;
}

}  // namespace puzzlegen
