// Table-driven random generator: a seed picks the start in two fixed 512-entry tables.
#pragma once

#include <cstdint>

namespace Kt::util {

class RandGen {
public:
    static constexpr unsigned table_size = 512;

    // The same seed always yields the same sequence; only the low 9 bits count.
    explicit RandGen(unsigned n) : seed(n & (table_size - 1)), cursor(seed) {}
    // Seeded from the standard generator's next rand().
    RandGen();

    // The next entry of the integer or float table; both share the cursor.
    std::uint32_t next_ui32();
    float next_f();
    // Entry i after the seed; the cursor does not move.
    std::uint32_t get_ui32(unsigned i) const { return int_table[(seed + i) & (table_size - 1)]; }
    float get_f(unsigned i) const { return float_table[(seed + i) & (table_size - 1)]; }

    std::uint32_t seed;
    std::uint32_t cursor;

    // Distinct full-range integers; distinct floats strictly between 0 and 1, spread evenly.
    static std::uint32_t const int_table[table_size];
    static float const float_table[table_size];

private:
    unsigned advance();
};

}  // namespace Kt::util
