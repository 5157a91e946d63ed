// Walks the k-combinations of n items, as the subset and fish searches need.
#pragma once

namespace puzzlegen {

// Calls found(idx) with idx[0..k) ascending, for every k-combination of 0..n-1 in lexicographic
// order, until it answers true; answers whether one did. k is at most 4.
template <typename Found>
bool combinations(int n, int k, Found found)
{
    if (k > n) return false;
    int idx[4];
    for (int i = 0; i < k; ++i) idx[i] = i;
    for (;;) {
        if (found(static_cast<int const*>(idx))) return true;
        int i = k - 1;
        while (i >= 0 && idx[i] == n - k + i) --i;
        if (i < 0) return false;
        ++idx[i];
        for (int j = i + 1; j < k; ++j) idx[j] = idx[j - 1] + 1;
    }
}

}  // namespace puzzlegen
