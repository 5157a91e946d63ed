// The four levels of the puzzle files and what a puzzle of each must be.
#pragma once

#include "tools/puzzlegen/grader.hpp"

namespace puzzlegen {

// Numbered as the game's difficulties, which number the puzzle files.
enum class Level { Easy, Medium, Difficult, Expert };
constexpr int level_count = 4;

char const* name_of(Level level);

struct LevelRules {
    Tier cap;        // the hardest techniques the grader may use
    int min_givens;  // givens are removed no further
};
LevelRules rules_of(Level level);

// While givens are removed: the puzzle can still end up in the level.
bool within_reach(Level level, Grade const& g, int givens);
// The finished puzzle belongs to the level.
bool belongs_to(Level level, Grade const& g, int givens);
// How far a puzzle within reach has come towards what the level asks for; larger is nearer.
int progress_towards(Level level, Grade const& g);

}  // namespace puzzlegen
