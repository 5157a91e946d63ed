// Removing and exchanging givens in mirrored pairs, under the exact solver and the grader.
#include "tools/puzzlegen/maker.hpp"

#include "tools/puzzlegen/solver.hpp"

#include <cassert>

namespace puzzlegen {

namespace {

// Enough for about four in five attempts of the rarer levels to arrive, few enough that a
// hopeless one is given up early.
constexpr int max_exchanges = 400;
// Cell 40, the centre, is its own mirror; cells 0 to 39 stand for the 40 pairs.
constexpr int centre = 40;

class Attempt {
public:
    Attempt(Level level, Rng& rng) : level_(level), rules_(rules_of(level)), rng_(rng)
    {
        p_.solution = random_solution(rng_);
        p_.givens = p_.solution;
    }

    // Takes out every pair, in random order, whose removal the puzzle survives.
    void remove_pairs()
    {
        int order[centre + 1];
        for (int i = 0; i <= centre; ++i) order[i] = i;
        rng_.shuffle(order, centre + 1);
        for (int cell : order) {
            int left = givens_ - (cell == centre ? 1 : 2);
            if (left < rules_.min_givens) continue;
            Grid next = p_.givens;
            clear_pair(next, cell);
            // Taking out more givens never removes a solution and seldom makes a puzzle easier, so
            // a pair refused now would almost always be refused later too: one pass is enough.
            try_move(next, left, -1);
        }
        grade_ = grade(p_.givens, rules_.cap);
    }

    // Removes one random pair and restores another while the puzzle stays within reach and
    // does not lose progress towards the level, until it belongs to the level.
    void exchange_pairs()
    {
        for (int i = 0; i < max_exchanges && !belongs(); ++i) {
            int present[centre], absent[centre];
            int np = 0, na = 0;
            for (int c = 0; c < centre; ++c) (p_.givens[c] ? present[np++] : absent[na++]) = c;
            if (np == 0 || na == 0) return;
            Grid next = p_.givens;
            clear_pair(next, present[rng_.below(unsigned(np))]);
            int back = absent[rng_.below(unsigned(na))];
            next[back] = p_.solution[back];
            next[mirror_of(back)] = p_.solution[mirror_of(back)];
            try_move(next, givens_, progress_towards(level_, grade_));
        }
    }

    bool belongs() const { return belongs_to(level_, grade_, givens_); }
    Puzzle const& puzzle() const { return p_; }

private:
    static void clear_pair(Grid& g, int cell)
    {
        g[cell] = 0;
        g[mirror_of(cell)] = 0;
    }

    // Moves to next when it has one solution, is within reach and makes at least min_progress.
    void try_move(Grid const& next, int givens, int min_progress)
    {
        if (count_solutions(next, 2) != 1) return;
        Grade g = grade(next, rules_.cap);
        if (!within_reach(level_, g, givens) || progress_towards(level_, g) < min_progress) return;
        p_.givens = next;
        givens_ = givens;
        grade_ = g;
    }

    Level level_;
    LevelRules rules_;
    Rng& rng_;
    Puzzle p_;
    int givens_ = 81;
    Grade grade_;
};

}  // namespace

std::optional<Puzzle> make_puzzle(Level level, std::uint64_t seed)
{
    Rng rng(seed);
    Attempt a(level, rng);
    a.remove_pairs();
    a.exchange_pairs();
    if (!a.belongs()) return std::nullopt;
    Puzzle p = a.puzzle();
    Grid proved{};
    int solutions = count_solutions(p.givens, 2, &proved);
    assert(solutions == 1 && proved == p.solution);
    (void)solutions;
    return p;
}

}  // namespace puzzlegen
