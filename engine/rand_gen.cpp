// Table-driven random generator: a seed picks the start in two fixed 512-entry tables.
#include "engine/rand_gen.hpp"

#include <cstdlib>

namespace Kt::util {

RandGen::RandGen() : RandGen(static_cast<unsigned>(std::rand())) {}

unsigned RandGen::advance()
{
    unsigned at = cursor;
    cursor = (cursor + 1) & (table_size - 1);
    return at;
}

std::uint32_t RandGen::next_ui32() { return int_table[advance()]; }
float RandGen::next_f() { return float_table[advance()]; }

}  // namespace Kt::util
