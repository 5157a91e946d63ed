// A plain backtracking counter of solutions, sharing nothing with the generator's solver, so
// that the tests have a second opinion.
#pragma once

#include <array>

namespace plain {

using Cells = std::array<unsigned char, 81>;

inline bool fits(Cells const& g, int cell, int d)
{
    int r = cell / 9, c = cell % 9;
    int br = r / 3 * 3, bc = c / 3 * 3;
    for (int i = 0; i < 9; ++i) {
        if (i != c && g[r * 9 + i] == d) return false;
        if (i != r && g[i * 9 + c] == d) return false;
        int k = (br + i / 3) * 9 + bc + i % 3;
        if (k != cell && g[k] == d) return false;
    }
    return true;
}

// Fills the empty cell with the fewest fitting digits first, and counts up to limit.
inline void search(Cells& g, int limit, int& found, Cells* first)
{
    int best = -1, best_n = 10;
    for (int cell = 0; cell < 81 && best_n > 1; ++cell) {
        if (g[cell] != 0) continue;
        int n = 0;
        for (int d = 1; d <= 9; ++d) n += fits(g, cell, d);
        if (n == 0) return;
        if (n < best_n) {
            best = cell;
            best_n = n;
        }
    }
    if (best < 0) {
        if (found++ == 0 && first) *first = g;
        return;
    }
    for (int d = 1; d <= 9 && found < limit; ++d) {
        if (!fits(g, best, d)) continue;
        g[best] = static_cast<unsigned char>(d);
        search(g, limit, found, first);
        g[best] = 0;
    }
}

// The number of solutions of the givens, at most limit; 0 when two givens clash or a value is
// not a digit. first receives the first solution found.
inline int count(Cells g, int limit, Cells* first = nullptr)
{
    for (int cell = 0; cell < 81; ++cell) {
        if (g[cell] > 9 || (g[cell] != 0 && !fits(g, cell, g[cell]))) return 0;
    }
    int found = 0;
    search(g, limit, found, first);
    return found;
}

}  // namespace plain
