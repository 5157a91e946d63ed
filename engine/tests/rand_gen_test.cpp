// The table-driven generator: seeding, the shared cursor, and the properties of its two tables.
#include "engine/rand_gen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using Kt::util::RandGen;

TEST(RandGen, SeedPicksTheStartAndTheSequenceWraps)
{
    // The table has 512 entries, and 8267 = 16 * 512 + 75, so the start is 75. Drawing 512 values
    // brings the cursor back there and the sequence repeats.
    RandGen g(8267);
    EXPECT_EQ(g.seed, 75u);
    EXPECT_EQ(g.cursor, 75u);
    std::vector<float> first;
    for (unsigned i = 0; i < RandGen::table_size; ++i) first.push_back(g.next_f());
    EXPECT_EQ(g.cursor, 75u);
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(g.next_f(), first[i]);

    // 515 - 512 = 3, so both generators start at the same place. Each round takes two values, and
    // 1200 draws pass the end of the table more than once.
    RandGen a(3), b(515);
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(a.next_f(), b.next_f());
        ASSERT_EQ(a.next_ui32(), b.next_ui32());
    }
}

TEST(RandGen, GettersReadFromTheSeedWithoutMoving)
{
    // A start two places before the end makes wrapping visible soon: offset 3 is 513, which is
    // index 1.
    RandGen g(510);
    EXPECT_EQ(g.get_f(0), RandGen::float_table[510]);
    EXPECT_EQ(g.get_ui32(3), RandGen::int_table[1]);  // wraps past the end
    EXPECT_EQ(g.cursor, 510u);
    // The order in which the two arguments are evaluated does not matter, since get_f counts from
    // the seed and not from the cursor that next_f moves.
    EXPECT_EQ(g.get_f(0), g.next_f());
    // Integers and floats share one cursor.
    EXPECT_EQ(g.next_ui32(), RandGen::int_table[511]);
    // The integer draw used index 511, so this float comes from index 0, although no float was
    // read at 511.
    EXPECT_EQ(g.next_f(), RandGen::float_table[0]);
    // Three draws later the getter still counts from the seed: 510 + 1 = 511.
    EXPECT_EQ(g.get_f(1), RandGen::float_table[511]);

    // Without an argument the seed is not predictable here, so only its range and the matching
    // cursor are checked.
    RandGen seeded;
    EXPECT_LT(seeded.seed, RandGen::table_size);
    EXPECT_EQ(seeded.cursor, seeded.seed);
}

TEST(RandGen, TablesAreDistinctFullRangeAndEven)
{
    // The set drops duplicates, so a full size proves that all entries differ. It is also sorted,
    // which makes its first and last elements the minimum and maximum, expected in the lowest and
    // highest 1/32 of the range.
    std::set<std::uint32_t> ints(RandGen::int_table, RandGen::int_table + RandGen::table_size);
    EXPECT_EQ(ints.size(), RandGen::table_size);
    EXPECT_LT(*ints.begin(), 0x08000000u);
    EXPECT_GT(*ints.rbegin(), 0xF8000000u);
    int high_bits = 0;
    // The shift leaves the top bit, which about half of the 512 values should have set.
    for (std::uint32_t v : ints) high_bits += v >> 31;
    EXPECT_NEAR(high_bits, 256, 48);

    std::set<float> floats(RandGen::float_table, RandGen::float_table + RandGen::table_size);
    EXPECT_EQ(floats.size(), RandGen::table_size);
    EXPECT_GT(*floats.begin(), 0.0f);
    EXPECT_LT(*floats.rbegin(), 1.0f);
    // Evenly spread: every sixteenth of (0, 1) holds its share, give or take a few.
    int bins[16] = {};
    double sum = 0;
    for (float f : floats) {
        // For example 0.53 * 16 = 8.48 goes into bin 8. The limit of 15 keeps the index inside the
        // array even for a value of 1.
        ++bins[std::min(15, int(f * 16))];
        sum += f;
    }
    // An even share is 512 / 16 = 32.
    for (int count : bins) EXPECT_NEAR(count, 32, 4);
    EXPECT_NEAR(sum / RandGen::table_size, 0.5, 0.03);
}

}  // namespace
