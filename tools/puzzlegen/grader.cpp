// The grader's rounds over the board.
#include "tools/puzzlegen/grader.hpp"

namespace puzzlegen {

// Replays a solve on a Board: find_singles is asked first, and eliminate_once only when it offers
// nothing. The counts in uses grow along the way, and uses_of and hardest read their answers from
// them afterwards.
int Grade::uses_of(Tier tier) const
{
    int n = 0;
    for (int t = 0; t < technique_count; ++t) {
        if (tier_of(Technique(t)) == tier) n += uses[t];
    }
    return n;
}

Tier Grade::hardest() const
{
    if (uses_of(Tier::Advanced) > 0) return Tier::Advanced;
    if (uses_of(Tier::Intermediate) > 0) return Tier::Intermediate;
    return Tier::Singles;
}

namespace {

// Places the round's digits; false when they clash, which only a puzzle without solution does.
bool place_round(Board& b, std::array<std::uint8_t, 81> const& digits, int& uses)
{
    for (int c = 0; c < 81; ++c) {
        int d = digits[c];
        if (d == 0) continue;
        // The moves were found before the round began, so a placement earlier in this loop may
        // have struck d here, as when two cells of a row are both to take 7.
        if (!(b.candidates(c) & digit_bit(d))) return false;
        b.place(c, d);
        ++uses;
    }
    return true;
}

bool eliminate_once(Board& b, Grade& g, Tier cap)
{
    for (int t = int(Technique::Pointing); t < technique_count; ++t) {
        // Relies on the techniques from Pointing on being numbered in rising tier: the first one
        // above cap ends the search.
        if (tier_of(Technique(t)) > cap) break;
        if (apply(Technique(t), b)) {
            ++g.uses[t];
            return true;
        }
    }
    return false;
}

}  // namespace

Grade grade(Grid const& puzzle, Tier cap)
{
    Grade g;
    std::optional<Board> b = Board::from_grid(puzzle);
    if (!b) return g;
    while (b->empty_cells() > 0) {
        SingleMoves moves = find_singles(*b);
        if (moves.contradiction) return g;
        bool placed = true;
        if (moves.hidden_count > 0) {
            if (moves.hidden_count == 1 && b->empty_cells() > 1) ++g.lone_hidden_rounds;
            placed = place_round(*b, moves.hidden, g.uses[int(Technique::HiddenSingle)]);
        } else if (moves.naked_count > 0) {
            ++g.naked_rounds;
            placed = place_round(*b, moves.naked, g.uses[int(Technique::NakedSingle)]);
        } else if (!eliminate_once(*b, g, cap)) {
            // Stuck under cap: the grade goes back unsolved, with the counts gathered so far.
            return g;
        }
        if (!placed) return g;
    }
    g.solved = true;
    return g;
}

}  // namespace puzzlegen
