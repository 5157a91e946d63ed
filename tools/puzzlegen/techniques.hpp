// The solving techniques of the grader, from the simplest to the hardest, and their tiers.
#pragma once

#include "tools/puzzlegen/board.hpp"

#include <array>

namespace puzzlegen {

// In the order the grader tries them: it always takes the simplest technique that makes progress.
enum class Technique {
    HiddenSingle,
    NakedSingle,
    Pointing,
    Claiming,
    NakedPair,
    HiddenPair,
    NakedTriple,
    HiddenTriple,
    XWing,
    XYWing,
    XYZWing,
    Swordfish,
    SimpleColouring,
};
constexpr int technique_count = 13;

// Singles place digits; the two higher tiers only remove candidates.
enum class Tier { Singles, Intermediate, Advanced };

Tier tier_of(Technique t);
char const* name_of(Technique t);

// Each finds the first instance of its technique that makes progress on the board, applies it
// (a placement for the singles, removed candidates for the others) and answers whether it did.
bool hidden_single(Board& b);
bool naked_single(Board& b);
bool pointing(Board& b);
bool claiming(Board& b);
bool naked_subset(Board& b, int size);
bool hidden_subset(Board& b, int size);
bool fish(Board& b, int size);
bool xy_wing(Board& b);
bool xyz_wing(Board& b);
bool simple_colouring(Board& b);

bool apply(Technique t, Board& b);

// Every placement that the singles offer on the board at once, by kind; a cell can be both.
struct SingleMoves {
    std::array<std::uint8_t, 81> hidden{};  // the digit of a hidden single in the cell, or 0
    std::array<std::uint8_t, 81> naked{};   // the digit of a naked single in the cell, or 0
    int hidden_count = 0;
    int naked_count = 0;
    // An empty cell without candidates, a unit without a place for a digit, or a cell that two
    // singles claim for different digits: the board has no solution.
    bool contradiction = false;
};
SingleMoves find_singles(Board const& b);

}  // namespace puzzlegen
