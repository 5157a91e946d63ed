// XY-wing and XYZ-wing: a pivot and two pincers of its peers, one of which must hold digit z,
// so z leaves every cell that sees all of the cells that may hold it.
#include "tools/puzzlegen/techniques.hpp"

namespace puzzlegen {

namespace {

// Removes z from every empty cell that is a peer of all the given cells.
bool eliminate_seen_by(Board& b, int z, std::initializer_list<int> cells)
{
    auto const& t = tables();
    bool progress = false;
    int first = *cells.begin();
    for (int c : t.peers[first]) {
        bool sees_all = true;
        for (int o : cells) sees_all &= c == o || t.is_peer[c][o];
        bool is_wing = false;
        for (int o : cells) is_wing |= c == o;
        if (sees_all && !is_wing && b.value(c) == 0) progress |= b.eliminate(c, digit_bit(z));
    }
    return progress;
}

// Calls found(p1, p2) for every ordered pair of distinct bivalue peers of the pivot that
// satisfy fits(mask of p1, mask of p2), until it answers true.
template <typename Fits, typename Found>
bool pincer_pairs(Board const& b, int pivot, Fits fits, Found found)
{
    auto const& peers = tables().peers[pivot];
    for (int p1 : peers) {
        if (b.value(p1) != 0 || popcount(b.candidates(p1)) != 2) continue;
        for (int p2 : peers) {
            if (p2 == p1 || b.value(p2) != 0 || popcount(b.candidates(p2)) != 2) continue;
            if (fits(b.candidates(p1), b.candidates(p2)) && found(p1, p2)) return true;
        }
    }
    return false;
}

}  // namespace

bool xy_wing(Board& b)
{
    for (int pivot = 0; pivot < 81; ++pivot) {
        DigitMask xy = b.candidates(pivot);
        if (b.value(pivot) != 0 || popcount(xy) != 2) continue;
        // Pincers xz and yz: each shares one digit with the pivot, a different one, and z with the other.
        auto fits = [xy](DigitMask m1, DigitMask m2) {
            unsigned z = m1 & m2;
            return popcount(m1 & xy) == 1 && popcount(m2 & xy) == 1 && (m1 & m2 & xy) == 0 && popcount(z) == 1 &&
                   !(z & xy);
        };
        bool found = pincer_pairs(b, pivot, fits, [&](int p1, int p2) {
            return eliminate_seen_by(b, first_digit(b.candidates(p1) & b.candidates(p2)), {p1, p2});
        });
        if (found) return true;
    }
    return false;
}

bool xyz_wing(Board& b)
{
    for (int pivot = 0; pivot < 81; ++pivot) {
        DigitMask xyz = b.candidates(pivot);
        if (b.value(pivot) != 0 || popcount(xyz) != 3) continue;
        // Pincers xz and yz inside the pivot's digits, together all three of them.
        auto fits = [xyz](DigitMask m1, DigitMask m2) {
            return (m1 & ~xyz) == 0 && (m2 & ~xyz) == 0 && (m1 | m2) == xyz;
        };
        bool found = pincer_pairs(b, pivot, fits, [&](int p1, int p2) {
            return eliminate_seen_by(b, first_digit(b.candidates(p1) & b.candidates(p2)), {pivot, p1, p2});
        });
        if (found) return true;
    }
    return false;
}

}  // namespace puzzlegen
