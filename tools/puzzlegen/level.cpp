// The level boundaries. Each level asks for more than the one below can give, so that the files
// are strictly ordered: Easy is solved by scanning alone with a choice of moves in every round;
// Medium has fewer givens and rounds where the scan finds one move only; Difficult cannot be
// solved by singles; Expert cannot be solved without an advanced technique.
#include "tools/puzzlegen/level.hpp"

namespace puzzlegen {

namespace {

constexpr int medium_max_givens = 35;
// "Several" rounds with one move only; Easy has none.
constexpr int medium_lone_rounds = 3;
// One pointing pair alone is soon seen; two eliminations make the pencil marks necessary.
constexpr int difficult_eliminations = 2;

}  // namespace

char const* name_of(Level level)
{
    static char const* const names[level_count] = {"Easy", "Medium", "Difficult", "Expert"};
    return names[int(level)];
}

LevelRules rules_of(Level level)
{
    switch (level) {
    case Level::Easy: return {Tier::Singles, 36};
    case Level::Medium: return {Tier::Singles, 30};
    case Level::Difficult: return {Tier::Intermediate, 17};
    case Level::Expert: return {Tier::Advanced, 17};
    }
    return {Tier::Singles, 81};
}

bool within_reach(Level level, Grade const& g, int givens)
{
    if (!g.solved || givens < rules_of(level).min_givens || g.hardest() > rules_of(level).cap) return false;
    if (level == Level::Easy) return g.lone_hidden_rounds == 0 && g.naked_rounds == 0;
    return true;
}

bool belongs_to(Level level, Grade const& g, int givens)
{
    if (!within_reach(level, g, givens)) return false;
    switch (level) {
    case Level::Easy: return true;
    case Level::Medium: return givens <= medium_max_givens && g.lone_hidden_rounds >= medium_lone_rounds;
    case Level::Difficult:
        return g.hardest() == Tier::Intermediate && g.uses_of(Tier::Intermediate) >= difficult_eliminations;
    case Level::Expert: return g.hardest() == Tier::Advanced;
    }
    return false;
}

int progress_towards(Level level, Grade const& g)
{
    switch (level) {
    case Level::Easy: return 0;
    case Level::Medium: return g.lone_hidden_rounds;
    case Level::Difficult: return g.uses_of(Tier::Intermediate);
    // An advanced step outweighs any number of intermediate ones.
    case Level::Expert: return 1000 * g.uses_of(Tier::Advanced) + g.uses_of(Tier::Intermediate);
    }
    return 0;
}

}  // namespace puzzlegen
