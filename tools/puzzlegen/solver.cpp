// Exact solving on candidate masks: singles are propagated at every node, the search branches
// on a cell with the fewest candidates.
#include "tools/puzzlegen/solver.hpp"

namespace puzzlegen {

namespace {

// Counts solutions by depth-first search over copies of a State, so a failed branch is undone by
// dropping its copy. The givens go in through assign, which propagates naked singles; solve then
// adds hidden singles, picks a cell and recurses on its digits. Cell values change only in assign,
// and a State for which it returned false is half updated and must be dropped. The count, the
// limit and the random source are shared by the whole recursion.
struct State {
    DigitMask cand[81];
    std::uint8_t value[81];
};

class Search {
public:
    Search(int limit, Grid* solution, Rng* rng) : limit_(limit), solution_(solution), rng_(rng) {}

    int run(Grid const& puzzle)
    {
        State s;
        for (int c = 0; c < 81; ++c) {
            s.cand[c] = all_digits;
            s.value[c] = 0;
        }
        for (int c = 0; c < 81; ++c) {
            if (puzzle[c] != 0 && !assign(s, c, puzzle[c])) return 0;
        }
        solve(s);
        return count_;
    }

private:
    // Works off a stack instead of recursing: each digit placed leaves the candidates of its
    // peers, and a peer left with one candidate is pushed in turn. On success the stack is empty,
    // so no empty cell is left with a single candidate.
    static bool assign(State& s, int cell, int digit)
    {
        // Each cell is pushed at most once for becoming single, plus the cell assigned.
        std::uint8_t cells[96];
        std::uint8_t digits[96];
        int top = 0;
        cells[top] = std::uint8_t(cell);
        digits[top++] = std::uint8_t(digit);
        auto const& peers = tables().peers;
        while (top > 0) {
            --top;
            int c = cells[top];
            int d = digits[top];
            // Propagation from earlier givens may already have filled the cell of a later one; the
            // same digit is fine, another is a clash.
            if (s.value[c] != 0) {
                if (s.value[c] != d) return false;
                continue;
            }
            DigitMask bit = digit_bit(d);
            if (!(s.cand[c] & bit)) return false;
            s.value[c] = std::uint8_t(d);
            // A filled cell keeps exactly its own digit as mask, which hidden_singles reads to
            // collect the placed digits.
            s.cand[c] = bit;
            for (int p : peers[c]) {
                if (s.value[p] != 0) {
                    if (s.value[p] == d) return false;
                    continue;
                }
                if (!(s.cand[p] & bit)) continue;
                s.cand[p] = DigitMask(s.cand[p] & ~bit);
                if (s.cand[p] == 0) return false;
                if (popcount(s.cand[p]) == 1) {
                    cells[top] = std::uint8_t(p);
                    digits[top++] = std::uint8_t(first_digit(s.cand[p]));
                }
            }
        }
        return true;
    }

    // Places every hidden single until none is left; false on a unit that lost a digit.
    static bool hidden_singles(State& s)
    {
        auto const& units = tables().unit_cells;
        bool changed = true;
        while (changed) {
            changed = false;
            for (auto const& unit : units) {
                unsigned once = 0, twice = 0, placed = 0;
                for (int c : unit) {
                    if (s.value[c] != 0) {
                        placed |= s.cand[c];
                        continue;
                    }
                    twice |= once & s.cand[c];
                    once |= s.cand[c];
                }
                if ((once | placed) != all_digits) return false;
                unsigned hidden = once & ~twice & ~placed;
                while (hidden) {
                    int d = first_digit(hidden);
                    hidden &= hidden - 1;
                    for (int c : unit) {
                        // The hidden mask predates the assignments made in this loop. If one of
                        // them has already placed d here, no empty cell matches and nothing
                        // happens.
                        if (s.value[c] == 0 && (s.cand[c] & digit_bit(d))) {
                            if (!assign(s, c, d)) return false;
                            changed = true;
                            break;
                        }
                    }
                }
            }
        }
        return true;
    }

    void solve(State& s)
    {
        if (!hidden_singles(s)) return;
        int best = -1, best_count = 10;
        for (int c = 0; c < 81; ++c) {
            if (s.value[c] != 0) continue;
            int n = popcount(s.cand[c]);
            if (n < best_count) {
                best = c;
                best_count = n;
                // After propagation an empty cell has at least two candidates, so no later cell
                // can beat a pair.
                if (n == 2) break;
            }
        }
        if (best < 0) {
            // Only the first solution is copied out; later ones just raise the count.
            if (count_++ == 0 && solution_) {
                for (int c = 0; c < 81; ++c) (*solution_)[c] = s.value[c];
            }
            return;
        }
        int order[9];
        int n = 0;
        for (unsigned m = s.cand[best]; m; m &= m - 1) order[n++] = first_digit(m);
        if (rng_) rng_->shuffle(order, n);
        // The limit is checked before each digit, so the whole recursion unwinds without trying
        // further digits once enough solutions are found.
        for (int i = 0; i < n && count_ < limit_; ++i) {
            State next = s;
            if (assign(next, best, order[i])) solve(next);
        }
    }

    int limit_;
    Grid* solution_;
    Rng* rng_;
    int count_ = 0;
};

}  // namespace

int count_solutions(Grid const& puzzle, int limit, Grid* solution)
{
    return Search(limit, solution, nullptr).run(puzzle);
}

Grid random_solution(Rng& rng)
{
    Grid g{};
    Search(1, &g, &rng).run(Grid{});
    return g;
}

}  // namespace puzzlegen
