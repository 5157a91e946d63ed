// The human-style grader: solves a puzzle with techniques only, always the simplest that works,
// and tells which it needed and how often a scan of the board found a single move.
#pragma once

#include "tools/puzzlegen/techniques.hpp"

namespace puzzlegen {

struct Grade {
    bool solved = false;
    std::array<int, technique_count> uses{};
    // Rounds in which the scan found exactly one hidden single; the last empty cell not counted.
    int lone_hidden_rounds = 0;
    // Rounds in which the scan found no hidden single and a cell's last candidate was placed.
    int naked_rounds = 0;

    int uses_of(Tier tier) const;
    // The highest tier used; Singles for a puzzle that needed nothing else (or was not solved).
    Tier hardest() const;
};

// Solves with the techniques up to cap, in rounds, as a person scans the board: a round places
// every hidden single on offer, or when there is none every naked single. When no single is
// left, the simplest technique that removes a candidate is applied, and the rounds go on.
Grade grade(Grid const& puzzle, Tier cap = Tier::Advanced);

}  // namespace puzzlegen
