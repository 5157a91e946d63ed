// Each technique on a small position where it alone makes progress, and along the solving of
// made puzzles, where none ever takes away a digit of the solution.
#include "tools/puzzlegen/maker.hpp"
#include "tools/puzzlegen/techniques.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace puzzlegen;

// Applies changes written as "r23c123-1" (digit 1 leaves rows 2-3 x columns 1-3) or "r3c3=1"
// (digit 1 is placed in row 3, column 3), separated by spaces.
void edit(Board& b, std::string const& changes)
{
    std::istringstream in(changes);
    std::string change;
    while (in >> change) {
        std::string rows, cols, digits;
        std::size_t c = change.find('c'), op = change.find_first_of("-=");
        ASSERT_TRUE(change[0] == 'r' && c != std::string::npos && op != std::string::npos) << change;
        rows = change.substr(1, c - 1);
        cols = change.substr(c + 1, op - c - 1);
        digits = change.substr(op + 1);
        for (char r : rows) {
            for (char col : cols) {
                int cell = (r - '1') * 9 + (col - '1');
                if (change[op] == '=') {
                    b.place(cell, digits[0] - '0');
                } else {
                    for (char d : digits) b.eliminate(cell, digit_bit(d - '0'));
                }
            }
        }
    }
}

struct Position {
    Technique technique;
    char const* setup;   // on the empty board
    char const* change;  // what the technique does there
};

// Built on an empty board, so that no other pattern is about: every cell holds all nine digits
// but those that the setup takes away.
Position const positions[] = {
    // Box 1 has no other place for 1; nor have its row and column.
    {Technique::HiddenSingle, "r1c5=1 r2c8=1 r5c1=1 r8c2=1", "r3c3=1"},
    // Row 1, column 1 and box 1 hold the eight other digits between them.
    {Technique::NakedSingle, "r1c5=1 r1c6=2 r1c7=3 r5c1=4 r6c1=5 r7c1=6 r2c2=7 r3c3=8", "r1c1=9"},
    {Technique::Pointing, "r23c123-1", "r1c456789-1"},
    {Technique::Claiming, "r1c456789-1", "r23c123-1"},
    {Technique::NakedPair, "r1c14-3456789", "r1c2356789-12"},
    {Technique::HiddenPair, "r1c2356789-12", "r1c14-3456789"},
    // 123, 123 and 12: no two cells make a pair, and no wing has two pincers.
    {Technique::NakedTriple, "r1c14-456789 r1c7-3456789", "r1c235689-123"},
    {Technique::HiddenTriple, "r1c235689-123", "r1c147-456789"},
    {Technique::XWing, "r15c2346789-1", "r2346789c15-1"},
    // Pivot r1c1 12, pincers r1c5 13 and r5c1 23: r5c5 sees both pincers.
    {Technique::XYWing, "r1c1-3456789 r1c5-2456789 r5c1-1456789", "r5c5-3"},
    // Pivot r1c1 123, pincers r1c5 13 and r2c2 23: r1c2 and r1c3 see all three.
    {Technique::XYZWing, "r1c1-456789 r1c5-2456789 r2c2-1456789", "r1c23-3"},
    // The 1s of rows 1, 4 and 7 lie in columns 1 and 4, 4 and 7, 1 and 7.
    {Technique::Swordfish, "r1c2356789-1 r4c1235689-1 r7c2345689-1", "r235689c147-1"},
    // The chain r1c1 - r3c3 - r3c7 - r8c7 of the places of 1 in box 1, row 3 and column 7:
    // r8c1 sees both colours.
    {Technique::SimpleColouring, "r1c23-1 r2c123-1 r3c1245689-1 r1245679c7-1", "r8c1-1"},
};

TEST(Techniques, EachMakesProgressAloneOnItsPosition)
{
    for (auto const& p : positions) {
        Board start = *Board::from_grid(Grid{});
        edit(start, p.setup);
        for (int t = 0; t < technique_count; ++t) {
            Board b = start;
            EXPECT_EQ(apply(Technique(t), b), Technique(t) == p.technique)
                << name_of(Technique(t)) << " on the position of " << name_of(p.technique);
        }
        Board expected = start;
        edit(expected, p.change);
        Board b = start;
        apply(p.technique, b);
        EXPECT_TRUE(b == expected) << name_of(p.technique);
    }
}

TEST(Techniques, EveryTechniqueHasAPosition)
{
    bool covered[technique_count] = {};
    for (auto const& p : positions) covered[int(p.technique)] = true;
    for (int t = 0; t < technique_count; ++t) EXPECT_TRUE(covered[t]) << name_of(Technique(t));
}

// Placed digits are the solution's and every empty cell still holds its solution digit.
bool keeps_solution(Board const& b, Grid const& solution)
{
    for (int c = 0; c < 81; ++c) {
        if (b.value(c) != 0 ? b.value(c) != solution[c] : !(b.candidates(c) & digit_bit(solution[c]))) return false;
    }
    return true;
}

TEST(Techniques, NeverTakeAwayTheSolution)
{
    int solved = 0;
    for (std::uint64_t seed = 1; solved < 20; ++seed) {
        std::optional<Puzzle> p = make_puzzle(Level::Expert, seed);
        if (!p) continue;
        Board b = *Board::from_grid(p->givens);
        // Every technique is tried on every board along the way, the simplest one goes on.
        bool progress = true;
        while (progress && b.empty_cells() > 0) {
            progress = false;
            for (int t = 0; t < technique_count; ++t) {
                Board tried = b;
                if (apply(Technique(t), tried)) {
                    ASSERT_TRUE(keeps_solution(tried, p->solution)) << name_of(Technique(t)) << " on " << to_text(p->givens);
                    if (!progress) b = tried;
                    progress = true;
                }
            }
        }
        EXPECT_EQ(b.empty_cells(), 0) << to_text(p->givens);
        ++solved;
    }
}

}  // namespace
