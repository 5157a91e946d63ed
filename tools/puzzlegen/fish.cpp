// X-wing (size 2) and swordfish (size 3): a digit whose places in n rows fall into n columns
// leaves the rest of those columns, and the same with rows and columns exchanged.
#include "tools/puzzlegen/combinations.hpp"
#include "tools/puzzlegen/techniques.hpp"

namespace puzzlegen {

namespace {

// base is 0 for rows as the base lines and columns as the cover, 9 for the reverse. Position i
// of a base line lies on cover line i, and position i of a cover line on base line i.
bool fish_from(Board& b, int size, int base, int d)
{
    int cover = 9 - base;
    int lines[9];
    unsigned pos[9];
    int n = 0;
    for (int i = 0; i < 9; ++i) {
        unsigned p = b.positions(base + i, d);
        int k = popcount(p);
        if (k >= 2 && k <= size) {
            lines[n] = i;
            pos[n++] = p;
        }
    }
    return combinations(n, size, [&](int const* idx) {
        unsigned covered = 0, chosen = 0;
        for (int i = 0; i < size; ++i) {
            covered |= pos[idx[i]];
            chosen |= 1u << lines[idx[i]];
        }
        if (popcount(covered) != size) return false;
        bool progress = false;
        for (unsigned m = covered; m; m &= m - 1) {
            auto const& cells = tables().unit_cells[cover + __builtin_ctz(m)];
            for (int i = 0; i < 9; ++i) {
                if (!(chosen & (1u << i))) progress |= b.eliminate(cells[i], digit_bit(d));
            }
        }
        return progress;
    });
}

}  // namespace

bool fish(Board& b, int size)
{
    for (int d = 1; d <= 9; ++d) {
        if (fish_from(b, size, 0, d) || fish_from(b, size, 9, d)) return true;
    }
    return false;
}

}  // namespace puzzlegen
