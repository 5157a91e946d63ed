// The names and tiers of the techniques, and the one call that applies any of them.
#include "tools/puzzlegen/techniques.hpp"

namespace puzzlegen {

// Everything here hangs on the order of the Technique enumerators: the tier comes from comparing
// against the last technique of each tier, and the name from indexing a table. A new or moved
// enumerator therefore needs both checked, along with the switch in apply.
Tier tier_of(Technique t)
{
    if (t <= Technique::NakedSingle) return Tier::Singles;
    if (t <= Technique::HiddenTriple) return Tier::Intermediate;
    return Tier::Advanced;
}

char const* name_of(Technique t)
{
    // The names follow the enumerators one for one; one name too few would still compile and leave
    // a null pointer at the end.
    static char const* const names[technique_count] = {
        "hidden single", "naked single", "pointing",  "claiming",  "naked pair",     "hidden pair",     "naked triple",
        "hidden triple", "x-wing",       "xy-wing",   "xyz-wing",  "swordfish",      "simple colouring",
    };
    return names[int(t)];
}

// Pairs and triples share one function per kind and differ only in size, as do the x-wing and the
// swordfish.
bool apply(Technique t, Board& b)
{
    switch (t) {
    case Technique::HiddenSingle: return hidden_single(b);
    case Technique::NakedSingle: return naked_single(b);
    case Technique::Pointing: return pointing(b);
    case Technique::Claiming: return claiming(b);
    case Technique::NakedPair: return naked_subset(b, 2);
    case Technique::HiddenPair: return hidden_subset(b, 2);
    case Technique::NakedTriple: return naked_subset(b, 3);
    case Technique::HiddenTriple: return hidden_subset(b, 3);
    case Technique::XWing: return fish(b, 2);
    case Technique::XYWing: return xy_wing(b);
    case Technique::XYZWing: return xyz_wing(b);
    case Technique::Swordfish: return fish(b, 3);
    case Technique::SimpleColouring: return simple_colouring(b);
    }
    return false;
}

}  // namespace puzzlegen
