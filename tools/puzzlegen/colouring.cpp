// Simple colouring: the cells of one digit joined by units where it has only two places take
// two alternating colours, and exactly one colour of a chain holds the digit.
#include "tools/puzzlegen/techniques.hpp"

namespace puzzlegen {

namespace {

struct Chains {
    // -1 for a cell outside every chain; chains are numbered from 0, colours are 0 and 1.
    int chain[81];
    int colour[81];
    int count = 0;
};

Chains colour_chains(Board const& b, int d)
{
    auto const& t = tables();
    // Conjugate pairs: the two places of d in a unit that has exactly two.
    std::uint8_t link[81][3];
    int links[81] = {};
    for (int u = 0; u < 27; ++u) {
        unsigned pos = b.positions(u, d);
        if (popcount(pos) != 2) continue;
        int a = t.unit_cells[u][__builtin_ctz(pos)];
        int c = t.unit_cells[u][31 - __builtin_clz(pos)];
        link[a][links[a]++] = std::uint8_t(c);
        link[c][links[c]++] = std::uint8_t(a);
    }
    Chains ch;
    for (int c = 0; c < 81; ++c) ch.chain[c] = -1;
    for (int start = 0; start < 81; ++start) {
        if (links[start] == 0 || ch.chain[start] >= 0) continue;
        int queue[81];
        int head = 0, tail = 0;
        queue[tail++] = start;
        ch.chain[start] = ch.count;
        ch.colour[start] = 0;
        while (head < tail) {
            int c = queue[head++];
            for (int i = 0; i < links[c]; ++i) {
                int n = link[c][i];
                if (ch.chain[n] >= 0) continue;
                ch.chain[n] = ch.count;
                ch.colour[n] = 1 - ch.colour[c];
                queue[tail++] = n;
            }
        }
        ++ch.count;
    }
    return ch;
}

// The colour of chain k that sees itself and so cannot hold d; -1 when there is none.
int wrapped_colour(Chains const& ch, int k)
{
    auto const& t = tables();
    for (int a = 0; a < 81; ++a) {
        if (ch.chain[a] != k) continue;
        for (int p : t.peers[a]) {
            if (ch.chain[p] == k && ch.colour[p] == ch.colour[a]) return ch.colour[a];
        }
    }
    return -1;
}

bool colour_chain(Board& b, int d, Chains const& ch, int k)
{
    auto const& t = tables();
    bool progress = false;
    int wrong = wrapped_colour(ch, k);
    if (wrong >= 0) {
        for (int c = 0; c < 81; ++c) {
            if (ch.chain[c] == k && ch.colour[c] == wrong) progress |= b.eliminate(c, digit_bit(d));
        }
        return progress;
    }
    // A cell that sees both colours of the chain cannot hold d.
    for (int c = 0; c < 81; ++c) {
        if (ch.chain[c] == k || b.value(c) != 0 || !(b.candidates(c) & digit_bit(d))) continue;
        bool seen[2] = {false, false};
        for (int p : t.peers[c]) {
            if (ch.chain[p] == k) seen[ch.colour[p]] = true;
        }
        if (seen[0] && seen[1]) progress |= b.eliminate(c, digit_bit(d));
    }
    return progress;
}

}  // namespace

bool simple_colouring(Board& b)
{
    for (int d = 1; d <= 9; ++d) {
        Chains ch = colour_chains(b, d);
        for (int k = 0; k < ch.count; ++k) {
            if (colour_chain(b, d, ch, k)) return true;
        }
    }
    return false;
}

}  // namespace puzzlegen
